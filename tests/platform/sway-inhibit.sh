#!/usr/bin/env bash
# A playing video on sway: a window that holds an idle inhibitor, as video players do. sway 1.7
# tells idle times only through org_kde_kwin_idle, which the inhibitor holds back: the tracker
# says so in its status (plain and JSON), no pause comes while the window plays, and the pause
# comes once it is gone. Runs sway as "nobody" under root, as sway.sh does. Skipped (77)
# without sway.
set -u
bin=$1
. "$(dirname "$0")/../support/e2e.sh"
. "$(dirname "$0")/../support/sway.sh"

need_sway

tracker_home
unset DISPLAY
start_sway sway

# The video: on the screen, holding its inhibitor.
"$bin/e2e_idle_inhibitor" >"$work/inhibitor.log" 2>&1 &
inhibitor=$!
pids+=($inhibitor)
for _ in $(seq 100); do grep -q inhibiting "$work/inhibitor.log" && break; sleep 0.1; done
grep -q inhibiting "$work/inhibitor.log" || fail "the inhibitor did not start: $(cat "$work/inhibitor.log")"
matches "$(swaymsg -s "$sock" -t get_tree)" '[.. | .app_id? | select(. == "idle-inhibitor")] | length == 1' ||
  fail "the inhibitor's window is not on the screen"

tracker_options edUser_Text=video cbAutoHide_Checked=False cbAutoStartTimer_Checked=True \
  cbPauseIdle_Checked=True edPauseIdle_Value=1
start_tracker QT_QPA_PLATFORM=offscreen
status_is '.idleSource == "kde-idle" and .idleHonoursInhibitors == true' ||
  fail "the status does not say that the idle time honours inhibitors: $(status)"
text=$("$horalog" --status)
echo "$text" | grep -q "a playing video" || fail "the plain status does not say it: $text"
echo "sway-inhibit: $(echo "$text" | grep '^Idle time')"

# A minute and a quarter without input while the video plays: still counting.
start=$(now)
sleep 75
json=$(status)
matches "$json" '.counting == true and .paused == false' ||
  fail "paused while the inhibitor was held: $json"
echo "sway-inhibit: no pause after 75 s without input while the video played"

# The video ends: the minute without input now pauses counting.
kill "$inhibitor"
wait "$inhibitor" 2>/dev/null
ended=$(now)
within 900 '.paused == true and .pauseReason == "away"' || fail "no pause after the video: $(status)"
echo "sway-inhibit: paused $(echo "$(now) - $ended" | bc) s after the video ended, $(echo "$(now) - $start" | bc) s without input"
stop_tracker
echo "sway-inhibit: passed"
