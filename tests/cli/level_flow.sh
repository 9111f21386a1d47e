#!/usr/bin/env bash
# The built-in player plays the tutorial level and the next one to their coin goals, travelling
# through the map cabin each time; the save then holds level 2 with the tutorial done, and every
# travel put the dig speed back to its start. A snapshot shows the HUD of the level travelled to.
set -u
burrow=$1
repo=$(cd "$(dirname "$0")/../.." && pwd)
. "$(dirname "$0")/lib/checks.sh"

if check "autoplay" 0 "$burrow" --headless --autoplay --seconds 1500 --seed 3 --save "$dir/a.db" \
    --assets "$repo/assets" --log "$dir/log" --record "$dir/a.csv"; then
  grep -Eqx "level [2-9]" "$dir/out" || { fail "autoplay: not at level 2 or later"; sed 's/^/  /' "$dir/out"; }
  # Level 1 and 2 are their own templates: only a finished tutorial loads them.
  for n in 1 2; do
    grep -q "info: AllLevels/Level$n\$" "$dir/log" || fail "autoplay: AllLevels/Level$n never loaded"
  done
  travels=$(grep -c "info: Next level [0-9]*, dig speed back to 6\$" "$dir/log")
  [ "$travels" -ge 2 ] || fail "autoplay: $travels travels with the dig speed reset, want 2 or more"
  if command -v sqlite3 >/dev/null; then
    value() { sqlite3 "$dir/a.db" "select value from progress where key = '$1'"; }
    [ "$(value CurrentLevelIndex)" -ge 2 ] || fail "autoplay: saved CurrentLevelIndex $(value CurrentLevelIndex)"
    [ "$(value isTutorialDone)" = 1 ] || fail "autoplay: saved isTutorialDone $(value isTutorialDone)"
  fi
fi

snap_has() {  # name, text: a line of the snapshot holds it
  grep -qF -- "$2" "$dir/snap.json" || fail "$1: no '$2' in the snapshot"
}
# The same seed from a fresh save plays the same game: stop it three seconds into level 1.
snap_at=$(awk -F, '$2 == 1 { print $1 + 3; exit }' "$dir/a.csv" 2>/dev/null)
[ -n "$snap_at" ] || { fail "snapshot: the first run never reached level 1"; snap_at=1; }
if check "snapshot" 0 "$burrow" --headless --autoplay --seconds "$snap_at" --seed 3 --save "$dir/s.db" \
    --assets "$repo/assets" --log "$dir/slog" --snapshot "$dir/snap.json"; then
  snap_has snapshot '"level": "1",'
  snap_has snapshot '"gameState": "PLAYING",'
  snap_has snapshot '"screen": "GamePlayScreen",'
  snap_has snapshot '"map": "hidden",'
  for n in 1 2 3 4 5; do
    snap_has snapshot "/Number\",\"position\":[0.0,0.0,0.0],\"active\":false,\"text\":\"$n\"}"
  done
  # The new level's bar starts over, empty, on the play screen.
  snap_has snapshot '{"path":"Canvas/GamePlayScreen/LevelBar/LevelFill","position":[0.0,0.0,0.0],"active":true,"sprite":"Pill","fill":0.0}'

fi
check "snapshot to nowhere" nonzero "$burrow" --headless --seconds 0.1 --save "$dir/n.db" \
    --assets "$repo/assets" --snapshot "$dir/no/such/folder/snap.json"
grep -qF "burrow: cannot write the snapshot $dir/no/such/folder/snap.json" "$dir/err" ||
  fail "snapshot to nowhere: no message naming the file"

finish "level flow"
