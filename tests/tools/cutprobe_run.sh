#!/usr/bin/env bash
# Runs the cut-scene probe in a fresh folder.
#   cutprobe_run.sh PROBE headless   the probe plays the sample cut-scene on the headless
#                                    backend, acts on its controls by itself and checks
#                                    the frames it writes at set ticks
#   cutprobe_run.sh PROBE xvfb       the probe plays in a real window under a virtual X
#                                    server with the dummy audio driver (the music plays);
#                                    xdotool clicks GO, the script raises CHANGESCREEN and
#                                    the program must close with code 0
# Exit 77 (skipped) when Xvfb or xdotool is missing for the xvfb mode.
set -u
source "$(dirname "${BASH_SOURCE[0]}")/probe_lib.sh"
probe=$(realpath "$1")
mode=$2

probe_workspace
fail_log="$work/probe.log"

mkdir "$work/run"
if [ "$mode" = headless ]; then
  (cd "$work/run" && DRAVIMONT_HEADLESS=1 exec timeout -k 5 600 "$probe") >"$work/probe.log" 2>&1 \
    || fail "exit code $?"
  cat "$work/probe.log"
  grep -qx "cutprobe: PASS" "$work/probe.log" || fail "no PASS"
  [ -f "$work/run/cutprobe_001.bmp" ] || fail "no frame written"
  exit 0
fi

start_xvfb
(cd "$work/run" && exec timeout --foreground -k 5 600 "$probe" wait) >"$work/probe.log" 2>&1 &
bg_pid=$!
find_game_window
point=$(sed -n 's/^clicks: //p' "$work/probe.log")
[ -n "$point" ] || fail "the probe named no point to click"
timeout -k 2 10 xdotool windowfocus --sync "$window" || fail "cannot focus the window"
sleep 2
click_at "${point%,*}" "${point#*,}"
wait "$bg_pid"
code=$?
bg_pid=""
cat "$work/probe.log"
[ "$code" = 0 ] || fail "exit code $code"
grep -qx "cutprobe: PASS" "$work/probe.log" || fail "no PASS"
grep -q "^CHANGESCREEN: yes" "$work/probe.log" || fail "no CHANGESCREEN"
echo "PASS"
