# Helpers the command-line tests source: a scratch folder, run-and-check, and a failure count.
# Each test calls `finish NAME` last.
dir=$(mktemp -d)
trap 'chmod -R u+w "$dir"; rm -rf "$dir"' EXIT
failures=0

fail() { echo "FAIL $1"; failures=$((failures + 1)); }

check() {  # name, expected exit ("0" or "nonzero"), command...
  local name=$1 want=$2; shift 2
  "$@" >"$dir/out" 2>"$dir/err"
  local rc=$?
  if { [ "$want" = 0 ] && [ $rc -ne 0 ]; } || { [ "$want" = nonzero ] && [ $rc -eq 0 ]; }; then
    echo "FAIL $name: exit $rc"; sed 's/^/  err: /' "$dir/err"; failures=$((failures + 1)); return 1
  fi
  return 0
}

finish() {
  if [ $failures -eq 0 ]; then echo "$1: all checks passed"; else echo "$1: $failures failed"; exit 1; fi
}
