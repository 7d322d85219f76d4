#!/usr/bin/env bash
# The real demo on the accessibility bus (run under tests/support/with-a11y): every control of
# its pages is found by a name, as screen readers and UI automation find them. The last page,
# with the live options, is shown before the names are read.
set -u
bin=$1
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../support/e2e.sh"

own_folders
"$bin/hg2demo" >"$work/out.log" 2>&1 &
demo=$!
pids+=("$demo")
# A loaded machine running other tests beside this one may take a while to show it.
win=$(window_titled 'Horalog 2.0 Quick Demo' 300 "$demo") || fail "the demo's window did not appear"
xdotool windowfocus --sync "$win" 2>/dev/null
for _ in $(seq 10); do xdotool key Right; done
sleep 0.5
/usr/bin/python3 "$here/../e2e/accessible_names.py" hg2demo || fail "controls without a name"
