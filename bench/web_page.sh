#!/usr/bin/env bash
# The web build's figures (bench/web_page.js): the files' sizes and compressed sizes, the bytes of
# a first visit on the wire, over RUNS cold starts the time to the first menu frame on a phone's
# screen at device scale 1 and 3, the frame rate with the CPU throttled, and the memory of a page
# opened upright. Headless Chromium, software WebGL, served from 127.0.0.1; nothing leaves it.
#   bench/web_page.sh [RUNS [PARTS [OTHER]]]   (after scripts/web; default 5 runs; PARTS: any of
#                                      sizes,start,fire,upright, all by default; OTHER: another
#                                      build/web folder whose cold starts alternate with these)
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-5}
cache=${SLIDELOCK_WEB_CACHE:-$HOME/.cache/slidelock-web}
NODE_PATH=$cache/node/node_modules node bench/web_page.js build/web "$runs" ${2:+"$2"} ${3:+"$3"}
