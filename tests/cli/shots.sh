#!/usr/bin/env bash
# The look's regression check: scripts/shots makes the fixed set of headless screenshots with this
# build, and each must match its reference in tests/data/shots/ within the tolerance. Every
# picture's figure is printed, the differing ones marked. To accept a change of look:
#   scripts/shots --update     (then commit tests/data/shots/ saying why)
set -u
burrow=$1
repo=$(cd "$(dirname "$0")/../.." && pwd)
. "$(dirname "$0")/lib/checks.sh"
compare=$(dirname "$burrow")/tests/shot_compare

if check "shots" 0 env BURROW="$burrow" bash "$repo/scripts/shots" "$dir/shots"; then
  "$compare" "$repo/tests/data/shots" "$dir/shots" >"$dir/compare" 2>&1
  rc=$?
  sed 's/^/  /' "$dir/compare"
  [ $rc -eq 0 ] || fail "a screenshot differs from its reference (scripts/shots --update accepts it)"
fi

finish "shots"
