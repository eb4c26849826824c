"""Reads what the reference host printed with --csv: its records, the
records of the hosts it spawned, the listings of folders, and a run as the
commands it echoed with the lines and rows each one made.

Shown texts carry the scenario escapes: the host writes every byte outside
printable ASCII, and a backslash that would read as an escape, as \\xNN, so
that a shown text can be pasted back into a scenario; a scenario line also
writes a backslash as \\\\ and a quote as \\" inside quotes. unescape() undoes
all three and gives the bytes; decode() reads those bytes as Windows-1252,
the code page the host program shows them in. The desktop tests
(tests/wine/desktop/) and the package's guide examples (scripts/package/)
read the host through this module alone.
"""
import codecs
import csv
import re
from dataclasses import dataclass, field

# The component's pins, in channel order, as the host's "pins" listing names
# them (tests/scripts/host_output_test.py holds them to the listing in
# tests/wine/expected/module/exports_and_pins.out, which the Wine tests hold
# to the module). A text pin's name begins with "$" (facts::kTextPinMark).
INPUTS = ["$E1", "|Add/Sub", "/RST", "$WtDtZtPos", "maxZeilen", "U/D", "|CLK", "$PfadDatei"]
OUTPUTS = ["$LN0", "$LN1", "$LN2", "$LN3", "$LN4", "istZeilen", "FileReadOK"]


def is_text_pin(name):
    return name.startswith("$")


TEXT_PINS = [pin for pin in INPUTS if is_text_pin(pin)]
NUMBER_PINS = [pin for pin in INPUTS if not is_text_pin(pin)]
NUMBER_OUTPUTS = [pin for pin in OUTPUTS if not is_text_pin(pin)]
LINE_COUNT, READY = NUMBER_OUTPUTS
# The text outputs' columns in the CSV form: their names without the "$".
WINDOW = [pin[1:] for pin in OUTPUTS if is_text_pin(pin)]
HIGH = 2.5  # an input is high above this
# A push button's levels as the host's "press" gives them (hostmodel/push_button.h):
# the low level as written (0 when not), then released.
PRESSED = "0"
RELEASED = "5"
NOTICES = ("error", "exception", "contract", "host", "scenario")

_ESCAPE = re.compile(rb"\\x([0-9A-Fa-f]{2})|\\([\\\"])")
_ASSIGNMENT = re.compile(r'(\S+?)=((?:"(?:[^"\\]|\\.)*")+|\S+)')
_QUOTED = re.compile(r'"((?:[^"\\]|\\.)*)"')
_LISTING = re.compile(r"^(.*): (\d+) entries$")
_LISTED = re.compile(r"^  (.*?)(?:(\\)|  (\d+) bytes?)(  read-only)?$")
_DUMP = re.compile(r"^(.*): (\d+) bytes?$")
_HOST_PROGRAM = re.compile(r"^  GetModuleFileNameA import answers (.*)$")
_JUDGED = re.compile(r"^change calls judged: (\d+) of (.+); (\d+) failed$")
_FAILED_CHANGE = re.compile(r"^failed change: (?:this host|host (\S+)), instance (\S+), step (\S+), after (\d+) ms: "
                            r"(unfair|a busy machine), (.*)$")
_CLOCK = re.compile(r"^clock (\d{4})-(\d\d)-(\d\d) (\d\d):(\d\d):(\d\d)\.\d+ \((\w+)\)$")


class UnreadOutput(Exception):
    """The output is not what a reader of it expects."""


def _undefined_as_controls(error):
    # The five bytes that Windows-1252 leaves undefined read as the C1
    # controls of the same value, as Windows reads them.
    return "".join(chr(byte) for byte in error.object[error.start:error.end]), error.end


codecs.register_error("mzb_cp1252", _undefined_as_controls)


def unescape(shown):
    """The bytes a shown text stands for: \\xNN, \\\\ and \\" undone, every other character its own byte."""
    return _ESCAPE.sub(lambda m: bytes([int(m.group(1), 16)]) if m.group(1) else m.group(2),
                       shown.encode("latin-1"))


def decode(shown):
    """The text a shown text stands for, its bytes read as Windows-1252."""
    return unescape(shown).decode("cp1252", errors="mzb_cp1252")


def assignments(command):
    """The PIN=VALUE pairs of an "in" command (without the "in"), texts unquoted and decoded."""
    pairs = []
    for name, value in _ASSIGNMENT.findall(command):
        if value.startswith('"'):
            value = "".join(decode(part) for part in _QUOTED.findall(value))
        pairs.append((name, value))
    return pairs


# --- records -----------------------------------------------------------------


def read_records(path):
    """The CSV records of an output file of the host, as dicts by column."""
    with open(path, encoding="latin-1", newline="") as shown:
        return list(csv.DictReader(shown))


def child_records(records, host_id):
    """The records a spawned host printed, as its join showed them, and the
    line that told how it ended."""
    prefix = host_id + "| "
    lines = []
    ending = None
    for record in records:
        if record["kind"] != "info":
            continue
        text = record["text"]
        if text.startswith(prefix):
            lines.append(text[len(prefix):])
        elif text.startswith(host_id + ": "):
            ending = text[len(host_id) + 2:]
    if ending is None:
        raise UnreadOutput("host %s was never joined" % host_id)
    # The first line is the CSV header.
    return ending, list(csv.DictReader(lines))


def problems(records, allowed=("error",)):
    """Notices other than the allowed kinds: breaches, exceptions, host and
    scenario errors."""
    return [r for r in records if r["kind"] in NOTICES and r["kind"] not in allowed]


def rows_and_errors(records, instance):
    """The step numbers with a row, and the module's error texts (as shown) by step."""
    rows = set()
    errors = {}
    for record in records:
        if record["instance"] != instance:
            continue
        if record["kind"] == "row":
            rows.add(record["step"])
        elif record["kind"] == "error":
            errors.setdefault(record["step"], []).append(record["text"])
    return rows, errors


def call_times(records, instance):
    """When each step's call began and ended (--call-times), by step number:
    seconds of the machine's monotonic clock, one for all host processes."""
    times = {}
    for record in records:
        if record["kind"] == "row" and record["instance"] == instance:
            began, ended = record["text"].split()[:2]
            times[record["step"]] = (int(began) / 1e6, int(ended) / 1e6)
    return times


def info_lines(records):
    return [record["text"] for record in records if record["kind"] == "info"]


@dataclass
class FailedChange:
    host: str  # "" for the host that judged
    instance: str
    step: str
    waited_ms: int
    unfair: bool
    why: str


@dataclass
class Verdict:
    judged: int
    failed: list


def verdict(records):
    """What a host run with --call-times judged of the change calls of the
    hosts it joined and its own at the end of its scenario, or None when it
    printed no verdict."""
    lines = info_lines(records)
    for at, line in enumerate(lines):
        judged = _JUDGED.match(line)
        if not judged:
            continue
        failed = [_FAILED_CHANGE.match(shown) for shown in lines[at + 1:at + 1 + int(judged.group(3))]]
        if not all(failed) or len(failed) != int(judged.group(3)):
            raise UnreadOutput("the verdict after %r is not %s lines of failed changes" % (line, judged.group(3)))
        return Verdict(int(judged.group(1)), [FailedChange(m.group(1) or "", m.group(2), m.group(3), int(m.group(4)),
                                                           m.group(5) == "unfair", m.group(6)) for m in failed])
    return None


# --- listings ----------------------------------------------------------------


@dataclass
class Listed:
    size: int = None  # None for a folder
    read_only: bool = False


@dataclass
class Listing:
    """What one "list" command printed: the folder and its entries by name, in order."""
    folder: str
    entries: dict


def listings(lines, folder=None):
    """Every listing among the lines the host printed (of FOLDER alone, as
    shown, when given), in order; names and folders decoded. A header is a
    listing's only when the lines after it are its entries (a spawned
    host's "ID| " lines are not)."""
    found = []
    for at, line in enumerate(lines):
        header = _LISTING.match(line)
        if not header:
            continue
        shown = [_LISTED.match(entry) for entry in lines[at + 1:at + 1 + int(header.group(2))]]
        if len(shown) != int(header.group(2)) or not all(shown):
            continue
        if folder is not None and header.group(1) != folder:
            continue
        entries = {decode(m.group(1)): Listed(None if m.group(2) else int(m.group(3)), bool(m.group(4)))
                   for m in shown}
        found.append(Listing(decode(header.group(1)), entries))
    return found


# --- a run as its commands ---------------------------------------------------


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
    """A run of one scenario as its commands, for a reader that follows the
    scenario: the inputs in force at each row ("in" and "press" set them),
    the files dumped and listed."""

    def __init__(self, path):
        self.path = path
        self.events = []
        self._read(read_records(path))

    def _read(self, records):
        inputs = {}      # per instance: pin -> value (text, or number as written)
        previous = {}    # per instance: the numbers in force at its last row
        current = None
        press = None     # the pressed instance, its pin, and the levels its next rows are made at
        for record in records:
            kind, text = record["kind"], record["text"]
            if kind == "command":
                event = Event(text)
                self.events.append(event)
                press = None
                words = text.split()
                target = current
                if len(words) > 1 and words[1].startswith("@"):
                    target = words[1][1:]
                    words = words[:1] + words[2:]
                if words[0] == "instance":
                    current = words[1]
                    inputs[current] = {}
                elif words[0] == "use":
                    current = words[1]
                elif words[0] == "in":
                    inputs[target].update(assignments(text[3:]))
                elif words[0] == "press":
                    # Every instance steps twice; the pressed one's pin is low in the first step, released in the second.
                    press = (target, words[1], [words[2] if len(words) > 2 else PRESSED, RELEASED])
            elif not self.events:
                continue
            elif kind == "row":
                instance = record["instance"]
                if press and press[0] == instance and press[2]:
                    inputs[instance][press[1]] = press[2].pop(0)
                now = dict(inputs.get(instance, {}))
                before = previous.get(instance, {})
                edges = {pin for pin in NUMBER_PINS
                         if _number(before.get(pin)) > HIGH >= _number(now.get(pin))}
                previous[instance] = now
                self.events[-1].rows.append(Row(record["step"], instance, record[LINE_COUNT],
                                                record[READY], [decode(record[n]) for n in WINDOW],
                                                now, edges))
            elif kind == "error":
                self.events[-1].rows[-1].errors.append(decode(text))
            else:
                self.events[-1].lines.append(text)

    def rows(self):
        return [row for event in self.events for row in event.rows]

    def listings(self):
        """Every "list" command's listing, in order."""
        return [listings(event.lines)[0] for event in self.events if event.command.startswith("list ")]

    def dumps(self):
        """Every "dump" command's path and lines (their line ends taken off), in order."""
        found = []
        for event in self.events:
            if not event.command.startswith("dump "):
                continue
            header = _DUMP.match(event.lines[0])
            shown = [line for line in event.lines[1:] if line.startswith('  "')]
            lines = [decode(_QUOTED.search(line).group(1)) for line in shown]
            found.append((decode(header.group(1)), [line.rstrip("\r\n") for line in lines], int(header.group(2))))
        return found

    def host_program(self):
        """The host program the module was told it runs in (the host's --host-program), or None."""
        for event in self.events:
            if event.command.startswith("load"):
                for line in event.lines:
                    match = _HOST_PROGRAM.match(line)
                    if match:
                        return decode(match.group(1))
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


def _number(value):
    if value is None or value.startswith('"'):
        return 0.0
    try:
        return float(value)
    except ValueError:
        return 0.0
