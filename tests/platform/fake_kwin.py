#!/usr/bin/python3
"""A stand-in for KWin's scripting on the session bus: owns org.kde.KWin and offers /Scripting
(org.kde.kwin.Scripting: loadScript, unloadScript, isScriptLoaded) and /N (org.kde.kwin.Script:
run) for each script loaded, as KWin 5 does. Every call is written to LOG as a line:
  load PATH NAME owner=UID mode=OCTAL link=yes|no folder_owner=UID folder_mode=OCTAL
  unload NAME
  run N
what the file and its folder were as the script was loaded (lstat: a link is not followed).
Usage: fake_kwin.py LOG [hang|refuse] -- with "hang" it takes every call and answers none
(logged as "held METHOD"); with "refuse" it answers every loadScript with -1, as KWin does for
a script it cannot load.
Prints "ready" once it owns the name."""
import os
import stat
import sys

from gi.repository import Gio, GLib

log_path = sys.argv[1]
mode = sys.argv[2] if len(sys.argv) > 2 else ""
hang = mode == "hang"

XML = """<node>
  <interface name="org.kde.kwin.Scripting">
    <method name="loadScript"><arg type="s" direction="in"/><arg type="s" direction="in"/>
      <arg type="i" direction="out"/></method>
    <method name="unloadScript"><arg type="s" direction="in"/><arg type="b" direction="out"/></method>
    <method name="isScriptLoaded"><arg type="s" direction="in"/><arg type="b" direction="out"/></method>
  </interface>
  <interface name="org.kde.kwin.Script">
    <method name="run"/>
  </interface>
</node>"""
info = Gio.DBusNodeInfo.new_for_xml(XML)
bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)
scripts = {}  # name -> id
next_id = [0]


def log(line):
    with open(log_path, "a") as f:
        f.write(line + "\n")


def describe(path):
    try:
        st = os.lstat(path)
        folder = os.lstat(os.path.dirname(path))
    except OSError as e:
        return f"missing ({e.strerror})"
    return (f"owner={st.st_uid} mode={stat.S_IMODE(st.st_mode):o} "
            f"link={'yes' if stat.S_ISLNK(st.st_mode) else 'no'} "
            f"folder_owner={folder.st_uid} folder_mode={stat.S_IMODE(folder.st_mode):o}")


held = []  # calls never answered, with "hang"


def script_call(conn, sender, path, iface, method, params, invocation):
    if hang:
        log(f"held {method}")
        held.append(invocation)
        return
    if method == "run":
        log(f"run {path.lstrip('/')}")
        invocation.return_value(None)
        return
    args = params.unpack()
    if method == "loadScript":
        file, name = args
        log(f"load {file} {name} {describe(file)}")
        if name in scripts or mode == "refuse":
            invocation.return_value(GLib.Variant("(i)", (-1,)))
            return
        sid = next_id[0]
        next_id[0] += 1
        scripts[name] = sid
        conn.register_object(f"/{sid}", info.interfaces[1], script_call, None, None)
        invocation.return_value(GLib.Variant("(i)", (sid,)))
    elif method == "unloadScript":
        log(f"unload {args[0]}")
        invocation.return_value(GLib.Variant("(b)", (scripts.pop(args[0], None) is not None,)))
    elif method == "isScriptLoaded":
        invocation.return_value(GLib.Variant("(b)", (args[0] in scripts,)))


bus.register_object("/Scripting", info.interfaces[0], script_call, None, None)
reply = bus.call_sync("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                      "RequestName", GLib.Variant("(su)", ("org.kde.KWin", 4)),
                      GLib.VariantType("(u)"), Gio.DBusCallFlags.NONE, -1, None)
if reply.unpack()[0] != 1:
    sys.exit("org.kde.KWin is taken")
print("ready", flush=True)
GLib.MainLoop().run()
