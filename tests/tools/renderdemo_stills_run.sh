#!/usr/bin/env bash
# Runs one of the render demo's second-game stills headless in a fresh folder and
# checks that it passed and wrote its frames.
#   renderdemo_stills_run.sh DEMO OPTION PREFIX FRAME...
# e.g. renderdemo_stills_run.sh renderdemo --hud2 hud2 target blink
set -u
source "$(dirname "${BASH_SOURCE[0]}")/probe_lib.sh"
demo=$(realpath "$1")
option=$2
prefix=$3
shift 3

probe_workspace
(cd "$work" && DRAVIMONT_HEADLESS=1 exec timeout -k 5 600 "$demo" "$option") >"$work/demo.log" 2>&1 \
  || { cat "$work/demo.log"; fail "exit code $?"; }
cat "$work/demo.log"
grep -qx "renderdemo: PASS" "$work/demo.log" || fail "no PASS"
for what in "$@"; do
  [ -f "$work/renderdemo_${prefix}_$what.bmp" ] || fail "frame $what missing"
done
echo "PASS"
