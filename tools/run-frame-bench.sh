#!/usr/bin/env bash
# Builds the frame benchmark in Release (setting the machine up first when there is no
# build yet) and runs it full screen on a private Xvfb display with software OpenGL and
# OpenAL's null driver. Arguments go to the benchmark (--frames N, --layer-frames N,
# --changes N, --starts N, --startup-against OTHER, --startup-only).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
if [ ! -f "$root/build/CMakeCache.txt" ]; then "$root/tools/setup.sh" Release; fi
cmake --build "$root/build" -j"$(nproc)" --target frame_bench > /dev/null

source "$root/tools/private-display.sh" 141 190 "$root/build/xvfb-bench.log"

cd "$root/build"
ALSOFT_DRIVERS=null LIBGL_ALWAYS_SOFTWARE=1 bench/frame/frame_bench "$@"
