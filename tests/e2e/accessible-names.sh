#!/usr/bin/env bash
# The real tracker on the accessibility bus (run under tests/support/with-a11y): every control
# of its windows is found by a name, as screen readers and UI automation find them, and so are
# its frames and status bars. A reminder is due a few seconds after the start: its popup is an
# alert, which screen readers announce. The pictures in front of the countdown's inputs are
# pictures, not buttons.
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

mkdir -p "$work/program" "$work/config/Brannoc" "$work/runtime"
chmod 700 "$work/runtime"
cp "$bin/horalog" "$work/program/"
printf '[General]\nVersion=2.0\n\n[Options]\nedUser_Text=anna\ncbAutoStartTimer_Checked=True\ncbAutoHide_Checked=False\ncbPauseIdle_Checked=False\n' \
  >"$work/config/Brannoc/Horalog.conf"
printf '[anna\t%s]\r\ntotal=00:29:58\r\n' "$(date +%Y_%-m_%-d)" >"$work/program/hg20work.txt"
export XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work/runtime" XDG_DATA_HOME="$work/data"
"$work/program/horalog" >"$work/out.log" 2>&1 &
program=$!
/usr/bin/python3 "$here/accessible_names.py" Horalog --frames 'alert=*' 'status bar=*' \
  'image=Alarm' 'image=Count Down' '!push button=Alarm' '!push button=Count Down' ||
  { cat "$work/out.log"; exit 1; }
