#!/usr/bin/env bash
# The program's command line: help, version, a headless run, and clear errors for bad input.
set -u
burrow=$1
. "$(dirname "$0")/lib/checks.sh"

expect_line() {  # name, file, exact line
  grep -qxF -- "$3" "$dir/$2" || { echo "FAIL $1: no line '$3' in $2"; sed 's/^/  /' "$dir/$2"; failures=$((failures + 1)); }
}
expect_one_line() {  # name, file
  local n; n=$(wc -l <"$dir/$2")
  [ "$n" -eq 1 ] || { echo "FAIL $1: $n lines in $2, want 1"; failures=$((failures + 1)); }
}

check help 0 "$burrow" --help
grep -q -- '--save PATH' "$dir/out" || { echo "FAIL help: no --save in the text"; failures=$((failures + 1)); }
check version 0 "$burrow" --version && expect_line version out "burrow 0.1.0"

check demo 0 "$burrow" --headless --seconds 5 --save "$dir/a.db" --seed 3
expect_line demo out "game time 5.000 s"
expect_line demo out "coins 10000"
[ -f "$dir/a.db" ] || { echo "FAIL demo: no save file"; failures=$((failures + 1)); }

for bad in "--bogus" "--save" "--seed" "--seed -4" "--seed abc" "--seconds 0" "--seconds x" "--log" \
    "--level" "--level -1" "--level two" "--level 100000"; do
  # shellcheck disable=SC2086
  check "bad option: $bad" nonzero "$burrow" --headless $bad && expect_one_line "bad option: $bad" err
done

check "missing save folder" nonzero "$burrow" --headless --save "$dir/no/such/folder/x.db"
expect_one_line "missing save folder" err
mkdir "$dir/locked" && chmod a-w "$dir/locked"
if [ "$(id -u)" -ne 0 ]; then  # root may write anywhere
  check "read-only folder" nonzero "$burrow" --headless --save "$dir/locked/x.db"
  expect_one_line "read-only folder" err
fi
check "save path is a folder" nonzero "$burrow" --headless --save "$dir"
expect_one_line "save path is a folder" err

printf 'this is not a save file at all, just text that happens to be here\n' >"$dir/damaged.db"
check "damaged save" 0 "$burrow" --headless --seconds 1 --save "$dir/damaged.db"
expect_one_line "damaged save" err
expect_line "damaged save" out "coins 10000"
ls "$dir" | grep -q 'damaged.db.damaged-' || { echo "FAIL damaged save: not kept aside"; failures=$((failures + 1)); }

check "log file" 0 "$burrow" --headless --seconds 1 --save "$dir/b.db" --log "$dir/log.txt"
[ -f "$dir/log.txt" ] || { echo "FAIL log file: not written"; failures=$((failures + 1)); }
check "unwritable log" nonzero "$burrow" --headless --save "$dir/b.db" --log "$dir/no/such/log.txt"
expect_one_line "unwritable log" err

finish "command line"
