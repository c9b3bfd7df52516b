"""Presses keys in the running program as a keyboard user would and checks what the Orca
screen reader says, read from Orca's debug log.

    desktop-session.sh PROGRAM en_US.UTF-8 orca-speech.py

Tab through the window names each field once, as the Tab lands on it; Alt+Right says the new
start date and the values; F3 onto a critical day says that the day is critical.
Exit status 0 when all holds, 1 with a line per failure otherwise."""
import datetime
import os
import re
import subprocess
import sys
import time

SPOKEN = re.compile(r"SPEECH OUTPUT: '(.*)'\{'established")
FIELDS = ("Birth time", "Start date", "Interval", "physical", "emotional", "intellectual")
# What a fresh window's fields hold, spoken whole after their names.
VALUES = {"Interval": "31", "physical": "23.6884", "emotional": "28.4261", "intellectual": "33.1638"}


class Orca:
    def __init__(self, log):
        self.log = log
        self.seen = 0

    def utterances(self):
        try:
            with open(self.log, errors="replace") as f:
                return [m.group(1) for m in map(SPOKEN.search, f) if m]
        except FileNotFoundError:
            return []

    def wait_until_quiet(self, at_least=0.5, quiet=1.0, at_most=8.0):
        """What Orca said from the last call on, once it has said nothing new for `quiet` s."""
        start = last_change = time.monotonic()
        count = len(self.utterances())
        while True:
            time.sleep(0.1)
            now = time.monotonic()
            current = len(self.utterances())
            if current != count:
                count, last_change = current, now
            if (now - start >= at_least and now - last_change >= quiet) or now - start >= at_most:
                break
        said = self.utterances()[self.seen:]
        self.seen += len(said)
        return said

    def press(self, key):
        subprocess.run(["xdotool", "key", key], check=True)
        time.sleep(0.3)
        # Without a further event the program's last accessibility signals wait in its queue.
        subprocess.run(["xdotool", "mousemove_relative", "--", "1", "0"], check=True)
        return self.wait_until_quiet()


def main():
    log = os.path.join(os.environ["WORK"], "orca.debug")
    app = subprocess.Popen([os.environ["PROGRAM"]], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    failures = []
    try:
        subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--name", "^Zelvano"],
                       check=True, timeout=30, stdout=subprocess.DEVNULL)
        orca = Orca(log)
        reader = subprocess.Popen(["orca", "--replace", f"--debug-file={log}"],
                                  stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        try:
            deadline = time.monotonic() + 60
            while not orca.utterances() and time.monotonic() < deadline:
                time.sleep(0.2)
            if not orca.utterances():
                return print("Orca said nothing within 60 s") or 1
            orca.wait_until_quiet(quiet=1.5)

            heard = [orca.press("Tab") for _ in range(10)]
            for field in FIELDS:
                naming = re.compile(rf"{re.escape(field)}( .*)? (spin button|text)\.")
                landed = [said for said in heard if any(naming.fullmatch(u) for u in said)]
                if len(landed) != 1:
                    failures.append(f"Tab named {field!r} {len(landed)} times: {heard}")
                    continue
                said = landed[0]
                first = next(i for i, u in enumerate(said) if naming.fullmatch(u))
                if any(re.fullmatch(r"(.* )?selected\.?", u) for u in said[:first]):
                    failures.append(f"a selection was spoken before the name {field!r}: {said}")
                if field in VALUES and f"{VALUES[field]} selected." not in said[first:]:
                    failures.append(f"{field!r}'s value {VALUES[field]} was not spoken whole: {said}")

            tomorrow = datetime.date.today() + datetime.timedelta(days=1)
            # en_US's long date form.
            date = f"{tomorrow:%A}, {tomorrow:%B} {tomorrow.day}, {tomorrow.year}"
            said = " ".join(orca.press("alt+Right"))
            if f"Start date {date}: physical " not in said or "%" not in said:
                failures.append(f"Alt+Right said {said!r}, not the start date {date} and the values")

            said = " ".join(orca.press("F3"))
            if "Critical day: " not in said:
                failures.append(f"F3 onto a critical day said {said!r}, not that it is critical")
        finally:
            reader.terminate()
            reader.wait()
    finally:
        app.terminate()
        app.wait()
    for f in failures:
        print(f)
    return 1 if failures else 0


sys.exit(main())
