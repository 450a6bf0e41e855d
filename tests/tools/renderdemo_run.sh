#!/usr/bin/env bash
# Runs the render demo in a fresh folder.
#   renderdemo_run.sh DEMO headless   twelve frames of the first game's 480 x 272 layout
#                                     and one of the second game's 480 x 640 on the
#                                     headless backend, each checked at its probe pixels
#   renderdemo_run.sh DEMO xvfb       the same twelve frames in a real window under a
#                                     virtual X server (the window must appear)
# Exit 77 (skipped) when Xvfb or xdotool is missing for the xvfb mode.
set -u
source "$(dirname "${BASH_SOURCE[0]}")/probe_lib.sh"
demo=$(realpath "$1")
mode=$2

probe_workspace
fail_log="$work/demo.log"

if [ "$mode" = headless ]; then
  mkdir "$work/game1" "$work/game2"
  (cd "$work/game1" && DRAVIMONT_HEADLESS=1 exec timeout -k 5 600 "$demo") >"$work/demo.log" 2>&1 \
    || fail "first layout: exit code $?"
  cat "$work/demo.log"
  grep -qx "renderdemo: PASS" "$work/demo.log" || fail "first layout: no PASS"
  [ -f "$work/game1/renderdemo_272_011.bmp" ] || fail "first layout: frames missing"
  (cd "$work/game2" && DRAVIMONT_HEADLESS=1 exec timeout -k 5 600 "$demo" --game 2 --frames 1) >"$work/demo.log" 2>&1 \
    || fail "second layout: exit code $?"
  cat "$work/demo.log"
  grep -qx "renderdemo: PASS" "$work/demo.log" || fail "second layout: no PASS"
  [ -f "$work/game2/renderdemo_640_000.bmp" ] || fail "second layout: no frame"
  for still in model_plain model_dithered additive sky_ahead sky_quarter; do
    [ -f "$work/game2/renderdemo_640_$still.bmp" ] || fail "second layout: no $still still"
  done
  exit 0
fi

start_xvfb
mkdir "$work/run"
# Enough frames (ten a second) for the window to be found while the demo runs.
(cd "$work/run" && exec timeout --foreground -k 5 600 "$demo" --frames 40) >"$work/demo.log" 2>&1 &
bg_pid=$!
find_game_window
wait "$bg_pid"
code=$?
bg_pid=""
cat "$work/demo.log"
[ "$code" = 0 ] || fail "exit code $code"
grep -qx "renderdemo: PASS" "$work/demo.log" || fail "no PASS"
[ -f "$work/run/renderdemo_272_039.bmp" ] || fail "frames missing"
echo "PASS"
