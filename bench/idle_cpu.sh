#!/bin/sh
# CPU time of the windowed game left at rest for 10 seconds under Xvfb at 1280x720, drawn in
# software: the main menu and the AK-47 scene (started with --scene), the whole process
# including its start (about 0.1 s of CPU).
# Usage: bench/idle_cpu.sh [BUILD_DIR]   (default build/release; needs xvfb and /usr/bin/time)
set -eu
build=${1:-build/release}
tmp=$(mktemp -d)
xvfb=
trap '[ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null; rm -rf "$tmp"' EXIT
. "$(dirname "$0")/xvfb.sh"
start_xvfb
measure() {
    # CPU seconds (user + system) of the whole process over 10 s of wall time.
    /usr/bin/time -f "%U %S" -o "$tmp/t" env SDL_AUDIODRIVER=dummy \
        timeout -s TERM 10 "$build/slidelock" play --windowed 1280 720 --data-dir "$tmp/data" "$@" >/dev/null 2>&1 || true
    tail -n 1 "$tmp/t" | awk '{ printf "%.1f %% of a core\n", ($1 + $2) * 10 }'
}
printf 'menu at rest:   '; measure
printf 'AK-47 at rest:  '; measure --scene AK-47
