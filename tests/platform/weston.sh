#!/usr/bin/env bash
# The real tracker on a headless weston, a compositor that tells other programs nothing: the
# application in front is unseen and counted as unknown, no source tells the idle time (so no
# pause for being away can fire) and the status says so. Then, with no platform named, the
# tracker's windows go to Qt's Wayland platform on weston, and to X when an X server is there
# too (as Xwayland would be). Skipped (77) without weston.
set -u
bin=$1
. "$(dirname "$0")/../support/e2e.sh"

command -v weston >/dev/null || { echo "weston: not installed" >&2; exit 77; }
tracker_home
unset DISPLAY
weston --backend=headless-backend.so --socket=horalog-weston --width=1280 --height=800 \
  --idle-time=0 >"$work/weston.log" 2>&1 &
pids+=($!)
for _ in $(seq 100); do [ -S "$XDG_RUNTIME_DIR/horalog-weston" ] && break; sleep 0.05; done
[ -S "$XDG_RUNTIME_DIR/horalog-weston" ] || { cat "$work/weston.log" >&2; fail "weston did not start"; }
export WAYLAND_DISPLAY=horalog-weston XDG_SESSION_TYPE=wayland XDG_CURRENT_DESKTOP=weston

tracker_options edUser_Text=weston cbAutoHide_Checked=False cbAutoStartTimer_Checked=True \
  cbPauseIdle_Checked=True edPauseIdle_Value=1
start_tracker QT_QPA_PLATFORM=offscreen
sleep 2
json=$(status)
echo "weston: $json"
matches "$json" '.counting == true and .foregroundVisible == false and .application == "" and
  .foregroundSource == "none" and .idleSource == "none" and .lockSource == "dbus"' ||
  fail "status: $json"
text=$("$horalog" --status)
echo "$text" | grep -q "^Application: unknown" || fail "status text: $text"
echo "$text" | grep -q "^Idle time: unknown" || fail "status text: $text"
stop_tracker

# No platform named: Qt's Wayland platform (where installed), and the tracker counts there.
if ls /usr/lib/*/qt6/plugins/platforms/libqwayland-generic.so >/dev/null 2>&1; then
  start_tracker -u QT_QPA_PLATFORM
  stop_tracker
fi
# An X server besides: the windows go to X.
. "$(dirname "$0")/../support/xvfb.sh"
start_xvfb "$work"
pids+=("$xvfb_pid")
start_tracker -u QT_QPA_PLATFORM
for _ in $(seq 50); do
  xdotool search --onlyvisible --name '^Horalog 2.0$' >/dev/null 2>&1 && break
  sleep 0.1
done
xdotool search --onlyvisible --name '^Horalog 2.0$' >/dev/null 2>&1 ||
  fail "no tracker window on the X server beside weston"
stop_tracker
echo "weston: passed"
