#!/usr/bin/env bash
# "cmake --install" into a temporary prefix lays the programs out as a desktop expects them;
# the launcher, the AppStream data and the manual pages pass their checkers; the installed
# tracker runs, finds its help in share/horalog, keeps its data in the per-user folder and
# answers "horalog --status".
set -u
. "$(dirname "$0")/../support/xvfb.sh"
build=$1
. "$(dirname "$0")/../support/e2e.sh"

prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1 ||
  { cat "$work/install.log" >&2; fail "cmake --install failed"; }
(cd "$prefix" && find . -type f | sort)
for f in bin/horalog bin/horalog-report bin/lngtool \
  share/horalog/native.lng share/horalog/Deutsch.lng share/horalog/Francais.lng \
  share/horalog/help/horalog.html \
  share/applications/org.brannoc.Horalog.desktop \
  share/icons/hicolor/scalable/apps/horalog.svg \
  share/metainfo/org.brannoc.Horalog.metainfo.xml \
  share/dbus-1/services/org.brannoc.Horalog.service \
  share/doc/horalog/README.md share/doc/horalog/languages.md \
  share/man/man1/horalog.1 share/man/man1/horalog-report.1 share/man/man1/lngtool.1 \
  share/man/man1/hg2demo.1 \
  share/gnome-shell/extensions/horalog@brannoc.org/extension.js \
  share/gnome-shell/extensions/horalog@brannoc.org/metadata.json; do
  [ -f "$prefix/$f" ] || fail "$f is not installed"
done
[ -e "$prefix/bin/native.lng" ] && fail "language files in bin"

out=$(desktop-file-validate "$prefix/share/applications/org.brannoc.Horalog.desktop" 2>&1)
[ $? -eq 0 ] && [ -z "$out" ] || fail "desktop-file-validate: $out"
grep -q '^Categories=Utility;$' "$prefix/share/applications/org.brannoc.Horalog.desktop" || fail "no Categories"
for l in de fr; do
  grep -q "^Name\[$l\]=" "$prefix/share/applications/org.brannoc.Horalog.desktop" || fail "no Name[$l]"
  grep -q "^Comment\[$l\]=" "$prefix/share/applications/org.brannoc.Horalog.desktop" || fail "no Comment[$l]"
done
# The software centre's view: the metainfo beside the launcher it names, file names after the
# component id.
appstreamcli validate-tree --no-net "$prefix" >"$work/as.log" 2>&1 ||
  { cat "$work/as.log" >&2; fail "appstreamcli validate-tree"; }
# The newest release the software centre shows is the program's own version.
version=$("$prefix/bin/horalog" --version | cut -d' ' -f2)
release=$(grep -m1 -o '<release version="[^"]*"' "$prefix/share/metainfo/org.brannoc.Horalog.metainfo.xml")
[ "$release" = "<release version=\"$version\"" ] || fail "the metainfo's release is $release, the program $version"
# The bus starts the tracker where the install put it.
grep -qx "Exec=$prefix/bin/horalog" "$prefix/share/dbus-1/services/org.brannoc.Horalog.service" ||
  fail "the bus service starts $(grep Exec= "$prefix/share/dbus-1/services/org.brannoc.Horalog.service")"
for page in "$prefix"/share/man/man1/*.1; do
  warnings=$(groff -man -ww -z "$page" 2>&1)
  [ -z "$warnings" ] || fail "$page: $warnings"
done
groff -man -Tascii -P-cbou "$prefix/share/man/man1/horalog-report.1" 2>/dev/null | grep -q -- '--data' ||
  fail "horalog-report.1 lacks --data"

# The installed tracker, run as a user would from the menu.
mkdir -p "$work/config/Brannoc" "$work/data" "$work/runtime"
chmod 700 "$work/runtime"
printf '[General]\nVersion=2.0\n\n[Options]\nedUser_Text=e2e\ncbAutoHide_Checked=False\n' \
  >"$work/config/Brannoc/Horalog.conf"
export XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work/runtime" XDG_DATA_HOME="$work/data"
unset WAYLAND_DISPLAY XDG_SESSION_TYPE
start_xvfb "$work"
pids+=("$xvfb_pid")
# The session bus finds the installed service file as it finds /usr/share's.
export XDG_DATA_DIRS="$prefix/share:${XDG_DATA_DIRS:-/usr/local/share:/usr/share}"
eval "$(dbus-launch --sh-syntax)"

QT_QPA_PLATFORM=xcb "$prefix/bin/horalog" >"$work/out.log" 2>&1 &
tracker=$!
pids+=("$tracker")
for _ in $(seq 100); do
  "$prefix/bin/horalog" --status >/dev/null 2>&1 && break
  sleep 0.1
done
"$prefix/bin/horalog" --status || fail "the installed tracker does not answer --status"
"$prefix/bin/horalog" --start >/dev/null || fail "--start"
sleep 2.5
"$prefix/bin/horalog" --stop || fail "--stop"

store=$work/data/Brannoc/Horalog/hg20work.txt
[ -f "$store" ] || fail "no store in the per-user folder: $(find "$work/data" "$prefix" -name 'hg20*')"
[ -z "$(find "$prefix" -name 'hg20*' -o -name '.horalog*')" ] || fail "data in the program's folders"
users=$("$prefix/bin/horalog-report" users) || fail "the installed horalog-report"
[ "$users" = "e2e" ] || fail "horalog-report users: $users"

# With no tracker running, --status starts none, while --start and --stop (the launcher's
# actions) have the session bus start the installed one.
kill "$tracker"
wait "$tracker"
"$prefix/bin/horalog" --status >/dev/null 2>&1 && fail "--status answered with no tracker running"
gdbus call --session --dest org.freedesktop.DBus --object-path / \
  --method org.freedesktop.DBus.NameHasOwner org.brannoc.Horalog | grep -q true &&
  fail "--status started a tracker"
out=$(QT_QPA_PLATFORM=xcb "$prefix/bin/horalog" --start 2>&1) || fail "--start with none running: $out"
grep -q "^Counting for e2e" <<<"$out" || fail "--start with none running: $out"
pid=$(gdbus call --session --dest org.freedesktop.DBus --object-path / \
  --method org.freedesktop.DBus.GetConnectionUnixProcessID org.brannoc.Horalog |
  sed -n 's/^(uint32 \([0-9]*\),)$/\1/p')
[ "$(readlink "/proc/$pid/exe")" = "$prefix/bin/horalog" ] || fail "the bus started $(readlink "/proc/$pid/exe")"
"$prefix/bin/horalog" --stop >/dev/null || fail "--stop of the tracker the bus started"
kill "$pid"
for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
out=$("$prefix/bin/horalog" --stop 2>&1) || fail "--stop with none running: $out"
grep -q "^Not counting" <<<"$out" || fail "--stop with none running: $out"
pid=$(gdbus call --session --dest org.freedesktop.DBus --object-path / \
  --method org.freedesktop.DBus.GetConnectionUnixProcessID org.brannoc.Horalog |
  sed -n 's/^(uint32 \([0-9]*\),)$/\1/p')
kill "$pid"
for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
echo "install: passed"
