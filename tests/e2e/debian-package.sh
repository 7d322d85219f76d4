#!/usr/bin/env bash
# The Debian package, as a distribution's user gets it.
#   debian-package.sh build SOURCE OUT   builds the source package and horalog_VERSION_ARCH.deb
#                                        from a copy of SOURCE into OUT (the checkout gets no
#                                        build products), with the tests that need no display,
#                                        and runs lintian on the .changes: no error and no
#                                        warning allowed
#   debian-package.sh install OUT SOURCE installs that package with apt, checks what it put
#                                        where, runs the installed programs (the tracker under
#                                        Xvfb, started from its launcher and by the session bus
#                                        for the launcher's actions), then removes and purges
#                                        it and checks that no file of it is left
# Both need the packaging tools (scripts/bootstrap installs them); the second needs root and
# a machine where no horalog package is installed, and skips (77) otherwise.
set -u
mode=$1
started=$(date +%s)
. "$(dirname "$0")/../support/xvfb.sh"
. "$(dirname "$0")/../support/e2e.sh"

build_package() {
  local source out copy
  source=$(cd "$1" && pwd)
  out=$(mkdir -p "$2" && cd "$2" && pwd)
  for tool in dpkg-buildpackage dh lintian; do
    command -v "$tool" >/dev/null || { echo "no $tool: run scripts/bootstrap"; exit 77; }
  done
  rm -rf "$out"/horalog_* "$out"/horalog-dbgsym_* "$out"/*.log "$out/src"
  # The software centre shows the screenshots the metainfo names: each is one of the source's.
  local shot shots=0
  for shot in $(sed -n 's|.*<image>\(.*\)</image>.*|\1|p' "$source/data/org.brannoc.Horalog.metainfo.xml"); do
    [ -f "$source/docs/screenshots/$(basename "$shot")" ] || fail "the metainfo names $shot, which docs/screenshots lacks"
    shots=$((shots + 1))
  done
  [ "$shots" -gt 0 ] || fail "the metainfo names no screenshot"
  # A fixed place, so that a compiler cache can find the same paths again.
  copy=$out/src/horalog
  mkdir -p "$copy"
  if git -C "$source" rev-parse --git-dir >/dev/null 2>&1; then
    # What the checkout holds, committed or not, without what git ignores (build folders).
    (cd "$source" && git ls-files -z --cached --others --exclude-standard |
      tar --null --ignore-failed-read -T - -cf - 2>/dev/null) | tar -xf - -C "$copy"
  else
    tar -C "$source" --exclude='./build*' --exclude=./.git -cf - . | tar -xf - -C "$copy"
  fi
  [ -f "$copy/debian/control" ] || fail "no debian/control in the copy of $source"
  local version debian_version upstream
  version=$(sed -n 's/^project(Horalog VERSION \([0-9.]*\).*/\1/p' "$source/CMakeLists.txt")
  debian_version=$(cd "$copy" && dpkg-parsechangelog -SVersion)
  upstream=${debian_version%-*}
  [ "$upstream" = "$version" ] && [ "$upstream" != "$debian_version" ] ||
    fail "debian/changelog is at $debian_version, not $version with a Debian revision"
  # The upstream tarball is the source without its packaging, as a release would be.
  tar -C "$out/src" --exclude=horalog/debian --sort=name --owner=0 --group=0 \
    -cJf "$out/src/horalog_$upstream.orig.tar.xz" horalog
  echo "building the source package and the package from a copy of $source"
  (cd "$copy" && DEB_BUILD_OPTIONS="parallel=2" dpkg-buildpackage -us -uc -sa) \
    >"$out/build.log" 2>&1 || { tail -n 60 "$out/build.log" >&2; fail "dpkg-buildpackage failed"; }
  # The build ran the tests that need no display, and they passed.
  grep -q "No tests were found" "$out/build.log" && fail "the package build found no tests"
  grep -qE '^100% tests passed, 0 tests failed out of [1-9]' "$out/build.log" ||
    fail "the package build did not run its tests"
  # The configure step named the GNOME Shell extension's variant, whatever this machine has.
  grep -q -- '-DHORALOG_GNOME_SHELL_VARIANT=' "$out/build.log" ||
    fail "the package build left the GNOME Shell extension's variant to the build machine"
  # dpkg-buildpackage leaves its products beside the source folder: the whole upload set.
  find "$out/src" -maxdepth 1 -type f -exec mv -t "$out" {} +
  rm -rf "$out/src"
  local arch deb changes file
  arch=$(dpkg --print-architecture)
  changes=$out/horalog_${debian_version}_$arch.changes
  [ -f "$changes" ] || fail "no $(basename "$changes") in $out: $(ls "$out")"
  deb=$out/horalog_${debian_version}_$arch.deb
  [ -f "$deb" ] || fail "no $(basename "$deb") in $out: $(ls "$out")"
  # Every file the .changes names is there, the source package and the debug symbols too.
  for file in $(sed -n '/^Files:/,/^[A-Z]/s/^ [0-9a-f]\{32\} [0-9]* [^ ]* [^ ]* //p' "$changes"); do
    [ -f "$out/$file" ] || fail "$(basename "$changes") lists $file, which is not in $out"
  done
  for file in "horalog_$debian_version.dsc" "horalog_$upstream.orig.tar.xz" \
    "horalog-dbgsym_${debian_version}_$arch.deb" "horalog_${debian_version}_$arch.buildinfo"; do
    grep -q " $file\$" "$changes" || fail "$(basename "$changes") does not list $file"
  done
  # No error and no warning over the whole upload, the source package included.
  lintian --display-info --pedantic "$changes" 2>&1 | grep -v "root privileges" >"$out/lintian.txt"
  cat "$out/lintian.txt"
  grep -q '^[EW]: ' "$out/lintian.txt" && fail "lintian reports errors or warnings"
  echo "built $(basename "$deb") in $(($(date +%s) - started)) s"
}

# The files of the package that are still on the machine (folders only when no other
# package has them and they are not empty).
left_over() {
  while read -r path; do
    [ "$path" = /. ] && continue
    if [ -d "$path" ] && [ ! -L "$path" ]; then
      dpkg -S "$path" >/dev/null 2>&1 && continue
      [ -z "$(ls -A "$path")" ] && echo "$path (empty folder)" && continue
      echo "$path"
    elif [ -e "$path" ] || [ -L "$path" ]; then
      echo "$path"
    fi
  done <"$1"
}

install_package() {
  local out=$1 source=$2 deb
  [ "$(id -u)" = 0 ] || { echo "installing a package needs root"; exit 77; }
  deb=$(ls "$out"/horalog_*.deb 2>/dev/null | head -n1)
  if [ -z "$deb" ]; then
    command -v dpkg-buildpackage >/dev/null || { echo "no packaging tools, no package"; exit 77; }
    fail "no package in $out: the build test did not make one"
  fi
  if dpkg-query -W -f='${Status}' horalog 2>/dev/null | grep -q 'installed'; then
    echo "a horalog package is installed on this machine: left alone, not tested"
    exit 77
  fi
  removed=no
  # Whatever happens, the machine is left as it was.
  extra=
  trap 'stop_tracker_quietly; pids_cleanup
    [ "$removed" = yes ] || apt-get purge -y horalog $extra >/dev/null 2>&1; e2e_cleanup' EXIT
  DEBIAN_FRONTEND=noninteractive apt-get install -y "$deb" >"$work/apt.log" 2>&1 ||
    { cat "$work/apt.log" >&2; fail "apt-get install $deb failed"; }
  # What apt brought along besides (on a machine that scripts/bootstrap set up: nothing) goes
  # again with the package.
  extra=$(sed -n '/^The following NEW packages will be installed:/,/^[^ ]/p' "$work/apt.log" |
    grep '^ ' | tr ' ' '\n' | grep -v -x -e '' -e horalog | tr '\n' ' ')
  [ -z "$extra" ] || echo "apt installed besides: $extra"
  dpkg-query -L horalog >"$work/files"
  echo "installed $(grep -c . "$work/files") paths:"
  cat "$work/files"

  for f in /usr/bin/horalog /usr/bin/horalog-report /usr/bin/lngtool /usr/bin/hg2demo \
    /usr/share/horalog/native.lng /usr/share/horalog/Deutsch.lng /usr/share/horalog/Francais.lng \
    /usr/share/horalog/help/horalog.html \
    /usr/share/applications/org.brannoc.Horalog.desktop \
    /usr/share/metainfo/org.brannoc.Horalog.metainfo.xml \
    /usr/share/icons/hicolor/scalable/apps/horalog.svg \
    /usr/share/dbus-1/services/org.brannoc.Horalog.service \
    /usr/share/man/man1/horalog.1.gz /usr/share/man/man1/horalog-report.1.gz \
    /usr/share/man/man1/lngtool.1.gz /usr/share/man/man1/hg2demo.1.gz \
    /usr/share/doc/horalog/README.md /usr/share/doc/horalog/languages.md \
    /usr/share/doc/horalog/copyright; do
    grep -qx "$f" "$work/files" || fail "the package does not hold $f"
  done
  # The GNOME Shell extension, in the variant of the release's GNOME (43 on Debian 12).
  local metadata=/usr/share/gnome-shell/extensions/horalog@brannoc.org/metadata.json
  grep -qx "$metadata" "$work/files" || fail "the package does not hold the GNOME Shell extension"
  if [ "$(. /etc/os-release && echo "$VERSION_CODENAME")" = bookworm ]; then
    jq -e '."shell-version" | index("43")' "$metadata" >/dev/null ||
      fail "the extension is not the one of GNOME 43: $(jq -c '."shell-version"' "$metadata")"
  fi
  grep -q '/build/\|/obj-' "$work/files" && fail "build folders in the package"

  # What a software centre reads, from the package's own files.
  mkdir "$work/root"
  dpkg-deb -x "$deb" "$work/root"
  appstreamcli validate-tree --no-net "$work/root" >"$work/as.log" 2>&1
  local as=$?
  cat "$work/as.log"
  [ $as -eq 0 ] || fail "appstreamcli validate-tree failed"
  desktop-file-validate /usr/share/applications/org.brannoc.Horalog.desktop ||
    fail "desktop-file-validate"

  # Without a display, every program tells its version and its options.
  for p in horalog horalog-report lngtool hg2demo; do
    [ "$(command -v "$p")" = "/usr/bin/$p" ] || fail "$p is not found as /usr/bin/$p"
    env -u DISPLAY -u WAYLAND_DISPLAY "$p" --version || fail "$p --version"
    env -u DISPLAY -u WAYLAND_DISPLAY "$p" --help >/dev/null || fail "$p --help"
  done
  lngtool check /usr/share/horalog/Deutsch.lng --against /usr/share/horalog/native.lng ||
    fail "the installed German language file lacks texts"
  zcat /usr/share/man/man1/horalog.1.gz | groff -man -Tascii -P-cbou 2>/dev/null |
    grep -q -- '--status' || fail "the installed horalog.1 does not show --status"

  # The installed tracker as a user starts it: from the launcher, in a session of its own.
  mkdir -p "$work/config/Brannoc" "$work/data" "$work/runtime"
  chmod 700 "$work/runtime"
  printf '[General]\nVersion=2.0\n\n[Options]\nedUser_Text=deb\ncbAutoHide_Checked=False\n' \
    >"$work/config/Brannoc/Horalog.conf"
  export XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work/runtime" XDG_DATA_HOME="$work/data"
  export HOME=$work
  unset WAYLAND_DISPLAY XDG_SESSION_TYPE
  start_xvfb "$work"
  pids+=("$xvfb_pid")
  eval "$(dbus-launch --sh-syntax)"
  cd "$work" || fail "no $work"
  gio launch /usr/share/applications/org.brannoc.Horalog.desktop >"$work/out.log" 2>&1 ||
    fail "gio launch of the launcher failed"
  wait_for_tracker || fail "the tracker started from the launcher does not answer --status"
  horalog --start >/dev/null || fail "--start"
  sleep 2.5
  local seconds
  seconds=$(horalog --status --json | jq .todaySeconds)
  [ "${seconds:-0}" -ge 2 ] || fail "the installed tracker counted ${seconds:-nothing} seconds"
  horalog --stop || fail "--stop"
  stop_tracker

  # The launcher's actions with no tracker running: the session bus starts it.
  local action
  action=$(sed -n '/^\[Desktop Action start\]/,/^\[/s/^Exec=//p' \
    /usr/share/applications/org.brannoc.Horalog.desktop)
  [ "$action" = "horalog --start" ] || fail "the Start Counting action runs \"$action\""
  horalog --status >/dev/null 2>&1 && fail "a tracker still runs"
  $action || fail "\"$action\" did not start a tracker through the session bus"
  horalog --status | grep -q "Counting for deb" || fail "not counting after \"$action\": $(horalog --status)"
  sleep 1.5
  action=$(sed -n '/^\[Desktop Action stop\]/,/^\[/s/^Exec=//p' \
    /usr/share/applications/org.brannoc.Horalog.desktop)
  $action || fail "\"$action\""
  stop_tracker
  horalog --status >/dev/null 2>&1 && fail "--status started a tracker"
  local users
  users=$(horalog-report users) || fail "horalog-report users"
  [ "$users" = deb ] || fail "horalog-report users: $users"
  [ -s "$work/data/Brannoc/Horalog/hg20work.txt" ] || fail "no store in the per-user folder"
  kill "$DBUS_SESSION_BUS_PID" 2>/dev/null
  cd /

  # The package's own tests (debian/tests), as a distribution runs them on the installed
  # package: the upload's source package and its packages, here on this machine.
  if command -v autopkgtest >/dev/null; then
    local changes
    changes=$(ls "$out"/horalog_*.changes 2>/dev/null | head -n1)
    [ -n "$changes" ] || fail "no .changes in $out"
    autopkgtest "$changes" -- null >"$work/autopkgtest.log" 2>&1 ||
      { tail -n 40 "$work/autopkgtest.log" >&2; fail "autopkgtest failed"; }
    grep -E '^[a-z-]+ +(PASS|FAIL|SKIP)' "$work/autopkgtest.log"
    grep -qE '^installed-programs +PASS' "$work/autopkgtest.log" ||
      fail "autopkgtest did not pass installed-programs"
  else
    echo "no autopkgtest: the package's own tests not run"
  fi

  DEBIAN_FRONTEND=noninteractive apt-get remove -y horalog >"$work/apt.log" 2>&1 ||
    { cat "$work/apt.log" >&2; fail "apt-get remove failed"; }
  local left
  left=$(left_over "$work/files")
  [ -z "$left" ] || fail "left after apt-get remove: $left"
  # A package without configuration files is forgotten at its removal; one that kept some
  # is purged.
  if dpkg-query -W horalog >/dev/null 2>&1; then
    DEBIAN_FRONTEND=noninteractive apt-get purge -y horalog >"$work/apt.log" 2>&1 ||
      { cat "$work/apt.log" >&2; fail "apt-get purge failed"; }
  fi
  removed=yes
  if [ -n "$extra" ]; then
    # shellcheck disable=SC2086
    DEBIAN_FRONTEND=noninteractive apt-get purge -y $extra >"$work/apt.log" 2>&1 ||
      { cat "$work/apt.log" >&2; fail "apt-get purge $extra failed"; }
  fi
  dpkg-query -W -f='${Status}' horalog 2>/dev/null | grep -q 'installed' &&
    fail "horalog is still known to dpkg: $(dpkg-query -W -f='${Status}' horalog)"
  echo "install, run and removal in $(($(date +%s) - started)) s"
}

# Waits until the tracker of this session answers.
wait_for_tracker() {
  for _ in $(seq 100); do
    horalog --status >/dev/null 2>&1 && return 0
    sleep 0.2
  done
  return 1
}

tracker_pid() {
  gdbus call --session --dest org.freedesktop.DBus --object-path / \
    --method org.freedesktop.DBus.GetConnectionUnixProcessID org.brannoc.Horalog 2>/dev/null |
    sed -n 's/^(uint32 \([0-9]*\),)$/\1/p'
}

stop_tracker_quietly() {
  [ -n "${DBUS_SESSION_BUS_ADDRESS:-}" ] || return 0
  local pid
  pid=$(tracker_pid)
  [ -n "$pid" ] && kill "$pid" 2>/dev/null && sleep 1
  return 0
}

# Ends the tracker that holds the bus name (it saves as it ends) and waits until it is gone.
stop_tracker() {
  local pid
  pid=$(tracker_pid)
  [ -n "$pid" ] || fail "no tracker on the session bus"
  kill "$pid"
  for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || return 0; sleep 0.1; done
  fail "the tracker $pid did not end"
}

pids_cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null; done
}

case "$mode" in
  build) build_package "$2" "$3" ;;
  install) install_package "$2" "$3" ;;
  *) echo "usage: debian-package.sh build SOURCE OUT | install OUT SOURCE" >&2; exit 2 ;;
esac
echo "debian-package $mode: passed"
