#!/usr/bin/env bash
# Fuzzes the four readers of outside input, the map reader, the widget-file reader, the
# replay reader and the network message decoder, for SECONDS each (default 60). Builds the
# libFuzzer targets with clang into build-fuzz/; the corpora grow in build-fuzz/corpus-*/
# and start from the project's own maps, widget files and recordings. A finding is written as build-fuzz/crash-* (or leak-*, timeout-*).
# The widget target draws, so it runs on a private Xvfb display started here.
# Usage: tools/fuzz.sh [SECONDS]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
seconds="${1:-60}"
out="$root/build-fuzz"

cmake -S "$root" -B "$out" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ > /dev/null
cmake --build "$out" -j"$(nproc)" --target birdivane-fuzz-map birdivane-fuzz-widgets \
    birdivane-fuzz-replay birdivane-fuzz-net

source "$root/tools/private-display.sh" 141 190 "$out/xvfb.log"

mkdir -p "$out/corpus-map" "$out/corpus-widgets" "$out/corpus-replay" "$out/corpus-net"
cp -n "$root/assets/grassmap.tmx" "$out/corpus-map/"
cd "$out"
"$out/tests/map/birdivane-fuzz-map" -max_total_time="$seconds" -timeout=10 -dict="$root/tests/map/fuzz-tmx.dict" \
    "$out/corpus-map" "$root/tests/map/fixtures" "$root/tests/map/editor-maps"
# Leak checks are off for the widget target: the software renderer's own allocations
# while drawing would be taken for leaks of the input being tried.
LIBGL_ALWAYS_SOFTWARE=1 "$out/tests/gui/birdivane-fuzz-widgets" -max_total_time="$seconds" -timeout=10 \
    -detect_leaks=0 "$out/corpus-widgets" "$root/assets/GUIs" "$root/tests/gui/data"
"$out/tests/replay/birdivane-fuzz-replay" -max_total_time="$seconds" -timeout=10 -malloc_limit_mb=16 \
    "$out/corpus-replay" "$root/tests/replay/data"
"$out/tests/online/birdivane-fuzz-net" -max_total_time="$seconds" -timeout=10 -malloc_limit_mb=16 \
    "$out/corpus-net"
