#!/usr/bin/env bash
# Runs the first game's probe headless along its debriefing route: a new pilot goes
# home, a failed mission and the won last campaign mission are debriefed (the final
# screen with fireworks) and the game quits. The program must end with code 0, pass
# its checks, write the two debriefing frames and leave the booking in settings.ini.
set -u
source "$(dirname "${BASH_SOURCE[0]}")/probe_lib.sh"
probe=$(realpath "$1")
probe_workspace
fail_log="$work/probe.log"

mkdir "$work/run" "$work/tmp"
(cd "$work/run" && TMPDIR="$work/tmp" DRAVIMONT_HEADLESS=1 exec timeout -k 5 120 "$probe" --debriefing) \
  >"$work/probe.log" 2>&1 || fail "exit code $?"
cat "$work/probe.log"
grep -qx "game1probe: PASS" "$work/probe.log" || fail "no PASS"
for mark in debriefing final exit; do
  [ -s "$work/run/game1probe_$mark.bmp" ] || fail "no frame $mark"
done
grep -q '^Pilot1 = "PIR", "PROBE"' "$work/run/settings.ini" || fail "the pilot is not in settings.ini"
[ -z "$(ls -A "$work/tmp")" ] || fail "temporary folder left: $(ls -A "$work/tmp")"
echo "PASS"
