#!/usr/bin/env bash
# The real tracker in a chosen language (run under tests/support/with-a11y): the language stored
# with the main window is chosen again at start, so the controls carry its names; a restart in
# another language renames them.
set -u
bin=$1
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
program=
cleanup() {
  [ -n "$program" ] && kill "$program" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

mkdir -p "$work/program" "$work/config/Brannoc" "$work/runtime"
chmod 700 "$work/runtime"
cp "$bin/horalog" "$bin"/*.lng "$work/program/"
export XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work/runtime" XDG_DATA_HOME="$work/data"

run() {  # language, then the names to expect (+) or not (-)
  local language=$1
  shift
  printf '[General]\nVersion=2.0\n\n[Options]\nedUser_Text=anna\nedLang_Text=%s\n' "$language" \
    >"$work/config/Brannoc/Horalog.conf"
  "$work/program/horalog" >"$work/out.log" 2>&1 &
  program=$!
  /usr/bin/python3 "$here/accessible_names.py" Horalog "$@" || { cat "$work/out.log"; exit 1; }
  kill "$program"
  wait "$program" 2>/dev/null
  program=
  # What the tracker stored as it ended: the language is still the one it started in.
  grep -q "^edLang_Text=$language\$" "$work/config/Brannoc/Horalog.conf" ||
    { echo "language: $language was not kept"; cat "$work/config/Brannoc/Horalog.conf"; exit 1; }
}

run Francais "+Démarrer" "+Arrêter" "-Start" "-Stop"
run Deutsch "+Start" "+Stopp" "-Démarrer" "-Stop"
echo "language: Francais and Deutsch chosen at start"
