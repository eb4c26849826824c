# Shared by the scripts: source it, do not run it.

# A heading in the output.
section() { printf '\n== %s\n' "$1"; }

# Whether Wine has finished setting up the prefix: system.reg is the last
# thing wineboot writes.
wine_prefix_ready() { [ -f "$1/system.reg" ]; }

# Sets up the Wine prefix once, under the locale whose regional settings it
# is to have (Wine rewrites them when a process starts under another one).
ensure_wine_prefix() {
    local prefix=$1 locale=$2
    if ! wine_prefix_ready "$prefix"; then
        echo "preparing Wine in $prefix (once) ..." >&2
        env WINEPREFIX="$prefix" WINEDEBUG=-all LC_ALL="$locale" wineboot --init >/dev/null 2>&1
    fi
}
