# Sourced by the run scripts: starts an Xvfb of the game's screen size on the first free
# display number from FIRST to LAST, waits for it, exports DISPLAY and stops it on exit.
# Usage: source tools/private-display.sh FIRST LAST LOGFILE
display=""
for n in $(seq "$1" "$2"); do
    if [ ! -e "/tmp/.X${n}-lock" ] && [ ! -e "/tmp/.X11-unix/X${n}" ]; then display=":$n"; break; fi
done
[ -n "$display" ] || { echo "no free X display number" >&2; exit 1; }
Xvfb "$display" -screen 0 1920x1080x24 -nolisten tcp -noreset > "$3" 2>&1 &
xvfb_pid=$!
trap 'kill "$xvfb_pid" 2>/dev/null; wait "$xvfb_pid" 2>/dev/null || true' EXIT
for _ in $(seq 1 50); do
    [ -e "/tmp/.X11-unix/X${display#:}" ] && break
    sleep 0.1
done
export DISPLAY="$display"
