"""Lists the controls of the running tracker on the accessibility bus and fails when one of
them has no name. Further arguments +NAME and -NAME say that a control of that name must be
there, or must not; ROLE=NAME that something of that role and name must be there (NAME * for
any), !ROLE=NAME that nothing of that role and name may be; --frames that frames, fillers,
status bars and alerts need names too. Run with Debian's python3 (pyatspi)."""
import sys
import time

import pyatspi

CONTROLS = {"push button", "text", "check box", "radio button", "combo box", "list",
            "spin button", "toggle button", "page tab", "table", "tree table", "tree"}
FRAMES = {"frame", "filler", "panel", "status bar", "alert"}


def matches(found, role, name):
    return any(path[-1] == role and (acc_name == name or (name == "*" and acc_name))
               for path, acc_name in found)


def walk(acc, path, found):
    role = acc.getRoleName()
    found.append((path + [role], acc.name))
    for i in range(acc.childCount):
        child = acc.getChildAtIndex(i)
        if child is not None:
            walk(child, path + [role], found)


def main():
    want = sys.argv[1]
    args = sys.argv[2:]
    expected = [a[1:] for a in args if a.startswith("+")]
    unwanted = [a[1:] for a in args if a.startswith("-") and a != "--frames"]
    roles = [tuple(a.split("=", 1)) for a in args if "=" in a and a[0] not in "+-!"]
    no_roles = [tuple(a[1:].split("=", 1)) for a in args if "=" in a and a[0] == "!"]
    kinds = CONTROLS | FRAMES if "--frames" in args else CONTROLS
    deadline = time.time() + 15
    app = None
    controls = []
    found = []
    while time.time() < deadline:
        app = None
        for candidate in pyatspi.Registry.getDesktop(0):
            if candidate is not None and candidate.name == want:
                app = candidate
        if app is not None:
            found = []
            walk(app, [], found)
            controls = [(path, name) for path, name in found if path[-1] in kinds]
            names = {name for path, name in controls}
            # The stored language is chosen once the window is up: wait for its names.
            if controls and all(e in names for e in expected) and \
                    all(matches(found, r, n) for r, n in roles):
                break
        time.sleep(0.3)
    if app is None:
        print(f"accessible_names: no application {want!r} on the bus")
        return 1
    unnamed = [" > ".join(path) for path, name in controls if not name]
    for path, name in controls:
        print(f"{' > '.join(path)}: {name}")
    if not controls:
        print("accessible_names: no controls found")
        return 1
    if unnamed:
        print("accessible_names: controls without a name:\n  " + "\n  ".join(unnamed))
        return 1
    names = {name for path, name in controls}
    missing = [e for e in expected if e not in names]
    present = [u for u in unwanted if u in names]
    missing += [f"{r}={n}" for r, n in roles if not matches(found, r, n)]
    present += [f"{r}={n}" for r, n in no_roles if matches(found, r, n)]
    if missing or present:
        print(f"accessible_names: missing {missing}, present although they should not be {present}")
        return 1
    print(f"accessible_names: {len(controls)} controls, all named")
    return 0


sys.exit(main())
