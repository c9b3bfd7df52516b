"""Copies of the real main window (ZelvanoWindowDriver) and zelvano-chart on one settings file:
the homes they share, the settings file as written (REGEDIT4) and read back, and the driver's
steps. Shared by the scripts beside it."""
import json, os, shutil, signal, struct, subprocess, tempfile, datetime

BASE = datetime.date(1899, 12, 30)
FIXED_TIME_DAY = 38203  # the time field's fixed date
HEAD = "HKEY_CURRENT_USER\\Software\\Zelvano"


def serial_of(date_text):
    """dd.mm.yyyy as the birth-date field's value."""
    day, month, year = (int(p) for p in date_text.split("."))
    return float((datetime.date(year, month, day) - BASE).days)


def time_serial_of(time_text):
    hours, minutes = (int(p) for p in time_text.split(":"))
    return FIXED_TIME_DAY + (hours * 60 + minutes) / 1440.0


def date_text_of(serial):
    return (BASE + datetime.timedelta(days=int(serial))).strftime("%d.%m.%Y")


def time_text_of(serial):
    minutes = round((serial - int(serial)) * 1440)
    return "%02d:%02d" % (minutes // 60, minutes % 60)


def periods_text_of(units):
    return ["%02d.%04d" % (u // 10000, u % 10000) for u in units]


def units_of(period_text):
    return int(period_text.replace(".", ""))


def hex_of(data):
    return ",".join("%02x" % b for b in data)


def double_hex(value):
    """A date or time value as the file's 8 bytes."""
    return hex_of(struct.pack("<d", value))


def settings_text(people, current=0):
    """people: (id, name, "dd.mm.yyyy", "HH:MM", [three period units]) rows; the six values are the
    current person's (the first person's when no one is current)."""
    shown = next((p for p in people if p[0] == current), people[0])
    text = "REGEDIT4\n\n[%s]\n\"Interval\"=dword:0000001f\n" % HEAD
    text += '"BirthDate"=hex:%s\n"BirthTime"=hex:%s\n' % (double_hex(serial_of(shown[2])),
                                                          double_hex(time_serial_of(shown[3])))
    text += "".join('"%s"=dword:%08x\n' % (n, u) for n, u in zip(("FT", "ET", "IT"), shown[4]))
    order = b"".join(struct.pack("<I", p[0]) for p in people)
    text += "\n[%s\\People]\n\"Order\"=hex:%s\n\"Current\"=dword:%08x\n\"NextId\"=dword:%08x\n" % (
        HEAD, hex_of(order), current, max(p[0] for p in people) + 1)
    for pid, name, date, time, units in people:
        text += "\n[%s\\People\\%d]\n\"Name\"=\"%s\"\n\"BirthDate\"=hex:%s\n\"BirthTime\"=hex:%s\n" % (
            HEAD, pid, name, double_hex(serial_of(date)), double_hex(time_serial_of(time)))
        text += "".join('"%s"=dword:%08x\n' % (n, u) for n, u in zip(("FT", "ET", "IT"), units))
        text += '"Remind"=dword:00000000\n'
    return text


def parse_value(text):
    if text.startswith("dword:"):
        return int(text[6:], 16)
    if text.startswith("hex:"):
        return bytes(int(b, 16) for b in text[4:].replace(" ", "").split(",") if b)
    if text.startswith('"') and text.endswith('"'):
        return text[1:-1].replace('\\"', '"').replace("\\\\", "\\")
    raise ValueError("unreadable value: " + text)


def read_keys(path):
    """The file's keys, by path below the program's key, each a dict of its values."""
    with open(path, encoding="utf-8") as f:
        lines = f.read().split("\n")
    if not lines or lines[0] != "REGEDIT4":
        raise ValueError("not a REGEDIT4 file")
    keys, current, pending = {}, None, ""
    for raw in lines[1:]:
        line = pending + raw.strip() if pending else raw.rstrip()
        if line.endswith("\\") and not line.startswith("["):
            pending = line[:-1]
            continue
        pending = ""
        if line.startswith("["):
            name = line[1:-1]
            current = keys.setdefault(name[len(HEAD):].lstrip("\\"), {})
        elif line.startswith('"'):
            name, _, value = line.partition('"=')
            current[name[1:]] = parse_value(value)
    return keys


class Stored:
    """What the settings file holds: the six values and the people, in the list's order."""

    def __init__(self, path):
        keys = read_keys(path)
        six = keys[""]
        self.fields = {"birthDate": date_text_of(struct.unpack("<d", six["BirthDate"])[0]),
                       "birthTime": time_text_of(struct.unpack("<d", six["BirthTime"])[0]),
                       "periods": periods_text_of([six["FT"], six["ET"], six["IT"]])}
        listed = keys.get("People", {})
        order = listed.get("Order", b"")
        ids = [struct.unpack_from("<I", order, i)[0] for i in range(0, len(order), 4)]
        self.people = [self.person(keys["People\\%d" % pid]) for pid in ids]
        current = listed.get("Current", 0)
        self.current = keys["People\\%d" % current]["Name"] if "People\\%d" % current in keys else ""

    @staticmethod
    def person(values):
        return {"name": values["Name"], "birthDate": struct.unpack("<d", values["BirthDate"])[0],
                "birthTime": struct.unpack("<d", values["BirthTime"])[0],
                "periods": [values["FT"], values["ET"], values["IT"]]}

    def named(self, name):
        return next((p for p in self.people if p["name"] == name), None)


class Home:
    """A home of its own: XDG_CONFIG_HOME/Zelvano/settings.reg."""

    def __init__(self, text=None, config=None):
        self.dir = tempfile.mkdtemp(prefix="zelvano-copies-")
        self.config = config or os.path.join(self.dir, "config")
        os.makedirs(os.path.join(self.config, "Zelvano"), exist_ok=True)
        self.settings_file = os.path.join(self.config, "Zelvano", "settings.reg")
        if text is not None:
            with open(self.settings_file, "w", encoding="utf-8") as f:
                f.write(text)
        runtime = os.path.join(self.dir, "runtime")
        os.mkdir(runtime, 0o700)
        self.env = dict(os.environ, HOME=self.dir, XDG_CONFIG_HOME=self.config, XDG_RUNTIME_DIR=runtime,
                        LC_ALL="C.UTF-8", QT_QPA_PLATFORM="offscreen")

    def stored(self):
        return Stored(self.settings_file)

    def remove(self):
        shutil.rmtree(self.dir, ignore_errors=True)


class Window:
    """One running copy of the window; step() sends a line and returns its answer."""

    def __init__(self, driver, home, name="window", ignore_file_size_signal=False):
        self.name = name
        self.leftover = []
        ignore = (lambda: signal.signal(signal.SIGXFSZ, signal.SIG_IGN)) if ignore_file_size_signal else None
        self.process = subprocess.Popen([driver], env=home.env, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                        text=True, encoding="utf-8", bufsize=1, preexec_fn=ignore)

    def send(self, line):
        self.process.stdin.write(line + "\n")
        self.process.stdin.flush()

    def answer(self):
        line = self.process.stdout.readline()
        if not line:
            raise RuntimeError("%s ended without answering (exit %s)" % (self.name, self.process.wait()))
        return json.loads(line)

    def step(self, line):
        self.send(line)
        return self.answer()

    def close(self):
        answer = self.step("close")
        self.process.stdin.close()
        self.process.wait()
        return answer

    def kill(self):
        """SIGKILL; the answers it wrote and nobody read yet are kept in leftover."""
        self.process.send_signal(signal.SIGKILL)
        self.process.wait()
        # The last piece is what follows the last whole line: nothing, or a line cut by the kill.
        self.leftover = self.process.stdout.read().split("\n")[:-1]
        self.process.stdout.close()
        try:
            self.process.stdin.close()
        except BrokenPipeError:
            pass


def chart_values(chart, env, *args):
    return subprocess.run([chart, "--values", "-", "--from", "2024-01-01", "--days", "3", *args], env=env,
                          capture_output=True, text=True, check=True).stdout


def listed_names(chart, env):
    """zelvano-chart --list-people's names; it must read the file without a word of damage."""
    run = subprocess.run([chart, "--list-people"], env=env, capture_output=True, text=True)
    if run.returncode != 0 or run.stderr:
        raise RuntimeError("--list-people: exit %d: %s" % (run.returncode, run.stderr))
    return run.stdout.splitlines()


class Checks:
    def __init__(self):
        self.failures = 0
        self.passed = 0

    def check(self, condition, what):
        if condition:
            self.passed += 1
        else:
            self.failures += 1
            print("FAIL:", what, flush=True)
        return condition

    def finish(self):
        print("%d passed, %d failed" % (self.passed, self.failures))
        return 1 if self.failures else 0
