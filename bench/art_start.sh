#!/bin/sh
# Windowed start to the first frame with art on screen, under Xvfb, drawn in software: the whole
# process of `slidelock play --frames 1` on a copy of the content whose first scene is the
# AK-47 as it ships (every part, the backdrop and the floor drawn from their SVG files), beside
# the same start with the gun scenes written in flat shapes (ART=0), and the start into the main
# menu as the game starts (the carousel's first page, the backdrop). The first run of each starts
# with an empty data folder (no raster kept from a run before, as a first start after install),
# the median is of the nine after it. GUNS=N in the environment makes the build list N guns long
# (bench/many_guns.py: the shipped guns and copies of them).
# Usage: bench/art_start.sh [BUILD_DIR]   (default build/release; needs xvfb and /usr/bin/time)
set -eu
build=${1:-build/release}
here=$(cd "$(dirname "$0")/.." && pwd)
tmp=$(mktemp -d)
xvfb=
trap '[ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null; rm -rf "$tmp"' EXIT
. "$(dirname "$0")/xvfb.sh"
start_xvfb
for variant in flat art menu; do
    if [ -n "${GUNS:-}" ]; then
        python3 "$here/bench/many_guns.py" "$tmp/$variant.many" "$GUNS" >/dev/null
        mv "$tmp/$variant.many/content" "$tmp/$variant"
    else
        cp -r "$here/content" "$tmp/$variant"
    fi
    if [ "$variant" = flat ]; then ART=0 python3 "$tmp/$variant/tools/make_gun_scenes.py" "$tmp/$variant/scenes" >/dev/null; fi
    [ "$variant" = menu ] || python3 - "$tmp/$variant" <<'PY'
import json, sys
root = sys.argv[1]
b = json.load(open(f"{root}/build.json"))
b["scenes"].sort(key=lambda s: s["name"] != "AK-47")
json.dump(b, open(f"{root}/build.json", "w"))
PY
    printf '%s: ' "$variant"
    rm -rf "$tmp/data"
    for i in 1 2 3 4 5 6 7 8 9 10; do
        /usr/bin/time -f "%e %U %S" -a -o "$tmp/$variant.times" env SDL_AUDIODRIVER=dummy SLIDELOCK_CONTENT_DIR="$tmp/$variant" \
            "$build/slidelock" play --windowed 1280 720 --frames 1 --data-dir "$tmp/data" >/dev/null 2>&1
    done
    # Wall time, and the CPU time (user and system) beside it, which a loaded machine moves less.
    head -n 1 "$tmp/$variant.times" | awk '{ printf "first %.0f ms (CPU %.0f ms), ", $1 * 1000, ($2 + $3) * 1000 }'
    tail -n +2 "$tmp/$variant.times" | awk '{ print $1, $2 + $3 }' | sort -n | awk '{ t[NR] = $1 } END { printf "median %.0f ms", t[int((NR + 1) / 2)] * 1000 }'
    tail -n +2 "$tmp/$variant.times" | awk '{ print $2 + $3 }' | sort -n | awk '{ c[NR] = $1 } END { printf " (CPU %.0f ms) of the %d after it\n", c[int((NR + 1) / 2)] * 1000, NR }'
done
