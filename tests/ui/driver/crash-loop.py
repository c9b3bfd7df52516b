#!/usr/bin/python3
"""The window killed with SIGKILL at random moments of a scripted series of adds, edits and
switches. Each person's inputs are their own: every value carries the person's number (the day
of the birth date, the hour of the time, the whole days of the periods), so a value that moved
to another person shows. After every kill the file must read; each value of each person must be
the one last reported stored or one typed since; a new start's fields and title must agree with
the file.
Usage: crash-loop.py <ZelvanoWindowDriver> <zelvano-chart> <kills> [seed]"""
import copy, json, random, sys, time

sys.path.insert(0, sys.path[0])
from windows import Checks, Home, Window, listed_names, periods_text_of, settings_text, units_of
from windows import date_text_of, time_text_of

DRIVER, CHART, KILLS = sys.argv[1], sys.argv[2], int(sys.argv[3])
SEED = int(sys.argv[4]) if len(sys.argv) > 4 else random.randrange(1 << 32)
NAMES = ["Аня", "Борис", "Вера", "Глеб", "Дина", "Егор"]
FIELDS = ("date", "time", "p1", "p2", "p3")
rng = random.Random(SEED)
checks = Checks()


def value(owner, field, variant):
    """The text typed into @field for the person numbered @owner."""
    if field == "date":
        return "%02d.%02d.%04d" % (owner + 1, variant % 12 + 1, 1950 + variant % 50)
    if field == "time":
        return "%02d:%02d" % (owner, variant % 60)
    return "%02d.%04d" % (20 + 4 * ("p1", "p2", "p3").index(field) + owner, variant % 10000)


def owner_of(field, text):
    if field == "date":
        return int(text[:2]) - 1
    if field == "time":
        return int(text[:2])
    return int(text[:2]) - 20 - 4 * ("p1", "p2", "p3").index(field)


def inputs(person):
    """A stored person's values as the fields would show them."""
    return dict(zip(FIELDS, [date_text_of(person["birthDate"]), time_text_of(person["birthTime"]),
                             *periods_text_of(person["periods"])]))


class Model:
    """What each person may hold: the values last known stored, and those typed since."""

    def __init__(self, stored):
        self.settle(stored)

    def settle(self, stored):
        self.known = {p["name"]: inputs(p) for p in stored.people}
        self.typed = {name: {f: [] for f in FIELDS} for name in self.known}
        self.current = stored.current

    def type(self, field, text):
        self.typed[self.current][field].append(text)

    def add(self, name):
        shown = {f: (self.typed[self.current][f] or [self.known[self.current][f]])[-1] for f in FIELDS}
        self.typed[name] = {f: [shown[f]] for f in FIELDS}
        self.known[name] = None
        self.current = name

    def stored_all(self):
        """A write reported whole: what was typed is what is known."""
        for name, fields in self.typed.items():
            known = self.known[name] or {}
            self.known[name] = {f: (fields[f] or [known.get(f)])[-1] for f in FIELDS}
            self.typed[name] = {f: [] for f in FIELDS}

    def allowed(self, name, field):
        known = self.known.get(name)
        return ([known[field]] if known else []) + self.typed.get(name, {}).get(field, [])


def apply(model, step):
    """What the step @step does to the people, as the model sees it."""
    verb, _, argument = step.partition(" ")
    if verb == "add":
        model.add(argument)
    elif verb == "choose":
        model.current = argument
    elif verb in ("edit-date", "edit-time"):
        model.type(verb[5:], argument)
    elif verb == "edit-period":
        field, _, text = argument.partition(" ")
        model.type("p" + field, text)


def script(model):
    """Steps for one run; @model follows them."""
    # Inputs that belong to no one would be asked about first.
    steps = [] if model.current else ["choose " + next(iter(model.typed))]
    if steps:
        apply(model, steps[-1])
    for _ in range(rng.randint(4, 16)):
        roll = rng.random()
        listed = [n for n in NAMES if n in model.typed]
        if roll < 0.08 and len(listed) < len(NAMES):
            steps.append("add " + next(n for n in NAMES if n not in model.typed))
        elif roll < 0.25 and len(listed) > 1:
            steps.append("choose " + rng.choice([n for n in listed if n != model.current]))
        elif roll < 0.35:
            steps.append("flush")
        else:
            field = rng.choice(FIELDS)
            text = value(NAMES.index(model.current), field, rng.randrange(1, 10000))
            steps.append({"date": "edit-date ", "time": "edit-time "}.get(field, "edit-period %s " % field[1]) + text)
        apply(model, steps[-1])
    # Some runs end in the close, whose write the kill may cut.
    return steps + ["close"] if rng.random() < 0.25 else steps


def stores_all(step, answer):
    """Whether the step's answer says that all typed before it is stored: a flush that reports it,
    an add, which stores what waits with the new person, or the close."""
    if answer is None or answer["boxes"]:
        return False
    return answer.get("stored") is True or answer.get("closed") is True or step.startswith("add ")


def check_file(home, model, when):
    try:
        names = listed_names(CHART, home.env)
        stored = home.stored()
    except Exception as failure:
        checks.check(False, "%s: the file does not read: %s" % (when, failure))
        return None
    checks.check(names == [p["name"] for p in stored.people], "%s: --list-people says %s" % (when, names))
    for person in stored.people:
        held = inputs(person)
        for field in FIELDS:
            owner = owner_of(field, held[field])
            allowed = model.allowed(person["name"], field)
            checks.check(held[field] in allowed, "%s: %s's %s is %s (%s's), expected one of %s" % (
                when, person["name"], field, held[field], NAMES[owner] if 0 <= owner < len(NAMES) else "no one's",
                allowed))
    for name in model.typed:
        if model.known.get(name) is not None:
            checks.check(stored.named(name) is not None, "%s: %s, reported stored, is gone" % (when, name))
    return stored


def check_start(window, stored, when):
    shown = window.step("show")
    checks.check(not shown["boxes"], "%s: the start showed %s" % (when, shown["boxes"]))
    title = "Zelvano — " + stored.current if stored.current else "Zelvano"
    checks.check(shown["title"] == title, "%s: title %r, the file names %r" % (when, shown["title"], stored.current))
    fields = {"birthDate": shown["birthDate"], "birthTime": shown["birthTime"], "periods": shown["periods"]}
    checks.check(fields == stored.fields, "%s: the fields show %s, the file holds %s" % (when, fields, stored.fields))
    if stored.current:
        held = inputs(stored.named(stored.current))
        six = dict(zip(FIELDS, [stored.fields["birthDate"], stored.fields["birthTime"], *stored.fields["periods"]]))
        checks.check(held == six, "%s: the six values %s are not %s's %s" % (when, six, stored.current, held))


def main():
    print("seed", SEED, flush=True)
    people = [(i + 1, NAMES[i], value(i, "date", 0), value(i, "time", 0),
               [units_of(value(i, f, 0)) for f in ("p1", "p2", "p3")]) for i in range(3)]
    home = Home(settings_text(people, current=1))
    model = Model(home.stored())
    cut_short = 0
    try:
        for kill in range(KILLS + 1):
            when = "run %d" % kill
            window = Window(DRIVER, home, when)
            check_start(window, home.stored(), when)
            steps = script(copy.deepcopy(model))
            if kill == KILLS:
                steps = [step for step in steps if step != "close"]
            for step in steps:
                window.send(step)
            if kill == KILLS:
                # The last run goes to its end and closes: then the file holds exactly what was typed.
                answers = [window.answer() for _ in steps]
                checks.check(not window.close()["boxes"], "the last close showed a box")
                for step in steps:
                    apply(model, step)
                model.stored_all()
                checks.check(not any(a["boxes"] for a in answers), "the last run showed boxes")
                check_file(home, model, "after the last close")
                break
            time.sleep(rng.uniform(0, 0.1))
            window.kill()
            answers = [json.loads(line) for line in window.leftover]
            cut_short += len(answers) < len(steps)
            for index, step in enumerate(steps):
                apply(model, step)
                if stores_all(step, answers[index] if index < len(answers) else None):
                    model.stored_all()
            stored = check_file(home, model, when + " after the kill")
            if stored is None:
                break
            model.settle(stored)
    finally:
        home.remove()
    print("%d of %d kills came before the last step was answered" % (cut_short, KILLS), flush=True)
    return checks.finish()


if __name__ == "__main__":
    sys.exit(main())
