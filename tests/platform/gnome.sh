#!/usr/bin/env bash
# The real tracker on a headless GNOME Shell 43 (Mutter) on Wayland, as a GNOME session gives
# it: our Shell extension (the build's GNOME 43-44 variant) installed for the user and enabled
# before the shell starts, beside a test-only extension that brings windows to the front.
# Two native Wayland clients take turns in front and each one's seconds land under its
# executable in the store; when the window in front closes, the next windows in front get
# their seconds and the closed program none; no window with the focus counts as unknown_task,
# not as the last program; a minute without input pauses counting (Mutter's idle monitor) and
# takes the minute back, pointer motion through Mutter's RemoteDesktop resumes it;
# org.gnome.ScreenSaver's Lock pauses counting (the extension is gone while locked, which is
# no "App unseen") and unlocking resumes it; with the extension disabled the tracker counts
# the time as unknown and gives its advice once, whose Install button installs the extension
# for the user and enables it again. A program that has not registered with the extension
# learns nothing from it.
# The shell runs on a session bus of its own, with a mock logind and a mock GDM (the lock
# needs one) on a private system bus. Skipped (77) without gnome-shell, gjs or python3-dbusmock.
set -u
bin=$1
extension=$2  # the folder of the build's extension variants
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../support/e2e.sh"
# Stopped from outside (a timeout), it still stops the shell, the buses and the mocks.
trap 'exit 143' TERM INT

. "$here/../support/gnome-shell.sh"
gnome_shell_available || exit 77
command -v jq >/dev/null && command -v bc >/dev/null || { echo "gnome: no jq or bc" >&2; exit 77; }
ls /usr/lib/*/qt6/plugins/platforms/libqwayland-generic.so >/dev/null 2>&1 ||
  { echo "gnome: no Qt Wayland platform here" >&2; exit 77; }

tracker_home
unset DISPLAY
mkdir -p "$work/home" "$work/clients"
export HOME=$work/home

trap 'gnome_cleanup; e2e_cleanup' EXIT
start_gnome_shell "$extension" || fail "no GNOME Shell"

# gamma holds the front before, between and after the turns, so that alpha's and beta's turns
# each begin and end with a switch that this script times.
for app in alpha beta gamma; do
  cp "$bin/e2e_wayland_client" "$work/clients/$app"
  QT_QPA_PLATFORM=wayland "$work/clients/$app" "$app document" >"$work/$app.log" 2>&1 &
  pids+=($!)
done
for _ in $(seq 100); do
  [ "$(driver Windows | grep -o ' document' | wc -l)" -ge 3 ] && break
  sleep 0.1
done
front() {  # CLASS: brings its window to the front
  driver Activate "$1" | grep -q true || fail "no window of $1: $(driver Windows)"
}


# Turns: alpha for about 4 s, then beta for about 3 s, each ending with a switch. The extension
# tells the tracker of each switch as it happens, so the time counted for a turn is its length;
# a headless shell that paints with the processor on a loaded machine tells a switch late now
# and then (1.5 s was seen), so each turn is held between what the script saw (below).
tracker_options edUser_Text=turns cbAutoHide_Checked=False cbAutoStartTimer_Checked=True \
  cbPauseIdle_Checked=False
start_tracker QT_QPA_PLATFORM=offscreen
status_is '.foregroundSource == "gnome" and .idleSource == "gnome" and
  .lockSource == "gnome"' || fail "sources: $(status)"
# A turn's seconds are timed from both sides: at least from its window seen in front to the
# next switch asked for, at most from its switch asked for to the next window seen in front.
# The headless shell, painting with the processor on a busy machine, may tell a switch up to
# about a second late: stored_as_in_front with a LATE of 1.2 s.
span() { echo "$2 - $1" | bc; }  # FROM TO: the seconds between

turn() {  # CLASS SECONDS NEXT: CLASS in front, seen by the tracker, for SECONDS, then NEXT;
  # prints the turn's least and most seconds
  local asked seen next
  asked=$(now)
  front "$1"
  within 20 ".application == \"$work/clients/$1\" and .foregroundVisible == true" ||
    fail "$1 in front, status $(status); focus $(focus)"
  seen=$(now)
  sleep "$2"
  next=$(now)
  front "$3"
  within 20 ".application == \"$work/clients/$3\"" || fail "$3 in front, status $(status)"
  echo "$(span "$seen" "$next") $(span "$asked" "$(now)")"
}
# A client that mapped its window a moment ago may still take the focus once: asked again, and
# then gamma is fronted first, so that the turns meet clients that have settled.
for _ in 1 2 3; do
  front gamma
  within 10 ".application == \"$work/clients/gamma\"" && break
done
status_is ".application == \"$work/clients/gamma\"" || fail "gamma in front, status $(status)"
inAlpha=$(turn alpha 3.5 gamma) || exit 1
inBeta=$(turn beta 2.5 gamma) || exit 1
stop_tracker
for app in alpha beta; do
  in=inAlpha
  [ "$app" = beta ] && in=inBeta
  read -r least most <<<"${!in}"
  stored_as_in_front "$app" turns "$work/clients/$app" "$least" "$most" 1.2
done
grep -q "alpha document" "$work/program/hg20task.txt" ||
  fail "the catalogue did not learn the window's title: $(cat "$work/program/hg20task.txt")"
# The titles are the tracker's alone: a program that has not registered is refused.
call org.brannoc.Horalog.Foreground /org/brannoc/Horalog/Foreground \
  org.brannoc.Horalog.Foreground.GetFocus >"$work/stranger.log" 2>&1 &&
  fail "the extension tells a stranger what is in front: $(cat "$work/stranger.log")"
grep -q AccessDenied "$work/stranger.log" || fail "a stranger: $(cat "$work/stranger.log")"

# The window in front closes: a client killed while in front, then three other windows in front
# about 4 s each. Each gets its seconds, and the closed program none after it closed.
tracker_options edUser_Text=close cbAutoHide_Checked=False cbAutoStartTimer_Checked=True \
  cbPauseIdle_Checked=False
start_tracker QT_QPA_PLATFORM=offscreen
cp "$bin/e2e_wayland_client" "$work/clients/gone"
QT_QPA_PLATFORM=wayland "$work/clients/gone" "closing soon" >"$work/gone.log" 2>&1 &
gone=$!
pids+=($gone)
goneFrom=$(now)
for _ in $(seq 100); do
  driver Activate gone 2>/dev/null | grep -q true &&
    status_is ".application == \"$work/clients/gone\"" && break
  sleep 0.1
done
status_is ".application == \"$work/clients/gone\"" || fail "gone in front: $(status); $(driver Windows)"
sleep 1
kill "$gone"
wait "$gone" 2>/dev/null
within 20 ".application != \"$work/clients/gone\"" || fail "the closed window stays in front: $(status)"
goneTo=$(now)
closed=(beta alpha gamma)
asked=()
seen=()
for app in "${closed[@]}"; do
  asked+=("$(now)")
  front "$app"
  within 20 ".application == \"$work/clients/$app\"" ||
    fail "$app in front after a window closed: $(status); $(driver Windows)"
  seen+=("$(now)")
  sleep 3.5
done
# The last turn ends as counting stops.
asked+=("$(now)")
stop_tracker
seen+=("$(now)")
for i in 0 1 2; do
  app=${closed[$i]}
  stored_as_in_front "after a window closed, $app" close "$work/clients/$app" \
    "$(span "${seen[$i]}" "${asked[$((i + 1))]}")" "$(span "${asked[$i]}" "${seen[$((i + 1))]}")" 1.2
done
stored=$(stored_seconds close "$work/clients/gone")
inGone=$(span "$goneFrom" "$goneTo")
echo "gnome: the closed window at most ${inGone}s in front, stored ${stored}s"
echo "$stored $inGone" | awk '{ exit !($1 < $2 + 0.5) }' ||
  fail "the closed window kept the time: ${stored}s for at most ${inGone}s"

# Nothing in front (no window has the focus) after a window: the time is unknown_task, not the
# last window's.
tracker_options edUser_Text=empty cbAutoHide_Checked=False cbAutoStartTimer_Checked=True \
  cbPauseIdle_Checked=False
start_tracker QT_QPA_PLATFORM=offscreen
alphaAsked=$(now)
front alpha
within 20 ".application == \"$work/clients/alpha\"" || fail "alpha before nothing in front: $(status)"
sleep 2
nothingAsked=$(now)
driver Unfocus >/dev/null || fail "Unfocus"
within 20 '.application == "" and .foregroundVisible == true' ||
  fail "no window in front is not nothing in front: $(status); $(driver Windows)"
nothingSeen=$(now)
sleep 8
betaAsked=$(now)
front beta
within 20 ".application == \"$work/clients/beta\"" || fail "beta after nothing in front: $(status)"
betaSeen=$(now)
stop_tracker
stored_as_in_front "nothing (unknown_task)" empty unknown_task "$(span "$nothingSeen" "$betaAsked")" \
  "$(span "$nothingAsked" "$betaSeen")" 1.2
alpha=$(stored_seconds empty "$work/clients/alpha")
inAlpha=$(span "$alphaAsked" "$nothingSeen")
echo "gnome: alpha before nothing in front at most ${inAlpha}s, stored ${alpha}s"
echo "$alpha $inAlpha" | awk '{ exit !($1 < $2 + 0.5) }' ||
  fail "nothing in front counted for alpha: ${alpha}s for at most ${inAlpha}s"

# Idle: one minute without input pauses counting and takes the minute back; input resumes.
tracker_options edUser_Text=idle cbAutoHide_Checked=False cbAutoStartTimer_Checked=True \
  cbPauseIdle_Checked=True edPauseIdle_Value=1
start_tracker QT_QPA_PLATFORM=offscreen
front alpha
# Timed from before the motion, which comes a few tenths of a second later: a delay measured
# so is never too short.
last=$(now)
input move || fail "no input"
within 700 '.paused == true and .pauseReason == "away"' || fail "no pause for being away: $(status)"
paused=$(now)
delay=$(echo "$paused - $last - 60" | bc)
json=$(status)
echo "gnome: paused ${delay}s after the minute; status $json"
echo "$delay" | awk '{ exit !($1 <= 2) }' || fail "the pause came ${delay}s after the minute"
matches "$json" '.todaySeconds <= 5' || fail "the minute was not taken back: $json"
moved=$(now)
input move || fail "no input"
within 30 '.counting == true and .paused == false' || fail "input did not resume: $(status)"
echo "gnome: input resumed counting after $(echo "$(now) - $moved" | bc)s"

# The lock: org.gnome.ScreenSaver's Lock pauses counting; the extension is gone meanwhile,
# which is not "App unseen"; unlocking resumes, and the extension is back.
screensaver() { call org.gnome.ScreenSaver /org/gnome/ScreenSaver "org.gnome.ScreenSaver.$1" "${@:2}"; }
screensaver Lock >/dev/null || fail "Lock"
locked=$(now)
within 30 '.paused == true and .pauseReason == "screensaver"' || fail "the lock did not pause: $(status)"
echo "gnome: the lock paused counting after $(echo "$(now) - $locked" | bc)s"
focus >/dev/null 2>&1 && fail "the extension still answers while the screen is locked"
sleep 2
status_is '.paused == true and .pauseReason == "screensaver"' ||
  fail "locked: $(status)"
screensaver SetActive false >/dev/null || fail "unlock"
within 50 '.paused == false and .counting == true and .foregroundVisible == true' ||
  fail "unlocking did not resume: $(status)"
stop_tracker

# Without the extension: the time counts as unknown, and the advice comes once; its default
# button enables the extension, which the shell knows already, so it answers at once.
call org.gnome.Shell /org/gnome/Shell org.gnome.Shell.Extensions.DisableExtension \
  horalog@brannoc.org >/dev/null || fail "DisableExtension"
for _ in $(seq 50); do focus >/dev/null 2>&1 || break; sleep 0.1; done
tracker_options edUser_Text=unseen cbAutoHide_Checked=False cbAutoStartTimer_Checked=True \
  cbPauseIdle_Checked=False
horalog_windows() { driver Windows | tr -d "()'," | sed 's/\\n/\n/g' | grep -c '^org.brannoc.Horalog '; }
# On the accessibility bus, for pressing the advice's button.
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
# A data folder of its own, where the tracker finds no copy of the extension: it installs the
# variant of the running shell there before it enables it.
XDG_DATA_HOME=$work/user-data start_tracker QT_QPA_PLATFORM=wayland
front alpha
sleep 2
status_is '.foregroundVisible == false and .application == "" and .counting == true' || fail "without the extension: $(status)"
windows=$(horalog_windows)
for _ in $(seq 250); do [ "$(horalog_windows)" -gt "$windows" ] && break; sleep 0.1; done
advised=$(horalog_windows)
[ "$advised" -eq $((windows + 1)) ] || fail "no advice: $(driver Windows)"
sleep 3
[ "$(horalog_windows)" -eq "$advised" ] || fail "the advice came again: $(driver Windows)"
status_is '.counting == true and .foregroundVisible == false' ||
  fail "counting behind the advice: $(status)"
# Its default button, pressed as UI automation does (keys sent through RemoteDesktop reach the
# dialog only now and then).
timeout 40 /usr/bin/python3 "$here/../e2e/press_button.py" Horalog "Horalog 2.0" "Install and enable" ||
  fail "no Install button in the advice"
within 50 '.foregroundVisible == true' ||
  fail "the advice's Install did not enable the extension: $(status); $(driver Windows)"
focus >/dev/null || fail "the extension does not answer after the advice"
for file in extension.js metadata.json; do
  cmp "$extension/legacy/horalog@brannoc.org/$file" \
    "$work/user-data/gnome-shell/extensions/horalog@brannoc.org/$file" ||
    fail "the advice did not install the GNOME 43 variant's $file for the user"
done
stop_tracker
echo "gnome: passed"
