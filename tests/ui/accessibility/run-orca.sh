#!/bin/bash
# Starts the program in a virtual X display under a window manager, with its own session bus and
# the Orca screen reader writing what it says to a debug log (no audio), and runs
# orca-speech.py, which presses keys and checks what Orca said.
#   run-orca.sh PROGRAM
set -u
program=$1
here=$(cd "$(dirname "$0")" && pwd)
for tool in orca openbox xdotool Xvfb; do
    command -v "$tool" >/dev/null || { echo "run-orca.sh: $tool is not installed (scripts/install-deps)" >&2; exit 1; }
done
if ! locale -a | grep -qix en_us.utf8; then
    echo "run-orca.sh: the locale en_US.UTF-8 is not installed (scripts/install-deps generates it)" >&2
    exit 1
fi
work=$(mktemp -d)
mkdir -p "$work/run" && chmod 700 "$work/run"
# A display of our own: Xvfb picks a free number itself and reports it.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
xvfb=$!
trap 'kill "$wm" "$xvfb" 2>/dev/null; rm -rf "$work"' EXIT
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { echo "run-orca.sh: Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$(cat "$work/display")"
# Focus events need a window manager.
openbox >/dev/null 2>&1 &
wm=$!
env -u LC_ALL -u LANGUAGE -u LC_MESSAGES -u WAYLAND_DISPLAY LANG=en_US.UTF-8 HOME="$work" \
    XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work/run" \
    dbus-run-session -- /usr/bin/python3 "$here/orca-speech.py" "$program" "$work/orca.debug" 2>&1 |
    grep -v -e "Failed to set fd limit" -e "dbus-daemon\[" -e "SpiRegistry daemon"
exit "${PIPESTATUS[0]}"
