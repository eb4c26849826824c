#!/usr/bin/python3
"""Writes a text of the package the way Notepad shows it right.

    user_text.py SOURCE OUT VERSION LANGUAGE REPORT_TO

SOURCE is UTF-8 with LF line ends; OUT gets a UTF-8 byte order mark and
CR LF line ends, every "@VERSION@" becomes VERSION and every "@REPORT_TO@"
where to send the check's report: REPORT_TO, or when it is empty the
words for whoever gave the user the package in the LANGUAGE (de or en).
"""
import sys

# As the check program says it without a setting (refhost/check/texts.h).
REPORT_TO_DEFAULT = {"de": "die Stelle, von der Sie das Paket haben", "en": "whoever gave you the package"}


def filled(text, version, language, report_to):
    return text.replace("@VERSION@", version).replace("@REPORT_TO@", report_to or REPORT_TO_DEFAULT[language])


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
