"""The program as the accessibility bus shows it, for the scripts beside this one."""
import sys
import time

import pyatspi

APP = "Zelvano"


def walk(node):
    """The node and everything below it, depth first."""
    yield node
    for child in node:
        if child is not None:
            yield from walk(child)


def find_app():
    """The program's application object, once it is on the bus with its windows."""
    # The program registers on the bus a moment after it starts.
    for _ in range(200):
        app = next((a for a in pyatspi.Registry.getDesktop(0) if a and a.name == APP), None)
        if app is not None and app.childCount > 0:
            return app
        time.sleep(0.1)
    sys.exit(f"{APP} is not on the accessibility bus")
