#!/usr/bin/env bash
# Runs the UI probe in a fresh folder.
#   uiprobe_run.sh PROBE headless   the probe clicks through the window procedure on the
#                                   headless backend and checks every redrawn frame
#   uiprobe_run.sh PROBE xvfb       the probe waits in a real window under a virtual X
#                                   server; xdotool clicks the same points, the last one
#                                   "*EXIT", which must end the program with code 0
# Exit 77 (skipped) when Xvfb or xdotool is missing for the xvfb mode.
set -u
probe=$(realpath "$1")
mode=$2

work=$(mktemp -d)
xvfb_pid=""
probe_pid=""
cleanup() {
  [ -n "$probe_pid" ] && kill "$probe_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; [ -f "$work/probe.log" ] && cat "$work/probe.log"; exit 1; }

mkdir "$work/run"
if [ "$mode" = headless ]; then
  mkdir "$work/tmp"
  (cd "$work/run" && TMPDIR="$work/tmp" DRAVIMONT_HEADLESS=1 exec timeout -k 5 60 "$probe") >"$work/probe.log" 2>&1 \
    || fail "exit code $?"
  cat "$work/probe.log"
  grep -qx "uiprobe: PASS" "$work/probe.log" || fail "no PASS"
  [ -f "$work/run/uiprobe_000.bmp" ] || fail "no frame written"
  # Only the frames are left where it ran; its data set's temporary folder is gone.
  others=$(ls -A "$work/run" | grep -v '^uiprobe_[0-9]*\.bmp$')
  [ -z "$others" ] || fail "files left in the working folder: $others"
  [ -z "$(ls -A "$work/tmp")" ] || fail "temporary folder left: $(ls -A "$work/tmp")"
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

(cd "$work/run" && exec timeout -k 5 60 "$probe" wait) >"$work/probe.log" 2>&1 &
probe_pid=$!
title="Dravimont: The Vessaric Accord"
window=$(timeout -k 2 20 xdotool search --sync --name "^${title}\$" | head -n1)
[ -n "$window" ] || fail "no window titled \"$title\""
clicks=$(sed -n 's/^clicks: //p' "$work/probe.log")
[ -n "$clicks" ] || fail "the probe named no points to click"
timeout -k 2 10 xdotool windowfocus --sync "$window" || fail "cannot focus the window"
sleep 1
for point in $clicks; do
  timeout -k 2 10 xdotool mousemove --window "$window" "${point%,*}" "${point#*,}" || fail "cannot move to $point"
  sleep 0.3
  timeout -k 2 10 xdotool mousedown 1
  sleep 0.3
  timeout -k 2 10 xdotool mouseup 1
  sleep 0.5
done
wait "$probe_pid"
code=$?
probe_pid=""
cat "$work/probe.log"
[ "$code" = 0 ] || fail "exit code $code"
grep -qx "uiprobe: PASS" "$work/probe.log" || fail "no PASS"
echo "PASS"
