#!/usr/bin/python3
"""Checks that the read-me texts in a package's zip name exactly the files it holds.

    file_list.py ZIP TEXT...

Every TEXT (a member's name below the zip's one folder) has one section,
under an underlined heading, in which every line is a file's name and what
it is ("  NAME  what it is"); those names must be the zip's files.
"""
import re
import sys
import zipfile

LISTED = re.compile(r"^  (\S+) {2,}\S")
UNDERLINE = re.compile(r"^(-+|=+)$")


def sections(lines):
    """The lines below each underlined heading, up to the next one."""
    found, current = [], None
    for index, line in enumerate(lines):
        if index + 1 < len(lines) and UNDERLINE.match(lines[index + 1]) and line:
            current = []
            found.append(current)
        elif current is not None and not UNDERLINE.match(line):
            current.append(line)
    return found


def listed_files(text):
    lists = []
    for section in sections(text.splitlines()):
        lines = [line for line in section if line.strip()]
        if lines and all(LISTED.match(line) for line in lines):
            lists.append({LISTED.match(line).group(1) for line in lines})
    if len(lists) != 1:
        raise ValueError(f"{len(lists)} sections that list files, not one")
    return lists[0]


def main():
    if len(sys.argv) < 3:
        sys.exit("usage: file_list.py ZIP TEXT...")
    archive, texts = sys.argv[1], sys.argv[2:]
    with zipfile.ZipFile(archive) as package:
        names = [name for name in package.namelist() if not name.endswith("/")]
        folders = {name.split("/")[0] for name in package.namelist()}
        if len(folders) != 1 or any(name.count("/") != 1 for name in names):
            sys.exit(f"{archive}: not one folder with files: {sorted(package.namelist())}")
        top = folders.pop()
        files = {name.split("/")[1] for name in names}
        failed = False
        for text in texts:
            try:
                listed = listed_files(package.read(f"{top}/{text}").decode("utf-8-sig"))
            except (KeyError, ValueError) as error:
                sys.exit(f"{archive}: {text}: {error}")
            if listed != files:
                print(f"{archive}: {text} names {sorted(listed - files) or 'nothing'} that the zip does not hold, "
                      f"and leaves out {sorted(files - listed) or 'nothing'}", file=sys.stderr)
                failed = True
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()
