#!/usr/bin/python3
"""Writes a text of the package the way Notepad shows it right.

    user_text.py SOURCE OUT VERSION

SOURCE is UTF-8 with LF line ends; OUT gets a UTF-8 byte order mark and
CR LF line ends, and every "@VERSION@" becomes VERSION.
"""
import sys


def main():
    if len(sys.argv) != 4:
        sys.exit("usage: user_text.py SOURCE OUT VERSION")
    source, out, version = sys.argv[1:]
    with open(source, encoding="utf-8", newline="\n") as text:
        content = text.read()
    if "\r" in content:
        sys.exit(f"{source}: carriage returns in the source; line ends are added here")
    content = content.replace("@VERSION@", version)
    with open(out, "w", encoding="utf-8-sig", newline="\r\n") as text:
        text.write(content)


if __name__ == "__main__":
    main()
