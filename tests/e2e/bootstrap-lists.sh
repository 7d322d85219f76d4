#!/usr/bin/env bash
# scripts/run installs only what building and running need; scripts/test the rest. The run
# list holds what the package's build needs (debian/control's Build-Depends, which the package
# build proves enough) and what the package recommends for running, and no test bench.
set -u
source=$1
. "$(dirname "$0")/../support/e2e.sh"

run=$("$source/scripts/bootstrap" --list run) || fail "bootstrap --list run failed"
all=$("$source/scripts/bootstrap" --list test) || fail "bootstrap --list test failed"
grep -q "bootstrap\" --run" "$source/scripts/run" || fail "scripts/run does not ask for the run list"
grep -q "bootstrap\" --test" "$source/scripts/test" || fail "scripts/test does not ask for the test list"
in_list() { grep -qx -- "$1" <<<"$2"; }

# The fields of a debian/control relation: "name (>= 1) <!nocheck>" one a line.
relations() {
  sed -n "/^$1:/,/^[A-Z][A-Za-z-]*:/p" "$source/debian/control" | sed "s/^$1://" |
    grep -v '^[A-Z][A-Za-z-]*:' | tr ',' '\n' | sed 's/^ *//; s/ *$//' | grep .
}
checked=0
while read -r relation; do
  name=${relation%% *}
  [ "$name" = debhelper-compat ] && continue
  if [[ $relation == *'<!nocheck>'* ]]; then
    in_list "$name" "$run" && fail "$name builds only the tests, but scripts/run installs it"
    in_list "$name" "$all" || fail "$name builds the package's tests, but scripts/test lacks it"
  else
    in_list "$name" "$run" || fail "the build needs $name, which scripts/run does not install"
  fi
  checked=$((checked + 1))
done < <(relations Build-Depends)
while read -r relation; do
  name=${relation%% *}
  [[ $name == '${'* ]] && continue
  in_list "$name" "$run" || fail "the package recommends $name, which scripts/run does not install"
  checked=$((checked + 1))
done < <(relations Recommends)
[ "$checked" -gt 10 ] || fail "only $checked relations read from debian/control"

# Test benches, compositors, linters and packaging tools are the test command's alone.
for bench in libgtest-dev libbenchmark-dev clang xvfb openbox i3-wm sway weston kwin-wayland \
  gnome-shell mutter python3-dbusmock lintian debhelper autopkgtest; do
  in_list "$bench" "$run" && fail "scripts/run installs $bench, which only the tests use"
  in_list "$bench" "$all" || fail "scripts/test does not install $bench"
done
echo "bootstrap-lists: $(wc -l <<<"$run") packages to run, $(wc -l <<<"$all") to test, $checked relations checked"
echo "bootstrap-lists: passed"
