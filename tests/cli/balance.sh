#!/usr/bin/env bash
# scripts/balance runs the built-in player over seeds and writes the report and its numbers; a run
# that fails is reported and makes the script fail.
set -u
burrow=$1
repo=$(cd "$(dirname "$0")/../.." && pwd)
. "$(dirname "$0")/lib/checks.sh"

if check "balance" 0 python3 "$repo/scripts/balance" --seeds 2 --seconds 700 --jobs 2 \
    --burrow "$burrow" --out "$dir/bal"; then
  [ -f "$dir/bal/runs/seed1.csv" ] && [ -f "$dir/bal/runs/seed2.csv" ] || fail "balance: no run records"
  # Both seeds finish the first level within 700 s and enter the next one.
  for seed in 1 2; do
    grep -q "^$seed,0,0.0,[0-9.]*,1," "$dir/bal/levels.csv" || fail "balance: seed $seed did not finish level 0"
    grep -q "^$seed,1," "$dir/bal/levels.csv" || fail "balance: seed $seed never entered level 1"
  done
  [ "$(grep -c '<svg' "$dir/bal/report.html")" -ge 3 ] || fail "balance: fewer than three plots"
  head -1 "$dir/bal/levels.csv" | grep -q ',longest_with_no_upgrade_affordable,longest_to_afford_by_saving' ||
    fail "balance: levels.csv has no column for the time with nothing affordable"
  # Seed 1 plays level 1 on its own template; no run of 700 s gets past the last template.
  grep -qE '^1,1,.*,1'$'\r''?$' "$dir/bal/levels.csv" || fail "balance: level 1 of seed 1 is not on template 1"
  grep -q "^replays of level" "$dir/out" && fail "balance: a random replay within 700 s"
  grep -q '^level 0: 2/2 finished, median [0-9]* s, longest to afford an upgrade by saving: median [0-9]* s, max [0-9]* s; longest with no upgrade affordable: median [0-9]* s, max [0-9]* s$' "$dir/out" ||
    fail "balance: no level 0 line in '$(cat "$dir/out")'"
fi
# A program that fails is a failed report, not an empty one.
printf '#!/bin/sh\necho broken >&2\nexit 3\n' >"$dir/broken" && chmod +x "$dir/broken"
check "balance with a failing program" nonzero python3 "$repo/scripts/balance" --seeds 1 \
    --seconds 10 --burrow "$dir/broken" --out "$dir/bad"
grep -qF "seed 1: exit 3: broken" "$dir/err" || fail "balance with a failing program: no reason given"
finish "balance"
