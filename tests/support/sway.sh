# Sourced after e2e.sh by the end-to-end tests on a headless sway.
#   need_sway [wayland] TOOL...  ends the script as skipped (77) without sway, swaymsg, setpriv,
#       jq and the TOOLs, and with "wayland" without Qt's Wayland platform too
#   start_sway NAME [xwayland]  a headless sway of its own folder $work/NAME ($sway_pid), without
#       Xwayland unless asked; its sockets become this script's ($WAYLAND_DISPLAY, $SWAYSOCK,
#       $sock) and with Xwayland, its X display is $xdisplay. Its output goes to $work/NAME.log.
# sway refuses to run as root: under root it runs as "nobody", and the tracker and the clients
# reach its sockets as root.
need_sway() {
  local tool
  if [ "${1:-}" = wayland ]; then
    shift
    ls /usr/lib/*/qt6/plugins/platforms/libqwayland-generic.so >/dev/null 2>&1 ||
      { echo "$e2e_name: no Qt Wayland platform here" >&2; exit 77; }
  fi
  for tool in sway swaymsg setpriv jq "$@"; do
    command -v "$tool" >/dev/null || { echo "$e2e_name: no $tool here" >&2; exit 77; }
  done
}

start_sway() {
  local dir=$work/$1 xwayland=${2:-disable} as_user=()
  if [ "$(id -u)" -eq 0 ]; then
    as_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
    chmod 711 "$work"
  fi
  mkdir -p "$dir"
  [ "$(id -u)" -eq 0 ] && chown nobody "$dir"
  chmod 700 "$dir"
  {
    printf 'xwayland %s\noutput HEADLESS-1 resolution 1280x800\n' "${xwayland/xwayland/enable}"
    # Xwayland lets in only sway's user: this script's user is let in too (sway runs as another
    # under root), and then the display is told.
    [ "$xwayland" = xwayland ] &&
      printf 'exec xhost +si:localuser:%s >/dev/null && echo $DISPLAY >%s/display\n' "$(id -un)" "$dir"
  } >"$dir.conf"
  chmod 644 "$dir.conf"
  "${as_user[@]}" env -i PATH=/usr/bin:/bin \
    XDG_RUNTIME_DIR="$dir" HOME="$dir" WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 \
    WLR_RENDERER=pixman sway -c "$dir.conf" >"$dir.log" 2>&1 &
  sway_pid=$!
  pids+=($sway_pid)
  sock=
  for _ in $(seq 200); do
    sock=$(ls "$dir"/sway-ipc.*.sock 2>/dev/null | head -n1)
    [ -n "$sock" ] && [ -S "$dir/wayland-1" ] &&
      { [ "$xwayland" != xwayland ] || [ -s "$dir/display" ]; } && break
    sleep 0.05
  done
  [ -n "$sock" ] && [ -S "$dir/wayland-1" ] || { cat "$dir.log" >&2; fail "sway did not start"; }
  if [ "$xwayland" = xwayland ]; then
    [ -s "$dir/display" ] || { cat "$dir.log" >&2; fail "sway's Xwayland did not start"; }
    xdisplay=$(cat "$dir/display")
  fi
  export WAYLAND_DISPLAY=$dir/wayland-1 SWAYSOCK=$sock XDG_SESSION_TYPE=wayland \
    XDG_CURRENT_DESKTOP=sway
}
