// Runs one variant of the Shell extension outside the shell, in a stand-in of the little of
// the shell it uses (global.display and its windows).
//   gjs -m harness.js report legacy|module DIR
//     prints as JSON what the extension offers on the session bus and to whom: its interface,
//     what a registered tracker is answered and sent as the focus and titles change, what a
//     stranger on the bus gets and sees, what is sent at all while no tracker listens, and how
//     often a title that changes every 10 ms is sent (under "flood", which varies from run to
//     run).
//   gjs -m harness.js shell legacy|module DIR
//     plays the shell for a real tracker: owns org.gnome.Shell on the connection that runs the
//     extension, prints "ready", then reads lines "focus PID CLASS TITLE", "title TITLE" and
//     "none" from stdin, answering each with "ok".
import Gio from 'gi://Gio';
import GLib from 'gi://GLib';
import System from 'system';

const [mode, variant, dir] = ARGV;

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

  retitle(title) {
    this.title = title;
    this.emit('notify::title');
  }
}

const display = new Signals();
display.focus_window = null;
globalThis.global = {display};

function focus(window) {
  display.focus_window = window;
  display.emit('notify::focus-window');
}

// Loaded once the main loop runs: a module's imports resolve there.
async function load() {
  if (variant === 'legacy') {
    imports.searchPath.unshift(dir);
    return imports.extension.init();
  }
  const module = await import(`file://${dir}/extension.js`);
  return new module.default({uuid: 'horalog@brannoc.org', path: dir});
}

const name = 'org.brannoc.Horalog.Foreground';
const path = '/org/brannoc/Horalog/Foreground';
const address = Gio.dbus_address_get_for_bus_sync(Gio.BusType.SESSION, null);

// Another program on the same bus: a connection of its own.
function connect() {
  return Gio.DBusConnection.new_for_address_sync(address,
    Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT |
    Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION, null, null);
}

function call(bus, destination, iface, method, parameters = null) {
  return new Promise((resolve, reject) => {
    bus.call(destination, path, iface, method, parameters, null, Gio.DBusCallFlags.NONE, 5000,
      null, (c, result) => {
        try {
          resolve(c.call_finish(result).deepUnpack());
        } catch (e) {
          reject(e);
        }
      });
  });
}

function busCall(bus, method, parameters) {
  return new Promise(resolve => bus.call('org.freedesktop.DBus', '/org/freedesktop/DBus',
    'org.freedesktop.DBus', method, parameters, null, Gio.DBusCallFlags.NONE, 1000, null,
    (c, r) => resolve(c.call_finish(r).deepUnpack())));
}

// The D-Bus error's name of a call that must fail, or 'answered'.
async function refusal(promise) {
  try {
    await promise;
    return 'answered';
  } catch (e) {
    return Gio.DBusError.get_remote_error(e) || `${e}`;
  }
}

function later(ms) {
  return new Promise(resolve => GLib.timeout_add(GLib.PRIORITY_DEFAULT, ms, () => {
    resolve();
    return GLib.SOURCE_REMOVE;
  }));
}

async function waitForName(bus, wanted) {
  for (let i = 0; i < 100; ++i) {
    const [owner] = await busCall(bus, 'NameHasOwner', new GLib.Variant('(s)', [wanted]));
    if (owner)
      return;
    await later(20);
  }
  throw new Error(`no one took the name ${wanted}`);
}

// Whatever a connection receives of our interface's signals, from anyone.
function listen(bus) {
  const heard = [];
  bus.signal_subscribe(null, name, null, path, null, Gio.DBusSignalFlags.NONE,
    (c, sender, p, i, signal, parameters) =>
      heard.push({signal, args: parameters.deepUnpack(), at: GLib.get_monotonic_time()}));
  return heard;
}

// Every FocusChanged that crosses the bus, to whomever it goes, as a monitor sees it.
async function monitor() {
  const bus = connect();
  const seen = [];
  // Dispatched here as any signal is; a monitor may not ask the bus for match rules.
  bus.signal_subscribe(null, name, 'FocusChanged', path, null,
    Gio.DBusSignalFlags.NO_MATCH_RULE, (c, sender, p, i, s, parameters) =>
      seen.push(parameters.deepUnpack()));
  await new Promise((resolve, reject) => bus.call('org.freedesktop.DBus', '/org/freedesktop/DBus',
    'org.freedesktop.DBus.Monitoring', 'BecomeMonitor',
    new GLib.Variant('(asu)', [["type='signal',member='FocusChanged'"], 0]), null,
    Gio.DBusCallFlags.NONE, 1000, null, (c, r) => {
      try {
        c.call_finish(r);
        resolve();
      } catch (e) {
        reject(e);
      }
    }));
  return seen;
}

const own = 'org.brannoc.Horalog.Foreground';
async function report() {
  const result = {};
  const sent = await monitor();
  const stranger = connect();
  const strangerHeard = listen(stranger);
  const extension = await load();
  extension.enable();
  await waitForName(stranger, name);
  const [xml] = await call(stranger, name, 'org.freedesktop.DBus.Introspectable', 'Introspect');
  const ownInterface = xml.match(/<interface name="org\.brannoc\.Horalog\.Foreground">[\s\S]*?<\/interface>/);
  result.interface = ownInterface ? ownInterface[0] : '';

  // No tracker yet: the focus and titles change, and nothing goes on the bus.
  const editor = new FakeWindow(4242, 'gedit', 'notes.txt');
  focus(editor);
  editor.retitle('notes.txt (draft)');
  await later(100);
  result.sentWithoutTracker = sent.length;
  result.strangerAsks = await refusal(call(stranger, name, own, 'GetFocus'));

  // The tracker registers, and is told the focus at once, and each change after.
  const tracker = connect();
  const heard = listen(tracker);
  result.registered = await call(tracker, name, own, 'Register');
  result.registeredAgain = await call(tracker, name, own, 'Register');
  result.focus = [await call(tracker, name, own, 'GetFocus')];
  focus(editor);
  focus(editor);  // the shell tells a switch more than once
  await later(1100);  // titles are told no more than once a second
  editor.retitle('notes.txt (saved)');
  result.focus.push(await call(tracker, name, own, 'GetFocus'));
  focus(new FakeWindow(-1, 'xterm', 'xterm'));  // an X client without a pid
  result.focus.push(await call(tracker, name, own, 'GetFocus'));
  focus(null);
  await later(200);
  result.strangerAsksToo = await refusal(call(stranger, name, own, 'GetFocus'));

  // A title that changes every 10 ms for 2.5 s: at most about one a second is sent, the last
  // one comes in the end, and a switch in the middle is told at once.
  const terminal = new FakeWindow(5151, 'foot', 'tick 0');
  focus(terminal);
  const floodFrom = heard.length;
  const started = GLib.get_monotonic_time();
  let switchedAt = 0;
  for (let i = 1; i <= 250; ++i) {
    terminal.retitle(`tick ${i}`);
    if (i === 120) {
      switchedAt = GLib.get_monotonic_time();
      focus(editor);
      focus(terminal);
    }
    await later(10);
  }
  const floodSeconds = (GLib.get_monotonic_time() - started) / 1e6;
  await later(1200);
  const flood = heard.slice(floodFrom).filter(h => h.signal === 'FocusChanged');
  const toEditor = flood.find(h => h.args[1] === 'gedit');
  result.flood = {
    seconds: floodSeconds,
    titlesTold: flood.filter(h => h.args[1] === 'foot').length,
    switchToldAfterMs: toEditor ? (toEditor.at - switchedAt) / 1000 : null,
    last: flood.length ? flood[flood.length - 1].args : null,
  };
  result.signals = heard.slice(0, floodFrom).map(h => h.args);

  // The monitor sees what the tracker was sent (so that its silence elsewhere means nothing
  // was sent).
  result.monitorSawTheTrackers = sent.length >= heard.length && heard.length >= 3;

  // Gone from the bus, the tracker is forgotten: nothing is sent any more.
  tracker.close_sync(null);
  await later(200);
  const sentBefore = sent.length;
  focus(editor);
  editor.retitle('notes.txt (closed)');
  await later(200);
  result.sentAfterTrackerLeft = sent.length - sentBefore;

  // A tracker is told when the extension stops (disabled, or the screen locked).
  const second = connect();
  const secondHeard = listen(second);
  await call(second, name, own, 'Register');
  extension.disable();
  await later(200);
  result.toldAsItStops = secondHeard.map(h => h.signal);
  result.strangerHeard = strangerHeard.length;
  result.handlersLeft = display.connected + editor.connected + terminal.connected;
  result.nameAfterDisable = (await busCall(stranger, 'NameHasOwner',
    new GLib.Variant('(s)', [name])))[0];
  print(JSON.stringify(result));
}

async function shell() {
  const bus = Gio.DBus.session;
  await new Promise((resolve, reject) => Gio.bus_own_name_on_connection(bus, 'org.gnome.Shell',
    Gio.BusNameOwnerFlags.NONE, () => resolve(), () => reject(new Error('no org.gnome.Shell'))));
  const extension = await load();
  extension.enable();
  print('ready');
  const input = new Gio.DataInputStream({base_stream: new Gio.UnixInputStream({fd: 0})});
  let window = null;
  for (;;) {
    const [line] = await new Promise((resolve, reject) => input.read_line_async(
      GLib.PRIORITY_DEFAULT, null, (s, r) => {
        try {
          resolve(s.read_line_finish_utf8(r));
        } catch (e) {
          reject(e);
        }
      }));
    if (line === null)
      break;
    const [command, ...words] = line.split(' ');
    if (command === 'focus') {
      window = new FakeWindow(Number(words[0]), words[1], words.slice(2).join(' '));
      focus(window);
    } else if (command === 'title' && window) {
      window.retitle(words.join(' '));
    } else if (command === 'none') {
      window = null;
      focus(null);
    }
    print('ok');
  }
  extension.disable();
}

const loop = new GLib.MainLoop(null, false);
let status = 0;
(mode === 'shell' ? shell() : report()).catch(e => {
  printerr(`${e}\n${e.stack}`);
  status = 1;
}).finally(() => loop.quit());
loop.run();
System.exit(status);
