#!/usr/bin/env bash
# The real horalog.exe under Wine, used as a person would: started in a folder of its own
# (its data beside it, as a portable copy keeps it), a user typed into its window, Return
# starts counting, Wine's notepad.exe and winemine.exe in front about ten seconds each (made
# active with xdotool under openbox), "horalog.exe --status --json" asked from the command
# line, then the window closed with its close button. The store (hg20work.txt) must hold each program's
# seconds under its Windows path within a second of what was measured here, and the
# catalogue (hg20task.txt) their names. With HORALOG_SHOTS=FOLDER, screenshots of the window
# and of the tray menu go there.
#
#   tracker-under-wine.sh BUILD_FOLDER      (DISPLAY: an X server; scripts/windows/test gives one)
set -euo pipefail

build="$1"
root="$(cd "$(dirname "$0")/../../.." && pwd)"
run=("$root/scripts/windows/wine-run" --prefix "$build/wine")
export WINEPREFIX="$build/wine" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
shots="${HORALOG_SHOTS:-}"

say() { echo "tracker-under-wine: $*" >&2; }
fail() {
  say "$*"
  exit 1
}

[ -f "$build/bin/horalog.exe" ] || fail "no horalog.exe in $build/bin"
work="$(mktemp -d)"
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

# The program's folder: the build's files, linked, so that the data it keeps beside itself
# is this test's alone; the languages compiled into it by lngtool.exe.
app="$work/Horalog"
mkdir -p "$app"
cp -rs "$build/bin/." "$app/"
rm -f "$app"/*_tests.exe "$app"/hg20work.txt "$app"/hg20task.txt "$app"/.horalog.lock
for lang in native Deutsch Francais; do
  "${run[@]}" "$build/bin/lngtool.exe" build "$(winepath -w "$root/lang/$lang.txt" 2>/dev/null)" \
    -o "$(winepath -w "$app/$lang.lng" 2>/dev/null)" >/dev/null || fail "lngtool.exe $lang failed"
done
horalog="$app/horalog.exe"

# Settings of earlier runs go; the first start's demo has been seen.
"${run[@]}" reg delete 'HKCU\Software\Brannoc' /f >/dev/null 2>&1 || true
"${run[@]}" reg add 'HKCU\Software\Brannoc\Horalog' /v Version /d 2.0 /f >/dev/null ||
  fail "cannot write the registry"

. "$(dirname "$0")/wine-desktop.sh"
start_window_manager
start_wine_programs
"${run[@]}" "$horalog" >"$work/horalog.log" 2>&1 &
tracker=$!
pids+=($tracker)

# The X window of a Wine program by its class, or by its name.
window_of() {
  local id
  for _ in $(seq 150); do
    id="$(xdotool search --onlyvisible "$@" 2>/dev/null | head -n 1 || true)"
    if [ -n "$id" ]; then
      echo "$id"
      return
    fi
    sleep 0.2
  done
  fail "no window ($*)"
}
notepad="$(window_of --classname notepad.exe)"
winemine="$(window_of --classname winemine.exe)"
main="$(window_of --classname horalog.exe)"

status() { "${run[@]}" "$horalog" --status --json 2>&1 | tr -d '\r'; }

front() {
  xdotool windowactivate --sync "$1" >/dev/null 2>&1 || xdotool windowactivate "$1"
}

# A user typed into the window's field; Return starts counting.
front "$main"
sleep 1
if [ -n "$shots" ]; then import -window root "$shots/wine-main-window.png"; fi
# The field is the window's first row, under the caption; its text (the log-on name) is
# replaced by the user's.
read -r width height < <(xdotool getwindowgeometry --shell "$main" |
  awk -F= '/WIDTH/ { w = $2 } /HEIGHT/ { h = $2 } END { print w, h }')
say "main window ${width}x${height}"
xdotool mousemove --window "$main" $((width / 3)) $((height * 2 / 5)) click 1
sleep 0.3
xdotool key ctrl+a
xdotool type --delay 50 anna
xdotool key Return
for _ in $(seq 50); do
  status | grep -q '"counting":true' && break
  sleep 0.2
done
answer="$(status)"
say "status: $answer"
echo "$answer" | grep -q '"counting":true' || fail "not counting after Return: $answer"
echo "$answer" | grep -q '"user":"anna"' || fail "not counting for anna: $answer"

now() { date +%s.%N; }
# Each time is taken just before the activation that begins a stretch, so that every stretch
# holds one activation's delay at its start and one at its end.
t0="$(now)"
front "$notepad"
sleep 10
t1="$(now)"
front "$winemine"
sleep 10
answer="$(status)"
say "status: $answer"
echo "$answer" | grep -qi 'winemine.exe' || fail "winemine is not the application in front: $answer"
t2="$(now)"
# Counting hid the window into the tray. A second start of the program ends at once and
# brings the running tracker's window back.
timeout 60 "${run[@]}" "$horalog" >/dev/null 2>&1 || fail "the second start did not end at once"
[ "$(status | grep -o '"user":"[a-z]*"')" = '"user":"anna"' ] || fail "the first tracker is gone"
main="$(window_of --classname horalog.exe)"
# The tray menu, where Wine shows its tray (a window of explorer.exe); its first item, Restore,
# takes it away again.
systray="$(xdotool search --onlyvisible --classname explorer.exe 2>/dev/null | head -n 1 || true)"
if [ -n "$shots" ] && [ -n "$systray" ]; then
  xdotool windowactivate "$systray" 2>/dev/null || true
  xdotool mousemove --window "$systray" 10 10 click 3
  sleep 1
  import -window root "$shots/wine-tray-menu.png"
  # The menu opens at the pointer.
  xdotool mousemove_relative 25 12 click 1
fi
main="$(window_of --classname horalog.exe)"
front "$main"
sleep 0.5
if [ -n "$shots" ]; then import -window root "$shots/wine-counting.png"; fi
# The close button, the caption's rightmost.
xdotool mousemove --window "$main" $((width - 8)) 8 click 1
# Running, and not a process that ended and waits to be reaped.
alive() {
  local state
  state="$(ps -o stat= -p "$1" 2>/dev/null | tr -d " " || true)"
  [ -n "$state" ] && [ "${state#Z}" = "$state" ]
}
for _ in $(seq 100); do
  alive "$tracker" || break
  sleep 0.1
done
if alive "$tracker"; then fail "the tracker did not end on its close button"; fi

store="$app/hg20work.txt"
catalogue="$app/hg20task.txt"
[ -f "$store" ] || fail "no store beside the program"
say "store:"
tr -d '\r' <"$store" >&2
say "catalogue:"
tr -d '\r' <"$catalogue" >&2 || fail "no catalogue beside the program"

# Seconds of a program in the store: its value "hh:nn:ss" under its Windows path.
stored_seconds() {
  tr -d '\r' <"$store" | grep -i "^C:\\\\windows\\\\system32\\\\$1=" | head -n 1 |
    sed 's/.*=//' | awk -F: '{ print $1 * 3600 + $2 * 60 + $3 }'
}
check() {
  local program="$1" measured="$2" got
  got="$(stored_seconds "$program")"
  [ -n "$got" ] || fail "$program is not in the store"
  # The store keeps whole seconds with the fraction left out (up to a second less), and the
  # tracker sees a switch at its next half-second step (half a second either way).
  if ! awk -v a="$got" -v b="$measured" 'BEGIN { exit !(a > b - 1.5 && a < b + 1) }'; then
    fail "$program: $got s stored, $measured s in front"
  fi
  say "$program: $got s stored, $measured s in front"
}
check notepad.exe "$(awk -v a="$t0" -v b="$t1" 'BEGIN { printf "%.1f", b - a }')"
check winemine.exe "$(awk -v a="$t1" -v b="$t2" 'BEGIN { printf "%.1f", b - a }')"
for program in notepad.exe winemine.exe; do
  tr -d '\r' <"$catalogue" | grep -qi "^C:\\\\windows\\\\system32\\\\$program	[^	]" ||
    fail "$program has no name in the catalogue"
done

# Counting again, then the session ends (what logging off sends every program): what was
# counted since is saved before Windows ends the tracker.
total() { tr -d '\r' <"$store" | grep '^total=' | head -n 1 | sed 's/.*=//' | awk -F: '{ print $1 * 3600 + $2 * 60 + $3 }'; }
before="$(total)"
"${run[@]}" "$horalog" >>"$work/horalog.log" 2>&1 &
tracker=$!
pids+=($tracker)
main="$(window_of --classname horalog.exe)"
front "$main"
sleep 1
xdotool mousemove --window "$main" $((width / 3)) $((height * 2 / 5)) click 1
xdotool key Return
for _ in $(seq 50); do
  status | grep -q '"counting":true' && break
  sleep 0.2
done
status | grep -q '"counting":true' || fail "not counting again"
sleep 4
say "wineboot --end-session"
timeout 60 wineboot --end-session >/dev/null 2>&1 || true
for _ in $(seq 100); do
  alive "$tracker" || break
  sleep 0.1
done
if alive "$tracker"; then fail "the tracker outlived the session"; fi
after="$(total)"
say "total before $before s, after the session's end $after s"
[ "$after" -ge $((before + 4)) ] || fail "the seconds before the session's end were not saved"
say "all steps passed"
