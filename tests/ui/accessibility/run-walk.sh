#!/bin/bash
# Starts the program in a virtual X display with its own session bus and accessibility on, in
# the locale given, and walks its controls as a screen reader would (walk-controls.py).
#   run-walk.sh PROGRAM LOCALE HELP_NAME ABOUT_NAME CHART_NAME FORWARD_NAME
set -u
program=$1 locale=$2
here=$(dirname "$0")
if [ "$locale" != C ] && ! locale -a | grep -qix "$(echo "$locale" | sed 's/UTF-8/utf8/')"; then
    echo "run-walk.sh: the locale $locale is not installed (scripts/install-deps generates it)" >&2
    exit 1
fi
config=$(mktemp -d)
export PROGRAM=$program HERE=$here HELP_NAME=$3 ABOUT_NAME=$4 CHART_NAME=$5 FORWARD_NAME=$6
# A display of our own: Xvfb picks a free number itself and reports it, so parallel runs never
# race for one.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$config/display" 2>/dev/null &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null; rm -rf "$config"' EXIT
for _ in $(seq 100); do [ -s "$config/display" ] && break; sleep 0.1; done
[ -s "$config/display" ] || { echo "run-walk.sh: Xvfb did not start" >&2; exit 1; }
# The settings go to a folder of the test's own; the desktop's language is the one given.
env -u LC_ALL -u LANGUAGE -u LC_MESSAGES -u WAYLAND_DISPLAY LANG="$locale" XDG_CONFIG_HOME="$config" \
    DISPLAY=":$(cat "$config/display")" dbus-run-session -- bash -c '
        QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$PROGRAM" &
        pid=$!
        /usr/bin/python3 "$HERE/walk-controls.py" "$HELP_NAME" "$ABOUT_NAME" "$CHART_NAME" "$FORWARD_NAME"
        status=$?
        kill "$pid"
        wait "$pid" 2>/dev/null
        exit $status' 2>&1 | grep -v -e "Failed to set fd limit" -e "XDG_RUNTIME_DIR not set" -e "dbus-daemon\[" \
        -e "SpiRegistry daemon"
exit "${PIPESTATUS[0]}"
