#!/usr/bin/env bash
# Where the save goes without --save: the user data folder by the base-directory rules, a save
# from the old place moved there once (and said so), and a save cut to 0 bytes reported.
set -u
burrow=$1
. "$(dirname "$0")/lib/checks.sh"

run() {  # name, HOME, XDG_DATA_HOME ("-" for unset), options...
  local name=$1 home=$2 xdg=$3; shift 3
  mkdir -p "$dir/work"
  if [ "$xdg" = - ]; then
    check "$name" 0 env -C "$dir/work" -u XDG_DATA_HOME HOME="$home" "$burrow" --headless --seconds 0.1 "$@"
  else
    check "$name" 0 env -C "$dir/work" HOME="$home" XDG_DATA_HOME="$xdg" "$burrow" --headless --seconds 0.1 "$@"
  fi
}
saved_at() {  # name, expected save file
  [ -f "$2" ] || { fail "$1: no save at $2"; find "$dir" -name 'progress.db*' | sed 's/^/  found: /'; }
  [ -z "$(ls -A "$dir/work")" ] || fail "$1: something was made in the working folder: $(ls -A "$dir/work")"
}

run "unset" "$dir/a" - && saved_at "unset" "$dir/a/.local/share/burrow/progress.db"
run "empty" "$dir/b" "" && saved_at "empty" "$dir/b/.local/share/burrow/progress.db"
run "relative" "$dir/c" "rel/data" && saved_at "relative" "$dir/c/.local/share/burrow/progress.db"
run "absolute" "$dir/d" "$dir/xdg" && saved_at "absolute" "$dir/xdg/burrow/progress.db"
[ "$(stat -c %a "$dir/xdg/burrow")" = 700 ] || fail "absolute: the save folder is not private"

# A save at the old place: moved with its progress, said once, then the new place is used.
old="$dir/e/.local/share/Quillfern/Burrow"
mkdir -p "$old"
check "old save" 0 "$burrow" --headless --seconds 0.1 --save "$old/progress.db" --level 3
new="$dir/e/.local/share/burrow/progress.db"
if run "move" "$dir/e" -; then
  grep -qxF "burrow: moved the save from $old/progress.db to $new" "$dir/err" ||
    { fail "move: no line saying so"; sed 's/^/  err: /' "$dir/err"; }
  grep -qxF "level 3" "$dir/out" || fail "move: the progress did not come along"
  [ -e "$old/progress.db" ] && fail "move: the old save is still there"
fi
if run "after the move" "$dir/e" -; then
  [ -s "$dir/err" ] && { fail "after the move: something on stderr"; sed 's/^/  err: /' "$dir/err"; }
  grep -qxF "level 3" "$dir/out" || fail "after the move: the progress is gone"
fi

# No home at all: one line, nothing played.
check "no home" nonzero env -u XDG_DATA_HOME -u HOME "$burrow" --headless --seconds 0.1
[ "$(wc -l <"$dir/err")" -eq 1 ] && grep -q '^burrow: .*--save PATH' "$dir/err" || fail "no home: want one line naming --save"

# A save cut to 0 bytes is reported in one line, and a new save starts in its place.
: >"$dir/empty.db"
if check "empty save" 0 "$burrow" --headless --seconds 0.1 --save "$dir/empty.db"; then
  [ "$(cat "$dir/err")" = "burrow: save file $dir/empty.db is empty (0 bytes); started a new save" ] ||
    { fail "empty save: want the one line"; sed 's/^/  err: /' "$dir/err"; }
  [ -s "$dir/empty.db" ] || fail "empty save: no new save was written"
fi

# The settings live beside the save: written with the defaults the first time, and a broken file
# is one line, the defaults, and left as it was.
mkdir "$dir/s"
check "settings made" 0 "$burrow" --headless --seconds 0.1 --save "$dir/s/p.db" &&
  { grep -q '"textScale": 1' "$dir/s/settings.json" || fail "settings made: no settings file beside the save"; }
echo '{"textScale": 9}' >"$dir/s/settings.json"
if check "broken settings" 0 "$burrow" --headless --seconds 0.1 --save "$dir/s/p.db"; then
  [ "$(cat "$dir/err")" = "burrow: settings file $dir/s/settings.json: textScale: expected a number from 0.5 to 3, got 9; using the default settings" ] ||
    { fail "broken settings: want the one line"; sed 's/^/  err: /' "$dir/err"; }
  [ "$(cat "$dir/s/settings.json")" = '{"textScale": 9}' ] || fail "broken settings: the file was overwritten"
fi

finish "save folder"
