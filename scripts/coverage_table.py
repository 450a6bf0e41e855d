#!/usr/bin/env python3
"""The function table of scripts/coverage.sh.

Reads `llvm-cov export` (JSON) of the probes, groups the source functions of the
project by folder, prints per folder the functions, those run and those never run,
then the never-run functions by folder (file:function, demangled), each marked as
standing on the list of functions left unrun on purpose or not. Exits 1 when a
function of a checked folder is neither run nor on that list (0 with --report-only).

A source function is one place in a file: the instances of a template, or of an
inline function the programs both hold, count as one, run when any of them ran.
"""

import argparse
import json
import os
import re
import subprocess
import sys

# The source folders, longest first, so that a file belongs to its own folder
# (plugins/script/api, not plugins/script).
SOURCE_DIRS = sorted("""
platform platform/sound
base/libc base/core base/filesys base/tools base/sound base/sprites/bitmap base/sprites
modules/rle modules/layers/2dsprite modules/layers/fade modules/layers/solid
modules/game modules/ui modules/movie
g3d objects plugins/script plugins/script/api
campaign/mission campaign game1 game2 apps
""".split(), key=len, reverse=True)


def folder_of(path):
    """The source folder a file (relative to the project root) belongs to."""
    for d in SOURCE_DIRS:
        if path.startswith(d + "/") and "/" not in path[len(d) + 1:]:
            return d
    parts = path.split("/")
    return "/".join(parts[:2]) if len(parts) > 2 else parts[0]


def demangle(names):
    """Demangled names, one per mangled name (a static function's file prefix dropped)."""
    plain = [re.sub(r"^.*:(?=_Z)", "", n) for n in names]
    tool = os.environ.get("CXXFILT", "c++filt")
    out = subprocess.run([tool], input="\n".join(plain) + "\n", capture_output=True, text=True, check=True).stdout
    result = out.split("\n")[:len(plain)]
    return [r if r else p for r, p in zip(result, plain)]


def load_functions(export_files, root):
    """{(file, line, column): [name, ran]} for the functions of files under the root, and
    the set of mangled names the exports hold."""
    records = []
    for export_file in export_files:
        with open(export_file) as f:
            data = json.load(f)
        records += function_records(data, root)
    names = demangle([r[3] for r in records])
    functions = {}
    for (rel, line, col, _, ran), name in zip(records, names):
        key = (rel, line, col)
        if key in functions:
            functions[key][1] = functions[key][1] or ran
        else:
            functions[key] = [name, ran]
    return functions, {r[3] for r in records}


def function_records(data, root):
    """(file, line, column, mangled name, ran) of one export's functions under the root."""
    records = []
    for unit in data["data"]:
        for fn in unit["functions"]:
            if not fn["regions"]:
                continue
            first = fn["regions"][0]
            path = os.path.realpath(fn["filenames"][first[5]])
            if not path.startswith(root + "/"):
                continue
            rel = os.path.relpath(path, root)
            if rel.startswith("build"):
                continue
            records.append((rel, first[0], first[1], fn["name"], fn["count"] > 0))
    return records


def unplaced(dump_logs, exported):
    """Functions llvm-cov left out of every export: an inline function's unused copy (hash 0)
    shadows its record in one program ("hash-mismatch" in the -dump output); the other
    program's export usually holds it."""
    names = set()
    for log in dump_logs:
        with open(log) as f:
            for line in f:
                m = re.match(r"hash-mismatch: No profile record found for '([^']+)'", line)
                if m:
                    names.add(m.group(1))
    return sorted(names - exported)


def load_unrun_list(path):
    """{'file:function': reason} from the list of functions left unrun on purpose.

    Each entry is a line `file:function` (`file:*`: every function of the file) and its reason on the next line(s) indented,
    or after ` -- ` on the same line; '#' starts a comment line."""
    entries = {}
    last = None
    if not os.path.exists(path):
        return entries
    with open(path) as f:
        for raw in f:
            line = raw.rstrip("\n")
            if not line.strip() or line.lstrip().startswith("#"):
                continue
            if line[0] in " \t":
                if last is not None:
                    entries[last] = (entries[last] + " " + line.strip()).strip()
                continue
            key, _, reason = line.partition(" -- ")
            last = key.strip()
            entries[last] = reason.strip()
    return entries


def bare(name):
    """The name without its parameter list (and a trailing const)."""
    if name.endswith(" const"):
        name = name[:-len(" const")]
    if not name.endswith(")"):
        return name
    depth = 0
    for i in range(len(name) - 1, -1, -1):
        depth += {")": 1, "(": -1}.get(name[i], 0)
        if depth == 0:
            return name[:i]
    return name


def listed(key, name, entries):
    """The list's entry that names this function: the whole name, or the name without its
    parameters when the entry gives none."""
    rel = key[0]
    if rel + ":*" in entries:
        return rel + ":*"
    full = rel + ":" + name
    if full in entries:
        return full
    short = rel + ":" + bare(name)
    if short in entries:
        return short
    return None


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("export", nargs="+", help="llvm-cov export JSON, one per program")
    ap.add_argument("--dump-logs", nargs="*", default=[], help="the exports' -dump output (standard error)")
    ap.add_argument("--root", required=True, help="the project root")
    ap.add_argument("--unrun-list", required=True, help="the functions left unrun on purpose")
    ap.add_argument("--checked", nargs="*", default=["game1", "game2", "objects", "plugins/script/api"],
                    help="folders whose every function must run or stand on the list")
    ap.add_argument("--shown", nargs="*", default=None,
                    help="folders whose never-run functions are listed (default: all)")
    ap.add_argument("--report-only", action="store_true", help="exit 0 whatever is unrun")
    args = ap.parse_args()

    root = os.path.realpath(args.root)
    functions, exported = load_functions(args.export, root)
    entries = load_unrun_list(args.unrun_list)

    by_folder = {}
    for key, (name, ran) in functions.items():
        by_folder.setdefault(folder_of(key[0]), []).append((key, name, ran))

    order = sorted(by_folder, key=lambda d: (d not in args.checked, d))
    print("%-24s %9s %6s %9s %7s %9s" % ("folder", "functions", "run", "never run", "listed", "unlisted"))
    totals = [0, 0, 0, 0, 0]
    rows = {}
    for d in order:
        fns = by_folder[d]
        unrun = [f for f in fns if not f[2]]
        on_list = [f for f in unrun if listed(f[0], f[1], entries)]
        row = [len(fns), len(fns) - len(unrun), len(unrun), len(on_list), len(unrun) - len(on_list)]
        rows[d] = row
        totals = [a + b for a, b in zip(totals, row)]
        mark = "*" if d in args.checked else " "
        print("%-24s %9d %6d %9d %7d %9d" % ((d + "/" + mark,) + tuple(row)))
    print("%-24s %9d %6d %9d %7d %9d" % (("all",) + tuple(totals)))
    print("(* a checked folder: each of its functions runs or stands on %s)" %
          os.path.relpath(args.unrun_list, root))

    failing = 0
    used = set()
    shown = order if args.shown is None else [d for d in order if d in args.shown]
    for d in shown:
        unrun = sorted((f for f in by_folder[d] if not f[2]), key=lambda f: f[0])
        if not unrun:
            continue
        print()
        print("never run in %s/ (%d):" % (d, len(unrun)))
        for key, name, _ in unrun:
            entry = listed(key, name, entries)
            if entry:
                used.add(entry)
                tag = "listed  "
            else:
                tag = "UNLISTED" if d in args.checked else "        "
                if d in args.checked:
                    failing += 1
            print("  %s %s:%s" % (tag, key[0], name))
    # Source files of the checked folders that neither program links: their functions
    # are in no table, so each must stand on the list whole.
    seen = {key[0] for key in functions}
    unlinked = []
    for d in args.checked:
        folder = os.path.join(root, d)
        if not os.path.isdir(folder):
            continue
        for f in sorted(os.listdir(folder)):
            rel = d + "/" + f
            if f.endswith((".cpp", ".c")) and rel not in seen:
                unlinked.append(rel)
    if unlinked:
        print()
        print("source files of %s linked into neither probe (%d):" %
              (", ".join(d + "/" for d in args.checked), len(unlinked)))
        for rel in unlinked:
            if rel + ":*" in entries:
                used.add(rel + ":*")
                print("  listed   %s:*" % rel)
            else:
                failing += 1
                print("  UNLISTED %s:*" % rel)
    # Entries of the list that name a function that now runs, or no function at all.
    ran_names = {}
    for key, (name, ran) in functions.items():
        for entry in (key[0] + ":" + name, key[0] + ":" + bare(name)):
            ran_names.setdefault(entry, []).append(ran)
    stale = [e for e in entries if e not in used]
    if stale:
        print()
        print("entries of the list not among the never-run functions shown (%d):" % len(stale))
        for e in stale:
            state = ran_names.get(e)
            why = "no such function" if state is None else ("runs now" if any(state) else "not shown")
            print("  %s (%s)" % (e, why))
    lost = unplaced(args.dump_logs, exported)
    if lost:
        print()
        print("functions no export places (an unused inline copy shadows them; %d):" % len(lost))
        for name in demangle(lost):
            print("  " + name)
    print()
    if failing:
        print("coverage: %d function(s) or file(s) of %s neither run nor on the list" %
              (failing, ", ".join(d + "/" for d in args.checked)))
        return 0 if args.report_only else 1
    print("coverage: every function of %s runs or stands on the list" % ", ".join(d + "/" for d in args.checked))
    return 0


if __name__ == "__main__":
    sys.exit(main())
