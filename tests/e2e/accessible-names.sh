#!/usr/bin/env bash
# The real tracker on an Xvfb with the accessibility bus: every control of its windows is
# found by a name, as screen readers and UI automation find them.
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

mkdir -p "$work/program" "$work/config/Brannoc" "$work/runtime"
chmod 700 "$work/runtime"
cp "$bin/horalog" "$work/program/"
printf '[General]\nVersion=2.0\n\n[Options]\nedUser_Text=anna\n' >"$work/config/Brannoc/Horalog.conf"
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
QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_QPA_PLATFORM=xcb "$work/program/horalog" \
  >"$work/out.log" 2>&1 &
pids+=($!)
/usr/bin/python3 "$here/accessible_names.py" Horalog || { cat "$work/out.log"; exit 1; }
