#!/usr/bin/python3
"""The user's input on a headless GNOME: moves the pointer by a few pixels through Mutter's
RemoteDesktop interface, which resets Mutter's idle time as a real pointer does. Each call makes
a remote desktop session of its own, which ends with the process (a session lasts as long as
the connection that made it)."""
import time

import dbus

bus = dbus.SessionBus()
desktop = bus.get_object('org.gnome.Mutter.RemoteDesktop', '/org/gnome/Mutter/RemoteDesktop')
path = desktop.CreateSession(dbus_interface='org.gnome.Mutter.RemoteDesktop')
session = dbus.Interface(bus.get_object('org.gnome.Mutter.RemoteDesktop', path),
                         'org.gnome.Mutter.RemoteDesktop.Session')
session.Start()
session.NotifyPointerMotionRelative(5.0, 5.0)
# Ended at once, the session might take the motion along before it is delivered.
time.sleep(0.2)
session.Stop()
