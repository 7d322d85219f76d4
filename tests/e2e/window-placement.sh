#!/usr/bin/env bash
# The real tracker under a real window manager with a bar along the bottom of the screen (i3
# and its bar; openbox and trayer as a dock): the main window starts whole above the bar, is
# hidden to the tray and shown again several times and stays where it was, the choice dialog
# opens above the bar too, and the options dialog comes back where it was each time it opens.
# Usage: window-placement.sh BIN i3|openbox
set -u
. "$(dirname "$0")/../support/xvfb.sh"
bin=$1
wm=$2
. "$(dirname "$0")/../support/e2e.sh"
e2e_name="$e2e_name-$wm"

case $wm in
  i3) command -v i3 >/dev/null || { echo "$e2e_name: no i3 here, skipped"; exit 77; } ;;
  openbox) command -v openbox >/dev/null && command -v trayer >/dev/null ||
    { echo "$e2e_name: no openbox or trayer here, skipped"; exit 77; } ;;
  *) echo "usage: $0 BIN i3|openbox" >&2; exit 2 ;;
esac

tracker_home
tracker_options edUser_Text=e2e cbAutoHide_Checked=False cbRemindDone_Checked=True \
  edRemindDone_Value=1
# three seconds short of the hour after which the reminder pops up
printf '[e2e\t%s]\r\ntotal=00:59:57\r\n' "$(date +%Y_%-m_%-d)" >"$work/program/hg20work.txt"
start_xvfb "$work"
pids+=("$xvfb_pid")

# The outer rectangle of a window: that of the outermost window around it below the root,
# the manager's frame where there is one.
root=$(xwininfo -root | awk '/Window id:/ { print $4 }')
frame_of() {
  local w=$1 up
  while :; do
    up=$(xwininfo -tree -id "$w" | awk '/Parent window id:/ { print $4 }')
    { [ -z "$up" ] || [ "$up" = "$root" ]; } && break
    w=$up
  done
  xwininfo -id "$w" | awk '/Absolute upper-left X/ { x = $4 } /Absolute upper-left Y/ { y = $4 }
    /Width:/ { wd = $2 } /Height:/ { h = $2 } END { print x, y, wd, h }'
}
main_window() { xdotool search --onlyvisible --name '^Horalog 2.0$' 2>/dev/null | head -n1; }
wait_for() {  # wait_for COMMAND...: up to 10 s until it prints something
  local out
  for _ in $(seq 100); do
    out=$("$@")
    [ -n "$out" ] && { echo "$out"; return 0; }
    sleep 0.1
  done
  return 1
}

case $wm in
  i3)
    printf '# i3 config file (v4)\nfont pango:DejaVu Sans 8\nbar {\n  position bottom\n  status_command sleep 100000\n}\n' \
      >"$work/i3.conf"
    i3 -c "$work/i3.conf" >"$work/wm.log" 2>&1 &
    pids+=($!)
    bar=$(wait_for bash -c "xwininfo -root -tree | awk '/\"i3bar for output/ { print \$1; exit }'") ||
      fail "i3's bar did not come up: $(cat "$work/wm.log")"
    ;;
  openbox)
    openbox >"$work/wm.log" 2>&1 &
    pids+=($!)
    sleep 1
    trayer --edge bottom --align right --widthtype pixel --width 120 --heighttype pixel --height 32 \
      --SetDockType true --SetPartialStrut true >/dev/null 2>&1 &
    pids+=($!)
    bar=$(wait_for xdotool search --onlyvisible --class trayer) || fail "trayer did not come up"
    bar=$(echo "$bar" | head -n1)
    ;;
esac
sleep 1
bar_top=$(xwininfo -id "$bar" | awk '/Absolute upper-left Y/ { print $4 }')
echo "$e2e_name: the bar begins at y=$bar_top"

QT_QPA_PLATFORM=xcb "$horalog" >"$work/out.log" 2>&1 &
pids+=($!)
window=$(wait_for main_window) || fail "no window"
sleep 1.5

inside() {  # inside WHAT X Y W H: the rectangle ends above the bar and on the screen
  [ "$2" -ge 0 ] && [ "$3" -ge 0 ] && [ $(($2 + $4)) -le 1280 ] && [ $(($3 + $5)) -le "$bar_top" ] ||
    fail "$1 at $2,$3 ${4}x$5 is not whole above the bar at y=$bar_top"
}
first=$(frame_of "$window")
echo "$e2e_name: first place $first"
inside "the main window" $first

# The tray icon is the window of ours in the bar.
icon_at() {
  xwininfo -root -tree | awk '/\("horalog" "Horalog"\)/ { print $NF }' |
    while IFS=+ read -r _ x y; do
      [ "${y:-0}" -ge "$bar_top" ] && { echo "$((x + 8)) $((y + 8))"; break; }
    done
}
icon=$(wait_for icon_at) || fail "no tray icon in the bar"
for i in 1 2 3 4; do
  # the header's minimise button (the main window has no frame)
  read -r x y _ _ <<<"$(frame_of "$window")"
  xdotool mousemove $((x + 104)) $((y + 8)) click 1
  for _ in $(seq 50); do [ -z "$(main_window)" ] && break; sleep 0.1; done
  [ -z "$(main_window)" ] || fail "show $i: the minimise button did not hide the window"
  read -r ix iy <<<"$icon"
  xdotool mousemove "$ix" "$iy" click --repeat 2 --delay 80 1
  window=$(wait_for main_window) || fail "show $i: a double click on the tray icon did not bring it back"
  sleep 1
  now=$(frame_of "$window")
  echo "$e2e_name: shown again ($i): $now"
  [ "$now" = "$first" ] || fail "show $i: the window moved from $first to $now"
done
grep -q "^NormPos=\"" "$settings" || fail "no stored place"

# The choice dialog opens over the window's lower right corner, above the bar.
read -r x y _ _ <<<"$(frame_of "$window")"
xdotool mousemove $((x + 118)) $((y + 30)) click 1
dialog=$(wait_for xdotool search --onlyvisible --name '^Choose User$') || fail "no choice dialog"
sleep 1
box=$(frame_of "$(echo "$dialog" | head -n1)")
echo "$e2e_name: choice dialog $box"
inside "the choice dialog" $box
xdotool key Escape
for _ in $(seq 50); do [ -z "$(xdotool search --onlyvisible --name '^Choose User$')" ] && break; sleep 0.1; done

# opened_again_in_place NAME TITLE BUTTON_X TIMES [inside]: the window that the main window's
# button at BUTTON_X opens, closed and opened again TIMES times, comes back where it was (and,
# with "inside", stays inside the work area).
opened_again_in_place() {
  local name=$1 title=$2 button=$3 times=$4 check=${5:-} at="" i
  for i in $(seq "$times"); do
    read -r x y _ _ <<<"$(frame_of "$window")"
    xdotool mousemove $((x + button)) $((y + 51)) click 1
    dialog=$(wait_for xdotool search --onlyvisible --name "^$title\$") || fail "no $name ($i)"
    sleep 1
    box=$(frame_of "$(echo "$dialog" | head -n1)")
    echo "$e2e_name: $name ($i) $box"
    [ -z "$check" ] || inside "the $name" $box
    [ -z "$at" ] || [ "$box" = "$at" ] || fail "the $name moved from $at to $box when shown again"
    at=$box
    xdotool key Escape
    for _ in $(seq 50); do [ -z "$(xdotool search --onlyvisible --name "^$title\$")" ] && break; sleep 0.1; done
  done
}
# The options dialog, closed and opened again, comes back where it was (twice, as a user does);
# the statistics window, made anew at each opening, too.
opened_again_in_place "options dialog" "Horalog Options" 112 3 inside
opened_again_in_place "statistics window" "Horalog Statistics" 81 2

# Counting reaches the hour: the reminder pops up above the bar, its OK button with it.
read -r x y _ _ <<<"$(xwininfo -id "$window" | awk '/Absolute upper-left X/ { x = $4 } /Absolute upper-left Y/ { y = $4 } END { print x, y }')"
xdotool mousemove $((x + 50)) $((y + 30)) click 1
xdotool key Return
popup=$(wait_for xdotool search --onlyvisible --name '^Horalog [0-9]+:[0-9]') || fail "no reminder popup"
sleep 1
box=$(frame_of "$(echo "$popup" | head -n1)")
echo "$e2e_name: reminder popup $box"
inside "the reminder popup" $box
echo "$e2e_name: passed"
