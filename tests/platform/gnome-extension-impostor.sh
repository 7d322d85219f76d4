#!/usr/bin/env bash
# The real tracker with our Shell extension (the GNOME 43-44 variant, run by a stand-in of the
# shell in gjs) when another program took the extension's bus name first and sends focus news
# of its own invention: the extension says in the shell's log that it cannot own its name,
# and the tracker believes only the shell, so every second goes to the window that the shell
# has in front and none to the impostor's process. Skipped (77) without gjs.
set -u
bin=$1
extension=$2  # the folder of the build's extension variants
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../support/e2e.sh"
for tool in gjs dbus-launch jq; do
  command -v "$tool" >/dev/null || { echo "gnome-extension-impostor: no $tool here" >&2; exit 77; }
done
tracker_home
unset DISPLAY
eval "$(dbus-launch --sh-syntax)"

mkdir -p "$work/clients"
for app in alpha impostor; do
  cp /bin/sleep "$work/clients/$app"
  "$work/clients/$app" 600 &
  pids+=($!)
done
alpha_pid=${pids[-2]}
impostor_pid=${pids[-1]}

gjs -m "$here/gnome-extension-impostor.js" "$impostor_pid" >"$work/impostor.out" \
  2>"$work/impostor.log" &
pids+=($!)
for _ in $(seq 100); do grep -q ready "$work/impostor.out" && break; sleep 0.1; done
grep -q ready "$work/impostor.out" || fail "the impostor did not start: $(cat "$work/impostor.log")"

coproc shell {
  gjs -m "$here/gnome-extension-harness.js" shell legacy \
    "$extension/legacy/horalog@brannoc.org" 2>"$work/shell.log"
}
pids+=("$shell_PID")
read -r -t 10 line <&"${shell[0]}" && [ "$line" = ready ] ||
  fail "the stand-in shell did not start: $(cat "$work/shell.log")"
say() {
  echo "$1" >&"${shell[1]}"
  read -r -t 5 answer <&"${shell[0]}" && [ "$answer" = ok ] || fail "no answer to \"$1\""
}
for _ in $(seq 50); do grep -q 'cannot own' "$work/shell.log" && break; sleep 0.1; done
grep -q 'cannot own the bus name org.brannoc.Horalog.Foreground' "$work/shell.log" ||
  fail "the extension did not say that its name is taken: $(cat "$work/shell.log")"

say "focus $alpha_pid alpha alpha notes"
tracker_options edUser_Text=impostor cbAutoHide_Checked=False cbAutoStartTimer_Checked=True \
  cbPauseIdle_Checked=False
start_tracker QT_QPA_PLATFORM=offscreen HORALOG_FOREGROUND=gnome
status_is '.foregroundSource == "gnome"' || fail "sources: $(status)"
within 50 ".application == \"$work/clients/alpha\" and .foregroundVisible == true" ||
  fail "the window the shell has in front: $(status)"
for _ in $(seq 30); do
  status_is ".application == \"$work/clients/alpha\"" || fail "the impostor was believed: $(status)"
  sleep 0.1
done
stop_tracker
alpha=$(stored_seconds impostor "$work/clients/alpha")
impostor=$(stored_seconds impostor "$work/clients/impostor")
echo "gnome-extension-impostor: alpha ${alpha}s, impostor ${impostor}s"
[ "$impostor" -eq 0 ] && [ "$alpha" -ge 2 ] ||
  fail "alpha ${alpha}s, impostor ${impostor}s: $(cat "$work/program/hg20work.txt")"
grep -q "clients/impostor" "$work/program/hg20task.txt" &&
  fail "the impostor's process is in the catalogue: $(cat "$work/program/hg20task.txt")"
echo "gnome-extension-impostor: passed"
