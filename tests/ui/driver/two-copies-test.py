#!/usr/bin/python3
"""Two copies of the window (A and B) and zelvano-chart on one settings file, their steps
interleaved as the rows say. After every step each copy that is not meant to hold an old view
reads the file again (as its watch does) and must show what the file holds for every person it is
not editing; then the row's own checks.
Usage: two-copies-test.py <ZelvanoWindowDriver> <zelvano-chart>"""
import sys

sys.path.insert(0, sys.path[0])
from windows import Checks, Home, Window, chart_values, periods_text_of, serial_of, settings_text, units_of

DRIVER, CHART = sys.argv[1], sys.argv[2]
STANDARD = [236884, 284261, 331638]
PEOPLE = [(1, "Мама", "01.03.1961", "08:15", STANDARD),
          (2, "Папа", "12.11.1958", "23:40", [230000, 280000, 330000]),
          (3, "Тётя Света", "29.02.1964", "12:00", STANDARD)]
DATES = {p[1]: serial_of(p[2]) for p in PEOPLE}
checks = Checks()


def same_view(copy, home, shown):
    """The copy lists what the file holds, and holds each person it is not editing as stored."""
    stored = home.stored()
    checks.check([p["name"] for p in shown["people"]] == [p["name"] for p in stored.people],
                 "%s lists %s, the file %s" % (copy.name, [p["name"] for p in shown["people"]],
                                               [p["name"] for p in stored.people]))
    for person in shown["people"]:
        if person["name"] != shown["current"]:
            checks.check(person == stored.named(person["name"]),
                         "%s holds %s, the file %s" % (copy.name, person, stored.named(person["name"])))


def run_row(title, steps, current=1, after=None):
    """steps: (copy, line[, copies left with their old view]) rows; after(home, answers) checks the end."""
    print("row:", title, flush=True)
    home = Home(settings_text(PEOPLE, current))
    copies = {"A": Window(DRIVER, home, "A"), "B": Window(DRIVER, home, "B")}
    answers = []
    try:
        for copy in copies.values():  # each has read the file before the row's first step
            checks.check(not copy.step("show")["boxes"], "%s: %s's start showed a box" % (title, copy.name))
        for who, line, *stale in steps:
            if line == "close":
                answer = copies.pop(who).close()
            else:
                answer = copies[who].step(line)
            answers.append((who, line, answer))
            checks.check(not answer["boxes"], "%s: %s %s showed %s" % (title, who, line, answer["boxes"]))
            asked = len(answer["questions"])
            checks.check(asked == line.startswith("delete "),
                         "%s: %s %s asked %s" % (title, who, line, answer["questions"]))
            for name, copy in copies.items():
                if name in (stale[0] if stale else ""):
                    continue
                synced = copy.step("sync")
                checks.check(not synced["boxes"], "%s: %s's sync showed %s" % (title, name, synced["boxes"]))
                same_view(copy, home, copy.step("show"))
        if after:
            after(home, answers)
    finally:
        for copy in copies.values():
            copy.kill()
        home.remove()


def dates_unchanged_but(home, changed):
    for person in home.stored().people:
        if person["name"] != changed:
            checks.check(person["birthDate"] == DATES[person["name"]], "the date of %s changed" % person["name"])


def next_start(home):
    window = Window(DRIVER, home, "next start")
    shown = window.step("show")
    window.close()
    return shown


# A corrects Мама's birth date and switches away; B had only looked at Мама.
def correction_kept(home, answers):
    checks.check(home.stored().named("Мама")["birthDate"] == serial_of("02.03.1961"), "A's correction was lost")
    dates_unchanged_but(home, "Мама")


run_row("a correction survives a copy that only looked", [
    ("A", "choose Мама"), ("B", "choose Мама", "A"), ("A", "edit-date 02.03.1961", "B"), ("A", "choose Папа", "B"),
    ("A", "flush", "B"), ("B", "choose Папа", "B"), ("B", "close")], current=0, after=correction_kept)


def b_shows_correction(home, answers):
    correction_kept(home, answers)
    shown = [a for who, line, a in answers if who == "B" and line == "show"][-1]
    checks.check(next(p for p in shown["people"] if p["name"] == "Мама")["birthDate"] == serial_of("02.03.1961"),
                 "B does not show A's correction after a sync")


run_row("the other copy's watch brings it the correction", [
    ("A", "choose Мама"), ("B", "choose Мама", "A"), ("A", "edit-date 02.03.1961", "B"), ("A", "choose Папа", "B"),
    ("A", "flush", "B"), ("B", "watch"), ("B", "show"), ("B", "choose Папа"), ("B", "close"), ("A", "close")],
    current=0, after=b_shows_correction)


def both_edits_kept(home, answers):
    mama = home.stored().named("Мама")
    checks.check(mama["birthDate"] == serial_of("02.03.1961") and mama["periods"][0] == units_of("22.0000"),
                 "one copy's edit of Мама undid the other's: %s" % mama)


run_row("two copies edit different values of one person", [
    ("A", "edit-date 02.03.1961", "B"), ("B", "edit-period 1 22.0000", "A"), ("A", "flush", "B"), ("B", "flush"),
    ("A", "close"), ("B", "close")], current=1, after=both_edits_kept)


# B deletes Тётя Света while A still lists her.
def stays_deleted(expected_title):
    def check(home, answers):
        checks.check(home.stored().named("Тётя Света") is None, "Тётя Света came back")
        dates_unchanged_but(home, None)
        shown = next_start(home)
        checks.check(shown["title"] == expected_title, "the next start's title is %r" % shown["title"])
        checks.check(not shown["boxes"], "the next start showed %s" % shown["boxes"])
    return check


run_row("a deleted person chosen from an old list", [
    ("B", "delete Тётя Света", "A"), ("A", "choose Тётя Света", "A"), ("A", "flush", "A"), ("A", "close")],
    current=1, after=stays_deleted("Zelvano"))
run_row("a deleted current person, closed with an old list", [
    ("B", "delete Тётя Света", "A"), ("A", "close")], current=3, after=stays_deleted("Zelvano"))
run_row("a deleted current person, edited with an old list", [
    ("B", "delete Тётя Света", "A"), ("A", "edit-date 03.03.1964", "A"), ("A", "edit-period 1 21.5000", "A"),
    ("A", "flush", "A"), ("B", "close"), ("A", "close")], current=3, after=stays_deleted("Zelvano"))


def title_after_sync(home, answers):
    shown = [a for who, line, a in answers if who == "A" and line == "show"][-1]
    checks.check(shown["title"] == "Zelvano", "A's title after the deletion is %r" % shown["title"])
    checks.check(shown["birthDate"] == "29.02.1964", "A's fields lost Тётя Света's inputs: %s" % shown)
    stays_deleted("Zelvano")(home, answers)


run_row("a deleted current person, taken up through the watch", [
    ("B", "delete Тётя Света", "A"), ("A", "watch"), ("A", "show"), ("A", "close"), ("B", "close")], current=3,
    after=title_after_sync)


# A person added and dated in A, read by zelvano-chart once A reports it stored.
def read_by_chart(home, answers):
    stored = [a for who, line, a in answers if line == "flush"][-1]
    checks.check(stored.get("stored") is True, "A did not report the new person stored: %s" % stored)
    person = chart_values(CHART, home.env, "--person", "Бабушка")
    by_hand = chart_values(CHART, home.env, "--no-settings", "--birth", "1940-05-04T07:30", "--periods",
                           ",".join(["25.0000"] + periods_text_of(STANDARD)[1:]))
    checks.check(person == by_hand, "--person Бабушка reads\n%s, not\n%s" % (person, by_hand))
    checks.check(home.stored().named("Бабушка")["periods"][0] == units_of("25.0000"), "the new period is not stored")


run_row("a new person read by zelvano-chart", [
    ("A", "add Бабушка"), ("A", "edit-date 04.05.1940"), ("A", "edit-time 07:30"), ("A", "edit-period 1 25.0000"),
    ("A", "flush"), ("B", "choose Бабушка")], current=1, after=read_by_chart)

sys.exit(checks.finish())
