#!/usr/bin/env bash
# --record writes the run's numbers as CSV rows (every 5 game seconds and at a level change), and
# --autoplay prints one line per level played; a record that cannot be written stops the run
# before it starts.
set -u
burrow=$1
repo=$(cd "$(dirname "$0")/../.." && pwd)
. "$(dirname "$0")/lib/checks.sh"

if check "record" 0 "$burrow" --headless --autoplay --seconds 600 --seed 11 --save "$dir/r.db" \
    --assets "$repo/assets" --record "$dir/run.csv"; then
  head -1 "$dir/run.csv" | grep -qxF \
    "time,level,coins,gems,tutorial_step,upgrades_bought,worker_upgrades_bought,queen_tier,soldiers,areas_open,spiders_beaten,workers,cheapest_upgrade,coins_earned,template" ||
    fail "record: header is '$(head -1 "$dir/run.csv")'"
  # Times rise, rows come at most 5 s and a frame apart, every row has the header's fifteen columns,
  # the cheapest price on offer is a price or -1, the coins earned only grow, by at least what
  # the wallet rose, and the template is one of the five (level 1 plays its own once it is placed).
  awk -F, 'NR > 1 { if (NF != 15) bad = "row " NR " has " NF " columns";
                    if ($15 < 0 || $15 > 4) bad = "row " NR " plays template " $15;
                    if ($2 == 1 && $15 == 1) own = 1;
                    if ($13 != -1 && $13 <= 0) bad = "row " NR " offers at " $13;
                    if ($14 < earned) bad = "row " NR " earned " $14 " after " earned;
                    if (NR > 2 && $3 > coins && $14 - earned < $3 - coins - 0.01)
                      bad = "row " NR ": the wallet rose by " $3 - coins " but earnings by " $14 - earned;
                    coins = $3; earned = $14;
                    if (NR > 2 && ($1 <= t || $1 - t > 5.02)) bad = "row " NR " at " $1 " after " t;
                    t = $1 }
           END { if (bad) { print bad; exit 1 } if (t < 599) { print "last row at " t; exit 1 }
                 if (!own) { print "no row of level 1 on template 1"; exit 1 } }' \
    "$dir/run.csv" || fail "record: rows out of order"
  # The level changes where the printed level 0 line says it ended.
  first1=$(awk -F, '$2 == 1 { print $1; exit }' "$dir/run.csv")
  line0=$(grep '^level 0: ' "$dir/out") || fail "record: no level 0 line"
  took=$(echo "$line0" | sed -n 's/^level 0: \([0-9.]*\) s, coins [0-9.]*, tutorial step [0-9]*$/\1/p')
  [ -n "$took" ] || fail "record: level 0 line reads '$line0'"
  [ -n "$first1" ] || fail "record: no row at level 1"
  awk -v a="$first1" -v b="$took" 'BEGIN { d = a - b; exit !(d >= -0.1 && d <= 0.1) }' ||
    fail "record: level 1's first row at $first1 s, level 0 took $took s"
  grep -q '^level 1: ' "$dir/out" || fail "record: no level 1 line"
fi
mkdir "$dir/folder"
check "record into a folder" nonzero "$burrow" --headless --seconds 1 --save "$dir/f.db" \
    --assets "$repo/assets" --record "$dir/folder"
grep -qF -- "--record $dir/folder" "$dir/err" || fail "record into a folder: no line naming it"
finish "play record"
