#!/usr/bin/env bash
# The built-in player plays the tutorial level and the next one to their coin goals, travelling
# through the map cabin each time; the save then holds level 2 with the tutorial done, and every
# travel put the dig speed back to its start.
set -u
burrow=$1
repo=$(cd "$(dirname "$0")/../.." && pwd)
. "$(dirname "$0")/lib/checks.sh"

if check "autoplay" 0 "$burrow" --headless --autoplay --seconds 330 --seed 3 --save "$dir/a.db" \
    --assets "$repo/assets" --log "$dir/log"; then
  grep -qxF "level 2" "$dir/out" || { fail "autoplay: not at level 2"; sed 's/^/  /' "$dir/out"; }
  # Level 1 and 2 are their own templates: only a finished tutorial loads them.
  for n in 1 2; do
    grep -q "info: AllLevels/Level$n\$" "$dir/log" || fail "autoplay: AllLevels/Level$n never loaded"
  done
  travels=$(grep -c "info: Next level [12], dig speed back to 6\$" "$dir/log")
  [ "$travels" = 2 ] || fail "autoplay: $travels travels with the dig speed reset, want 2"
  if command -v sqlite3 >/dev/null; then
    value() { sqlite3 "$dir/a.db" "select value from progress where key = '$1'"; }
    [ "$(value CurrentLevelIndex)" = 2 ] || fail "autoplay: saved CurrentLevelIndex $(value CurrentLevelIndex)"
    [ "$(value isTutorialDone)" = 1 ] || fail "autoplay: saved isTutorialDone $(value isTutorialDone)"
  fi
fi

finish "level flow"
