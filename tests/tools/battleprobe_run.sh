#!/usr/bin/env bash
# Runs the battle probe headless in a fresh folder: it must pass its frame checks,
# write its eight frames and the sample mission frames there and leave nothing else behind.
#   battleprobe_run.sh PROBE
set -u
probe=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; [ -f "$work/probe.log" ] && cat "$work/probe.log"; exit 1; }

mkdir "$work/run"
(cd "$work/run" && DRAVIMONT_HEADLESS=1 exec timeout -k 5 90 "$probe") >"$work/probe.log" 2>&1 \
  || fail "exit code $?"
cat "$work/probe.log"
grep -qx "battleprobe: PASS" "$work/probe.log" || fail "no PASS"
for i in 000 007 mission_000; do
  [ -f "$work/run/battleprobe_$i.bmp" ] || fail "frame $i missing"
done
extra=$(ls -A "$work/run" | grep -v '^battleprobe_\(mission_\)\?[0-9][0-9][0-9]\.bmp$')
[ -z "$extra" ] || fail "left behind: $extra"
echo "PASS"
