# Sourced by the test and fuzz scripts: start_xvfb FIRST LAST LOG starts a private Xvfb
# on the first free display number from FIRST to LAST, exports DISPLAY, and stops it when
# the script exits.
start_xvfb() {
    local first="$1" last="$2" log="$3" display=""
    for n in $(seq "$first" "$last"); do
        if [ ! -e "/tmp/.X${n}-lock" ] && [ ! -e "/tmp/.X11-unix/X${n}" ]; then display=":$n"; break; fi
    done
    [ -n "$display" ] || { echo "no free X display number" >&2; exit 1; }
    Xvfb "$display" -screen 0 1920x1080x24 -nolisten tcp -noreset > "$log" 2>&1 &
    xvfb_pid=$!
    trap 'kill "$xvfb_pid" 2>/dev/null; wait "$xvfb_pid" 2>/dev/null || true' EXIT
    for _ in $(seq 1 50); do
        [ -e "/tmp/.X11-unix/X${display#:}" ] && break
        sleep 0.1
    done
    export DISPLAY="$display"
}
