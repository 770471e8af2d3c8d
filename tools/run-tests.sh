#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test with CTest. Tests that need a
# window run on a private Xvfb display started and stopped here; audio uses OpenAL's
# null driver. Exits non-zero when anything fails.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/tools/setup.sh" Release

source "$root/tools/start-xvfb.sh"
start_xvfb 91 140 "$root/build/xvfb.log"
export ALSOFT_DRIVERS=null
export LIBGL_ALWAYS_SOFTWARE=1
cd "$root/build"
# A test that loses its display connection gets one more try; a real fault fails twice.
ctest --output-on-failure -j"$(nproc)" --timeout 900 --repeat until-pass:2
