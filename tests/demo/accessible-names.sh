#!/usr/bin/env bash
# The real demo on the accessibility bus (run under tests/support/with-a11y): every control of
# its pages is found by a name, as screen readers and UI automation find them. The last page,
# with the live options, is shown before the names are read.
set -u
bin=$1
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
program=
cleanup() {
  [ -n "$program" ] && kill "$program" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

mkdir -p "$work/runtime"
chmod 700 "$work/runtime"
export XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work/runtime" XDG_DATA_HOME="$work/data"
"$bin/hg2demo" >"$work/out.log" 2>&1 &
program=$!
win=""
# A loaded machine running other tests beside this one may take a while to show it.
for _ in $(seq 150); do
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
