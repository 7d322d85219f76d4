# Sourced by the GNOME end-to-end test and the tracker's measurement: a headless GNOME Shell 43
# on Wayland, as a GNOME session gives it, in $work, its processes added to the array pids.
#   start_gnome_shell EXTENSIONS  the shell on a session bus of its own, with a mock logind and a
#       mock GDM (the lock screen needs one) on a private system bus, our extension (the legacy
#       variant in EXTENSIONS, the build's gnome-shell folder) and the tests' driver extension
#       installed in $XDG_DATA_HOME and enabled before the shell starts, which sees no extension
#       that comes later. Exports WAYLAND_DISPLAY and the session's variables; false, with the
#       reason on stderr, when something did not start. Without X unless gnome_no_x11 is set
#       empty: then with Xwayland, as a GNOME session runs (its display is named in
#       $work/shell.log, its authority file is $XDG_RUNTIME_DIR/.mutter-Xwaylandauth.*).
#   gnome_cleanup  stops the shell and every process of its group (the caller's exit trap)
#   input move  the user's input: pointer motion through Mutter's RemoteDesktop
#   call SERVICE PATH METHOD ARGS...  a call on the session bus
#   focus  what our extension says is in front (to a tracker: gdbus registers as one for the
#       moment of its call);  driver METHOD ARGS...  the tests' driver
gnome_support=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
gnome_python=/usr/bin/python3

gnome_shell_available() {
  local tool
  for tool in gnome-shell gjs gdbus gsettings dbus-daemon dbus-launch; do
    command -v "$tool" >/dev/null || { echo "no $tool here" >&2; return 1; }
  done
  "$gnome_python" -c 'import dbusmock, dbus' 2>/dev/null || { echo "no python3-dbusmock" >&2; return 1; }
  [ -x /usr/libexec/at-spi-bus-launcher ] || { echo "no at-spi2-core" >&2; return 1; }
}

# A shell that hangs must not hold a caller for gdbus's default 25 s.
call() { gdbus call -e -t 5 -d "$1" -o "$2" -m "$3" "${@:4}"; }
focus() {
  call org.brannoc.Horalog.Foreground /org/brannoc/Horalog/Foreground \
    org.brannoc.Horalog.Foreground.Register
}
driver() { call org.brannoc.HoralogTest /org/brannoc/HoralogTest "org.brannoc.HoralogTest.$1" "${@:2}"; }

start_gnome_shell() {
  local extension=$1 system_bus=$work/system_bus _
  # logind: gnome-shell aborts without one where /run/systemd/seats exists.
  dbus-daemon --session --nofork --address="unix:path=$system_bus" >"$work/system_bus.log" 2>&1 &
  pids+=($!)
  for _ in $(seq 100); do [ -S "$system_bus" ] && break; sleep 0.05; done
  export DBUS_SYSTEM_BUS_ADDRESS=unix:path=$system_bus
  "$gnome_python" -m dbusmock --system --template logind >"$work/logind.log" 2>&1 &
  pids+=($!)
  "$gnome_python" -m dbusmock --system org.gnome.DisplayManager /org/gnome/DisplayManager/Manager \
    org.gnome.DisplayManager.Manager >"$work/gdm.log" 2>&1 &
  pids+=($!)
  system() { gdbus call -y -d "$1" -o "$2" -m "$3" "${@:4}"; }
  for _ in $(seq 100); do
    system org.freedesktop.login1 /org/freedesktop/login1 org.freedesktop.DBus.Peer.Ping \
      >/dev/null 2>&1 &&
      system org.gnome.DisplayManager /org/gnome/DisplayManager/Manager \
        org.freedesktop.DBus.Peer.Ping >/dev/null 2>&1 && break
    sleep 0.1
  done
  system org.gnome.DisplayManager /org/gnome/DisplayManager/Manager \
    org.freedesktop.DBus.Mock.AddMethod org.gnome.DisplayManager.Manager RegisterSession \
    'a{sv}' '' '' >/dev/null &&
    system org.gnome.DisplayManager /org/gnome/DisplayManager/Manager \
      org.freedesktop.DBus.Mock.AddProperty org.gnome.DisplayManager.Manager Version \
      "<'43.0'>" >/dev/null || { echo "mock GDM: $(cat "$work/gdm.log")" >&2; return 1; }
  system org.freedesktop.login1 /org/freedesktop/login1 org.freedesktop.DBus.Mock.AddSession \
    horalog seat0 "$(id -u)" "$(id -un)" true >/dev/null ||
    { echo "mock logind: $(cat "$work/logind.log")" >&2; return 1; }

  # The session bus, with the one piece of systemd's user manager the shell asks for: whether
  # ibus runs as a unit. Told it does, the shell does not start ibus-daemon itself, whose start
  # (a fork running JavaScript before the exec) now and then hangs the shell for good.
  eval "$(dbus-launch --sh-syntax)"
  pids+=("$DBUS_SESSION_BUS_PID")
  "$gnome_python" -m dbusmock org.freedesktop.systemd1 /org/freedesktop/systemd1 \
    org.freedesktop.systemd1.Manager >"$work/systemd.log" 2>&1 &
  pids+=($!)
  for _ in $(seq 100); do
    call org.freedesktop.systemd1 /org/freedesktop/systemd1 org.freedesktop.DBus.Peer.Ping \
      >/dev/null 2>&1 && break
    sleep 0.1
  done
  call org.freedesktop.systemd1 /org/freedesktop/systemd1 org.freedesktop.DBus.Mock.AddMethod \
    org.freedesktop.systemd1.Manager GetUnit s o \
    'ret = "/org/freedesktop/systemd1/unit/" + args[0].replace(".", "_2e").replace("-", "_2d")' \
    >/dev/null || { echo "mock systemd: $(cat "$work/systemd.log")" >&2; return 1; }
  # The accessibility bus, started here rather than by the session bus on a program's first
  # question (Qt asks), so that it goes with the others.
  /usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
  pids+=($!)
  local extensions=$XDG_DATA_HOME/gnome-shell/extensions
  mkdir -p "$extensions"
  cp -r "$extension/legacy/horalog@brannoc.org" "$extensions/"
  cp -r "$gnome_support/../platform/gnome-test-extension" "$extensions/horalog-test@brannoc.org"
  gsettings set org.gnome.shell enabled-extensions "['horalog@brannoc.org', 'horalog-test@brannoc.org']"
  export WAYLAND_DISPLAY=horalog-gnome XDG_SESSION_TYPE=wayland XDG_CURRENT_DESKTOP=GNOME \
    XDG_SESSION_ID=horalog
  # A group of its own, so that what it leaves behind goes with it. A shell that hangs as it
  # starts (it happened here now and then) is started once more.
  local attempt
  for attempt in 1 2; do
    setsid gnome-shell --headless --wayland ${gnome_no_x11---no-x11} --wayland-display=$WAYLAND_DISPLAY \
      --virtual-monitor 1280x800 >"$work/shell.log" 2>&1 &
    gnome_shell_pid=$!
    local deadline=$((SECONDS + 30))
    while [ $SECONDS -lt $deadline ]; do
      focus >/dev/null 2>&1 && driver Windows >/dev/null 2>&1 && return 0
      sleep 0.1
    done
    echo "gnome-shell did not answer within 30 s (attempt $attempt):" >&2
    tail -15 "$work/shell.log" >&2
    gnome_cleanup
  done
  echo "the shell or its extensions did not start" >&2
  return 1
}

gnome_shell_pid=
gnome_cleanup() {
  [ -n "$gnome_shell_pid" ] || return 0
  # Also from an exit trap under set -e: no step may fail.
  kill -TERM -- "-$gnome_shell_pid" 2>/dev/null || true
  local _
  for _ in $(seq 30); do kill -0 "$gnome_shell_pid" 2>/dev/null || break; sleep 0.1; done
  # A shell stuck in its main loop does not see SIGTERM.
  kill -KILL -- "-$gnome_shell_pid" 2>/dev/null || true
  wait "$gnome_shell_pid" 2>/dev/null || true
  gnome_shell_pid=
}

input() {
  "$gnome_python" "$gnome_support/../platform/gnome_input.py" >>"$work/input.log" 2>&1 ||
    { echo "RemoteDesktop: $(cat "$work/input.log")" >&2; return 1; }
}
