#!/usr/bin/env bash
# A log file asked for gets the game's lines even when the scene switches logging off; a program
# with no game files to play says so in one line and names --assets.
set -u
burrow=$1
. "$(dirname "$0")/lib/checks.sh"
repo=$(cd "$(dirname "$0")/../.." && pwd)

# The shipped game scene has its log switch off.
grep -q '"isDebugEnable": false' "$repo/assets/scenes/Game.json" || fail "log: the game scene logs anyway"
if check "log file" 0 "$burrow" --headless --seconds 1 --save "$dir/a.db" --assets "$repo/assets" \
    --log "$dir/game.log"; then
  grep -q 'LevelManager.Instance.CurrentLevelIndex : 0' "$dir/game.log" ||
    { fail "log file: no game line in it"; sed 's/^/  log: /' "$dir/game.log"; }
fi
# Without --log the switch holds: the console stays quiet.
if check "quiet console" 0 "$burrow" --headless --seconds 1 --save "$dir/b.db" --assets "$repo/assets"; then
  grep -q 'CurrentLevelIndex' "$dir/err" && fail "quiet console: game lines on stderr"
fi

# A program copied where no assets folder is near: one line, exit 2, no save made.
mkdir -p "$dir/a/b/c/d/bin"
cp "$burrow" "$dir/a/b/c/d/bin/burrow"
(cd "$dir" && "$dir/a/b/c/d/bin/burrow" --headless --seconds 1 --save "$dir/c.db" >"$dir/out" 2>"$dir/err")
rc=$?
[ $rc -eq 2 ] || fail "no assets: exit $rc, want 2"
[ "$(wc -l <"$dir/err")" -eq 1 ] || { fail "no assets: not one line"; sed 's/^/  err: /' "$dir/err"; }
grep -q -- '--assets DIR' "$dir/err" || fail "no assets: the line does not name --assets DIR"
[ -e "$dir/c.db" ] && fail "no assets: a save was made"

# An assets folder without the game scene: the same, naming the folder.
mkdir -p "$dir/empty-assets"
check "no game scene" nonzero "$burrow" --headless --seconds 1 --save "$dir/d.db" --assets "$dir/empty-assets"
grep -q "the assets folder $dir/empty-assets has no scenes/Game.json; pass --assets DIR" "$dir/err" ||
  { fail "no game scene: no line naming the folder"; sed 's/^/  err: /' "$dir/err"; }

finish "log and assets"
