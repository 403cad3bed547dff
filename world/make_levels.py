#!/usr/bin/env python3
"""Writes assets/Resources/Levels/N.json for every room sketched in world/rooms.txt.

A sketch is a room header, its doors, optional letters of its own and the cells, top row
(the Up side) first:

    room 88 Storehouse              theme: None Storehouse Hall Garden ShootingRange FinalBossDungeon
    size Default                    Default (11 x 7), HightA (11 x 14), WideA / WideB (22 x 7)
    hide                            the room's chest and level buttons wait under hatches
    doors L:R R:R                   side U R D L, status O open, E enemies, R room, H hidden
    chest ChestSword                what 'k' stands for
    A=LevelButton1 O=TutorialDoorOpener@90   letters of this room, with an optional rotation
    #.........#
    ...

The special doors of the world record (keys, rubble, the gold and hidden doors) are not
written here: their sides are plain open doors in the level files.

Run from the repository root: python3 world/make_levels.py [--check]. With --check it only
says whether the level files are what the sketches make. After saving a room in the level
editor, python3 world/make_levels.py --sketch N prints the sketch of level file N, to put in
place of the room's old one.
"""
import json
import os
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SKETCHES = os.path.join(ROOT, "world", "rooms.txt")
LEVELS = os.path.join(ROOT, "assets", "Resources", "Levels")

TYPES = {}
for line in open(os.path.join(ROOT, "game", "level", "LevelObjectType.h")):
    line = line.strip()
    if line.startswith("X(") and "," in line:
        name, number = line[2:line.index(")")].split(",")
        TYPES[name.strip()] = int(number)

THEMES = {"None": 0, "Storehouse": 1, "Hall": 2, "Garden": 3, "ShootingRange": 4, "FinalBossDungeon": 5}
SIZES = {"Default": (0, 11, 7), "HightA": (1, 11, 14), "WideA": (10, 22, 7), "WideB": (11, 22, 7)}
SIDES = {"U": 1, "R": 2, "D": 4, "L": 8}
STATUS = {"O": 0, "E": 1, "R": 2, "H": 6}

# The letters every sketch shares.
LEGEND = {
    ".": ("None", 0), "#": ("LowBlock", 0), "=": ("LowBlockWide", 0), "|": ("LowBlockWide", 90),
    "B": ("BlockCenter", 0), "C": ("BlockCorner", 0), "S": ("BlockSide", 0), "x": ("FloorHole", 0),
    "b": ("Box", 0), "s": ("Shelf", 0), "w": ("ShelfWide", 0), "t": ("TreeSmall", 0), "g": ("Grass", 0),
    "G": ("GrassWide", 0), "c": ("Cola", 0), "h": ("Hologram", 0), "z": ("Stairs", 0), "@": ("SpawnPoint", 0),
    "m": ("EnemyMelee", 0), "j": ("EnemyMeleeJump", 0), "f": ("EnemyFlying", 0), "a": ("EnemySaw", 0),
    "l": ("EnemyMoveLineAndShot", 0), "T": ("Turret", 0), "L": ("Laser", 0), "u": ("HiddenTurret", 0),
    "1": ("Boss1", 0), "2": ("Boss2", 0), "3": ("Boss3", 0), "4": ("Boss4", 0), "5": ("Boss5", 0),
    "6": ("Boss6", 0), "7": ("Boss7", 0), "F": ("BossFinal", 0), "K": ("FinalBossComputer", 0),
}


def fail(where, text):
    sys.exit(f"{SKETCHES}:{where}: {text}")


def parse():
    rooms = []
    room = None
    for number, raw in enumerate(open(SKETCHES, encoding="utf-8"), 1):
        line = raw.rstrip("\n")
        if not line.strip() or line.lstrip().startswith(";"):
            continue
        words = line.split()
        if words[0] == "room":
            room = {"number": int(words[1]), "theme": words[2], "size": "Default", "hide": False, "doors": [],
                    "letters": dict(LEGEND), "rows": [], "line": number}
            if room["theme"] not in THEMES:
                fail(number, f"unknown theme {room['theme']}")
            rooms.append(room)
        elif room is None:
            fail(number, "cells before the first room")
        elif words[0] == "size":
            room["size"] = words[1]
        elif words[0] == "hide":
            room["hide"] = True
        elif words[0] == "doors":
            for token in words[1:]:
                side, status = token.split(":")
                room["doors"].append((SIDES[side], STATUS[status]))
        elif words[0] == "chest":
            room["letters"]["k"] = (words[1], 0)
        elif "=" in words[0] and len(words[0].split("=")[0]) == 1:
            for token in words:
                letter, what = token.split("=")
                name, _, rotation = what.partition("@")
                room["letters"][letter] = (name, int(rotation or 0))
        else:
            room["rows"].append((number, line))
    return rooms


def level(room):
    size, width, height = SIZES[room["size"]]
    rows = room["rows"]
    if len(rows) != height:
        fail(room["line"], f"room {room['number']} has {len(rows)} rows, a {room['size']} room has {height}")
    cells = [None] * (width * height)
    for k, (number, text) in enumerate(rows):
        if len(text) != width:
            fail(number, f"room {room['number']}: a row of {len(text)} cells, not {width}")
        z = height - 1 - k
        for x, letter in enumerate(text):
            if letter not in room["letters"]:
                fail(number, f"room {room['number']}: no meaning for '{letter}'")
            name, rotation = room["letters"][letter]
            if name not in TYPES:
                fail(number, f"room {room['number']}: no object type {name}")
            cells[x * height + z] = {"type": TYPES[name], "rotation": rotation}
    return {"cells": cells, "doors": [{"direction": d, "status": s} for d, s in room["doors"]], "width": width,
            "hideActiveObjects": room["hide"], "theme": THEMES[room["theme"]], "SizeType": size}


def sketch(number):
    """The sketch of a level file as it stands, with letters of its own for the rare types."""
    path = os.path.join(LEVELS, f"{number}.json")
    level = json.load(open(path, encoding="utf-8"))
    names = {value: name for name, value in TYPES.items()}
    size = next(name for name, (value, _, _) in SIZES.items() if value == level.get("SizeType", 0))
    width = level["width"]
    height = len(level["cells"]) // width
    shared = {(name, rotation): letter for letter, (name, rotation) in LEGEND.items()}
    own = {}
    spare = iter(c for c in "ADEHIJMNOPQRUVWXYZdeinopqrvy" if c not in LEGEND)
    rows = []
    for z in range(height - 1, -1, -1):
        row = ""
        for x in range(width):
            cell = level["cells"][x * height + z]
            key = (names[cell["type"]], cell.get("rotation", 0))
            if key not in shared and key not in own:
                own[key] = next(spare)
            row += shared.get(key) or own[key]
        rows.append(row)
    theme = next(name for name, value in THEMES.items() if value == level.get("theme", 0))
    out = [f"room {number} {theme}"]
    if size != "Default":
        out.append(f"size {size}")
    if level.get("hideActiveObjects"):
        out.append("hide")
    sides = {v: k for k, v in SIDES.items()}
    status = {v: k for k, v in STATUS.items()}
    out.append("doors " + " ".join(f"{sides[d['direction']]}:{status[d['status']]}" for d in level["doors"]))
    if own:
        out.append(" ".join(f"{letter}={name}" + (f"@{rotation}" if rotation else "")
                            for (name, rotation), letter in own.items()))
    return "\n".join(out + rows)


def main():
    if "--sketch" in sys.argv[1:]:
        print(sketch(int(sys.argv[sys.argv.index("--sketch") + 1])))
        return
    check = "--check" in sys.argv[1:]
    rooms = parse()
    stale = []
    for room in rooms:
        text = json.dumps(level(room), separators=(",", ":")) + "\n"
        path = os.path.join(LEVELS, f"{room['number']}.json")
        old = open(path, encoding="utf-8").read() if os.path.exists(path) else None
        if old != text:
            stale.append(room["number"])
            if not check:
                with open(path, "w", encoding="utf-8") as out:
                    out.write(text)
    if check:
        if stale:
            sys.exit(f"level files differ from the sketches: {stale}")
        print(f"{len(rooms)} level files match their sketches")
    else:
        print(f"{len(rooms)} rooms sketched, {len(stale)} level files written")


if __name__ == "__main__":
    main()
