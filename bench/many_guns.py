#!/usr/bin/env python3
"""Writes a copy of the content whose build list holds COUNT guns (default 17): the shipped gun
files and, after them, copies of them in turn ("AK-47 2", order 9 on), each with a copy of its
gun's art and menu picture under its own name, the gun scenes, the build list, the catalogue and
the menu written by the content's own generators in the copy. For measuring the start and the
frames with a long carousel before the guns themselves exist.
Usage: bench/many_guns.py OUT_DIR [COUNT]   (OUT_DIR/content is written; ART=0 writes flat scenes)"""
import json
import pathlib
import shutil
import subprocess
import sys

HERE = pathlib.Path(__file__).resolve().parent.parent


def main():
    out = pathlib.Path(sys.argv[1]) / "content"
    count = int(sys.argv[2]) if len(sys.argv) > 2 else 17
    if out.exists():
        shutil.rmtree(out)
    shutil.copytree(HERE / "content", out)
    guns = sorted((out / "guns").glob("*.json"), key=lambda p: json.loads(p.read_text())["order"])
    shipped = len(guns)
    for k in range(count - shipped):
        source = guns[k % shipped]
        copy = k // shipped + 2
        stem = f"{source.stem}{copy}"
        gun = json.loads(source.read_text())
        gun["name"] = f"{gun['name']} {copy}"
        gun["order"] = shipped + 1 + k
        (out / "guns" / f"{stem}.json").write_text(json.dumps(gun, indent=1) + "\n")
        if (out / "art" / source.stem).is_dir():
            shutil.copytree(out / "art" / source.stem, out / "art" / stem)
        shutil.copy(out / "art" / "menu" / f"{source.stem}.svg", out / "art" / "menu" / f"{stem}.svg")
    for tool in ("make_gun_scenes.py", "make_ui_scene.py"):
        subprocess.run([sys.executable, str(out / "tools" / tool)], check=True, stdout=subprocess.DEVNULL)
    print(out)


if __name__ == "__main__":
    main()
