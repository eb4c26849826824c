#!/usr/bin/python3
"""Writes a text of the package the way Notepad shows it right.

    user_text.py SOURCE OUT VERSION LANGUAGE REPORT_TO

SOURCE is UTF-8 with LF line ends; OUT gets a UTF-8 byte order mark and
CR LF line ends, every "@VERSION@" becomes VERSION and every "@REPORT_TO@"
where to send the check's report: REPORT_TO, or when it is empty the
words for whoever gave the user the package in the LANGUAGE (de or en).
A line that this makes wider than 79 columns is broken anew at blanks,
with the rest of its paragraph, so that Notepad and a console show every
line whole.
"""
import re
import sys

# As the check program says it without a setting (refhost/check/texts.h).
REPORT_TO_DEFAULT = {"de": "die Stelle, von der Sie das Paket haben", "en": "whoever gave you the package"}
WIDTH = 79
BULLET = re.compile(r"^ *- ")


def indentation(line):
    return len(line) - len(line.lstrip(" "))


def reflowed(text, width=WIDTH):
    """The text with every line wider than the width broken anew at blanks,
    together with the lines of its paragraph that follow it: those below it
    at the indentation of the next line, up to a blank line, a list item or
    another indentation. What stands before such a line stays as it is."""
    lines = text.split("\n")
    out = []
    at = 0
    while at < len(lines):
        line = lines[at]
        at += 1
        if len(line) <= width:
            out.append(line)
            continue
        follows = indentation(lines[at]) if at < len(lines) and lines[at].strip() else None
        if follows is None or BULLET.match(lines[at]):
            follows = indentation(line) + (2 if BULLET.match(line) else 0)
        words = line.split()
        while at < len(lines) and lines[at].strip() and not BULLET.match(lines[at]) and \
                indentation(lines[at]) == follows:
            words += lines[at].split()
            at += 1
        current = " " * indentation(line)
        for word in words:
            if current.strip() and len(current) + 1 + len(word) > width:
                out.append(current)
                current = " " * follows
            current += (" " if current.strip() else "") + word
        out.append(current)
    return "\n".join(out)


def filled(text, version, language, report_to):
    return reflowed(text.replace("@VERSION@", version).replace("@REPORT_TO@",
                                                                report_to or REPORT_TO_DEFAULT[language]))


def main():
    if len(sys.argv) != 6:
        sys.exit("usage: user_text.py SOURCE OUT VERSION LANGUAGE REPORT_TO")
    source, out, version, language, report_to = sys.argv[1:]
    with open(source, encoding="utf-8", newline="\n") as text:
        content = text.read()
    if "\r" in content:
        sys.exit(f"{source}: carriage returns in the source; line ends are added here")
    with open(out, "w", encoding="utf-8-sig", newline="\r\n") as text:
        text.write(filled(content, version, language, report_to))


if __name__ == "__main__":
    main()
