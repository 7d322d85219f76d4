# Sourced by the tests that drive Wine's programs on the test's X server: a window manager, as a
# desktop has (windows become active when shown), and Wine's notepad.exe and winemine.exe.
# Needs `run` (the command that starts a Windows program) and `pids` (what the test's cleanup
# ends) from the test.

# Starts openbox and returns once it manages the screen: once the window it names on the root
# exists (a manager that ran before on this display leaves its name behind, naming a window
# that is gone).
start_window_manager() {
  local wm
  openbox >/dev/null 2>&1 &
  pids+=($!)
  for _ in $(seq 100); do
    wm="$(xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | awk '/window id/ { print $NF }')"
    [ -n "$wm" ] && xprop -id "$wm" >/dev/null 2>&1 && return 0
    sleep 0.1
  done
}

# Starts Wine's notepad.exe and winemine.exe.
start_wine_programs() {
  "${run[@]}" notepad.exe >/dev/null 2>&1 &
  pids+=($!)
  "${run[@]}" winemine.exe >/dev/null 2>&1 &
  pids+=($!)
}
