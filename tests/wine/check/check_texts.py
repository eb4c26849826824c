"""The check's texts that no check run prints, in both languages: the usage
(--help), the list of checks (--list) and every refusal of a command line.
Each must fit 79 columns, name what is wrong, and end with the exit status
the usage gives; --list must name every check once by an id of its own.

    check_texts.py CHECK"""

import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import run_check  # noqa: E402  (its reading of the check's output)

# Arguments, exit status, and what the output must hold in German and English.
CASES = [
    (["--help"], 0, ("Aufruf: Merkzeilenbank_t-check", "usage: Merkzeilenbank_t-check")),
    (["--list"], 0, ("Arbeitsordner entfernt", "work folder removed")),
    (["--lang"], 2, ("--lang braucht de oder en", "--lang needs de or en")),
    (["--lang", "fr"], 2, ("--lang nimmt de oder en, nicht fr", "--lang takes de or en, not fr")),
    (["--dll"], 2, ("--dll braucht einen Pfad", "--dll needs a path")),
    (["--dll", "--list"], 2, ("--dll braucht einen Pfad", "--dll needs a path")),
    (["--verbose"], 2, ("unbekannte Option --verbose", "unknown option --verbose")),
    (["C:\\Daten", "D:\\Daten"], 2, ("nur ein Ordner, nicht auch D:\\Daten", "one folder only, not also D:\\Daten")),
]


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: check_texts.py CHECK")
    check = sys.argv[1]
    faults = []
    for arguments, expected_status, says in CASES:
        for language, said in zip(("de", "en"), says):
            # The language first, so that an option that lacks its value comes last.
            command = ["wine", check, "--LANG", language.upper()] + arguments
            done = subprocess.run(command, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                                  stdin=subprocess.DEVNULL, timeout=120)
            text = done.stdout.decode("utf-8")
            lines = run_check.lines_of(text)
            shown = " ".join(command[2:])
            if done.returncode != expected_status:
                faults.append("%s: exit status %d, not %d" % (shown, done.returncode, expected_status))
            if said not in " ".join(line.strip() for line in lines):
                faults.append("%s: it does not say %r" % (shown, said))
            faults += ["%s: wider than %d columns: %r" % (shown, run_check.WIDTH, line)
                       for line in run_check.too_wide(lines)]
            print("$ %s\n%s" % (shown, text.replace("\r\n", "\n")))
    ids = [c.id for c in run_check.listed_checks(check, "en")]
    if len(set(ids)) != len(ids):
        faults.append("--list gives an id twice: %s" % ids)
    run_check.finish(faults)


if __name__ == "__main__":
    main()
