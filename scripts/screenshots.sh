#!/usr/bin/env bash
# Takes the screenshots an artist checks after changing a look, through the real game in a
# window at 1280 x 720 (or the size given as the second argument), into a folder (default
# /tmp/hatchworks-screens): the start room on a new game, a fight with a hit landing, an
# explosion, a cleared room, one room per theme, the main menu and the pause menu.
# Needs Xvfb or a display. Every run is at a fixed frame time, so the same build takes the same
# pictures. ONLY=PATTERN takes only the pictures whose names match it (ONLY=theme-).
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-/tmp/hatchworks-screens}
size=${2:-1280x720}
build_dir=${BUILD_DIR:-build}
game="$build_dir/apps/hatchworks"
cmake --build "$build_dir" -j"${JOBS:-6}" --target hatchworks >/dev/null
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

screen=(xvfb-run -a -s "-screen 0 ${size}x24")
[ -n "${DISPLAY:-}" ] && screen=()

armed='{"Health":10,"MaxHealth":10,"SwordType":1,"PistolType":1,"BombsType":1}'
bombs='{"Collection":[{"Type":36,"Count":5}]}'

# shot NAME ROOM PLAYER INVENTORY SCRIPT: ROOM 0 starts a new game from the main menu's save.
shot() {
    local name=$1 room=$2 player=$3 inventory=$4 script=$5 x y
    [[ -z "${ONLY:-}" || "$name" == *"$ONLY"* ]] || return 0
    local dir="$work/$name"
    mkdir -p "$dir"
    # Room numbers count rows from the top of the 12 x 8 world grid.
    x=$(((room - 1) % 12))
    y=$((7 - (room - 1) / 12))
    if [ "$room" -eq 104 ]; then x=9 y=8; elif [ "$room" -gt 100 ]; then x=0 y=$((room - 93)); fi
    if [ "$room" -gt 0 ]; then
        python3 - "$dir/prefs.json" "$x" "$y" "$player" "$inventory" <<'PY'
import json, sys
path, x, y, player, inventory = sys.argv[1:]
prefs = {"room-x": int(x), "room-y": int(y), "room-transition-x": 0, "room-transition-y": 0, "player-data": player}
if inventory:
    prefs["inventory-data"] = inventory
json.dump(prefs, open(path, "w"))
PY
    else
        echo '{}' >"$dir/prefs.json"
    fi
    echo "$script" >"$dir/script.json"
    if ! "${screen[@]}" "$game" --scene GameScene --save-dir "$dir/save" --resolution "$size" --dt 0.0166667 --seed 3 \
        --prefs "$dir/prefs.json" --script "$dir/script.json" --screenshot "$out/$name.png" >"$dir/out.txt" 2>&1; then
        echo "$name: the run failed:" >&2
        tail -5 "$dir/out.txt" >&2
        return 1
    fi
    echo "$out/$name.png"
}

enter() { echo "{\"until\":\"Start building level #$1\",\"max\":3}"; }

shot room88-new-game 0 "" "" "[$(enter 88),{\"wait\":1.5}]"
# Two guards close in on the hero in room 87; he turns to one and strikes three times, and the
# picture is taken as the third blow lands and both guards flash.
strike='{"stick":[0.7,-0.7],"for":0.08},{"press":"MeleeButton"}'
shot fight-hit 87 "$armed" "" "[$(enter 87),{\"wait\":4.2},$strike,{\"wait\":0.35},$strike,{\"wait\":0.35},$strike,{\"wait\":0.24}]"
shot explosion 88 "$armed" "$bombs" "[$(enter 88),{\"wait\":1.0},{\"stick\":[1,0],\"for\":0.2},{\"key\":\"F\"},{\"wait\":2.3}]"
shot room-cleared 89 '{"Health":10,"MaxHealth":10,"SwordType":2}' "" \
    "[$(enter 89),{\"wait\":1.6},{\"stick\":[0,-1],\"for\":0.06},{\"press\":\"MeleeButton\"},{\"wait\":0.4},{\"stick\":[0,-1],\"for\":0.06},{\"press\":\"MeleeButton\"},{\"wait\":0.6}]"
# A room of each theme: default, Storehouse, Hall, Garden, ShootingRange, FinalBossDungeon.
for pair in default:104 storehouse:76 hall:16 garden:47 shooting-range:58 final-boss-dungeon:12; do
    shot "theme-${pair%%:*}" "${pair##*:}" "$armed" "$bombs" "[$(enter "${pair##*:}"),{\"wait\":1.5}]"
done

# The menus: the main menu a moment after start, the pause menu over the start room.
if [[ -n "${ONLY:-}" && "main-menu" != *"$ONLY"* ]]; then
    :
elif "${screen[@]}" "$game" --save-dir "$work/menu" --resolution "$size" --dt 0.0166667 --seconds 3 \
    --screenshot "$out/main-menu.png" >"$work/menu.txt" 2>&1; then
    echo "$out/main-menu.png"
else
    echo "main-menu: the run failed" >&2
    exit 1
fi
shot pause-menu 88 "$armed" "" "[$(enter 88),{\"wait\":1.2},{\"key\":\"Escape\"},{\"wait\":0.5}]"
