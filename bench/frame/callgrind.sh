#!/usr/bin/env bash
# Instructions per frame of bench_frame under callgrind (a count, not a time: the same on a busy
# machine). Usage: bench/frame/callgrind.sh [BUILD_DIR] [FRAMES]
set -euo pipefail
build=${1:-build/release}
frames=${2:-120}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
valgrind --tool=callgrind --instr-atstart=no --callgrind-out-file="$out/cg.%p" \
  "$build/bench/bench_frame" --callgrind "$frames" > /dev/null
# The dump made at the end of the measured frames holds only them.
total=$(grep -h '^totals:' "$out"/cg.* | awk '{ if ($2 > max) max = $2 } END { print max }')
echo "instructions in $frames frames: $total"
echo "instructions per frame: $((total / frames))"
