#!/bin/sh
# CPU time of the windowed game left at rest for 10 seconds under Xvfb at 1280x720, drawn in
# software: the main menu and the AK-47 scene (started with --scene), the whole process
# including its start (about 0.1 s of CPU); then the same scenes again, counting only the 10 s
# after the first 3 (the scene at rest, without its start), thread by thread.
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
# CPU time of each thread of a run left at rest, over the 10 s after its first 3.
at_rest() {
    env SDL_AUDIODRIVER=dummy "$build/slidelock" play --windowed 1280 720 --data-dir "$tmp/data" "$@" >/dev/null 2>&1 &
    pid=$!
    sleep 3
    for t in /proc/$pid/task/*; do echo "$(cat "$t/comm") $(cut -d' ' -f1 "$t/schedstat")"; done >"$tmp/a"
    sleep 10
    for t in /proc/$pid/task/*; do echo "$(cat "$t/comm") $(cut -d' ' -f1 "$t/schedstat")"; done >"$tmp/b"
    kill "$pid"
    wait "$pid" 2>/dev/null || true
    # schedstat's first field is the thread's time on a CPU in ns.
    paste "$tmp/a" "$tmp/b" | awk '{ t = ($4 - $2) / 1e9 * 10; all += t; if (t >= 0.005) by = by sprintf(" %s %.2f", $1, t) }
        END { printf "%.2f %% of a core (%s)\n", all, substr(by, 2) }'
}
printf 'menu, 10 s after the start:   '; at_rest
printf 'AK-47, 10 s after the start:  '; at_rest --scene AK-47
