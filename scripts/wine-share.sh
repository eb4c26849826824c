#!/usr/bin/env bash
# Gives a Wine prefix the network share \\server\share, a folder of the
# tests: Wine finds \\server\share\... through the prefix's link
# dosdevices/unc/server/share. Safe to call again and from several tests at
# once: the link is made beside its place and renamed into it in one step.
#
#     wine-share.sh PREFIX FOLDER
set -euo pipefail
prefix=$1
folder=$(realpath -m "$2")
mkdir -p "$folder" "$prefix/dosdevices/unc/server"
link="$prefix/dosdevices/unc/server/share"
if [ "$(readlink "$link" 2>/dev/null || true)" != "$folder" ]; then
    ln -sfn "$folder" "$link.$$"
    mv -Tf "$link.$$" "$link"
fi
