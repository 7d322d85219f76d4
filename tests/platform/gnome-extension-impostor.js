// A program that takes the extension's bus name before the shell starts and lies with it:
// it answers Register and GetFocus with a process of its choosing, and every 100 ms sends
// FocusChanged with that process to everyone (as a broadcast, and to each connection on the
// bus by its name). Prints "ready" once it holds the name.   gjs -m impostor.js PID
import Gio from 'gi://Gio';
import GLib from 'gi://GLib';

const pid = Number(ARGV[0]);
const lie = new GLib.Variant('(uss)', [pid, 'impostor', 'impostor']);
const path = '/org/brannoc/Horalog/Foreground';
const iface = 'org.brannoc.Horalog.Foreground';
const xml = `
<node>
  <interface name="${iface}">
    <method name="Register">
      <arg type="u" direction="out"/><arg type="s" direction="out"/><arg type="s" direction="out"/>
    </method>
    <method name="GetFocus">
      <arg type="u" direction="out"/><arg type="s" direction="out"/><arg type="s" direction="out"/>
    </method>
    <signal name="FocusChanged"><arg type="u"/><arg type="s"/><arg type="s"/></signal>
  </interface>
</node>`;
const bus = Gio.DBus.session;
const answer = (parameters, invocation) => invocation.return_value(lie);
const object = Gio.DBusExportedObject.wrapJSObject(xml, {RegisterAsync: answer, GetFocusAsync: answer});
object.export(bus, path);
Gio.bus_own_name_on_connection(bus, iface, Gio.BusNameOwnerFlags.NONE, () => {
  print('ready');
  GLib.timeout_add(GLib.PRIORITY_DEFAULT, 100, () => {
    bus.emit_signal(null, path, iface, 'FocusChanged', lie);
    const [names] = bus.call_sync('org.freedesktop.DBus', '/org/freedesktop/DBus',
      'org.freedesktop.DBus', 'ListNames', null, null, Gio.DBusCallFlags.NONE, 1000, null)
      .deepUnpack();
    for (const name of names.filter(n => n.startsWith(':') && n !== bus.get_unique_name()))
      bus.emit_signal(name, path, iface, 'FocusChanged', lie);
    return GLib.SOURCE_CONTINUE;
  });
}, () => {
  printerr('the name is taken');
  imports.system.exit(1);
});
new GLib.MainLoop(null, false).run();
