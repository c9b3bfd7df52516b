#!/bin/bash
# Runs a command on a desktop of its own: a virtual X display with a window manager, a session
# bus with the accessibility bus on it, a fresh home and settings folder, and the desktop
# language given. The command starts the program itself (its path is in $PROGRAM).
#   desktop-session.sh PROGRAM LOCALE COMMAND...
set -u
export PROGRAM=$1
locale=$2
shift 2
for tool in openbox xdotool Xvfb dbus-run-session; do
    command -v "$tool" >/dev/null || { echo "desktop-session.sh: $tool is not installed (scripts/install-deps)" >&2; exit 1; }
done
if [ "$locale" != C ] && ! locale -a | grep -qix "${locale/UTF-8/utf8}"; then
    echo "desktop-session.sh: the locale $locale is not installed (scripts/install-deps generates it)" >&2
    exit 1
fi
work=$(mktemp -d)
mkdir -p "$work/run" && chmod 700 "$work/run"
# A display of our own: Xvfb picks a free number itself and reports it.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
xvfb=$!
wm=
trap 'kill $wm "$xvfb" 2>/dev/null; rm -rf "$work"' EXIT
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { echo "desktop-session.sh: Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$(cat "$work/display")"
# Focus events and dialogs' placement need a window manager.
openbox >/dev/null 2>&1 &
wm=$!
env -u LC_ALL -u LANGUAGE -u LC_MESSAGES -u WAYLAND_DISPLAY LANG="$locale" HOME="$work" WORK="$work" \
    XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work/run" QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 \
    dbus-run-session -- "$@" 2>&1 |
    grep -v -e "Failed to set fd limit" -e "dbus-daemon\[" -e "SpiRegistry daemon"
exit "${PIPESTATUS[0]}"
