// Runs one variant of the Shell extension outside the shell, in a stand-in of the little of
// the shell it uses (global.display and its windows), and prints what it offers on the
// session bus as JSON: its interface as the bus describes it, GetFocus's answers and the
// FocusChanged signals, as the focus and a title change. gjs -m harness.js legacy|module DIR
import Gio from 'gi://Gio';
import GLib from 'gi://GLib';
import System from 'system';

const [variant, dir] = ARGV;

class Signals {
  constructor() {
    this._handlers = new Map();
    this._next = 1;
  }

  connect(name, callback) {
    this._handlers.set(this._next, {name, callback});
    return this._next++;
  }

  disconnect(id) {
    this._handlers.delete(id);
  }

  emit(name) {
    for (const h of [...this._handlers.values()]) {
      if (h.name === name)
        h.callback(this);
    }
  }

  get connected() {
    return this._handlers.size;
  }
}

class FakeWindow extends Signals {
  constructor(pid, wmClass, title) {
    super();
    this._pid = pid;
    this._wmClass = wmClass;
    this.title = title;
  }

  get_pid() {
    return this._pid;
  }

  get_wm_class() {
    return this._wmClass;
  }

  get_title() {
    return this.title;
  }
}

const display = new Signals();
display.focus_window = null;
globalThis.global = {display};

// Loaded once the main loop runs: a module's imports resolve there.
async function load() {
  if (variant === 'legacy') {
    imports.searchPath.unshift(dir);
    return imports.extension.init();
  }
  const module = await import(`file://${dir}/extension.js`);
  return new module.default({uuid: 'horalog@brannoc.org', path: dir});
}

const bus = Gio.DBus.session;
const name = 'org.brannoc.Horalog.Foreground';
const path = '/org/brannoc/Horalog/Foreground';
const report = {signals: [], focus: []};
bus.signal_subscribe(null, name, 'FocusChanged', path, null, Gio.DBusSignalFlags.NONE,
  (c, sender, p, i, s, parameters) => report.signals.push(parameters.deepUnpack()));

function call(iface, method) {
  return new Promise((resolve, reject) => {
    bus.call(name, path, iface, method, null, null, Gio.DBusCallFlags.NONE, 5000, null,
      (c, result) => {
        try {
          resolve(c.call_finish(result).deepUnpack());
        } catch (e) {
          reject(e);
        }
      });
  });
}

function later(ms) {
  return new Promise(resolve => GLib.timeout_add(GLib.PRIORITY_DEFAULT, ms, () => {
    resolve();
    return GLib.SOURCE_REMOVE;
  }));
}

async function waitForName() {
  for (let i = 0; i < 100; ++i) {
    const [owner] = await new Promise(resolve => bus.call('org.freedesktop.DBus',
      '/org/freedesktop/DBus', 'org.freedesktop.DBus', 'NameHasOwner',
      new GLib.Variant('(s)', [name]), null, Gio.DBusCallFlags.NONE, 1000, null,
      (c, r) => resolve(c.call_finish(r).deepUnpack())));
    if (owner)
      return;
    await later(20);
  }
  throw new Error('the extension did not take its name');
}

const loop = new GLib.MainLoop(null, false);
let status = 0;
(async () => {
  try {
    const extension = await load();
    extension.enable();
    await waitForName();
    const [xml] = await call('org.freedesktop.DBus.Introspectable', 'Introspect');
    const own = xml.match(/<interface name="org\.brannoc\.Horalog\.Foreground">[\s\S]*?<\/interface>/);
    report.interface = own ? own[0] : '';
    report.focus.push(await call('org.brannoc.Horalog.Foreground', 'GetFocus'));
    const editor = new FakeWindow(4242, 'gedit', 'notes.txt');
    display.focus_window = editor;
    display.emit('notify::focus-window');
    display.emit('notify::focus-window');  // the shell tells a switch more than once
    editor.title = 'notes.txt (saved)';
    editor.emit('notify::title');
    report.focus.push(await call('org.brannoc.Horalog.Foreground', 'GetFocus'));
    display.focus_window = new FakeWindow(-1, 'xterm', 'xterm');  // an X client without a pid
    display.emit('notify::focus-window');
    report.focus.push(await call('org.brannoc.Horalog.Foreground', 'GetFocus'));
    await later(200);
    extension.disable();
    report.handlersLeft = display.connected + editor.connected;
    await later(100);
    report.nameAfterDisable = (await new Promise(resolve => bus.call('org.freedesktop.DBus',
      '/org/freedesktop/DBus', 'org.freedesktop.DBus', 'NameHasOwner',
      new GLib.Variant('(s)', [name]), null, Gio.DBusCallFlags.NONE, 1000, null,
      (c, r) => resolve(c.call_finish(r).deepUnpack()))))[0];
    print(JSON.stringify(report));
  } catch (e) {
    printerr(`${e}\n${e.stack}`);
    status = 1;
  }
  loop.quit();
})();
loop.run();
System.exit(status);
