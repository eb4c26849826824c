#!/usr/bin/env bash
# The main job: sets up the machine, builds the DLL and the reference host,
# and runs the example logbook in the host under Wine, printing what the host
# sees step by step, the line file and its archive copy.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build/win32"
work="$root/build/example"

. "$root/scripts/lib.sh"
"$root/scripts/setup.sh" >&2

echo "building the DLL and the reference host ..." >&2
configure_win32 "$build"
cmake --build "$build" -j"$(nproc)" --target Merkzeilenbank_t_tree refhost refhost_observer >/dev/null

# The host folder of the run: the host, the module and a "Data" folder.
mkdir -p "$work"
cp "$build/refhost.exe" "$build/refhost_observer.dll" "$build/Merkzeilenbank_t.dll" "$work/"

# German regional settings, as the component's users have them.
export WINEPREFIX="$work/wineprefix" WINEDEBUG=-all
ensure_wine_prefix "$WINEPREFIX" de_DE.UTF-8

cd "$work"
env LC_ALL=de_DE.UTF-8 wine ./refhost.exe --utf8 --reset-work "$root/examples/logbook.scn"
echo
echo "The line file and its archive copies are in $work/Data."
