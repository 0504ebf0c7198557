#!/usr/bin/env bash
# The setup program of `make dist` in a fresh Wine prefix of its own: a
# silent install with its files, its list of them, shortcuts and uninstall
# key; the game started from the shortcut's target in its working folder,
# which reaches its menu, makes setup and uninstaller refuse while it runs,
# and leaves with exit code 0; an install over it that keeps the save file
# and the player's own files and removes what an older release left; a
# silent uninstall that leaves the player's files and nothing else, one with
# /PURGE that leaves nothing; folders that hold other programs' files,
# refused by the silent setup, whose files stay byte for byte through an
# install into their Tondeo folder and its uninstall; and the version
# resource of every delivered binary.
#   installer.sh BIN_DIR WORK_DIR GFX_DIR VERSION
set -uo pipefail
source "$(dirname "$0")/e2e-lib.sh"
e2e_args 4 "installer.sh BIN_DIR WORK_DIR GFX_DIR VERSION" "$@"
e2e_bin=$1
e2e_workdir "$2"
gfx=$3
version=$4
here=$(cd "$(dirname "$0")" && pwd)

company="Quellan Entertainment BV"
product=Tondeo
key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Tondeo'
# The version as the fixed part of a version resource holds it: four numbers.
version_quad=$version
while [ "$(echo "$version_quad" | tr -cd . | wc -c)" -lt 3 ]; do version_quad=$version_quad.0; done

# A prefix of its own, and a home of its own: Wine links the prefix's
# desktop to the home's, and shortcuts must not land on a real desktop.
state="${e2e_work:?}/wine"
rm -rf "$state" "${e2e_work:?}/home" "${e2e_work:?}/dist" "${e2e_work:?}/zip" "${e2e_work:?}/out"
mkdir -p "$e2e_work/home/Desktop"
export HOME="$e2e_work/home"
unset XDG_CONFIG_HOME XDG_DATA_HOME
# No Linux menu entries for the shortcuts.
export WINEDLLOVERRIDES="winemenubuilder.exe=d"
export WINEPREFIX="$state/prefix"

"$e2e_scripts/make-dist" "$e2e_bin" "$e2e_work/dist" >/dev/null || { echo "FAILED: make-dist"; exit 1; }
setup="$e2e_work/dist/tondeo-setup.exe"
mkdir -p "$e2e_work/zip"
(cd "$e2e_work/zip" && cmake -E tar xf "$e2e_work/dist/tondeo-win32.zip")
release=$(cd "$e2e_work/zip/Tondeo" && LC_ALL=C ls)

# The install and uninstall runs get a display of their own; with DISPLAY
# set, wine-run leaves display and wineserver alone, so settle can wait for
# every process of the prefix (the uninstaller finishes in a copy of itself).
fifo="${e2e_work:?}/displayfd"
rm -f "$fifo" && mkfifo "$fifo"
# It is not a process of the prefix: the game's run looks for those left.
env -u WINEPREFIX Xvfb -displayfd 5 -screen 0 1024x768x24 -nolisten tcp 5>"$fifo" >/dev/null 2>&1 &
xvfb=$!
read -r -t 20 number <"$fifo" || { echo "FAILED: Xvfb did not start"; kill $xvfb; exit 1; }
rm -f "$fifo"
export DISPLAY=":$number"
finish() {
  wineserver -k 2>/dev/null
  kill $xvfb 2>/dev/null
}
trap finish EXIT

win() { "$e2e_scripts/wine-run" --state "$state" "$@"; }
settle() { wineserver -w; }
# unix WINDOWS_PATH: the same file as Linux names it.
unix() { win winepath -u "$1" 2>/dev/null | tr -d '\r'; }
folder() { win cmd /c echo "%$1%" 2>/dev/null | tr -d '\r'; }

settle
install_win="$(folder LOCALAPPDATA)\\Programs\\Tondeo"
start_menu_win="$(folder APPDATA)\\Microsoft\\Windows\\Start Menu\\Programs\\Tondeo.lnk"
desktop_win="$(folder USERPROFILE)\\Desktop\\Tondeo.lnk"
install=$(unix "$install_win")
start_menu=$(unix "$start_menu_win")
desktop=$(unix "$desktop_win")
settle
echo "installing into $install_win"

# installed_files: every file of the zip is in the folder, byte for byte.
installed_files() {
  local f
  for f in $release; do
    cmp -s "$e2e_work/zip/Tondeo/$f" "$install/$f" || { echo "  differs or missing: $f"; return 1; }
  done
}
# The names of the files the setup wrote, kept in the install folder.
list=installed-files.txt
listed_files() {
  [ "$(tr -d '\r' <"$install/$list" | LC_ALL=C sort)" = "$(printf '%s\n' $release uninstall.exe | LC_ALL=C sort)" ]
}
# no_release_file: nothing of the release nor the uninstaller is left.
no_release_file() {
  local f
  for f in $release uninstall.exe $list; do
    [ ! -e "$install/$f" ] || { echo "  left: $f"; return 1; }
  done
}
# shortcut_starts LNK: the shortcut starts the installed game in its folder.
shortcut_starts() {
  local info
  info=$("$here/lnk-info" "$1") || return 1
  [ "$info" = "$(printf 'Target=%s\nName=\nWorkingDir=%s\nArguments=\nIconLocation=%s' \
    "$install_win\\tondeo.exe" "$install_win" "$install_win\\tondeo.exe")" ] ||
    { echo "$info" | sed 's/^/  /'; return 1; }
}
# key_value NAME: the type and value of one value of the uninstall key.
key_value() { win reg query "$key" /v "$1" 2>/dev/null | tr -d '\r' | sed -n "s/^ *$1 *\(REG_[A-Z_]*\) *\(.*\)$/\1 \2/p"; }
key_gone() { ! win reg query "$key" >/dev/null 2>&1; }

# 1. A silent install, with the desktop shortcut.
win "$setup" /S /DESKTOP
e2e_check "the silent install succeeds" test $? = 0
settle
e2e_check "the install folder holds the zip's files" installed_files
e2e_check "and the uninstaller and the list of them, nothing else" \
  test "$(cd "$install" && LC_ALL=C ls)" = "$(printf '%s\n' $release uninstall.exe $list | LC_ALL=C sort)"
e2e_check "the list names the files the setup wrote" listed_files
e2e_check "the Start menu shortcut starts tondeo.exe in the install folder" shortcut_starts "$start_menu"
e2e_check "the desktop shortcut too" shortcut_starts "$desktop"
size_kib=$(($(du -b -c "$install"/* | tail -1 | cut -f1) / 1024))
size_value=$(key_value EstimatedSize)
while read -r name expected; do
  e2e_check "the uninstall key's $name is $expected" test "$(key_value "$name")" = "$expected"
done <<EOF
DisplayName REG_SZ $product
DisplayVersion REG_SZ $version
Publisher REG_SZ $company
DisplayIcon REG_SZ $install_win\\tondeo.exe,0
InstallLocation REG_SZ $install_win
UninstallString REG_SZ "$install_win\\uninstall.exe"
QuietUninstallString REG_SZ "$install_win\\uninstall.exe" /S
EOF
e2e_check "and none for all users" bash -c '! "$1" --state "$2" reg query "HKLM${3#HKCU}" >/dev/null 2>&1' - \
  "$e2e_scripts/wine-run" "$state" "$key"
# NSIS rounds each file's size to KiB.
near() { [ "${1%% *}" = REG_DWORD ] && [ $((${1#* } - $2)) -gt -16 ] && [ $((${1#* } - $2)) -lt 16 ]; }
e2e_check "its EstimatedSize ($size_value) is the folder's $size_kib KiB" near "$size_value" "$size_kib"

# The version resources: the delivered binaries as installed, and the
# setup program, from the build's one version.
check_version() {
  local file=$1 type=$2 description=$3 info
  info=$("$e2e_scripts/pe-resources" version "$file") || return 1
  local expected="Fixed.FileVersion=$version_quad
Fixed.ProductVersion=$version_quad
Fixed.FileType=$type
CompanyName=$company
FileDescription=$description
FileVersion=$version
ProductName=$product
ProductVersion=$version
OriginalFilename=$(basename "$file")"
  local missing
  missing=$(LC_ALL=C comm -23 <(echo "$expected" | LC_ALL=C sort) <(echo "$info" | LC_ALL=C sort))
  [ -z "$missing" ] || { echo "$missing" | sed 's/^/  expected: /'; return 1; }
}
while read -r file type description; do
  e2e_check "$(basename "$file") has the version resource of $version" check_version "$file" "$type" "$description"
done <<EOF
$install/tondeo.exe app Tondeo
$install/qellib.dll dll qellib application framework
$install/Dravon.dll dll Dravon engine library
$install/pluginpack.dll dll Tondeo video, input, sprite and stream plug-in
$install/FModPlugin.dll dll Tondeo sound plug-in
$setup app Tondeo Setup
EOF
# NSIS keeps the program's icon as group 103.
e2e_check "the setup program shows the game's icon" bash -c '
  "$1/pe-resources" icon "$2" 103 "$4/setup.ico" && "$1/pe-resources" icon "$3" 102 "$4/game.ico" &&
  cmp "$4/setup.ico" "$4/game.ico"' - "$e2e_scripts" "$setup" "$install/tondeo.exe" "$e2e_work"
# Windows elevates a program whose manifest asks for it; this one must not.
e2e_check "the setup program's manifest asks for no administrator rights" \
  bash -c 'grep -ao "requestedExecutionLevel level=\"[a-zA-Z]*\"" "$1" | grep -qx "requestedExecutionLevel level=\"asInvoker\""' - "$setup"

# 2. The game from the Start menu shortcut, in its working folder: the menu,
# setup and uninstaller refused while it runs, then leaving.
target=$("$here/lnk-info" "$start_menu" | sed -n 's/^Target=//p')
workdir=$(unix "$("$here/lnk-info" "$start_menu" | sed -n 's/^WorkingDir=//p')")
settle
echo "changed by hand" >>"$install/README.txt"
cp "$install/README.txt" "$e2e_work/readme-before.txt"
(
  source "$e2e_scripts/tondeo-lib.sh"
  tl_program=$target
  tl_setup "$e2e_work/out" "$state" "$gfx"
  tl_start "$workdir"
  tl_wait_window 120 || tl_fail "the game's window did not appear"
  tl_wait_log "cShaveGame::MainMenu()" 120
  tl_wait_screen title 30 "$tl_out/menu.png"
  win "$setup" /S
  echo "setup_while_running=$?" >"$tl_out/result.env"
  # With _?= the uninstaller runs in place and returns its exit code.
  win "$install_win\\uninstall.exe" /S "_?=$install_win"
  echo "uninstall_while_running=$?" >>"$tl_out/result.env"
  # Not silent, it asks the player to close the game; Cancel gives up.
  win "$install_win\\uninstall.exe" "_?=$install_win" &
  asking=$!
  box=""
  for i in $(seq 100); do
    box=$(xdotool search --name '^Tondeo Uninstall$' 2>/dev/null | head -1)
    [ -n "$box" ] && break
    sleep 0.2
  done
  echo "asked=${box:+yes}" >>"$tl_out/result.env"
  [ -n "$box" ] && sleep 1 && import -display "$DISPLAY" -window "$box" "$tl_out/refusal.png" 2>/dev/null
  [ -n "$box" ] && xdotool windowfocus --sync "$box" key Escape 2>/dev/null
  wait $asking
  echo "asked_exit=$?" >>"$tl_out/result.env"
  # Escape leaves the menu for the product screen, which a key closes.
  tl_key Escape
  tl_wait_screen product 30
  tl_key space
  tl_wait_exit 30
  echo "exit_code=$tl_rc" >>"$tl_out/result.env"
  echo "leftovers=\"$(tl_leftovers)\"" >>"$tl_out/result.env"
) || { echo "FAILED: the game's run did not end as expected"; exit 1; }
source "$e2e_work/out/result.env"
e2e_check "setup refuses while the game runs (exit code $setup_while_running)" test "$setup_while_running" = 2
e2e_check "the uninstaller too (exit code $uninstall_while_running)" test "$uninstall_while_running" = 2
e2e_check "not silent, it asks the player to close the game" test "$asked" = yes
e2e_check "and gives up when the player cancels (exit code $asked_exit)" test "$asked_exit" = 2
e2e_check "and neither touched the installed files" bash -c \
  'cmp -s "$1" "$2/README.txt" && [ -f "$2/uninstall.exe" ] && [ -f "$2/tondeo.exe" ]' - "$e2e_work/readme-before.txt" "$install"
e2e_check "nor the uninstall key" test "$(key_value DisplayName)" = "REG_SZ $product"
e2e_check "the game left with exit code 0" test "$exit_code" = 0
e2e_check "nothing left running:$leftovers" test -z "$leftovers"
e2e_check "its log is in the working folder and went to the menu and out" e2e_log_in_order "$install/tondeo.html" \
  "cShaveGame::Init()" "cShaveGame::MainMenu()" "Norvaline Poodle game has finished."
e2e_encode_table "${e2e_default_table[@]}" >"$e2e_work/default.sav"
e2e_check "it wrote tondeo.sav in the working folder" cmp "$e2e_work/default.sav" "$install/tondeo.sav"
cp "$install/tondeo.sav" "$e2e_work/saved.sav"

# 3. Installed over itself, silently: the program files are replaced, the
# save file stays, and so does the desktop shortcut the first install made.
# A file an older release wrote (in its list) and this one no longer has
# goes; a file the player put into the folder stays.
settle
printf 'old.dll\r\n' >>"$install/$list"
echo "a library of an older release" >"$install/old.dll"
echo "the player's notes" >"$install/notes.txt"
cp "$install/notes.txt" "$e2e_work/notes.txt"
win "$setup" /S
e2e_check "the second install succeeds" test $? = 0
settle
e2e_check "it replaced the program files (README.txt as shipped again)" installed_files
e2e_check "it kept tondeo.sav" cmp "$e2e_work/saved.sav" "$install/tondeo.sav"
e2e_check "it kept the desktop shortcut" shortcut_starts "$desktop"
e2e_check "it removed the older release's file" test ! -e "$install/old.dll"
e2e_check "its list names this release's files" listed_files
e2e_check "it kept the player's own file" cmp "$e2e_work/notes.txt" "$install/notes.txt"

# 4. The silent uninstall leaves the player's files and nothing else.
win "$install_win\\uninstall.exe" /S
e2e_check "the silent uninstall succeeds" test $? = 0
settle
e2e_check "no installed file is left" no_release_file
e2e_check "tondeo.sav, the log and the player's file stay, and nothing else" \
  test "$(cd "$install" && LC_ALL=C ls | tr '\n' ' ')" = "notes.txt tondeo.html tondeo.sav "
e2e_check "the player's file is unchanged" cmp "$e2e_work/notes.txt" "$install/notes.txt"
e2e_check "tondeo.sav is unchanged" cmp "$e2e_work/saved.sav" "$install/tondeo.sav"
e2e_check "the Start menu shortcut is gone" test ! -e "$start_menu"
e2e_check "the desktop shortcut is gone" test ! -e "$desktop"
e2e_check "the uninstall key is gone" key_gone

# 5. Folders that hold other programs' files: another game beside which a
# player puts Tondeo, and the documents folder. A silent setup refuses each
# (it does not guess another folder), also the drive's root; installed into
# the folder's own Tondeo folder, which the folder page offers, and
# uninstalled, it leaves every file of the other programs byte for byte.
foreign_files="README.txt libstdc++-6.dll libgcc_s_dw2-1.dll libwinpthread-1.dll uninstall.exe other.exe saves/slot1.dat"
mkdir -p "$e2e_work/foreign/saves"
for f in $foreign_files; do
  { echo "another program's $f"; head -c 300 /dev/urandom; } >"$e2e_work/foreign/$f"
done
# foreign_kept DIR: DIR holds the other programs' files, byte for byte,
# and no other file of the release.
foreign_kept() {
  local f
  for f in $foreign_files; do
    cmp -s "$e2e_work/foreign/$f" "$1/$f" || { echo "  changed or missing: $f"; return 1; }
  done
  for f in $release $list; do
    [ -e "$e2e_work/foreign/$f" ] || [ ! -e "$1/$f" ] || { echo "  of the release: $f"; return 1; }
  done
}
win "$setup" /S '/D=C:\'
code=$?
e2e_check "a silent install into C:\\ is refused (exit code $code)" test $code = 3
settle
for chosen_win in 'C:\My Games' "$(folder USERPROFILE)\\Documents"; do
  chosen=$(unix "$chosen_win")
  mkdir -p "$chosen"
  cp -r "$e2e_work/foreign/." "$chosen/"
  # shellcheck disable=SC2086
  win "$setup" /S /D=$chosen_win
  code=$?
  settle
  e2e_check "a silent install into $chosen_win is refused (exit code $code)" test $code = 3
  e2e_check "and leaves its files alone" foreign_kept "$chosen"
  e2e_check "and makes no shortcut" test ! -e "$start_menu"
  # shellcheck disable=SC2086
  win "$setup" /S /D=$chosen_win\\Tondeo
  e2e_check "an install into $chosen_win\\Tondeo succeeds" test $? = 0
  settle
  install_win="$chosen_win\\Tondeo" install="$chosen/Tondeo" e2e_check "its files are there" installed_files
  e2e_check "the files of $chosen_win are unchanged" foreign_kept "$chosen"
  win "$chosen_win\\Tondeo\\uninstall.exe" /S /PURGE
  e2e_check "its uninstall succeeds" test $? = 0
  settle
  e2e_check "it removed its own folder" test ! -e "$chosen/Tondeo"
  e2e_check "and left every file of $chosen_win as it was" foreign_kept "$chosen"
  e2e_check "and the key" key_gone
done

# 6. Installed again into a folder of the player's choice (/D=), then
# uninstalled with /PURGE: nothing is left.
other_win='C:\Games\My Tondeo'
other=$(unix "$other_win")
# /D= takes the rest of the command line, unquoted, as a player types it.
# shellcheck disable=SC2086
win "$setup" /S /D=$other_win
e2e_check "an install into $other_win succeeds" test $? = 0
settle
install_win=$other_win install=$other e2e_check "its files are there" installed_files
install_win=$other_win install=$other e2e_check "and its shortcut starts them" shortcut_starts "$start_menu"
win "$other_win\\uninstall.exe" /S /PURGE
e2e_check "the uninstall with /PURGE succeeds" test $? = 0
settle
e2e_check "it removed the install folder with the player's files" test ! -e "$other"
e2e_check "and the key" key_gone
e2e_finish
