"""Reads what the reference host printed for one scenario with --csv.

The run is read without --utf8: every text is the module's own bytes, shown
with the scenario escapes, and decoded here as Windows-1252, the code page
the host program shows them in. Only what the user guide needs is modelled:
the commands, the rows of steps, the notices and the lines the host printed.
"""
import csv
import re
from dataclasses import dataclass, field

WINDOW = ["LN0", "LN1", "LN2", "LN3", "LN4"]
TEXT_PINS = ["$E1", "$WtDtZtPos", "$PfadDatei"]
NUMBER_PINS = ["|Add/Sub", "/RST", "maxZeilen", "U/D", "|CLK"]
HIGH = 2.5  # an input is high above this

_ESCAPE = re.compile(r"\\x([0-9A-Fa-f]{2})|\\(\\)|\\(\")")
_ASSIGNMENT = re.compile(r'(\S+?)=((?:"(?:[^"\\]|\\.)*")+|\S+)')
_QUOTED = re.compile(r'"((?:[^"\\]|\\.)*)"')
_LISTING = re.compile(r"^(.*): (\d+) entries$")
_LISTED = re.compile(r"^  (.+?)  (\d+) bytes")
_DUMP = re.compile(r"^(.*): (\d+) bytes$")
_HOST_PROGRAM = re.compile(r"^  GetModuleFileNameA import answers (.*)$")
_CLOCK = re.compile(r"^clock (\d{4})-(\d\d)-(\d\d) (\d\d):(\d\d):(\d\d)\.\d+ \((\w+)\)$")


def unescape(shown):
    """The text a shown text stands for: scenario escapes undone, bytes read as Windows-1252."""
    raw = bytearray()
    position = 0
    for match in _ESCAPE.finditer(shown):
        raw += shown[position:match.start()].encode("latin-1")
        if match.group(1):
            raw.append(int(match.group(1), 16))
        else:
            raw += (match.group(2) or match.group(3)).encode("latin-1")
        position = match.end()
    raw += shown[position:].encode("latin-1")
    return raw.decode("cp1252")


def assignments(command):
    """The PIN=VALUE pairs of an "in" command, values unescaped and unquoted."""
    pairs = []
    for name, value in _ASSIGNMENT.findall(command):
        if value.startswith('"'):
            value = "".join(unescape(part) for part in _QUOTED.findall(value))
        pairs.append((name, value))
    return pairs


@dataclass
class Row:
    """One call of SimStart ("start") or of a step, with the inputs in force for it."""
    step: str
    instance: str
    count: str
    ready: str
    window: list
    inputs: dict
    edges: set  # the numeric inputs that fell from high since the instance's previous row
    errors: list = field(default_factory=list)

    @property
    def number(self):
        return 0 if self.step == "start" else int(self.step)


@dataclass
class Event:
    """A command as the host echoed it, with the lines it printed and the rows it made."""
    command: str
    lines: list = field(default_factory=list)
    rows: list = field(default_factory=list)


class Run:
    def __init__(self, path):
        self.path = path
        self.events = []
        self._read(path)

    def _read(self, path):
        inputs = {}      # per instance: pin -> value (text, or number as written)
        previous = {}    # per instance: the numbers in force at its last row
        current = None
        with open(path, newline="", encoding="ascii") as run:
            for record in csv.DictReader(run):
                kind, text = record["kind"], record["text"]
                if kind == "command":
                    event = Event(text)
                    self.events.append(event)
                    words = text.split()
                    if words[0] == "instance":
                        current = words[1]
                        inputs[current] = {}
                    elif words[0] == "use":
                        current = words[1]
                    elif words[0] == "in":
                        target = current
                        if len(words) > 1 and words[1].startswith("@"):
                            target = words[1][1:]
                        inputs[target].update(assignments(text[3:]))
                elif not self.events:
                    continue
                elif kind == "row":
                    instance = record["instance"]
                    now = dict(inputs.get(instance, {}))
                    before = previous.get(instance, {})
                    edges = {pin for pin in NUMBER_PINS
                             if _number(before.get(pin)) > HIGH >= _number(now.get(pin))}
                    previous[instance] = now
                    self.events[-1].rows.append(Row(record["step"], instance, record["istZeilen"],
                                                    record["FileReadOK"], [unescape(record[n]) for n in WINDOW],
                                                    now, edges))
                elif kind == "error":
                    self.events[-1].rows[-1].errors.append(unescape(text))
                else:
                    self.events[-1].lines.append(text)

    def rows(self):
        return [row for event in self.events for row in event.rows]

    def listings(self):
        """Every "list" command's folder and file names, in order."""
        return [listing(event) for event in self.events if event.command.startswith("list ")]

    def dumps(self):
        """Every "dump" command's path and lines (their line ends taken off), in order."""
        found = []
        for event in self.events:
            if not event.command.startswith("dump "):
                continue
            header = _DUMP.match(event.lines[0])
            shown = [line for line in event.lines[1:] if line.startswith('  "')]
            lines = [unescape(_QUOTED.search(line).group(1)) for line in shown]
            found.append((unescape(header.group(1)), [line.rstrip("\r\n") for line in lines], int(header.group(2))))
        return found

    def host_program(self):
        """The host program the module was told it runs in (the host's --host-program), or None."""
        for event in self.events:
            if event.command.startswith("load"):
                for line in event.lines:
                    match = _HOST_PROGRAM.match(line)
                    if match:
                        return unescape(match.group(1))
        return None

    def clock_readings(self):
        """Every time the host's clock was set or moved: (year, month, day, hour, minute, second, weekday)."""
        readings = []
        for event in self.events:
            for line in event.lines:
                match = _CLOCK.match(line)
                if match:
                    readings.append(tuple(int(g) for g in match.groups()[:6]) + (match.group(7),))
        return readings


def listing(event):
    """The folder and the file names that a "list" command printed."""
    header = _LISTING.match(event.lines[0])
    entries = event.lines[1:1 + int(header.group(2))]
    return unescape(header.group(1)), [unescape(_LISTED.match(line).group(1)) for line in entries]


def _number(value):
    if value is None or value.startswith('"'):
        return 0.0
    try:
        return float(value)
    except ValueError:
        return 0.0
