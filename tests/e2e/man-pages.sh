#!/usr/bin/env bash
# The manual pages are written by hand: each has the sections a reader looks for, names every
# option and command its program's --help lists, tells the program's version, lists the files
# that program really uses, and formats without a warning.
set -u
bin=$1 pages=$2 version=$3
. "$(dirname "$0")/../support/e2e.sh"

# program | a file FILES must name | a file it must not name
checks=(
  "horalog|hg20work.txt|native.lng"
  "horalog-report|hg20task.txt|Horalog.conf"
  "lngtool|native.lng|hg20work.txt"
  "hg2demo|README.md|hg20work.txt"
)
for check in "${checks[@]}"; do
  IFS='|' read -r program must mustnot <<<"$check"
  page=$pages/$program.1
  [ -f "$page" ] || fail "no manual page $page"
  help=$(env -u DISPLAY -u WAYLAND_DISPLAY "$bin/$program" --help 2>&1) ||
    fail "$program --help failed: $help"
  said=$(env -u DISPLAY -u WAYLAND_DISPLAY "$bin/$program" --version 2>&1) ||
    fail "$program --version failed: $said"
  [ "$said" = "$program $version" ] || fail "$program --version: \"$said\", not \"$program $version\""
  grep -q "^\.TH .*\"Horalog $version\"" "$page" || fail "$page is not of Horalog $version"

  warnings=$(LC_ALL=C groff -man -ww -z "$page" 2>&1)
  [ -z "$warnings" ] || fail "$page: $warnings"
  text=$(LC_ALL=C groff -man -Tascii -P-cbou "$page" 2>/dev/null)
  for section in NAME SYNOPSIS DESCRIPTION OPTIONS FILES "EXIT STATUS"; do
    grep -q "^$section\$" <<<"$text" || fail "$page has no section $section"
  done
  grep -q "^ *$program - " <<<"$text" || fail "$page: NAME does not start with \"$program - \""
  files=$(sed -n '/^FILES$/,/^[A-Z][A-Z ]*$/p' <<<"$text" | sed 1d)
  grep -qF "$must" <<<"$files" || fail "$page: FILES does not name $must"
  grep -qF "$mustnot" <<<"$files" && fail "$page: FILES names $mustnot, which $program does not use"

  # Options as --help writes them (--json, -o), and the commands of its usage lines.
  options=$(grep -oE -- '(^|[][ |(])--?[a-zA-Z][a-zA-Z0-9-]*' <<<"$help" | sed -E 's/^[][ |(]//' | sort -u)
  commands=$(grep -oE "^ *(usage: |Usage: )?$program [a-z]+" <<<"$help" | awk '{ print $NF }' | sort -u)
  [ -n "$options" ] || fail "no option found in $program --help"
  for word in $options $commands; do
    grep -qE -- "(^|[^a-zA-Z0-9-])$word([^a-zA-Z0-9-]|\$)" <<<"$text" ||
      fail "$page does not name $word, which $program --help lists"
  done
  echo "$program: $(wc -w <<<"$options") options, $(wc -w <<<"$commands") commands in $program.1"
done
echo "man-pages: passed"
