# Sourced by end-to-end scripts. It gives them a temporary folder in $work and an array pids for
# the processes they start in the background; at exit those are stopped and waited for (a
# tracker saves as it ends, so its folder goes only after it has), a session bus the script
# launched is stopped, and the folder is removed. fail MESSAGE names the script, shows the
# tracker's output kept in $work/out.log and ends with status 1.
e2e_name=$(basename "$0" .sh)
work=$(mktemp -d)
pids=()
e2e_cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null; done
  for p in "${pids[@]}"; do wait "$p" 2>/dev/null; done
  [ -n "${DBUS_SESSION_BUS_PID:-}" ] && kill "$DBUS_SESSION_BUS_PID" 2>/dev/null
  rm -rf "$work"
}
trap e2e_cleanup EXIT
fail() {
  echo "$e2e_name: $*" >&2
  [ -f "$work/out.log" ] && cat "$work/out.log" >&2
  exit 1
}
