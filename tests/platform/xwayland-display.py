#!/usr/bin/env python3
"""Claims a free X display for a compositor that starts Xwayland on it, and runs that
compositor: the lock file /tmp/.XN-lock (holding this process's pid, which the exec keeps) and
the listening sockets of /tmp/.X11-unix/XN (one on the path, one abstract), as an X server
would make them. Usage: xwayland-display.py NUMBER_FILE COMMAND... -- writes N to
NUMBER_FILE, then runs COMMAND with "--xwayland-display :N --xwayland-fd FD --xwayland-fd FD"
appended (KWin's options). The caller removes the lock file and the socket afterwards."""
import os
import socket
import sys

os.makedirs("/tmp/.X11-unix", mode=0o1777, exist_ok=True)
# Far above the displays that people and the other tests use.
for n in range(120, 400):
    lock = f"/tmp/.X{n}-lock"
    try:
        fd = os.open(lock, os.O_WRONLY | os.O_CREAT | os.O_EXCL, 0o444)
    except FileExistsError:
        continue
    os.write(fd, b"%10d\n" % os.getpid())
    os.close(fd)
    path = f"/tmp/.X11-unix/X{n}"
    sockets = []
    try:
        if os.path.exists(path):
            raise OSError("a socket without a lock")
        for address in (path, "\0" + path):
            s = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
            sockets.append(s)
            s.bind(address)
            s.listen(16)
            s.set_inheritable(True)
    except OSError:
        for s in sockets:
            s.close()
        if len(sockets) > 1:
            os.unlink(path)  # ours: the abstract one was taken
        os.unlink(lock)
        continue
    with open(sys.argv[1], "w") as out:
        out.write(f"{n}\n")
    command = sys.argv[2:] + ["--xwayland-display", f":{n}"]
    for s in sockets:
        command += ["--xwayland-fd", str(s.fileno())]
    os.execvp(command[0], command)
sys.exit("xwayland-display.py: no free X display")
