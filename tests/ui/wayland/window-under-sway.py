"""Drives the program's window on a Wayland desktop (run inside sway-session.sh) and checks
what the screen shows.

    window-under-sway.py PROGRAM CHART_PROGRAM

The window opens; its chart box on the screen shows, pixel for pixel, the chart that
CHART_PROGRAM draws for the same inputs; an interval typed into its field redraws it; the Menu
key opens the chart's context menu over the box and Escape closes it; Ctrl+Shift+C puts the
picture on the clipboard; a close request from the compositor ends the program, which stores
its settings (in a folder of the run's own). Exit status 0 when all holds."""
import os
import subprocess
import sys
import tempfile
import time

YELLOW = (255, 255, 0)
BOX_OFFSET = (5, 117)  # the chart box's place in the client area
BOX_MARGIN = 5  # between the box and the client area's right and bottom edges
failures = []


def check(condition, message):
    if not condition:
        failures.append(message)
    return condition


class Picture:
    def __init__(self, width, height, rows):
        self.width, self.height, self.rows = width, height, rows  # rows of RGB bytes, top first

    def pixel(self, x, y):
        return tuple(self.rows[y][3 * x:3 * x + 3])

    def crop(self, left, top, width, height):
        return Picture(width, height, [r[3 * left:3 * (left + width)] for r in self.rows[top:top + height]])


def read_ppm(data):
    # grim writes "P6\n<w> <h>\n255\n" and then the RGB bytes.
    header = data.split(b"\n", 3)
    width, height = map(int, header[1].split())
    body = header[3]
    return Picture(width, height, [body[3 * width * y:3 * width * (y + 1)] for y in range(height)])


def read_bmp(data):
    offset = int.from_bytes(data[10:14], "little")
    width = int.from_bytes(data[18:22], "little", signed=True)
    height = int.from_bytes(data[22:26], "little", signed=True)
    bits = int.from_bytes(data[28:30], "little")
    step = bits // 8
    stride = (width * step + 3) // 4 * 4
    rows = []
    for y in range(abs(height)):
        row = data[offset + stride * y:offset + stride * y + width * step]
        rgb = bytearray()
        for x in range(width):
            b, g, r = row[step * x:step * x + 3]
            rgb += bytes((r, g, b))
        rows.append(bytes(rgb))
    if height > 0:  # bottom-up
        rows.reverse()
    return Picture(width, abs(height), rows)


def screenshot():
    return read_ppm(subprocess.run(["grim", "-t", "ppm", "-"], check=True, capture_output=True).stdout)


def client_origin(shot):
    """The top-left pixel of the window's yellow client area, or None."""
    yellow = bytes(YELLOW)
    for y, row in enumerate(shot.rows):
        for x in range(0, len(row) - 2, 3):
            if row[x:x + 3] == yellow and row[x + 3:x + 6] == yellow:
                return x // 3, y
    return None


def differing_rows(a, b):
    # The window's drawing leaves the box's bottom row as it was: that row is not the chart's.
    return sum(a.rows[y] != b.rows[y] for y in range(a.height - 1))


charts = {}


def chart(chart_program, size, days):
    if (size, days) not in charts:
        charts[size, days] = draw_chart(chart_program, size, days)
    return charts[size, days]


def draw_chart(chart_program, size, days):
    with tempfile.TemporaryDirectory() as folder:
        path = os.path.join(folder, "chart.bmp")
        subprocess.run([chart_program, "--no-settings", "--days", str(days), "--size", f"{size[0]}x{size[1]}",
                        "--out", path], check=True)
        with open(path, "rb") as f:
            return read_bmp(f.read())


def type_keys(*arguments):
    """Types in the background: one wtype process per sequence, starting after a moment for
    the desktop to take its keyboard. The desktop has no keyboard but wtype's, and a menu
    closes when the keyboard goes: a sequence ending in a pause holds a menu open that long."""
    return subprocess.Popen(["wtype", "-s", "500", *arguments])


def pasted_png_size():
    paste = subprocess.run(["wl-paste", "--no-newline", "--type", "image/png"], capture_output=True, timeout=10)
    data = paste.stdout
    if paste.returncode != 0 or not data.startswith(b"\x89PNG"):
        return None
    return int.from_bytes(data[16:20], "big"), int.from_bytes(data[20:24], "big")


def wait_until(condition, seconds=10):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        value = condition()
        if value:
            return value
        time.sleep(0.2)
    return None


def main():
    program, chart_program = sys.argv[1], sys.argv[2]
    config = tempfile.mkdtemp()
    app = subprocess.Popen([program], env=dict(os.environ, XDG_CONFIG_HOME=config))
    try:
        origin = wait_until(lambda: client_origin(screenshot()))
        if not check(origin is not None, "no yellow window on the screen"):
            return
        time.sleep(0.5)
        shot = screenshot()
        # The client area's size: yellow runs along its top row and down its left column.
        width = next(x for x in range(origin[0], shot.width) if shot.pixel(x, origin[1]) != YELLOW) - origin[0]
        left_x = origin[0] + 1
        height = next(y for y in range(origin[1], shot.height) if shot.pixel(left_x, y) != YELLOW) - origin[1]
        box = (origin[0] + BOX_OFFSET[0], origin[1] + BOX_OFFSET[1],
               width - BOX_OFFSET[0] - BOX_MARGIN, height - BOX_OFFSET[1] - BOX_MARGIN)
        check((width, height) == (641, 424), f"the client area is {width} x {height}, not 641 x 424")

        def rows_off(days):
            return differing_rows(screenshot().crop(*box), chart(chart_program, box[2:], days))

        off = rows_off(31)
        check(off == 0, f"the box differs from the chart of 31 days in {off} rows")

        # Tab from the birth date reaches the interval, selecting its text; 7 replaces it.
        type_keys("-k", "Tab", "-k", "Tab", "-k", "Tab", "7").wait()
        check(wait_until(lambda: rows_off(7) == 0), f"after typing 7 the box differs from the chart of 7 days")

        # The menu covers the box's top-left corner (a few hundred pixels, some hundred rows).
        keys = type_keys("-k", "Menu", "-s", "3000", "-k", "Escape", "-s", "2000")
        check(wait_until(lambda: rows_off(7) > 100, 3), "the Menu key opened no menu over the chart")
        check(wait_until(lambda: rows_off(7) == 0, 4), "Escape did not close the menu")
        keys.wait()

        type_keys("-M", "ctrl", "-M", "shift", "-k", "c", "-m", "shift", "-m", "ctrl").wait()
        # The picture at the export size, 4 x the box: a PNG's header holds its size at 16..24.
        size = wait_until(lambda: pasted_png_size())
        check(size == (4 * box[2], 4 * box[3]), f"Ctrl+Shift+C left no picture of 4 x the box: {size}")

        subprocess.run(["swaymsg", "-q", "kill"], check=True)
        app.wait(timeout=10)
        check(app.returncode == 0, f"the program ended with {app.returncode}")
        settings = os.path.join(config, "Zelvano", "settings.reg")
        stored = open(settings, encoding="utf-8").read() if os.path.exists(settings) else ""
        check('"Interval"=dword:00000007' in stored, f"the settings hold no interval of 7: {stored!r}")
    finally:
        if app.poll() is None:
            app.kill()
            app.wait()


main()
for f in failures:
    print(f)
sys.exit(1 if failures else 0)
