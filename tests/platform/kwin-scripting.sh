#!/usr/bin/env bash
# The tracker and KWin's scripting, played by a stand-in on a private session bus: a KWin that
# owns its name and never answers leaves the tracker answering from its start; a KWin that
# refuses the script is given up after a few tries, and the status says why; and, as root,
# another user (nobody) who plants links or folders in the shared temporary folder, with no
# session runtime folder, never gets a file of ours written through them nor a script of
# theirs loaded into KWin. That part is skipped, with a message, when the test is not root.
set -u
bin=$1
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../support/e2e.sh"

for tool in jq dbus-launch bc; do
  command -v "$tool" >/dev/null || { echo "kwin-scripting: no $tool here" >&2; exit 77; }
done
/usr/bin/python3 -c 'from gi.repository import Gio' 2>/dev/null ||
  { echo "kwin-scripting: no python3-gi here" >&2; exit 77; }

tracker_home
unset DISPLAY
eval "$(dbus-launch --sh-syntax)"
export XDG_SESSION_TYPE=wayland XDG_CURRENT_DESKTOP=KDE QT_QPA_PLATFORM=offscreen
tracker_options edUser_Text=kwin cbAutoHide_Checked=False cbAutoStartTimer_Checked=True \
  cbPauseIdle_Checked=False

fake=
start_fake() {  # LOG [hang]: the stand-in, owning org.kde.KWin
  coproc fake_kwin { exec /usr/bin/python3 "$here/fake_kwin.py" "$@" 2>"$work/fake.log"; }
  fake=$fake_kwin_PID
  pids+=($fake)
  read -r -t 10 _ <&"${fake_kwin[0]}" || fail "the stand-in did not start: $(cat "$work/fake.log")"
}
stop_fake() {
  kill "$fake"
  wait "$fake" 2>/dev/null
}
ask_seconds() {  # how long --status took to answer, or "none"
  local from
  from=$(now)
  "$horalog" --status --json >/dev/null 2>&1 || { echo none; return; }
  echo "$(now) - $from" | bc
}

# A KWin that never answers: the tracker starts counting and answers at once, again and again,
# while its questions to KWin wait.
start_fake "$work/hang.log" hang
from=$(now)
env "$horalog" >"$work/out.log" 2>&1 &
tracker=$!
pids+=($tracker)
within 40 '.counting == true' || fail "with a hanging KWin the tracker did not answer"
took=$(echo "$(now) - $from" | bc)
echo "kwin-scripting: with a hanging KWin the tracker answered after ${took}s"
# KWin is asked for 5 s before the tracker gives up a question: an answer before that was
# not held up by KWin.
echo "$took" | awk '{ exit !($1 < 4) }' || fail "with a hanging KWin the first answer took ${took}s"
status_is '.foregroundSource == "kwin" and .foregroundVisible == false and .application == ""' ||
  fail "with a hanging KWin: $(status)"
slowest=0
for _ in $(seq 12); do
  took=$(ask_seconds)
  [ "$took" != none ] || fail "the tracker stopped answering while KWin hangs"
  slowest=$(echo "if ($took > $slowest) $took else $slowest" | bc)
  sleep 1
done
echo "kwin-scripting: slowest answer in 12 s of a hanging KWin: ${slowest}s"
grep -q '^held' "$work/hang.log" || fail "the tracker never asked the hanging KWin"
echo "$slowest" | awk '{ exit !($1 < 2) }' || fail "an answer took ${slowest}s while KWin hangs"
"$horalog" --stop >/dev/null || fail "--stop"
kill "$tracker"
wait "$tracker" 2>/dev/null
stop_fake

# A KWin that refuses the script, asked again for a while: the tracker gives up and says why.
start_fake "$work/refuse.log" refuse
start_tracker
within 150 '.foregroundSource == "none" and (.foregroundProblem | test("KWin refused"))' ||
  fail "a KWin that refuses the script: $(status)"
loads=$(grep -c '^load' "$work/refuse.log")
echo "kwin-scripting: KWin refused the script $loads times, then: $(status | jq -r .foregroundProblem)"
[ "$loads" -ge 2 ] && [ "$loads" -le 10 ] || fail "the script was offered $loads times"
stop_tracker
stop_fake

if [ "$(id -u)" -ne 0 ]; then
  echo "kwin-scripting: another user's links and folders need root to test; skipped"
  echo "kwin-scripting: passed"
  exit 0
fi

# No runtime folder of the session: what would be private goes to the temporary folder, which
# is shared (sticky, writable by all) and where nobody was first.
shared=$work/shared
mkdir -p "$shared"
chmod 1777 "$shared"
chmod 711 "$work"
export TMPDIR=$shared
unset XDG_RUNTIME_DIR
printf 'precious\n' >"$work/victim"
as_nobody() { setpriv --reuid=nobody --regid=nogroup --clear-groups "$@"; }
tag=$(printf '%s' "$work/program" | sha1sum | cut -c1-16)

# 1. Links where the tracker used to write its script, and Qt's runtime folder taken: the script
#    goes into a folder of root's own, and the victim stays as it was.
as_nobody mkdir -m 700 "$shared/runtime-root"
as_nobody ln -s "$work/victim" "$shared/horalog-kwin.js"
as_nobody ln -s "$work/victim" "$shared/kwin-$tag.js"
start_fake "$work/load.log"
start_tracker
for _ in $(seq 50); do grep -q '^run' "$work/load.log" 2>/dev/null && break; sleep 0.1; done
load=$(grep '^load' "$work/load.log" | tail -1)
echo "kwin-scripting: with nobody's links: $load"
[ "$(cat "$work/victim")" = precious ] || fail "the victim file was written: $(head -c 200 "$work/victim")"
case "$load" in
  "load $shared/horalog-0/kwin-$tag.js horalog-foreground-$tag owner=0 mode=600 link=no folder_owner=0 folder_mode=700") ;;
  *) fail "KWin was told to load a file another user may control: ${load:-nothing}" ;;
esac
status_is '.foregroundSource == "kwin" and .foregroundProblem == ""' || fail "with nobody's links: $(status)"
stop_tracker
stop_fake
rm -rf "$shared/horalog-0"

# 2. The tracker's private folder made first by nobody (with a link inside): no KWin source,
#    and the status says why.
as_nobody mkdir -m 777 "$shared/horalog-0"
as_nobody ln -s "$work/victim" "$shared/horalog-0/kwin-$tag.js"
start_fake "$work/taken.log"
# The control socket would live in the same folder, so "horalog --status" cannot reach this
# tracker and says why; the session bus still can.
bus_status() { gdbus call --session -d org.brannoc.Horalog -o /Horalog -m org.brannoc.Horalog.Status 2>/dev/null; }
"$horalog" >"$work/out.log" 2>&1 &
tracker=$!
pids+=($tracker)
for _ in $(seq 100); do bus_status | grep -q "'counting': <true>" && break; sleep 0.1; done
sleep 1
json=$(bus_status)
text=$("$horalog" --status 2>&1) && fail "--status answered through nobody's folder: $text"
echo "kwin-scripting: with nobody's folder: $json"
[ "$(cat "$work/victim")" = precious ] || fail "the victim file was written through nobody's folder"
[ ! -s "$work/taken.log" ] || fail "KWin was asked with nobody's folder there: $(cat "$work/taken.log")"
grep -q "'foregroundSource': <'none'>" <<<"$json" &&
  grep -q "'foregroundProblem': <'KWin is not asked: no private folder[^']*horalog-0[^']*another user" <<<"$json" ||
  fail "the status does not say why KWin is not asked: $json"
grep -q "cannot be asked" <<<"$text" || fail "--status does not say why it cannot ask: $text"
kill "$tracker"
wait "$tracker" 2>/dev/null
echo "kwin-scripting: passed"
