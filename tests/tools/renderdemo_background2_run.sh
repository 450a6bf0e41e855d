#!/usr/bin/env bash
# Runs the render demo's second-game background frames headless in a fresh folder.
#   renderdemo_background2_run.sh DEMO
set -u
source "$(dirname "${BASH_SOURCE[0]}")/probe_lib.sh"
demo=$(realpath "$1")

probe_workspace
(cd "$work" && DRAVIMONT_HEADLESS=1 exec timeout -k 5 600 "$demo" --background2) >"$work/demo.log" 2>&1 \
  || { cat "$work/demo.log"; fail "exit code $?"; }
cat "$work/demo.log"
grep -qx "renderdemo: PASS" "$work/demo.log" || fail "no PASS"
for what in stars gradient flash plasma tunnel_tocolor tunnel_towhite tunnel_white tunnel_fromwhite ripple_0 ripple_160; do
  [ -f "$work/renderdemo_bg2_$what.bmp" ] || fail "frame $what missing"
done
echo "PASS"
