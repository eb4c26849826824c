#!/usr/bin/python3
"""Makes the files that the user guide's scenarios find beside the host folder.

    guide_files.py FOLDER

FOLDER (the host folder's sibling "guide-files") is made afresh with
- large\Gross.txt: a line file of 3 GB, more than a 32-bit host program can
  read into its memory; sparse, so that it takes no room on the disk;
- links\Liste.txt and links\Verweis.txt: one line file under two names (a
  hard link), which a scenario changes, so this runs before every run.
"""
import os
import shutil
import sys

LARGE = 3 * 1024 ** 3
LINE_FILE = b"[Titelzeile]:\r\nPumpe P1 l\xe4uft\r\n"  # Windows-1252


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: guide_files.py FOLDER")
    folder = sys.argv[1]
    shutil.rmtree(folder, ignore_errors=True)
    large, links = os.path.join(folder, "large"), os.path.join(folder, "links")
    os.makedirs(large)
    os.makedirs(links)
    with open(os.path.join(large, "Gross.txt"), "wb") as line_file:
        line_file.truncate(LARGE)
    with open(os.path.join(links, "Liste.txt"), "wb") as line_file:
        line_file.write(LINE_FILE)
    os.link(os.path.join(links, "Liste.txt"), os.path.join(links, "Verweis.txt"))


if __name__ == "__main__":
    main()
