// The tests' hand on the shell, never shipped: org.brannoc.HoralogTest on the session bus
//   Activate(wmClass) -> found   brings the topmost window of that WM class to the front
//   Unfocus()                    leaves no window with the focus, as a click on the desktop
//   Windows() -> text            the windows as "wmClass pid title" lines, the focused one
//                                marked with a *, for failure reports
//   Screenshot(path)             writes a PNG of the screen to path (when done, it is there)
/* exported init */
const {Gio, GLib, Shell} = imports.gi;
const Main = imports.ui.main;

const kInterface = `
<node>
  <interface name="org.brannoc.HoralogTest">
    <method name="Activate">
      <arg type="s" name="wmClass" direction="in"/>
      <arg type="b" name="found" direction="out"/>
    </method>
    <method name="Unfocus"/>
    <method name="Windows">
      <arg type="s" name="text" direction="out"/>
    </method>
    <method name="Screenshot">
      <arg type="s" name="path" direction="in"/>
    </method>
  </interface>
</node>`;

class Driver {
  enable() {
    this._dbus = Gio.DBusExportedObject.wrapJSObject(kInterface, this);
    this._dbus.export(Gio.DBus.session, '/org/brannoc/HoralogTest');
    this._name = Gio.bus_own_name_on_connection(Gio.DBus.session, 'org.brannoc.HoralogTest',
      Gio.BusNameOwnerFlags.NONE, null, null);
    // The shell starts in the overview, where no window has the focus.
    Main.overview.hide();
  }

  disable() {
    Gio.bus_unown_name(this._name);
    this._dbus.unexport();
  }

  _windows() {
    return global.get_window_actors().map(a => a.get_meta_window());
  }

  Activate(wmClass) {
    Main.overview.hide();
    // Stacking order, bottom first: a program's newest dialog is its topmost window.
    const window = this._windows().reverse().find(w => w.get_wm_class() === wmClass);
    if (!window)
      return false;
    window.activate(global.get_current_time());
    return true;
  }

  Unfocus() {
    Main.overview.hide();
    global.display.unset_input_focus(global.get_current_time());
  }

  Windows() {
    const focus = global.display.focus_window;
    return this._windows()
      .map(w => `${w.get_wm_class()} ${w.get_pid()} ${w.get_title()}${w === focus ? ' *' : ''}`)
      .join('\n');
  }

  Screenshot(path) {
    const partial = Gio.File.new_for_path(`${path}.part`);
    const stream = partial.replace(null, false, Gio.FileCreateFlags.NONE, null);
    new Shell.Screenshot().screenshot(false, stream, (shooter, result) => {
      shooter.screenshot_finish(result);
      stream.close(null);
      partial.move(Gio.File.new_for_path(path), Gio.FileCopyFlags.OVERWRITE, null, null);
    });
  }
}

function init() {
  return new Driver();
}
