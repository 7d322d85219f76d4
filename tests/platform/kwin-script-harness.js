// Runs the tracker's KWin script (the file named by the first argument) in a workspace that
// behaves as KWin's does, in the shape of KWin 5 or of KWin 6 (second argument: 5 or 6), and
// prints each call the script makes to the tracker as a line: the method and its arguments,
// separated by tabs, after a line "- STEP" naming what the workspace did. An exception that
// leaves a handler is printed as "error: MESSAGE", as KWin logs it, and the next handler
// runs. The clock is the harness's own: time passes only where a step says so, and QTimer
// fires then.
// Third argument "flood" (or "floodnotimer"): instead, a window whose title changes every 10 ms for 5 s; prints
// how many calls each second of it made, and the last title told.
"use strict";
const fs = require("fs");
const vm = require("vm");

const out = [];
function Signal() {
  const slots = [];
  return {
    connect(f) { slots.push(f); },
    disconnect(f) {
      const i = slots.indexOf(f);
      if (i < 0) throw new Error("disconnect of a function that is not connected");
      slots.splice(i, 1);
    },
    emit(...args) {
      for (const f of slots.slice()) {
        try { f(...args); } catch (e) { out.push(`error: ${e.message}`); }
      }
    },
    get connected() { return slots.length; },
  };
}

let now = 1700000000000;
const timers = [];
function QTimer() {
  const t = { interval: 0, singleShot: false, active: false, due: 0, timeout: Signal() };
  t.start = () => { t.active = true; t.due = now + t.interval; };
  t.stop = () => { t.active = false; };
  timers.push(t);
  return t;
}
// Time passes: each timer due meanwhile fires at its time.
function pass(ms) {
  const end = now + ms;
  for (;;) {
    const due = timers.filter((t) => t.active && t.due <= end).sort((a, b) => a.due - b.due)[0];
    if (!due) break;
    now = due.due;
    if (due.singleShot) due.active = false; else due.due = now + due.interval;
    due.timeout.emit();
  }
  now = end;
}

function Window(pid, resourceClass, caption) {
  return { pid, resourceClass, caption, captionChanged: Signal() };
}
function retitle(w, caption) {
  w.caption = caption;
  w.captionChanged.emit();
}

const [script, version, mode] = [fs.readFileSync(process.argv[2], "utf8"), process.argv[3],
                                 process.argv[4] || ""];
const six = version === "6";
const activated = Signal();
const removed = Signal();
const workspace = six ? { windowActivated: activated, windowRemoved: removed, activeWindow: null }
                      : { clientActivated: activated, clientRemoved: removed, activeClient: null };
let calls = 0;
function callDBus(service, path, iface, method, ...args) {
  for (const a of args) if (typeof a !== "string") throw new Error(`${method}: ${typeof a} argument`);
  ++calls;
  out.push([service, path, iface, method, ...args].join("\t"));
}
function step(name, f) {
  out.push(`- ${name}`);
  f();
}
const globals = { workspace, callDBus, Date: { now: () => now } };
if (!mode.includes("notimer")) globals.QTimer = QTimer;

if (mode.startsWith("flood")) {
  const terminal = Window(4242, "foot", "~");
  workspace[six ? "activeWindow" : "activeClient"] = terminal;
  vm.runInNewContext(script, globals);
  const perSecond = [];
  for (let second = 0; second < 5; ++second) {
    const before = calls;
    for (let i = 0; i < 100; ++i) {
      retitle(terminal, `~ ${second * 100 + i}`);
      pass(10);
    }
    perSecond.push(calls - before);
  }
  pass(2000);
  const last = out.filter((l) => l.includes("\tWindow\t")).pop().split("\t").pop();
  process.stdout.write(`calls per second: ${perSecond.join(" ")}\nlast title: ${last}\n` +
                       out.filter((l) => l.startsWith("error")).join("\n"));
  process.exit(0);
}

// KWin hands pids over as numbers, and a window may lack a class.
const terminal = Window(4242, "org.kde.konsole", "~ : bash");
const clock = Window(77, "xclock", "xclock");
const nameless = Window(99, undefined, "");
step("start with the terminal in front", () => {
  workspace[six ? "activeWindow" : "activeClient"] = terminal;
  vm.runInNewContext(script, globals);
});
step("nothing for a moment", () => activated.emit(null));
step("the terminal's title, no longer in front", () => retitle(terminal, "~ : make"));
step("the clock", () => activated.emit(clock));
step("the terminal's title, in the back", () => retitle(terminal, "vim"));
step("the clock's title right after", () => retitle(clock, "clock \"\u00e9\""));
step("a second later", () => pass(1000));
step("the clock's title", () => retitle(clock, "12:00"));
step("again within the second", () => { pass(300); retitle(clock, "12:01"); });
step("and again", () => { pass(300); retitle(clock, "12:02"); });
step("the rest of the second", () => pass(400));
step("the clock's title, half a second later", () => { pass(500); retitle(clock, "12:03"); });
step("another window first", () => activated.emit(nameless));
step("the rest of the second", () => pass(1000));
step("the clock again", () => activated.emit(clock));
step("a window without a class", () => activated.emit(nameless));
step("the terminal closes in the back", () => removed.emit(terminal));
step("the window in front closes", () => removed.emit(nameless));
step("the clock after it", () => activated.emit(clock));
// KWin may say that nothing is in front before it says that the window went, and a window it
// is destroying has lost its signals.
step("nothing in front as the clock closes", () => activated.emit(null));
step("the clock is destroyed", () => {
  clock.captionChanged = undefined;
  removed.emit(clock);
});
step("the terminal", () => activated.emit(terminal));
step("the terminal is destroyed while in front", () => {
  Object.defineProperty(terminal, "pid", { get() { throw new Error("deleted"); } });
  removed.emit(terminal);
});
step("an X client that does not state its pid", () => activated.emit(Window(0, "xlogo", "xlogo")));
out.push(`listeners: terminal ${terminal.captionChanged.connected}, nameless ${nameless.captionChanged.connected}`);
process.stdout.write(out.join("\n") + "\n");
