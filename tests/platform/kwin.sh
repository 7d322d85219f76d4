#!/usr/bin/env bash
# The real tracker on a headless KWin (KDE Plasma's compositor) with Xwayland, as a Plasma
# Wayland session gives it: the tracker runs on Xwayland, a native Wayland client and an X
# client take turns in front (activated by a one-shot KWin script), and each one's seconds land
# under its executable in the store, seen through the tracker's own KWin script. Then a minute
# without input pauses counting (the idle time through ext-idle-notify) and takes the minute
# back, input (KWin's SimulateUserActivity) resumes it; a KWin that starts anew gets the script
# again, org.freedesktop.ScreenSaver's Lock pauses counting, and a tracker started before KWin
# waits for it. Along the way: a stale copy of the tracker's own script is unloaded before it
# loads its own, the tracker unloads its script as it ends, two trackers of two data folders
# each keep their own script, the window in front that closes leaves the next windows their
# seconds, and an empty virtual desktop counts as nothing in front.
# KWin runs with its own session bus, runtime folder and X display. Skipped (77) without KWin,
# Xwayland, xlogo or Qt's Wayland platform.
set -u
bin=$1
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../support/e2e.sh"

for tool in kwin_wayland Xwayland xlogo xdpyinfo python3 jq gdbus dbus-launch bc; do
  command -v "$tool" >/dev/null || { echo "kwin: no $tool here" >&2; exit 77; }
done
ls /usr/lib/*/qt6/plugins/platforms/libqwayland-generic.so >/dev/null 2>&1 ||
  { echo "kwin: no Qt Wayland platform here" >&2; exit 77; }

tracker_home
unset DISPLAY
mkdir -p "$work/home" "$work/kwin" "$work/clients"
eval "$(dbus-launch --sh-syntax)"
display=
trap 'e2e_cleanup; [ -n "$display" ] && rm -f "/tmp/.X$display-lock" "/tmp/.X11-unix/X$display"' EXIT

# kwin_wayland carries a file capability, which a container refuses to exec: a plain copy runs.
# It keeps its name, for KWin loads its own Qt platform only into a program of that name.
# Painting without OpenGL costs a fraction of llvmpipe's CPU.
cp /usr/bin/kwin_wayland "$work/kwin/kwin_wayland"
kwin() {  # OBJECT METHOD ARGS...: a call to KWin's scripting
  gdbus call -e -d org.kde.KWin -o "$1" -m "$2" "${@:3}"
}
start_kwin() {  # ARGS...: KWin with these arguments, up and answering
  HOME=$work/home KWIN_COMPOSE=Q "$@" --virtual --socket horalog-kwin --width 1280 --height 800 \
    >>"$work/kwin.log" 2>&1 &
  kwin_pid=$!
  pids+=($kwin_pid)
  for _ in $(seq 200); do
    [ -s "$work/display" ] && display=$(cat "$work/display")
    [ -S "$XDG_RUNTIME_DIR/horalog-kwin" ] &&
      kwin /Scripting org.kde.kwin.Scripting.isScriptLoaded x >/dev/null 2>&1 && return
    sleep 0.05
  done
  cat "$work/kwin.log" >&2
  fail "KWin did not start"
}
start_kwin "$here/xwayland-display.py" "$work/display" "$work/kwin/kwin_wayland" --xwayland
export WAYLAND_DISPLAY=horalog-kwin XDG_SESSION_TYPE=wayland XDG_CURRENT_DESKTOP=KDE
xdisplay=:$display

# Two native Wayland clients (the app id is the file name) and an X client, one that does not
# state its pid (KWin reports 0 for it; the tracker asks Xwayland). xclock and xeyes would not
# do: they refuse the focus, and KWin never makes them active.
for app in alpha beta gamma; do
  cp "$bin/e2e_wayland_client" "$work/clients/$app"
  QT_QPA_PLATFORM=wayland "$work/clients/$app" "$app document" >"$work/$app.log" 2>&1 &
  pids+=($!)
done
for _ in $(seq 100); do xdpyinfo -display "$xdisplay" >/dev/null 2>&1 && break; sleep 0.05; done
cp "$(command -v xlogo)" "$work/clients/xlogo"
DISPLAY=$xdisplay "$work/clients/xlogo" >"$work/xlogo.log" 2>&1 &
pids+=($!)

# run_script NAME TEXT: runs TEXT once as a KWin script, then unloads it.
run_script() {
  local file=$work/$1.js
  printf '%s\n' "$2" >"$file"
  kwin /Scripting org.kde.kwin.Scripting.unloadScript "$1" >/dev/null
  local id
  id=$(kwin /Scripting org.kde.kwin.Scripting.loadScript "$file" "$1" | tr -dc '0-9-')
  [ -n "$id" ] && [ "$id" -ge 0 ] || fail "KWin refused the script $1"
  kwin "/$id" org.kde.kwin.Script.run >/dev/null 2>&1 ||
    kwin "/Scripting/Script$id" org.kde.kwin.Script.run >/dev/null || fail "cannot run $1"
  kwin /Scripting org.kde.kwin.Scripting.unloadScript "$1" >/dev/null
}
front() {  # CLASS: brings the window of that resource class to the front
  run_script horalog-test-front "
    var all = workspace.clientList ? workspace.clientList() : workspace.windowList();
    for (var i = 0; i < all.length; ++i) {
      if (String(all[i].resourceClass) != '$1') continue;
      if (workspace.activeClient !== undefined) workspace.activeClient = all[i];
      else workspace.activeWindow = all[i];
    }"
}

# Turns: the Wayland client for about 4 s, then the X client for about 3 s, and a second Wayland
# client after them, so that each turn ends with a switch, not with the stop. The script tells
# the tracker of each switch as it happens, so the time counted for a turn is its length; the
# store keeps whole seconds and leaves out the fraction, so what is stored is less by under a
# second (and this script's own clock readings are a few hundredths apart from the switches).
tracker_options edUser_Text=turns cbAutoHide_Checked=False cbAutoStartTimer_Checked=True \
  cbPauseIdle_Checked=False
# A copy left loaded by a tracker of this data folder that crashed holds the script's name:
# KWin 5 refuses a second script of the same name, so the tracker must unload it first. The
# name is the tracker's own, after its data folder (here its program folder).
script_name() {  # DATA_FOLDER: the name of that tracker's script in KWin
  printf 'horalog-foreground-%s' "$(printf '%s' "$1" | sha1sum | cut -c1-16)"
}
own_script=$(script_name "$work/program")
printf '// stale\n' >"$work/stale.js"
kwin /Scripting org.kde.kwin.Scripting.loadScript "$work/stale.js" "$own_script" >/dev/null
start_tracker QT_QPA_PLATFORM=xcb DISPLAY="$xdisplay"
status_is '.foregroundSource == "kwin" and .idleSource == "ext-idle-notify" and
  .lockSource == "dbus"' || fail "sources: $(status)"
turn() {  # CLASS SECONDS: CLASS in front, seen by the tracker, for SECONDS; says how long
  local from to
  from=$(now)
  front "$1"
  within 20 ".application == \"$work/clients/$1\" and .foregroundVisible == true" ||
    fail "$1 in front, status $(status)"
  sleep "$2"
  to=$(now)
  front beta
  echo "$to - $from" | bc
  within 20 ".application == \"$work/clients/beta\"" || fail "beta in front, status $(status)"
}
inAlpha=$(turn alpha 3.5) || exit 1
inX=$(turn xlogo 2.5) || exit 1
stop_tracker
# Left loaded, the script would call a tracker that is gone at every change of window.
kwin /Scripting org.kde.kwin.Scripting.isScriptLoaded "$own_script" | grep -q false ||
  fail "the tracker left its script loaded in KWin"
stored_as_in_front "alpha (Wayland)" turns "$work/clients/alpha" "$inAlpha" "$inAlpha" 0.2
stored_as_in_front "xlogo (X)" turns "$work/clients/xlogo" "$inX" "$inX" 0.2
grep -q "alpha document" "$work/program/hg20task.txt" ||
  fail "the catalogue did not learn the Wayland window's title: $(cat "$work/program/hg20task.txt")"

# Two trackers of two data folders in one session: the second one's script does not replace
# the first one's, and the second one that ends unloads only its own.
tracker_options edUser_Text=two cbAutoHide_Checked=False cbAutoStartTimer_Checked=True \
  cbPauseIdle_Checked=False
start_tracker QT_QPA_PLATFORM=offscreen
mkdir -p "$work/program2"
cp "$bin/horalog" "$work/program2/"
QT_QPA_PLATFORM=offscreen "$work/program2/horalog" >"$work/out2.log" 2>&1 &
second=$!
pids+=($second)
second_is() {  # FILTER: the second tracker's status matches
  local json
  json=$("$work/program2/horalog" --status --json 2>/dev/null) && matches "$json" "$1"
}
for _ in $(seq 100); do
  second_is '.counting == true and .foregroundVisible == true' && break
  sleep 0.1
done
kwin /Scripting org.kde.kwin.Scripting.isScriptLoaded "$(script_name "$work/program2")" |
  grep -q true || fail "the second tracker has no script in KWin: $(cat "$work/out2.log")"
front alpha
within 20 ".application == \"$work/clients/alpha\"" || fail "first tracker, alpha: $(status)"
for _ in $(seq 20); do second_is ".application == \"$work/clients/alpha\"" && break; sleep 0.1; done
second_is ".application == \"$work/clients/alpha\"" || fail "second tracker, alpha"
kill "$second"
wait "$second" 2>/dev/null
front beta
within 20 ".application == \"$work/clients/beta\"" ||
  fail "the first tracker lost its script with the second: $(status)"
kwin /Scripting org.kde.kwin.Scripting.isScriptLoaded "$own_script" | grep -q true ||
  fail "the first tracker's script was unloaded"
stop_tracker

# The window in front closes: a client killed while in front (the window is gone before KWin
# tells anything about the next one). The next three windows in front each get their seconds.
tracker_options edUser_Text=close cbAutoHide_Checked=False cbAutoStartTimer_Checked=True \
  cbPauseIdle_Checked=False
start_tracker QT_QPA_PLATFORM=xcb DISPLAY="$xdisplay"
cp "$bin/e2e_wayland_client" "$work/clients/gone"
QT_QPA_PLATFORM=wayland "$work/clients/gone" "closing soon" >"$work/gone.log" 2>&1 &
gone=$!
pids+=($gone)
for _ in $(seq 50); do
  front gone
  status_is ".application == \"$work/clients/gone\"" && break
  sleep 0.1
done
status_is ".application == \"$work/clients/gone\"" || fail "gone in front: $(status)"
kill "$gone"
wait "$gone" 2>/dev/null
closeTurns=()
for app in beta xlogo gamma; do
  from=$(now)
  front "$app"
  within 20 ".application == \"$work/clients/$app\"" ||
    fail "$app in front after a window closed: $(status)"
  sleep 5
  closeTurns+=("$(echo "$(now) - $from" | bc)")
done
front alpha
within 20 ".application == \"$work/clients/alpha\"" || fail "alpha after the close: $(status)"
stop_tracker
i=0
for app in beta xlogo gamma; do
  stored_as_in_front "after a window closed, $app" close "$work/clients/$app" \
    "${closeTurns[$i]}" "${closeTurns[$i]}" 0.2
  i=$((i + 1))
done
stored=$(stored_seconds close "$work/clients/gone")
[ "$stored" -le 3 ] || fail "the closed window kept the time: ${stored}s"

# An empty virtual desktop: nothing in front, the time is unknown_task, not the last window's.
tracker_options edUser_Text=empty cbAutoHide_Checked=False cbAutoStartTimer_Checked=True \
  cbPauseIdle_Checked=False
start_tracker QT_QPA_PLATFORM=xcb DISPLAY="$xdisplay"
desktop() {  # N: shows virtual desktop N (of two)
  run_script horalog-test-desktop "
    if (workspace.desktops !== undefined && workspace.desktops < 2) workspace.desktops = 2;
    workspace.currentDesktop = $1;"
}
front alpha
within 20 ".application == \"$work/clients/alpha\"" || fail "alpha before the empty desktop: $(status)"
sleep 2
from=$(now)
desktop 2
within 40 '.application == "" and .foregroundVisible == true' ||
  fail "an empty desktop is not nothing in front: $(status)"
sleep 8
# Nothing is in front until the first desktop's window comes back, as this returns.
desktop 1
inNothing=$(echo "$(now) - $from" | bc)
front beta
within 20 ".application == \"$work/clients/beta\"" || fail "beta after the empty desktop: $(status)"
stop_tracker
stored_as_in_front "an empty desktop (unknown_task)" empty unknown_task "$inNothing" "$inNothing" 0.2
alpha=$(stored_seconds empty "$work/clients/alpha")
echo "kwin: alpha ${alpha}s around the empty desktop"
[ "$alpha" -le 5 ] || fail "the empty desktop counted for alpha: ${alpha}s"

# Idle: one minute without input pauses counting and takes the minute back; input resumes.
tracker_options edUser_Text=idle cbAutoHide_Checked=False cbAutoStartTimer_Checked=True \
  cbPauseIdle_Checked=True edPauseIdle_Value=1
start_tracker QT_QPA_PLATFORM=xcb DISPLAY="$xdisplay"
front alpha
simulate() {
  gdbus call -e -d org.freedesktop.ScreenSaver -o /ScreenSaver \
    -m org.freedesktop.ScreenSaver.SimulateUserActivity >/dev/null || fail "SimulateUserActivity"
}
simulate
last=$(now)
within 700 '.paused == true and .pauseReason == "away"' || fail "no pause for being away: $(status)"
paused=$(now)
delay=$(echo "$paused - $last - 60" | bc)
json=$(status)
echo "kwin: paused ${delay}s after the minute; status $json"
echo "$delay" | awk '{ exit !($1 <= 2) }' || fail "the pause came ${delay}s after the minute"
matches "$json" '.todaySeconds <= 5' || fail "the minute was not taken back: $json"
simulate
within 30 '.counting == true and .paused == false' || fail "input did not resume: $(status)"
stop_tracker

# A KWin that starts anew has lost every script: the tracker loads its own again. The tracker
# runs off X here, for Xwayland and its clients end with KWin.
tracker_options edUser_Text=restart cbAutoHide_Checked=False cbAutoStartTimer_Checked=True \
  cbPauseIdle_Checked=False
start_tracker QT_QPA_PLATFORM=offscreen
within 100 '.counting == true and .foregroundSource == "kwin"' || fail "restart: $(status)"
kill "$kwin_pid"
wait "$kwin_pid" 2>/dev/null
start_kwin "$work/kwin/kwin_wayland"
QT_QPA_PLATFORM=wayland "$work/clients/beta" "beta again" >"$work/beta2.log" 2>&1 &
pids+=($!)
within 100 ".application == \"$work/clients/beta\" and .foregroundVisible == true" ||
  fail "after KWin started anew: $(status)"

# The lock: org.freedesktop.ScreenSaver's Lock pauses counting.
gdbus call -e -d org.freedesktop.ScreenSaver -o /ScreenSaver -m org.freedesktop.ScreenSaver.Lock \
  >/dev/null || fail "Lock"
locked=$(now)
within 30 '.paused == true and .pauseReason == "screensaver"' || fail "the lock did not pause: $(status)"
echo "kwin: the lock paused counting after $(echo "$(now) - $locked" | bc)s"
stop_tracker

# A tracker that starts before KWin (or while it starts anew) waits for it, rather than
# counting the whole session as unknown.
kill "$kwin_pid"
wait "$kwin_pid" 2>/dev/null
tracker_options edUser_Text=early cbAutoHide_Checked=False cbAutoStartTimer_Checked=True \
  cbPauseIdle_Checked=False
start_tracker QT_QPA_PLATFORM=offscreen
within 100 '.counting == true and .foregroundSource == "kwin" and .foregroundVisible == false' ||
  fail "before KWin: $(status)"
start_kwin "$work/kwin/kwin_wayland"
QT_QPA_PLATFORM=wayland "$work/clients/alpha" "alpha again" >"$work/alpha2.log" 2>&1 &
pids+=($!)
within 100 ".application == \"$work/clients/alpha\" and .foregroundVisible == true" ||
  fail "KWin came after the tracker: $(status)"
stop_tracker
echo "kwin: passed"
