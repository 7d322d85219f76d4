# Sourced by end-to-end scripts that start their own X server at a moment of their choosing.
# start_xvfb FOLDER: starts an Xvfb that picks a free display itself, waits until a client
# gets through, exports DISPLAY and leaves the server's pid in xvfb_pid.
start_xvfb() {
  Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$1/display" >/dev/null 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 100); do [ -s "$1/display" ] && break; sleep 0.1; done
  export DISPLAY=:$(head -n1 "$1/display")
  for _ in $(seq 100); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
}
