#!/usr/bin/env bash
# The real tracker counts on an Xvfb of this test's own, started with Enter in the user field
# as a user would start it; then the X server dies under it. The running count must be in the
# store when the program has ended.
set -u
. "$(dirname "$0")/../support/xvfb.sh"
bin=$1
work=$(mktemp -d)
xvfb=
tracker=
cleanup() {
  [ -n "$tracker" ] && kill -9 "$tracker" 2>/dev/null
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "display-lost: $*" >&2; exit 1; }

mkdir -p "$work/program" "$work/config/Brannoc" "$work/data" "$work/runtime"
chmod 700 "$work/runtime"
cp "$bin/horalog" "$work/program/"
printf '[General]\nVersion=2.0\n\n[Options]\nedUser_Text=e2e\ncbAutoHide_Checked=False\n' \
  >"$work/config/Brannoc/Horalog.conf"

# Two X servers started at the same moment by tests running side by side can still trip over
# each other's display: a tracker that could not connect gets a fresh server, once.
for attempt in 1 2; do
  start_xvfb "$work"
  xvfb=$xvfb_pid
  XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" XDG_RUNTIME_DIR="$work/runtime" \
    QT_QPA_PLATFORM=xcb "$work/program/horalog" >"$work/out.log" 2>&1 &
  tracker=$!
  window=
  for _ in $(seq 300); do
    window=$(xdotool search --onlyvisible --name '^Horalog 2.0$' 2>/dev/null | head -n1)
    [ -n "$window" ] && break
    kill -0 "$tracker" 2>/dev/null || break
    sleep 0.1
  done
  [ -n "$window" ] && break
  if [ "$attempt" = 2 ] || ! grep -qE "could not connect to display|cannot be opened" "$work/out.log"; then
    cat "$work/out.log" >&2
    fail "no window"
  fi
  echo "display-lost: the tracker found no X server at $DISPLAY; again on a new one" >&2
  kill "$xvfb" 2>/dev/null
  wait "$xvfb" 2>/dev/null
  rm -f "$work/display"
done
sleep 0.5
xdotool windowfocus --sync "$window"
# the user field has the focus: Enter starts counting
xdotool key Return
sleep 4
kill "$xvfb"
wait "$xvfb" 2>/dev/null
xvfb=
for _ in $(seq 100); do kill -0 "$tracker" 2>/dev/null || break; sleep 0.1; done
kill -0 "$tracker" 2>/dev/null && fail "the tracker still runs without its display"
tracker=

store="$work/program/hg20work.txt"
[ -f "$store" ] || { cat "$work/out.log" >&2; fail "nothing was saved"; }
cat "$store"
total=$(grep -a '^total=' "$store" | head -n1 | cut -d= -f2)
seconds=$(echo "$total" | awk -F: '{ print $1 * 3600 + $2 * 60 + $3 }')
echo "display-lost: stored total $total"
# about 4 s; a loaded machine may take a second or two to start counting after the key
[ "$seconds" -ge 1 ] && [ "$seconds" -le 6 ] || fail "stored total $total, expected about 4 s"
grep -aq "^\[e2e	" "$store" || fail "no section of user e2e"
echo "display-lost: passed"
