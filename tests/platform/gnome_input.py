#!/usr/bin/python3
"""The user's input on a headless GNOME, through Mutter's RemoteDesktop interface (it resets
Mutter's idle time and reaches the focused window). A remote desktop session lasts as long as
the connection that made it: this process keeps it, and for each line written to the FIFO
named as its argument moves the pointer by a few pixels ("move") or presses Return ("return")."""
import sys

import dbus

bus = dbus.SessionBus()
desktop = bus.get_object('org.gnome.Mutter.RemoteDesktop', '/org/gnome/Mutter/RemoteDesktop')
path = desktop.CreateSession(dbus_interface='org.gnome.Mutter.RemoteDesktop')
session = dbus.Interface(bus.get_object('org.gnome.Mutter.RemoteDesktop', path),
                         'org.gnome.Mutter.RemoteDesktop.Session')
session.Start()
print('ready', flush=True)
step = 5.0
while True:
    with open(sys.argv[1]) as fifo:
        for line in fifo:
            if line.strip() == 'return':
                for pressed in (True, False):
                    # KEY_ENTER of evdev: the keysym of Return reached no window here, its key code does.
                    session.NotifyKeyboardKeycode(dbus.UInt32(28), pressed)
            else:
                session.NotifyPointerMotionRelative(step, step)
                step = -step
            print(line.strip(), flush=True)
