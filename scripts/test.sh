#!/usr/bin/env bash
# Runs every test: the native unit tests (under sanitizers), the Windows build
# under Wine (unit tests, the DLL in the reference host, end-to-end scenarios,
# load and unload cycles), two builds of the DLL and the package that must
# give the same bytes, and a short fuzzing run.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
jobs=$(nproc)

. "$root/scripts/lib.sh"
"$root/scripts/setup.sh"

section "native build and unit tests"
cmake -S "$root" -B "$root/build/native" -DCMAKE_BUILD_TYPE=Debug >/dev/null
cmake --build "$root/build/native" -j"$jobs"
ctest --test-dir "$root/build/native" --output-on-failure -j"$jobs"

section "Windows build, tests under Wine"
configure_win32 "$root/build/win32"
cmake --build "$root/build/win32" -j"$jobs"
ctest --test-dir "$root/build/win32" --output-on-failure -j"$jobs"

section "reproducible DLL and package: two builds in two folders"
"$root/scripts/check-reproducible.sh"

section "fuzzing (short run)"
CC=clang CXX=clang++ cmake -S "$root" -B "$root/build/fuzz" -DMZB_FUZZ=ON -DMZB_SANITIZE=OFF >/dev/null
cmake --build "$root/build/fuzz" -j"$jobs" --target fuzz_targets
ctest --test-dir "$root/build/fuzz" --output-on-failure -L fuzz

section "all tests passed"
