#!/usr/bin/env python3
"""The tree's include rules: in src/ a folder includes only itself and the
folders below it (host, step, linefile, stamp, platform, base); in
refhost/src/ a room includes only itself and the rooms on the floors below
it; a file of refhost/ is included by its path from the top of the tree
(refhost/src/language/scenario.h), never by a shorter name; and no headers
anywhere in src, hostmodel, refhost, tests or bench include each other in a
loop. Prints every breach and exits 1 when there is one.

    include_layers.py [ROOT]"""

import os
import re
import sys

# From the top down; each may include itself and what follows it.
LAYERS = ["host", "step", "linefile", "stamp", "platform", "base"]
# The reference host's rooms by floor, from the top down; a room may include
# itself and the rooms on the floors below, not one beside it.
HOST_FLOORS = [["program"], ["simulation", "desktop"], ["world"], ["language", "calling"], ["reporting"]]
HOST = "refhost/src"
TREES = ["src", "hostmodel", "refhost", "tests", "bench"]
# Where a quoted include is looked for after the including file's folder.
SEARCH = ["src", ".", "tests", "bench", "bench/wine"]
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)
SOURCE = (".h", ".hpp", ".cpp", ".c", ".S")


def sources(root):
    for tree in TREES:
        for folder, _, names in os.walk(os.path.join(root, tree)):
            for name in sorted(names):
                if name.endswith(SOURCE):
                    yield os.path.relpath(os.path.join(folder, name), root)


def resolve(root, including, target):
    for base in [os.path.dirname(including)] + SEARCH:
        candidate = os.path.normpath(os.path.join(base, target))
        if os.path.isfile(os.path.join(root, candidate)):
            return candidate
    return None  # generated or a system header


def spelled_includes(root, path):
    """Each include of a file of the tree as written, and the file it names."""
    with open(os.path.join(root, path), encoding="utf-8", errors="replace") as f:
        text = f.read()
    found = []
    for target in INCLUDE.findall(text):
        resolved = resolve(root, path, target)
        if resolved:
            found.append((target, resolved))
    return found


def includes(root, path):
    return [resolved for _, resolved in spelled_includes(root, path)]


def layer_of(path):
    parts = path.split(os.sep)
    if parts[0] == "src" and len(parts) > 2 and parts[1] in LAYERS:
        return LAYERS.index(parts[1])
    return None


def placed_includes(graph, place_of):
    """Each include of a file that place_of places, with the places of both."""
    for path, targets in graph.items():
        own = place_of(path)
        if own is None:
            continue
        for target in targets:
            yield path, target, own, place_of(target)


def upward_includes(graph):
    for path, target, own, theirs in placed_includes(graph, layer_of):
        if theirs is not None and theirs < own:
            yield f"{path} includes {target}, a layer above it"
        elif theirs is None:
            yield f"{path} includes {target}, outside the layers"


def host_floor(path):
    parts = path.split(os.sep)
    if os.sep.join(parts[:2]) != os.path.normpath(HOST) or len(parts) < 4:
        return None
    for floor, rooms in enumerate(HOST_FLOORS):
        if parts[2] in rooms:
            return floor, parts[2]
    return len(HOST_FLOORS), parts[2]  # a room of no floor: below none


def host_includes(graph):
    for path, target, own, theirs in placed_includes(graph, host_floor):
        if theirs is None or theirs[1] == own[1]:
            continue
        if theirs[0] == len(HOST_FLOORS):
            yield f"{path} includes {target}, a room on no floor"
        elif theirs[0] < own[0]:
            yield f"{path} includes {target}, a room above it"
        elif theirs[0] == own[0]:
            yield f"{path} includes {target}, a room beside it"


def short_names(root, paths):
    """Includes of a file of refhost/ by another name than its path."""
    for path in paths:
        for target, resolved in spelled_includes(root, path):
            if resolved.split(os.sep)[0] == "refhost" and os.path.normpath(target) != resolved:
                yield f"{path} includes {resolved} as \"{target}\""


def loops(graph):
    """Every cycle among headers, each once, by depth-first search."""
    headers = {p: [t for t in ts if t.endswith((".h", ".hpp"))] for p, ts in graph.items() if p.endswith((".h", ".hpp"))}
    state = {}
    found = []
    for start in sorted(headers):
        if state.get(start):
            continue
        stack = [(start, iter(headers.get(start, [])))]
        path = [start]
        state[start] = "open"
        while stack:
            node, children = stack[-1]
            child = next(children, None)
            if child is None:
                state[node] = "done"
                stack.pop()
                path.pop()
            elif state.get(child) == "open":
                found.append(path[path.index(child):] + [child])
            elif child not in state:
                state[child] = "open"
                stack.append((child, iter(headers.get(child, []))))
                path.append(child)
    return found


def main(argv):
    root = argv[1] if len(argv) > 1 else os.path.join(os.path.dirname(__file__), "..")
    graph = {path: includes(root, path) for path in sources(root)}
    breaches = list(upward_includes(graph)) + list(host_includes(graph)) + list(short_names(root, graph))
    breaches += ["headers in a loop: " + " -> ".join(cycle) for cycle in loops(graph)]
    for breach in breaches:
        print(breach)
    print(f"{len(graph)} files read, {len(breaches)} breaches")
    return 1 if breaches else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
