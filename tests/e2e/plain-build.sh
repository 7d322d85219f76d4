#!/usr/bin/env bash
# A plain build (no options) configures with GoogleTest and Google Benchmark out of reach, and
# its default target makes everything a user runs: the tracker, the demo, horalog-report,
# lngtool, the language files and the help, and no test program; no warning stops it, and
# nothing is made by running a built program but the language files.
set -u
source_dir=$1
. "$(dirname "$0")/../support/e2e.sh"

cmake -S "$source_dir" -B "$work/plain" -G Ninja \
  -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON \
  >"$work/configure.log" 2>&1 || { cat "$work/configure.log" >&2; fail "a plain build does not configure"; }
ninja -C "$work/plain" -n -v >"$work/plan" 2>&1 || { cat "$work/plan" >&2; fail "no build plan"; }
for made in bin/horalog bin/hg2demo bin/horalog-report bin/lngtool \
  bin/native.lng bin/Deutsch.lng bin/Francais.lng; do
  grep -E -q "[/ ]$made( |\$)" "$work/plan" || fail "the plain build does not make $made"
done
grep -q 'docs/help' "$work/plan" || fail "the plain build does not copy the help"
grep -E -q '_tests|bench_|gtest' "$work/plan" && fail "the plain build makes tests: $(grep -E '_tests|bench_' "$work/plan" | head -3)"
grep -E -q -- '-Werror( |$)' "$work/plan" && fail "a plain build treats warnings as errors"
grep -q 'fuzz_' "$work/plan" && fail "the plain build makes fuzz targets"
# The manual pages are installed as written (running the programs breaks cross builds).
runs=$(grep -E '[ /]bin/(horalog|horalog-report|hg2demo)( |$)' "$work/plan" |
  grep -v -E -- '-o [^ ]*bin/(horalog|horalog-report|hg2demo) ')
[ -z "$runs" ] || fail "the plain build runs a built program: $runs"
echo "plain-build: passed"
