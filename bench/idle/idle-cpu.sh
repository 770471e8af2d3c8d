#!/usr/bin/env bash
# How much of one core the real game takes on its quiet screens: the menu left alone, a
# paused match and the victory screen, 30 s each. Starts build/birdivane full screen on
# its own Xvfb (software OpenGL, OpenAL's null driver) with a private settings folder that
# seats one person, drives it with xdotool keys and reads the process's CPU time from
# /proc/PID/stat. The victory screen is reached honestly: the one-player match is played
# out to its end (150 s of match time), so the whole run takes about five minutes.
# Usage: bench/idle/idle-cpu.sh [seconds per state] [folder for screenshots]
# BIRDIVANE=NAME runs another build of the game in build/ (one kept from before a change)
# instead of building and running build/birdivane.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
seconds="${1:-30}"
shots="${2:-}"
binary="${BIRDIVANE:-birdivane}"
if [ -z "${BIRDIVANE:-}" ]; then cmake --build "$root/build" -j2 --target birdivane > /dev/null; fi

source "$root/tools/private-display.sh" 651 700 "$root/build/xvfb-idle-bench.log"

settings="$(mktemp -d /tmp/birdivane-idle-bench-XXXXXX)"
printf 'seat1 = person\nseat2 = off\nseat3 = off\nseat4 = off\ncourse = Random\n' > "$settings/settings.txt"

cd "$root/build"
BIRDIVANE_SETTINGS_DIR="$settings" BIRDIVANE_DATA_DIR="$settings/data" ALSOFT_DRIVERS=null LIBGL_ALWAYS_SOFTWARE=1 "./$binary" \
    > "$settings/game.log" 2>&1 &
pid=$!
finish() {
    kill "$pid" 2> /dev/null || true
    wait "$pid" 2> /dev/null || true
    rm -rf "$settings"
}
trap finish EXIT

ticks=$(getconf CLK_TCK)
# utime + stime of the game, in clock ticks (fields 14 and 15; the name may hold spaces).
cpu_ticks() { sed 's/^.*) //' "/proc/$pid/stat" | awk '{ print $12 + $13 }'; }

# Holds a key down long enough for any frame to see it, then lets it go.
press() {
    xdotool keydown "$1"
    sleep 0.45
    xdotool keyup "$1"
    sleep 0.6
}

shot() {
    if [ -n "$shots" ]; then mkdir -p "$shots" && import -window root "$shots/$1.png"; fi
}

# Percent of one core the game used over the given seconds, after a settling second.
measure() {
    sleep 1
    local before after
    before=$(cpu_ticks)
    sleep "$seconds"
    after=$(cpu_ticks)
    shot "$1"
    awk -v name="$1" -v t="$((after - before))" -v hz="$ticks" -v s="$seconds" \
        'BEGIN { printf "%-22s %6.2f %% of one core over %d s\n", name, 100 * t / hz / s, s }'
}

# The window is up and the menu drawn once the game has had a few seconds.
sleep 6
measure "menu left alone"

# Play, then the play panel's one-player button.
press Return
sleep 1
shot "play-panel"
press Up
press Return
sleep 4
shot "match-start"
# The start card and the countdown pass before P pauses.
sleep 4
press p
measure "paused match"

# Resumed and played out to the end of its 150 s.
press p
sleep 152
measure "victory screen"
kill -0 "$pid"
