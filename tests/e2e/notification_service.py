#!/usr/bin/python3
# A stand-in for the desktop's notification service (org.freedesktop.Notifications) on the
# session bus. Each notification asked for is printed as one line "notify ID URGENCY TIMEOUT
# SUMMARY|BODY|ACTION,ACTION..." and each close as "close ID". A line "invoke ID ACTION" on stdin
# sends ActionInvoked as the real service does when the user picks an action, then closes that
# notification, as the real one does.
import sys

from gi.repository import Gio, GLib

PATH = "/org/freedesktop/Notifications"
INTERFACE = "org.freedesktop.Notifications"
XML = """<node>
  <interface name="org.freedesktop.Notifications">
    <method name="Notify">
      <arg type="s" direction="in"/><arg type="u" direction="in"/><arg type="s" direction="in"/>
      <arg type="s" direction="in"/><arg type="s" direction="in"/><arg type="as" direction="in"/>
      <arg type="a{sv}" direction="in"/><arg type="i" direction="in"/>
      <arg type="u" direction="out"/>
    </method>
    <method name="CloseNotification"><arg type="u" direction="in"/></method>
    <method name="GetCapabilities"><arg type="as" direction="out"/></method>
    <method name="GetServerInformation">
      <arg type="s" direction="out"/><arg type="s" direction="out"/>
      <arg type="s" direction="out"/><arg type="s" direction="out"/>
    </method>
    <signal name="ActionInvoked"><arg type="u"/><arg type="s"/></signal>
    <signal name="NotificationClosed"><arg type="u"/><arg type="u"/></signal>
  </interface>
</node>"""

last = [0]


def closed(id_, reason):
    session.emit_signal(None, PATH, INTERFACE, "NotificationClosed",
                        GLib.Variant("(uu)", (id_, reason)))


def on_call(conn, sender, path, interface, method, params, invocation):
    if method == "Notify":
        app, replaces, icon, summary, body, actions, hints, timeout = params.unpack()
        id_ = replaces or last[0] + 1
        last[0] = max(last[0], id_)
        urgency = hints.get("urgency", 1)
        print(f"notify {id_} {urgency} {timeout} {summary}|{body}|{','.join(actions)}", flush=True)
        invocation.return_value(GLib.Variant("(u)", (id_,)))
    elif method == "CloseNotification":
        (id_,) = params.unpack()
        print(f"close {id_}", flush=True)
        closed(id_, 3)
        invocation.return_value(None)
    elif method == "GetCapabilities":
        invocation.return_value(GLib.Variant("(as)", (["actions", "body"],)))
    else:
        invocation.return_value(GLib.Variant("(ssss)", ("fake", "e2e", "1", "1.2")))


session = Gio.bus_get_sync(Gio.BusType.SESSION, None)
session.register_object(PATH, Gio.DBusNodeInfo.new_for_xml(XML).interfaces[0], on_call, None,
                        None)
session.call_sync("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                  "RequestName", GLib.Variant("(su)", ("org.freedesktop.Notifications", 4)),
                  None, 0, -1, None)
print("ready", flush=True)


def on_line(channel, condition):
    line = sys.stdin.readline()
    if not line:
        loop.quit()
        return False
    words = line.split()
    if len(words) == 3 and words[0] == "invoke":
        id_ = int(words[1])
        session.emit_signal(None, PATH, INTERFACE, "ActionInvoked",
                            GLib.Variant("(us)", (id_, words[2])))
        closed(id_, 2)
    return True


loop = GLib.MainLoop()
GLib.io_add_watch(GLib.IOChannel.unix_new(sys.stdin.fileno()), GLib.PRIORITY_DEFAULT,
                  GLib.IOCondition.IN | GLib.IOCondition.HUP, on_line)
loop.run()
