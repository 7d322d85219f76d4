// Runs the tracker's KWin script (the file named by the first argument) in a workspace that
// behaves as KWin's does, in the shape of KWin 5 or of KWin 6 (second argument: 5 or 6), and
// prints each call the script makes to the tracker as a line: the method and its arguments,
// separated by tabs, after a line "- STEP" naming what the workspace did.
"use strict";
const fs = require("fs");
const vm = require("vm");

function Signal() {
  const slots = [];
  return {
    connect(f) { slots.push(f); },
    disconnect(f) {
      const i = slots.indexOf(f);
      if (i < 0) throw new Error("disconnect of a function that is not connected");
      slots.splice(i, 1);
    },
    emit(...args) { for (const f of slots.slice()) f(...args); },
    get connected() { return slots.length; },
  };
}

function Window(pid, resourceClass, caption) {
  return { pid, resourceClass, caption, captionChanged: Signal() };
}

const [script, version] = [fs.readFileSync(process.argv[2], "utf8"), process.argv[3]];
const six = version === "6";
const activated = Signal();
const removed = Signal();
const workspace = six ? { windowActivated: activated, windowRemoved: removed, activeWindow: null }
                      : { clientActivated: activated, clientRemoved: removed, activeClient: null };
const out = [];
function callDBus(service, path, iface, method, ...args) {
  for (const a of args) if (typeof a !== "string") throw new Error(`${method}: ${typeof a} argument`);
  out.push([service, path, iface, method, ...args].join("\t"));
}
function step(name, f) {
  out.push(`- ${name}`);
  f();
}

// KWin hands pids over as numbers, and a window may lack a class.
const terminal = Window(4242, "org.kde.konsole", "~ : bash");
const clock = Window(77, "xclock", "xclock");
const nameless = Window(99, undefined, "");
step("start with the terminal in front", () => {
  workspace[six ? "activeWindow" : "activeClient"] = terminal;
  vm.runInNewContext(script, { workspace, callDBus });
});
step("nothing for a moment", () => activated.emit(null));
step("the clock", () => activated.emit(clock));
step("the terminal's title, in the back", () => {
  terminal.caption = "vim";
  terminal.captionChanged.emit();
});
step("the clock's title", () => {
  clock.caption = "clock \"\u00e9\"";
  clock.captionChanged.emit();
});
step("the clock again", () => activated.emit(clock));
step("a window without a class", () => activated.emit(nameless));
step("the terminal closes in the back", () => removed.emit(terminal));
step("the window in front closes", () => removed.emit(nameless));
step("the clock after it", () => activated.emit(clock));
step("an X client that does not state its pid", () => activated.emit(Window(0, "xlogo", "xlogo")));
out.push(`listeners: terminal ${terminal.captionChanged.connected}, clock ${clock.captionChanged.connected}, nameless ${nameless.captionChanged.connected}`);
process.stdout.write(out.join("\n") + "\n");
