#!/usr/bin/env bash
# The real tracker (run under tests/support/with-a11y) shows a reminder and the ringing alarm
# as desktop notifications, on a stand-in notification service of the session bus: the
# reminder with its text, the alarm with a Stop action. Stop chosen on the notification stops
# the ringing, which the tracker shows by taking the alarm's notification away.
set -u
bin=$1
here=$(cd "$(dirname "$0")" && pwd)
. "$(dirname "$0")/../support/e2e.sh"

tracker_home
# Counting starts at once, a half-hour reminder is due in a few seconds, and the countdown
# service is shown with 0 minutes entered.
tracker_options edUser_Text=e2e cbAutoHide_Checked=False cbAutoStartTimer_Checked=True \
  cbPauseIdle_Checked=False mnServiceHoralog_Checked=False mnServiceCountDown_Checked=True \
  edTimeCountDown_Text=0
printf '[e2e\t%s]\r\ntotal=00:29:57\r\n' "$(date +%Y_%-m_%-d)" >"$work/program/hg20work.txt"

coproc service { /usr/bin/python3 "$here/notification_service.py" 2>"$work/service.log"; }
pids+=("$service_PID")
read -r -t 10 line <&"${service[0]}" || fail "the stand-in service did not start: $(cat "$work/service.log")"
[ "$line" = ready ] || fail "stand-in service: $line"
# next KIND SECONDS: the next line of the service that starts with KIND, into $line.
next() {
  local end=$((SECONDS + $2))
  while [ $SECONDS -lt $end ]; do
    read -r -t $((end - SECONDS + 1)) line <&"${service[0]}" || break
    echo "service: $line"
    case "$line" in "$1 "*) return 0 ;; esac
  done
  fail "no \"$1\" from the notification service within $2 s"
}

QT_QPA_PLATFORM=xcb "$horalog" >"$work/out.log" 2>&1 &
pids+=($!)

next notify 20
echo "$line" | grep -q '|Take a break for 5 minutes|$' || fail "the reminder: $line"

/usr/bin/python3 "$here/press_button.py" Horalog "Count Down" Start || fail "no countdown Start"
next notify 10
read -r _ id urgency timeout rest <<<"$line"
[ "$urgency" = 2 ] && [ "$timeout" = 0 ] || fail "the alarm is not urgent and lasting: $line"
echo "$rest" | grep -q '^Count Down|Time is up!*|stop,Stop$' || fail "the alarm: $line"
echo "invoke $id stop" >&"${service[1]}"
next close 10
[ "$line" = "close $id" ] || fail "the tracker closed another notification: $line"
echo "notifications: passed"
