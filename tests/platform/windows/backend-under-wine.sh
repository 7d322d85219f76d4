#!/usr/bin/env bash
# The Windows backend with Wine's own notepad.exe and winemine.exe in front in turns, made
# active with xdotool on their X windows under a window manager (openbox): the program in
# front is theirs, the idle time grows without input and drops after input, the walk sees
# both, a restricted winemine.exe is ended, a document opens in its program, and the end of the
# session reaches the backend. Each step runs platform_windows_tests.exe with
# what it expects in the environment (WindowsDesktopScripted.*).
#
#   backend-under-wine.sh BUILD_FOLDER      (DISPLAY: an X server; scripts/windows/test gives one)
set -euo pipefail

build="$1"
root="$(cd "$(dirname "$0")/../../.." && pwd)"
run=("$root/scripts/windows/wine-run" --prefix "$build/wine")
tests="$build/bin/platform_windows_tests.exe"
export WINEPREFIX="$build/wine" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="

pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
}
trap cleanup EXIT

fail() {
  echo "backend-under-wine: $*" >&2
  exit 1
}

. "$(dirname "$0")/wine-desktop.sh"
start_window_manager
start_wine_programs

# The X window of a Wine program, by its class (Wine names it after the program).
window_of() {
  local id
  for _ in $(seq 100); do
    id="$(xdotool search --onlyvisible --classname "$1" 2>/dev/null | head -n 1 || true)"
    if [ -n "$id" ]; then
      echo "$id"
      return
    fi
    sleep 0.2
  done
  fail "no window of $1"
}
notepad="$(window_of notepad.exe)"
winemine="$(window_of winemine.exe)"

step() {
  echo "backend-under-wine: $*"
  env "$@" "${run[@]}" "$tests" --gtest_filter='WindowsDesktopScripted.*' --gtest_brief=1 ||
    fail "step failed: $*"
}

front() {
  xdotool windowactivate --sync "$1"
  sleep 0.5
}

front "$notepad"
step HORALOG_EXPECT_FOREGROUND=notepad.exe
front "$winemine"
step HORALOG_EXPECT_FOREGROUND=winemine.exe
front "$notepad"
step HORALOG_EXPECT_FOREGROUND=notepad.exe
step HORALOG_EXPECT_RUNNING=notepad.exe,winemine.exe

# No input for three seconds, then some (that changes no text: notepad would ask to save it
# when the session ends).
sleep 3
step HORALOG_EXPECT_IDLE_ABOVE=2500
xdotool mousemove --window "$notepad" 20 20 mousemove --window "$notepad" 40 30 key --window "$notepad" shift
sleep 0.2
step HORALOG_EXPECT_IDLE_BELOW=1500

front "$winemine"
step HORALOG_END_PROGRAM=winemine.exe
for _ in $(seq 25); do
  xdotool search --onlyvisible --classname winemine.exe >/dev/null 2>&1 || break
  sleep 0.2
done
if xdotool search --onlyvisible --classname winemine.exe >/dev/null 2>&1; then
  fail "winemine's window is still there"
fi
# A document opens in its program (a text file in notepad, through the shell's association,
# which Windows has and a fresh Wine prefix lacks: .txt is a txtfile).
"${run[@]}" reg add 'HKCR\.txt' /ve /d txtfile /f >/dev/null 2>&1 || fail "cannot register .txt"
documents="$(mktemp -d)"
echo "Horalog" >"$documents/brief.txt"
step HORALOG_SHELL_OPEN="$(winepath -w "$documents/brief.txt" 2>/dev/null)"
for _ in $(seq 50); do
  xdotool search --onlyvisible --name "brief" >/dev/null 2>&1 && break
  sleep 0.2
done
xdotool search --onlyvisible --name "brief" >/dev/null 2>&1 || fail "brief.txt was not opened"
rm -rf "$documents"

# The end of the session (what logging off sends every program) reaches the backend, which
# saves before Windows ends the program.
saved="$(mktemp -d)"
env HORALOG_SESSION_END_FILE="$(winepath -w "$saved/saved" 2>/dev/null)" "${run[@]}" "$tests" \
  --gtest_filter=WindowsDesktopScripted.SessionEnd --gtest_brief=1 &
ending=$!
for _ in $(seq 100); do
  [ -e "$saved/saved.ready" ] && break
  sleep 0.1
done
[ -e "$saved/saved.ready" ] || fail "the session-end step did not start"
sleep 1
echo "backend-under-wine: wineboot --end-session"
timeout 60 wineboot --end-session >/dev/null 2>&1 || true
wait "$ending" || true
if [ "$(cat "$saved/saved" 2>/dev/null)" != "saved" ]; then
  rm -rf "$saved"
  fail "the session's end did not reach the backend"
fi
rm -rf "$saved"
echo "backend-under-wine: all steps passed"
