#!/bin/sh
# CPU time of the windowed game left at rest for 10 seconds under Xvfb, drawn in software: the
# main menu and the AK-47 scene (a copy of the content whose build list starts with the gun).
# Usage: bench/idle_cpu.sh [BUILD_DIR]   (default build/release; needs xvfb and /usr/bin/time)
set -eu
build=${1:-build/release}
here=$(cd "$(dirname "$0")/.." && pwd)
tmp=$(mktemp -d)
trap 'kill "$xvfb" 2>/dev/null || true; rm -rf "$tmp"' EXIT
Xvfb :97 -screen 0 1280x720x24 >/dev/null 2>&1 &
xvfb=$!
sleep 1
cp -r "$here/content" "$tmp/content"
python3 - "$tmp/content/build.json" <<'PY'
import json, sys
p = sys.argv[1]
b = json.load(open(p))
b["scenes"].sort(key=lambda s: s["name"] != "AK-47")
json.dump(b, open(p, "w"))
PY
measure() {
    # CPU seconds (user + system) of the whole process over 10 s of wall time.
    /usr/bin/time -f "%U %S" -o "$tmp/t" env DISPLAY=:97 SDL_AUDIODRIVER=dummy "$@" \
        timeout -s TERM 10 "$build/slidelock" play --data-dir "$tmp/data" >/dev/null 2>&1 || true
    tail -n 1 "$tmp/t" | awk '{ printf "%.1f %% of a core\n", ($1 + $2) * 10 }'
}
printf 'menu at rest:   '; measure
printf 'AK-47 at rest:  '; measure SLIDELOCK_CONTENT_DIR="$tmp/content"
