#!/usr/bin/env python3
"""Plants each forbidden include and link in a scratch copy of the tree and expects
scripts/check_layers.py to refuse it (and to pass the copy without the plant).

Usage: check_layers_test.py SOURCE_DIR
Only sources and CMakeLists.txt are copied; the target graph is a small written one
and the check runs in this process, so a case costs one walk over the sources, not a
CMake run or an interpreter start.
"""
import contextlib
import io
import os
import shutil
import sys
import tempfile

SOURCE_SUFFIXES = (".h", ".hpp", ".cpp", ".cc", ".c")
SKIPPED = ("tests", "fuzz")

# A library of the second game in its own folder, so the plant needs no name of game2/'s
# own targets (the folder may not exist yet).
GAME2_LIBRARY = ("game2/planted", "dm_planted_game2")

# (folder, included header): each is refused.
INCLUDES = [
    ("game1", "game2/zvgame.h"),
    ("game2", "game1/zvgame.h"),
    ("campaign", "game1/zvgame.h"),
    ("campaign", "game2/zvgame.h"),
    ("campaign/mission", "game1/zvgame.h"),
    ("campaign/mission", "game2/zvgame.h"),
    ("objects", "campaign/zvpackread.h"),
]
# Edges of the target graph that the tree links today, and the ones that are refused.
ALLOWED_LINKS = [
    ("dm_game1", "dm_campaign"), ("dm_game1", "dm_mission"), ("dm_campaign", "dm_objects"),
    ("dm_mission", "dm_objects"), (GAME2_LIBRARY[1], "dm_campaign"), (GAME2_LIBRARY[1], "dm_mission"),
]
LINKS = [
    ("dm_game1", GAME2_LIBRARY[1]),
    (GAME2_LIBRARY[1], "dm_game1"),
    ("dm_campaign", "dm_game1"),
    ("dm_mission", GAME2_LIBRARY[1]),
    ("dm_objects", "dm_campaign"),
]


def copy_sources(root, scratch):
    for dirpath, dirnames, filenames in os.walk(root):
        rel = os.path.relpath(dirpath, root)
        dirnames[:] = [d for d in dirnames if not d.startswith(".")
                       and not os.path.exists(os.path.join(dirpath, d, "CMakeCache.txt"))
                       and not (rel == "." and d in SKIPPED)]
        wanted = [f for f in filenames if f.endswith(SOURCE_SUFFIXES) or f == "CMakeLists.txt"]
        if not wanted:
            continue
        os.makedirs(os.path.join(scratch, rel), exist_ok=True)
        for name in wanted:
            shutil.copyfile(os.path.join(dirpath, name), os.path.join(scratch, rel, name))


def write_dot(path, edges):
    names = sorted({name for edge in edges for name in edge})
    node = {name: f"node{i}" for i, name in enumerate(names)}
    with open(path, "w", encoding="utf-8") as f:
        f.write("digraph \"dravimont\" {\n")
        for name in names:
            f.write(f'    "{node[name]}" [ label = "{name}", shape = octagon ];\n')
        for a, b in edges:
            f.write(f'    "{node[a]}" -> "{node[b]}" // {a} -> {b}\n')
        f.write("}\n")


def run_check(check_layers, scratch, dot):
    """The check's exit code and output, run in this process (no interpreter start per case)."""
    out = io.StringIO()
    saved = sys.argv
    sys.argv = ["check_layers.py", scratch, dot]
    try:
        with contextlib.redirect_stdout(out):
            code = check_layers.main()
    finally:
        sys.argv = saved
    return code, out.getvalue()


def main():
    if len(sys.argv) != 2:
        print(__doc__)
        return 2
    root = os.path.abspath(sys.argv[1])
    sys.dont_write_bytecode = True  # nothing written into the tree
    sys.path.insert(0, os.path.join(root, "scripts"))
    import check_layers
    failures = []
    passed = 0
    with tempfile.TemporaryDirectory() as scratch:
        copy_sources(root, scratch)
        folder, target = GAME2_LIBRARY
        os.makedirs(os.path.join(scratch, folder), exist_ok=True)
        with open(os.path.join(scratch, folder, "CMakeLists.txt"), "w", encoding="utf-8") as f:
            f.write(f"dm_library({target} SOURCES)\n")
        dot = os.path.join(scratch, "targets.dot")

        write_dot(dot, ALLOWED_LINKS)
        code, out = run_check(check_layers, scratch, dot)
        if code != 0:
            failures.append("the unplanted copy is refused:\n" + out)
        else:
            passed += 1

        for where, header in INCLUDES:
            planted = os.path.join(scratch, where, "planted_include.cpp")
            os.makedirs(os.path.dirname(planted), exist_ok=True)
            with open(planted, "w", encoding="utf-8") as f:
                f.write(f'#include "{header}"\n')
            code, out = run_check(check_layers, scratch, dot)
            os.remove(planted)
            expected = f"{where}/planted_include.cpp:1: includes {header}"
            if code != 1 or expected not in out:
                failures.append(f"{where} including {header} is not refused (exit {code}):\n{out}")
            else:
                passed += 1

        for a, b in LINKS:
            write_dot(dot, ALLOWED_LINKS + [(a, b)])
            code, out = run_check(check_layers, scratch, dot)
            if code != 1 or f"{a} (" not in out or f"links {b} (" not in out:
                failures.append(f"{a} linking {b} is not refused (exit {code}):\n{out}")
            else:
                passed += 1

    for failure in failures:
        print("FAILED: " + failure)
    print(f"{passed} passed, {len(failures)} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
