#!/usr/bin/env bash
# Installs what the build and the tests need from Debian's archive.
# Idempotent: does nothing (and touches no package list) when all is there.
set -euo pipefail

native_packages=(cmake g++ make googletest libgtest-dev clang libclang-rt-14-dev python3
                 g++-mingw-w64-i686 binutils-mingw-w64-i686 locales)
wine_packages=(wine wine32:i386)
# The release package: the timing diagram and the user guide's HTML.
package_packages=(python3-matplotlib python3-markdown)
# The locales whose regional settings the Wine tests use: Wine makes file
# names with letters beyond ASCII only under a locale that is installed, and
# takes a process's ANSI code page from its locale (ja_JP 932, zh_CN 936,
# ko_KR 949, zh_TW 950, ru_RU 1251).
locales=(de_DE en_US ja_JP zh_CN ko_KR zh_TW ru_RU)

missing=()
for p in "${native_packages[@]}" "${wine_packages[@]}" "${package_packages[@]}"; do
    # dpkg-query answers "install ok installed" only for a fully installed package.
    if [ "$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null)" != "install ok installed" ]; then
        missing+=("$p")
    fi
done
need_i386=0
if ! dpkg --print-foreign-architectures | grep -qx i386; then
    need_i386=1
fi
missing_locales=()
for l in "${locales[@]}"; do
    if ! locale -a 2>/dev/null | grep -qix "$l.utf8"; then
        missing_locales+=("$l")
    fi
done

commands=()
[ $need_i386 -eq 1 ] && commands+=("dpkg --add-architecture i386")
if [ ${#missing[@]} -gt 0 ]; then
    commands+=("apt-get update")
    commands+=("DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends ${missing[*]}")
fi
for l in "${missing_locales[@]}"; do
    commands+=("localedef -i $l -f UTF-8 $l.UTF-8")
done

if [ ${#commands[@]} -eq 0 ]; then
    echo "setup: everything is installed"
    exit 0
fi

if [ "$(id -u)" -ne 0 ]; then
    echo "setup: missing: ${missing[*]} ${missing_locales[*]}" >&2
    echo "setup: run these commands as root (for example with sudo), then run this script again:" >&2
    for c in "${commands[@]}"; do echo "    $c" >&2; done
    exit 1
fi

echo "setup: installing ${missing[*]} ${missing_locales[*]}"
for c in "${commands[@]}"; do
    echo "+ $c"
    eval "$c"
done
echo "setup: done"
