#!/usr/bin/env bash
# Measures the app against its cost goals and prints one line per goal, with the load average
# of the machine beside each figure (measured on a shared machine, a figure means little
# without it). Runs the release build under an Xvfb of its own; takes about three minutes.
#
#   bench/goals.sh [BUILD_BIN]      (default: build/bin next to this folder)
#
# Needs xvfb, xdotool, python3 and GNU time (/usr/bin/time).
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
bin="${1:-$here/../build/bin}"
app="$bin/kelo-app"
[[ -x "$app" ]] || { echo "no $app: build the release preset first" >&2; exit 1; }
for tool in Xvfb xdotool python3 /usr/bin/time; do
    command -v "$tool" >/dev/null || { echo "goals.sh needs $tool" >&2; exit 1; }
done

scratch="$(mktemp -d /tmp/kelo-goals.XXXXXX)"
xvfb_pid=""
app_pid=""
finish() {
    [[ -n "$app_pid" ]] && kill "$app_pid" 2>/dev/null || true
    [[ -n "$xvfb_pid" ]] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$scratch"
}
trap finish EXIT

# A display number nobody uses.
display=90
while [[ -e /tmp/.X$display-lock || -e /tmp/.X11-unix/X$display ]]; do display=$((display + 1)); done
Xvfb ":$display" -screen 0 1920x1080x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
export DISPLAY=":$display" SDL_AUDIODRIVER=dummy
for _ in $(seq 50); do xdotool getmouselocation >/dev/null 2>&1 && break; sleep 0.1; done

load() { cut -d' ' -f1 /proc/loadavg; }
report() { printf '%-62s %-34s load %s\n' "$1" "$2" "$3"; }
# The app's exit line of a data folder's log: "N frames in T s (R frames/s); ...; D drawn in S s of running".
frame_line() { grep 'frames in' "$1/kelo.log" | tail -1; }
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
# The app's window once it shows; fails when the app ends first or after 30 s.
show_window() {
    local deadline=$((SECONDS + 30)) window=""
    while [[ -z "$window" ]]; do
        kill -0 "$app_pid" 2>/dev/null && ((SECONDS < deadline)) || return 1
        window=$(xdotool search --onlyvisible --name 'KELO Companion' 2>/dev/null | head -1) || true
        [[ -n "$window" ]] || sleep 0.02
    done
    echo "$window"
}

# Starts the app in the background on the data folder given, with the other arguments.
start_app() {
    local data="$1"
    shift
    "$app" --ble sim --data-dir "$data" "$@" >"$data.out" 2>&1 &
    app_pid=$!
}
stop_app() {
    kill -TERM "$app_pid" 2>/dev/null || true
    wait "$app_pid" 2>/dev/null || true
    app_pid=""
}

# At rest: the Control screen left alone, CPU over 20 s after a 3 s start; with a core list, all
# its threads are pinned to it from the start.
at_rest() {
    local label="$1" cores="${2:-}"
    local data="$scratch/rest-${cores:-all}"
    mkdir -p "$data"
    ${cores:+taskset -c "$cores"} "$app" --ble sim --data-dir "$data" --screen Control >"$data.out" 2>&1 &
    app_pid=$!
    sleep 3
    local before after l percent
    before=$(cpu_ticks "$app_pid")
    l=$(load)
    sleep 20
    after=$(cpu_ticks "$app_pid")
    stop_app
    percent=$(awk -v t=$((after - before)) -v hz="$(getconf CLK_TCK)" 'BEGIN { printf "%.2f", 100 * t / hz / 20 }')
    report "Control at rest 20 s, $label (goal <= 2 % of a core)" "$percent % of a core" "$l"
}

# The title's intro plays all the time. Frames drawn by a run of SECONDS whose window, as soon
# as it shows, is unmapped (hide) or loses the focus to the root window (unfocus: without a
# window manager the focus follows the pointer, which is moved away first).
title_drawn() {
    local seconds="$1" mode="$2"
    local data="$scratch/title-$mode-$seconds"
    mkdir -p "$data"
    xdotool mousemove 0 0
    local window="" try
    # On a loaded machine a start now and then finds no display and runs headless: again.
    for try in 1 2 3; do
        rm -rf "$data" && mkdir -p "$data"
        start_app "$data" --screen Title --quit-after "$seconds"
        window=$(show_window) && break
        stop_app
    done
    [[ -n "$window" ]] || { echo "no window"; return; }
    if [[ "$mode" == hide ]]; then
        xdotool windowunmap "$window"
    else
        xdotool windowfocus "$(xwininfo -root | awk '/Window id:/ { print $4 }')"
    fi
    wait "$app_pid" 2>/dev/null || true
    app_pid=""
    frame_line "$data" | sed -E 's/.* ([0-9]+) drawn in.*/\1/'
}
# Two runs, 4 s and 12 s: what the second draws beyond the first is what 8 s in that state drew.
title_goal() {
    local mode="$1" label="$2"
    local l short long
    l=$(load)
    short=$(title_drawn 4 "$mode")
    long=$(title_drawn 12 "$mode")
    if [[ "$short$long" =~ ^[0-9]+$ ]] && [[ "$long" =~ ^[0-9]+$ ]]; then
        report "$label" "$((long - short)) drawn in 8 s ($short in 4 s, $long in 12)" "$l"
    else
        report "$label" "no window: $short, $long" "$l"
    fi
}

# 1920x1080 on two cores without vsync while a motion swings the whole arm, 10 s.
arm_moving() {
    local data="$scratch/swing"
    python3 "$here/make_motion.py" --swing "$data" 4
    printf 'tap "Repeat Toggle"\ntap "Play Button"\nwait 10\nquit\n' >"$scratch/swing.txt"
    l=$(load)
    taskset -c 0,1 "$app" --ble sim --data-dir "$data" --screen Control --size 1920x1080 --no-vsync \
        --script "$scratch/swing.txt" >"$data.out" 2>&1 || true
    local rate
    rate=$(frame_line "$data" | sed -E 's/.*\(([0-9.]+) frames\/s\).*/\1/')
    report "Control 1920x1080, two cores, arm moving (goal >= 60 fps)" "$rate frames/s" "$l"
}

# Connects once to a simulated robot, so the next start reconnects to it by itself.
connect_once() {
    local data="$1"
    printf 'wait 1\ntap "Connect Button"\nwait 1\ntap "Device Row"\nwait 2\nexpect-active "Disconnect Button" true\nquit\n' \
        >"$scratch/connect.txt"
    "$app" --ble sim --data-dir "$data" --screen Control --script "$scratch/connect.txt" >"$data.connect" 2>&1
}

# Key press to pose at the simulated robot (15 ms link): 40 presses of the right arrow on axis 1,
# each sent through the X server (the wall time right after the server took it stands in for
# SDL's timestamp), matched with the first pose the robot gets after it.
key_latency() {
    local data="$scratch/keys"
    mkdir -p "$data"
    connect_once "$data"
    start_app "$data" --screen Control --sim-log "$data/sim.log"
    local window l
    window=$(show_window) || { stop_app; report "key press -> pose at the robot (goal: median <= 20 ms)" "no window" "$(load)"; return; }
    sleep 3
    xdotool mousemove --window "$window" 400 300
    xdotool key 1
    sleep 0.5
    : >"$scratch/presses"
    l=$(load)
    for _ in $(seq 40); do
        # Taken once the X server has the press: starting xdotool takes longer than SDL's wake-up.
        xdotool key Right
        date +%s.%N >>"$scratch/presses"
        sleep 0.25
    done
    sleep 0.5
    stop_app
    python3 - "$scratch/presses" "$data/sim.log" <<'EOF' >"$scratch/latency.result"
import sys
presses = [float(line) for line in open(sys.argv[1])]
# game time, wall time, address, 14 bytes, meaning; pose packets only
deliveries = sorted(float(line.split()[1]) for line in open(sys.argv[2]) if "pose" in line.lower())
waits = []
for press in presses:
    later = [d for d in deliveries if d >= press]
    if later:
        waits.append((later[0] - press) * 1000)
waits.sort()
print("%.1f ms median of %d" % (waits[len(waits) // 2], len(waits)) if waits else "no pose delivered")
EOF
    report "key press -> pose at the robot (goal: median <= 20 ms)" "$(cat "$scratch/latency.result")" "$l"
}

# Distinct poses at the robot while the axis 1 slider is dragged for 10 s (a scripted run, which
# draws every frame), against the lower of its frame rate and the link's limit (one write in
# flight per 15 ms: 66.7 a second).
slider_drag() {
    local data="$scratch/drag"
    mkdir -p "$data"
    connect_once "$data"
    # At 1280x800 the slider turns about 0.19 degree a pixel: sweeps of 80 degrees a second
    # across the range and back, a new whole-degree pose every frame below 80 frames/s.
    printf 'wait 2\ndrag "Axis 1" -420 0 1\ndrag "Axis 1" 840 0 2\ndrag "Axis 1" -840 0 2\ndrag "Axis 1" 840 0 2\ndrag "Axis 1" -840 0 2\ndrag "Axis 1" 420 0 1\nwait 0.5\nquit\n' \
        >"$scratch/drag.txt"
    l=$(load)
    "$app" --ble sim --data-dir "$data" --screen Control --sim-log "$data/sim.log" \
        --script "$scratch/drag.txt" >"$data.out" 2>&1 || true
    local rate
    rate=$(frame_line "$data" | sed -E 's/.*\(([0-9.]+) frames\/s\).*/\1/')
    python3 - "$data/sim.log" "$rate" <<'EOF' >"$scratch/drag.result"
import sys
rows = [line.split() for line in open(sys.argv[1]) if "pose" in line.lower()]
# the drag's 10 s: from the first pose that changed to the last
poses = [(float(r[1]), " ".join(r[3:17])) for r in rows]
distinct = []
for at, pose in poses:
    if not distinct or distinct[-1][1] != pose:
        distinct.append((at, pose))
moving = distinct[1:] if len(distinct) > 1 else distinct
span = (moving[-1][0] - moving[0][0]) if len(moving) > 1 else 0
per_second = (len(moving) - 1) / span if span > 0 else 0
limit = min(float(sys.argv[2] or 0), 1000 / 15)
print("%.1f a second, %.0f %% of %.1f" % (per_second, 100 * per_second / limit if limit else 0, limit))
EOF
    report "slider drag 10 s: distinct poses (goal >= 90 % of the limit)" "$(cat "$scratch/drag.result")" "$l"
}

# A 500-scene motion of noise pictures (about 127 KB each): first frame and peak resident.
long_motion() {
    local data="$scratch/long"
    python3 "$here/make_motion.py" "$data" 500
    l=$(load)
    /usr/bin/time -f '%M' -o "$scratch/rss" "$app" --ble sim --data-dir "$data" --screen Control --frames 30 \
        >"$data.out" 2>&1 || true
    local first rss
    first=$(grep 'first frame shown' "$data/kelo.log" | tail -1 | sed -E 's/.*shown ([0-9.]+) s.*/\1/')
    rss=$(awk '{ printf "%.0f", $1 / 1024 }' "$scratch/rss")
    report "500 scenes: first frame (goal <= 0.2 s)" "$first s" "$l"
    report "500 scenes: peak resident (goal <= 170 MB)" "$rss MB" "$l"
}

# The idle frame's logic at 500 scenes, from the strip's benchmark.
idle_logic() {
    local bench="$bin/bench_RecordingStripBench"
    [[ -x "$bench" ]] || { report "idle frame logic, 500 scenes (goal <= 0.1 ms)" "no $bench" "$(load)"; return; }
    l=$(load)
    local ms
    ms=$("$bench" --benchmark_filter='IdleFrameWithAMotionOf/500' --benchmark_format=csv 2>/dev/null |
        awk -F, '/IdleFrame/ { printf "%.3f", $3 }')
    report "idle frame logic, 500 scenes (goal <= 0.1 ms)" "$ms ms" "$l"
}

at_rest "all cores"
at_rest "two cores" 0,1
title_goal hide "Title hidden 8 s (goal: no frame drawn)"
title_goal unfocus "Title unfocused 8 s (goal <= 15 a second: <= 120)"
arm_moving
key_latency
slider_drag
long_motion
idle_logic
