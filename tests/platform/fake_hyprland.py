#!/usr/bin/python3
"""A stand-in for Hyprland's two IPC sockets in FOLDER: .socket2.sock sends event lines to
every client, .socket.sock answers "j/activewindow" with the window set last. Commands on
standard input, each answered with a line:
  front PID CLASS TITLE   that window comes to the front (events activewindow, activewindowv2);
                          PID 0 for none told, CLASS - for none
  title TITLE             the window in front gets a new title (event windowtitle)
  none                    no window in front
  asked                   how many requests were answered so far
  silent                  later requests are read but never answered (the connection stays open)
  flood                   later requests are answered with bytes that never end
  normal                  later requests are answered again
"""
import json
import os
import selectors
import socket
import sys

folder = sys.argv[1]
os.makedirs(folder, exist_ok=True)
events = socket.socket(socket.AF_UNIX)
events.bind(os.path.join(folder, ".socket2.sock"))
events.listen()
requests = socket.socket(socket.AF_UNIX)
requests.bind(os.path.join(folder, ".socket.sock"))
requests.listen()
sel = selectors.DefaultSelector()
sel.register(events, selectors.EVENT_READ, "events")
sel.register(requests, selectors.EVENT_READ, "requests")
sel.register(sys.stdin, selectors.EVENT_READ, "stdin")
listeners = []
active = {}
asked = 0
mode = "normal"
held = []  # the connections of requests left unanswered
chunk = b"x" * 65536
print("ready", flush=True)


def send(text):
    for c in list(listeners):
        try:
            c.sendall(text.encode())
        except OSError:
            listeners.remove(c)


while True:
    for key, _ in sel.select():
        if key.data == "events":
            c, _ = events.accept()
            listeners.append(c)
        elif key.data == "requests":
            c, _ = requests.accept()
            c.settimeout(2)
            try:
                question = c.recv(256).decode()
                asked += 1
                if mode == "silent":
                    held.append(c)
                    continue
                if mode == "flood":
                    c.setblocking(False)
                    sel.register(c, selectors.EVENT_WRITE, "flood")
                    continue
                c.sendall((json.dumps(active) if question == "j/activewindow" else "unknown request").encode())
            except OSError:
                pass
            c.close()
        elif key.data == "flood":
            try:
                key.fileobj.send(chunk)
            except BlockingIOError:
                pass
            except OSError:
                sel.unregister(key.fileobj)
                key.fileobj.close()
        else:
            line = sys.stdin.readline()
            if not line:
                sys.exit(0)
            words = line.rstrip("\n").split(" ", 3)
            if words[0] == "front":
                address = "0x%x" % (0x55d100000000 + int(words[1]))
                klass = "" if words[2] == "-" else words[2]
                active = {"address": address, "pid": int(words[1]) or -1, "class": klass,
                          "title": words[3], "mapped": True}
                send("activewindow>>%s,%s\nactivewindowv2>>%s\n" % (klass, words[3], address[2:]))
            elif words[0] == "title":
                active["title"] = line.rstrip("\n").split(" ", 1)[1]
                send("windowtitle>>%s\n" % active["address"][2:])
            elif words[0] in ("silent", "flood", "normal"):
                mode = words[0]
            elif words[0] == "none":
                active = {}
                send("activewindow>>,\nactivewindowv2>>,\n")
            print("ok" if words[0] != "asked" else asked, flush=True)
