#!/usr/bin/env bash
# Runs the second game's probe along one of its routes headless in a fresh folder:
# the program must end with code 0, pass its checks and write the route's frames
# (game2probe_<route>_<mark>.bmp), and leave nothing else.
# Usage: game2probe_route_run.sh PROGRAM ROUTE MARK...   (ROUTE: a route option without its dashes)
set -u
source "$(dirname "${BASH_SOURCE[0]}")/probe_lib.sh"
probe=$(realpath "$1")
route=$2
shift 2
probe_workspace
fail_log="$work/probe.log"
mkdir "$work/run" "$work/tmp"
(cd "$work/run" && TMPDIR="$work/tmp" DRAVIMONT_HEADLESS=1 exec timeout -k 5 600 "$probe" "--$route") \
  >"$work/probe.log" 2>&1 || fail "exit code $?"
cat "$work/probe.log"
grep -qx "game2probe: PASS" "$work/probe.log" || fail "no PASS"
for mark in "$@"; do
  [ -s "$work/run/game2probe_${route}_$mark.bmp" ] || fail "no frame $mark"
done
others=$(ls -A "$work/run" | grep -v "^game2probe_${route}_[a-z]*\.bmp\$")
[ -z "$others" ] || fail "files left in the working folder: $others"
[ -z "$(ls -A "$work/tmp")" ] || fail "temporary folder left: $(ls -A "$work/tmp")"
echo "PASS"
