#!/usr/bin/env bash
# The desktop's lock (logind's LockedHint) and screen saver service (org.freedesktop.ScreenSaver)
# pause counting within about a second of coming on, and their end resumes it. Both are
# stand-ins on private buses that announce each change with the signal the real services send;
# while nothing changes they are not asked every second.
# With "no-session" logind has no session for the tracker: it is not asked every second either,
# and the screen saver still pauses counting.
set -u
. "$(dirname "$0")/../support/xvfb.sh"
bin=$1
variant=${2:-}
here=$(cd "$(dirname "$0")" && pwd)
. "$(dirname "$0")/../support/e2e.sh"

tracker_home
tracker_options edUser_Text=e2e cbAutoHide_Checked=False cbAutoStartTimer_Checked=True cbPauseIdle_Checked=False

start_xvfb "$work"
pids+=("$xvfb_pid")
eval "$(dbus-launch --sh-syntax)"
# A bus of our own stands in for the system bus.
dbus-daemon --session --nofork --print-address=3 3>"$work/system-bus" >/dev/null 2>&1 &
pids+=($!)
for _ in $(seq 100); do [ -s "$work/system-bus" ] && break; sleep 0.1; done
export DBUS_SYSTEM_BUS_ADDRESS=$(head -n1 "$work/system-bus")

args=()
[ "$variant" = no-session ] && args=(--no-session)
coproc services { /usr/bin/python3 "$here/desktop_services.py" "${args[@]}" 2>"$work/services.log"; }
pids+=("$services_PID")
read -r -t 10 line <&"${services[0]}" || fail "the stand-in services did not start: $(cat "$work/services.log")"
[ "$line" = ready ] || fail "stand-in services: $line"
say() {
  echo "$1" >&"${services[1]}"
  read -r -t 5 line <&"${services[0]}" || fail "no answer to \"$1\""
  echo "$line"
}

QT_QPA_PLATFORM=xcb "$horalog" >"$work/out.log" 2>&1 &
pids+=($!)
within 100 '.counting == true' || fail "the tracker did not start counting"
sleep 5
read -r locked active < <(say calls)
[ "$locked" -le 2 ] && [ "$active" -le 2 ] ||
  fail "the services were asked $locked and $active times in about 5 s of counting"

sources=(saver lock)
[ "$variant" = no-session ] && sources=(saver)
for service in "${sources[@]}"; do
  say "$service on" >/dev/null
  within 20 '.counting == false and .paused == true and .pauseReason == "screensaver"' ||
    fail "$service on: $("$horalog" --status --json)"
  say "$service off" >/dev/null
  within 20 '.counting == true and .paused == false' ||
    fail "$service off: $("$horalog" --status --json)"
done
exit 0
