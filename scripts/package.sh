#!/usr/bin/env bash
# Makes the release package for Windows users:
#   dist/Merkzeilenbank_t-<version>-win32.zip
# with the DLL, the check program a user runs on their machine, the read-me texts, the licence and the change logs in German
# and English, the user guide in both languages (HTML, every example and the
# timing diagram filled in from fresh runs of the reference host), and
# SHA256SUMS; and dist/SHA256SUMS for the zip. The same commit gives the same
# bytes in any folder, at any time.
#   ./scripts/package.sh [--build DIR] [--dist DIR]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build/package"
dist="$root/dist"
while [ $# -gt 0 ]; do
    case "$1" in
    --build) build=$(realpath -m "$2"); shift 2 ;;
    --dist) dist=$(realpath -m "$2"); shift 2 ;;
    *) echo "usage: $0 [--build DIR] [--dist DIR]" >&2; exit 2 ;;
    esac
done
jobs=$(nproc)
python=/usr/bin/python3  # Debian's, which has matplotlib and markdown

. "$root/scripts/lib.sh"
"$root/scripts/setup.sh" >&2

# The time every member of the zip carries: the commit's, or the newest
# source file's outside git (an unpacked source archive keeps its times).
if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
    if SOURCE_DATE_EPOCH=$(git -C "$root" log -1 --format=%ct 2>/dev/null); then
        :
    else
        SOURCE_DATE_EPOCH=$(find "$root" \( -path "$root/build" -o -path "$root/dist" -o -path "$root/.git" \) -prune \
                            -o -type f -printf '%T@\n' | sort -n | tail -1 | cut -d. -f1)
    fi
fi
export SOURCE_DATE_EPOCH

echo "package: the DLL ..." >&2
module="$build/module"
cmake -S "$root" -B "$module" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchain-mingw-i686-module.cmake" >/dev/null
cmake --build "$module" -j"$jobs" >/dev/null
version=$(cat "$module/module_version.txt")
name="Merkzeilenbank_t-$version-win32"

# The check program from the reference host's sources, in a tree of its own
# below the package's, so that its bytes too are those of any folder.
echo "package: the check program ..." >&2
check_tree="$build/check"
configure_win32 "$check_tree"
cmake --build "$check_tree" -j"$jobs" --target Merkzeilenbank_t-check >/dev/null

echo "package: the reference host, for the guides' examples ..." >&2
host_tree="$root/build/win32"
configure_win32 "$host_tree"
cmake --build "$host_tree" -j"$jobs" --target refhost refhost_observer >/dev/null

# The scenarios behind the guides, which the tests run too: the timing
# diagram, the example logbook and tests/wine/scenarios/guide under German
# settings, tests/wine/scenarios/guide_us under US ones. Each run is one host
# process, which gives every scenario a clean host folder.
runs="$build/runs"
host="$build/guide-host"
rm -rf "$runs" "$host"
mkdir -p "$runs/de" "$runs/us" "$host"
cp "$host_tree/refhost.exe" "$host_tree/refhost_observer.dll" "$module/Merkzeilenbank_t.dll" "$host/"
"$python" "$root/scripts/package/guide_files.py" "$build/guide-files"
export WINEDEBUG=-all
run_scenarios() {
    local settings=$1 locale=$2
    shift 2
    local scenario arguments=()
    for scenario in "$@"; do arguments+=("Z:$scenario"); done
    export WINEPREFIX="$build/wineprefix-$settings"
    ensure_wine_prefix "$WINEPREFIX" "$locale"
    (cd "$host" && env LC_ALL="$locale" wine ./refhost.exe --strict --reset-work --csv --out "Z:$runs/$settings" \
        "${arguments[@]}")
}
echo "package: the guides' runs under German settings ..." >&2
run_scenarios de de_DE.UTF-8 "$root/docs/timing.scn" "$root/examples/logbook.scn" "$root"/tests/wine/scenarios/guide/*.scn
echo "package: the guides' runs under US settings ..." >&2
run_scenarios us en_US.UTF-8 "$root"/tests/wine/scenarios/guide_us/*.scn

echo "package: $name.zip ..." >&2
stage="$build/stage/$name"
rm -rf "$build/stage"
mkdir -p "$stage"
cp "$module/Merkzeilenbank_t.dll" "$check_tree/Merkzeilenbank_t-check.exe" "$stage/"
export MPLCONFIGDIR="$build/matplotlib"
for text in LIESMICH.txt README.txt Aenderungen.txt Changes.txt; do
    "$python" "$root/scripts/package/user_text.py" "$root/docs/package/$text" "$stage/$text" "$version"
done
"$python" "$root/scripts/package/user_text.py" "$root/LICENSE" "$stage/LICENSE.txt" "$version"
"$python" "$root/scripts/package/timing_diagram.py" "$runs/de/timing.out" "$stage/timing-de.png" de
"$python" "$root/scripts/package/timing_diagram.py" "$runs/de/timing.out" "$stage/timing-en.png" en
"$python" "$root/scripts/package/render_guide.py" "$root/docs/Anleitung.md" "$stage/Anleitung.html" de "$runs" "$version"
"$python" "$root/scripts/package/render_guide.py" "$root/docs/Guide.md" "$stage/Guide.html" en "$runs" "$version"
(cd "$stage" && LC_ALL=C ls | grep -vx SHA256SUMS | xargs sha256sum > SHA256SUMS)

mkdir -p "$dist"
"$python" "$root/scripts/package/make_zip.py" "$stage" "$dist/$name.zip" "$SOURCE_DATE_EPOCH"
(cd "$dist" && sha256sum "$name.zip" > SHA256SUMS)
echo "package: $dist/$name.zip" >&2
cat "$dist/SHA256SUMS"
