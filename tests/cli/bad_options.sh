#!/usr/bin/env bash
# Bad options and paths are refused before the run: one line with the program's prefix, exit 2,
# and the save, the log and the picture left exactly as they were.
set -u
burrow=$1
repo=$(cd "$(dirname "$0")/../.." && pwd)
. "$(dirname "$0")/lib/checks.sh"

# A save with progress in it, and a log and a picture that must not be touched.
"$burrow" --headless --seconds 1 --save "$dir/keep.db" --seed 1 >/dev/null 2>&1 || fail "set-up run"
cp "$dir/keep.db" "$dir/keep.before"
echo "old log" >"$dir/old.log"
echo "old picture" >"$dir/old.png"
echo "not a font" >"$dir/font.ttf"
mkdir "$dir/folder"

refused() {  # name, expected line (after "burrow: "), options...
  local name=$1 want=$2; shift 2
  "$burrow" --headless --seconds 1 --save "$dir/keep.db" --assets "$repo/assets" "$@" \
    >"$dir/out" 2>"$dir/err"
  local rc=$?
  [ $rc -eq 2 ] || fail "$name: exit $rc, want 2"
  [ "$(wc -l <"$dir/err")" -eq 1 ] || { fail "$name: not one line on stderr"; sed 's/^/  err: /' "$dir/err"; }
  grep -qxF -- "burrow: $want" "$dir/err" || { fail "$name: want 'burrow: $want'"; sed 's/^/  err: /' "$dir/err"; }
  [ -s "$dir/out" ] && fail "$name: it printed on stdout"
  cmp -s "$dir/keep.db" "$dir/keep.before" || fail "$name: the save changed"
  [ "$(cat "$dir/old.log")" = "old log" ] || fail "$name: the log was overwritten"
  [ "$(cat "$dir/old.png")" = "old picture" ] || fail "$name: the picture was overwritten"
}

range='above 0 and at most 1000000'
refused "huge seconds" "--seconds needs a number of game seconds $range, not \"1e300\"" --seconds 1e300
refused "large seconds" "--seconds needs a number of game seconds $range, not \"1e17\"" --seconds 1e17
refused "infinite seconds" "--seconds needs a number of game seconds $range, not \"inf\"" --seconds inf
refused "negative seconds" "--seconds needs a number of game seconds $range, not \"-3\"" --seconds -3
safe='--safe-area needs four numbers of canvas units from 0 to 960 for the top, right, bottom and left edges, like 120,0,0,0'
for bad in "120" "1,2,3" "1,2,3,4,5" "1,2,3,4," "-1,0,0,0" "0,+4,0,0" "0,0,961,0" "12,x,0,0" "inf,0,0,0" "nan,0,0,0" "1 ,0,0,0"; do
  refused "safe area $bad" "$safe, not \"$bad\"" --safe-area "$bad"
done
refused "missing font" "--font $dir/none.ttf: does not exist" --font "$dir/none.ttf"
refused "broken font" "--font $dir/font.ttf: is not a TrueType font" --font "$dir/font.ttf"
refused "font folder" "--font $dir/folder: is a folder, not a font file" --font "$dir/folder"
refused "missing scene" \
  "--scene NoSuchScene: $repo/assets/scenes/NoSuchScene.json does not exist; the scenes are: Demo, FightDemo, Game, Showcase, SoilDemo" \
  --scene NoSuchScene
refused "scene outside assets" \
  "--scene ../x: the name would leave the assets folder (\"..\"); the scenes are: Demo, FightDemo, Game, Showcase, SoilDemo" \
  --scene ../x
refused "input folder" "--input $dir/folder: is a folder, not a file" --input "$dir/folder"
refused "missing input" "--input $dir/none.json: does not exist" --input "$dir/none.json"
refused "screenshot folder missing" "--screenshot $dir/no/x.png: the folder $dir/no does not exist" \
  --screenshot "$dir/no/x.png" --log "$dir/old.log"
refused "screenshot is a folder" "--screenshot $dir/folder: is a folder, not a file" \
  --screenshot "$dir/folder" --log "$dir/old.log"
refused "log is a folder" "--log $dir/folder: is a folder, not a file" --log "$dir/folder" \
  --screenshot "$dir/old.png"
refused "watch without a scene file" "--watch reloads scene files, and the showcase is built in code" \
  --watch --showcase
# Checked before the run, so a later bad option still leaves the earlier paths alone.
refused "bad font after good outputs" "--font $dir/font.ttf: is not a TrueType font" \
  --log "$dir/old.log" --screenshot "$dir/old.png" --font "$dir/font.ttf"

finish "bad options"
