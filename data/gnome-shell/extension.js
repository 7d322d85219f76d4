// Horalog: tells the Horalog tracker which window is in front, and nothing else.
//
// On a Wayland session GNOME lets no program ask for the focused window; the tracker asks this
// extension instead. GNOME keeps window titles from other programs on purpose, so this
// extension tells them to the trackers that registered, and to no one else. It owns the name
// org.brannoc.Horalog.Foreground on the session bus (a tracker believes it only while the
// shell itself owns it) and offers there one object:
//   Register() -> (pid, wmClass, title)   the caller becomes a tracker until it leaves the bus,
//                                          and gets the focused window; 0, "", "" for none
//   GetFocus() -> (pid, wmClass, title)    the focused window, to a registered tracker only
//   FocusChanged(pid, wmClass, title)      sent to each tracker alone: the focus changed (at
//                                          once), or the focused window's title (at most about
//                                          once a second)
//   Leaving()                              sent to each tracker alone as the extension stops
//                                          (disabled, or the screen is locked)
// With no tracker registered nothing is sent at all.
//
// This file is the one source of both shipped variants: the build puts the imports of GNOME
// 43-44 (imports.gi, init()) or of GNOME 45 and later (ES modules) in place of the two marker
// lines below.
//@IMPORTS@

const kBusName = 'org.brannoc.Horalog.Foreground';
const kObjectPath = '/org/brannoc/Horalog/Foreground';
const kInterfaceName = 'org.brannoc.Horalog.Foreground';
const kInterface = `
<node>
  <interface name="org.brannoc.Horalog.Foreground">
    <method name="Register">
      <arg type="u" name="pid" direction="out"/>
      <arg type="s" name="wmClass" direction="out"/>
      <arg type="s" name="title" direction="out"/>
    </method>
    <method name="GetFocus">
      <arg type="u" name="pid" direction="out"/>
      <arg type="s" name="wmClass" direction="out"/>
      <arg type="s" name="title" direction="out"/>
    </method>
    <signal name="FocusChanged">
      <arg type="u" name="pid"/>
      <arg type="s" name="wmClass"/>
      <arg type="s" name="title"/>
    </signal>
    <signal name="Leaving"/>
  </interface>
</node>`;
// A few trackers at once (two data folders in one session); no program may make the
// extension follow an endless number of bus names.
const kMaxTrackers = 4;
// A window whose title changes all the time (a terminal's clock, a progress counter) is told
// no more often than this; the tracker needs a title only to name a task it has not seen.
const kTitleIntervalUs = 1000 * 1000;

class HoralogForeground {
  constructor() {
    this._bus = null;
    this._dbus = null;
    this._nameId = 0;
    this._displayHandler = 0;
    this._window = null;
    this._titleHandler = 0;
    this._told = null;
    this._trackers = new Map();  // unique bus name -> id of the watch on it
    this._toldAt = 0;
    this._titleTimer = 0;
  }

  enable() {
    this._bus = Gio.DBus.session;
    this._dbus = Gio.DBusExportedObject.wrapJSObject(kInterface, this);
    this._dbus.export(this._bus, kObjectPath);
    // The name is taken after the object is there, so that whoever sees the name can call it.
    // Another program that holds it already keeps it (and the tracker does not believe it):
    // this extension waits in the queue for it.
    this._nameId = Gio.bus_own_name_on_connection(this._bus, kBusName,
      Gio.BusNameOwnerFlags.NONE, null,
      () => console.warn(`Horalog: cannot own the bus name ${kBusName}; another program holds it. ` +
        'The tracker still finds this extension through the shell.'));
    this._displayHandler = global.display.connect('notify::focus-window', () => this._focusChanged());
    this._follow(global.display.focus_window);
  }

  disable() {
    if (this._displayHandler)
      global.display.disconnect(this._displayHandler);
    this._displayHandler = 0;
    this._follow(null);
    for (const tracker of this._trackers.keys())
      this._send(tracker, 'Leaving', null);
    for (const watch of this._trackers.values())
      Gio.bus_unwatch_name(watch);
    this._trackers.clear();
    if (this._nameId)
      Gio.bus_unown_name(this._nameId);
    this._nameId = 0;
    if (this._dbus)
      this._dbus.unexport();
    this._dbus = null;
    this._bus = null;
    this._told = null;
  }

  RegisterAsync(parameters, invocation) {
    const sender = invocation.get_sender();
    if (!this._trackers.has(sender)) {
      if (this._trackers.size >= kMaxTrackers) {
        invocation.return_dbus_error('org.freedesktop.DBus.Error.LimitsExceeded',
          `No more than ${kMaxTrackers} trackers at a time`);
        return;
      }
      if (this._trackers.size === 0) {
        // Nothing was told while no one listened: the answer below is where each change
        // starts from.
        this._told = this._describe(this._window);
        this._toldAt = GLib.get_monotonic_time();
      }
      // A tracker is followed until its connection closes, however it ends.
      this._trackers.set(sender, Gio.bus_watch_name_on_connection(this._bus, sender,
        Gio.BusNameWatcherFlags.NONE, null, () => this._forget(sender)));
    }
    invocation.return_value(new GLib.Variant('(uss)', this._describe(this._window)));
  }

  GetFocusAsync(parameters, invocation) {
    if (!this._trackers.has(invocation.get_sender())) {
      invocation.return_dbus_error('org.freedesktop.DBus.Error.AccessDenied',
        'The window in front is told only to a registered tracker');
      return;
    }
    invocation.return_value(new GLib.Variant('(uss)', this._describe(this._window)));
  }

  _forget(tracker) {
    const watch = this._trackers.get(tracker);
    if (watch === undefined)
      return;
    Gio.bus_unwatch_name(watch);
    this._trackers.delete(tracker);
    if (this._trackers.size === 0)
      this._stopTitleTimer();
  }

  _describe(window) {
    if (!window)
      return [0, '', ''];
    // A window of Xwayland whose client states no pid gives -1.
    const pid = window.get_pid();
    return [pid > 0 ? pid : 0, window.get_wm_class() || '', window.get_title() || ''];
  }

  _follow(window) {
    if (this._window === window)
      return;
    if (this._window && this._titleHandler)
      this._window.disconnect(this._titleHandler);
    this._titleHandler = 0;
    this._stopTitleTimer();
    this._window = window;
    if (window)
      this._titleHandler = window.connect('notify::title', () => this._titleChanged());
  }

  _focusChanged() {
    this._follow(global.display.focus_window);
    this._tell();
  }

  _titleChanged() {
    // A title told a moment ago waits; the timer then tells whatever the title is by then.
    if (this._trackers.size === 0 || this._titleTimer)
      return;
    const wait = this._toldAt + kTitleIntervalUs - GLib.get_monotonic_time();
    if (wait <= 0) {
      this._tell();
      return;
    }
    this._titleTimer = GLib.timeout_add(GLib.PRIORITY_DEFAULT, Math.ceil(wait / 1000), () => {
      this._titleTimer = 0;
      this._tell();
      return GLib.SOURCE_REMOVE;
    });
  }

  _stopTitleTimer() {
    if (this._titleTimer)
      GLib.source_remove(this._titleTimer);
    this._titleTimer = 0;
  }

  _tell() {
    this._stopTitleTimer();
    if (this._trackers.size === 0)
      return;
    // The shell tells a change of focus up to three times: only news is sent.
    const focus = this._describe(this._window);
    if (this._told && this._told.every((v, i) => v === focus[i]))
      return;
    this._told = focus;
    this._toldAt = GLib.get_monotonic_time();
    const parameters = new GLib.Variant('(uss)', focus);
    for (const tracker of this._trackers.keys())
      this._send(tracker, 'FocusChanged', parameters);
  }

  _send(tracker, signal, parameters) {
    try {
      this._bus.emit_signal(tracker, kObjectPath, kInterfaceName, signal, parameters);
    } catch (e) {
      // A tracker that left a moment ago: its watch forgets it.
    }
  }
}
//@ENTRY@
