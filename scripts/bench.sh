#!/usr/bin/env bash
# Measures what a step and a file operation cost, next to the floor: the
# portable code natively, and the real DLL in-process under Wine, with an add
# of the DLL of the build before adds in place timed in turns beside it.
# Prints the tables. Nothing here is a test; run it on an otherwise idle
# machine.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
jobs=$(nproc)

. "$root/scripts/lib.sh"
"$root/scripts/setup.sh"

native="$root/build/bench-native"
win32="$root/build/bench-win32"
# The last build before adds and removes changed a file in place: its DLL,
# built from the history into a temporary folder, is timed beside this one.
before_commit=067c791
before=$(mktemp -d)
trap 'rm -rf "$before"' EXIT

section "native build (Release, no sanitizers)"
cmake -S "$root" -B "$native" -DCMAKE_BUILD_TYPE=Release -DMZB_SANITIZE=OFF -DMZB_BENCH=ON >/dev/null
cmake --build "$native" -j"$jobs" --target native_bench

section "Windows build (Release)"
configure_win32 "$win32" -DCMAKE_BUILD_TYPE=Release -DMZB_BENCH=ON
cmake --build "$win32" -j"$jobs" --target dll_bench

section "the DLL of $before_commit, the build before adds in place (in $before)"
git -C "$root" archive "$before_commit" | tar -x -C "$before"
cmake -S "$before" -B "$before/build" -DCMAKE_TOOLCHAIN_FILE="$before/cmake/toolchain-mingw-i686-module.cmake" >/dev/null
cmake --build "$before/build" -j"$jobs" --target Merkzeilenbank_t >/dev/null

export WINEPREFIX="$win32/wineprefix" WINEDEBUG=-all
locale=en_US.UTF-8
ensure_wine_prefix "$WINEPREFIX" "$locale"

# The work folders lie in the build trees, on the disk the flushes go to.
section "native benchmark"
"$native/bench/native_bench" "$native/bench-work"

section "DLL benchmark under Wine"
mkdir -p "$win32/bench-work"
# Started from the build tree, so that the relative work folder resolves to
# a path with a drive letter.
(cd "$win32" && env LC_ALL="$locale" wine ./dll_bench.exe bench-work --before "$before/build/Merkzeilenbank_t.dll")
