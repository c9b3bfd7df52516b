#!/usr/bin/python3
"""A stand-in systemd user manager for tests, on the session bus of the caller (start it inside
`dbus-run-session`): org.freedesktop.systemd1's EnableUnitFiles, DisableUnitFiles, StartUnit and
StopUnit, answered as systemd answers them. Prints READY, then one JSON line per call
({"method", "args"}). Units: argv[1] names the installed ones (comma-separated); any other is
refused as systemd refuses a missing unit file, except "refused.timer", refused as access
denied. Quits after 20 s. Needs /usr/bin/python3 with python3-dbus and python3-gi (Debian)."""
import json, sys
import dbus, dbus.service, dbus.mainloop.glib
from gi.repository import GLib

dbus.mainloop.glib.DBusGMainLoop(set_as_default=True)
NAME, IFACE = "org.freedesktop.systemd1", "org.freedesktop.systemd1.Manager"
INSTALLED = set(sys.argv[1].split(",")) if len(sys.argv) > 1 else set()


class NoSuchUnit(dbus.DBusException):
    _dbus_error_name = "org.freedesktop.systemd1.NoSuchUnit"


class AccessDenied(dbus.DBusException):
    _dbus_error_name = "org.freedesktop.DBus.Error.AccessDenied"


def plain(value):
    if isinstance(value, (list, dbus.Array)):
        return [plain(v) for v in value]
    if isinstance(value, dbus.Boolean):
        return bool(value)
    return str(value)


class Manager(dbus.service.Object):
    def __init__(self, bus):
        self.name = dbus.service.BusName(NAME, bus)
        super().__init__(bus, "/org/freedesktop/systemd1")

    def record(self, method, *args):
        print(json.dumps({"method": method, "args": [plain(a) for a in args]}), flush=True)
        units = args[0] if isinstance(args[0], dbus.Array) else [args[0]]
        for unit in units:
            if unit == "refused.timer":
                raise AccessDenied("Access denied")
            if unit not in INSTALLED:
                raise NoSuchUnit("Unit file %s does not exist." % unit)

    @dbus.service.method(IFACE, in_signature="asbb", out_signature="ba(sss)")
    def EnableUnitFiles(self, files, runtime, force):
        self.record("EnableUnitFiles", files, runtime, force)
        return (True, dbus.Array([("symlink", "timers.target.wants/" + f, f) for f in files], signature="(sss)"))

    @dbus.service.method(IFACE, in_signature="asb", out_signature="a(sss)")
    def DisableUnitFiles(self, files, runtime):
        self.record("DisableUnitFiles", files, runtime)
        return dbus.Array([("unlink", "timers.target.wants/" + f, "") for f in files], signature="(sss)")

    @dbus.service.method(IFACE, in_signature="ss", out_signature="o")
    def StartUnit(self, unit, mode):
        self.record("StartUnit", unit, mode)
        return dbus.ObjectPath("/org/freedesktop/systemd1/job/1")

    @dbus.service.method(IFACE, in_signature="ss", out_signature="o")
    def StopUnit(self, unit, mode):
        self.record("StopUnit", unit, mode)
        return dbus.ObjectPath("/org/freedesktop/systemd1/job/2")


loop = GLib.MainLoop()
manager = Manager(dbus.SessionBus())
print("READY", flush=True)
GLib.timeout_add_seconds(20, loop.quit)
loop.run()
