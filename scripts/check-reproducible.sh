#!/usr/bin/env bash
# Builds the DLL and the release package twice, from scratch, in two
# different folders, at different times, under different time zones and
# umasks, and checks that both give the same bytes, which are also those of
# the DLL and the check program the Wine tests ran (build/win32), when that
# tree is there.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
work="$root/build/reproducible"
rm -rf "$work"

first="$work/a"
second="$work/elsewhere/in/a/deeper/folder/b"
(umask 022 && TZ=UTC "$root/scripts/package.sh" --build "$first" --dist "$first/dist" >/dev/null)
(umask 077 && TZ=Pacific/Kiritimati "$root/scripts/package.sh" --build "$second" --dist "$second/dist" >/dev/null)

failed=0
same() {
    local what=$1 a=$2 b=$3
    if cmp -s "$a" "$b"; then
        echo "same bytes: $what ($(sha256sum "$a" | cut -d' ' -f1))"
    else
        echo "DIFFERENT: $what: $a and $b" >&2
        failed=1
    fi
}
same "the DLL of the two trees" "$first/module/Merkzeilenbank_t.dll" "$second/module/Merkzeilenbank_t.dll"
check=Merkzeilenbank_t-check.exe
same "the check program of the two trees" "$first/check/$check" "$second/check/$check"
zip=$(cd "$first/dist" && ls Merkzeilenbank_t-*-win32.zip)
same "the package $zip" "$first/dist/$zip" "$second/dist/$zip"
if [ -f "$root/build/win32/Merkzeilenbank_t.dll" ]; then
    same "the DLL of the tests' tree" "$first/module/Merkzeilenbank_t.dll" "$root/build/win32/Merkzeilenbank_t.dll"
fi
if [ -f "$root/build/win32/$check" ]; then
    same "the check program of the tests' tree" "$first/check/$check" "$root/build/win32/$check"
fi
exit $failed
