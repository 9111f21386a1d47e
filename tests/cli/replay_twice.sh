#!/usr/bin/env bash
# A replay is exact: the same seed and input file, run twice, leave the same save, the same log
# and the same summary, byte for byte. Given a second program (scripts/test passes the ASan
# build), its run must match the first program's too.
set -u
burrow=$1
other=${2:-}
repo=$(cd "$(dirname "$0")/../.." && pwd)
. "$(dirname "$0")/lib/checks.sh"

# Tap to start, dig up into the soil, come back down and walk into the queen's sell place.
input="$(cd "$(dirname "$0")" && pwd)/lib/sell_input.json"

play() {  # program, run name: plays the replay into $dir/<name>.{db,log,out,dump}
  local program=$1 name=$2 tool
  tool=$(dirname "$program")/tests/save_dump
  if ! check "$name" 0 env -C "$repo" "$program" --headless --seconds 20 --seed 11 \
      --input "$input" --save "$dir/$name.db" --log "$dir/$name.log"; then
    return 1
  fi
  cp "$dir/out" "$dir/$name.out"
  "$tool" "$dir/$name.db" >"$dir/$name.dump" || { fail "$name: no dump of the save"; return 1; }
  [ -s "$dir/$name.dump" ] || fail "$name: the save is empty"
  [ -s "$dir/$name.log" ] || fail "$name: the log is empty"
}
same() {  # what, run a, run b
  for part in out dump log; do
    cmp -s "$dir/$2.$part" "$dir/$3.$part" ||
      { fail "$1: the $part differs"; diff "$dir/$2.$part" "$dir/$3.$part" | head -n 8 | sed 's/^/  /'; }
  done
}

play "$burrow" first && play "$burrow" second && same "twice" first second
# A run that sells: the replay reaches the game's money, not only its start.
coins=$(sed -n 's/^coins //p' "$dir/first.out")
awk -v c="$coins" 'BEGIN { exit !(c + 0 > 10000) }' || fail "the replay earned nothing (coins '$coins')"
if [ -n "$other" ]; then
  play "$other" other && same "across builds" first other
fi

finish "replay twice"
