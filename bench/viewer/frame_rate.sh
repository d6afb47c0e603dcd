#!/usr/bin/env bash
# Frames per second of the running program (the probe build) in four views,
# each beside the rate of empty frames on the same 10 ms timer, measured in
# turn in the same run. Needs a display: run it under
#   xvfb-run -a -s "-noreset -screen 0 1280x1024x24" bench/viewer/frame_rate.sh BUILD [SECONDS] [ROUNDS]
# BUILD is a build folder made with -DASTROLON_BENCH=ON (it has
# viewer/astrolon_probe, bench/viewer/bench_timer_loop and data/). With
# SHOTS=FOLDER set, a screenshot of each view is written there (needs
# ImageMagick's import), to see that the view is the one meant.
set -euo pipefail
build="$(cd "${1:?build folder}" && pwd)"
seconds="${2:-5}"
rounds="${3:-3}"
probe="$build/viewer/astrolon_probe"
loop="$build/bench/viewer/bench_timer_loop"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cp -rs "$build/data/." "$work/"
rm -f "$work/settings.txt"

# A pointer over the scene, on no interface element (as bench_viewer has it).
park() { xdotool mousemove 600 500; sleep 0.3; }

# Runs the probe in one view; prints its frames per second.
# $1 body number, $2 tilt drag (yes/no), $3 anaglyph (yes/no)
view_rate() {
    printf 'LANG\tEN\nPLNT\t%s\n' "$1" > "$work/settings.txt"
    local out="$work/probe.out"
    (cd "$work" && ASTROLON_PROBE_PLACES=1 ASTROLON_PROBE_RUN_SECONDS="$seconds" "$probe" > "$out") &
    local pid=$!
    xdotool search --sync --name '^Astrolon$' > /dev/null
    # Wait for the laid-out interface (the probe prints the buttons' places).
    for _ in $(seq 100); do grep -q 'probe: place AnaglyphBt' "$out" && break; sleep 0.1; done
    xdotool mousemove 600 400; sleep 0.2
    if [ "$2" = yes ]; then
        # Up by 60 pixels: 20 degrees of tilt.
        xdotool mousedown 1; sleep 0.1
        xdotool mousemove 600 370; sleep 0.1
        xdotool mousemove 600 340; sleep 0.1
        xdotool mouseup 1; sleep 0.1
    fi
    if [ "$3" = yes ]; then
        read -r x y < <(sed -n 's/^probe: place AnaglyphBt \([0-9]*\) \([0-9]*\)$/\1 \2/p' "$out")
        xdotool mousemove "$x" "$y"; sleep 0.3
        xdotool click 1; sleep 0.3
    fi
    park
    sleep 1
    if [ -n "${SHOTS:-}" ]; then
        mkdir -p "$SHOTS"
        import -window root -crop 1024x768+0+0 "$SHOTS/view-$1-$2-$3.png"
    fi
    xdotool key x
    wait "$pid"
    sed -n 's/^probe: since last key frames \([0-9]*\) seconds \([0-9.]*\)$/\1 \2/p' "$out" |
        awk '{ printf "%.2f\n", $1 / $2 }'
}

empty_rate() {
    "$loop" "$seconds" 1 | awk '{ printf "%.2f\n", $2 / $4 }'
}

# One line per view and round: its rate, the empty frames' rate just before
# it, their ratio, and what a frame of the view adds to the period in
# milliseconds; then the median of the rounds for each view.
results="$work/results"
: > "$results"
printf '%-16s %8s %10s %7s %9s\n' view fps empty_fps ratio extra_ms
for round in $(seq "$rounds"); do
    for v in "Earth 2 no no" "SaturnTilted 5 yes no" "Sun 8 no no" "SaturnAnaglyph 5 yes yes"; do
        set -- $v
        e="$(empty_rate)"
        r="$(view_rate "$2" "$3" "$4")"
        awk -v n="$1" -v r="$r" -v e="$e" 'BEGIN {
            printf "%-16s %8.2f %10.2f %7.3f %9.2f\n", n, r, e, r / e, 1000 / r - 1000 / e }' | tee -a "$results"
    done
done
echo "median of $rounds rounds:"
for n in Earth SaturnTilted Sun SaturnAnaglyph; do
    grep "^$n " "$results" | sort -k4 -n | awk -v n="$n" '{ l[NR] = $0 } END {
        split(l[int((NR + 1) / 2)], f, " ")
        printf "%-16s %8.2f %10.2f %7.3f %9.2f\n", n, f[2], f[3], f[4], f[5] }'
done
