#!/usr/bin/env bash
# A pause key in an --input file pauses the headless game as the real key pauses the window's:
# game time stands still until the file's next pause key, and --seconds still ends the run.
set -u
burrow=$1
repo=$(cd "$(dirname "$0")/../.." && pwd)
. "$(dirname "$0")/lib/checks.sh"

run() {  # name, input json, seconds, expected game time
  printf '%s' "$2" >"$dir/$1.json"
  if check "$1" 0 "$burrow" --headless --autoplay --seconds "$3" --seed 1 --save "$dir/$1.db" \
      --input "$dir/$1.json" --assets "$repo/assets"; then
    grep -qxF "game time $4 s" "$dir/out" || { fail "$1: want game time $4"; sed 's/^/  /' "$dir/out"; }
  fi
}

run paused '{"events": [{"time": 1.0, "key": "Escape"}]}' 3 1.000
run resumed '{"events": [{"time": 1.0, "key": "Escape"}, {"time": 2.5, "key": "Escape"}]}' 3 1.500
run tapped '{"events": [{"time": 0.5, "key": "Escape"}, {"time": 1.0, "tap": [540, 960]}]}' 2 1.500

finish "pause_replay"
