#!/usr/bin/env bash
# The tracker's windows on Qt's Wayland platform without X, as the programs frame them: on
# GNOME (Mutter frames no window of a Wayland client) and on weston (which leaves frames to its
# clients) every window but the frameless main window gets a frame of ours; on sway, which
# frames windows itself, none gets one. Either way the GPU stack (Mesa's EGL, its software
# renderer, LLVM) stays out of the program, and the programs it starts do not inherit the
# choice. HORALOG_FRAME_SHOTS=DIR keeps a picture of the screen for each window there.
# Usage: wayland-frames.sh BIN EXTENSIONS gnome|sway|weston. Skipped (77) without the compositor.
set -u
bin=$1
extension=$2
desktop=$3
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../support/e2e.sh"
e2e_name="$e2e_name-$desktop"
trap 'exit 143' TERM INT
ls /usr/lib/*/qt6/plugins/platforms/libqwayland-generic.so >/dev/null 2>&1 ||
  { echo "$e2e_name: no Qt Wayland platform here" >&2; exit 77; }
shots=${HORALOG_FRAME_SHOTS:-}

own_folders
unset DISPLAY QT_WAYLAND_DISABLE_WINDOWDECORATION
mkdir -p "$work/home"
export HOME=$work/home
case $desktop in
  gnome)
    . "$here/../support/gnome-shell.sh"
    gnome_shell_available || exit 77
    trap 'gnome_cleanup; e2e_cleanup' EXIT
    start_gnome_shell "$extension" || fail "no GNOME Shell"
    expected=framed
    frames=ours
    # The shell starts in its overview: the window brought to the front leaves it.
    shoot() {
      driver Activate e2e_framed_windows >/dev/null && sleep 0.7 && driver Screenshot "$1" >/dev/null
    }
    ;;
  sway)
    . "$here/../support/sway.sh"
    need_sway wayland
    start_sway frames
    expected=unframed
    frames=others
    shoot() { command -v grim >/dev/null && grim "$1"; }
    ;;
  weston)
    command -v weston >/dev/null || { echo "$e2e_name: no weston here" >&2; exit 77; }
    weston --backend=headless-backend.so --socket=horalog-frames --width=1280 --height=800 \
      --idle-time=0 >"$work/weston.log" 2>&1 &
    pids+=($!)
    for _ in $(seq 100); do [ -S "$XDG_RUNTIME_DIR/horalog-frames" ] && break; sleep 0.05; done
    [ -S "$XDG_RUNTIME_DIR/horalog-frames" ] || { cat "$work/weston.log" >&2; fail "no weston"; }
    export WAYLAND_DISPLAY=horalog-frames XDG_SESSION_TYPE=wayland
    expected=framed
    frames=ours
    shoot() { false; }
    ;;
  *) echo "usage: $0 BIN EXTENSIONS gnome|sway|weston" >&2; exit 2 ;;
esac

hold=200
[ -n "$shots" ] && hold=1500 && mkdir -p "$shots"
: >"$work/out.log"
lines=()
QT_QPA_PLATFORM=wayland "$bin/e2e_framed_windows" "$hold" >"$work/out.log" 2>"$work/err.log" &
helper=$!
pids+=($helper)
seen=0
shown=()
deadline=$((SECONDS + 120))
while [ $SECONDS -lt $deadline ]; do
  mapfile -t lines <"$work/out.log"
  while [ $seen -lt ${#lines[@]} ]; do
    line=${lines[$seen]}
    seen=$((seen + 1))
    echo "$line"
    case $line in
      "platform "*)
        [ "$line" = "platform wayland frames $frames variable gone" ] || fail "the choice: $line"
        ;;
      "shown "*)
        read -r _ name framed _ <<<"$line"
        shown+=("$name")
        want=$expected
        [ "$name" = main ] && want=unframed
        [ "$framed" = "$want" ] || fail "$name: $framed, not $want"
        # What the toolkit loads for its windows is loaded once the first window is up.
        maps=$(grep -E 'libLLVM|libEGL_mesa|_dri\.so|libgallium|libGLESv2' "/proc/$helper/maps")
        [ -z "$maps" ] || fail "the GPU stack is mapped for $name: $(echo "$maps" | awk '{ print $6 }' | sort -u)"
        [ -n "$shots" ] && { shoot "$shots/$desktop-$name.png" || echo "no picture of $name" >&2; }
        ;;
      "missing "*) fail "$line" ;;
      done) break 2 ;;
    esac
  done
  kill -0 "$helper" 2>/dev/null || { sleep 0.2; [ $seen -lt $(wc -l <"$work/out.log") ] || break; }
  sleep 0.1
done
[ "${lines[-1]:-}" = done ] || fail "the windows were not all shown: $(cat "$work/err.log")"
[ "${#shown[@]}" -ge 5 ] || fail "only ${shown[*]} shown"
echo "$e2e_name: passed (${shown[*]})"
