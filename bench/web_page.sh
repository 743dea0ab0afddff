#!/usr/bin/env bash
# The web build's figures: the wasm's size and gzipped size, and over RUNS runs of the touch test in
# headless Chromium, the page load to the first menu frame and the frame rate under automatic fire.
#   bench/web_page.sh [RUNS]    (after scripts/web; default 5 runs)
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-5}
cache=${SLIDELOCK_WEB_CACHE:-$HOME/.cache/slidelock-web}
for f in slidelock.wasm slidelock.js slidelock.data; do
  printf '%-16s %9d bytes, gzipped %9d\n' "$f" "$(stat -c %s build/web/$f)" "$(gzip -9 -c build/web/$f | wc -c)"
done
for i in $(seq "$runs"); do
  NODE_PATH=$cache/node/node_modules node tests/web/browser_test.js build/web | grep '^figure:'
done
