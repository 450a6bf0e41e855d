#!/usr/bin/env bash
# Runs game2probe's end-to-end route headless in a fresh folder: the second game on
# the sample set as one data.zip from the loading pictures through a new pilot, the HQ
# page, the hangar, the first mission flown to its results page and the next mission's
# mails to the quit; it must pass its checks (the pilot's booking in gamesettings.ini,
# code 0, every name asked written by the set) and leave its frames, gamesettings.ini
# and the list of names asked.
set -u
source "$(dirname "${BASH_SOURCE[0]}")/probe_lib.sh"
probe=$(realpath "$1")
probe_workspace
fail_log="$work/probe.log"
mkdir "$work/run" "$work/tmp"
(cd "$work/run" && TMPDIR="$work/tmp" DRAVIMONT_HEADLESS=1 exec timeout -k 5 600 "$probe" --end-to-end) \
  >"$work/probe.log" 2>&1 || fail "exit code $?"
cat "$work/probe.log"
grep -qx "game2probe: PASS" "$work/probe.log" || fail "no PASS"
grep -q "^peak resident memory: [0-9]* KB$" "$work/probe.log" || fail "no peak memory"
for mark in loading1 loading2 main pilot keyboard newpilot hq mail hangar ship battle results hqnext mainagain exit; do
  [ -s "$work/run/game2probe_e2e_$mark.bmp" ] || fail "no frame e2e_$mark"
done
grep -q '^Pilot="ANNA",1,' "$work/run/gamesettings.ini" || fail "gamesettings.ini without the new pilot at mission 1"
grep -qx "gamesettings.ini" "$work/run/game2probe_e2e_asked.txt" || fail "no list of the names asked"
[ -z "$(ls -A "$work/tmp")" ] || fail "temporary folder left: $(ls -A "$work/tmp")"
echo "PASS"
