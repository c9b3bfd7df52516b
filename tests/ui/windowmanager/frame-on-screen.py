"""The real window under a real X11 window manager (openbox on a 1280 x 1024 Xvfb): at each
scale factor given, the whole frame the window manager puts around the window, title bar
included, lies on the screen once the window is shown; where the first size fits, the frame
is centred.

    frame-on-screen.py PROGRAM

Exit status 0 when all holds, 1 with a line per failure otherwise."""
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

SCREEN = (1280, 1024)
# (QT_SCALE_FACTOR, whether the first size fits the screen and the frame is centred)
RUNS = (("3", False), ("1", True))
DEADLINE = 20  # seconds for a start under load; a pass comes as soon as the frame is seen


def tool(name):
    path = shutil.which(name)
    if path is None:
        sys.exit(f"frame-on-screen.py: {name} is missing (scripts/install-deps installs it)")
    return path


def start_display(folder):
    """Xvfb on a free display it picks itself, and openbox on it; returns the processes and DISPLAY."""
    read_end, write_end = os.pipe()
    xvfb = subprocess.Popen([tool("Xvfb"), "-displayfd", str(write_end), "-screen", "0", "%dx%dx24" % SCREEN,
                             "-nolisten", "tcp"], pass_fds=(write_end,), stderr=subprocess.DEVNULL)
    os.close(write_end)
    with os.fdopen(read_end) as reported:
        number = reported.readline().strip()
    if not number:
        sys.exit("frame-on-screen.py: Xvfb did not start")
    display = ":" + number
    env = dict(os.environ, DISPLAY=display, HOME=folder)
    wm = subprocess.Popen([tool("openbox"), "--sm-disable"], env=env, stdout=subprocess.DEVNULL,
                          stderr=subprocess.DEVNULL)
    # openbox owns the screen's WM_S0 selection once it manages windows.
    wait_for(lambda: "_NET_SUPPORTING_WM_CHECK(WINDOW)" in xprop(display, "-root", "_NET_SUPPORTING_WM_CHECK"),
             "openbox did not start")
    return [wm, xvfb], display


def xprop(display, *args):
    return subprocess.run([tool("xprop"), "-display", display, *args], capture_output=True, text=True).stdout


def wait_for(condition, failure):
    deadline = time.monotonic() + DEADLINE
    while time.monotonic() < deadline:
        value = condition()
        if value:
            return value
        time.sleep(0.05)
    sys.exit("frame-on-screen.py: " + failure)


def client_window(display):
    """The program's top-level window: the client openbox lists with the caption "Zelvano"."""
    for wid in re.findall(r"0x[0-9a-f]+", xprop(display, "-root", "_NET_CLIENT_LIST")):
        if '"Zelvano"' in xprop(display, "-id", wid, "WM_NAME"):
            return wid
    return None


def frame_of(display, wid):
    """(left, top, right, bottom) of the frame around the client, or None before it has one."""
    extents = re.search(r"= (\d+), (\d+), (\d+), (\d+)", xprop(display, "-id", wid, "_NET_FRAME_EXTENTS"))
    info = subprocess.run([tool("xwininfo"), "-display", display, "-id", wid], capture_output=True,
                          text=True).stdout
    fields = dict(re.findall(r"^\s*(Absolute upper-left X|Absolute upper-left Y|Width|Height|Map State):\s*(\S+)",
                             info, re.M))
    if extents is None or fields.get("Map State") != "IsViewable":
        return None
    left, right, top, bottom = (int(v) for v in extents.groups())
    x, y = int(fields["Absolute upper-left X"]), int(fields["Absolute upper-left Y"])
    width, height = int(fields["Width"]), int(fields["Height"])
    return (x - left, y - top, x + width + right, y + height + bottom)


def on_screen(frame):
    return frame[0] >= 0 and frame[1] >= 0 and frame[2] <= SCREEN[0] and frame[3] <= SCREEN[1]


def centred(frame):
    return abs(frame[0] - (SCREEN[0] - frame[2])) <= 1 and abs(frame[1] - (SCREEN[1] - frame[3])) <= 1


def check(program, scale, fits, failures):
    folder = tempfile.mkdtemp(prefix="zelvano-frame-")
    processes, display = start_display(folder)
    env = dict(os.environ, DISPLAY=display, HOME=folder, XDG_CONFIG_HOME=folder, QT_QPA_PLATFORM="xcb",
               QT_SCALE_FACTOR=scale)
    app = subprocess.Popen([program], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        wid = wait_for(lambda: client_window(display), "the window did not appear at scale " + scale)
        wait_for(lambda: frame_of(display, wid), "openbox put no frame around the window at scale " + scale)
        # The window is fitted once the frame is known: wait for the placed frame, then read it.
        expected = (lambda f: on_screen(f) and centred(f)) if fits else on_screen
        deadline = time.monotonic() + DEADLINE
        frame = frame_of(display, wid)
        while not expected(frame) and time.monotonic() < deadline:
            time.sleep(0.05)
            frame = frame_of(display, wid) or frame
        if not on_screen(frame):
            failures.append("scale %s: the frame %s reaches off the %dx%d screen" % (scale, frame, *SCREEN))
        elif fits and not centred(frame):
            failures.append("scale %s: the frame %s is not centred on the screen" % (scale, frame))
    finally:
        for process in [app, *processes]:
            process.terminate()
            process.wait()
        shutil.rmtree(folder, ignore_errors=True)


def main():
    program = sys.argv[1]
    failures = []
    for scale, fits in RUNS:
        check(program, scale, fits, failures)
    for failure in failures:
        print("FAIL:", failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
