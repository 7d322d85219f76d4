#!/usr/bin/env bash
# The real tracker in a chosen language (run under tests/support/with-a11y): the language stored
# with the main window is chosen again at start, so the controls carry its names; a restart in
# another language renames them.
set -u
bin=$1
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../support/e2e.sh"

tracker_home
cp "$bin"/*.lng "$work/program/"

run() {  # language, then the names to expect (+) or not (-)
  local language=$1
  shift
  tracker_options edUser_Text=anna "edLang_Text=$language"
  "$horalog" >"$work/out.log" 2>&1 &
  pids=($!)
  /usr/bin/python3 "$here/accessible_names.py" Horalog "$@" || fail "names in $language"
  kill "${pids[0]}"
  wait "${pids[0]}" 2>/dev/null
  pids=()
  # What the tracker stored as it ended: the language is still the one it started in.
  grep -q "^edLang_Text=$language\$" "$settings" ||
    { cat "$settings" >&2; fail "$language was not kept"; }
}

run Francais "+Démarrer" "+Arrêter" "-Start" "-Stop"
run Deutsch "+Start" "+Stopp" "-Démarrer" "-Stop"
echo "language: Francais and Deutsch chosen at start"
