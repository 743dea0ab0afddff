# Sourced by the window benchmarks: starts Xvfb at 1280x720 on a display number that is free
# (Xvfb picks it and writes it to a descriptor, so runs side by side never meet on one display),
# sets DISPLAY to it and xvfb to the server's process id. Needs $tmp, a folder of the caller's.
start_xvfb() {
    Xvfb -displayfd 3 -screen 0 1280x720x24 3>"$tmp/display" >/dev/null 2>&1 &
    xvfb=$!
    i=0
    while [ ! -s "$tmp/display" ]; do
        i=$((i + 1))
        if [ "$i" -gt 100 ] || ! kill -0 "$xvfb" 2>/dev/null; then
            echo "Xvfb did not start" >&2
            exit 1
        fi
        sleep 0.1
    done
    DISPLAY=:$(cat "$tmp/display")
    export DISPLAY
}
