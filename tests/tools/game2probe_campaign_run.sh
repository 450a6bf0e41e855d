#!/usr/bin/env bash
# Flies missions of the second game's campaign headless with the probe's two pilots
# (game2probe --campaign-all --from N --to M) in a fresh folder: the program must end
# with code 0 and PASS (both pilots destroy enemies in each mission; the hits and kills
# the game booked match the scene's), print a row per flight, and leave nothing behind.
# Usage: game2probe_campaign_run.sh PROGRAM FROM TO
set -u
source "$(dirname "${BASH_SOURCE[0]}")/probe_lib.sh"
probe=$(realpath "$1")
from=$2
to=$3
probe_workspace
fail_log="$work/probe.log"
mkdir "$work/run" "$work/tmp"
(cd "$work/run" && TMPDIR="$work/tmp" DRAVIMONT_HEADLESS=1 exec timeout -k 5 600 "$probe" --campaign-all --from "$from" --to "$to") \
  >"$work/probe.log" 2>&1 || fail "exit code $?"
cat "$work/probe.log"
grep -qx "game2probe: PASS" "$work/probe.log" || fail "no PASS"
rows=$(grep -cE "^(aimed|keys) +[0-9]+ " "$work/probe.log")
[ "$rows" -eq $(( 2 * (to - from + 1) )) ] || fail "$rows rows in the table"
[ -z "$(ls -A "$work/run")" ] || fail "files left in the working folder: $(ls -A "$work/run")"
[ -z "$(ls -A "$work/tmp")" ] || fail "temporary folder left: $(ls -A "$work/tmp")"
echo "PASS"
