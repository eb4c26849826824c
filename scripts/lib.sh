# Shared by the scripts: source it, do not run it.

# A heading in the output.
section() { printf '\n== %s\n' "$1"; }

# Sets up the Wine prefix once, under the locale whose regional settings it
# is to have; safe beside a test run or another script on the same prefix.
ensure_wine_prefix() { "$(dirname "${BASH_SOURCE[0]}")/wine-prefix.sh" "$1" "$2"; }

# Configures a build tree of the Windows code (the DLL, the reference host
# and the tests) for the cross compiler: configure_win32 TREE [CMAKE-OPTION...].
configure_win32() {
    local tree=$1
    shift
    local root
    root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
    cmake -S "$root" -B "$tree" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchain-mingw-i686.cmake" "$@" >/dev/null
}
