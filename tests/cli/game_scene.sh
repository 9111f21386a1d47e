#!/usr/bin/env bash
# The game itself: Game plays headless by name and by default, replayed input digs and sells in
# it, it draws offscreen, and broken copies of its files are refused with located errors.
set -u
burrow=$1
repo=$(cd "$(dirname "$0")/../.." && pwd)
. "$(dirname "$0")/lib/checks.sh"

expect_line() {  # name, file, exact line
  grep -qxF -- "$3" "$dir/$2" || { fail "$1: no line '$3' in $2"; sed 's/^/  /' "$dir/$2"; }
}
expect_quiet() {  # name: nothing on stderr
  [ -s "$dir/err" ] && { fail "$1: something on stderr"; sed 's/^/  err: /' "$dir/err"; }
}
coins_above() {  # name, amount: the printed balance is above it
  local coins; coins=$(sed -n 's/^coins //p' "$dir/out")
  awk -v c="$coins" -v m="$2" 'BEGIN { exit !(c != "" && c + 0 > m + 0) }' ||
    fail "$1: coins '$coins', want more than $2"
}

# Tap to start, dig up into the soil, come back down and walk into the queen's sell place.
sell="$(cd "$(dirname "$0")" && pwd)/lib/sell_input.json"

if check "game" 0 "$burrow" --headless --scene Game --seconds 5 --save "$dir/g.db" --seed 1 \
    --assets "$repo/assets"; then
  expect_line game out "game time 5.000 s"
  expect_line game out "coins 10000"
  expect_quiet game
fi

# The default run, from the repository, is the game (the managers-only demo earns nothing).
if check "default" 0 env -C "$repo" "$burrow" --headless --seconds 5 --save "$dir/d.db" --seed 1; then
  expect_line default out "game time 5.000 s"
  expect_quiet default
fi
if check "default sells" 0 env -C "$repo" "$burrow" --headless --seconds 13 --save "$dir/s.db" \
    --seed 1 --input "$sell"; then
  coins_above "default sells" 10003
  expect_quiet "default sells"
fi

# The built-in player earns on its own (a sale shows as a rise of the balance between two rows
# of its record, whatever it spends on pads and upgrades); --level is kept in the save.
if check "autoplay" 0 env -C "$repo" "$burrow" --headless --autoplay --seconds 90 \
    --save "$dir/auto.db" --seed 2 --level 3 --record "$dir/auto.csv"; then
  awk -F, 'NR > 2 && $3 > c { up = 1 } NR > 1 { c = $3 } END { exit !up }' "$dir/auto.csv" ||
    fail "autoplay: the balance never rose: nothing sold"
  expect_quiet autoplay
  expect_line autoplay out "level 3"
  check "level kept" 0 env -C "$repo" "$burrow" --headless --seconds 1 --save "$dir/auto.db" &&
    expect_line "level kept" out "level 3"
fi

# Drawn through Mesa: under AddressSanitizer the exit-time leak scan can trip over its threads.
if check "screenshot" 0 env ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" \
    "$burrow" --scene Game --screenshot "$dir/game.png" --headless --seconds 2 \
    --save "$dir/p.db" --assets "$repo/assets"; then
  [ "$(head -c 8 "$dir/game.png" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] ||
    fail "screenshot: not a PNG"
fi

# Plays an edited copy of the game's files: `copy_run NAME EDIT...` leaves its exit status in
# $rc and its output in $dir/out and $dir/err. The edit runs inside the copy.
copy_run() {
  local name=$1; shift
  rm -rf "$dir/copy" && cp -R "$repo/assets" "$dir/copy" && (cd "$dir/copy" && "$@") ||
    { fail "$name: could not make the copy"; rc=-1; return; }
  "$burrow" --headless --seconds 1 --save "$dir/b.db" --scene Game --assets "$dir/copy" \
    >"$dir/out" 2>"$dir/err"
  rc=$?
}

# Broken copies: each is refused before anything plays, with lines naming the file, the object
# and the field, and an ordinary exit (a crash would be 128 or more).
broken() {  # name, expected line, then the edit to make in the copy
  local name=$1 want=$2; shift 2
  copy_run "$name" "$@"; [ $rc -eq -1 ] && return
  [ $rc -eq 1 ] || fail "$name: exit $rc, want 1"
  grep -qxF -- "$dir/copy/$want" "$dir/err" || { fail "$name: no line '$want'"; sed 's/^/  err: /' "$dir/err"; }
  grep -q '^game time' "$dir/out" && fail "$name: it played"
}
# Empty tables load with one warning line each and play on the configured values.
warned() {  # name, expected warning, then the edit to make in the copy
  local name=$1 want=$2; shift 2
  copy_run "$name" "$@"; [ $rc -eq -1 ] && return
  [ $rc -eq 0 ] || { fail "$name: exit $rc, want 0"; sed 's/^/  err: /' "$dir/err"; }
  [ "$(grep -cF -- "warning: $dir/copy/$want" "$dir/err")" -eq 1 ] ||
    { fail "$name: not one warning '$want'"; sed 's/^/  err: /' "$dir/err"; }
  grep -q '^game time' "$dir/out" || fail "$name: it did not play"
}
warned "empty table" \
  'scenes/Game.json: PowerSettings: PowerSettings.TerrainSpeedData: empty: the configured values stay in force' \
  sed -i 's|"TerrainSpeedData": \[{"About": "any speed", "afterSpeed": 0, "Gap": 12}\]|"TerrainSpeedData": []|' \
  scenes/Game.json
warned "empty level table" \
  'scenes/Game.json: LevelManager: LevelManager.LevelClipperUpdate: empty: the configured values stay in force' \
  sed -i '/"LevelClipperUpdate": \[/,/^          \],\?$/c\          "LevelClipperUpdate": [],' scenes/Game.json
broken "empty ref" \
  'scenes/Game.json: Leader: PlayerController3D.AntTemplate: expected {"ref": "<object id>"}, {"template": "<name>"} or null, got an empty object' \
  sed -i 's|"AntTemplate": {"template": "Templates/TrailAnt"}|"AntTemplate": {}|' scenes/Game.json
broken "missing template" \
  "scenes/Game.json: Leader: PlayerController3D.AntTemplate: no template \"Templates/TrailAnt\": $dir/copy/Templates/TrailAnt.json does not exist" \
  rm Templates/TrailAnt.json
broken "dangling ref in the scene" \
  'scenes/Game.json: Leader: PlayerController3D.CubeSellBag: no object with id "no-pile" in this file' \
  sed -i 's|"CubeSellBag": {"ref": "sell-pile"}|"CubeSellBag": {"ref": "no-pile"}|' scenes/Game.json
broken "empty level" \
  'AllLevels/Level0.json: expected {"objects": [...]} (a scene) or {"template": {...}} (a template)' \
  sh -c 'echo "{}" >AllLevels/Level0.json'
broken "wrong value in the level" \
  'AllLevels/Level0.json: Level0/Soil: DestructibleTerrain.resolutionX: expected a whole number from -2147483648 to 2147483647, got "forty"' \
  sed -i 's|"resolutionX": 40|"resolutionX": "forty"|' AllLevels/Level0.json
broken "dangling ref in the level" \
  'AllLevels/Level0.json: Level0/Gems/Gem: TweenAnimation.target: no object with id "no-gem" in this file' \
  sed -i '0,/"autoplay": true/s//"autoplay": true, "target": {"ref": "no-gem"}/' AllLevels/Level0.json
broken "missing template in the level" \
  'AllLevels/Level0.json: Level0/Gems/Gem: TweenAnimation.target: no template "Templates/NoSuchGem": '"$dir"'/copy/Templates/NoSuchGem.json does not exist' \
  sed -i '0,/"autoplay": true/s//"autoplay": true, "target": {"template": "Templates\/NoSuchGem"}/' AllLevels/Level0.json
broken "level without its details" \
  'AllLevels/Level2.json: Level2: no LevelDetails on the level' \
  perl -0pi -e 's/\n    "components": \[\n.*?\n    \],//s' AllLevels/Level2.json
broken "level details without a sell place" \
  'AllLevels/Level3.json: Level3: LevelDetails: SellArea and AntStartPosition must be set' \
  sed -i 's|"SellArea": \[{"ref": "sell-point"}\],||' AllLevels/Level3.json
# A level with its details but no soil, rock or cabin: nothing to sell, so no goal to reach.
cat >"$dir/bare_level.json" <<'JSON'
{"template": {"name": "Level4",
  "components": [{"type": "LevelDetails", "SellArea": [{"ref": "sell"}], "AntStartPosition": {"ref": "start"}}],
  "children": [{"id": "sell", "name": "SellPoint"}, {"id": "start", "name": "AntStart"}]}}
JSON
broken "level with nothing to earn from" \
  "AllLevels/Level4.json: Level4: nothing to dig or break (no DestructibleTerrain, fruit rock or fruit cabin): the level's coin goal cannot be reached" \
  cp "$dir/bare_level.json" AllLevels/Level4.json
broken "egg template without its Eggpop" \
  'scenes/Game.json: Leader: PlayerController3D.EggTemplate: the template "Templates/CashBill" has no Eggpop component on its root object' \
  sed -i 's|"EggTemplate": {"template": "Templates/Colony/Egg"}|"EggTemplate": {"template": "Templates/CashBill"}|' scenes/Game.json
warned "queen feeding without the queen's controller" \
  'scenes/Game.json: Leader: PlayerController3D.QueenAnt: empty: the configured values stay in force' \
  sed -i 's|"QueenAnt": {"ref": "queen/model"},||' scenes/Game.json

# Numbers out of their range, and a soil field over the cell budget, are refused before anything
# is allocated (not an allocation failure, not a hang, not an empty field).
soil='AllLevels/Level0.json: Level0/Soil: DestructibleTerrain'
broken "huge resolution" "$soil.resolutionX: expected a number from 1 to 1000, got 40000000" \
  sed -i 's|"resolutionX": 40|"resolutionX": 40000000|' AllLevels/Level0.json
broken "over the cell budget" \
  "$soil: resolutionX × resolutionY is 16000 soil cells, more than the 10000 the loader allows" \
  sed -i 's|"resolutionX": 40|"resolutionX": 400|' AllLevels/Level0.json
broken "negative resolution" "$soil.resolutionY: expected a number from 1 to 1000, got -40" \
  sed -i 's|"resolutionY": 40|"resolutionY": -40|' AllLevels/Level0.json
broken "negative width" "$soil.width: expected a number from 0.01 to 100000, got -40" \
  sed -i 's|"width": 40|"width": -40|' AllLevels/Level0.json
broken "zero block size" "$soil.blockSize: expected a number from 0.01 to 100, got 0" \
  sed -i 's|"blockSize": 1,|"blockSize": 0,|' AllLevels/Level0.json
broken "negative price" \
  'scenes/Game.json: PowerSettings: PowerSettings.startingPriceAntUpdate: expected a number from 0 to 1000000000000000, got -40' \
  sed -i 's|"startingPriceAntUpdate": 40|"startingPriceAntUpdate": -40|' scenes/Game.json
broken "negative wait" \
  'scenes/Game.json: Leader: PlayerController3D.WaitTimeSelling: expected a number from 0 to 3600, got -0.1' \
  sed -i 's|"WaitTimeSelling": 0.1|"WaitTimeSelling": -0.1|' scenes/Game.json

finish "game scene"
