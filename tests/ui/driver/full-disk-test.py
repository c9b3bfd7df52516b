#!/usr/bin/python3
"""The window typing on while its settings folder is full: a small tmpfs, filled up, in a mount
namespace of this test's own (or, where mounting is refused, a file size limit on the window,
under which its writes fail the same way: cut short, then an error). Many edits that cannot be
stored bring one error box; once there is room again, the next change stores them all.
Usage: full-disk-test.py <ZelvanoWindowDriver> <zelvano-chart>"""
import errno, os, resource, shutil, subprocess, sys

sys.path.insert(0, sys.path[0])
from windows import Checks, Home, Window, serial_of, settings_text, time_serial_of, units_of

DRIVER, CHART = sys.argv[1], sys.argv[2]
INSIDE = "ZELVANO_FULL_DISK_NAMESPACE"
if INSIDE not in os.environ and shutil.which("unshare") and subprocess.run(
        ["unshare", "--mount", "--propagation", "private", "true"], capture_output=True).returncode == 0:
    os.environ[INSIDE] = "1"
    os.execvp("unshare", ["unshare", "--mount", "--propagation", "private", sys.executable, *sys.argv])

STANDARD = [236884, 284261, 331638]
PEOPLE = [(1, "Мама", "01.03.1961", "08:15", STANDARD), (2, "Папа", "12.11.1958", "23:40", STANDARD)]
EDITS = ["edit-date 02.03.1961", "edit-time 09:00", "edit-period 1 22.0000", "edit-date 03.03.1961",
         "edit-period 2 27.5000", "edit-time 09:45", "edit-date 04.03.1961", "edit-period 3 31.2500"]
NOT_STORED = "Не удалось сохранить изменения."
checks = Checks()


class SmallTmpfs:
    """The settings folder on a tmpfs of 64 KiB; fill() takes its last byte, free() gives it back."""

    def __init__(self, folder):
        self.folder = folder
        self.mounted = INSIDE in os.environ and subprocess.run(
            ["mount", "-t", "tmpfs", "-o", "size=64k,mode=0700", "tmpfs", folder], capture_output=True).returncode == 0
        self.filler = os.path.join(folder, "filler")

    def fill(self, window):
        with open(self.filler, "wb", buffering=0) as f:
            try:
                while True:
                    f.write(b"\0" * 4096)
            except OSError as full:
                checks.check(full.errno == errno.ENOSPC, "filling the tmpfs failed with %s" % full)
            try:  # the last pages' remains, if a smaller write still fits
                while True:
                    f.write(b"\0")
            except OSError:
                pass

    def free(self, window):
        os.remove(self.filler)


class FileSizeLimit:
    """Where mounting is refused: the window may write no file longer than 64 bytes, then any."""

    mounted = False

    def fill(self, window):
        resource.prlimit(window.process.pid, resource.RLIMIT_FSIZE, (64, resource.RLIM_INFINITY))

    def free(self, window):
        resource.prlimit(window.process.pid, resource.RLIMIT_FSIZE,
                         (resource.RLIM_INFINITY, resource.RLIM_INFINITY))


def main():
    home = Home()
    disk = SmallTmpfs(os.path.dirname(home.settings_file))
    if not disk.mounted:
        print("mounting refused: a file size limit stands in for the full disk", flush=True)
        disk = FileSizeLimit()
    with open(home.settings_file, "w", encoding="utf-8") as f:
        f.write(settings_text(PEOPLE, current=1))
    with open(home.settings_file, "rb") as f:
        before = f.read()
    # Past a file size limit the kernel sends SIGXFSZ, which the window must ignore to see EFBIG.
    window = Window(DRIVER, home, "window", ignore_file_size_signal=not disk.mounted)
    try:
        checks.check(window.step("show")["title"] == "Zelvano — Мама", "the window did not start on Мама")
        disk.fill(window)
        boxes, stored = [], []
        for edit in EDITS:
            boxes += window.step(edit)["boxes"]
            answer = window.step("flush")
            boxes += answer["boxes"]
            stored.append(answer["stored"])
        checks.check(stored == [False] * len(EDITS), "writes on the full disk reported %s" % stored)
        checks.check(len(boxes) == 1 and boxes[0].startswith(NOT_STORED),
                     "%d edits that were not stored showed %s" % (len(EDITS), boxes))
        with open(home.settings_file, "rb") as f:
            checks.check(f.read() == before, "the file changed while the disk was full")
        kept = {"settings.reg", "settings.reg.lock", "filler"}
        leftovers = set(os.listdir(os.path.dirname(home.settings_file))) - kept
        checks.check(not leftovers, "the full disk left %s behind" % leftovers)

        disk.free(window)
        answer = window.step("edit-period 1 22.5000")
        answer2 = window.step("flush")
        checks.check(answer2["stored"] is True, "the next change after freeing the disk was not stored: %s" % answer2)
        checks.check(not answer["boxes"] and not answer2["boxes"], "freeing the disk brought %s" % answer2["boxes"])
        mama = home.stored().named("Мама")
        expected = {"birthDate": serial_of("04.03.1961"), "birthTime": time_serial_of("09:45"),
                    "periods": [units_of("22.5000"), units_of("27.5000"), units_of("31.2500")]}
        held = {k: mama[k] for k in expected}
        checks.check(held == expected, "after freeing the disk the file holds %s, not %s" % (held, expected))
        checks.check(home.stored().fields["birthDate"] == "04.03.1961", "the six values were not stored")
        checks.check(not window.close()["boxes"], "the close showed a box")
    finally:
        window.kill()
        if disk.mounted:
            subprocess.run(["umount", "-l", disk.folder])
        home.remove()
    return checks.finish()


if __name__ == "__main__":
    sys.exit(main())
