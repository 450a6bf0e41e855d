#!/usr/bin/env python3
"""Checks the library layers.

Usage: check_layers.py SOURCE_DIR GRAPHVIZ_DOT

Fails (exit 1) when
- the CMake target graph (cmake --graphviz output) has a cycle,
- a target of one source folder links a target of a folder in a higher layer,
- a source file includes a header of a folder in a higher layer, or
- the folders include each other in a cycle (within one layer),
- a folder includes or links a folder it must never use although that one is not
  higher (SEPARATE: the two games never use each other), or
- a source file calls the C library's rand or srand (random numbers come from the
  engine's generator, CvRand and CvSrand, so that seeded runs repeat).
tests/ and fuzz/ sit above everything and are not checked.
"""
import os
import re
import sys

# The layers, lowest first. A folder belongs to the layer of its longest listed prefix.
LAYERS = [
    ["platform"],
    ["base/libc"],
    ["base/filesys", "base/tools"],
    ["base/sprites/bitmap", "base/sprites", "base/sound"],
    ["base/core"],
    ["modules", "g3d", "plugins"],
    ["objects", "plugins/script/api"],
    ["campaign"],
    ["game1", "game2"],
    ["apps", "tools"],
]
# Folders of one layer that never include or link each other, in either direction.
SEPARATE = [("game1", "game2")]
UNCHECKED = ("tests", "fuzz")
SOURCE_SUFFIXES = (".h", ".hpp", ".cpp", ".cc", ".c")
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')
NODE = re.compile(r'^\s*"(node\d+)"\s*\[\s*label\s*=\s*"([^"]+)"')
EDGE = re.compile(r'^\s*"(node\d+)"\s*->\s*"(node\d+)"')
C_RANDOM = re.compile(r'(?:\bstd\s*::\s*|(?<![\w:])::\s*|(?<![\w.>:]))(s?rand)\s*\(')
COMMENT_OR_TEXT = re.compile(r'//[^\n]*|/\*.*?\*/|"(?:\\.|[^"\\\n])*"|\'(?:\\.|[^\'\\\n])*\'', re.S)
TARGET = re.compile(r'^\s*(?:dm_library|add_library|add_executable)\(\s*([A-Za-z0-9_]+)', re.M)


def layer_of(path):
    """The layer index of a repository-relative path, or None when unchecked or unknown."""
    best, best_len = None, -1
    for index, prefixes in enumerate(LAYERS):
        for prefix in prefixes:
            if (path == prefix or path.startswith(prefix + "/")) and len(prefix) > best_len:
                best, best_len = index, len(prefix)
    return best


def top_folder(path):
    """The first component of a repository-relative path."""
    return path.split("/")[0]


def forbidden(source, target):
    """Why a folder (source) must not use another (target), or None when it may."""
    theirs, own = layer_of(target), layer_of(source)
    if theirs is None or own is None:
        return None
    if theirs > own:
        return "a higher layer"
    pair = {top_folder(source), top_folder(target)}
    if any(pair == set(separate) for separate in SEPARATE):
        return "the other game"
    return None


def find_cycle(graph):
    """A list of nodes forming a cycle in {node: set(successors)}, or None."""
    WHITE, GREY, BLACK = 0, 1, 2
    colour = {node: WHITE for node in graph}
    stack = []

    def visit(node):
        colour[node] = GREY
        stack.append(node)
        for succ in sorted(graph.get(node, ())):
            if colour.get(succ, WHITE) == GREY:
                return stack[stack.index(succ):] + [succ]
            if colour.get(succ, WHITE) == WHITE:
                found = visit(succ)
                if found:
                    return found
        stack.pop()
        colour[node] = BLACK
        return None

    sys.setrecursionlimit(10000)
    for node in sorted(graph):
        if colour[node] == WHITE:
            found = visit(node)
            if found:
                return found
    return None


def source_folders(root):
    """Repository-relative folders holding sources, tests and fuzz targets skipped."""
    for dirpath, dirnames, filenames in os.walk(root):
        rel = os.path.relpath(dirpath, root).replace(os.sep, "/")
        # Hidden folders and build folders (any folder CMake configured) hold no sources.
        dirnames[:] = [d for d in dirnames if not d.startswith(".")
                       and not os.path.exists(os.path.join(dirpath, d, "CMakeCache.txt"))]
        if rel == ".":
            dirnames[:] = [d for d in dirnames if d not in UNCHECKED]
            continue
        yield rel, filenames


def check_targets(root, dot, errors):
    names, edges = {}, []
    with open(dot, encoding="utf-8") as f:
        for line in f:
            m = NODE.match(line)
            if m:
                names[m.group(1)] = m.group(2)
                continue
            m = EDGE.match(line)
            if m:
                edges.append((m.group(1), m.group(2)))
    graph = {}
    for a, b in edges:
        graph.setdefault(names[a], set()).add(names[b])
        graph.setdefault(names[b], set())
    cycle = find_cycle(graph)
    if cycle:
        errors.append("cycle in the CMake target graph: " + " -> ".join(cycle))

    folder_of = {}
    for rel, filenames in source_folders(root):
        if "CMakeLists.txt" in filenames:
            with open(os.path.join(root, rel, "CMakeLists.txt"), encoding="utf-8") as f:
                for name in TARGET.findall(f.read()):
                    folder_of[name] = rel
    for a, succs in sorted(graph.items()):
        if a not in folder_of or layer_of(folder_of[a]) is None:
            continue
        for b in sorted(succs):
            if b in folder_of:
                why = forbidden(folder_of[a], folder_of[b])
                if why:
                    errors.append(f"{a} ({folder_of[a]}) links {b} ({folder_of[b]}), {why}")
    return len(graph)


def check_includes(root, errors):
    folder_graph = {}
    files = 0
    for rel, filenames in source_folders(root):
        own = layer_of(rel)
        for name in sorted(filenames):
            if not name.endswith(SOURCE_SUFFIXES):
                continue
            files += 1
            path = f"{rel}/{name}"
            if own is None:
                errors.append(f"{path}: folder has no layer (add it to LAYERS)")
                continue
            with open(os.path.join(root, path), encoding="utf-8", errors="replace") as f:
                for number, line in enumerate(f, 1):
                    m = INCLUDE.match(line)
                    if not m:
                        continue
                    included = m.group(1)
                    if "/" not in included:
                        continue  # a header of the same folder
                    target = os.path.dirname(included)
                    theirs = layer_of(target)
                    if theirs is None:
                        if included.split("/")[0] in UNCHECKED:
                            errors.append(f"{path}:{number}: includes {included} (tests and fuzz are above everything)")
                        continue
                    why = forbidden(rel, target)
                    if why:
                        errors.append(f"{path}:{number}: includes {included}, {why}")
                    if target != rel:
                        folder_graph.setdefault(rel, set()).add(target)
                        folder_graph.setdefault(target, set())
    cycle = find_cycle(folder_graph)
    if cycle:
        errors.append("folders include each other in a cycle: " + " -> ".join(cycle))
    return files


def code_only(text):
    """The text with comments and string and character literals blanked, lines kept."""
    return COMMENT_OR_TEXT.sub(lambda m: re.sub(r"[^\n]", " ", m.group(0)), text)


def check_c_random(root, errors):
    for rel, filenames in source_folders(root):
        for name in sorted(filenames):
            if not name.endswith(SOURCE_SUFFIXES):
                continue
            path = f"{rel}/{name}"
            with open(os.path.join(root, path), encoding="utf-8", errors="replace") as f:
                code = code_only(f.read())
            for m in C_RANDOM.finditer(code):
                number = code.count("\n", 0, m.start()) + 1
                errors.append(f"{path}:{number}: calls the C library's {m.group(1)} (use CvRand/CvSrand)")


def main():
    if len(sys.argv) != 3:
        print(__doc__)
        return 2
    root, dot = sys.argv[1], sys.argv[2]
    errors = []
    targets = check_targets(root, dot, errors)
    files = check_includes(root, errors)
    check_c_random(root, errors)
    for error in errors:
        print("check-layers: " + error)
    if errors:
        print(f"check-layers: FAILED ({len(errors)} problems)")
        return 1
    print(f"check-layers: OK ({targets} targets without a cycle, {files} files include no higher layer"
          " and no other game)")
    return 0


if __name__ == "__main__":
    sys.exit(main())
