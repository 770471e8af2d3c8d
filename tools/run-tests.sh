#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test with CTest twice: once in the
# Release build (build/) and once built with AddressSanitizer and UndefinedBehaviorSanitizer
# (build-asan/), where any bad memory access, leak or undefined behaviour fails the test
# (the tests labelled release_only run in the first alone; see below). Each run ends with
# its ten slowest tests.
# Tests that need a window run on a private Xvfb display started and stopped here; audio
# uses OpenAL's null driver. A failing test is never run again: it fails the run, which
# exits non-zero.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
# The widget toolkit's own AddressSanitizer test is left out of this Release build: the
# sanitizer build below runs the same test under AddressSanitizer.
"$root/tools/setup.sh" Release -DBIRDIVANE_GUI_ASAN_TESTS=OFF
# -O1: the usual level for sanitizers, and it builds in far less time than -O3.
cmake -S "$root" -B "$root/build-asan" -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE=-O1 \
    -DBIRDIVANE_SANITIZE=ON > /dev/null
cmake --build "$root/build-asan" -j"$(nproc)"

source "$root/tools/private-display.sh" 91 140 "$root/build/xvfb.log"
export ALSOFT_DRIVERS=null
export LIBGL_ALWAYS_SOFTWARE=1

# The ten tests that took longest in a build's last run, with their seconds, so a slow
# newcomer is seen the day it arrives. CTest's log ends each test with "Test time = N sec".
slowest() {
    [ -f "$1/Testing/Temporary/LastTest.log" ] || return 0
    echo "-- The ten slowest tests of this run (seconds):"
    awk '/^[0-9]+\/[0-9]+ Test: /{name=$3} /^Test time = /{printf "%9.1f  %s\n", $4, name}' \
        "$1/Testing/Temporary/LastTest.log" | sort -rn | head -10 || true
}

status=0
echo "== Release build"
(cd "$root/build" && ctest --output-on-failure -j"$(nproc)" --timeout 900) || status=1
slowest "$root/build"

echo "== AddressSanitizer + UndefinedBehaviorSanitizer build"
# The software renderer keeps two 56-byte blocks (made when it compiles its shaders) only
# through its own globals, and is unloaded when the last GL context goes at exit: the leak
# check then sees them orphaned, with frames in a module that is gone, so no suppression
# can name them. Loading the renderer up front keeps it (and its blocks) to the end; no
# leak is suppressed and every other one is reported. The executables load the sanitizer
# runtime themselves, ahead of any allocation, so its place in the list does not matter.
export LD_PRELOAD="/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so"
export ASAN_OPTIONS="detect_leaks=1:verify_asan_link_order=0"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
# Tests labelled release_only run in the Release build alone: they test what the
# sanitizers cannot see into (the package and install rules) or real-time behaviour of
# several game processes at once, whose code the sanitizer build already runs in-process
# (each label's reason is written beside it in tests/screens/CMakeLists.txt).
(cd "$root/build-asan" && ctest --output-on-failure -j"$(nproc)" --timeout 900 -LE release_only) || status=1
slowest "$root/build-asan"
exit "$status"
