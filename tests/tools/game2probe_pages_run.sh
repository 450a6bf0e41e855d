#!/usr/bin/env bash
# Runs the second game's probe along its pages route (--pages) headless in a fresh
# folder: the program must end with code 0, pass its checks and write its eleven
# frames, and leave nothing else.
# Usage: game2probe_pages_run.sh PROGRAM
set -u
source "$(dirname "${BASH_SOURCE[0]}")/probe_lib.sh"
probe=$(realpath "$1")
probe_workspace
fail_log="$work/probe.log"
mkdir "$work/run" "$work/tmp"
(cd "$work/run" && TMPDIR="$work/tmp" DRAVIMONT_HEADLESS=1 exec timeout -k 5 120 "$probe" --pages) \
  >"$work/probe.log" 2>&1 || fail "exit code $?"
cat "$work/probe.log"
grep -qx "game2probe: PASS" "$work/probe.log" || fail "no PASS"
for mark in pilot entry newpilot settings controls help helpkeys credits freegame replay replayscrolled; do
  [ -s "$work/run/game2probe_pages_$mark.bmp" ] || fail "no frame $mark"
done
others=$(ls -A "$work/run" | grep -v '^game2probe_pages_[a-z]*\.bmp$')
[ -z "$others" ] || fail "files left in the working folder: $others"
[ -z "$(ls -A "$work/tmp")" ] || fail "temporary folder left: $(ls -A "$work/tmp")"
echo "PASS"
