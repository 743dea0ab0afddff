#!/bin/sh
# Windowed start to the first frame with art on screen, under Xvfb, drawn in software: the whole
# process of `slidelock play --frames 1` on a copy of the content whose first scene is the
# AK-47 with every part drawn from an SVG file of its own (copies of a test picture, as the
# shipped scenes name no art), beside the same start with the flat shapes.
# Usage: bench/art_start.sh [BUILD_DIR]   (default build/release; needs xvfb and hyperfine or /usr/bin/time)
set -eu
build=${1:-build/release}
here=$(cd "$(dirname "$0")/.." && pwd)
tmp=$(mktemp -d)
trap 'kill "$xvfb" 2>/dev/null || true; rm -rf "$tmp"' EXIT
Xvfb :96 -screen 0 1280x720x24 >/dev/null 2>&1 &
xvfb=$!
sleep 1
for variant in flat art; do
    cp -r "$here/content" "$tmp/$variant"
    python3 - "$tmp/$variant" "$variant" "$here/tests/fixtures/art/part/plate.svg" <<'PY'
import json, os, shutil, sys
root, variant, picture = sys.argv[1:]
b = json.load(open(f"{root}/build.json"))
b["scenes"].sort(key=lambda s: s["name"] != "AK-47")
json.dump(b, open(f"{root}/build.json", "w"))
if variant == "art":
    os.makedirs(f"{root}/art/bench", exist_ok=True)
    scene = json.load(open(f"{root}/scenes/ak47.json"))
    n = 0
    def walk(objects):
        global n
        for o in objects:
            for c in o.get("components", []):
                if c["type"] in ("SpriteRenderer", "MeshRenderer"):
                    shutil.copy(picture, f"{root}/art/bench/part{n}.svg")
                    c["art"] = f"bench/part{n}.svg"
                    n += 1
            walk(o.get("children", []))
    walk(scene["objects"])
    json.dump(scene, open(f"{root}/scenes/ak47.json", "w"))
PY
    printf '%s: ' "$variant"
    for i in 1 2 3 4 5 6 7 8 9 10; do
        /usr/bin/time -f "%e" -a -o "$tmp/$variant.times" env DISPLAY=:96 SDL_AUDIODRIVER=dummy SLIDELOCK_CONTENT_DIR="$tmp/$variant" \
            "$build/slidelock" play --frames 1 --data-dir "$tmp/data" >/dev/null 2>&1
    done
    sort -n "$tmp/$variant.times" | awk '{ t[NR] = $1 } END { printf "median %.0f ms of %d runs\n", t[int((NR + 1) / 2)] * 1000, NR }'
done
