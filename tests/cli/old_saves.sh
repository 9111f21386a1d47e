#!/usr/bin/env bash
# A save an earlier build wrote (tests/data/saves/) still opens at its level with its coins, gems
# and upgrades, and plays on without a complaint.
set -u
burrow=$1
repo=$(cd "$(dirname "$0")/../.." && pwd)
. "$(dirname "$0")/lib/checks.sh"
save_dump=$(dirname "$burrow")/tests/save_dump

cp "$repo/tests/data/saves/level1.db" "$dir/old.db"
"$save_dump" "$dir/old.db" >"$dir/before" || fail "save_dump could not read the kept save"
kept() { grep "^$1 " "$dir/before"; }
if check "old save" 0 "$burrow" --headless --seconds 5 --save "$dir/old.db" --assets "$repo/assets" \
    --log "$dir/log"; then
  grep -qxF "level 1" "$dir/out" || { fail "old save: not at level 1"; sed 's/^/  /' "$dir/out"; }
  grep -qxF "coins 9132" "$dir/out" || { fail "old save: coins changed"; sed 's/^/  /' "$dir/out"; }
  [ -s "$dir/err" ] && { fail "old save: said something on stderr"; sed 's/^/  /' "$dir/err"; }
  grep -q "info: AllLevels/Level1\$" "$dir/log" || fail "old save: AllLevels/Level1 not loaded"
  "$save_dump" "$dir/old.db" >"$dir/after" || fail "save_dump could not read the save after the run"
  for key in CurrentLevelIndex TotalCoins TotalGems isTutorialDone AntDigSpeedCount \
      AntRecruiteCount AntUpdateCount PriceSpeed QueenRecruiterIsOpen; do
    want=$(kept "$key")
    [ -n "$want" ] || { fail "old save: the kept save has no $key"; continue; }
    grep -qxF "$want" "$dir/after" || fail "old save: $key was '$want', now '$(grep "^$key " "$dir/after")'"
  done
fi
# And plays: the built-in player earns from it.
if check "old save played" 0 "$burrow" --headless --autoplay --seconds 60 --seed 1 \
    --save "$dir/old.db" --assets "$repo/assets"; then
  [ -s "$dir/err" ] && { fail "old save played: said something on stderr"; sed 's/^/  /' "$dir/err"; }
  coins=$(sed -n 's/^coins //p' "$dir/out")
  awk -v c="$coins" 'BEGIN { exit !(c + 0 != 9132) }' || fail "old save played: coins stayed at 9132"
fi
finish "old saves"
