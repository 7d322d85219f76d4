#!/usr/bin/env bash
# The real tracker counts on an Xvfb of this test's own, started with Enter in the user field
# as a user would start it; then the X server dies under it. The running count must be in the
# store when the program has ended.
set -u
bin=$1
. "$(dirname "$0")/../support/xvfb.sh"
. "$(dirname "$0")/../support/e2e.sh"

tracker_home
tracker_options edUser_Text=e2e cbAutoHide_Checked=False

# Two X servers started at the same moment by tests running side by side can still trip over
# each other's display: a tracker that could not connect gets a fresh server, once.
for attempt in 1 2; do
  start_xvfb "$work"
  pids+=("$xvfb_pid")
  QT_QPA_PLATFORM=xcb "$horalog" >"$work/out.log" 2>&1 &
  tracker=$!
  pids+=("$tracker")
  window=$(window_titled 'Horalog 2.0' 300 "$tracker") && break
  [ "$attempt" = 1 ] && grep -qE "could not connect to display|cannot be opened" "$work/out.log" ||
    fail "no window"
  echo "display-lost: the tracker found no X server at $DISPLAY; again on a new one" >&2
  kill "$xvfb_pid" 2>/dev/null
  wait "$xvfb_pid" 2>/dev/null
  rm -f "$work/display"
done
sleep 0.5
xdotool windowfocus --sync "$window"
# the user field has the focus: Enter starts counting
xdotool key Return
within 50 '.counting == true' || fail "Enter did not start counting: $(status)"
sleep 4
told=$(status | jq .todaySeconds)
kill "$xvfb_pid"
wait "$xvfb_pid" 2>/dev/null
for _ in $(seq 100); do kill -0 "$tracker" 2>/dev/null || break; sleep 0.1; done
kill -0 "$tracker" 2>/dev/null && fail "the tracker still runs without its display"
wait "$tracker" 2>/dev/null

store=$work/program/hg20work.txt
[ -f "$store" ] || fail "nothing was saved"
cat "$store"
stored=$(stored_seconds e2e total)
echo "display-lost: the tracker said ${told}s, the store holds ${stored}s"
# about 4 s; at least what the tracker told before its display went
[ "$stored" -ge "$told" ] && [ "$stored" -ge 1 ] && [ "$stored" -le 6 ] ||
  fail "the tracker said ${told}s, the store holds ${stored}s, expected about 4 s"
echo "display-lost: passed"
