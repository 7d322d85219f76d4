#!/usr/bin/env bash
# The installer and the zip of scripts/windows/package under Wine, in a Wine prefix of their own
# made anew, whose Z: drive (the Linux file system) is taken away so that nothing of the build
# machine is in reach: a Windows of its own with only what the installer or the zip brings.
#
#   1. a user's data in %APPDATA%\Brannoc\Horalog, a setting in HKCU\Software\Brannoc\Horalog
#      and a "start with Windows" value of a portable copy are there before;
#   2. a silent install: every file, the uninstall key with its values in the 64-bit view,
#      the Start-menu link to the installed program, which starts through it;
#   3. while the installed demo runs, a silent install and a silent uninstall give up and
#      change nothing; then a silent uninstall removes every file and key it made and keeps
#      the user's data, the setting and the other copy's start value;
#   4. an earlier version with "start with Windows" and a file that this version does not ship,
#      a file of the user's in the program's folder; this version over it, then once more: the
#      earlier file is gone, the user's file and the start value stay; the uninstall removes
#      what it made (the start value too) and keeps the user's file;
#   5. the zip holds nothing of the build's tests; unpacked into a folder it runs from there:
#      lngtool.exe compiles a language with the files beside it, hg2demo.exe shows its window,
#      horalog.exe counts into that folder and leaves %APPDATA% alone.
#
# Where horalog.exe is not built yet (scripts/windows/package --allow-missing) the installed
# program that starts is hg2demo.exe, and the tracker's steps wait for it.
#
#   installer-under-wine.sh BUILD_FOLDER   (DISPLAY: an X server; scripts/windows/test gives one)
set -euo pipefail

build="$1"
root="$(cd "$(dirname "$0")/../../.." && pwd)"
package="$build/package"
version="$(sed -n 's/^project(Horalog VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt")"
setup="$package/HoralogSetup-$version-x64.exe"
zip="$package/Horalog-$version-x64.zip"
stage="$package/installer-root"

export WINEPREFIX="$build/wine-installer" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
export WINEARCH=win64

step_name=""
fail() {
  echo "installer-under-wine: FAILED${step_name:+ ($step_name)}: $*" >&2
  exit 1
}
step() {
  step_name="$*"
  echo "installer-under-wine: [$((SECONDS - start)) s] $*"
}

for file in "$setup" "$zip" "$stage/bin"; do
  [ -e "$file" ] || fail "$file is missing (scripts/windows/package)"
done

pids=()
passed=0
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wineserver -k >/dev/null 2>&1 || true
  # The prefix (some 700 MB) stays for a look after a failure only.
  if [ $passed -eq 1 ]; then rm -rf "$WINEPREFIX" "$WINEPREFIX.lock"; fi
}
trap cleanup EXIT

# A fresh prefix without the Z: drive.
start=$SECONDS
step "a fresh Wine prefix"
rm -rf "$WINEPREFIX" "$WINEPREFIX.lock"
"$root/scripts/windows/wine-run" --prefix "$WINEPREFIX" cmd /c exit >/dev/null 2>&1 || true
[ -f "$WINEPREFIX/.horalog-ready" ] || fail "no Wine prefix in $WINEPREFIX"
rm -f "$WINEPREFIX/dosdevices/z:"
drive_c="$WINEPREFIX/drive_c"
cd "$drive_c"

w() { timeout 180 wine "$@"; }
# The end of every Windows process of the prefix: the uninstaller goes on in a copy of itself.
settle() { timeout 120 wineserver -w || fail "Wine's programs did not end"; }
unix() { winepath -u "$1" 2>/dev/null; }
# One value of a key as reg.exe shows it, "" when there is none.
reg_value() {
  w reg query "$1" /v "$2" 2>/dev/null | tr -d '\r' |
    sed -n "s/^[[:space:]]*$2[[:space:]]\+REG_[A-Z_]*[[:space:]]*//p" || true
}
reg_key_exists() { w reg query "$1" >/dev/null 2>&1; }

appdata_win="$(w cmd /c 'echo %APPDATA%' | tr -d '\r')"
appdata="$(unix "$appdata_win")"
[ -d "$appdata" ] || fail "no %APPDATA% ($appdata_win)"
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Horalog'
wow_key='HKLM\Software\Wow6432Node\Microsoft\Windows\CurrentVersion\Uninstall\Horalog'
run_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Run'
settings_key='HKCU\Software\Brannoc\Horalog'
instdir_win='C:\Program Files\Horalog'
instdir="$drive_c/Program Files/Horalog"
link_win='C:\ProgramData\Microsoft\Windows\Start Menu\Programs\Horalog.lnk'
link="$drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Horalog.lnk"
main=horalog.exe
if [ ! -f "$stage/bin/$main" ]; then
  for main in hg2demo.exe lngtool.exe; do [ -f "$stage/bin/$main" ] && break; done
fi
target_win="$instdir_win\\bin\\$main"

cp "$setup" "$drive_c/HoralogSetup.exe"
run_installer() {
  w 'C:\HoralogSetup.exe' /S >/dev/null 2>&1 || fail "the installer ended with $?"
  settle
}
uninstall() {
  local quiet
  quiet="$(reg_value "$uninstall_key" QuietUninstallString)"
  [ "$quiet" = "\"$instdir_win\\uninstall.exe\" /S" ] || fail "QuietUninstallString is '$quiet'"
  # As Apps & Features runs it: the quoted program with its argument.
  local program="${quiet%\" /S}"
  w "${program#\"}" /S >/dev/null 2>&1 || fail "the uninstaller ended with $?"
  settle
}

# Every file of the installed layout is there with the bytes it was packed with.
check_installed() {
  local file
  while read -r file; do
    cmp -s "$stage/$file" "$instdir/$file" || fail "$file is not installed as packed"
  done < <(cd "$stage" && find . -type f | sed 's|^\./||')
  [ -f "$instdir/uninstall.exe" ] || fail "no uninstall.exe"

  reg_key_exists "$uninstall_key" || fail "no $uninstall_key (64-bit view)"
  ! reg_key_exists "$wow_key" || fail "the uninstall key is in the 32-bit view"
  local name want got
  while IFS='|' read -r name want; do
    got="$(reg_value "$uninstall_key" "$name")"
    [ "$got" = "$want" ] || fail "$name is '$got', not '$want'"
  done <<EOF
DisplayName|Horalog
DisplayVersion|$version
Publisher|Brannoc
DisplayIcon|$target_win,0
InstallLocation|$instdir_win
UninstallString|"$instdir_win\\uninstall.exe"
QuietUninstallString|"$instdir_win\\uninstall.exe" /S
EOF
  local size
  size="$(reg_value "$uninstall_key" EstimatedSize)"
  [[ "$size" =~ ^0x[0-9a-f]+$ ]] && [ $((size)) -gt 1000 ] || fail "EstimatedSize is '$size'"

  [ -f "$link" ] || fail "no Start-menu entry ($link)"
  # The link holds its target as the shell wrote it, in ANSI or UTF-16.
  strings -a "$link" | grep -qiF "$target_win" || strings -a -e l "$link" | grep -qiF "$target_win" ||
    fail "the Start-menu entry does not start $target_win"
}

# Nothing the installer made is left: files, folders, link, keys.
check_removed() {
  local file
  while read -r file; do
    [ ! -e "$instdir/$file" ] || fail "$file is left after uninstalling"
  done < <(cd "$stage" && find . -type f | sed 's|^\./||')
  [ ! -e "$instdir/uninstall.exe" ] || fail "uninstall.exe is left"
  [ ! -e "$link" ] || fail "the Start-menu entry is left"
  ! reg_key_exists "$uninstall_key" || fail "the uninstall key is left"
}

# The user's things that an uninstall keeps.
check_kept() {
  cmp -s "$appdata/Brannoc/Horalog/hg20work.txt" "$planted" || fail "the user's data is gone"
  [ "$(reg_value "$settings_key" User)" = "Ann" ] || fail "the user's settings are gone"
}

# The installed program, started through the Start-menu entry as the shell starts it (start.exe
# opens the link). The tracker counts into %APPDATA%, not into its folder under Program Files;
# the others start and answer. (The tracker's part runs once horalog.exe builds for Windows: it
# asks the tracker through --status, --start and --stop from the command line.)
run_installed() {
  case "$main" in
    horalog.exe) run_installed_tracker ;;
    hg2demo.exe) run_demo start "$link_win" ;;
    lngtool.exe) w "$target_win" --help 2>&1 | grep -q -i usage || fail "lngtool.exe --help" ;;
  esac
}

# hg2demo.exe's window, by its title (a message box of a demo that found no platform plugin is
# a window of hg2demo.exe too); closed as Windows closes it (WM_CLOSE), after which the demo
# ends well. Started through the shell (start.exe and a link), the demo is not a child whose
# end and status can be waited for (Wine's start /wait does not wait for a link's program):
# then its window going away is its end.
demo_pid=""
start_demo() {
  w "$@" >/dev/null 2>&1 &
  demo_pid=$!
  pids+=("$demo_pid")
  [ "$1" = start ] && demo_pid=""
  local id=""
  for _ in $(seq 100); do
    id="$(xdotool search --onlyvisible --name '^Horalog 2\.0 Quick Demo$' 2>/dev/null | head -n 1 || true)"
    [ -n "$id" ] && return
    if [ -n "$demo_pid" ] && ! kill -0 "$demo_pid" 2>/dev/null; then
      fail "hg2demo.exe ended without its window ($*)"
    fi
    sleep 0.3
  done
  fail "no window of hg2demo.exe ($*)"
}
close_demo() {
  w taskkill /im hg2demo.exe >/dev/null 2>&1 || fail "hg2demo.exe did not take WM_CLOSE"
  if [ -n "$demo_pid" ]; then
    local status=0
    wait "$demo_pid" || status=$?
    [ $status -eq 0 ] || fail "hg2demo.exe ended with $status"
  fi
  settle
}
run_demo() {
  start_demo "$@"
  close_demo
}

# A tracker counting for a few seconds: started by the given command, asked through the
# command line of TRACKER (a Windows path), closed with what it opened on its first start.
count_a_little() {
  local tracker="$1"
  shift
  w "$@" >/dev/null 2>&1 &
  pids+=($!)
  for _ in $(seq 50); do
    w "$tracker" --status >/dev/null 2>&1 && break
    sleep 0.5
  done
  w "$tracker" --start >/dev/null 2>&1 || fail "$tracker --start"
  sleep 5
  w "$tracker" --stop >/dev/null 2>&1 || fail "$tracker --stop"
  w taskkill /im horalog.exe >/dev/null 2>&1 || true
  w taskkill /im hg2demo.exe >/dev/null 2>&1 || true
  settle
}

run_installed_tracker() {
  local data="$appdata/Brannoc/Horalog/hg20work.txt"
  count_a_little "$target_win" start "$link_win"
  cmp -s "$data" "$planted" && fail "the tracker did not count into %APPDATA%"
  [ ! -e "$instdir/bin/hg20work.txt" ] || fail "the tracker counted into its Program Files folder"
  # What the uninstall must keep is now the data with the tracker's count in it.
  cp "$data" "$planted"
}

step "the user's data, settings and another copy's start value"
mkdir -p "$appdata/Brannoc/Horalog"
planted="$(mktemp)"
printf '[Ann\t2026_12_1]\r\nC:\\Windows\\notepad.exe=01:00:00\r\n' >"$planted"
cp "$planted" "$appdata/Brannoc/Horalog/hg20work.txt"
w reg add "$settings_key" /v User /d Ann /f >/dev/null 2>&1
other='"D:\Horalog\horalog.exe"'
w reg add "$run_key" /v Horalog /d "$other" /f >/dev/null 2>&1
[ "$(reg_value "$run_key" Horalog)" = "$other" ] || fail "the planted start value"
settle

step "a silent install"
run_installer
check_installed
[ "$(reg_value "$run_key" Horalog)" = "$other" ] || fail "an install without /AUTOSTART changed the start value"

step "the installed $main started through its Start-menu entry"
run_installed

if [ -f "$stage/bin/hg2demo.exe" ]; then
  step "neither an install nor an uninstall while an installed program runs"
  start_demo "$instdir_win\bin\hg2demo.exe"
  status=0
  w 'C:\HoralogSetup.exe' /S >/dev/null 2>&1 || status=$?
  [ $status -eq 2 ] || fail "the installer ended with $status, not 2 (aborted)"
  # In place (_?=, unquoted to the end of the line: a batch file), so that its status is the
  # uninstaller's own and not that of the copy it would start.
  printf '@"%s\\uninstall.exe" /S _?=%s\r\n@exit /b %%errorlevel%%\r\n' "$instdir_win" "$instdir_win" \
    >"$drive_c/uninstall-in-place.bat"
  status=0
  w cmd /c 'C:\uninstall-in-place.bat' >/dev/null 2>&1 || status=$?
  [ $status -eq 2 ] || fail "the uninstaller ended with $status, not 2 (aborted)"
  close_demo
  check_installed
fi

step "a silent uninstall"
uninstall
check_removed
[ ! -e "$instdir" ] || fail "$instdir_win is left: $(cd "$instdir" && find . | head)"
check_kept
[ "$(reg_value "$run_key" Horalog)" = "$other" ] || fail "the other copy's start value is gone"

step "an earlier version with /AUTOSTART, this one over it, and this one again"
# The earlier version: the same installer with a file that this version no longer ships.
earlier="$(mktemp -d)"
printf 'retired\r\n' >"$earlier/retired.dll"
{
  cat "$package/installer-files.nsh"
  echo 'SetOutPath "$INSTDIR\bin"'
  echo "File \"$earlier/retired.dll\""
} >"$earlier/files.nsh"
{
  echo 'Delete "$INSTDIR\bin\retired.dll"'
  cat "$package/installer-remove.nsh"
} >"$earlier/remove.nsh"
makensis -V1 -INPUTCHARSET UTF8 '-XSetCompressor /FINAL zlib' -DVERSION=1.9 -DVERSION4=1.9.0.0 \
  "-DMAIN=$main" "-DOUTFILE=$drive_c/HoralogSetup-1.9.exe" "-DFILES=$earlier/files.nsh" \
  "-DREMOVE=$earlier/remove.nsh" -DSIZE_KB=1 "-DLICENSE=$stage/LICENSE.txt" \
  "$root/packaging/windows/horalog.nsi" >/dev/null || fail "makensis of the earlier version"
rm -rf "$earlier"
w 'C:\HoralogSetup-1.9.exe' /S /AUTOSTART >/dev/null 2>&1 || fail "the earlier installer ended with $?"
settle
[ -f "$instdir/bin/retired.dll" ] && [ "$(reg_value "$uninstall_key" DisplayVersion)" = 1.9 ] ||
  fail "the earlier version is not installed"
[ "$(reg_value "$run_key" Horalog)" = "\"$target_win\"" ] ||
  fail "the start value is '$(reg_value "$run_key" Horalog)', not \"$target_win\" quoted"
printf 'kept\r\n' >"$instdir/bin/hg20work.txt"
run_installer
check_installed
[ ! -e "$instdir/bin/retired.dll" ] || fail "a file of the earlier version is left"
[ "$(reg_value "$run_key" Horalog)" = "\"$target_win\"" ] || fail "the update lost the start value"
run_installer
check_installed
[ "$(reg_value "$run_key" Horalog)" = "\"$target_win\"" ] || fail "a second install lost the start value"

step "a silent uninstall of that"
uninstall
check_removed
[ -z "$(reg_value "$run_key" Horalog)" ] || fail "the start value of the installed copy is left"
[ "$(cat "$instdir/bin/hg20work.txt" 2>/dev/null)" = $'kept\r' ] ||
  fail "a file the installer did not make was removed"
check_kept
rm -rf "$instdir"

step "the zip unpacked into a folder of its own"
# Only what the programs load: not the build's test programs, nor what only they need.
unzip -Z1 "$zip" | grep -i -E '_tests\.exe$|Qt6Test\.dll$|qoffscreen|qminimal|\.(a|o|obj)$' &&
  fail "the zip holds files the programs do not need"
unpacked="$drive_c/users/Public/Unpacked here"
mkdir -p "$unpacked"
unzip -q "$zip" -d "$unpacked"
folder_win="C:\\users\\Public\\Unpacked here\\Horalog-$version-x64"
[ -f "$(unix "$folder_win")/lngtool.exe" ] || fail "the zip holds no Horalog-$version-x64\\lngtool.exe"
cp "$root/lang/Deutsch.txt" "$drive_c/users/Public/Deutsch.txt"
w "$folder_win\\lngtool.exe" build 'C:\users\Public\Deutsch.txt' -o 'C:\users\Public\Deutsch.lng' \
  >/dev/null 2>&1 || fail "lngtool.exe from the unpacked folder"
cmp -s "$drive_c/users/Public/Deutsch.lng" "$(unix "$folder_win")/Deutsch.lng" ||
  fail "lngtool.exe from the unpacked folder made another Deutsch.lng than the one beside it"
if [ -f "$(unix "$folder_win")/hg2demo.exe" ]; then
  run_demo "$folder_win\\hg2demo.exe"
fi
# The portable tracker keeps its data beside itself and leaves %APPDATA% alone.
if [ -f "$(unix "$folder_win")/horalog.exe" ]; then
  count_a_little "$folder_win\\horalog.exe" "$folder_win\\horalog.exe"
  [ -s "$(unix "$folder_win")/hg20work.txt" ] || fail "the portable tracker did not count beside itself"
  check_kept
fi
rm -f "$planted"
step_name=""
passed=1
echo "installer-under-wine: all passed in $((SECONDS - start)) s"
