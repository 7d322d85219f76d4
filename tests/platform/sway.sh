#!/usr/bin/env bash
# The real tracker on a headless sway, as a Wayland session without Xwayland gives it: two
# Wayland clients take turns in front, and each one's seconds land under its executable in the
# store, first through sway's IPC, then through the generic wlroots protocol
# (HORALOG_FOREGROUND=wlr). Then, through sway's idle protocol, a minute without input pauses
# counting and takes the minute back, and a key press (wtype) resumes it; a running swaylock
# pauses it as the lock. An empty workspace's seconds are nobody's (unknown_task). The session's
# end (sway goes) leaves the window in front its seconds and every day's tasks adding up to its
# total, through either source. The tracker runs on Qt's offscreen platform: its own window
# would otherwise take the focus from the clients; last, on a sway with Xwayland, it runs on X
# and its window comes back where it was left, which sway does not do for an X window itself.
# sway refuses to run as root: under root it runs as "nobody", and the tracker and the clients
# reach its sockets as root. Skipped (77) without sway, wtype or Qt's Wayland platform.
set -u
bin=$1
. "$(dirname "$0")/../support/e2e.sh"
. "$(dirname "$0")/../support/sway.sh"

need_sway wayland wtype

tracker_home
unset DISPLAY
mkdir -p "$work/clients"
start_sway sway

# Two applications: copies of one client under two names, whose app ids are those names. The
# names are this run's own: the generic protocol finds a program by its name among all running
# processes, and tests running side by side may start clients of the same kind.
alpha=alpha$$
beta=beta$$
for app in $alpha $beta; do
  cp "$bin/e2e_wayland_client" "$work/clients/$app"
  QT_QPA_PLATFORM=wayland "$work/clients/$app" "$app document" >"$work/$app.log" 2>&1 &
  pids+=($!)
done
for _ in $(seq 100); do
  [ "$(swaymsg -s "$sock" -t get_tree | jq "[.. | .app_id? | select(. == \"$alpha\" or . == \"$beta\")] | length")" = 2 ] && break
  sleep 0.1
done
matches "$(swaymsg -s "$sock" -t get_tree)" \
  "[.. | .app_id? | select(. == \"$alpha\" or . == \"$beta\")] | length == 2" ||
  fail "the clients did not appear: $(cat "$work/$alpha.log" "$work/$beta.log")"

front() {
  local out
  out=$(swaymsg -s "$sock" "[app_id=$1] focus" 2>&1) ||
    fail "cannot focus $1: $out; $(swaymsg -s "$sock" -t get_tree | jq -c '[.. | .app_id? // empty]'); $(cat "$work/$1.log")"
}
# turns SOURCE USER: alpha, beta, alpha in front for about 4, 3 and 2 s; the seconds stored must
# be those in front within a second: sway tells each switch as it happens, and the store keeps
# whole seconds and leaves out the fraction. Alpha's last turn ends at the stop, a little after
# this script's last clock reading.
turns() {
  local source=$1 user=$2 started t0 t1 t2 t3 t4
  tracker_options "edUser_Text=$user" cbAutoHide_Checked=False cbAutoStartTimer_Checked=True \
    cbPauseIdle_Checked=False
  # Counting starts on an empty workspace: nothing in front.
  swaymsg -s "$sock" workspace 2 >/dev/null
  started=$(now)
  start_tracker "${@:3}" QT_QPA_PLATFORM=offscreen
  status_is ".foregroundSource == \"$source\" and .foregroundVisible == true" || fail "$source: $(status)"
  front $alpha; t0=$(now)
  within 20 ".application == \"$work/clients/$alpha\"" ||
    fail "$source: alpha in front, status $(status)"
  sleep 3.5
  front $beta; t1=$(now)
  within 20 ".application == \"$work/clients/$beta\"" ||
    fail "$source: beta in front, status $(status)"
  sleep 2.5
  front $alpha; t2=$(now)
  sleep 2
  # An empty workspace: nothing is in front, and its seconds are nobody's.
  swaymsg -s "$sock" workspace 3 >/dev/null; t3=$(now)
  within 20 '.application == "" and .foregroundVisible == true' ||
    fail "$source: an empty workspace in front, status $(status)"
  sleep 9.5
  t4=$(now)
  stop_tracker
  local inAlpha inBeta inNothing
  inAlpha=$(echo "$t1 - $t0 + $t3 - $t2" | bc)
  inBeta=$(echo "$t2 - $t1" | bc)
  inNothing=$(echo "$t4 - $t3" | bc)
  stored_as_in_front "through $source, alpha" "$user" "$work/clients/$alpha" "$inAlpha" "$inAlpha" 1
  stored_as_in_front "through $source, beta" "$user" "$work/clients/$beta" "$inBeta" "$inBeta" 0.2
  # Nothing was in front before the first turn too, from a moment before the tracker counted.
  stored_as_in_front "through $source, nothing (unknown_task) after them" "$user" unknown_task \
    "$inNothing" "$(echo "$t4 - $t3 + $t0 - $started" | bc)" 1
  days_add_up
}

turns sway sway-user
turns wlr wlr-user HORALOG_FOREGROUND=wlr
echo "sway: the foreground through IPC and through the generic protocol passed"

# The lock: a running swaylock (a stand-in under that name) pauses counting, its end resumes.
tracker_options edUser_Text=lock cbAutoHide_Checked=False cbAutoStartTimer_Checked=True \
  cbPauseIdle_Checked=False
start_tracker QT_QPA_PLATFORM=offscreen
status_is '.lockSource == "locker" and .idleSource == "kde-idle"' ||
  fail "sources: $(status)"
cp /bin/sleep "$work/swaylock"
"$work/swaylock" 60 &
locker=$!
pids+=($locker)
within 40 '.paused == true and .pauseReason == "screensaver"' || fail "swaylock did not pause: $(status)"
kill "$locker"
within 40 '.counting == true and .paused == false' || fail "the end of swaylock did not resume: $(status)"
stop_tracker
echo "sway: the locker passed"

# Idle: one minute without input pauses counting and takes the minute back; a key resumes.
tracker_options edUser_Text=idle cbAutoHide_Checked=False cbAutoStartTimer_Checked=True \
  cbPauseIdle_Checked=True edPauseIdle_Value=1
wtype -k Shift_L
start_tracker QT_QPA_PLATFORM=offscreen
last=$(now)
within 700 '.paused == true and .pauseReason == "away"' || fail "no pause for being away: $(status)"
paused=$(now)
delay=$(echo "$paused - $last - 60" | bc)
json=$(status)
echo "sway: paused $delay s after the minute; status $json"
matches "$json" '.todaySeconds <= 5' || fail "the minute was not taken back: $json"
wtype -k Shift_L
within 30 '.counting == true and .paused == false' || fail "input did not resume: $(status)"
stop_tracker
echo "sway: the idle pause passed"

# session_end SOURCE ASSIGNMENT...: the session ends, sway goes while alpha is in front. Alpha
# keeps its seconds up to sway's end, and the day's tasks still add up to its total.
session_end() {
  local source=$1 user=end-$1 t0 t1
  tracker_options "edUser_Text=$user" cbAutoHide_Checked=False cbAutoStartTimer_Checked=True \
    cbPauseIdle_Checked=False
  start_tracker "${@:2}" QT_QPA_PLATFORM=offscreen
  status_is ".foregroundSource == \"$source\"" || fail "session end: $source: $(status)"
  front $alpha; t0=$(now)
  within 20 ".application == \"$work/clients/$alpha\"" ||
    fail "session end: $source: alpha, status $(status)"
  sleep 3
  # Ended as a crash ends it: sway tells nothing first.
  kill -KILL "$sway_pid"; t1=$(now)
  within 50 '.foregroundVisible == false' || fail "session end: $source: sway ended, status $(status)"
  sleep 2
  stop_tracker
  # The generic protocol's loss is seen by the next second's step, up to a second late.
  stored_as_in_front "session end: $source: alpha, until sway ended" "$user" "$work/clients/$alpha" \
    "$(echo "$t1 - $t0" | bc)" "$(echo "$t1 - $t0" | bc)" 1.5
  days_add_up
}
session_end sway
# The same through the generic protocol, on a sway of its own with alpha on it.
start_sway sway2
QT_QPA_PLATFORM=wayland "$work/clients/$alpha" "$alpha document" >"$work/$alpha.log" 2>&1 &
pids+=($!)
for _ in $(seq 100); do
  matches "$(swaymsg -s "$sock" -t get_tree)" "[.. | .app_id? | select(. == \"$alpha\")] | length == 1" && break
  sleep 0.1
done
session_end wlr HORALOG_FOREGROUND=wlr
echo "sway: the session end passed"

# sway with Xwayland, the tracker's window on X: sway centres a floating X window whatever
# place it asks for, and the window still comes back where it was left, start after start.
command -v Xwayland >/dev/null && command -v xwininfo >/dev/null && command -v xhost >/dev/null ||
  { echo "sway: no Xwayland, xhost or xwininfo here, the window's place on Xwayland is not checked"; echo "sway: passed"; exit 0; }
# Where a system made no folder for X's sockets yet, the one it would make.
[ -d /tmp/.X11-unix ] || mkdir -m 1777 /tmp/.X11-unix
start_sway swayx xwayland
place_of() {  # the main window's top left corner on X, once it is shown
  local id
  for _ in $(seq 100); do
    id=$(DISPLAY=$xdisplay xwininfo -root -tree 2>/dev/null | awk '/"Horalog 2.0"/ { print $1; exit }')
    [ -n "$id" ] && DISPLAY=$xdisplay xwininfo -id "$id" | grep -q 'IsViewable' && break
    sleep 0.1
  done
  [ -n "$id" ] || fail "Xwayland: no window of the tracker"
  # sway places it, the tracker puts it back within two seconds
  sleep 3
  DISPLAY=$xdisplay xwininfo -id "$id" | awk '/Absolute upper-left X/ { x = $4 } /Absolute upper-left Y/ { y = $4 } END { print x "," y }'
}
tracker_options edUser_Text=place cbAutoHide_Checked=False cbAutoStartTimer_Checked=True \
  cbPauseIdle_Checked=False 'NormPos="100,100,332,278"'
for run in 1 2; do
  start_tracker DISPLAY="$xdisplay" QT_QPA_PLATFORM=xcb
  at=$(place_of)
  echo "sway: Xwayland: start $run, the window at $at"
  [ "$at" = "100,100" ] || fail "Xwayland: start $run: the window is at $at, not where it was left (100,100)"
  stop_tracker
  grep -q '^NormPos="100,100,' "$settings" || fail "Xwayland: the place stored: $(grep NormPos "$settings")"
done
echo "sway: passed"
