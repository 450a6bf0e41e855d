#!/usr/bin/env python3
"""scripts/coverage_table.py on a small written export: a function counted once per place,
the list's entries matched by whole name, by name without parameters and by file, the
exit code, and the functions no export places.

Usage: coverage_table_test.py SOURCE_DIR
"""
import json
import os
import subprocess
import sys
import tempfile

FAILURES = []


def check(what, ok):
    if not ok:
        FAILURES.append(what)
        print("FAIL: " + what)


def function(name, path, line, count):
    # One region: line, column, end line, end column, count, file id, expanded id, kind.
    return {"name": name, "count": count, "filenames": [path], "regions": [[line, 1, line + 2, 2, count, 0, 0, 0]]}


def main():
    source = sys.argv[1]
    with tempfile.TemporaryDirectory() as root:
        root = os.path.realpath(root)
        for folder in ("game2", "objects", "base/core"):
            os.makedirs(os.path.join(root, folder))
        for name in ("game2/a.cpp", "game2/table.cpp", "game2/gone.cpp", "objects/b.cpp", "base/core/c.cpp"):
            open(os.path.join(root, name), "w").close()
        a, b, c = (os.path.join(root, n) for n in ("game2/a.cpp", "objects/b.cpp", "base/core/c.cpp"))
        first = [
            function("_ZN5game21A1fEi", a, 3, 5),          # runs
            function("_Z2twIiET_S0_", a, 10, 0),           # a template: this instance never runs,
            function("_ZN5game21A1gEv", a, 20, 0),         # never runs, not listed
            function("a.cpp:_ZL6helperv", a, 30, 0),       # static, listed by its whole name
            function("_ZN12_GLOBAL__N_19StateNameEi", b, 5, 0),  # listed without parameters
            function("_ZN1B3runEv", b, 9, 0),              # never runs here, but in the other program
            function("_Z5quietv", c, 1, 0),                # an unchecked folder: never fails
            function("_Z7outsidev", "/elsewhere/d.cpp", 1, 0),  # outside the tree: left out
        ]
        second = [
            function("_Z2twIdET_S0_", a, 10, 2),           # the template's other instance runs
            function("_ZN1B3runEv", b, 9, 1),
            function("_ZN5game21A1fEi", a, 3, 0),
        ]
        exports = []
        for i, functions in enumerate((first, second)):
            path = os.path.join(root, "export%d.json" % i)
            with open(path, "w") as f:
                json.dump({"data": [{"functions": functions}]}, f)
            exports.append(path)
        dump = os.path.join(root, "dump.txt")
        with open(dump, "w") as f:
            f.write("hash-mismatch: No profile record found for '_ZN1B3runEv' with hash = 0x0\n"
                    "hash-mismatch: No profile record found for '_Z5lost1v' with hash = 0x0\n")
        unrun = os.path.join(root, "unrun.txt")
        with open(unrun, "w") as f:
            f.write("# a comment\n"
                    "game2/a.cpp:helper() -- static, kept\n"
                    "objects/b.cpp:(anonymous namespace)::StateName\n"
                    "  only for debugging\n"
                    "game2/table.cpp:*\n  data only\n"
                    "game2/a.cpp:game2::A::f\n  stale: it runs\n")

        def run(*extra):
            result = subprocess.run(
                [sys.executable, os.path.join(source, "scripts/coverage_table.py"), *exports, "--root", root,
                 "--unrun-list", unrun, "--dump-logs", dump, "--checked", "game2", "objects", *extra],
                capture_output=True, text=True, env=dict(os.environ, CXXFILT="c++filt"))
            return result.returncode, result.stdout

        code, out = run()
        print(out)
        rows = {line.split()[0]: line.split()[1:] for line in out.splitlines() if line.endswith(tuple("0123456789"))
                and len(line.split()) == 6}
        # game2: f, tw (once, run by its second instance), g, helper; objects: StateName, B::run.
        check("game2 row", rows.get("game2/*") == ["4", "2", "2", "1", "1"])
        check("objects row", rows.get("objects/*") == ["2", "1", "1", "1", "0"])
        check("unchecked row", rows.get("base/core/") == ["1", "0", "1", "0", "1"])
        check("outside the tree left out", "outside" not in out and rows.get("all") == ["7", "3", "4", "2", "2"])
        check("unlisted marked", "UNLISTED game2/a.cpp:game2::A::g()" in out)
        check("listed by whole name", "listed   game2/a.cpp:helper()" in out)
        check("listed without parameters", "listed   objects/b.cpp:(anonymous namespace)::StateName(int)" in out)
        check("unchecked folder not marked", "           base/core/c.cpp:quiet()" in out)
        check("unlinked file unlisted", "UNLISTED game2/gone.cpp:*" in out)
        check("unlinked file listed", "listed   game2/table.cpp:*" in out)
        check("stale entry", "game2/a.cpp:game2::A::f (runs now)" in out)
        check("unplaced function", "  lost1()" in out and "  B::run()" not in out)
        check("fails on two", code == 1 and "coverage: 2 function(s) or file(s)" in out)
        code, _ = run("--report-only")
        check("report only", code == 0)
    print("coverage_table: %s" % ("FAIL" if FAILURES else "PASS"))
    return 1 if FAILURES else 0


if __name__ == "__main__":
    sys.exit(main())
