"""Walks the running program's controls over the accessibility bus (AT-SPI), as a screen reader
would, and checks what it finds.

    walk-controls.py HELP_NAME ABOUT_NAME

Every focusable control and every button has a name; the chart is an image whose description
holds the three cycles' values; the two text buttons carry the names given; pressing
"День вперёд" through its accessible action moves the start date on by one day.
Exit status 0 when all holds, 1 with a line per failure otherwise."""
import datetime
import re
import sys
import time

import pyatspi

from zelvano_atspi import find_app, walk

DATE_FORMATS = ("%d.%m.%Y", "%m/%d/%Y", "%Y-%m-%d")


def text_of(node):
    return node.queryText().getText(0, -1)


def parse_date(text):
    for fmt in DATE_FORMATS:
        try:
            return datetime.datetime.strptime(text.strip(), fmt).date()
        except ValueError:
            pass
    raise ValueError(f"no known date format reads {text!r}")


def wait_for(condition):
    for _ in range(50):
        if condition():
            return True
        time.sleep(0.1)
    return False


def main():
    help_name, about_name, chart_name, forward_name = sys.argv[1:5]
    failures = []
    nodes = list(walk(find_app()))

    for n in nodes:
        focusable = n.getState().contains(pyatspi.STATE_FOCUSABLE)
        if (focusable or n.getRole() == pyatspi.ROLE_PUSH_BUTTON) and not n.name.strip():
            failures.append(f"a {n.getRoleName()} has no name")

    images = [n for n in nodes if n.getRole() == pyatspi.ROLE_IMAGE]
    if len(images) != 1 or images[0].name != chart_name:
        failures.append(f"the chart is not one image named {chart_name}: {[i.name for i in images]}")
    else:
        values = re.findall(r"[+-]?\d+\s?%", images[0].description)
        if len(values) != 3:
            failures.append(f"the chart's description does not hold three values: {images[0].description!r}")

    buttons = {n.name.strip(): n for n in nodes if n.getRole() == pyatspi.ROLE_PUSH_BUTTON}
    for wanted in (help_name, about_name):
        if wanted not in buttons:
            failures.append(f"no button named {wanted!r} among {sorted(buttons)}")

    start_fields = [n for n in nodes if n.getRole() == pyatspi.ROLE_SPIN_BUTTON]
    forward = buttons.get(forward_name)
    if len(start_fields) != 3 or forward is None:
        failures.append(f"the start date field or the button {forward_name} is missing")
    else:
        start = start_fields[2]
        before = parse_date(text_of(start))
        forward.queryAction().doAction(0)
        expected = before + datetime.timedelta(days=1)
        if not wait_for(lambda: parse_date(text_of(start)) == expected):
            failures.append(f"{forward_name} moved {before} to {text_of(start)!r}, not to {expected}")

    for f in failures:
        print(f)
    return 1 if failures else 0


sys.exit(main())
