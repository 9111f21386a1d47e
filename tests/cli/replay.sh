#!/usr/bin/env bash
# Two minutes of the built-in player on the default level, with a fixed seed, must leave exactly
# the recorded save, log and summary behind: any change to what the game does shows up here.
# The log lines are switched on in a copy of the assets (the shipped game keeps them off).
#
# After a change that is meant to alter play, record the run again and say why in the commit:
#   BURROW_RECORD=1 bash tests/cli/replay.sh build/test/burrow
set -u
burrow=$1
repo=$(cd "$(dirname "$0")/../.." && pwd)
. "$(dirname "$0")/lib/checks.sh"
golden=$repo/tests/data/replay
save_dump=$(dirname "$burrow")/tests/save_dump

cp -R "$repo/assets" "$dir/assets" &&
  sed -i 's/"isDebugEnable": false/"isDebugEnable": true/' "$dir/assets/scenes/Game.json" ||
  fail "could not make the assets copy"
grep -q '"isDebugEnable": true' "$dir/assets/scenes/Game.json" || fail "no log switch in Game.json"

if check "autoplay" 0 "$burrow" --headless --autoplay --seconds 120 --seed 11 \
    --save "$dir/run.db" --log "$dir/run.log" --assets "$dir/assets"; then
  cp "$dir/out" "$dir/run.out"
  "$save_dump" "$dir/run.db" >"$dir/run.save" || fail "save_dump could not read the save"
  for part in out log save; do
    if [ "${BURROW_RECORD:-}" = 1 ]; then
      cp "$dir/run.$part" "$golden/autoplay-120s.$part"
    elif ! cmp -s "$golden/autoplay-120s.$part" "$dir/run.$part"; then
      fail "the run's $part differs from tests/data/replay/autoplay-120s.$part"
      diff "$golden/autoplay-120s.$part" "$dir/run.$part" | head -20 | sed 's/^/  /'
    fi
  done
  [ -s "$golden/autoplay-120s.log" ] || fail "the recorded log is empty"
fi

finish "replay"
