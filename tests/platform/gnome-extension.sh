#!/usr/bin/env bash
# Both variants of the GNOME Shell extension, as the build made them, run in gjs outside the
# shell: the GNOME 45 one must load as an ES module (Debian 12's GNOME 43 cannot run it) and
# both must offer the same D-Bus interface and tell the same: the window in front and its title
# to a registered tracker alone, nothing to a stranger on the bus, nothing at all while no
# tracker listens, and a title that changes all the time about once a second. The shell's own
# module that the GNOME 45 variant extends is played by a stub. Skipped (77) without gjs.
set -u
extension=$1  # the folder of the build's extension variants
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../support/e2e.sh"
for tool in gjs dbus-launch jq; do
  command -v "$tool" >/dev/null || { echo "gnome-extension: no $tool here" >&2; exit 77; }
done
eval "$(dbus-launch --sh-syntax)"

uuid=horalog@brannoc.org
for variant in legacy module; do
  jq -e '.uuid == "horalog@brannoc.org" and (."shell-version" | length > 0)' \
    "$extension/$variant/$uuid/metadata.json" >/dev/null || fail "$variant: metadata.json"
done
jq -e '."shell-version" == ["43", "44"]' "$extension/legacy/$uuid/metadata.json" >/dev/null ||
  fail "the legacy variant claims other shells"
jq -e '."shell-version" | map(tonumber) | all(. >= 45)' "$extension/module/$uuid/metadata.json" \
  >/dev/null || fail "the module variant claims an older shell"
grep -q '= imports\.' "$extension/module/$uuid/extension.js" && fail "the module variant uses imports"
grep -q '^import ' "$extension/legacy/$uuid/extension.js" && fail "the legacy variant uses import"

mkdir -p "$work/module"
sed "s|'resource:///org/gnome/shell/extensions/extension.js'|'./stub-extension.js'|" \
  "$extension/module/$uuid/extension.js" >"$work/module/extension.js"
cat >"$work/module/stub-extension.js" <<'STUB'
export class Extension {
  constructor(metadata) {
    this.metadata = metadata;
  }
}
STUB
gjs -m "$here/gnome-extension-harness.js" report legacy "$extension/legacy/$uuid" \
  >"$work/legacy.json" 2>"$work/legacy.err" || fail "legacy: $(cat "$work/legacy.err")"
gjs -m "$here/gnome-extension-harness.js" report module "$work/module" >"$work/module.json" \
  2>"$work/module.err" || fail "module: $(cat "$work/module.err")"
cat "$work/legacy.json"
# The flood's figures vary from run to run; everything else is the same in both variants.
cmp -s <(jq -S 'del(.flood)' "$work/legacy.json") <(jq -S 'del(.flood)' "$work/module.json") ||
  fail "the variants differ: $(cat "$work/module.json")"
denied=org.freedesktop.DBus.Error.AccessDenied
jq -e --arg denied "$denied" '
  (.interface | contains("Register") and contains("GetFocus") and contains("FocusChanged") and
    contains("Leaving")) and
  .registered == [4242, "gedit", "notes.txt (draft)"] and .registeredAgain == .registered and
  .focus == [[4242, "gedit", "notes.txt (draft)"], [4242, "gedit", "notes.txt (saved)"],
             [0, "xterm", "xterm"]] and
  .signals == [[4242, "gedit", "notes.txt (saved)"], [0, "xterm", "xterm"], [0, "", ""]] and
  .toldAsItStops == ["Leaving"] and .handlersLeft == 0 and .nameAfterDisable == false' \
  "$work/legacy.json" >/dev/null || fail "what the extension tells: $(cat "$work/legacy.json")"
# Titles are for the tracker alone: a stranger on the bus is refused and hears nothing, and
# with no tracker registered nothing crosses the bus at all.
for json in "$work/legacy.json" "$work/module.json"; do
  jq -e --arg denied "$denied" '.strangerAsks == $denied and .strangerAsksToo == $denied and
    .strangerHeard == 0 and .monitorSawTheTrackers and .sentWithoutTracker == 0 and .sentAfterTrackerLeft == 0' \
    "$json" >/dev/null || fail "a stranger learns the windows: $(cat "$json")"
  # A title changed every 10 ms: about one a second, besides the switch away and back (told
  # at once) and the title at the end.
  jq -e '.flood | .titlesTold >= 3 and .titlesTold <= (.seconds | floor) + 4 and
    .switchToldAfterMs < 100 and .last == [5151, "foot", "tick 250"]' "$json" >/dev/null ||
    fail "a title changed every 10 ms: $(jq -c .flood "$json")"
done
echo "gnome-extension: passed"
