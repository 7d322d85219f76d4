"""Presses a button of a running program through the accessibility bus, as UI automation does:
press_button.py APPLICATION FRAME BUTTON presses the showing button named BUTTON inside the
frame named FRAME (waiting up to 15 s for it to show). Run with Debian's python3 (pyatspi)."""
import sys
import time

import pyatspi


def find_all(acc, test, found):
    if test(acc):
        found.append(acc)
    for i in range(acc.childCount):
        child = acc.getChildAtIndex(i)
        if child is not None:
            find_all(child, test, found)
    return found


def showing(acc):
    return acc.getState().contains(pyatspi.STATE_SHOWING)


def main():
    app_name, frame_name, button_name = sys.argv[1:4]
    deadline = time.time() + 15
    while time.time() < deadline:
        for app in pyatspi.Registry.getDesktop(0):
            if app is None or app.name != app_name:
                continue
            buttons = [b for frame in find_all(app, lambda a: a.name == frame_name and
                                               showing(a), [])
                       for b in find_all(frame, lambda a: a.name == button_name and showing(a)
                                         and a.getRoleName() == "push button", [])]
            if not buttons:
                continue
            button = buttons[0]
            button.queryAction().doAction(0)
            return 0
        time.sleep(0.3)
    print(f"press_button: no button {button_name!r} in {frame_name!r} of {app_name!r}")
    return 1


sys.exit(main())
