#!/usr/bin/env bash
# The real tracker on Qt's Wayland platform, on a headless sway without Xwayland, counting;
# then sway ends under it: by SIGTERM, by "swaymsg exit", by SIGKILL, and by SIGTERM to sway
# and the tracker at once (as at the end of a session). Qt ends the program when its Wayland
# connection breaks; every second counted until then must be in the store.
# sway refuses to run as root: under root it runs as "nobody", and the tracker reaches its
# socket as root. Skipped (77) without sway or Qt's Wayland platform.
set -u
bin=$1
. "$(dirname "$0")/../support/e2e.sh"
. "$(dirname "$0")/../support/sway.sh"

need_sway wayland

tracker_home
unset DISPLAY

# ending HOW: the tracker counts a few seconds for user HOW, sway ends that way, and the
# tracker with it; the store holds at least every second the tracker last said it counted.
ending() {
  local how=$1
  start_sway "sway-$how"
  tracker_options "edUser_Text=$how" cbAutoHide_Checked=False cbAutoStartTimer_Checked=True \
    cbPauseIdle_Checked=False
  start_tracker QT_QPA_PLATFORM=wayland
  sleep 4
  local told
  told=$(status | jq .todaySeconds)
  [ -n "$told" ] || fail "$how: no status"
  case $how in
    sigterm) kill -TERM "$sway_pid" ;;
    exit) swaymsg exit >/dev/null 2>&1 ;;
    sigkill) kill -KILL "$sway_pid" ;;
    logout) kill -TERM "$sway_pid" "$tracker" ;;
  esac
  wait "$sway_pid" 2>/dev/null
  local ended=
  for _ in $(seq 150); do
    kill -0 "$tracker" 2>/dev/null || { ended=1; break; }
    sleep 0.1
  done
  [ -n "$ended" ] || fail "$how: the tracker still runs without its compositor"
  wait "$tracker" 2>/dev/null
  [ -f "$work/program/hg20work.txt" ] || fail "$how: the tracker said ${told}s, nothing was stored"
  local stored
  stored=$(stored_seconds "$how" total)
  echo "sway-end: $how: the tracker said ${told}s, the store holds ${stored}s"
  [ "$stored" -ge "$told" ] && [ "$stored" -le $((told + 3)) ] ||
    fail "$how: the tracker said ${told}s, the store holds ${stored}s: $(cat "$work/program/hg20work.txt" 2>/dev/null)"
}

for how in sigterm exit sigkill logout; do ending "$how"; done
echo "sway-end: passed"
