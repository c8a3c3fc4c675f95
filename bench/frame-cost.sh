#!/bin/bash
# CPU per presented frame on each screen of the release build, measured from
# outside the game with Mesa's software renderer (llvmpipe, 2 threads) in an
# Xvfb of its own at the default window size, and the same for the main menu
# of a peer 2D game from Debian (FreedroidRPG) in the same run, and a
# reference of our own (full_window_layers) whose cost is the least a
# window-filling, magnified picture costs.
#
#   bench/frame-cost.sh [GAME] [BENCH-DIR] [SECONDS]
#
# Presented frames are counted by a preloaded shim around the buffer swap
# (libswapcount.so), CPU time is the sum over the process's threads read
# from /proc/PID/task/*/schedstat. The screens are reached by synthetic X
# input (xdotool) and by "--level": the credits, the campaign map, a
# briefing and, back from it, the main menu in one run of the game (by then
# the sound banks have decoded behind the first screens, which is start-up's
# work and not the menu's); a busy level, its abort prompt and, once the
# squad has fallen, the mission end in another.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
game="${1:-$root/build/bin/morlicet}"
tools="${2:-$root/build-bench/bench}"
seconds="${3:-5}"
shim="$tools/libswapcount.so"
probe="$tools/window_probe"
peer=/usr/games/freedroidRPG
level="grass-stayin'-alive"

work="$(mktemp -d "${TMPDIR:-/tmp}/morlicet-frame-cost-XXXXXX")"
source "$root/bench/software-x.sh"

# Starts a program with the swap counter, its data and settings in folders
# of its own; sets pid and window. False when no window shows within a
# minute or the program ends first.
start() {
    : >"$work/count"
    truncate -s 8 "$work/count"
    mkdir -p "$work/data" "$work/home"
    SWAPCOUNT_FILE="$work/count" LD_PRELOAD="$shim" XDG_DATA_HOME="$work/data" HOME="$work/home" \
        "$@" >"$work/program.log" 2>&1 &
    pid=$!
    window=""
    local tries=0
    while [ -z "$window" ] && [ "$tries" -lt 60 ] && kill -0 "$pid" 2>/dev/null; do
        sleep 1
        window=$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | head -1 || true)
        tries=$((tries + 1))
    done
    if [ -z "$window" ]; then
        echo "$1: no window (see its output below)"
        tail -5 "$work/program.log"
        stop
        return 1
    fi
}

stop() {
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    pid=""
    rm -rf "$work/data" "$work/home"
}

frames() { od -An -tu8 "$work/count" | tr -d ' '; }

# Nanoseconds of CPU the process's threads have used.
cpu() {
    local total=0 ns rest task
    for task in /proc/"$pid"/task/*/schedstat; do
        read -r ns rest <"$task" 2>/dev/null || continue
        total=$((total + ns))
    done
    echo "$total"
}

# Waits for the window to show content (loading is over), then lets the
# program settle into its screen.
wait_content() {
    "$probe" content "$window" 120 || echo "(no content after 120 s)"
    sleep 3
}

# Waits until the program presents at least `rate` frames in a second (its
# loading screen presents far fewer), at most `limit` seconds.
wait_rate() {
    local rate=$1 limit=$2 f0 f1 waited=0
    while [ "$waited" -lt "$limit" ]; do
        f0=$(frames); sleep 1; f1=$(frames)
        [ $((f1 - f0)) -ge "$rate" ] && break
        waited=$((waited + 1))
    done
    sleep 3
}

# Measures the screen shown now and prints one row of the table.
measure() {
    local name=$1 c0 f0 t0 c1 f1 t1
    c0=$(cpu); f0=$(frames); t0=$(date +%s%N)
    sleep "$seconds"
    c1=$(cpu); f1=$(frames); t1=$(date +%s%N)
    awk -v name="$name" -v c=$((c1 - c0)) -v f=$((f1 - f0)) -v t=$((t1 - t0)) 'BEGIN {
        if (f == 0) { printf "%-22s  no frame presented\n", name; exit }
        printf "%-22s %6.1f fps %8.2f ms CPU per frame %6.2f cores\n", name, f / (t / 1e9), c / 1e6 / f, c / t }'
}

# Input at window coordinates of the game's 1024 x 768 window.
click() { xdotool mousemove --window "$window" "$1" "$2" click 1; sleep 1.5; }
key() { xdotool mousemove --window "$window" 1000 760 key "$1"; sleep 1.5; }

echo "CPU per presented frame, llvmpipe with 2 threads, Xvfb, 1024 x 768, ${seconds} s per screen"
start "$game" || exit 1
wait_content
click 512 295
measure "credits"
key Escape
click 512 219
xdotool mousemove --window "$window" 1000 760
measure "campaign map"
click 205 30
measure "briefing"
key Escape
key Escape
measure "main menu"
stop

start "$game" --level "$level" || exit 1
wait_content
xdotool mousemove --window "$window" 1000 760
measure "busy level"
key Escape
measure "abort prompt"
key Escape
# The brains overrun the squad, which stands still; the mission end then
# freezes the level.
if "$probe" still "$window" 2 240; then
    measure "mission end"
else
    echo "mission end             not reached"
fi
stop

if [ -x "$peer" ]; then
    if start "$peer" -o -w -r 1024x768 -q; then
        wait_rate 30 120
        measure "peer: main menu"
        stop
    fi
else
    echo "peer: $peer is not installed (apt-get install freedroidrpg)"
fi

# The reference: what a frame that fills the window with one magnified
# picture costs, as a level's ground does, and with a blended one over it,
# as a cloud's shadow does (the main menu's level shows both).
for layers in 1 2; do
    if start "$tools/full_window_layers" "$layers"; then
        wait_rate 30 60
        if [ "$layers" = 1 ]; then measure "reference: ground"; else measure "reference: + shadow"; fi
        stop
    fi
done
