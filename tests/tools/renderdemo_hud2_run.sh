#!/usr/bin/env bash
# Runs the render demo's second-game HUD and radar frames headless in a fresh folder.
#   renderdemo_hud2_run.sh DEMO
set -u
source "$(dirname "${BASH_SOURCE[0]}")/probe_lib.sh"
demo=$(realpath "$1")

probe_workspace
(cd "$work" && DRAVIMONT_HEADLESS=1 exec timeout -k 5 600 "$demo" --hud2) >"$work/demo.log" 2>&1 \
  || { cat "$work/demo.log"; fail "exit code $?"; }
cat "$work/demo.log"
grep -qx "renderdemo: PASS" "$work/demo.log" || fail "no PASS"
for what in target blink; do
  [ -f "$work/renderdemo_hud2_$what.bmp" ] || fail "frame $what missing"
done
echo "PASS"
