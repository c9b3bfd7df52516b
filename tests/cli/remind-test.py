#!/usr/bin/python3
"""zelvano-chart --remind as the autostart entry and the timer run it: stored people in a
settings file of a home of its own, the stand-in notification service on the private session
bus this script runs in (dbus-run-session), the log of sent reminders in the home's state
folder. The expected bodies come from the program's own iCalendar output for the same birth,
whose summaries name the same crossings.
Usage: dbus-run-session -- remind-test.py <zelvano-chart> <fake-notifyd.py>"""
import datetime, fcntl, json, os, re, socket, stat, struct, subprocess, sys, tempfile, time

CHART, FAKE = sys.argv[1], sys.argv[2]
BASE = datetime.date(1899, 12, 30)
DAY = "2026-03-10"
failures = []


def check(condition, what):
    if not condition:
        failures.append(what)
        print("FAIL:", what, flush=True)


def hex_bytes(data):
    return ",".join("%02x" % b for b in data)


def serial(date):
    return struct.pack("<d", float((date - BASE).days))


FIXED_TIME = struct.pack("<d", 38203.0)  # the time field's fixed date at 00:00
PERIODS = '"FT"=dword:00039d54\n"ET"=dword:00045665\n"IT"=dword:00050f76\n'
HEAD = "[HKEY_CURRENT_USER\\Software\\Zelvano"


def settings_text(people, current=0, inputs_remind=False, six_birth=datetime.date(1990, 1, 1), damaged=()):
    """people: (id, name, birth date, remind) rows; the ids in damaged get a name of the wrong type."""
    text = "REGEDIT4\n\n%s]\n\"Interval\"=dword:0000001f\n\"BirthDate\"=hex:%s\n\"BirthTime\"=hex:%s\n%s" % (
        HEAD, hex_bytes(serial(six_birth)), hex_bytes(FIXED_TIME), PERIODS)
    text += "\n%s\\Options]\n\"Remind\"=dword:%08x\n" % (HEAD, int(inputs_remind))
    order = b"".join(struct.pack("<I", p[0]) for p in people)
    text += "\n%s\\People]\n\"Order\"=hex:%s\n\"Current\"=dword:%08x\n\"NextId\"=dword:%08x\n" % (
        HEAD, hex_bytes(order), current, max([p[0] for p in people], default=0) + 1)
    for pid, name, birth, remind in people:
        name_value = "dword:00000001" if pid in damaged else '"%s"' % name
        text += "\n%s\\People\\%d]\n\"Name\"=%s\n\"BirthDate\"=hex:%s\n\"BirthTime\"=hex:%s\n%s\"Remind\"=dword:%08x\n" % (
            HEAD, pid, name_value, hex_bytes(serial(birth)), hex_bytes(FIXED_TIME), PERIODS, int(remind))
    return text


def crossings_on(birth, day):
    """The day's crossings as the .ics summary words them; empty when the day is not critical."""
    out = subprocess.run([CHART, "--no-settings", "--birth", birth.isoformat(), "--from", day, "--days", "1",
                          "--language", "ru", "--ics", "-"], capture_output=True, check=True, text=True).stdout
    unfolded = out.replace("\n ", "")  # text mode has made CRLF LF
    found = re.findall(r"^SUMMARY:Критический день: (.*)$", unfolded, re.M)
    return found[0].replace("\\,", ",") if found else ""


def critical_birth(day, critical=True, skip=0):
    """A birth date whose chart crosses zero on @day (or does not)."""
    birth = datetime.date(1980, 1, 1)
    while True:
        if bool(crossings_on(birth, day)) == critical:
            if skip == 0:
                return birth
            skip -= 1
        birth += datetime.timedelta(days=1)


class Home:
    def __init__(self, settings):
        self.dir = tempfile.TemporaryDirectory()
        self.config = os.path.join(self.dir.name, "config")
        self.state = os.path.join(self.dir.name, "state")
        os.makedirs(os.path.join(self.config, "Zelvano"))
        self.settings_file = os.path.join(self.config, "Zelvano", "settings.reg")
        with open(self.settings_file, "w", encoding="utf-8") as f:
            f.write(settings)
        self.env = dict(os.environ, HOME=self.dir.name, XDG_CONFIG_HOME=self.config, XDG_STATE_HOME=self.state,
                        LC_ALL="C.UTF-8")
        self.env.pop("LANGUAGE", None)

    def run(self, *extra, env=None):
        return subprocess.Popen([CHART, "--remind", "--now", DAY + "T07:59", *extra], env=env or self.env,
                                stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)

    def log(self):
        path = os.path.join(self.state, "Zelvano", "reminders-sent")
        return open(path, encoding="utf-8").read() if os.path.exists(path) else None


class Notifications:
    """The stand-in service for the duration of a case; stop() gives the calls it received."""

    def __enter__(self):
        self.proc = subprocess.Popen(["/usr/bin/python3", FAKE, "100"], stdout=subprocess.PIPE, text=True)
        check(self.proc.stdout.readline().strip() == "READY", "the fake notification service starts")
        return self

    def stop(self):
        self.proc.terminate()
        out, _ = self.proc.communicate()
        return [json.loads(line) for line in out.splitlines() if line.startswith("{")]

    def __exit__(self, *args):
        if self.proc.poll() is None:
            self.proc.kill()
            self.proc.wait()


def finish(proc):
    out, err = proc.communicate(timeout=20)
    return proc.returncode, out, err


critical = critical_birth(DAY)
critical2 = critical_birth(DAY, skip=1)
quiet = critical_birth(DAY, critical=False)
crossings, crossings2 = crossings_on(critical, DAY), crossings_on(critical2, DAY)
three = [(1, "Аня", quiet, True), (2, "Борис \\\"Б\\\"", critical, True), (5, "Вера", critical2, False)]

# One person of three critical: one notification naming them with the crossings; a second run: none.
home = Home(settings_text(three))
with Notifications() as service:
    status, out, err = finish(home.run())
    check((status, err) == (0, ""), "a reminder sent: exit 0 quietly, not %r %r" % (status, err))
    calls = service.stop()
    check(len(calls) == 1, "one notification, not %d" % len(calls))
    if calls:
        check(calls[0]["summary"] == "Критический день", "the summary: %s" % calls[0]["summary"])
        check(calls[0]["body"] == 'Борис "Б": ' + crossings, "the body %r names %r" % (calls[0]["body"], crossings))
        check(calls[0]["app"] == "Zelvano", "the application's name")
with Notifications() as service:
    status, out, err = finish(home.run())
    check(status == 0 and not service.stop(), "a second run that day sends nothing")
check(home.log() is not None and DAY + " person 2" in home.log(), "the log records the person and day")
# The record names people: it is the user's alone, and so is its folder.
record_folder = os.path.join(home.state, "Zelvano")
check(stat.S_IMODE(os.stat(os.path.join(record_folder, "reminders-sent")).st_mode) == 0o600
      and stat.S_IMODE(os.stat(record_folder).st_mode) == 0o700, "the record is 0600 in a 0700 folder")

# Two runs at once, as the autostart entry and the timer at login: one notification a person. The
# test holds the record's lock until both runs wait for it, so both have read the settings before
# either may record, whatever the timing.
def lock_waiters(runs, path):
    """How many of the runs hold the lock file open: while the test holds its lock, each of them
    is in its bounded wait for it."""
    target = os.path.realpath(path)

    def has_open(run):
        folder = "/proc/%d/fd" % run.pid
        try:
            return any(os.path.realpath(os.path.join(folder, fd)) == target for fd in os.listdir(folder))
        except OSError:
            return False
    return sum(1 for run in runs if has_open(run))


home = Home(settings_text([(1, "Аня", critical, True), (2, "Глеб", critical2, True)]))
lock_path = os.path.join(home.state, "Zelvano", "reminders.lock")
os.makedirs(os.path.dirname(lock_path))
with Notifications() as service, open(lock_path, "w") as lock:
    fcntl.flock(lock, fcntl.LOCK_EX)
    runs = [home.run(), home.run()]
    deadline = time.monotonic() + 20
    while lock_waiters(runs, lock_path) < 2 and time.monotonic() < deadline and all(r.poll() is None for r in runs):
        time.sleep(0.01)
    check(lock_waiters(runs, lock_path) == 2, "both runs wait for the record's lock")
    fcntl.flock(lock, fcntl.LOCK_UN)
    statuses = [finish(run)[0] for run in runs]
    bodies = sorted(call["body"] for call in service.stop())
    check(statuses == [0, 0] and bodies == sorted(["Аня: " + crossings, "Глеб: " + crossings2]),
          "two runs at once: %r, %r" % (statuses, bodies))

# A dry run prints what would be sent and sends and records nothing.
home = Home(settings_text(three))
with Notifications() as service:
    status, out, err = finish(home.run("--dry-run", "--language", "en"))
    check(not service.stop(), "a dry run sends nothing")
    check(status == 0 and out.startswith("Critical day — Борис \"Б\": ") and out.count("\n") == 1,
          "a dry run prints the reminder: %r" % out)
    check(not os.path.exists(home.state), "a dry run leaves the state folder unmade")

# Two people critical the same day: two notifications; then the inputs of no one, reminded by
# their switch in Options, named by the birth date.
home = Home(settings_text([(1, "Аня", critical, True), (2, "Глеб", critical2, True)], inputs_remind=True,
                          six_birth=critical))
with Notifications() as service:
    status, out, err = finish(home.run())
    bodies = sorted(call["body"] for call in service.stop())
    expected = sorted(["Аня: " + crossings, "Глеб: " + crossings2, critical.strftime("%d.%m.%Y: ") + crossings])
    check(status == 0 and bodies == expected, "two people and the inputs: %r" % bodies)

# No crossing that day, and reminders off: exit 0, quietly, without a connection to the bus.
listener = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
bus_path = os.path.join(tempfile.mkdtemp(), "bus")
listener.bind(bus_path)
listener.listen(4)
listener.setblocking(False)
for name, settings in [("no crossing", settings_text([(1, "Аня", quiet, True)])),
                       ("reminders off", settings_text([(1, "Аня", critical, False)], inputs_remind=False,
                                                        six_birth=critical))]:
    home = Home(settings)
    status, out, err = finish(home.run(env=dict(home.env, DBUS_SESSION_BUS_ADDRESS="unix:path=" + bus_path)))
    check((status, out, err) == (0, "", ""), "%s: exit 0 quietly, not %r %r %r" % (name, status, out, err))
    try:
        listener.accept()
        check(False, "%s: the session bus is not touched" % name)
    except BlockingIOError:
        pass
    check(not os.path.exists(home.state), "%s: nothing recorded" % name)

# No notification service: one line on standard error, exit 1, nothing recorded.
home = Home(settings_text(three))
status, out, err = finish(home.run())
check(status == 1 and err.startswith("zelvano-chart: no desktop notification service: ") and err.count("\n") == 1,
      "no service: %r %r" % (status, err))
check(home.log() is None, "no service: nothing recorded")

# A state folder that cannot be made: the notification still goes out, with a warning.
home = Home(settings_text(three))
blocker = os.path.join(home.dir.name, "file")
open(blocker, "w").close()
with Notifications() as service:
    status, out, err = finish(home.run(env=dict(home.env, XDG_STATE_HOME=blocker)))
    check(status == 0 and len(service.stop()) == 1, "an unwritable state folder still sends")
    check(err.startswith("zelvano-chart: warning: cannot write the state folder "), "its warning: %r" % err)

# A damaged person among good ones: the others are reminded, the damage is told in a notification
# of its own once a day and on standard error on every run, and the run ends with 1.
good = [(1, "Аня", critical, True), (2, "Глеб", critical2, True), (3, "Вера", quiet, True), (4, "Дина", critical, True)]
for name, damaged, bodies in [
        ("one between good ones", {2}, ["Аня: " + crossings, "Дина: " + crossings]),
        ("the first and the last", {1, 4}, ["Глеб: " + crossings2]),
        ("everyone", {1, 2, 3, 4}, [])]:
    text = settings_text(good, damaged=damaged)
    home = Home(text)
    subkeys = ", ".join("People\\%d" % pid for pid in sorted(damaged))
    message = "Не удалось прочитать данные людей (%s): их нет в списке" % subkeys
    for run in ["first run", "second run"]:
        with Notifications() as service:
            status, out, err = finish(home.run())
            calls = service.stop()
        sent = bodies if run == "first run" else []
        check(sorted(c["body"] for c in calls if c["summary"] == "Критический день") == sorted(sent),
              "%s, %s: the good ones reminded: %r" % (name, run, calls))
        told = [c for c in calls if c["summary"] == "Zelvano"]
        check(len(told) == (1 if run == "first run" else 0) and all(message in c["body"] for c in told),
              "%s, %s: the damage told once a day: %r" % (name, run, told))
        check(status == 1 and err.startswith("zelvano-chart: " + message) and err.count("\n") == 1, "%s, %s: exit 1 naming the damage: %r %r" % (name, run, status, err))
    check(open(home.settings_file, encoding="utf-8").read() == text, "%s: the settings file untouched" % name)

# Settings that cannot be read: the window's message, exit 1, the file untouched, nothing sent.
for name, text, message in [
        ("a damaged value", settings_text([(1, "Аня", critical, True)], inputs_remind=True).replace(
            '"FT"=dword:00039d54', '"FT"="x"', 1), "Invalid data type for 'FT'"),
        ("not a settings file", "not REGEDIT4\n", "Cannot read the stored settings")]:
    home = Home(text)
    with Notifications() as service:
        status, out, err = finish(home.run())
        check(not service.stop(), "%s: nothing sent" % name)
    check(status == 1 and message in err and err.count("\n") == 1, "%s: %r %r" % (name, status, err))
    check(open(home.settings_file, encoding="utf-8").read() == text and os.listdir(os.path.dirname(
        home.settings_file)) == ["settings.reg"], "%s: the settings file untouched" % name)

print("remind-test: %d failures" % len(failures))
sys.exit(1 if failures else 0)
