#!/usr/bin/env bash
# Runs the window probe under a virtual X server: the window opens at 480x272 with
# the first game's title, F4 shows "Corvane - Paused" in the title and F4 again
# "Corvane", F9 shows the 400x600 console "Corvane Debug" without taking the focus,
# showing what the headless run of the probe shows (its status lines and the
# introduction lines), F9 again hides it, and closing the window ends the program
# with code 0.
# Usage: windowprobe_xvfb.sh PROBE XCLOSE [idle-seconds]
# With idle-seconds, the probe idles that long before the checks and the CPU time
# it used is printed (a benchmark, not a check).
# Exit 77 (skipped) when Xvfb or xdotool is missing.
set -u
probe=$(realpath "$1")
xclose=$(realpath "$2")
idle=${3:-0}
source "$(dirname "${BASH_SOURCE[0]}")/probe_lib.sh"
need_xvfb
probe_workspace
start_xvfb

(cd "$work" && exec timeout --foreground -k 5 600 "$probe") >"$work/probe.log" 2>&1 &
bg_pid=$!
find_game_window

geometry=""
for _ in $(seq 100); do
  geometry=$(xdotool getwindowgeometry "$window" | sed -n 's/.*Geometry: //p')
  [ "$geometry" = "480x272" ] && break
  sleep 0.1
done
[ "$geometry" = "480x272" ] || fail "window is $geometry, not 480x272"

if [ "$idle" != 0 ]; then
  # The probe's pid is timeout's child.
  pid=$(pgrep -P "$bg_pid" -f windowprobe | head -n1)
  ticks=$(getconf CLK_TCK)
  cpu() { awk '{print $14 + $15}' "/proc/$pid/stat"; }
  before=$(cpu)
  sleep "$idle"
  after=$(cpu)
  echo "BENCH idle ${idle}s: CPU $(( (after - before) * 1000 / ticks )) ms (user+system)"
fi

wait_title() {
  for _ in $(seq 100); do
    [ "$(xdotool getwindowname "$window")" = "$1" ] && return 0
    sleep 0.1
  done
  fail "title is \"$(xdotool getwindowname "$window")\", expected \"$1\""
}

timeout -k 2 10 xdotool windowfocus --sync "$window" || fail "cannot focus the window"
sleep 0.2
timeout -k 2 10 xdotool key F4
wait_title "Corvane - Paused"
timeout -k 2 10 xdotool key F4
wait_title "Corvane"

# The console: what the headless probe shows is the picture to compare with.
(cd "$work" && DRAVIMONT_HEADLESS=1 timeout -k 5 600 "$probe" --console-image "$work/expected.ppm") \
  >"$work/expected.log" 2>&1 || { cat "$work/expected.log"; fail "no headless console picture"; }
sleep 1  # the status lines change 249 ms after the console was made
timeout -k 2 10 xdotool key F9
console=$(timeout -k 2 10 xdotool search --sync --onlyvisible --name "^Corvane Debug\$" | head -n1)
[ -n "$console" ] || fail "F9 showed no console"
cgeometry=$(xdotool getwindowgeometry "$console" | sed -n 's/.*Geometry: //p')
[ "$cgeometry" = "400x600" ] || fail "console is $cgeometry, not 400x600"
# (Without a window manager SDL focuses a window it shows; the layer hands the
# focus straight back.)
focus=""
for _ in $(seq 20); do
  focus=$(timeout -k 2 10 xdotool getwindowfocus)
  [ "$focus" = "$window" ] && break
  sleep 0.1
done
[ "$focus" = "$window" ] || fail "the console took the focus"
[ "$(xdotool getwindowname "$window")" = "Corvane" ] || fail "the game paused when the console appeared"
difference=""
for _ in $(seq 30); do
  sleep 0.2
  timeout -k 2 10 import -window "$console" "$work/console.png" 2>/dev/null || continue
  difference=$(timeout -k 2 10 compare -metric AE -fuzz 10% "$work/console.png" "$work/expected.ppm" null: 2>&1)
  [ "$difference" = 0 ] && break
done
[ "$difference" = 0 ] || { cp "$work/console.png" "${TMPDIR:-/tmp}/windowprobe_console.png"; fail "console shows something else ($difference pixels differ)"; }
timeout -k 2 10 xdotool key F9
for _ in $(seq 50); do
  timeout -k 2 5 xdotool search --onlyvisible --name "^Corvane Debug\$" >/dev/null || break
  sleep 0.1
done
timeout -k 2 5 xdotool search --onlyvisible --name "^Corvane Debug\$" >/dev/null && fail "F9 again did not hide the console"

timeout -k 2 10 "$xclose" "$window" || fail "cannot send the close request"
wait "$bg_pid"
code=$?
bg_pid=""
[ "$code" = 0 ] || { cat "$work/probe.log"; fail "exit code $code"; }
echo "PASS"
