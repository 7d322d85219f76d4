#!/usr/bin/env bash
# The counting cost of horalog.exe under Wine beside horalog on Linux, in one run on one X
# server (an Xvfb of its own, openbox, trayer as the tray of both): each tracker counts for a
# user of its own while Wine's notepad.exe and winemine.exe take turns in front every five
# seconds. For SECONDS (60) the CPU of every thread of each tracker is read from
# /proc/PID/task/*/schedstat, and so is wineserver's: Wine's programs ask it for much of what
# Windows does in the kernel, so part of its time is horalog.exe's. That part is told by a
# second stretch of the same length with horalog.exe ended and everything else as before:
# wineserver's time in the first stretch less its time in the second.
#
#   bench/measure-tracker-wine.sh [SECONDS] [LINUX_BUILD] [WINDOWS_BUILD]
#     LINUX_BUILD: a Release build with bin/horalog and the languages (default build-rel)
#     WINDOWS_BUILD: scripts/windows/build's folder (default HORALOG_WINDOWS_BUILD or
#     build-windows), whose Wine prefix is used
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
seconds="${1:-60}"
linux="${2:-$root/build-rel}"
windows="${3:-${HORALOG_WINDOWS_BUILD:-$root/build-windows}}"
prefix="$windows/wine"
run=("$root/scripts/windows/wine-run" --prefix "$prefix")
export WINEPREFIX="$prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"

say() { echo "measure-tracker-wine: $*" >&2; }
fail() {
  say "$*"
  exit 1
}
[ -x "$linux/bin/horalog" ] || fail "no $linux/bin/horalog"
[ -f "$windows/bin/horalog.exe" ] || fail "no $windows/bin/horalog.exe"

work="$(mktemp -d)"
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work" 2>/dev/null || true
}
trap cleanup EXIT

Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
pids+=($!)
for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=":$(head -n 1 "$work/display")"
openbox >/dev/null 2>&1 &
pids+=($!)
trayer --edge top --align right --widthtype pixel --width 120 --heighttype pixel --height 32 \
  >/dev/null 2>&1 &
pids+=($!)

# Each tracker in a folder of its own, where it keeps its data; the same settings for both:
# counting starts by itself for the user "bench", the window hides into the tray.
mkdir -p "$work/linux" "$work/windows" "$work/config/Brannoc"
cp "$linux/bin/horalog" "$linux"/bin/*.lng "$work/linux/"
printf '[General]\nVersion=2.0\n\n[Options]\nedUser_Text=bench\ncbAutoStartTimer_Checked=True\n' \
  >"$work/config/Brannoc/Horalog.conf"
cp -rs "$windows/bin/." "$work/windows/"
rm -f "$work/windows"/*_tests.exe "$work/windows"/hg20*.txt
"${run[@]}" reg delete 'HKCU\Software\Brannoc' /f >/dev/null 2>&1 || true
"${run[@]}" reg add 'HKCU\Software\Brannoc\Horalog' /v Version /d 2.0 /f >/dev/null
"${run[@]}" reg add 'HKCU\Software\Brannoc\Horalog\Options' /v edUser_Text /d bench /f >/dev/null
"${run[@]}" reg add 'HKCU\Software\Brannoc\Horalog\Options' /v cbAutoStartTimer_Checked /d True \
  /f >/dev/null

"${run[@]}" notepad.exe >/dev/null 2>&1 &
pids+=($!)
"${run[@]}" winemine.exe >/dev/null 2>&1 &
pids+=($!)
XDG_CONFIG_HOME="$work/config" QT_QPA_PLATFORM=xcb "$work/linux/horalog" >/dev/null 2>&1 &
linux_pid=$!
pids+=($linux_pid)
"${run[@]}" "$work/windows/horalog.exe" >/dev/null 2>&1 &
pids+=($!)

# A process of this Wine prefix by its name (Wine's processes carry the program's name).
wine_pid() {
  local p
  for p in /proc/[0-9]*; do
    [ "$(cat "$p/comm" 2>/dev/null)" = "$1" ] || continue
    tr '\0' '\n' <"$p/environ" 2>/dev/null | grep -qx "WINEPREFIX=$prefix" || continue
    echo "${p#/proc/}"
    return
  done
}
counting() { "$@" --status --json 2>/dev/null | grep -q '"counting":true'; }
for _ in $(seq 100); do
  counting env XDG_CONFIG_HOME="$work/config" "$work/linux/horalog" &&
    counting "${run[@]}" "$work/windows/horalog.exe" && break
  sleep 0.3
done
counting env XDG_CONFIG_HOME="$work/config" "$work/linux/horalog" || fail "horalog does not count"
counting "${run[@]}" "$work/windows/horalog.exe" || fail "horalog.exe does not count"
windows_pid="$(wine_pid horalog.exe)"
server_pid="$(wine_pid wineserver64)"
[ -n "$server_pid" ] || server_pid="$(wine_pid wineserver)"
[ -n "$windows_pid" ] && [ -n "$server_pid" ] || fail "horalog.exe or wineserver not found"

window_of() { xdotool search --onlyvisible --classname "$1" 2>/dev/null | head -n 1; }
notepad="$(window_of notepad.exe)"
winemine="$(window_of winemine.exe)"
(
  while :; do
    for w in "$notepad" "$winemine"; do
      xdotool windowactivate "$w" >/dev/null 2>&1 || true
      sleep 5
    done
  done
) &
pids+=($!)
sleep 5

cpu() { cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{ t += $1; n += $3 } END { print t + 0, n + 0 }'; }
rss() { awk '/^VmRSS/ { print int($2 / 1024) }' /proc/"$1"/status; }

# Stretch 1: both trackers count.
read -r l0 lw0 < <(cpu "$linux_pid")
read -r w0 ww0 < <(cpu "$windows_pid")
read -r s0 sw0 < <(cpu "$server_pid")
sleep "$seconds"
read -r l1 lw1 < <(cpu "$linux_pid")
read -r w1 ww1 < <(cpu "$windows_pid")
read -r s1 sw1 < <(cpu "$server_pid")
linux_rss="$(rss "$linux_pid")"
windows_rss="$(rss "$windows_pid")"

# Stretch 2: the same without horalog.exe.
"${run[@]}" "$work/windows/horalog.exe" --stop >/dev/null 2>&1 || true
kill "$windows_pid" 2>/dev/null || true
sleep 3
read -r t0 tw0 < <(cpu "$server_pid")
sleep "$seconds"
read -r t1 tw1 < <(cpu "$server_pid")

awk -v s="$seconds" -v l="$((l1 - l0))" -v lw="$((lw1 - lw0))" -v w="$((w1 - w0))" \
  -v ww="$((ww1 - ww0))" -v a="$((s1 - s0))" -v aw="$((sw1 - sw0))" -v b="$((t1 - t0))" \
  -v bw="$((tw1 - tw0))" -v lr="$linux_rss" -v wr="$windows_rss" 'BEGIN {
  share = a - b; if (share < 0) share = 0
  printf "%-34s %10s %10s %8s\n", "over " s " s of counting", "CPU ms", "CPU %", "wakes/s"
  printf "%-34s %10.1f %10.3f %8.1f   RSS %d MB\n", "horalog (Linux, xcb)", l / 1e6, l / s / 1e7, lw / s, lr
  printf "%-34s %10.1f %10.3f %8.1f   RSS %d MB\n", "horalog.exe (Wine), own threads", w / 1e6, w / s / 1e7, ww / s, wr
  printf "%-34s %10.1f %10.3f %8.1f\n", "wineserver with horalog.exe", a / 1e6, a / s / 1e7, aw / s
  printf "%-34s %10.1f %10.3f %8.1f\n", "wineserver without it", b / 1e6, b / s / 1e7, bw / s
  printf "%-34s %10.1f %10.3f\n", "horalog.exe + its wineserver share", (w + share) / 1e6, (w + share) / s / 1e7
  if (l > 0) printf "ratio Wine / Linux: %.2f (own threads %.2f)\n", (w + share) / l, w / l
}'
