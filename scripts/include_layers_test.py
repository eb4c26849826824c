#!/usr/bin/env python3
"""The include rules' own test: a small tree with an include up a layer, one
outside the layers and two headers in a loop must give exactly those three
breaches; the same tree without them none."""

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
    "refhost/src/a.h": '#include "b.h"\n',
    "refhost/src/b.h": "#pragma once\n",
}


class IncludeLayers(unittest.TestCase):
    def breaches(self, files):
        with tempfile.TemporaryDirectory() as root:
            tree(root, files)
            graph = {p: include_layers.includes(root, p) for p in include_layers.sources(root)}
            return sorted(include_layers.upward_includes(graph)), include_layers.loops(graph)

    def test_a_clean_tree_has_none(self):
        self.assertEqual(self.breaches(CLEAN), ([], []))

    def test_each_breach_is_found(self):
        files = dict(CLEAN)
        files["src/base/facts.h"] = '#include "platform/files.h"\n'
        files["src/stamp/stamp.cpp"] = '#include "hostmodel/host_memory.h"\n'
        files["hostmodel/host_memory.h"] = "#pragma once\n"
        files["refhost/src/b.h"] = '#include "a.h"\n'
        upward, loops = self.breaches(files)
        self.assertEqual(upward, [
            os.path.join("src", "base", "facts.h") + " includes " + os.path.join("src", "platform", "files.h") + ", a layer above it",
            os.path.join("src", "stamp", "stamp.cpp") + " includes " + os.path.join("hostmodel", "host_memory.h") + ", outside the layers",
        ])
        cycles = {frozenset(c) for c in loops}
        self.assertIn(frozenset({os.path.join("refhost", "src", "a.h"), os.path.join("refhost", "src", "b.h")}), cycles)
        self.assertIn(frozenset({os.path.join("src", "base", "facts.h"), os.path.join("src", "platform", "files.h")}), cycles)


if __name__ == "__main__":
    unittest.main()
