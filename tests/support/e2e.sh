# Sourced by end-to-end scripts. It gives them a temporary folder in $work and an array pids for
# the processes they start in the background; at exit those are stopped and waited for (a
# tracker saves as it ends, so its folder goes only after it has), a session bus the script
# launched is stopped, and the folder is removed. fail MESSAGE names the script, shows the
# tracker's output kept in $work/out.log and ends with status 1.
e2e_name=$(basename "$0" .sh)
work=$(mktemp -d)
pids=()
e2e_outer_bus=${DBUS_SESSION_BUS_PID:-}  # a bus of the caller's, not this script's
e2e_cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null; done
  for p in "${pids[@]}"; do wait "$p" 2>/dev/null; done
  [ -n "${DBUS_SESSION_BUS_PID:-}" ] && [ "$DBUS_SESSION_BUS_PID" != "$e2e_outer_bus" ] &&
    kill "$DBUS_SESSION_BUS_PID" 2>/dev/null
  rm -rf "$work"
}
trap e2e_cleanup EXIT
fail() {
  echo "$e2e_name: $*" >&2
  [ -f "$work/out.log" ] && cat "$work/out.log" >&2
  exit 1
}
# own_folders: settings, data and runtime folders in $work for everything started from here on.
own_folders() {
  mkdir -p "$work/config/Brannoc" "$work/data" "$work/runtime"
  chmod 700 "$work/runtime"
  export XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work/runtime" XDG_DATA_HOME="$work/data"
}
# tracker_home: a program folder with the tracker of $bin in it ($horalog), and folders of its
# own (own_folders; $settings is its settings file), on X.
tracker_home() {
  own_folders
  mkdir -p "$work/program"
  cp "$bin/horalog" "$work/program/"
  unset WAYLAND_DISPLAY XDG_SESSION_TYPE
  horalog=$work/program/horalog
  settings=$work/config/Brannoc/Horalog.conf
}
# matches JSON FILTER: JSON is an answer, and the jq filter holds for it. (jq -e alone, fed
# nothing, says yes: a tracker that has not answered yet would pass every check.)
matches() {
  [ -n "$1" ] && jq -e "$2" <<<"$1" >/dev/null
}
# status_is FILTER: the running tracker answers, and its status matches the jq filter.
status_is() {
  local json
  json=$("$horalog" --status --json 2>/dev/null) && matches "$json" "$1"
}
# within TENTHS FILTER: true once the tracker's status matches FILTER, within TENTHS tenths of
# a second.
within() {
  for _ in $(seq "$1"); do
    status_is "$2" && return 0
    sleep 0.1
  done
  return 1
}
# start_tracker ASSIGNMENT...: the tracker of $horalog with these environment assignments (as
# env takes them: NAME=VALUE, -u NAME), up and counting; its output goes to $work/out.log.
tracker=
start_tracker() {
  env "$@" "$horalog" >"$work/out.log" 2>&1 &
  tracker=$!
  pids+=($tracker)
  within 100 '.counting == true' || fail "the tracker did not start counting: $(status)"
}
# stop_tracker: ends counting (the day is saved) and then the tracker.
stop_tracker() {
  "$horalog" --stop >/dev/null || fail "--stop"
  kill "$tracker"
  wait "$tracker" 2>/dev/null
}
status() { "$horalog" --status --json; }
# window_titled TITLE TENTHS [PID]: prints the id of a shown X window whose title is TITLE (a
# regular expression) once there is one, within TENTHS tenths of a second; false when there is
# none by then, or as soon as the process PID has ended.
window_titled() {
  local id
  for _ in $(seq "$2"); do
    id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n1)
    [ -n "$id" ] && { echo "$id"; return 0; }
    [ -n "${3:-}" ] && ! kill -0 "$3" 2>/dev/null && return 1
    sleep 0.1
  done
  return 1
}
now() { date +%s.%N; }
# tracker_options NAME=VALUE...: the options the tracker finds stored, and nothing else.
tracker_options() {
  { printf '[General]\nVersion=2.0\n\n[Options]\n'; printf '%s\n' "$@"; } >"$settings"
}
# stored_seconds USER KEY: the seconds the store in $work/program holds for KEY (an
# application's path) under USER today; 0 when it holds none.
stored_seconds() {
  awk -v section="[$1	$(date +%Y_%-m_%-d)]" -v key="$2" '
    { sub(/\r$/, "") }
    /^\[/ { inside = ($0 == section); next }
    inside && index($0, key "=") == 1 {
      split(substr($0, length(key) + 2), t, /[:.]/); print t[1] * 3600 + t[2] * 60 + t[3]; found = 1
    }
    END { if (!found) print 0 }' "$work/program/hg20work.txt"
}
# stored_as_in_front WHAT USER KEY LEAST MOST LATE: the seconds the store holds today for KEY
# (an application's path, or unknown_task) under USER are those it was in front, which this
# script timed as at least LEAST and at most MOST: the store keeps whole seconds and leaves out
# the fraction, so it may hold up to 1.2 s less than LEAST (this script's clock readings lie a
# few hundredths beside the switches); a switch told late may give up to LATE seconds beyond
# MOST. Says what it found, as WHAT; fails with the store otherwise.
stored_as_in_front() {
  local what=$1 stored timed=${4}s
  stored=$(stored_seconds "$2" "$3")
  [ "$4" = "$5" ] || timed="${4}s to ${5}s"
  echo "$e2e_name: $what in front $timed, stored ${stored}s"
  echo "$stored $4 $5 $6" | awk '{ exit !($1 > $2 - 1.2 && $1 < $3 + $4) }' ||
    fail "$what: stored ${stored}s for $timed in front: $(cat "$work/program/hg20work.txt")"
}
# days_add_up [STORE]: in every day of the store ($work/program/hg20work.txt unless named), the
# seconds of the tasks add up to the day's total. Each value is kept in whole seconds with the
# fraction left out, so the tasks may come short of the total by less than a second each.
days_add_up() {
  local store=${1:-$work/program/hg20work.txt} bad
  bad=$(awk '
    function seconds(v, t) { split(v, t, /[^0-9]+/); return t[1] * 3600 + t[2] * 60 + t[3] }
    function check() {
      if (section != "" && (tasks > 0 || hasTotal) &&
          (sum > total + 1 || total - sum > (tasks > 0 ? tasks : 1)))
        printf "%s: total %d s, its %d tasks %d s; ", section, total, tasks, sum
    }
    { sub(/\r$/, "") }
    /^\[/ { check(); section = index($0, "\t") ? $0 : ""; sum = 0; total = 0; tasks = 0; hasTotal = 0; next }
    section != "" && /=/ {
      at = 0
      for (i = length($0); i > 0; --i) if (substr($0, i, 1) == "=") { at = i; break }
      key = substr($0, 1, at - 1)
      if (key == "total") { total = seconds(substr($0, at + 1)); hasTotal = 1 }
      else { sum += seconds(substr($0, at + 1)); ++tasks }
    }
    END { check() }' "$store")
  [ -z "$bad" ] || fail "the tasks do not add up to the day: $bad$(cat "$store")"
}
