#!/bin/bash
# Peak resident memory of the release build in a busy level, measured from
# outside the game with Mesa's software renderer (llvmpipe, 2 threads) in an
# Xvfb of its own at the default window size. The sound goes to ALSA's null
# output, so that the mixer plays (and streams) as it does for a player.
# Each run starts the level with "--level", reads VmHWM (the peak) and VmRSS
# from /proc/PID/status after SECONDS, and prints both in MiB; the last run
# also shows what holds the memory: every mapping (or every file's mappings
# together) with at least 1 MiB resident.
#
#   bench/memory.sh [GAME] [SECONDS] [RUNS] [LEVEL]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
game="${1:-$root/build/bin/morlicet}"
seconds="${2:-10}"
runs="${3:-3}"
level="${4:-grass-cars-that-go-boom}"

work="$(mktemp -d "${TMPDIR:-/tmp}/morlicet-memory-XXXXXX")"
source "$root/bench/software-x.sh"

# A field of /proc/PID/status in MiB.
status_mib() { awk -v field="$1:" '$1 == field { printf "%.1f", $2 / 1024 }' "/proc/$pid/status"; }

# Resident MiB of each mapping, the mappings of one file counted together.
holders() {
    awk '/^[0-9a-f]+-[0-9a-f]+ / { name = $6 }
         /^Size:/ { size = $2 }
         /^Rss:/ { key = name != "" ? name : sprintf("anonymous, %d MiB mapped", size / 1024 + 0.5)
                   if (name == "") key = key " #" NR
                   rss[key] += $2 }
         END { for (k in rss) if (rss[k] >= 1024) { label = k; sub(/ #[0-9]+$/, "", label)
                                                    printf "%8.1f MiB  %s\n", rss[k] / 1024, label } }' \
        "/proc/$pid/smaps" | sort -rn
}

for run in $(seq "$runs"); do
    mkdir -p "$work/data" "$work/home"
    printf 'pcm.!default { type null }\nctl.!default { type hw card 0 }\n' >"$work/home/.asoundrc"
    XDG_DATA_HOME="$work/data" HOME="$work/home" "$game" --level "$level" >"$work/program.log" 2>&1 &
    pid=$!
    sleep "$seconds"
    if ! kill -0 "$pid" 2>/dev/null; then
        echo "$game ended early (its output below)"
        tail -5 "$work/program.log"
        exit 1
    fi
    echo "run $run: peak $(status_mib VmHWM) MiB, resident after ${seconds} s $(status_mib VmRSS) MiB ($level)"
    [ "$run" = "$runs" ] && holders
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    pid=""
    rm -rf "$work/data" "$work/home"
done
