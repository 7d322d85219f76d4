#!/usr/bin/env bash
# Without a display the tracker and the demo say that they need a graphical desktop session
# and end with status 1, instead of Qt's abort; the commands that talk to a running tracker and
# the help need no display. No start leaves a demo behind that nobody can see: not a first
# start without a display, nor one on the offscreen platform.
set -u
bin=$1
. "$(dirname "$0")/../support/e2e.sh"

tracker_home
cp "$bin/hg2demo" "$work/program/"
demo=$work/program/hg2demo
# A first start: no settings at all, so the tracker would show the demo.
rm -f "$settings"

# The demos started from this test's program folder.
demos() {
  for exe in /proc/[0-9]*/exe; do
    [ "$(readlink "$exe" 2>/dev/null)" = "$demo" ] && echo "${exe%/exe}"
  done
}

# expect STATUS TEXT COMMAND...: runs the command without any display and checks its status
# and that its output holds TEXT and no abort of the toolkit.
expect() {
  local status=$1 text=$2
  shift 2
  out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$@" 2>&1)
  local got=$?
  [ "$got" -eq "$status" ] || fail "$* ended with $got, not $status: $out"
  echo "$out" | grep -q -- "$text" || fail "$* did not say \"$text\": $out"
  echo "$out" | grep -q "Reinstalling" && fail "$* gave the toolkit's abort: $out"
  return 0
}

expect 1 "needs a graphical desktop session" "$horalog"
expect 1 "neither DISPLAY nor WAYLAND_DISPLAY is set" "$horalog"
expect 1 "needs a graphical desktop session" "$demo"
expect 0 "Usage: hg2demo" "$demo" --help
expect 0 "Usage: horalog" "$horalog" --help
expect 1 "no Horalog tracker runs" "$horalog" --status
expect 1 "no Horalog tracker runs" "$horalog" --start
expect 1 "no Horalog tracker runs" "$horalog" --stop
# A display that is named but not there.
expect 1 "the display \":4097\" cannot be opened" env DISPLAY=:4097 "$horalog"
[ -z "$(demos)" ] || fail "a demo runs after the starts without a display"
[ -f "$settings" ] && grep -q '^Version=' "$settings" &&
  fail "a start without a display counted as the first run: $(cat "$settings")"

# On the offscreen platform (a session without X) the tracker runs, but a demo would be unseen.
expect 1 "shows nothing" env QT_QPA_PLATFORM=offscreen "$demo"
QT_QPA_PLATFORM=offscreen "$horalog" >"$work/out.log" 2>&1 &
tracker=$!
pids+=("$tracker")
for _ in $(seq 100); do
  "$horalog" --status >/dev/null 2>&1 && break
  sleep 0.1
done
"$horalog" --status >/dev/null || fail "the offscreen tracker does not answer"
sleep 2
[ -z "$(demos)" ] || fail "the first start on the offscreen platform left an unseen demo: $(demos)"
echo "no-display: passed"
