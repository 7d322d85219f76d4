#!/usr/bin/env bash
# The real tracker on a Hyprland session, whose IPC sockets a stand-in of this test plays (no
# Hyprland package here): two programs take turns in front, each one's seconds land under its
# executable in the store, and Hyprland is asked about the window only when its events say
# that the front changed, not every second.
set -u
bin=$1
here=$(cd "$(dirname "$0")" && pwd)
. "$(dirname "$0")/../support/e2e.sh"

tracker_home
unset DISPLAY WAYLAND_DISPLAY
sig=v0.41.2_1700000000_$$
mkdir -p "$work/clients"
coproc hypr { /usr/bin/python3 "$here/fake_hyprland.py" "$XDG_RUNTIME_DIR/hypr/$sig" 2>"$work/hypr.log"; }
pids+=("$hypr_PID")
read -r -t 10 line <&"${hypr[0]}" || fail "the stand-in did not start: $(cat "$work/hypr.log")"
say() {
  echo "$1" >&"${hypr[1]}"
  read -r -t 5 answer <&"${hypr[0]}" || fail "no answer to \"$1\""
}
# Two programs: copies of sleep under two names; a third, named after this run, is told by
# its class alone.
gamma=gamma$$
for app in alpha beta $gamma; do
  cp /bin/sleep "$work/clients/$app"
  "$work/clients/$app" 600 &
  pids+=($!)
done
alpha_pid=${pids[-3]}
beta_pid=${pids[-2]}

say none
tracker_options edUser_Text=hypr cbAutoHide_Checked=False cbAutoStartTimer_Checked=True \
  cbPauseIdle_Checked=False
XDG_SESSION_TYPE=wayland XDG_CURRENT_DESKTOP=Hyprland HYPRLAND_INSTANCE_SIGNATURE=$sig \
  QT_QPA_PLATFORM=offscreen "$horalog" >"$work/out.log" 2>&1 &
tracker=$!
pids+=($tracker)
within 100 '.counting == true' || fail "the tracker did not start counting"
status_is '.foregroundSource == "hyprland" and .idleSource == "none"' || fail "sources: $(status)"
# A window whose process is not told: its class names the program; without a class it is
# unseen, not the program seen before.
say "front 0 $gamma a game"
within 20 ".application == \"$work/clients/$gamma\" and .foregroundVisible == true" ||
  fail "by class: $(status)"
say "front 0 - nameless"
within 20 '.application == "" and .foregroundVisible == false' ||
  fail "nameless: $(status)"
say asked
before=$answer

say "front $alpha_pid alpha notes, a draft"; t0=$(now)
within 20 ".application == \"$work/clients/alpha\"" || fail "alpha: $(status)"
sleep 3
say "title notes, the second draft"
sleep 1
say "front $beta_pid beta news"; t1=$(now)
within 20 ".application == \"$work/clients/beta\"" || fail "beta: $(status)"
sleep 2.5
say "front $alpha_pid alpha notes, a draft"; t2=$(now)
sleep 2
t3=$(now)
say asked
asked=$((answer - before))
"$horalog" --stop >/dev/null || fail "--stop"
kill "$tracker"
wait "$tracker" 2>/dev/null

alpha=$(stored_seconds hypr "$work/clients/alpha")
beta=$(stored_seconds hypr "$work/clients/beta")
inAlpha=$(echo "$t1 - $t0 + $t3 - $t2" | bc)
inBeta=$(echo "$t2 - $t1" | bc)
echo "hyprland: alpha in front ${inAlpha}s, stored ${alpha}s; beta in front ${inBeta}s, stored ${beta}s; $asked questions in $(echo "$t3 - $t0" | bc | cut -c1-4) s"
echo "$alpha $inAlpha $beta $inBeta" |
  awk '{ exit !($1 >= $2 - 2 && $1 <= $2 + 1 && $3 >= $4 - 2 && $3 <= $4 + 1) }' ||
  fail "stored alpha ${alpha}s for ${inAlpha}s, beta ${beta}s for ${inBeta}s: $(cat "$work/program/hg20work.txt")"
# Four changes: one question each (two events per change may ask twice).
[ "$asked" -ge 4 ] && [ "$asked" -le 8 ] || fail "Hyprland was asked $asked times for 4 changes"
days_add_up
echo "hyprland: the turns passed"

# A Hyprland that never answers a request, and one whose answer never ends: the tracker gives
# up on the question, keeps its memory, and asks again until it is answered.
tracker_options edUser_Text=hang cbAutoHide_Checked=False cbAutoStartTimer_Checked=True \
  cbPauseIdle_Checked=False
say "front $alpha_pid alpha notes"
XDG_SESSION_TYPE=wayland XDG_CURRENT_DESKTOP=Hyprland HYPRLAND_INSTANCE_SIGNATURE=$sig \
  QT_QPA_PLATFORM=offscreen "$horalog" >"$work/out.log" 2>&1 &
tracker=$!
pids+=($tracker)
within 100 ".counting == true and .application == \"$work/clients/alpha\"" ||
  fail "the tracker did not start counting alpha: $(status)"
say silent
say "front $beta_pid beta news"
sleep 2
say normal
within 100 ".application == \"$work/clients/beta\"" ||
  fail "an unanswered question was never asked again: $(status)"
rss() { awk '/^VmRSS:/ { print $2 }' "/proc/$tracker/status"; }
before=$(rss)
say flood
say "front $alpha_pid alpha notes"
peak=$before
for _ in $(seq 30); do
  sleep 0.1
  kb=$(rss)
  [ "$kb" -gt "$peak" ] && peak=$kb
done
say normal
echo "hyprland: resident ${before} kB before an endless answer, at most ${peak} kB during 3 s of it"
[ $((peak - before)) -lt 65536 ] || fail "an endless answer grew the tracker from ${before} kB to ${peak} kB"
within 100 ".application == \"$work/clients/alpha\"" ||
  fail "after an endless answer the tracker never asked again: $(status)"
"$horalog" --stop >/dev/null || fail "--stop"
kill "$tracker"
wait "$tracker" 2>/dev/null
days_add_up
echo "hyprland: passed"
