"""The package's read-me texts and change logs as user_text.py writes them:
with no report address set, with an address and with a long web page,
every line fits 79 columns, the version and the address stand where they
belong, and the words for whoever gave the user the package end their
clause."""
import os
import re
import sys
import unittest

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
sys.path.insert(0, os.path.join(ROOT, "scripts", "package"))
import user_text  # noqa: E402

TEXTS = [("LIESMICH.txt", "de"), ("Aenderungen.txt", "de"), ("README.txt", "en"), ("Changes.txt", "en")]
ADDRESSES = ["", "support@example.com", "https://www.example.com/support/simulation/merkzeilenbank-t/reports"]


def source(name):
    with open(os.path.join(ROOT, "docs", "package", name), encoding="utf-8") as text:
        return text.read()


class UserTexts(unittest.TestCase):
    def test_every_line_fits_79_columns_with_and_without_an_address(self):
        for name, language in TEXTS:
            for address in ADDRESSES:
                written = user_text.filled(source(name), "1.1.0", language, address)
                for number, line in enumerate(written.split("\n"), 1):
                    self.assertLessEqual(len(line), 79, f"{name} with {address!r}, line {number}: {line!r}")
                for placeholder in ("@VERSION@", "@REPORT_TO@"):
                    self.assertNotIn(placeholder, written, name)
                words = address or user_text.REPORT_TO_DEFAULT[language]
                flowing = " ".join(written.split())
                self.assertIn(words, flowing, name)
                # The relative clause of the default words ends at a comma or a period.
                for match in re.finditer(re.escape(words), flowing):
                    self.assertIn(flowing[match.end():match.end() + 1], ",.", f"{name}: {words!r} runs on")

    def test_a_line_made_wider_is_broken_with_the_rest_of_its_paragraph_alone(self):
        text = ("Before it.\n"
                "- When you ask for help, send the report to @REPORT_TO@, with the name\n"
                "  and version of the simulation program.\n"
                "    Merkzeilenbank_t-check.exe C:\\Data\n"
                "- Next.\n")
        written = user_text.filled(text, "1.1.0", "en", "a" * 40 + "@example.com")
        self.assertEqual(written.split("\n"), [
            "Before it.",
            "- When you ask for help, send the report to",
            "  aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa@example.com, with the name and",
            "  version of the simulation program.",
            "    Merkzeilenbank_t-check.exe C:\\Data",
            "- Next.",
            ""])
        self.assertEqual(user_text.filled(text, "1.1.0", "en", "x"), text.replace("@REPORT_TO@", "x"))


if __name__ == "__main__":
    unittest.main()
