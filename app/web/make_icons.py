#!/usr/bin/env python3
"""The page's icon, drawn from the game's own art: the pistol's menu picture centred on a dark
square, inside the middle 70 % that a round or squircle mask of a phone's home screen keeps.
    make_icons.py ART.svg SIZE OUT.svg
"""
import re
import sys

BACKGROUND = "#1b1d20"
SAFE = 0.70  # of the side: what every home-screen mask shows


def icon(art, size):
    view_box = re.search(r'viewBox="([^"]+)"', art)
    if not view_box:
        raise SystemExit("make_icons.py: the art has no viewBox")
    start = art.index(">", art.index("<svg")) + 1
    inner = art[start:art.rindex("</svg>")]
    side = size * SAFE
    pad = (size - side) / 2
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{size}" height="{size}" viewBox="0 0 {size} {size}">'
            f'<rect width="{size}" height="{size}" fill="{BACKGROUND}"/>'
            f'<svg x="{pad:g}" y="{pad:g}" width="{side:g}" height="{side:g}" viewBox="{view_box.group(1)}" '
            f'preserveAspectRatio="xMidYMid meet">{inner}</svg></svg>\n')


def main():
    art_file, size, out = sys.argv[1], int(sys.argv[2]), sys.argv[3]
    with open(art_file, encoding="utf-8") as f:
        art = f.read()
    with open(out, "w", encoding="utf-8") as f:
        f.write(icon(art, size))


if __name__ == "__main__":
    main()
