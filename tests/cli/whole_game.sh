#!/usr/bin/env bash
# The built-in player plays the game from a fresh save: through every step of the tutorial
# level, following its guide, then on across level 1 into level 2, each level within a bounded
# game time, and says so in its per-level summary.
set -u
burrow=$1
repo=$(cd "$(dirname "$0")/../.." && pwd)
. "$(dirname "$0")/lib/checks.sh"

if check "whole game" 0 "$burrow" --headless --autoplay --seconds 1500 --seed 2 --save "$dir/w.db" \
    --assets "$repo/assets" --record "$dir/w.csv"; then
  grep -Eq '^level 0: [0-9.]+ s, coins [0-9.]+, tutorial step 9$' "$dir/out" ||
    { fail "whole game: the tutorial level did not end with every step done"; sed 's/^/  /' "$dir/out"; }
  grep -q '^level 1: ' "$dir/out" || fail "whole game: level 1 was never played"
  grep -Eq '^level ([2-9]|[1-9][0-9])$' "$dir/out" || fail "whole game: level 2 never reached"
  # No level took more than the bound the balance report holds them to.
  awk '/^level [0-9]+: / { t = $3 + 0; if ($3 != "1500.0" && t > 900) { print; bad = 1 } }
       END { exit bad }' "$dir/out" || fail "whole game: a finished level took over 900 s"
  # Every tutorial step came in order, in level 0.
  awk -F, 'NR > 1 && $2 == 0 { if ($5 < s) bad = 1; s = $5 } END { exit bad || s != 9 }' "$dir/w.csv" ||
    fail "whole game: the tutorial's steps went backwards or stopped short in level 0"
  [ -s "$dir/err" ] && { fail "whole game: something on stderr"; sed 's/^/  err: /' "$dir/err"; }
fi
finish "whole game"
