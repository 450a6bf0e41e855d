#!/usr/bin/env bash
# Runs the render demo in a fresh folder.
#   renderdemo_run.sh DEMO headless   twelve frames of the first game's 480 x 272 layout
#                                     and one of the second game's 480 x 640 on the
#                                     headless backend, each checked at its probe pixels
#   renderdemo_run.sh DEMO xvfb       the same twelve frames in a real window under a
#                                     virtual X server (the window must appear)
# Exit 77 (skipped) when Xvfb or xdotool is missing for the xvfb mode.
set -u
demo=$(realpath "$1")
mode=$2

work=$(mktemp -d)
xvfb_pid=""
demo_pid=""
cleanup() {
  [ -n "$demo_pid" ] && kill "$demo_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; [ -f "$work/demo.log" ] && cat "$work/demo.log"; exit 1; }

if [ "$mode" = headless ]; then
  mkdir "$work/game1" "$work/game2"
  (cd "$work/game1" && DRAVIMONT_HEADLESS=1 exec timeout -k 5 90 "$demo") >"$work/demo.log" 2>&1 \
    || fail "first layout: exit code $?"
  cat "$work/demo.log"
  grep -qx "renderdemo: PASS" "$work/demo.log" || fail "first layout: no PASS"
  [ -f "$work/game1/renderdemo_272_011.bmp" ] || fail "first layout: frames missing"
  (cd "$work/game2" && DRAVIMONT_HEADLESS=1 exec timeout -k 5 90 "$demo" --game 2 --frames 1) >"$work/demo.log" 2>&1 \
    || fail "second layout: exit code $?"
  cat "$work/demo.log"
  grep -qx "renderdemo: PASS" "$work/demo.log" || fail "second layout: no PASS"
  [ -f "$work/game2/renderdemo_640_000.bmp" ] || fail "second layout: no frame"
  exit 0
fi

command -v Xvfb >/dev/null && command -v xdotool >/dev/null || { echo "Xvfb or xdotool missing: skipped"; exit 77; }
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || fail "Xvfb did not start"
export DISPLAY=":$(head -n1 "$work/display")"
unset WAYLAND_DISPLAY DRAVIMONT_HEADLESS DRAVIMONT_SCALE
export DRAVIMONT_NOBOX=1          # never a blocking message box
export SDL_AUDIODRIVER=dummy
# The X libraries that SDL loads keep blocks the leak checker cannot attribute;
# the engine's own code is leak-checked by the unit tests.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

mkdir "$work/run"
# Enough frames (ten a second) for the window to be found while the demo runs.
(cd "$work/run" && exec timeout -k 5 90 "$demo" --frames 40) >"$work/demo.log" 2>&1 &
demo_pid=$!
title="Dravimont: The Vessaric Accord"
window=$(timeout -k 2 20 xdotool search --sync --name "^${title}\$" | head -n1)
[ -n "$window" ] || fail "no window titled \"$title\""
wait "$demo_pid"
code=$?
demo_pid=""
cat "$work/demo.log"
[ "$code" = 0 ] || fail "exit code $code"
grep -qx "renderdemo: PASS" "$work/demo.log" || fail "no PASS"
[ -f "$work/run/renderdemo_272_039.bmp" ] || fail "frames missing"
echo "PASS"
