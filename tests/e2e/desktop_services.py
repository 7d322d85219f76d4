#!/usr/bin/python3
# Stand-ins for the desktop's lock and screen-saver services: logind's session on the bus named
# by DBUS_SYSTEM_BUS_ADDRESS, org.freedesktop.ScreenSaver on the session bus. Lines on stdin
# change their state ("lock on", "lock off", "saver on", "saver off") and each change is
# announced with the signal the real services send; "calls" prints how often each was asked.
# With --no-session the session's alias answers every question with an error, as a logind
# without the "auto" alias does (its asks are counted all the same).
import os
import sys

from gi.repository import Gio, GLib

SESSION_PATH = "/org/freedesktop/login1/session/_31"

LOGIN_XML = """<node>
  <interface name="org.freedesktop.DBus.Properties">
    <method name="Get"><arg type="s" direction="in"/><arg type="s" direction="in"/>
      <arg type="v" direction="out"/></method>
    <signal name="PropertiesChanged"><arg type="s"/><arg type="a{sv}"/><arg type="as"/></signal>
  </interface>
</node>"""
MANAGER_XML = """<node>
  <interface name="org.freedesktop.login1.Manager">
    <method name="GetSession"><arg type="s" direction="in"/><arg type="o" direction="out"/></method>
  </interface>
</node>"""
SAVER_XML = """<node>
  <interface name="org.freedesktop.ScreenSaver">
    <method name="GetActive"><arg type="b" direction="out"/></method>
    <signal name="ActiveChanged"><arg type="b"/></signal>
  </interface>
</node>"""

state = {"lock": False, "saver": False}
calls = {"LockedHint": 0, "GetActive": 0}


NO_SESSION = "--no-session" in sys.argv[1:]


def on_login_call(conn, sender, path, interface, method, params, invocation):
    _, name = params.unpack()
    if NO_SESSION and path.endswith("/auto"):
        if name == "LockedHint":
            calls["LockedHint"] += 1
        invocation.return_dbus_error("org.freedesktop.DBus.Error.UnknownMethod",
                                     "No such object " + path)
        return
    if name == "Id":
        invocation.return_value(GLib.Variant("(v)", (GLib.Variant("s", "31"),)))
    elif name == "LockedHint":
        calls["LockedHint"] += 1
        invocation.return_value(GLib.Variant("(v)", (GLib.Variant("b", state["lock"]),)))
    else:
        invocation.return_dbus_error("org.freedesktop.DBus.Error.UnknownProperty", name)


def on_manager_call(conn, sender, path, interface, method, params, invocation):
    invocation.return_value(GLib.Variant("(o)", (SESSION_PATH,)))


def on_saver_call(conn, sender, path, interface, method, params, invocation):
    calls["GetActive"] += 1
    invocation.return_value(GLib.Variant("(b)", (state["saver"],)))


def serve(conn, name, objects):
    for path, xml, handler in objects:
        info = Gio.DBusNodeInfo.new_for_xml(xml).interfaces[0]
        conn.register_object(path, info, handler, None, None)
    conn.call_sync("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                   "RequestName", GLib.Variant("(su)", (name, 4)), None, 0, -1, None)


system = Gio.DBusConnection.new_for_address_sync(
    os.environ["DBUS_SYSTEM_BUS_ADDRESS"],
    Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT | Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION)
session = Gio.bus_get_sync(Gio.BusType.SESSION, None)
serve(system, "org.freedesktop.login1",
      [("/org/freedesktop/login1/session/auto", LOGIN_XML, on_login_call),
       (SESSION_PATH, LOGIN_XML, on_login_call),
       ("/org/freedesktop/login1", MANAGER_XML, on_manager_call)])
serve(session, "org.freedesktop.ScreenSaver",
      [("/org/freedesktop/ScreenSaver", SAVER_XML, on_saver_call)])
print("ready", flush=True)


def on_line(channel, condition):
    line = sys.stdin.readline()
    if not line:
        loop.quit()
        return False
    words = line.split()
    if words == ["calls"]:
        print(calls["LockedHint"], calls["GetActive"], flush=True)
    elif len(words) == 2 and words[0] in state:
        on = words[1] == "on"
        state[words[0]] = on
        if words[0] == "lock":
            system.emit_signal(None, SESSION_PATH, "org.freedesktop.DBus.Properties",
                               "PropertiesChanged",
                               GLib.Variant("(sa{sv}as)", ("org.freedesktop.login1.Session",
                                                           {"LockedHint": GLib.Variant("b", on)},
                                                           [])))
        else:
            session.emit_signal(None, "/org/freedesktop/ScreenSaver", "org.freedesktop.ScreenSaver",
                                "ActiveChanged", GLib.Variant("(b)", (on,)))
        print("done", flush=True)
    return True


loop = GLib.MainLoop()
GLib.io_add_watch(GLib.IOChannel.unix_new(sys.stdin.fileno()), GLib.PRIORITY_DEFAULT,
                  GLib.IOCondition.IN | GLib.IOCondition.HUP, on_line)
loop.run()
