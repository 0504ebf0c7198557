#!/usr/bin/env bash
# The Windows package: what the zip holds, and that staging refuses a
# release whose binaries need a DLL it does not hold.
#   release.sh BIN_DIR WORK_DIR
set -uo pipefail
source "$(dirname "$0")/e2e-lib.sh"
e2e_args 2 "release.sh BIN_DIR WORK_DIR" "$@"
e2e_bin=$1
e2e_workdir "$2"

rm -rf "${e2e_work:?}/dist" "${e2e_work:?}/unpacked"
"$e2e_scripts/make-dist" "$e2e_bin" "$e2e_work/dist" || { echo "FAILED: make-dist"; exit 1; }
mkdir -p "$e2e_work/unpacked"
(cd "$e2e_work/unpacked" && cmake -E tar xf "$e2e_work/dist/tondeo-win32.zip")
unpacked="$e2e_work/unpacked/Tondeo"

expected="Dravon.dll FModPlugin.dll README.txt libgcc_s_dw2-1.dll libstdc++-6.dll libwinpthread-1.dll
pluginpack.dll poodle.qel qellib.dll tondeo.exe"
e2e_check "the zip holds Tondeo/ with the game, its DLLs, the archive and README.txt" \
  test "$(cd "$unpacked" && LC_ALL=C ls | tr '\n' ' ')" = "$(echo $expected | tr ' ' '\n' | LC_ALL=C sort | tr '\n' ' ')"
e2e_check "the archive is the build's" cmp "$e2e_bin/poodle.qel" "$unpacked/poodle.qel"
e2e_check "README.txt has Windows line ends" \
  test "$(grep -c $'\r$' "$unpacked/README.txt")" = "$(wc -l <"$unpacked/README.txt")"
e2e_check "the binaries carry no debug information" bash -c '
  for f in "$1"/*.exe "$1"/*.dll; do
    i686-w64-mingw32-objdump -h "$f" | grep -q "\.debug_" && { echo "  $f"; exit 1; }
  done; exit 0' - "$unpacked"

# An import nobody ships: objdump made to report one more DLL.
fake="$e2e_work/fake-objdump"
printf '#!/bin/sh\ni686-w64-mingw32-objdump "$@"\necho "\tDLL Name: d3dx9_43.dll"\n' >"$fake"
chmod +x "$fake"
OBJDUMP=$fake "$e2e_scripts/stage-release" "$e2e_bin" "$e2e_work/refused" 2>"$e2e_work/refused.txt"
e2e_check "staging refuses a binary that needs a DLL the release lacks" \
  bash -c '[ $1 -ne 0 ] && grep -q "needs d3dx9_43.dll" "$2"' - $? "$e2e_work/refused.txt"
e2e_finish
