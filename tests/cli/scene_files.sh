#!/usr/bin/env bash
# Scene files from the command line: --dump-scene prints a file back as JSON (and every error of a
# bad one on stderr), --scene plays a scene of the assets folder, --assets points at another one.
set -u
burrow=$1
repo=$(cd "$(dirname "$0")/../.." && pwd)
. "$(dirname "$0")/lib/checks.sh"

# The demo scene prints back, and the print reads back to the same text.
if check "dump demo" 0 "$burrow" --dump-scene "$repo/assets/scenes/Demo.json" --assets "$repo/assets"; then
  grep -q '"type": "GameManager"' "$dir/out" || fail "dump demo: no GameManager in the output"
  grep -q '"currentStartButton": "SIMPLE"' "$dir/out" || fail "dump demo: the enum is not written by name"
  cp "$dir/out" "$dir/first.json"
  check "dump of the dump" 0 "$burrow" --dump-scene "$dir/first.json" --assets "$repo/assets" &&
    { cmp -s "$dir/out" "$dir/first.json" || fail "dump of the dump: the text changed"; }
fi

# A template file prints back as a template file.
mkdir -p "$dir/assets/T"
cat >"$dir/assets/T/Cube.json" <<'JSON'
{"template": {"name": "Cube", "tag": "Item", "components": [{"type": "Item", "fruitName": "Kiwi"}]}}
JSON
check "dump template" 0 "$burrow" --dump-scene "$dir/assets/T/Cube.json" --assets "$dir/assets" &&
  { head -c 14 "$dir/out" | grep -q '"template"' || fail "dump template: not a template file"; }

# Every error of a bad file, one per line, each naming the file; nothing on stdout.
cat >"$dir/bad.json" <<'JSON'
{"objects": [
  {"name": "A", "components": [{"type": "GameManager", "isDebugEnable": "yes"}]},
  {"name": "B", "components": [{"type": "Nope"}]},
  {"name": "C", "components": [{"type": "UiManager", "StartScreen": {"ScreenObject": {"ref": "gone"}}}]}
]}
JSON
if check "bad file" nonzero "$burrow" --dump-scene "$dir/bad.json" --assets "$dir/assets"; then
  [ "$(wc -l <"$dir/err")" -eq 3 ] || { fail "bad file: want 3 error lines"; sed 's/^/  /' "$dir/err"; }
  [ "$(grep -c "^$dir/bad.json: " "$dir/err")" -eq 3 ] || fail "bad file: a line does not name the file"
  grep -qxF "$dir/bad.json: A: GameManager.isDebugEnable: expected true or false, got \"yes\"" "$dir/err" ||
    fail "bad file: the wrong-type line"
  [ -s "$dir/out" ] && fail "bad file: something was printed on stdout"
fi
printf '{"objects": [\n  {"name": "A",}\n]}\n' >"$dir/malformed.json"
check "malformed file" nonzero "$burrow" --dump-scene "$dir/malformed.json" &&
  { grep -q 'malformed JSON at line 2, column 16' "$dir/err" || fail "malformed file: no line and column"; }
check "missing file" nonzero "$burrow" --dump-scene "$dir/none.json" &&
  { grep -q 'does not exist' "$dir/err" || fail "missing file: no reason given"; }

# A named scene plays headless, found in --assets, in ./assets, or in the repo beside the program.
check "scene" 0 "$burrow" --headless --seconds 1 --save "$dir/s.db" --scene Demo --assets "$repo/assets" &&
  { grep -qxF "coins 10000" "$dir/out" || fail "scene: the wallet did not start"; }
check "scene from ./assets" 0 env -C "$repo" "$burrow" --headless --seconds 1 --save "$dir/s.db" --scene Demo
check "missing scene" nonzero "$burrow" --headless --save "$dir/s.db" --scene NoSuchScene --assets "$repo/assets" &&
  { grep -q 'NoSuchScene.json does not exist' "$dir/err" || fail "missing scene: no reason given"; }
check "scene outside assets" nonzero "$burrow" --headless --save "$dir/s.db" --scene ../secret --assets "$repo/assets" &&
  { grep -q 'would leave the assets folder' "$dir/err" || fail "scene outside assets: no reason given"; }
check "missing assets folder" nonzero "$burrow" --headless --save "$dir/s.db" --scene Demo --assets "$dir/nowhere"
check "no scene value" nonzero "$burrow" --headless --scene

finish "scene files"
