#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test with CTest twice: once in the
# Release build (build/) and once built with AddressSanitizer and UndefinedBehaviorSanitizer
# (build-asan/), where any bad memory access, leak or undefined behaviour fails the test.
# Tests that need a window run on a private Xvfb display started and stopped here; audio
# uses OpenAL's null driver. A failing test is never run again: it fails the run, which
# exits non-zero.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/tools/setup.sh" Release
# -O1: the usual level for sanitizers, and it builds in far less time than -O3.
cmake -S "$root" -B "$root/build-asan" -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE=-O1 \
    -DBIRDIVANE_SANITIZE=ON > /dev/null
cmake --build "$root/build-asan" -j"$(nproc)"

source "$root/tools/start-xvfb.sh"
start_xvfb 91 140 "$root/build/xvfb.log"
export ALSOFT_DRIVERS=null
export LIBGL_ALWAYS_SOFTWARE=1

status=0
echo "== Release build"
(cd "$root/build" && ctest --output-on-failure -j"$(nproc)" --timeout 900) || status=1

echo "== AddressSanitizer + UndefinedBehaviorSanitizer build"
export ASAN_OPTIONS="detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
export LSAN_OPTIONS="suppressions=$root/tools/lsan-suppressions.txt:print_suppressions=0"
(cd "$root/build-asan" && ctest --output-on-failure -j"$(nproc)" --timeout 900) || status=1
exit "$status"
