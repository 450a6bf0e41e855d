#!/usr/bin/env bash
# Runs game1probe's end-to-end route headless in a fresh folder: the game on the
# sample set as one data.zip from the main menu through a new pilot's first mission
# to the close; it must pass its checks (the booking, code 0, every name asked written
# by the set) and leave its frames and settings.ini.
set -u
source "$(dirname "${BASH_SOURCE[0]}")/probe_lib.sh"
probe=$(realpath "$1")
probe_workspace
fail_log="$work/probe.log"
mkdir "$work/run" "$work/tmp"
(cd "$work/run" && TMPDIR="$work/tmp" DRAVIMONT_HEADLESS=1 exec timeout -k 5 600 "$probe" --end-to-end) \
  >"$work/probe.log" 2>&1 || fail "exit code $?"
cat "$work/probe.log"
grep -qx "game1probe: PASS" "$work/probe.log" || fail "no PASS"
for mark in menu pilots addpilot home missions dock battle debriefing homeagain; do
  [ -s "$work/run/game1probe_e2e_$mark.bmp" ] || fail "no frame e2e_$mark"
done
[ -z "$(ls -A "$work/tmp")" ] || fail "temporary folder left: $(ls -A "$work/tmp")"
echo "PASS"
