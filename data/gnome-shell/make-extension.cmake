# Makes one variant of the Shell extension from its single source: cmake -DVARIANT=legacy|module
# -DSOURCE_DIR=... -DOUT_DIR=... -DVERSION=N -P make-extension.cmake
#   legacy: GNOME 43 and 44, imports.gi and init() returning an object with enable()/disable()
#   module: GNOME 45 and later, an ES module whose default export extends Extension
if(VARIANT STREQUAL "legacy")
  set(imports "const {Gio, GLib} = imports.gi;")
  set(entry [=[
/* exported init */
function init() {
  return new HoralogForeground();
}]=])
  set(SHELL_VERSIONS "\"43\", \"44\"")
elseif(VARIANT STREQUAL "module")
  set(imports [=[
import Gio from 'gi://Gio';
import GLib from 'gi://GLib';
import {Extension} from 'resource:///org/gnome/shell/extensions/extension.js';]=])
  set(entry [=[
export default class HoralogExtension extends Extension {
  enable() {
    this._foreground = new HoralogForeground();
    this._foreground.enable();
  }

  disable() {
    this._foreground.disable();
    this._foreground = null;
  }
}]=])
  set(SHELL_VERSIONS "\"45\", \"46\", \"47\", \"48\"")
else()
  message(FATAL_ERROR "VARIANT must be legacy or module, not '${VARIANT}'")
endif()
file(READ ${SOURCE_DIR}/extension.js text)
string(REPLACE "//@IMPORTS@" "${imports}" text "${text}")
string(REPLACE "//@ENTRY@" "${entry}" text "${text}")
file(MAKE_DIRECTORY ${OUT_DIR})
file(WRITE ${OUT_DIR}/extension.js.new "${text}")
file(COPY_FILE ${OUT_DIR}/extension.js.new ${OUT_DIR}/extension.js ONLY_IF_DIFFERENT)
file(REMOVE ${OUT_DIR}/extension.js.new)
set(EXTENSION_VERSION ${VERSION})
configure_file(${SOURCE_DIR}/metadata.json.in ${OUT_DIR}/metadata.json @ONLY)
