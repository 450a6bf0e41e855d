#!/usr/bin/env bash
# Runs the UI probe in a fresh folder.
#   uiprobe_run.sh PROBE headless   the probe clicks through the window procedure on the
#                                   headless backend and checks every redrawn frame
#   uiprobe_run.sh PROBE xvfb       the probe waits in a real window under a virtual X
#                                   server; xdotool clicks the same points, the last one
#                                   "*EXIT", which must end the program with code 0
# Exit 77 (skipped) when Xvfb or xdotool is missing for the xvfb mode.
set -u
source "$(dirname "${BASH_SOURCE[0]}")/probe_lib.sh"
probe=$(realpath "$1")
mode=$2

probe_workspace
fail_log="$work/probe.log"

mkdir "$work/run"
if [ "$mode" = headless ]; then
  mkdir "$work/tmp"
  (cd "$work/run" && TMPDIR="$work/tmp" DRAVIMONT_HEADLESS=1 exec timeout -k 5 600 "$probe") >"$work/probe.log" 2>&1 \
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

start_xvfb
(cd "$work/run" && exec timeout --foreground -k 5 600 "$probe" wait) >"$work/probe.log" 2>&1 &
bg_pid=$!
find_game_window
clicks=$(sed -n 's/^clicks: //p' "$work/probe.log")
[ -n "$clicks" ] || fail "the probe named no points to click"
timeout -k 2 10 xdotool windowfocus --sync "$window" || fail "cannot focus the window"

# wait_shown P R: waits until the probe has painted P presses and R releases (it says
# so after each paint pass); generous bound, as a loaded machine only paints later.
wait_shown() {
  for _ in $(seq 1200); do
    grep -qx "shown: press $1 release $2" "$work/probe.log" && return 0
    kill -0 "$bg_pid" 2>/dev/null || break
    sleep 0.1
  done
  grep -qx "shown: press $1 release $2" "$work/probe.log" || fail "press $1 / release $2 never painted"
}

# Each press is painted before its release is sent (the focused phase of a button
# is drawn between them), each release before the next press; the last release is
# EXIT, which ends the program.
wait_shown 0 0
n=0
set -- $clicks
for point in "$@"; do
  n=$((n + 1))
  timeout -k 2 10 xdotool mousemove --window "$window" "${point%,*}" "${point#*,}" || fail "cannot move to $point"
  timeout -k 2 10 xdotool mousedown 1
  wait_shown "$n" "$((n - 1))"
  timeout -k 2 10 xdotool mouseup 1
  [ "$n" -lt "$#" ] && wait_shown "$n" "$n"
done
wait "$bg_pid"
code=$?
bg_pid=""
cat "$work/probe.log"
[ "$code" = 0 ] || fail "exit code $code"
grep -qx "uiprobe: PASS" "$work/probe.log" || fail "no PASS"
echo "PASS"
