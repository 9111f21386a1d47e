#!/usr/bin/env bash
# The settings pop-up's Controls page, tapped open in a headless run, lists the keys the player's
# settings.json bound, and those keys are the ones that work; its Back button returns to the
# settings pop-up.
set -u
burrow=$1
repo=$(cd "$(dirname "$0")/../.." && pwd)
. "$(dirname "$0")/lib/checks.sh"

# Canvas points of a 540 × 960 window: the round settings button, the pop-up's Controls button,
# the page's Back button.
settings='{"time": 0.3, "tap": [985, 1665]}'
controls='{"time": 0.8, "tap": [540, 840]}'
back='{"time": 1.2, "tap": [540, 545]}'

run() {  # name, events, seconds
  mkdir -p "$dir/$1"
  printf '%s\n' '{"keys": {"pause": ["P"], "up": ["I", "Up"]}, "gamepad": {"pause": ["Back"]}}' \
    >"$dir/$1/settings.json"
  printf '{"events": [%s]}' "$2" >"$dir/$1/input.json"
  check "$1" 0 "$burrow" --headless --seconds "$3" --seed 1 --save "$dir/$1/progress.db" \
    --input "$dir/$1/input.json" --snapshot "$dir/$1/snapshot.json" --assets "$repo/assets"
}
shows() {  # name, object path, its text
  grep -qF "{\"path\":\"Canvas/ControlsPage/$2\",\"position\":[0.0,0.0,0.0],\"active\":true,\"text\":\"$3\"}" \
    "$dir/$1/snapshot.json" || { fail "$1: $2 should read \"$3\""; grep -F "ControlsPage/$2" "$dir/$1/snapshot.json" | sed 's/^/  /'; }
}
active() {  # name, object path, true or false
  grep -qF "{\"path\":\"$2\",\"position\":[0.0,0.0,0.0],\"active\":$3," "$dir/$1/snapshot.json" ||
    fail "$1: $2 should have active $3"
}

# The page open, then the rebound pause key pressed: the game time stands still from then on.
if run open "$settings, $controls, {\"time\": 1.5, \"key\": \"P\"}" 3; then
  shows open Pause/Keys "P"
  shows open Pause/Gamepad "Back"
  shows open Up/Keys "I, Up"
  shows open Down/Keys "S, Down"
  shows open Fullscreen/Keys "F11"
  active open Canvas/ControlsPage true
  active open Canvas/SettingScreen false
  grep -qxF "game time 1.500 s" "$dir/out" || fail "open: P should pause at 1.5 s"
fi

if run back "$settings, $controls, $back" 2; then
  active back Canvas/ControlsPage false
  active back Canvas/SettingScreen true
fi

finish "controls_page"
