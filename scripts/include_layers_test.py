#!/usr/bin/env python3
"""The include rules' own test: a small tree with an include up a layer, one
outside the layers, a room of the reference host that includes one above it,
one beside it and one on no floor, a host's file included by a short name and
two headers in a loop must give exactly those breaches; the same tree without
them none."""

import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(__file__))
import include_layers  # noqa: E402


def tree(root, files):
    for path, text in files.items():
        full = os.path.join(root, path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "w") as f:
            f.write(text)


CLEAN = {
    "src/base/facts.h": "#pragma once\n",
    "src/platform/files.h": '#include "base/facts.h"\n#include <string>\n',
    "src/step/step.cpp": '#include "platform/files.h"\n#include "step/window.h"\n',
    "src/step/window.h": '#include "generated_version.h"\n',
    "refhost/src/language/a.h": '#include "refhost/src/language/b.h"\n#include "refhost/src/reporting/c.h"\n',
    "refhost/src/language/b.h": "#pragma once\n",
    "refhost/src/reporting/c.h": "#pragma once\n",
    "refhost/src/program/main.cpp": '#include "refhost/src/language/a.h"\n#include "refhost/files/lines.h"\n',
    "refhost/files/lines.h": "#pragma once\n",
    "refhost/check/check.cpp": '#include "refhost/check/check.h"\n#include "refhost/src/language/a.h"\n',
    "refhost/check/check.h": "#pragma once\n",
}


class IncludeLayers(unittest.TestCase):
    def judged(self, files, judge):
        """What judge(root, graph) finds in a tree of these files."""
        with tempfile.TemporaryDirectory() as root:
            tree(root, files)
            return judge(root, {p: include_layers.includes(root, p) for p in include_layers.sources(root)})

    def breaches(self, files):
        return self.judged(files, lambda root, graph: (sorted(include_layers.upward_includes(graph)),
                                                       include_layers.loops(graph)))

    def host_breaches(self, files):
        return self.judged(files, lambda root, graph: sorted(include_layers.host_includes(graph)) +
                           sorted(include_layers.short_names(root, graph)))

    def test_a_clean_tree_has_none(self):
        self.assertEqual(self.breaches(CLEAN), ([], []))
        self.assertEqual(self.host_breaches(CLEAN), [])

    def test_each_breach_of_the_hosts_rooms_is_found(self):
        files = dict(CLEAN)
        files["refhost/src/reporting/c.h"] = '#include "refhost/src/language/b.h"\n'
        files["refhost/src/calling/d.h"] = '#include "refhost/src/language/b.h"\n#include "refhost/src/attic/e.h"\n'
        files["refhost/src/attic/e.h"] = "#pragma once\n"
        files["refhost/src/language/a.h"] = '#include "b.h"\n'
        files["refhost/check/check.cpp"] = '#include "check.h"\n'
        path = os.path.join
        self.assertEqual(self.host_breaches(files), [
            path("refhost", "src", "calling", "d.h") + " includes " + path("refhost", "src", "attic", "e.h") + ", a room on no floor",
            path("refhost", "src", "calling", "d.h") + " includes " + path("refhost", "src", "language", "b.h") + ", a room beside it",
            path("refhost", "src", "reporting", "c.h") + " includes " + path("refhost", "src", "language", "b.h") + ", a room above it",
            path("refhost", "check", "check.cpp") + " includes " + path("refhost", "check", "check.h") + ' as "check.h"',
            path("refhost", "src", "language", "a.h") + " includes " + path("refhost", "src", "language", "b.h") + ' as "b.h"',
        ])

    def test_each_breach_is_found(self):
        files = dict(CLEAN)
        files["src/base/facts.h"] = '#include "platform/files.h"\n'
        files["src/stamp/stamp.cpp"] = '#include "hostmodel/host_memory.h"\n'
        files["hostmodel/host_memory.h"] = "#pragma once\n"
        files["refhost/src/language/b.h"] = '#include "refhost/src/language/a.h"\n'
        upward, loops = self.breaches(files)
        self.assertEqual(upward, [
            os.path.join("src", "base", "facts.h") + " includes " + os.path.join("src", "platform", "files.h") + ", a layer above it",
            os.path.join("src", "stamp", "stamp.cpp") + " includes " + os.path.join("hostmodel", "host_memory.h") + ", outside the layers",
        ])
        cycles = {frozenset(c) for c in loops}
        self.assertIn(frozenset({os.path.join("refhost", "src", "language", "a.h"),
                                 os.path.join("refhost", "src", "language", "b.h")}), cycles)
        self.assertIn(frozenset({os.path.join("src", "base", "facts.h"), os.path.join("src", "platform", "files.h")}), cycles)


if __name__ == "__main__":
    unittest.main()
