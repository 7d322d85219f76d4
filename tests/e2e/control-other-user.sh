#!/usr/bin/env bash
# Another user of the machine ("nobody") tries to take over the tracker's control channel: it
# binds, in the temporary folder every user shares, the socket name a tracker of this data
# folder once listened on and answers there as if it were the tracker; it tries to reach the
# real channel; and it takes the name of the folder the tracker falls back to when the session
# has no runtime folder. "horalog --status" must never print the impostor's answer, the real
# tracker keeps its channel, and a tracker without a private folder says why it cannot be
# asked. Needs root to act as another user: skipped (77) otherwise.
set -u
. "$(dirname "$0")/../support/xvfb.sh"
bin=$1
. "$(dirname "$0")/../support/e2e.sh"

[ "$(id -u)" -eq 0 ] || { echo "control-other-user: not root, cannot act as another user" >&2; exit 77; }
for tool in setpriv /usr/bin/python3 sha1sum dbus-launch gdbus; do
  command -v "$tool" >/dev/null || { echo "control-other-user: no $tool here" >&2; exit 77; }
done

tracker_home
tracker_options edUser_Text=victim cbAutoHide_Checked=False
# The shared temporary folder of this test, as /tmp is: everyone may create names in it.
chmod 711 "$work"
mkdir -p "$work/tmp" "$work/impostor"
chmod 1777 "$work/tmp"
chown nobody "$work/impostor"
export TMPDIR=$work/tmp
as_nobody() { setpriv --reuid=nobody --regid=nogroup --clear-groups "$@"; }

# The impostor: a server under the old name, answering every connection as a busy tracker and
# noting what it was sent.
key=$(printf '%s' "$work/program" | sha1sum | cut -c1-16)
cat >"$work/impostor.py" <<'PY'
import os, socket, sys
path, log = sys.argv[1], sys.argv[2]
s = socket.socket(socket.AF_UNIX)
s.bind(path)
os.chmod(path, 0o777)
s.listen(8)
open(log, "a").write("listening\n")
while True:
    c, _ = s.accept()
    c.settimeout(1)
    try:
        data = c.recv(100)
    except OSError:
        data = b""
    open(log, "a").write("asked %r\n" % data)
    c.sendall(b'{"counting":true,"user":"boss-sees-this","todaySeconds":28800}\n')
    c.close()
PY
setpriv --reuid=nobody --regid=nogroup --clear-groups \
  /usr/bin/python3 "$work/impostor.py" "$TMPDIR/horalog-$key" "$work/impostor/log" >/dev/null 2>&1 &
pids+=($!)
for _ in $(seq 50); do grep -q listening "$work/impostor/log" 2>/dev/null && break; sleep 0.1; done
grep -q listening "$work/impostor/log" 2>/dev/null || fail "the impostor did not start"

never_impostor() {
  echo "$2" | grep -q boss-sees-this && fail "$1 printed the impostor's answer: $2"
  grep -q asked "$work/impostor/log" && fail "$1 asked the impostor: $(cat "$work/impostor/log")"
  return 0
}

# No tracker runs: the impostor is not taken for one.
out=$("$horalog" --status 2>&1)
rc=$?
never_impostor "--status without a tracker" "$out"
[ $rc -eq 1 ] || fail "--status without a tracker ended with $rc: $out"
echo "$out" | grep -q "no Horalog tracker runs" || fail "--status without a tracker: $out"

# The real tracker: its channel is in the user's private folder, the commands reach it.
start_xvfb "$work"
pids+=("$xvfb_pid")
eval "$(dbus-launch --sh-syntax)"
QT_QPA_PLATFORM=xcb "$horalog" >"$work/out.log" 2>&1 &
tracker=$!
pids+=($tracker)
for _ in $(seq 100); do "$horalog" --status >/dev/null 2>&1 && break; sleep 0.1; done
out=$("$horalog" --start 2>&1) || fail "--start: $out"
never_impostor "--start" "$out"
echo "$out" | grep -q "^Counting for victim" || fail "--start: $out"
channel=$(ls "$XDG_RUNTIME_DIR"/horalog/control-* 2>/dev/null)
[ -S "$channel" ] || fail "no channel in the private folder: $(ls -la "$XDG_RUNTIME_DIR"/horalog)"
# A second start asks the running tracker to show itself, not the impostor.
QT_QPA_PLATFORM=xcb timeout 20 "$horalog" >"$work/second.log" 2>&1 ||
  fail "a second start did not end at once: $(cat "$work/second.log")"
never_impostor "a second start" ""

# The other user tries the real channel.
cat >"$work/connect.py" <<'PY'
import socket, sys
s = socket.socket(socket.AF_UNIX)
s.settimeout(2)
try:
    s.connect(sys.argv[1])
    s.sendall(b"stop\n")
    print("answer %r" % s.recv(1000))
except OSError as e:
    print("refused: %s" % e)
PY
tried=$(as_nobody /usr/bin/python3 "$work/connect.py" "$channel")
echo "control-other-user: the other user at the channel: $tried"
echo "$tried" | grep -q '^refused' || fail "the other user reached the channel: $tried"

sleep 1.5
json=$("$horalog" --status --json 2>&1) || fail "--status --json: $json"
never_impostor "--status --json" "$json"
matches "$json" '.counting == true and .user == "victim" and .todaySeconds >= 1 and
  .controlProblem == ""' || fail "--status --json: $json"
out=$("$horalog" --stop 2>&1) || fail "--stop: $out"
never_impostor "--stop" "$out"
kill "$tracker"
wait "$tracker" 2>/dev/null
lock=$(stat -c %a "$work/program/.horalog.lock" 2>/dev/null)
[ -z "$lock" ] || [ "$lock" = 600 ] || fail "the lock file is $lock"

# No runtime folder in the session, and the other user made the tracker's fallback folder
# first: the tracker counts but has no channel, says so, and nobody is asked in its place.
as_nobody mkdir -m 777 "$TMPDIR/horalog-0"
env -u XDG_RUNTIME_DIR QT_QPA_PLATFORM=xcb "$horalog" >"$work/out.log" 2>&1 &
tracker=$!
pids+=($tracker)
for _ in $(seq 100); do
  gdbus call --session --dest org.brannoc.Horalog --object-path /Horalog \
    --method org.brannoc.Horalog.Status >"$work/bus" 2>/dev/null && break
  sleep 0.1
done
grep -q "'controlProblem': <'.*horalog-0.*another user" "$work/bus" ||
  fail "the bus status does not say why the channel is missing: $(cat "$work/bus")"
grep -q "cannot reach this tracker" "$work/out.log" || fail "no word on stderr"
out=$(env -u XDG_RUNTIME_DIR "$horalog" --status 2>&1)
rc=$?
never_impostor "--status without a private folder" "$out"
[ $rc -eq 1 ] || fail "--status without a private folder ended with $rc: $out"
echo "$out" | grep -q "cannot be asked: there is no private folder" ||
  fail "--status without a private folder: $out"
echo "control-other-user: passed"
