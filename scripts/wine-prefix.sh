#!/usr/bin/env bash
# Makes a Wine prefix once, under the locale whose regional settings it is to
# have (Wine rewrites them when a process starts under another one). The
# tests and the scripts may call it on one prefix at once: a lock beside the
# prefix lets the first make it while the others wait, then find it made.
#
#     wine-prefix.sh PREFIX LOCALE
set -euo pipefail
prefix=$1
locale=$2
mkdir -p "$(dirname "$prefix")"
exec 9>"$prefix.lock"
flock 9
# The server writes system.reg when it ends, after wineboot has returned: a
# prefix without it is unfinished and is made again.
if [ ! -f "$prefix/system.reg" ]; then
    echo "preparing Wine in $prefix (once) ..." >&2
    # Wine's processes must not inherit the lock: the server outlives this script.
    env WINEPREFIX="$prefix" WINEDEBUG=-all LC_ALL="$locale" wineboot --init >/dev/null 2>&1 9>&-
    env WINEPREFIX="$prefix" wineserver -w 9>&-
fi
