#!/usr/bin/env bash
# Starts the tracker under Xvfb with a window manager and a tray, lets it count for a while
# with two helper windows taking turns in front, and prints its CPU share (all threads), its
# wake-ups per second and its memory.
# usage: bench/measure-tracker.sh [options] [seconds] [build folder]
#   (a Release build with the tests' helper windows: -DCMAKE_BUILD_TYPE=Release
#   -DHORALOG_TESTS=ON, targets horalog e2e_xhelper e2e_wayland_client gnome_shell_extension)
#   --procs N        start N sleeping processes first (a real desktop session has hundreds)
#   --no-animation   the tray icon does not animate
#   --shown          the main window stays on the screen while counting (default: hidden)
#   --threads        also print each thread's share and wake-ups
#   --attach 'CMD'   run CMD with the tracker's pid appended while measuring (a profiler, say:
#                    --attach 'strace -c -f -o /tmp/sys.txt -p'); it is stopped with SIGINT
#   --wrap 'CMD'     start the tracker under CMD (--wrap 'valgrind --tool=callgrind
#                    --collect-atstart=no' with --attach 'callgrind_control -i on' counts the
#                    measured stretch alone)
#   --sway           on a headless sway (run as the user "nobody", since sway refuses root)
#                    instead of Xvfb: two Wayland clients take turns through sway's IPC, and
#                    the tracker picks its platform itself: Xwayland, which sway starts for
#                    X clients unless told not to; HORALOG_FOREGROUND=wlr in the environment
#                    measures the generic protocol
#   --kwin           on a headless KWin with Xwayland, as a Plasma session: two Wayland clients
#                    take turns (activated by a one-shot KWin script), the tracker runs on
#                    Xwayland and learns the window in front from its own KWin script
#   --gnome          on a headless GNOME Shell 43 with Horalog's extension and Xwayland, as a
#                    GNOME session runs (it sets DISPLAY): two Wayland clients take turns,
#                    brought to the front by the tests' driver extension, and the tracker picks
#                    its platform itself (Xwayland, as for a user), with the extension, Mutter's
#                    idle monitor and GNOME's screen saver as sources
#   --no-xwayland    with --sway or --gnome: the compositor runs without X (as the end-to-end
#                    tests do) and the tracker on Qt's Wayland platform
#   --workrave       Workrave runs beside the tracker in the same session and is measured the
#                    same way (on Xwayland where the compositor has it, else on an Xvfb of its
#                    own: it does not run on sway's or KWin's Wayland)
#   --compare        the side-by-side with Workrave on X11, KWin, sway and GNOME, each run
#                    twice, as one table with the ratio per desktop (the other options apply),
#                    and under it each desktop's mean ratio, the spread of its runs (the
#                    noise) and Horalog's CPU against its own on X11
#   --screenshot F   after measuring, the tracker's window brought to the front and the screen
#                    written to F (PNG; X11, sway and GNOME)
#   --desktops 'L'   with --compare: the desktops to run, of x11 kwin sway gnome, and
#                    sway-wayland gnome-wayland (without Xwayland)
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
procs=0
animated=True
hide=True
threads=False
attach=
wrap=
sway=False
kwin=False
gnome=False
workrave=False
compare=False
xwayland=True
screenshot=
desktops='x11 kwin sway gnome'
args=("$@")
while [ $# -gt 0 ]; do
  case $1 in
    --procs) procs=$2; shift 2 ;;
    --no-animation) animated=False; shift ;;
    --shown) hide=False; shift ;;
    --threads) threads=True; shift ;;
    --attach) attach=$2; shift 2 ;;
    --wrap) wrap=$2; shift 2 ;;
    --sway) sway=True; shift ;;
    --kwin) kwin=True; shift ;;
    --gnome) gnome=True; shift ;;
    --workrave) workrave=True; shift ;;
    --compare) compare=True; shift ;;
    --no-xwayland) xwayland=False; shift ;;
    --screenshot) screenshot=$2; shift 2 ;;
    --desktops) desktops=$2; shift 2 ;;
    *) break ;;
  esac
done
seconds=${1:-60}
build=${2:-$here/build-bench}
if [ $compare = True ]; then
  # Every option but --compare goes to each run; a desktop's line is "X11: ...", the pairs
  # of figures are taken from the "Horalog"/"Workrave" lines of each run.
  rest=()
  skip=False
  for a in "${args[@]}"; do
    if [ $skip = True ]; then skip=False; continue; fi
    case $a in
      --compare) ;;
      --desktops) skip=True ;;
      *) rest+=("$a") ;;
    esac
  done
  # Each run's desktop, ratio and Horalog CPU, for the summary under the table.
  runs=$(mktemp)
  trap 'rm -f "$runs"' EXIT
  printf '| Desktop | run | Horalog CPU | Workrave CPU | ratio | Horalog wake-ups/s | Workrave wake-ups/s | Horalog RSS | Workrave RSS |\n|---|---|---|---|---|---|---|---|---|\n'
  for desktop in $desktops; do
    case $desktop in
      x11) flag=() ;;
      *-wayland) flag=(--${desktop%-wayland} --no-xwayland) ;;
      *) flag=(--$desktop) ;;
    esac
    for run in 1 2; do
      out=$("$0" --workrave "${flag[@]}" "${rest[@]}" 2>&1 || true)
      # The machine's load over the last minute of the run.
      load=$(cut -d' ' -f1 /proc/loadavg)
      h=$(grep '^Horalog ' <<<"$out" | tail -n1)
      w=$(grep '^Workrave ' <<<"$out" | tail -n1)
      if [ -z "$h" ] || [ -z "$w" ]; then
        printf '| %s | %s, load %s | failed: %s |\n' "$desktop" "$run" "$load" \
          "$(tail -n2 <<<"$out" | tr '\n' ' ')"
        continue
      fi
      awk -v d="$desktop" -v r="$run, load $load" -v h="$h" -v w="$w" 'BEGIN {
        split(h, a, " "); split(w, b, " ")
        printf "| %s | %s | %.3f %% | %.3f %% | %.2f | %.1f | %.1f | %.0f MB | %.0f MB |\n",
          d, r, a[2], b[2], (b[2] > 0 ? a[2] / b[2] : 0), a[3], b[3], a[4], b[4] }'
      awk -v d="$desktop" -v h="$h" -v w="$w" 'BEGIN { split(h, a, " "); split(w, b, " ")
        if (b[2] > 0) print d, a[2] / b[2], a[2] }' >>"$runs"
    done
  done
  # The noise is the spread of a desktop's runs; Horalog's CPU is also set against its own
  # on X11 in the same command (when x11 was run).
  printf '\n| Desktop | ratio, mean | ratio, spread of the runs | Horalog CPU / its X11 CPU |\n|---|---|---|---|\n'
  awk '{ n[$1]++; r[$1] += $2; c[$1] += $3
         if (!($1 in lo) || $2 < lo[$1]) lo[$1] = $2
         if (!($1 in hi) || $2 > hi[$1]) hi[$1] = $2
         if (!($1 in seen)) { seen[$1] = 1; order[++k] = $1 } }
    END { for (i = 1; i <= k; i++) { d = order[i]
            x = ("x11" in n) ? c["x11"] / n["x11"] : 0
            printf "| %s | %.2f | %.2f-%.2f | %s |\n", d, r[d] / n[d], lo[d], hi[d],
              (x > 0 ? sprintf("%.2f", c[d] / n[d] / x) : "-") } }' "$runs"
  exit 0
fi
work=$(mktemp -d)
pids=()
cleanup() {
  if [ $gnome = True ]; then gnome_cleanup; fi
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
wayland=False
if [ $sway = True ] || [ $kwin = True ] || [ $gnome = True ]; then wayland=True; fi

for program in horalog e2e_xhelper e2e_wayland_client; do
  [ -x "$build/bin/$program" ] || {
    echo "no $build/bin/$program: configure $build with -DHORALOG_TESTS=ON and build" \
      "the targets horalog e2e_xhelper e2e_wayland_client gnome_shell_extension" >&2
    exit 1
  }
done
cp "$build/bin/horalog" "$work/"
mkdir -p "$work/config/Brannoc" "$work/runtime" "$work/a" "$work/b"
chmod 700 "$work/runtime"
printf '[General]\nVersion=2.0\n\n[Options]\nedUser_Text=bench\ncbAutoStartTimer_Checked=True\ncbAutoHide_Checked=%s\ncbAnimatedIcon_Checked=%s\nedSaveTime_Value=1\ncbPauseIdle_Checked=False\n' \
  "$hide" "$animated" > "$work/config/Brannoc/Horalog.conf"
if [ $wayland = True ]; then
  cp "$build/bin/e2e_wayland_client" "$work/a/editor"
  cp "$build/bin/e2e_wayland_client" "$work/b/browser"
else
  cp "$build/bin/e2e_xhelper" "$work/a/editor"
  cp "$build/bin/e2e_xhelper" "$work/b/browser"
fi

for _ in $(seq "$procs"); do sleep 100000 & pids+=($!); done

if [ $sway = True ]; then
  unset DISPLAY
  chmod 711 "$work"
  mkdir -p "$work/sway"
  chown nobody "$work/sway"
  chmod 700 "$work/sway"
  # sway starts Xwayland when an X client first comes (its default) and gives its programs
  # DISPLAY; --no-xwayland: a sway without X.
  printf 'xwayland %s\noutput HEADLESS-1 resolution 1280x800\n' \
    "$([ $xwayland = True ] && echo enable || echo disable)" >"$work/sway.conf"
  chmod 644 "$work/sway.conf"
  setpriv --reuid=nobody --regid=nogroup --clear-groups env -i PATH=/usr/bin:/bin \
    XDG_RUNTIME_DIR="$work/sway" HOME="$work/sway" WLR_BACKENDS=headless \
    WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman sway -c "$work/sway.conf" >/dev/null 2>&1 &
  pids+=($!)
  for _ in $(seq 100); do
    sock=$(ls "$work"/sway/sway-ipc.*.sock 2>/dev/null | head -n1 || true)
    [ -n "$sock" ] && [ -S "$work/sway/wayland-1" ] && break
    sleep 0.05
  done
  export WAYLAND_DISPLAY=$work/sway/wayland-1 SWAYSOCK=$sock XDG_SESSION_TYPE=wayland \
    XDG_CURRENT_DESKTOP=sway
  if [ $xwayland = True ]; then
    # The tracker runs as another user (sway refuses root): its X server lets it in.
    swaymsg -s "$SWAYSOCK" exec \
      'xhost +si:localuser:root && printf %s "$DISPLAY" >"$XDG_RUNTIME_DIR/display"' >/dev/null
    for _ in $(seq 100); do [ -s "$work/sway/display" ] && break; sleep 0.05; done
    export DISPLAY=$(cat "$work/sway/display")
    [ -n "$DISPLAY" ] || { echo "sway started no Xwayland" >&2; exit 1; }
  else
    # The tracker's platform can be chosen (QT_QPA_PLATFORM=offscreen: no window of its own).
    export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-wayland}
  fi
  for client in a/editor:"Editing notes" b/browser:"Reading news"; do
    XDG_RUNTIME_DIR="$work/runtime" QT_QPA_PLATFORM=wayland "$work/${client%%:*}" "${client#*:}" \
      >/dev/null 2>&1 &
    pids+=($!)
  done
  front() { swaymsg -s "$SWAYSOCK" "[app_id=$1] focus" >/dev/null 2>&1 || true; }
elif [ $gnome = True ]; then
  unset DISPLAY
  . "$here/tests/support/gnome-shell.sh"
  gnome_shell_available || exit 1
  export XDG_RUNTIME_DIR=$work/runtime XDG_DATA_HOME=$work/data XDG_CONFIG_HOME=$work/config \
    HOME=$work
  # A GNOME session runs Xwayland and gives its programs DISPLAY and XAUTHORITY.
  if [ $xwayland = True ]; then gnome_no_x11=; fi
  start_gnome_shell "$build/gnome-shell" || exit 1
  if [ $xwayland = True ]; then
    display=$(sed -n 's/.*Using public X11 display \(:[0-9]*\).*/\1/p' "$work/shell.log" | head -n1)
    auth=$(ls "$XDG_RUNTIME_DIR"/.mutter-Xwaylandauth.* 2>/dev/null | head -n1)
    [ -n "$display" ] && [ -n "$auth" ] || { echo "GNOME Shell started no Xwayland" >&2; exit 1; }
    export DISPLAY=$display XAUTHORITY=$auth
  else
    export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-wayland}
  fi
  for client in a/editor:"Editing notes" b/browser:"Reading news"; do
    QT_QPA_PLATFORM=wayland "$work/${client%%:*}" "${client#*:}" >/dev/null 2>&1 &
    pids+=($!)
  done
  for _ in $(seq 100); do
    [ "$(driver Windows | grep -o 'Editing notes\|Reading news' | wc -l)" -ge 2 ] && break
    sleep 0.1
  done
  front() { driver Activate "$1" >/dev/null 2>&1 || true; }
elif [ $kwin = True ]; then
  unset DISPLAY
  eval "$(dbus-launch --sh-syntax)"
  pids+=("$DBUS_SESSION_BUS_PID")
  export XDG_RUNTIME_DIR=$work/runtime
  # A plain copy: the file capability of the installed one is refused in a container.
  mkdir -p "$work/kwin" "$work/kwin-home"
  cp /usr/bin/kwin_wayland "$work/kwin/kwin_wayland"
  HOME=$work/kwin-home KWIN_COMPOSE=Q "$here/tests/platform/xwayland-display.py" "$work/display" \
    "$work/kwin/kwin_wayland" --xwayland --virtual --socket horalog-bench --width 1280 \
    --height 800 >/dev/null 2>&1 &
  pids+=($!)
  for _ in $(seq 200); do
    [ -s "$work/display" ] && [ -S "$XDG_RUNTIME_DIR/horalog-bench" ] &&
      gdbus call -e -d org.kde.KWin -o /Scripting -m org.kde.kwin.Scripting.isScriptLoaded x \
        >/dev/null 2>&1 && break
    sleep 0.05
  done
  display=$(cat "$work/display")
  trap 'cleanup; rm -f "/tmp/.X$display-lock" "/tmp/.X11-unix/X$display"' EXIT
  export WAYLAND_DISPLAY=horalog-bench XDG_SESSION_TYPE=wayland XDG_CURRENT_DESKTOP=KDE
  for client in a/editor:"Editing notes" b/browser:"Reading news"; do
    QT_QPA_PLATFORM=wayland "$work/${client%%:*}" "${client#*:}" >/dev/null 2>&1 &
    pids+=($!)
  done
  for _ in $(seq 100); do xdpyinfo -display ":$display" >/dev/null 2>&1 && break; sleep 0.05; done
  # The tracker on Xwayland, as on a Plasma session.
  export DISPLAY=:$display QT_QPA_PLATFORM=xcb
  front() {
    printf '%s\n' "var all = workspace.clientList();
      for (var i = 0; i < all.length; ++i)
        if (String(all[i].resourceClass) == '$1') workspace.activeClient = all[i];" \
      >"$work/front.js"
    local id
    gdbus call -e -d org.kde.KWin -o /Scripting -m org.kde.kwin.Scripting.unloadScript \
      bench-front >/dev/null 2>&1 || true
    id=$(gdbus call -e -d org.kde.KWin -o /Scripting -m org.kde.kwin.Scripting.loadScript \
      "$work/front.js" bench-front 2>/dev/null | tr -dc '0-9-')
    [ -n "$id" ] && gdbus call -e -d org.kde.KWin -o "/$id" -m org.kde.kwin.Script.run \
      >/dev/null 2>&1 || true
  }
else
  Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
  pids+=($!)
  for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
  export DISPLAY=:$(head -n1 "$work/display")
  for _ in $(seq 100); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
  openbox >/dev/null 2>&1 & pids+=($!)
  trayer --edge top --align right --widthtype pixel --width 120 --heighttype pixel --height 32 >/dev/null 2>&1 & pids+=($!)
  "$work/a/editor" "Editing notes" > "$work/a.id" & pids+=($!)
  "$work/b/browser" "Reading news" > "$work/b.id" & pids+=($!)
  front() {
    local id
    if [ "$1" = editor ]; then id=$(cat "$work/a.id"); else id=$(cat "$work/b.id"); fi
    xdotool windowactivate "$id" 2>/dev/null || xprop -root -f _NET_ACTIVE_WINDOW 32x -set _NET_ACTIVE_WINDOW "$id"
  }
fi
sleep 1
peer=
if [ $workrave = True ]; then
  peer_display=${DISPLAY:-}
  if [ -z "$peer_display" ]; then
    # No Xwayland here: an X server of Workrave's own.
    Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$work/peer-display" >/dev/null 2>&1 &
    pids+=($!)
    for _ in $(seq 100); do [ -s "$work/peer-display" ] && break; sleep 0.1; done
    peer_display=:$(head -n1 "$work/peer-display")
  fi
  mkdir -p "$work/workrave-home"
  if [ -z "${DBUS_SESSION_BUS_ADDRESS:-}" ]; then
    eval "$(dbus-launch --sh-syntax)"
    pids+=("$DBUS_SESSION_BUS_PID")
  fi
  HOME=$work/workrave-home XDG_CONFIG_HOME=$work/workrave-home/.config DISPLAY=$peer_display \
    GDK_BACKEND=x11 XDG_RUNTIME_DIR="$work/runtime" LANG=C.UTF-8 workrave >/dev/null 2>&1 &
  peer=$!
  pids+=($peer)
fi
XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work/runtime" LANG=C.UTF-8 $wrap "$work/horalog" & tracker=$!
pids+=($tracker)
if [ -n "$wrap" ]; then sleep 20; else sleep 3; fi

# Run time and run count of every thread: field 1 is nanoseconds on the CPU, field 3 the
# number of times a thread was put on the CPU, which counts its wake-ups.
threads() { cat /proc/${1:-$tracker}/task/*/schedstat 2>/dev/null | awk '{ t += $1; n += $3 } END { print t, n }'; }
# The same per thread, with its name.
per_thread() {
  for t in /proc/$tracker/task/*; do
    [ -r "$t/schedstat" ] || continue
    printf '%s %s %s\n' "${t##*/}" "$(tr ' ' '_' < "$t/comm")" "$(cat "$t/schedstat")"
  done 2>/dev/null
}
per_thread > "$work/threads.start"
read -r start_ns start_runs < <(threads)
if [ -n "$peer" ]; then read -r peer_start_ns peer_start_runs < <(threads "$peer"); fi
start_t=$(date +%s.%N)
if [ -n "$attach" ]; then
  $attach $tracker & profiler=$!
fi
end=$(( $(date +%s) + seconds ))
turn=0
while [ "$(date +%s)" -lt "$end" ]; do
  if [ $turn = 0 ]; then front editor; else front browser; fi
  turn=$((1 - turn))
  sleep 5
done
read -r end_ns end_runs < <(threads)
if [ -n "$peer" ]; then read -r peer_end_ns peer_end_runs < <(threads "$peer"); fi
end_t=$(date +%s.%N)
per_thread > "$work/threads.end"
if [ -n "$attach" ]; then
  kill -INT $profiler 2>/dev/null || true
  wait $profiler 2>/dev/null || true
fi
rss=$(awk '/VmRSS/ {print $2}' /proc/$tracker/status)
if [ -n "$screenshot" ]; then
  if [ $sway = True ]; then
    swaymsg -s "$SWAYSOCK" "[pid=$tracker] focus" >/dev/null 2>&1 || true
    sleep 1
    grim "$screenshot" || echo "no screenshot" >&2
  elif [ $gnome = True ]; then
    # Its class: the program's name on Wayland, the application's on X.
    driver Activate horalog 2>/dev/null | grep -q true || driver Activate Horalog >/dev/null 2>&1 ||
      true
    sleep 1
    driver Screenshot "$screenshot" >/dev/null || echo "no screenshot" >&2
    for _ in $(seq 50); do [ -s "$screenshot" ] && break; sleep 0.1; done
  elif [ $kwin = False ]; then
    xdotool search --pid "$tracker" windowactivate >/dev/null 2>&1 || true
    sleep 1
    import -window root "$screenshot" || echo "no screenshot" >&2
  fi
fi
# What the program has mapped of the GPU stack (Mesa, LLVM, EGL), resident, and of that its
# own: pages no other process shares (a compositor that renders with Mesa maps the same).
gpu=$(awk '/^[0-9a-f]+-[0-9a-f]+ / { lib = $6 }
  lib ~ /(LLVM|dri|EGL|GLX|libGL|gallium|mesa)/ && /^Rss:/ { k += $2 }
  lib ~ /(LLVM|dri|EGL|GLX|libGL|gallium|mesa)/ && /^Private_(Clean|Dirty):/ { p += $2 }
  END { printf "%.1f MB, %.1f MB of it private", k / 1024, p / 1024 }' /proc/$tracker/smaps \
  2>/dev/null || echo '?')
if [ -n "$peer" ]; then
  peer_rss=$(awk '/VmRSS/ {print $2}' /proc/$peer/status 2>/dev/null || echo 0)
fi
pss=$(awk '/^Pss:/ {print $2}' /proc/$tracker/smaps_rollup)
kill -TERM $tracker; wait $tracker 2>/dev/null || true
# What was counted, to see that the helpers in front were told apart.
tr -d '\r' <"$work/hg20work.txt" 2>/dev/null | grep -E '^(total|.*/(editor|browser)|unknown_task)=' |
  sed 's|^.*/||' | tr '\n' ' ' | sed 's/^/stored: /; s/ $/\n/' || true
awk -v a="$start_ns" -v b="$end_ns" -v ra="$start_runs" -v rb="$end_runs" -v s="$start_t" \
    -v e="$end_t" -v r="$rss" -v p="$pss" -v n="$procs" -v an="$animated" -v h="$hide" -v w="$([ $sway = True ] && echo sway: || { [ $kwin = True ] && echo KWin: || { [ $gnome = True ] && echo GNOME: || echo X11:; }; })" 'BEGIN {
  printf "%s procs +%d, animation %s, hidden %s: CPU %.3f %% of one core over %.0f s; %.1f wake-ups/s; VmRSS %.1f MB; Pss %.1f MB\n",
    w, n, an, h, (b-a)/1e9/(e-s)*100, e-s, (rb-ra)/(e-s), r/1024, p/1024 }'
echo "GPU stack resident in the tracker: $gpu"
awk -v a="$start_ns" -v b="$end_ns" -v ra="$start_runs" -v rb="$end_runs" -v s="$start_t" \
    -v e="$end_t" -v r="$rss" 'BEGIN {
  printf "Horalog %.4f %.2f %.1f\n", (b-a)/1e9/(e-s)*100, (rb-ra)/(e-s), r/1024 }'
if [ -n "$peer" ]; then
  awk -v a="$peer_start_ns" -v b="$peer_end_ns" -v ra="$peer_start_runs" -v rb="$peer_end_runs" \
      -v s="$start_t" -v e="$end_t" -v r="$peer_rss" 'BEGIN {
    if (b == "" || r == 0) { print "Workrave did not run"; exit }
    printf "Workrave %.4f %.2f %.1f\n", (b-a)/1e9/(e-s)*100, (rb-ra)/(e-s), r/1024 }'
fi
if [ $threads = True ]; then
  awk -v s="$start_t" -v e="$end_t" 'NR == FNR { t[$1] = $3; r[$1] = $5; next }
    { printf "  thread %-7s %-16s CPU %.4f %%; %.1f wake-ups/s\n", $1, $2, ($3 - t[$1])/1e9/(e-s)*100, ($5 - r[$1])/(e-s) }' \
    "$work/threads.start" "$work/threads.end"
fi
