#!/usr/bin/python3
"""Renders a user guide from Markdown into a standalone HTML page.

    render_guide.py GUIDE.md OUT.html LANGUAGE RUNS VERSION REPORT_TO

The guide's example markers are filled from the runs of the reference host
in the folder RUNS (see guide_examples.py), "@VERSION@" and "@REPORT_TO@"
are filled in as in the read-me texts (user_text.py), and "[TOC]" becomes
the table of contents of the guide's sections. A link to a place in the
guide ("#id") that no heading has stops the build. The page holds no date
and nothing of the machine it was made on, so that the same text and the
same runs give the same bytes.
"""
import re
import sys

import markdown
from markdown.extensions.toc import TocExtension, slugify_unicode

import guide_examples
import user_text

LINK = re.compile(r'href="#([^"]+)"')
ID = re.compile(r' id="([^"]+)"')

PAGE = """<!DOCTYPE html>
<html lang="{language}">
<head>
<meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<title>{title}</title>
<style>
body {{ font-family: "Segoe UI", Arial, sans-serif; font-size: 16px; max-width: 60em; margin: 2em auto;
       padding: 0 1em; line-height: 1.45; color: #1a1a1a; }}
h1 {{ font-size: 1.8em; }} h2 {{ margin-top: 1.8em; border-bottom: 1px solid #ccc; }}
table {{ border-collapse: collapse; margin: 1em 0; }}
th, td {{ border: 1px solid #bbb; padding: 0.3em 0.6em; text-align: left; vertical-align: top; }}
th {{ background: #f0f3f7; }}
code, pre {{ font-family: Consolas, "DejaVu Sans Mono", monospace; background: #f3f3f3; }}
code {{ padding: 0 0.15em; }}
code.exact, pre.exact {{ white-space: pre; }}
.blank {{ color: #9aa5b5; }}
.empty {{ color: #666; font-style: italic; }}
pre {{ padding: 0.6em; overflow-x: auto; }}
figure.file {{ margin: 1em 0; }}
figure.file figcaption {{ font-size: 0.9em; margin-bottom: 0.2em; }}
figure.file pre {{ margin: 0; border-left: 3px solid #9aa5b5; }}
p.caption {{ font-size: 0.9em; color: #444; margin-top: -0.6em; }}
p.note {{ font-size: 0.9em; color: #444; }}
table.steps {{ font-size: 0.85em; }}
pre.check {{ font-size: 0.85em; }}
div.toc {{ background: #f7f8fa; border: 1px solid #dde; padding: 0.2em 1em; }}
div.toc ul {{ margin: 0.3em 0; }}
table.steps td:nth-child(1), table.steps td:nth-child(3), table.steps td:nth-child(4) {{ text-align: right; }}
img {{ max-width: 100%; }}
</style>
</head>
<body>
{body}
</body>
</html>
"""


def unknown_places(body):
    """The places linked to that no element of the page is."""
    ids = set(ID.findall(body))
    return sorted(set(LINK.findall(body)) - ids)


def main():
    if len(sys.argv) != 7:
        sys.exit("usage: render_guide.py GUIDE.md OUT.html LANGUAGE RUNS VERSION REPORT_TO")
    source, out, language, runs, version, report_to = sys.argv[1:]
    with open(source, encoding="utf-8") as guide:
        text = user_text.filled(guide.read(), version, language, report_to)
    title = next((line[2:].strip() for line in text.splitlines() if line.startswith("# ")), "Merkzeilenbank_t")
    toc = TocExtension(toc_depth="2-3", slugify=slugify_unicode, permalink=False)
    body = markdown.markdown(text, extensions=["tables", "fenced_code", toc], output_format="html")
    missing = unknown_places(body)
    if missing:
        sys.exit(f"{source}: links to places the guide does not have: {missing}")
    try:
        body = guide_examples.fill(body, guide_examples.Runs(runs), language)
    except guide_examples.ExampleError as error:
        sys.exit(f"{source}: {error}")
    with open(out, "w", encoding="utf-8", newline="\n") as page:
        page.write(PAGE.format(language=language, title=title, body=body))


if __name__ == "__main__":
    main()
