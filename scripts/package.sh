#!/usr/bin/env bash
# Makes the release package for Windows users:
#   dist/Merkzeilenbank_t-<version>-win32.zip
# with the DLL, the check program a user runs on their machine, the read-me
# texts, the licence and the change logs in German and English, the user
# guide in both languages (HTML, every example and the timing diagram filled
# in from fresh runs of the reference host and of the check program), and
# SHA256SUMS.txt; and dist/SHA256SUMS for the zip. The read-me texts must
# name exactly the zip's files. The same commit gives the same bytes in any
# folder, at any time.
#   ./scripts/package.sh [--build DIR] [--dist DIR] [--report-to TEXT]
# TEXT: where users send the check's report (an address or a web page),
# which the check and the texts name; the setting MZB_REPORT_TO of
# refhost/CMakeLists.txt when not given.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build/package"
dist="$root/dist"
report_to_option=()
while [ $# -gt 0 ]; do
    case "$1" in
    --build) build=$(realpath -m "$2"); shift 2 ;;
    --dist) dist=$(realpath -m "$2"); shift 2 ;;
    --report-to) report_to_option=("-DMZB_REPORT_TO=$2"); shift 2 ;;
    *) echo "usage: $0 [--build DIR] [--dist DIR] [--report-to TEXT]" >&2; exit 2 ;;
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
configure_win32 "$check_tree" "${report_to_option[@]}"
cmake --build "$check_tree" -j"$jobs" --target Merkzeilenbank_t-check >/dev/null
# The texts name the same place as the check.
report_to=$(cmake -N -L "$check_tree" 2>/dev/null | sed -n 's/^MZB_REPORT_TO:STRING=//p')

echo "package: the reference host, for the guides' examples ..." >&2
host_tree="$root/build/win32"
configure_win32 "$host_tree"
cmake --build "$host_tree" -j"$jobs" --target refhost refhost_observer >/dev/null

# The scenarios behind the guides' examples, which the tests run too: the
# timing diagram, the example logbook and those of tests/wine/scenarios/guide
# that scripts/package/guide_examples.py reads, under German settings;
# guide_us under US ones, guide_share with the host program on the share.
# The remedies' scenarios of the guide group show no example: the tests
# alone run them. Each run is one host process, which gives every scenario a clean
# host folder. The share \\server\share is a folder of the package's own,
# with the folders that tests/wine/CMakeLists.txt gives these groups.
runs="$build/runs"
host="$build/guide-host"
share="$build/wineshare"
rm -rf "$runs" "$host" "$share"
mkdir -p "$runs/de" "$runs/us" "$runs/share" "$host" "$share/Anlage" "$share/Simulation"
cp "$host_tree/refhost.exe" "$host_tree/refhost_observer.dll" "$module/Merkzeilenbank_t.dll" "$host/"
export WINEDEBUG=-all
# The short date and the time format of each prefix: as a German and a US
# Windows have them (Wine's own German short date has no leading zeros),
# and for the guides' example of a check that shows the known limit of a
# German time format of the user's own, which the module does not follow.
set_format() {
    env LC_ALL="$1" wine reg add 'HKCU\Control Panel\International' /v "$2" /d "$3" /f >/dev/null
}
use_prefix() {
    export WINEPREFIX="$build/wineprefix-$1"
    ensure_wine_prefix "$WINEPREFIX" "$2"
    "$root/scripts/wine-share.sh" "$WINEPREFIX" "$share"
    local date time
    case "$1" in
    de) date=dd.MM.yyyy time=HH:mm:ss ;;
    de-custom-time) date=dd.MM.yyyy time="HH:mm:ss 'Uhr'" ;;
    us) date=M/d/yyyy time="h:mm:ss tt" ;;
    esac
    set_format "$2" sShortDate "$date"
    set_format "$2" sTimeFormat "$time"
}
# run_scenarios PREFIX LOCALE OUT [HOST-OPTION...] -- SCENARIO...
run_scenarios() {
    local settings=$1 locale=$2 out=$3
    shift 3
    local options=() arguments=()
    while [ "$1" != -- ]; do options+=("$1"); shift; done
    shift
    local scenario
    for scenario in "$@"; do arguments+=("Z:$scenario"); done
    use_prefix "$settings" "$locale"
    (cd "$host" && env LC_ALL="$locale" wine ./refhost.exe --strict --reset-work --csv --out "Z:$runs/$out" \
        "${options[@]}" "${arguments[@]}")
}
echo "package: the guides' runs under German settings ..." >&2
guide_runs=()
for scenario in stamps locations archive_names line_limit limit_rounding ranges; do
    guide_runs+=("$root/tests/wine/scenarios/guide/$scenario.scn")
done
run_scenarios de de_DE.UTF-8 de -- "$root/docs/timing.scn" "$root/examples/logbook.scn" "${guide_runs[@]}"
run_scenarios de de_DE.UTF-8 share --host-program '\\server\share\Simulation\Sim.exe' -- \
    "$root"/tests/wine/scenarios/guide_share/*.scn
echo "package: the guides' runs under US settings ..." >&2
run_scenarios us en_US.UTF-8 us -- "$root"/tests/wine/scenarios/guide_us/*.scn

# The check as a user runs it from a prompt, as the install steps say: on
# the host program's Data folder, with the component folder (which holds
# the installed DLL), on the prefix's drive C: as C:\Simulation. Its output goes to RUNS/check/OUT.txt for the
# guides' examples; it must end with STATUS and name the DLL's SHA-256.
#   run_check PREFIX LOCALE COMPONENT-FOLDER OUT STATUS [OPTION...]
run_check() {
    local settings=$1 locale=$2 components=$3 out="$runs/check/$4.txt" expected=$5
    shift 5
    local status=0
    use_prefix "$settings" "$locale"
    local drive="$WINEPREFIX/drive_c"
    rm -rf "$drive/Simulation" "$drive/$name"
    mkdir -p "$drive/Simulation/Data" "$drive/Simulation/$components" "$drive/$name" "$runs/check"
    cp "$module/Merkzeilenbank_t.dll" "$drive/Simulation/$components/"
    cp "$check_tree/Merkzeilenbank_t-check.exe" "$module/Merkzeilenbank_t.dll" "$drive/$name/"
    (cd "$drive/$name" && env LC_ALL="$locale" wine Merkzeilenbank_t-check.exe 'C:\Simulation\Data' \
        --dll "C:\\Simulation\\$components" "$@" </dev/null >"$out" 2>/dev/null) || status=$?
    rm -rf "$drive/Simulation" "$drive/$name"
    if [ "$status" != "$expected" ] || ! grep -q "$(sha256sum "$module/Merkzeilenbank_t.dll" | cut -c1-64)" "$out"; then
        echo "package: the check ended with $status, not $expected, or named another SHA-256 (LC_ALL=$locale):" >&2
        cat "$out" >&2
        exit 1
    fi
}
echo "package: the check's runs for the guides ..." >&2
run_check de de_DE.UTF-8 Bauteile de 0
run_check us en_US.UTF-8 Components en 0
# German settings with a time format of the user's own: the guides' example
# of a check that passes with a known limit.
run_check de-custom-time de_DE.UTF-8 Bauteile custom_time_de 0
run_check de-custom-time de_DE.UTF-8 Components custom_time_en 0 --lang en

echo "package: $name.zip ..." >&2
stage="$build/stage/$name"
rm -rf "$build/stage"
mkdir -p "$stage"
cp "$module/Merkzeilenbank_t.dll" "$check_tree/Merkzeilenbank_t-check.exe" "$stage/"
export MPLCONFIGDIR="$build/matplotlib"
for text in LIESMICH.txt Aenderungen.txt; do
    "$python" "$root/scripts/package/user_text.py" "$root/docs/package/$text" "$stage/$text" "$version" de "$report_to"
done
for text in README.txt Changes.txt; do
    "$python" "$root/scripts/package/user_text.py" "$root/docs/package/$text" "$stage/$text" "$version" en "$report_to"
done
"$python" "$root/scripts/package/user_text.py" "$root/LICENSE" "$stage/LICENSE.txt" "$version" en "$report_to"
"$python" "$root/scripts/package/timing_diagram.py" "$runs/de/timing.out" "$stage/timing-de.png" de
"$python" "$root/scripts/package/timing_diagram.py" "$runs/de/timing.out" "$stage/timing-en.png" en
"$python" "$root/scripts/package/render_guide.py" "$root/docs/Anleitung.md" "$stage/Anleitung.html" de "$runs" "$version" \
    "$report_to"
"$python" "$root/scripts/package/render_guide.py" "$root/docs/Guide.md" "$stage/Guide.html" en "$runs" "$version" \
    "$report_to"
# The checksums as sha256sum -c reads them, with CR LF line ends, so that
# Notepad shows a line per file and a double-click opens it.
(cd "$stage" && LC_ALL=C ls | grep -vx SHA256SUMS.txt | xargs sha256sum | sed 's/$/\r/' > SHA256SUMS.txt)

mkdir -p "$dist"
"$python" "$root/scripts/package/make_zip.py" "$stage" "$dist/$name.zip" "$SOURCE_DATE_EPOCH"
"$python" "$root/scripts/package/file_list.py" "$dist/$name.zip" LIESMICH.txt README.txt
(cd "$dist" && sha256sum "$name.zip" > SHA256SUMS)
echo "package: $dist/$name.zip" >&2
cat "$dist/SHA256SUMS"
