#!/usr/bin/env bash
# The store's folder becomes read-only between Start and Stop (a remounted disk). The counted
# time stays in the tracker through the failed stop, a new start and a second failed stop;
# once the folder is writable again, ending the session writes every second of it.
set -u
. "$(dirname "$0")/../support/xvfb.sh"
bin=$1
. "$(dirname "$0")/../support/e2e.sh"

tracker_home
tracker_options edUser_Text=e2e cbAutoHide_Checked=False
folder=$work/program
mounted=0
unmount() { [ $mounted -eq 1 ] && umount "$folder" 2>/dev/null; mounted=0; }
trap 'unmount; e2e_cleanup' EXIT

# A read-only remount needs the right to mount; without it there is nothing to test here.
mkdir -p "$work/probe"
if ! mount --bind "$work/probe" "$work/probe" 2>/dev/null; then
  echo "read-only-store: cannot mount here, skipped"
  exit 77
fi
umount "$work/probe"

start_xvfb "$work"
pids+=("$xvfb_pid")
QT_QPA_PLATFORM=xcb "$horalog" >"$work/out.log" 2>&1 &
tracker=$!
pids+=($tracker)
for _ in $(seq 100); do
  "$horalog" --status >/dev/null 2>&1 && break
  sleep 0.1
done
seconds() { "$horalog" --status --json | jq -r .todaySeconds; }

"$horalog" --start >/dev/null || fail "--start"
sleep 3
mount --bind "$folder" "$folder" && mount -o remount,ro,bind "$folder" || fail "no read-only remount"
mounted=1
touch "$folder/probe" 2>/dev/null && fail "the folder is still writable"
sleep 2
"$horalog" --stop >/dev/null || fail "--stop on a read-only folder"
first=$(seconds)
[ "$first" -ge 4 ] || fail "counted $first s before the first stop"
"$horalog" --start >/dev/null || fail "a new start"
sleep 3
[ "$(seconds)" -gt "$first" ] || fail "the new start lost the unsaved $first s: $(seconds)"
"$horalog" --stop >/dev/null || fail "the second --stop"
total=$(seconds)
grep -aq "^\[e2e	" "$folder/hg20work.txt" 2>/dev/null && fail "something was written to a read-only folder"
unmount

# The session ends: the tracker tries once more, and now it can.
kill -TERM "$tracker"
wait "$tracker" 2>/dev/null
stored=$(grep -a -A1 "^\[e2e	" "$folder/hg20work.txt" | grep -a "^total=" | tr -d '\r')
expected=$(printf 'total=%02d:%02d:%02d' $((total / 3600)) $((total / 60 % 60)) $((total % 60)))
[ "$stored" = "$expected" ] || fail "stored \"$stored\", counted $total s"
echo "read-only-store: $total s kept through two failed stops and written at the end"
