#!/usr/bin/env bash
# The real tracker on the accessibility bus (run under tests/support/with-a11y): every control
# of its windows is found by a name, as screen readers and UI automation find them, and so are
# its frames and status bars. A reminder is due a few seconds after the start: its popup is an
# alert, which screen readers announce. The pictures in front of the countdown's inputs are
# pictures, not buttons.
set -u
bin=$1
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../support/e2e.sh"

tracker_home
tracker_options edUser_Text=anna cbAutoStartTimer_Checked=True cbAutoHide_Checked=False \
  cbPauseIdle_Checked=False
printf '[anna\t%s]\r\ntotal=00:29:58\r\n' "$(date +%Y_%-m_%-d)" >"$work/program/hg20work.txt"
start_tracker
/usr/bin/python3 "$here/accessible_names.py" Horalog --frames 'alert=*' 'status bar=*' \
  'image=Alarm' 'image=Count Down' '!push button=Alarm' '!push button=Count Down' ||
  fail "controls without a name"
