#!/usr/bin/env bash
# The real demo on an Xvfb with the accessibility bus: every control of its pages is found by a
# name, as screen readers and UI automation find them. The last page, with the live options,
# is shown before the names are read.
set -u
bin=$1
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null; done
  [ -n "${DBUS_SESSION_BUS_PID:-}" ] && kill "$DBUS_SESSION_BUS_PID" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

mkdir -p "$work/runtime"
chmod 700 "$work/runtime"
export XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work/runtime" XDG_DATA_HOME="$work/data"

Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
pids+=($!)
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=:$(head -n1 "$work/display")
# Ready means a client gets through, not only that the server has named its display.
for _ in $(seq 100); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
eval "$(dbus-launch --sh-syntax)"
/usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
pids+=($!)
sleep 1
QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_QPA_PLATFORM=xcb "$bin/hg2demo" >"$work/out.log" 2>&1 &
pids+=($!)
win=""
for _ in $(seq 50); do
  win=$(xdotool search --onlyvisible --name '^Horalog 2.0 Quick Demo$' 2>/dev/null | head -n1)
  [ -n "$win" ] && break
  sleep 0.2
done
[ -n "$win" ] || {
  echo "accessible-names: the demo's window did not appear"
  cat "$work/out.log"
  exit 1
}
xdotool windowfocus --sync "$win" 2>/dev/null
for _ in $(seq 10); do xdotool key Right; done
sleep 0.5
/usr/bin/python3 "$here/../e2e/accessible_names.py" hg2demo
