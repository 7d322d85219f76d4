#!/usr/bin/env bash
# A restricted program is ended for the user who runs the tracker only. The tracker runs as
# root, who may signal every process of the machine: its own copy of the restricted program is
# ended, while the same executable run by "nobody", and a program whose path differs in case
# only, keep running the whole time.
set -u
. "$(dirname "$0")/../support/xvfb.sh"
bin=$1
. "$(dirname "$0")/../support/e2e.sh"

if [ "$(id -u)" -ne 0 ]; then
  echo "restricted-owner: needs root to run a process as another user, skipped"
  exit 77
fi
command -v setpriv >/dev/null || { echo "restricted-owner: no setpriv, skipped"; exit 77; }

tracker_home
# The other user reaches the programs, nothing else of the test's.
chmod 711 "$work"
mkdir -p "$work/games"
chmod 755 "$work/games"
cp "$(command -v sleep)" "$work/games/game"
cp "$(command -v sleep)" "$work/games/Game"
chmod 755 "$work/games/game" "$work/games/Game"
printf '%s\tGame\t6\r\n' "$work/games/game" >"$work/program/hg20task.txt"
tracker_options edUser_Text=e2e cbAutoHide_Checked=False cbAutoStartTimer_Checked=True

"$work/games/game" 600 &
own=$!
pids+=($own)
setpriv --reuid=nobody --regid=nogroup --clear-groups "$work/games/game" 600 &
other=$!
pids+=($other)
"$work/games/Game" 600 &
cased=$!
pids+=($cased)
sleep 0.2
kill -0 "$other" 2>/dev/null || fail "the other user's program did not start"
[ "$(stat -c %U /proc/$other)" = nobody ] || fail "the other program is not nobody's"

start_xvfb "$work"
pids+=("$xvfb_pid")
start_tracker QT_QPA_PLATFORM=xcb

for _ in $(seq 50); do
  kill -0 "$own" 2>/dev/null || break
  sleep 0.1
done
kill -0 "$own" 2>/dev/null && fail "the user's own restricted program still runs"
wait "$own" 2>/dev/null
# Many walks later the others still run.
sleep 3
kill -0 "$other" 2>/dev/null || fail "the other user's program was ended"
kill -0 "$cased" 2>/dev/null || fail "a program whose path differs in case was ended"
stop_tracker
echo "restricted-owner: the user's program ended, nobody's and the other-cased one left alone"
