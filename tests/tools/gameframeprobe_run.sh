#!/usr/bin/env bash
# Runs the game-frame probe in a fresh folder.
#   gameframeprobe_run.sh PROBE headless   the whole start-up and exit on the headless
#                                          backend (manual clock, silent sound)
#   gameframeprobe_run.sh PROBE xvfb       the same in a real window under a virtual X
#                                          server with SDL's dummy audio driver, then a
#                                          second run that Escape ends during the start
# Exit 77 (skipped) when Xvfb or xdotool is missing for the xvfb mode.
set -u
source "$(dirname "${BASH_SOURCE[0]}")/probe_lib.sh"
probe=$(realpath "$1")
mode=$2

probe_workspace
fail_log="$work/probe.log"

if [ "$mode" = headless ]; then
  mkdir "$work/run" "$work/tmp"
  (cd "$work/run" && TMPDIR="$work/tmp" DRAVIMONT_HEADLESS=1 exec timeout -k 5 600 "$probe") >"$work/probe.log" 2>&1 \
    || fail "exit code $?"
  cat "$work/probe.log"
  grep -qx "gameframeprobe: PASS" "$work/probe.log" || fail "no PASS"
  # The data set went into a temporary folder, which is gone again.
  [ -z "$(ls -A "$work/run")" ] || fail "files left in the working folder: $(ls -A "$work/run")"
  [ -z "$(ls -A "$work/tmp")" ] || fail "temporary folder left: $(ls -A "$work/tmp")"
  exit 0
fi

start_xvfb

# The whole sequence: about 4 s of start-up, the first screen, 3.5 s of exit.
mkdir "$work/run"
(cd "$work/run" && exec timeout -k 5 600 "$probe") >"$work/probe.log" 2>&1 || fail "exit code $?"
cat "$work/probe.log"
grep -qx "gameframeprobe: PASS" "$work/probe.log" || fail "no PASS"

# Escape during the start sequence closes the program.
mkdir "$work/escape"
(cd "$work/escape" && exec timeout --foreground -k 5 600 "$probe" escape) >"$work/probe.log" 2>&1 &
bg_pid=$!
find_game_window
timeout -k 2 10 xdotool windowfocus --sync "$window" || fail "cannot focus the window"
sleep 0.5
timeout -k 2 10 xdotool key Escape
wait "$bg_pid"
code=$?
bg_pid=""
cat "$work/probe.log"
[ "$code" = 0 ] || fail "escape run: exit code $code"
echo "PASS"
