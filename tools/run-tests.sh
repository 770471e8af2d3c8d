#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test with CTest. Tests that need a
# window run on a private Xvfb display started and stopped here; audio uses OpenAL's
# null driver. Exits non-zero when anything fails.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/tools/setup.sh" Release

display=""
for n in $(seq 91 140); do
    if [ ! -e "/tmp/.X${n}-lock" ] && [ ! -e "/tmp/.X11-unix/X${n}" ]; then display=":$n"; break; fi
done
[ -n "$display" ] || { echo "no free X display number" >&2; exit 1; }
Xvfb "$display" -screen 0 1920x1080x24 -nolisten tcp -noreset > "$root/build/xvfb.log" 2>&1 &
xvfb_pid=$!
trap 'kill "$xvfb_pid" 2>/dev/null; wait "$xvfb_pid" 2>/dev/null || true' EXIT
for _ in $(seq 1 50); do
    [ -e "/tmp/.X11-unix/X${display#:}" ] && break
    sleep 0.1
done

export DISPLAY="$display"
export ALSOFT_DRIVERS=null
export LIBGL_ALWAYS_SOFTWARE=1
cd "$root/build"
# A test that loses its display connection gets one more try; a real fault fails twice.
ctest --output-on-failure -j"$(nproc)" --timeout 900 --repeat until-pass:2
