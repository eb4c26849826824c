#!/usr/bin/env bash
# Makes the release package for Windows users:
#   dist/Merkzeilenbank_t-<version>-win32.zip
# with the DLL, SHA256SUMS, CHANGELOG.md and the user guide in German and
# English (HTML, with a timing diagram drawn from a fresh run of the
# reference host), and dist/SHA256SUMS for the zip. The same commit gives the
# same bytes in any folder, at any time.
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

echo "package: the reference host, for the timing diagram ..." >&2
host_tree="$root/build/win32"
cmake -S "$root" -B "$host_tree" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchain-mingw-i686.cmake" >/dev/null
cmake --build "$host_tree" -j"$jobs" --target refhost refhost_observer >/dev/null

echo "package: the run of docs/timing.scn under German settings ..." >&2
host="$build/timing-host"
rm -rf "$host"
mkdir -p "$host"
cp "$host_tree/refhost.exe" "$host_tree/refhost_observer.dll" "$module/Merkzeilenbank_t.dll" "$host/"
export WINEPREFIX="$build/wineprefix" WINEDEBUG=-all
ensure_wine_prefix "$WINEPREFIX" de_DE.UTF-8
(cd "$host" && env LC_ALL=de_DE.UTF-8 wine ./refhost.exe --strict --reset-work --csv --utf8 "Z:$root/docs/timing.scn") \
    > "$build/timing.csv"

echo "package: $name.zip ..." >&2
stage="$build/stage/$name"
rm -rf "$build/stage"
mkdir -p "$stage"
cp "$module/Merkzeilenbank_t.dll" "$root/CHANGELOG.md" "$stage/"
export MPLCONFIGDIR="$build/matplotlib"
"$python" "$root/scripts/package/timing_diagram.py" "$build/timing.csv" "$stage/timing.png"
"$python" "$root/scripts/package/render_guide.py" "$root/docs/Anleitung.md" "$stage/Anleitung.html" de
"$python" "$root/scripts/package/render_guide.py" "$root/docs/Guide.md" "$stage/Guide.html" en
(cd "$stage" && sha256sum Merkzeilenbank_t.dll CHANGELOG.md Anleitung.html Guide.html timing.png > SHA256SUMS)

mkdir -p "$dist"
"$python" "$root/scripts/package/make_zip.py" "$stage" "$dist/$name.zip" "$SOURCE_DATE_EPOCH"
(cd "$dist" && sha256sum "$name.zip" > SHA256SUMS)
echo "package: $dist/$name.zip" >&2
cat "$dist/SHA256SUMS"
