"""Tests of the reader of the reference host's output (scripts/host_output.py):
the escapes, where the desktop tests' and the package's readers once
differed, the listings of folders, and the records of spawned hosts."""
import csv
import io
import os
import re
import tempfile
import unittest

import host_output as ho


def records(text):
    return list(csv.DictReader(io.StringIO(text)))


HEADER = "kind,step,instance,istZeilen,FileReadOK,LN0,LN1,LN2,LN3,LN4,text\n"


def info(text):
    return 'info,"","",,,,,,,,"%s"\n' % text.replace('"', '""')


class Unescape(unittest.TestCase):
    CASES = [
        # shown, bytes
        (r"Gr\xFC\xDFe", b"Gr\xfc\xdfe"),
        (r"\x5c\x5C", b"\\\\"),
        # A scenario's own escapes, which the echoed commands keep.
        (r"a\\b", b"a\\b"),
        (r"say \"hi\"", b'say "hi"'),
        # How the host shows a share's path and a literal "\x41".
        (r"\x5C\server\share", b"\\\\server\\share"),
        (r"C:\x5Cx41", b"C:\\x41"),
        # Backslashes that start no escape are themselves.
        (r"C:\Data\q", b"C:\\Data\\q"),
        (r"\x4", b"\\x4"),
        ("end\\", b"end\\"),
    ]

    def test_undoes_the_scenario_escapes_and_nothing_else(self):
        for shown, raw in self.CASES:
            with self.subTest(shown=shown):
                self.assertEqual(ho.unescape(shown), raw)

    def test_decodes_windows_1252_and_its_undefined_bytes_as_controls(self):
        self.assertEqual(ho.decode(r"\x80 \xFC \x81\x8D\x8F\x90\x9D"), "\u20ac \u00fc \x81\x8d\x8f\x90\x9d")

    def test_reads_the_texts_of_an_in_command(self):
        self.assertEqual(ho.assignments(r'$E1="a\"b\\c\x41" |Add/Sub=0 $PfadDatei="" /RST=-5'),
                         [("$E1", 'a"b\\cA'), ("|Add/Sub", "0"), ("$PfadDatei", ""), ("/RST", "-5")])


class Listings(unittest.TestCase):
    LINES = [
        r"{HOST}\Data: 4 entries",
        "  Merkzeilenbank1.txt  1 byte",
        r"  Gr\xFC\xDFe.txt  1234 bytes  read-only",
        "  Ordner\\",
        "  two  spaces.txt  7 bytes",
        "A| {HOST}\\Data: 1 entries",
        "A|   other.txt  3 bytes",
        r"{HOST}\Listen: 0 entries",
    ]

    def test_reads_files_folders_and_the_read_only_mark(self):
        found = ho.listings(self.LINES)
        self.assertEqual([listing.folder for listing in found], ["{HOST}\\Data", "{HOST}\\Listen"])
        self.assertEqual(found[0].entries, {
            "Merkzeilenbank1.txt": ho.Listed(1, False),
            "Gr\u00fc\u00dfe.txt": ho.Listed(1234, True),
            "Ordner": ho.Listed(None, False),
            "two  spaces.txt": ho.Listed(7, False),
        })
        self.assertEqual(found[1].entries, {})

    def test_keeps_to_the_folder_asked_for(self):
        self.assertEqual([listing.folder for listing in ho.listings(self.LINES, "{HOST}\\Listen")],
                         ["{HOST}\\Listen"])

    def test_a_header_without_its_entries_is_no_listing(self):
        self.assertEqual(ho.listings([r"{HOST}\Data: 2 entries", "  a.txt  1 byte", "> echo"]), [])


class SpawnedHosts(unittest.TestCase):
    def test_reads_a_joined_hosts_records_and_how_it_ended(self):
        child = [HEADER.strip(), 'row,"4","I","1","0","","","","","x","100 250 change"',
                 'error,"4","I",,,,,,,,"Datei \\x5C\\server\\x22 kann nicht ge\\xF6ffnet werden."']
        parent = records(HEADER + "".join(info("B| " + line) for line in child) + info("B: exit status 0"))
        ending, got = ho.child_records(parent, "B")
        self.assertEqual(ending, "exit status 0")
        rows, errors = ho.rows_and_errors(got, "I")
        self.assertEqual(rows, {"4"})
        self.assertEqual(ho.decode(errors["4"][0]), 'Datei \\\\server" kann nicht ge\u00f6ffnet werden.')
        self.assertEqual(ho.call_times(got, "I"), {"4": (100e-6, 250e-6)})

    def test_a_host_never_joined_is_no_output_to_read(self):
        with self.assertRaises(ho.UnreadOutput):
            ho.child_records(records(HEADER + info("B| something")), "B")


class Pins(unittest.TestCase):
    # The module's pins listing as the host shows it; the Wine tests hold this output to the module.
    LISTING = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "wine", "expected", "module",
                           "exports_and_pins.out")
    PIN = re.compile(r'^(input|output) (\d+): "(.*)" \(\d+ bytes?\)$')

    def listed(self):
        with open(self.LISTING, encoding="latin-1") as shown:
            lines = shown.read().splitlines()
        start = lines.index("> pins") + 2  # the command, then the counts
        pins = {"input": [], "output": []}
        for line in lines[start:]:
            match = self.PIN.match(line)
            if not match:
                break
            self.assertEqual(int(match.group(2)), len(pins[match.group(1)]), line)
            pins[match.group(1)].append(ho.decode(match.group(3)))
        return pins

    def test_the_pins_are_those_the_module_lists_in_channel_order(self):
        pins = self.listed()
        self.assertEqual(ho.INPUTS, pins["input"])
        self.assertEqual(ho.OUTPUTS, pins["output"])


class Presses(unittest.TestCase):
    """A run read as its commands: a "press" sets the inputs of its two steps as the same press written
    with "in" and "step" does (tests/wine/host_output_press.py holds this to the host)."""

    def run_of(self, commands):
        """A run of two instances whose commands each make the rows of one step per word "step" in them."""
        lines = []
        steps = {"A": 0, "B": 0}
        for command in commands:
            lines.append('command,"","",,,,,,,,"%s"' % command.replace('"', '""'))
            for _ in range(command.split().count("step") + 2 * command.startswith("press")):
                for instance in steps:
                    steps[instance] += 1
                    lines.append('row,"%d","%s","0","0","","","","","",""' % (steps[instance], instance))
        path = os.path.join(self.folder.name, "run.out")
        with open(path, "w", encoding="latin-1") as out:
            out.write(HEADER + "\n".join(lines) + "\n")
        return [(row.step, row.instance, row.inputs, row.edges) for row in ho.Run(path).rows()]

    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.addCleanup(self.folder.cleanup)

    START = ["instance A", "instance B", "use A", "in @A |Add/Sub=5 /RST=5 |CLK=5", "in @B |Add/Sub=5 /RST=5", "step"]
    CASES = [
        # press, the same by hand
        (["press |Add/Sub"], ["in |Add/Sub=0", "step", "in |Add/Sub=5", "step"]),
        (["press @B |Add/Sub -1"], ["in @B |Add/Sub=-1", "step", "in @B |Add/Sub=5", "step"]),
        (['in $E1="x"', "press @A /RST 2.5", "press |CLK"],
         ['in $E1="x"', "in @A /RST=2.5", "step", "in @A /RST=5", "step", "in |CLK=0", "step", "in |CLK=5", "step"]),
    ]

    def test_a_press_sets_the_levels_of_its_two_steps_as_by_hand(self):
        for pressed, by_hand in self.CASES:
            with self.subTest(pressed=pressed):
                self.assertEqual(self.run_of(self.START + pressed), self.run_of(self.START + by_hand))

    def test_the_fall_of_a_press_is_an_edge_of_the_pressed_instance_alone(self):
        rows = self.run_of(self.START + ["press @B /RST"])
        self.assertEqual([(step, instance, edges) for step, instance, _, edges in rows],
                         [("1", "A", set()), ("1", "B", set()), ("2", "A", set()), ("2", "B", {"/RST"}), ("3", "A", set()),
                          ("3", "B", set())])


class Verdicts(unittest.TestCase):
    def test_reads_the_failed_changes_of_the_verdict(self):
        shown = records(HEADER + info("A| change calls judged: 2 of this host; 1 failed") + info(
            "change calls judged: 600 of host A, host B; 2 failed") + info(
            "failed change: host B, instance I, step 36, after 512 ms: a busy machine, behind other hosts' changes"
            " of up to 300 ms") + info("failed change: this host, instance J, step 8, after 500 ms: unfair, passed 4"
                                       " times by host A"))
        judged = ho.verdict(shown)
        self.assertEqual(judged.judged, 600)
        self.assertEqual([(f.host, f.instance, f.step, f.waited_ms, f.unfair) for f in judged.failed],
                         [("B", "I", "36", 512, False), ("", "J", "8", 500, True)])
        self.assertEqual(judged.failed[1].why, "passed 4 times by host A")

    def test_no_verdict_is_none_and_a_cut_one_is_no_output_to_read(self):
        self.assertIsNone(ho.verdict(records(HEADER + info("A: exit status 0"))))
        with self.assertRaises(ho.UnreadOutput):
            ho.verdict(records(HEADER + info("change calls judged: 600 of host A; 1 failed")))


if __name__ == "__main__":
    unittest.main()
