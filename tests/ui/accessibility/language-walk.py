"""Opens every dialog the program can show and reads every text, accessible name and
description in it over the accessibility bus, as a reader of the desktop's language meets them.

    desktop-session.sh PROGRAM LOCALE language-walk.py en|ru

en: no Cyrillic letter anywhere. ru (the C locale): none of Qt's own texts that its Russian
catalogue translates left in English, and no Latin word in the program's own texts but the
program's name, the format names, keys, options and the messages it keeps in English. File names,
dates and other data the dialogs list are the user's and are not judged.
Exit status 0 when all holds, 1 with a line per text that breaks it."""
import os
import re
import subprocess
import sys
import time
import xml.etree.ElementTree as ET

import pyatspi

from zelvano_atspi import find_app, walk

CYRILLIC = re.compile(r"[\u0400-\u04ff]")
LATIN_WORD = re.compile(r"[A-Za-z]{2,}")
# What a Russian interface may still spell in Latin letters.
RUSSIAN_ALLOWED = re.compile(
    r"Zelvano|https?://\S*|e-mail|BMP|JPEG|JPG|PNG|SVG|PDF|vCard|vcf|bmp|jpe?g|png|svg|pdf|"
    r"Invalid input value\.  Use escape key to abandon changes|Alt|Ctrl|Shift|PgUp|PgDown|Home|Tab|Enter|"
    r"Esc(ape)?|F\d+|Up|Down|Left|Right|Menu|zelvano-chart|settings\.reg(\.bak)?|XDG_CONFIG_HOME|"
    r"HKEY_CURRENT_USER\\\S*|Windows|systemd|iCalendar|CSV|out|print|values|ics|compat|reminders-sent|remind|man|local|"
    r"state|config|Software|Liberation|Serif|Sans|Qt|OK|--[a-z-]+|v\d+\.\d+|developers|"
    r"[a-z]+@\S+")
# Where a dialog shows the user's data (file names, folders, dates in the locale's form).
USER_DATA = {pyatspi.ROLE_TABLE_CELL, pyatspi.ROLE_LIST_ITEM, pyatspi.ROLE_COMBO_BOX, pyatspi.ROLE_TREE_ITEM}


def qt_translated():
    """Qt's own texts that its Russian catalogue translates into Cyrillic wherever it has them."""
    catalogue = "/usr/share/qt6/translations/qtbase_ru.qm"
    ts = subprocess.run(["/usr/lib/qt6/bin/lconvert", "-i", catalogue, "-of", "ts", "-o", "-"],
                        check=True, capture_output=True, text=True).stdout
    cyrillic, latin = set(), set()
    for message in ET.fromstring(ts).iter("message"):
        source, translation = message.findtext("source") or "", message.findtext("translation") or ""
        (cyrillic if CYRILLIC.search(translation) else latin).add(source.replace("&", ""))
    return cyrillic - latin


def texts(node):
    """The node's name, description and, for text that is not the user's own input, its text."""
    found = [node.name, node.description]
    editable = node.getState().contains(pyatspi.STATE_EDITABLE)
    if not editable:
        try:
            found.append(node.queryText().getText(0, -1))
        except NotImplementedError:
            pass
    return [t for t in found if t]


def key(*keys):
    if not keys:
        return
    subprocess.run(["xdotool", "key", *keys], check=True)
    time.sleep(0.6)


def click(node):
    box = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    subprocess.run(["xdotool", "mousemove", str(box.x + box.width // 2), str(box.y + box.height // 2),
                    "click", "1"], check=True)
    time.sleep(0.8)


def windows(app):
    return [w for w in app if w is not None]


def wait_for_windows(app, count):
    for _ in range(100):
        if len([w for w in windows(app) if w.getState().contains(pyatspi.STATE_SHOWING)]) >= count:
            return True
        time.sleep(0.1)
    return False


def named(app, role, name_pattern):
    pattern = re.compile(name_pattern)
    for w in windows(app):
        for n in walk(w):
            if n.getRole() == role and pattern.fullmatch(n.name.strip()) and \
                    n.getState().contains(pyatspi.STATE_SHOWING):
                return n
    names = sorted({n.name for w in windows(app) for n in walk(w) if n.getRole() == role})
    raise LookupError(f"no {role} named {name_pattern!r} among {names}")


class Walk:
    def __init__(self, app, check):
        self.app = app
        self.check = check
        self.failures = []
        self.seen = set()

    def read(self, where):
        """Reads every window open now."""
        for w in windows(self.app):
            if not w.getState().contains(pyatspi.STATE_SHOWING):
                continue
            for n in walk(w):
                for t in texts(n):
                    problem = self.check(t, n.getRole())
                    if problem and (w.name, n.getRoleName(), t) not in self.seen:
                        self.seen.add((w.name, n.getRoleName(), t))
                        self.failures.append(f"{where}: {n.getRoleName()} in {w.name!r}: {problem}: {t!r}")

    def dialog(self, where, open_it, close_keys=("Escape",), window=True):
        before = len([w for w in windows(self.app) if w.getState().contains(pyatspi.STATE_SHOWING)])
        open_it()
        if window and not wait_for_windows(self.app, before + 1):
            self.failures.append(f"{where}: no window opened")
            key(*close_keys)
            return
        time.sleep(0.5)
        self.read(where)
        key(*close_keys)


def english(text, role):
    return "Cyrillic" if CYRILLIC.search(text) else None


def russian_check():
    translated = qt_translated()

    def russian(text, role):
        if role in USER_DATA:
            return None
        if text.replace("&", "") in translated:
            return "Qt's text that its Russian catalogue translates"
        word = LATIN_WORD.search(RUSSIAN_ALLOWED.sub(" ", text))
        return f"Latin word {word.group(0)!r}" if word else None
    return russian


def main():
    language = sys.argv[1]
    app_process = subprocess.Popen([os.environ["PROGRAM"]], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--name", "^Zelvano"],
                       check=True, timeout=30, stdout=subprocess.DEVNULL)
        app = find_app()
        time.sleep(0.5)
        w = Walk(app, english if language == "en" else russian_check())
        w.read("the main window")
        w.dialog("help", lambda: key("F1"))
        w.dialog("keys and features", lambda: key("shift+F1"))
        w.dialog("about", lambda: click(named(app, pyatspi.ROLE_PUSH_BUTTON, "About|О программе")),
                 ("Return",))
        w.dialog("save file dialog", lambda: key("ctrl+s"))
        w.dialog("print preview", lambda: key("ctrl+p"))
        # The people dialog and what it opens, then the name prompt's refusal of an empty name.
        w.dialog("people", lambda: key("ctrl+shift+l"), ())
        w.dialog("name prompt", lambda: click(named(app, pyatspi.ROLE_PUSH_BUTTON, "Add…|Добавить…")))
        w.dialog("contacts file dialog",
                 lambda: click(named(app, pyatspi.ROLE_PUSH_BUTTON, "From contacts…|Из контактов…")))
        key("Escape")
        # A refusal: a period field left half typed.
        field = named(app, pyatspi.ROLE_TEXT, "physical|физический")
        click(field)
        w.dialog("an incomplete period refused", lambda: key("Home", "Delete", "Tab"), ("Return",))
        key("Escape")
    except (LookupError, subprocess.SubprocessError) as e:
        w.failures.append(f"the walk stopped: {e}")
    finally:
        app_process.terminate()
        app_process.wait()
    for f in w.failures:
        print(f)
    return 1 if w.failures else 0


sys.exit(main())
