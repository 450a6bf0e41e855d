#!/usr/bin/env bash
# The first game in a real window under a virtual X server: SIGTERM closes it as its
# close button does (code 0); the X connection closed under it (xdotool windowkill)
# ends it within seconds with a report and code 1, instead of a process left
# spinning on the dead connection. Without a sound card its start says in one line
# that it plays silently (no lines of the sound library).
# Usage: dravimont_faults_xvfb.sh DRAVIMONT SAMPLEDATA
# Exit 77 (skipped) when Xvfb or xdotool is missing.
set -u
game=$(realpath "$1")
sampledata=$(realpath "$2")
source "$(dirname "${BASH_SOURCE[0]}")/probe_lib.sh"
need_xvfb
probe_workspace
timeout -k 5 600 "$sampledata" "$work/run" --game 1 --zip >/dev/null || fail "sampledata failed"
start_xvfb
unset SDL_AUDIODRIVER  # the machine's own sound, which may be none

# run_in_window LOG: the game in a window ($bg_pid, $window, the game itself
# $game_pid), waited for until it shows its menu.
run_in_window() {
  fail_log=$1
  (cd "$work/run" && DRAVIMONT_DEBUG_OUTPUT=1 exec timeout -k 90 400 "$game") >"$1" 2>&1 &
  bg_pid=$!
  find_game_window
  wait_for_screen "$1" Menu
}

run_in_window "$work/term.log"
kill -TERM "$bg_pid"
wait_game_end 60
[ "$code" = 0 ] || fail "SIGTERM closed the window's game with code $code"
if [ ! -e /dev/snd ] && grep -q "^ALSA lib" "$work/term.log"; then fail "the sound library's lines reached standard error"; fi
sound_lines=$(grep -c "sound device" "$work/term.log")
[ "$sound_lines" -le 1 ] || fail "$sound_lines lines about the sound device"

run_in_window "$work/kill.log"
timeout -k 2 10 xdotool windowkill "$window" || fail "xdotool windowkill failed"
wait_game_end 30
[ "$code" = 1 ] || fail "the lost X connection ended the game with code $code"
grep -q "The connection to the display \"$DISPLAY\" was lost" "$work/kill.log" || fail "no report of the lost connection"
echo "PASS"
