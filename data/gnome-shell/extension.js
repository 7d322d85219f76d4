// Horalog: tells the Horalog tracker which window is in front, and nothing else.
//
// On a Wayland session GNOME lets no program ask for the focused window; the tracker asks this
// extension instead. It owns the name org.brannoc.Horalog.Foreground on the session bus and
// offers there one object with one method and one signal:
//   GetFocus() -> (pid, wmClass, title)        the focused window; 0, "", "" when there is none
//   FocusChanged(pid, wmClass, title)          the focus or the focused window's title changed
//
// This file is the one source of both shipped variants: the build puts the imports of GNOME
// 43-44 (imports.gi, init()) or of GNOME 45 and later (ES modules) in place of the two marker
// lines below.
//@IMPORTS@

const kBusName = 'org.brannoc.Horalog.Foreground';
const kObjectPath = '/org/brannoc/Horalog/Foreground';
const kInterface = `
<node>
  <interface name="org.brannoc.Horalog.Foreground">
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
  </interface>
</node>`;

class HoralogForeground {
  constructor() {
    this._dbus = null;
    this._nameId = 0;
    this._displayHandler = 0;
    this._window = null;
    this._titleHandler = 0;
    this._told = null;
  }

  enable() {
    this._dbus = Gio.DBusExportedObject.wrapJSObject(kInterface, this);
    this._dbus.export(Gio.DBus.session, kObjectPath);
    // The name is taken after the object is there, so that whoever sees the name can call it.
    this._nameId = Gio.bus_own_name_on_connection(Gio.DBus.session, kBusName,
      Gio.BusNameOwnerFlags.NONE, null, null);
    this._displayHandler = global.display.connect('notify::focus-window', () => this._focusChanged());
    this._focusChanged();
  }

  disable() {
    if (this._displayHandler)
      global.display.disconnect(this._displayHandler);
    this._displayHandler = 0;
    this._follow(null);
    if (this._nameId)
      Gio.bus_unown_name(this._nameId);
    this._nameId = 0;
    if (this._dbus)
      this._dbus.unexport();
    this._dbus = null;
    this._told = null;
  }

  GetFocus() {
    return this._describe(global.display.focus_window);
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
    this._window = window;
    if (window)
      this._titleHandler = window.connect('notify::title', () => this._tell());
  }

  _focusChanged() {
    this._follow(global.display.focus_window);
    this._tell();
  }

  _tell() {
    // The shell tells a change of focus up to three times: only news is sent.
    const focus = this._describe(this._window);
    if (this._told && this._told.every((v, i) => v === focus[i]))
      return;
    this._told = focus;
    if (this._dbus)
      this._dbus.emit_signal('FocusChanged', new GLib.Variant('(uss)', focus));
  }
}
//@ENTRY@
