"""The guides and the manual against the facts they repeat: the wait bound
of a step (src/platform/waiting.h), in their prose ("half a second") and
as a figure ("0.5 s"); and the known limits whose sentences the check
program shows (refhost/check/texts.h), which must stand word for word in
the guides' "Known limits". Changing the bound or a limit's sentence in
one place fails here until every sentence that says it is changed."""
import os
import re
import unittest

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
GUIDES = {"en": "docs/Guide.md", "de": "docs/Anleitung.md"}
LIMIT_SECTIONS = {"en": "## Known limits", "de": "## Bekannte Grenzen"}
MANUAL = "src/linefile/README.md"

# How the guides say a wait bound in words, for the bounds they are written
# for. A bound without its words here fails the test wherever a guide
# speaks of the bound in words: change the guides' sentences, then this.
PROSE = {
    500: {"en": ("half a second", "half second", "half seconds"),
          "de": ("halbe Sekunde", "halben Sekunde", "halbe Sekunden")},
}
ALL_PROSE = {language: sorted({w for words in PROSE.values() for w in words[language]}, key=len, reverse=True)
             for language in GUIDES}
FIGURE = re.compile(r"\b\d+[.,]\d+ s\b")


def read(path):
    with open(os.path.join(ROOT, path), encoding="utf-8") as text:
        return text.read()


def flowing(text):
    return " ".join(text.split())


def wait_bound():
    match = re.search(r"constexpr std::uint32_t kWaitBoundMilliseconds = (\d+);", read("src/platform/waiting.h"))
    return int(match.group(1))


def figure(milliseconds, language):
    text = f"{milliseconds / 1000:g} s"
    return text.replace(".", ",") if language == "de" else text


def literals(source, name):
    """The string literals of a definition in texts.h, each a text
    (adjacent ones joined), its escapes read as Windows-1252."""
    start = source.index(f" {name}{{")
    end = source.index("};", start)
    tokens = re.findall(r'"((?:[^"\\]|\\.)*)"|(,)', source[start:end])
    texts, joined = [], None
    for literal, comma in tokens:
        if comma:
            if joined is not None:
                texts.append(joined)
            joined = None
            continue
        raw = re.sub(r"\\x([0-9A-Fa-f]{2})", lambda m: chr(int(m.group(1), 16)), literal)
        raw = raw.replace('\\"', '"').replace("\\\\", "\\")
        raw = raw.encode("latin-1").decode("cp1252")
        joined = (joined or "") + raw
    if joined is not None:
        texts.append(joined)
    return texts


def plain(markdown):
    """Markdown as it reads: no emphasis, code marks or link targets."""
    text = re.sub(r"\[([^\]]*)\]\([^)]*\)", r"\1", markdown)
    return flowing(text.replace("**", "").replace("`", ""))


class WaitBound(unittest.TestCase):
    def test_the_guides_speak_of_the_bound_in_its_words(self):
        bound = wait_bound()
        for language, guide in GUIDES.items():
            text = flowing(read(guide))
            said = [word for word in ALL_PROSE[language] if word in text]
            own = PROSE.get(bound, {}).get(language, ())
            wrong = [word for word in said if word not in own]
            self.assertFalse(wrong, f"{guide} says {wrong} of the wait bound, which is {bound} ms")
            self.assertTrue(said, f"{guide} no longer names the wait bound in words")

    def test_every_figure_of_seconds_is_the_bound(self):
        bound = wait_bound()
        for language, path in list(GUIDES.items()) + [("en", MANUAL)]:
            for found in FIGURE.findall(flowing(read(path))):
                self.assertEqual(found, figure(bound, language), f"{path} says {found}; the bound is {bound} ms")
        self.assertIn(f"at most {bound} ms in all", flowing(read(MANUAL)))


class KnownLimits(unittest.TestCase):
    def test_the_checks_sentences_stand_in_the_guides_known_limits(self):
        source = read("refhost/check/texts.h")
        sentences = {"de": [], "en": []}
        for name in ("kLimitTimeFormat", "kLimitNames"):
            _, _, german, english, _, _ = literals(source, name)
            sentences["de"].append(german)
            sentences["en"].append(english)
        german, english = literals(source, "kLimitCodePage")
        sentences["de"].append(german)
        sentences["en"].append(english)
        for language, guide in GUIDES.items():
            text = read(guide)
            section = text[text.index(LIMIT_SECTIONS[language]):]
            section = plain(section[:section.find("\n## ", 3)] if "\n## " in section[3:] else section)
            for sentence in sentences[language]:
                found = sentence in section or (sentence[0].lower() + sentence[1:]) in section
                self.assertTrue(found, f"{guide}, {LIMIT_SECTIONS[language]}: no {sentence!r}")


if __name__ == "__main__":
    unittest.main()
