#!/bin/bash
# Runs a command on a private, headless Wayland desktop (the sway compositor) and stops the
# desktop when the command ends.
#   sway-session.sh [--size WxH] -- COMMAND [ARGS...]
# The command finds the desktop through WAYLAND_DISPLAY, the socket's full path (grim, wtype and
# wl-clipboard work there), and its control socket through SWAYSOCK (swaymsg); it gets a runtime
# folder of its own. Windows float, so a
# program opens at the size it asks for. sway will not run as root, so it runs as nobody while
# the command runs as the caller. Exits with the command's status.
set -u
size=1280x1024
if [ "${1:-}" = --size ]; then size=$2; shift 2; fi
if [ "${1:-}" = -- ]; then shift; fi
if [ $# -eq 0 ]; then echo "usage: sway-session.sh [--size WxH] -- COMMAND..." >&2; exit 2; fi

desk=$(mktemp -d /tmp/sway-session.XXXXXX)
chmod 700 "$desk"
cat > "$desk/config" <<CONFIG
output HEADLESS-1 resolution $size bg #808080 solid_color
default_border normal
for_window [app_id=".*"] floating enable
CONFIG
chmod 644 "$desk/config"
chown nobody:nogroup "$desk"

env -u WAYLAND_DISPLAY -u DISPLAY HOME="$desk" XDG_RUNTIME_DIR="$desk" WLR_BACKENDS=headless \
    WLR_RENDERER=pixman WLR_LIBINPUT_NO_DEVICES=1 \
    setpriv --reuid=nobody --regid=nogroup --clear-groups sway -c "$desk/config" > "$desk/sway.log" 2>&1 &
sway=$!
stop() { kill "$sway" 2>/dev/null; wait "$sway" 2>/dev/null; rm -rf "$desk"; }

display= control=
for _ in $(seq 100); do
    display=$(ls "$desk" | grep -m1 '^wayland-[0-9]*$')
    control=$(ls "$desk" | grep -m1 '^sway-ipc\..*\.sock$')
    [ -n "$display" ] && [ -n "$control" ] && break
    sleep 0.1
done
if [ -z "$display" ] || [ -z "$control" ]; then
    echo "sway-session.sh: the compositor did not start; its log:" >&2
    cat "$desk/sway.log" >&2
    stop
    exit 1
fi
mkdir -m 700 "$desk/caller"
env -u DISPLAY XDG_RUNTIME_DIR="$desk/caller" WAYLAND_DISPLAY="$desk/$display" SWAYSOCK="$desk/$control" \
    QT_QPA_PLATFORM=wayland "$@"
status=$?
stop
exit $status
