#!/usr/bin/env bash
# Both variants of the GNOME Shell extension, as the build made them, run in gjs outside the
# shell: the GNOME 45 one must load as an ES module (Debian 12's GNOME 43 cannot run it) and
# both must offer the same D-Bus interface and tell the same. The shell's own module that the
# GNOME 45 variant extends is played by a stub. Skipped (77) without gjs.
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
gjs -m "$here/gnome-extension-harness.js" legacy "$extension/legacy/$uuid" >"$work/legacy.json" \
  2>"$work/legacy.err" || fail "legacy: $(cat "$work/legacy.err")"
gjs -m "$here/gnome-extension-harness.js" module "$work/module" >"$work/module.json" \
  2>"$work/module.err" || fail "module: $(cat "$work/module.err")"
cat "$work/legacy.json"
cmp -s "$work/legacy.json" "$work/module.json" ||
  fail "the variants differ: $(cat "$work/module.json")"
jq -e '
  (.interface | contains("GetFocus") and contains("FocusChanged")) and
  .focus == [[0, "", ""], [4242, "gedit", "notes.txt (saved)"], [0, "xterm", "xterm"]] and
  .signals == [[0, "", ""], [4242, "gedit", "notes.txt"], [4242, "gedit", "notes.txt (saved)"],
               [0, "xterm", "xterm"]] and
  .handlersLeft == 0 and .nameAfterDisable == false' "$work/legacy.json" >/dev/null ||
  fail "what the extension tells: $(cat "$work/legacy.json")"
echo "gnome-extension: passed"
