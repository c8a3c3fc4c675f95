#!/bin/bash
# Time from launch to the main menu drawn (not the black loading frame) by
# the release build: starts an Xvfb of its own whose root shows the weave
# (-retro), runs the game seven times with a data folder of its own and
# prints each time and the median. For the figure on two idle cores:
#
#   taskset -c 0,1 bench/first-frame.sh [PROBE] [GAME] [RUNS]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
probe="${1:-$root/build-bench/bench/first_frame}"
game="${2:-$root/build/bin/morlicet}"
runs="${3:-7}"

work="$(mktemp -d "${TMPDIR:-/tmp}/morlicet-first-frame-XXXXXX")"
xvfb=""
cleanup() {
    if [ -n "$xvfb" ]; then kill "$xvfb" 2>/dev/null || true; wait "$xvfb" 2>/dev/null || true; fi
    rm -rf "$work"
}
trap cleanup EXIT

# Xvfb picks a free display and writes its number to the pipe.
exec 3<> <(:)
Xvfb -retro -noreset -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb=$!
read -r -t 30 display <&3
exec 3<&-

DISPLAY=":$display" XDG_DATA_HOME="$work/data" "$probe" "$game" "$runs"
