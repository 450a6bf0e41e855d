#!/usr/bin/env bash
# Runs the battle probe headless in a fresh folder: it must pass its frame checks,
# write its eight frames, the duel's seven marked frames and the sample mission frames
# there, report both duel deaths and leave nothing else behind; then the same for the
# sample track's 48 frames (--track).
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
for mark in bolts hit short flash1 flash2 final empty; do
  [ -s "$work/run/battleprobe_duel_$mark.bmp" ] || fail "duel frame $mark missing"
done
grep -q "^duel: [1-9][0-9]* hits; the Raider died at tick [0-9]* and left" "$work/probe.log" || fail "no duel summary"
extra=$(ls -A "$work/run" | grep -Ev '^battleprobe_([0-9]{3}|mission_[0-9]{3}|duel_[a-z0-9]+)\.bmp$')
[ -z "$extra" ] || fail "left behind: $extra"

mkdir "$work/track"
(cd "$work/track" && DRAVIMONT_HEADLESS=1 exec timeout -k 5 90 "$probe" --track) >"$work/probe.log" 2>&1 \
  || fail "track: exit code $?"
cat "$work/probe.log"
grep -qx "battleprobe: PASS" "$work/probe.log" || fail "track: no PASS"
for i in 000 031 032 047; do
  [ -f "$work/track/battleprobe_$i.bmp" ] || fail "track: frame $i missing"
done
echo "PASS"
