#!/usr/bin/python3
"""Renders a user guide from Markdown into a standalone HTML page.

    render_guide.py GUIDE.md OUT.html LANGUAGE

The page holds no date and nothing of the machine it was made on, so that
the same text gives the same bytes.
"""
import sys

import markdown

PAGE = """<!DOCTYPE html>
<html lang="{language}">
<head>
<meta charset="utf-8">
<title>{title}</title>
<style>
body {{ font-family: sans-serif; max-width: 60em; margin: 2em auto; padding: 0 1em; line-height: 1.45; }}
table {{ border-collapse: collapse; margin: 1em 0; }}
th, td {{ border: 1px solid #bbb; padding: 0.3em 0.6em; text-align: left; vertical-align: top; }}
code, pre {{ background: #f3f3f3; }}
pre {{ padding: 0.6em; overflow-x: auto; }}
img {{ max-width: 100%; }}
</style>
</head>
<body>
{body}
</body>
</html>
"""


def main():
    if len(sys.argv) != 4:
        sys.exit("usage: render_guide.py GUIDE.md OUT.html LANGUAGE")
    with open(sys.argv[1], encoding="utf-8") as source:
        text = source.read()
    title = next((line[2:].strip() for line in text.splitlines() if line.startswith("# ")), "Merkzeilenbank_t")
    body = markdown.markdown(text, extensions=["tables", "fenced_code"], output_format="html")
    with open(sys.argv[2], "w", encoding="utf-8", newline="\n") as page:
        page.write(PAGE.format(language=sys.argv[3], title=title, body=body))


if __name__ == "__main__":
    main()
