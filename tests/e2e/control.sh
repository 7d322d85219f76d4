#!/usr/bin/env bash
# The running tracker is started, stopped and asked from outside: by "horalog --start/--stop/
# --status" through its own folder's channel and by the session bus. Without a tracker the
# commands say so and end with status 1. A second part runs the tracker with no X server at
# all (offscreen, as on a Wayland session without X): it still counts, and tells that the
# application in front cannot be seen.
set -u
. "$(dirname "$0")/../support/xvfb.sh"
bin=$1
. "$(dirname "$0")/../support/e2e.sh"

tracker_home
tracker_options edUser_Text=e2e cbAutoHide_Checked=False

# No tracker runs yet.
out=$("$horalog" --status 2>&1)
[ $? -eq 1 ] || fail "--status without a tracker did not end with 1"
echo "$out" | grep -q "no Horalog tracker runs" || fail "--status without a tracker: $out"
"$horalog" --bogus >/dev/null 2>&1
[ $? -eq 2 ] || fail "an unknown option did not end with 2"

start_xvfb "$work"
pids+=("$xvfb_pid")
eval "$(dbus-launch --sh-syntax)"

QT_QPA_PLATFORM=xcb "$horalog" >"$work/out.log" 2>&1 &
tracker=$!
pids+=($tracker)
for _ in $(seq 100); do
  "$horalog" --status >/dev/null 2>&1 && break
  sleep 0.1
done
out=$("$horalog" --status) || fail "--status: $out"
echo "$out" | grep -q "^Not counting; e2e today 0:00:00$" || fail "--status before start: $out"

out=$("$horalog" --start) || fail "--start: $out"
echo "$out" | grep -q "^Counting for e2e" || fail "--start: $out"
sleep 2.5
json=$("$horalog" --status --json) || fail "--status --json: $json"
matches "$json" '.counting == true and .user == "e2e" and .todaySeconds >= 1 and
  .paused == false and .foregroundVisible == true' || fail "--status --json: $json"

# The same tracker on the session bus.
bus=$(gdbus call --session --dest org.brannoc.Horalog --object-path /Horalog \
  --method org.brannoc.Horalog.Status) || fail "no Status on the session bus"
echo "$bus" | grep -q "'counting': <true>" || fail "bus Status: $bus"
echo "$bus" | grep -q "'user': <'e2e'>" || fail "bus Status: $bus"
gdbus monitor --session --dest org.brannoc.Horalog >"$work/signals" 2>&1 &
monitor=$!
pids+=($monitor)
sleep 0.5
gdbus call --session --dest org.brannoc.Horalog --object-path /Horalog \
  --method org.brannoc.Horalog.Stop >/dev/null || fail "no Stop on the session bus"
sleep 1.5
grep -q "StatusChanged" "$work/signals" || fail "no StatusChanged after Stop: $(cat "$work/signals")"
json=$("$horalog" --status --json)
matches "$json" '.counting == false and .todaySeconds >= 1' ||
  fail "after Stop: $json"
out=$("$horalog" --stop) || fail "a second --stop: $out"
grep -aq "^\[e2e	" "$work/program/hg20work.txt" || fail "the stop saved nothing"

kill "$tracker"
wait "$tracker" 2>/dev/null
"$horalog" --stop >/dev/null 2>&1
[ $? -eq 1 ] || fail "--stop after the tracker ended did not end with 1"

# No X server at all: counting goes on, the application in front is unknown and said to be so.
env -u DISPLAY QT_QPA_PLATFORM=offscreen "$horalog" >"$work/out.log" 2>&1 &
pids+=($!)
for _ in $(seq 100); do
  "$horalog" --status >/dev/null 2>&1 && break
  sleep 0.1
done
"$horalog" --start >/dev/null || fail "--start without X"
sleep 2.5
json=$("$horalog" --status --json)
matches "$json" '.counting == true and .foregroundVisible == false and .application == ""' \
  || fail "without X: $json"
out=$("$horalog" --status)
echo "$out" | grep -q "Application: unknown" || fail "without X: $out"
"$horalog" --stop >/dev/null
echo "control: passed"
