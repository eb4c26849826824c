#!/usr/bin/python3
"""Packs a folder into a zip whose bytes depend on the files alone.

    make_zip.py FOLDER OUT.zip EPOCH

Every member lies below the folder's name, in sorted order, with the time
EPOCH (seconds since 1970, UTC; the commit's time) and fixed permissions.
"""
import os
import sys
import time
import zipfile

# Zip times start in 1980.
EARLIEST = (1980, 1, 1, 0, 0, 0)


def member(name, epoch, is_folder):
    info = zipfile.ZipInfo(name, max(EARLIEST, time.gmtime(epoch)[:6]))
    info.create_system = 3  # Unix, so that the permission bits below are read
    if is_folder:
        info.external_attr = (0o40755 << 16) | 0x10
    else:
        info.external_attr = 0o100644 << 16
        info.compress_type = zipfile.ZIP_DEFLATED
    return info


def main():
    if len(sys.argv) != 4:
        sys.exit("usage: make_zip.py FOLDER OUT.zip EPOCH")
    folder, out, epoch = os.path.normpath(sys.argv[1]), sys.argv[2], int(sys.argv[3])
    top = os.path.basename(folder)
    files = []
    for where, folders, names in os.walk(folder):
        folders.sort()
        for name in names:
            path = os.path.join(where, name)
            files.append((os.path.relpath(path, folder).replace(os.sep, "/"), path))
    files.sort()
    with zipfile.ZipFile(out, "w") as archive:
        archive.writestr(member(top + "/", epoch, True), b"")
        for name, path in files:
            with open(path, "rb") as source:
                archive.writestr(member(f"{top}/{name}", epoch, False), source.read(), compresslevel=9)


if __name__ == "__main__":
    main()
