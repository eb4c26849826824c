"""The examples of the user guides, made from runs of the reference host.

A guide marks the place of an example with a line

    <!-- example: NAME -->

and render_guide.py puts the HTML that EXAMPLES[NAME] makes from the runs in
its place. Every text shown comes from a run: the scenarios behind them are
tests/wine/scenarios/guide/ (German regional settings), guide_us/ (US
settings), guide_share/ (the host program on a share), examples/logbook.scn
and docs/timing.scn, which the tests run too and compare with their expected
outputs; and the check program's output comes from its runs at package time.
A marker whose example cannot be made from the runs stops the build.
"""
import html
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))  # scripts/, for host_output
import host_output  # noqa: E402
import timing_diagram  # noqa: E402

# The examples show the host program's folder as this.
HOST_FOLDER = "C:\\Simulation"
BLANK = '<span class="blank">\u2423</span>'
EMPTY_LINE = '<span class="empty">\u2013</span>'

WORDS = {
    "de": {
        "empty": "leer",
        "mask": "Maske",
        "entry": "Eintrag für den Text",
        "quoted": "\u201e{}\u201c",
        "path_text": "<code>$PfadDatei</code>",
        "line_file": "Zeilendatei",
        "archive_copy": "Archivkopie",
        "value": "<code>maxZeilen</code>",
        "most_entries": "höchstens so viele Einträge",
        "no_limit": "keine Grenze",
        "message": "Meldung beim Anhängen",
        "no_message": "keine: der Eintrag wird angehängt",
        "step": "Schritt",
        "start": "Start",
        "inputs": "Eingänge",
        "window": "Fenster <code>$LN0</code> bis <code>$LN4</code>",
        "bytes": "Bytes",
        "key": "Feld",
        "text": "Text",
        "weekdays": {"Monday": "Montag", "Tuesday": "Dienstag", "Wednesday": "Mittwoch", "Thursday": "Donnerstag",
                     "Friday": "Freitag", "Saturday": "Samstag", "Sunday": "Sonntag"},
        "moment": "{weekday}, {day}.{month}.{year}, {hour:02}:{minute:02}:{second:02} Uhr",
        "settings_de": "deutsche Regionseinstellungen",
        "settings_us": "Regionseinstellungen Englisch (USA)",
        "left_out": ("Gezeigt sind die Schritte, in denen sich eine Ausgabe ändert oder ein Eingang fällt; die "
                     "Spalte der Eingänge nennt, was sich seit der Zeile davor geändert hat (auch das Loslassen "
                     "eines Tasters in einem ausgelassenen Schritt). \u201e\u2013\u201c ist ein leerer Text."),
        "decimal": ",",
        "infinity": "unendlich",
        "not_a_number": "keine Zahl (NaN)",
        "always": "immer",
        "not_drawn": "Nicht im Bild, weil sie sich in diesem Lauf nicht ändern",
        "program_folder": "Ordner des Simulationsprogramms",
        "check_run": "de",
        "time_format": "Zeitformat",
        "check_module": "Modul",
        "check_report": "Bericht",
        "check_note": ("Ein Lauf unter Wine, der Windows-Umgebung unter Linux, in der dieses Paket gebaut wird, "
                       "mit dem Datums- und dem Zeitformat eines deutschen Windows; deshalb nennt die Zeile "
                       "<code>Windows</code> auch die Version von Wine. Die Nummer im Namen "
                       "des Arbeitsordners ist bei jedem Lauf eine andere und hier durch „…“ ersetzt. Die Zeile "
                       "<code>SHA-256</code> zeigt die Prüfsumme der DLL dieses Pakets, dieselbe wie in "
                       "<code>SHA256SUMS.txt</code>."),
        "check_limit_note": ("Auszug aus einem Lauf mit deutschen Regionseinstellungen und dem Zeitformat "
                             "<code>{pattern}</code>; „…“ steht für ausgelassene Zeilen."),
    },
    "en": {
        "empty": "empty",
        "mask": "mask",
        "entry": "entry for the text",
        "quoted": "\u201c{}\u201d",
        "path_text": "<code>$PfadDatei</code>",
        "line_file": "line file",
        "archive_copy": "archive copy",
        "value": "<code>maxZeilen</code>",
        "most_entries": "at most this many entries",
        "no_limit": "no limit",
        "message": "message at an append",
        "no_message": "none: the entry is appended",
        "step": "step",
        "start": "start",
        "inputs": "inputs",
        "window": "window <code>$LN0</code> to <code>$LN4</code>",
        "bytes": "bytes",
        "key": "box",
        "text": "text",
        "weekdays": {},
        "moment": "{weekday} {day} {month_name} {year}, {hour:02}:{minute:02}:{second:02}",
        "settings_de": "German regional settings",
        "settings_us": "regional settings English (United States)",
        "left_out": ("Shown are the steps in which an output changes or an input falls; the inputs column "
                     "names what changed since the row before (also a push button released in a step left "
                     "out). \u201c\u2013\u201d is an empty text."),
        "decimal": ".",
        "infinity": "infinity",
        "not_a_number": "not a number (NaN)",
        "always": "always",
        "not_drawn": "Not drawn, since they do not change in this run",
        "program_folder": "simulation program's folder",
        "check_run": "en",
        "time_format": "time format",
        "check_module": "module",
        "check_report": "report",
        "check_note": ("A run under the regional settings English (United States), with the date and the time "
                       "format of a US Windows, and Wine, the Windows "
                       "environment on Linux in which this package is built; so the line <code>Windows</code> "
                       "names Wine's version too. The number in the work folder's "
                       "name differs from run to run and is replaced by \u201c…\u201d here. The line "
                       "<code>SHA-256</code> shows the checksum of this package's DLL, the same as in "
                       "<code>SHA256SUMS.txt</code>."),
        "check_limit_note": ("Part of a run under German regional settings with the time format "
                             "<code>{pattern}</code> and <code>--lang en</code>; \u201c…\u201d stands for "
                             "lines left out."),
    },
}
MONTHS = ["January", "February", "March", "April", "May", "June", "July", "August", "September", "October",
          "November", "December"]


class ExampleError(Exception):
    pass


# --- how texts are shown -------------------------------------------------


def on_host(text):
    return text.replace("{HOST}\\", HOST_FOLDER + "\\")


def exact(text, words):
    """A text as the module wrote it, every blank visible."""
    if text == "":
        return f'<span class="empty">({words["empty"]})</span>'
    return '<code class="exact">' + html.escape(text).replace(" ", BLANK) + "</code>"


def path(text):
    return "<code>" + html.escape(on_host(text)) + "</code>"


def table(head, rows, css=None):
    out = [f'<table class="{css}">' if css else "<table>", "<thead><tr>"]
    out += [f"<th>{cell}</th>" for cell in head]
    out.append("</tr></thead><tbody>")
    for row in rows:
        out.append("<tr>" + "".join(f"<td>{cell}</td>" for cell in row) + "</tr>")
    out.append("</tbody></table>")
    return "\n".join(out)


def file_block(dumped, words):
    name, lines, size = dumped
    body = "\n".join(html.escape(line).replace(" ", BLANK) for line in lines)
    return (f'<figure class="file"><figcaption>{path(name)} ({size} {words["bytes"]})</figcaption>'
            f'<pre class="exact">{body}</pre></figure>')


def number(value, words):
    if value == "inf":
        return words["infinity"]
    if value == "nan":
        return words["not_a_number"]
    match = re.fullmatch(r"(-?\d+)e(\d+)", value)
    if match:
        mantissa = "" if match.group(1) == "1" else match.group(1) + "\u00b7"
        return f"{mantissa}10<sup>{match.group(2)}</sup>"
    return value.replace(".", words["decimal"]).replace("-", "\u2212")


def moment(reading, words):
    year, month, day, hour, minute, second, weekday = reading
    return words["moment"].format(weekday=words["weekdays"].get(weekday, weekday), day=day, month=month,
                                  month_name=MONTHS[month - 1], year=year, hour=hour, minute=minute, second=second)


def caption(text):
    return f'<p class="caption">{text}</p>'


# --- what the runs show ----------------------------------------------------


def appended(run):
    """Each row in which an entry was appended, with the inputs in force then."""
    found, last = [], {}
    for row in run.rows():
        before = last.get(row.instance)
        last[row.instance] = row.count
        if before is not None and row.step != "start" and int(row.count) > int(before):
            found.append(row)
    return found


def cases_of(run, pin):
    """The events of a run split by each "in" that sets the pin: (value, events while it was in force).
    The events before the first such "in" are the case of an empty value."""
    cases = [("", [])]
    for event in run.events:
        if event.command.startswith("in "):
            values = dict(host_output.assignments(event.command[3:]))
            if pin in values:
                cases.append((values[pin], []))
        cases[-1][1].append(event)
    return cases


def rows_of(events):
    return [row for event in events for row in event.rows]


def new_files(run):
    """Per "$PfadDatei" in force, the files that first showed in a listing then, in order."""
    found, seen = [], set()
    for path_text, events in cases_of(run, "$PfadDatei"):
        files = []
        for event in events:
            if event.command.startswith("list "):
                listed = host_output.listings(event.lines)[0]
                folder = listed.folder
                for name in listed.entries:
                    full = folder + "\\" + name
                    if full not in seen:
                        seen.add(full)
                        files.append(full)
        if files:
            found.append((path_text, files))
    return found


def host_folder(run):
    """The program folder as the module saw it: where the host said it runs from, or the host folder."""
    program = run.host_program()
    return program[:program.rfind("\\")] if program else HOST_FOLDER


# --- the examples ------------------------------------------------------------


def stamps_table(run, words, settings):
    """The masks and the entries of the run's first text: the run goes on with other texts for the tests."""
    text = appended(run)[0].inputs["$E1"]
    rows = [(exact(row.inputs.get("$WtDtZtPos", ""), words), exact(row.window[4], words))
            for row in appended(run) if row.inputs["$E1"] == text]
    reading = run.clock_readings()[0]
    return (table([words["mask"], f'{words["entry"]} {words["quoted"].format(html.escape(text))}'], rows, "stamps") +
            caption(f"{moment(reading, words)}, {words[settings]}"))


def example_stamps(runs, words):
    return stamps_table(runs.de("stamps"), words, "settings_de")


def example_stamps_us(runs, words):
    return stamps_table(runs.us("stamps_us"), words, "settings_us")


def example_locations(runs, words):
    """Where the first step put the line file, per program folder and "$PfadDatei"."""
    rows = []
    for run in (runs.de("locations"), runs.share("locations_share")):
        folder = host_folder(run)
        for path_text, files in new_files(run):
            if len(files) != 1:
                raise ExampleError(f"{run.path}: {len(files)} new files for $PfadDatei {path_text!r}")
            rows.append((path(folder), path(path_text) if path_text else exact("", words), path(files[0])))
    return table([words["program_folder"], words["path_text"], words["line_file"]], rows)


def archive_rows(run):
    rows = []
    for path_text, files in new_files(run):
        line_files = [f for f in files if "_bak_" not in f]
        copies = [f for f in files if "_bak_" in f]
        if len(line_files) != 1 or not copies:
            raise ExampleError(f"archive names: no line file and copy for $PfadDatei {path_text!r}")
        for copy in copies:
            rows.append((path(line_files[0]), path(copy)))
    return rows


def reset_moment(run, words):
    """The clock as the run set it last, before its resets."""
    return moment(run.clock_readings()[-1], words)


def example_archive_names(runs, words):
    run = runs.de("archive_names")
    return (table([words["line_file"], words["archive_copy"]], archive_rows(run)) +
            caption(f"{reset_moment(run, words)}, {words['settings_de']}"))


def example_archive_names_us(runs, words):
    run = runs.us("stamps_us")
    return (table([words["line_file"], words["archive_copy"]], archive_rows(run)) +
            caption(f"{reset_moment(run, words)}, {words['settings_us']}"))


def example_line_limit(runs, words):
    dumps = runs.de("line_limit").dumps()
    copy = next(d for d in dumps if "_bak_" in d[0])
    line_file = next(d for d in dumps if "_bak_" not in d[0])
    return file_block(copy, words) + "\n" + file_block(line_file, words)


def example_limit_rounding(runs, words):
    """Per value, the most entries the file held; as many as there were adds means no limit met."""
    rows = []
    for value, events in cases_of(runs.de("limit_rounding"), "maxZeilen"):
        case_rows = rows_of(events)
        adds = sum(1 for row in case_rows if "|Add/Sub" in row.edges)
        if adds == 0:
            continue
        most = max(int(row.count) for row in case_rows if row.step != "start")
        rows.append((number(value, words), words["no_limit"] if most == adds else str(most)))
    return table([words["value"], words["most_entries"]], rows)


def example_ranges(runs, words):
    rows = []
    for value, events in cases_of(runs.de("ranges"), "maxZeilen"):
        added = [row for row in rows_of(events) if "|Add/Sub" in row.edges]
        if not added:
            continue
        if len(added) != 1:
            raise ExampleError(f"ranges: {len(added)} appends for maxZeilen {value}")
        row = added[0]
        outcome = html.escape(row.errors[0]) if row.errors else words["no_message"]
        rows.append((number(value, words), outcome))
    return table([words["value"], words["message"]], rows)


def changes(before, now, words):
    shown = []
    for pin in host_output.NUMBER_PINS:
        if before.get(pin) != now.get(pin) and now.get(pin) is not None:
            old = number(before[pin], words) + " \u2192 " if pin in before else ""
            shown.append(f"<code>{html.escape(pin)}</code> {old}{number(now[pin], words)}")
    for pin in host_output.TEXT_PINS:
        if before.get(pin) != now.get(pin) and now.get(pin) is not None:
            shown.append(f"<code>{html.escape(pin)}</code> = {exact(now[pin], words)}")
    return "<br>".join(shown)


def example_logbook(runs, words):
    run = runs.de("logbook")
    rows, last_shown, last = [], None, None
    for row in run.rows():
        state = (row.count, row.ready, row.window)
        if last is None or state != last[1] or row.edges:
            # Pin changes since the row shown last; falls of numbers since the step before.
            since = dict(last_shown.inputs) if last_shown else {}
            for pin in host_output.NUMBER_PINS:
                if last is not None and pin in last[0].inputs:
                    since[pin] = last[0].inputs[pin]
            window = "<br>".join(exact(text, words) if text else EMPTY_LINE for text in row.window)
            step = words["start"] if row.step == "start" else row.step
            rows.append((step, changes(since, row.inputs, words), row.count, row.ready, window))
            last_shown = row
        last = (row, state)
    return f'<p class="note">{words["left_out"]}</p>' + table(
        [words["step"], words["inputs"], "<code>istZeilen</code>", "<code>FileReadOK</code>", words["window"]], rows,
        "steps")


def example_sample_file(runs, words):
    dumps = runs.de("logbook").dumps()
    line_file = next(d for d in dumps if "_bak_" not in d[0])
    copy = next(d for d in dumps if "_bak_" in d[0])
    return file_block(line_file, words) + "\n" + file_block(copy, words)


def example_timing_texts(runs, words):
    steps = timing_diagram.read_steps(runs.de("timing"))
    rows = [(f"<b>{key}</b>", exact(text, words)) for key, text in timing_diagram.text_keys(steps)]
    left_out = ", ".join(f"<code>${key}</code> ({words['always']} {exact(text, words) if text else words['empty']})"
                         for key, text in timing_diagram.unchanging_texts(steps))
    note = caption(f"{words['not_drawn']}: {left_out}.") if left_out else ""
    return table([words["key"], words["text"]], rows, "legend") + note


# The check's work folder gets a new number in every run.
WORK_FOLDER_NUMBER = re.compile(r"(Merkzeilenbank_t-check-)[0-9a-f]{4}")
# The note under a check of several processes that some adds waited behind
# the others' and failed tells how busy the build machine was, not what the
# package does: left out, so that every build gives the same guides. The
# note names the wait bound of a step, whatever it is, and may go on in
# lines of its own.
BUSY_MACHINE_NOTE = re.compile(
    r"^ {6}\d+ (adds? waited longer than [\d.]+ s|Eintr(ag|\u00e4ge) warteten? l\u00e4nger als [\d,]+ s) ")
CHECK_LINE = ("ok ", "FAIL ", "limit ", "-- ")
SUMMARY = re.compile(r"^\d+ (passed|bestanden), \d+ (failed|fehlgeschlagen)")
ELLIPSIS = "\u2026"
BACKSLASH = "\\"


class CheckOutput:
    """What Merkzeilenbank_t-check printed: its header, a block of lines per check, the summary and the
    lines after it."""

    def __init__(self, text):
        lines = []
        busy = False
        for line in text.split("\r\n"):
            # The busy machine's note, and the lines it goes on in.
            busy = BUSY_MACHINE_NOTE.match(line) is not None or (busy and line.startswith(" " * 8))
            if not busy:
                lines.append(WORK_FOLDER_NUMBER.sub(r"\g<1>" + ELLIPSIS, line))
        if lines and lines[-1] == "":
            lines.pop()
        end = lines.index("")
        summary = next((i for i, line in enumerate(lines) if SUMMARY.match(line)), None)
        if summary is None:
            raise ExampleError("the check printed no summary")
        self.header = lines[:end]
        self.checks = []
        for line in lines[end + 1:summary - 1]:
            if line.startswith(CHECK_LINE):
                self.checks.append([line])
            elif self.checks and line.startswith("      "):
                self.checks[-1].append(line)
            else:
                raise ExampleError(f"the check printed {line!r} where a check line was to come")
        self.summary = lines[summary]
        self.after = lines[summary + 1:]

    def header_line(self, label):
        for line in self.header[1:]:
            if line.startswith(label + "  "):
                return line
        raise ExampleError(f"the check's header has no line {label!r}")

    def header_value(self, label):
        return re.split(r"\s{2,}", self.header_line(label), maxsplit=1)[1]

    def failed(self):
        return [block for block in self.checks if block[0].startswith("FAIL")]

    def limited(self):
        return [block for block in self.checks if block[0].startswith("limit")]

    def command(self, words):
        """The command line that gave this run, as the install steps give it: the folder of the report and
        the folder of the module checked."""
        report, module = self.header_value(words["check_report"]), self.header_value(words["check_module"])
        data, components = (path[:path.rfind(BACKSLASH)] for path in (report, module))
        return f'Merkzeilenbank_t-check.exe "{data}" --dll "{components}"'


def check_block(lines, command=None):
    shown = html.escape("\n".join(lines))
    if command:
        shown = f"<b>{html.escape(command)}</b>\n" + shown
    return f'<pre class="check">{shown}</pre>'


def example_check(runs, words):
    output = runs.check(words["check_run"])
    if output.failed() or output.limited() or output.after:
        raise ExampleError("the check's example run did not pass: "
                           f"{(output.failed() or output.limited() or [output.after])[0][0]}")
    lines = output.header + [""] + [line for block in output.checks for line in block] + ["", output.summary]
    return check_block(lines, output.command(words)) + caption(words["check_note"])


def example_check_limit(runs, words):
    """The run under a time format of the user's own: every check with a
    known limit, the first whole, the others by their lines; no FAIL."""
    output = runs.check("custom_time_" + words["check_run"])
    if output.failed() or not output.limited():
        raise ExampleError("the check's run under a time format of its own did not pass with a known limit")
    time_format = output.header_line(words["time_format"])
    pattern = output.header_value(words["time_format"]).rsplit(" (", 1)[0]
    lines, left_out = [time_format], True
    for block in output.checks:
        if not block[0].startswith("limit"):
            left_out = True
            continue
        if left_out:
            lines.append(ELLIPSIS)
        lines += block
        left_out = False
    note = words["check_limit_note"].format(pattern=html.escape(pattern))
    return check_block(lines + [ELLIPSIS, output.summary] + output.after) + caption(note)


EXAMPLES = {name[len("example_"):]: function for name, function in globals().items() if name.startswith("example_")}


class Runs:
    """The runs' --csv outputs: FOLDER/de/NAME.out and FOLDER/us/NAME.out."""

    def __init__(self, folder):
        self.folder = folder
        self._read = {}

    def _run(self, settings, name):
        key = (settings, name)
        if key not in self._read:
            file = os.path.join(self.folder, settings, name + ".out")
            if not os.path.exists(file):
                raise ExampleError(f"no run {file}")
            self._read[key] = host_output.Run(file)
        return self._read[key]

    def de(self, name):
        return self._run("de", name)

    def us(self, name):
        return self._run("us", name)

    def share(self, name):
        """A run under German settings with the host program on the share."""
        return self._run("share", name)

    def check(self, name):
        """What the check printed: FOLDER/check/NAME.txt."""
        file = os.path.join(self.folder, "check", name + ".txt")
        if not os.path.exists(file):
            raise ExampleError(f"no run {file}")
        with open(file, encoding="utf-8", newline="") as printed:
            return CheckOutput(printed.read())


MARKER = re.compile(r"<!-- example: ([a-z_]+) -->")


def fill(page, runs, language):
    """The page with every marker replaced by its example."""
    words = WORDS[language]

    def example(match):
        name = match.group(1)
        if name not in EXAMPLES:
            raise ExampleError(f"unknown example {name!r}")
        return EXAMPLES[name](runs, words)

    return MARKER.sub(example, page)
