# Shared by the scripts: source it, do not run it.

# A heading in the output.
section() { printf '\n== %s\n' "$1"; }

# Sets up the Wine prefix once, under the locale whose regional settings it
# is to have; safe beside a test run or another script on the same prefix.
ensure_wine_prefix() { "$(dirname "${BASH_SOURCE[0]}")/wine-prefix.sh" "$1" "$2"; }
