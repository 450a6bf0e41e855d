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
timeout -k 5 120 "$sampledata" "$work/run" --game 1 --zip >/dev/null || fail "sampledata failed"
start_xvfb
unset SDL_AUDIODRIVER  # the machine's own sound, which may be none

# run_in_window LOG: the game in a window ($bg_pid, $window), waited for until it
# shows its menu (it names each screen it shows on its debug channel, standard error
# here); the bound is generous, a loaded machine only makes the wait longer.
run_in_window() {
  fail_log=$1
  (cd "$work/run" && DRAVIMONT_DEBUG_OUTPUT=1 exec timeout -k 90 400 "$game") >"$1" 2>&1 &
  bg_pid=$!
  find_game_window
  for _ in $(seq 2400); do
    grep -qx "screen: Menu" "$1" && break
    kill -0 "$bg_pid" 2>/dev/null || fail "the game ended by itself"
    sleep 0.1
  done
  grep -qx "screen: Menu" "$1" || fail "the game did not show its menu within 240 s"
  game_pid=$(pgrep -P "$bg_pid")  # the game under timeout
}

# ended_within SECONDS: the game's exit code in $code, or a failure. Waited for with
# wait (a process number polled may be reused); the game still there after SECONDS
# is described, killed, and fails.
ended_within() {
  local watch=$work/still-running.txt
  rm -f "$watch"
  (sleep "$1"; [ -r "/proc/$game_pid/status" ] && grep -E "^(Name|State)" "/proc/$game_pid/status" >"$watch" &&
    kill -KILL "$game_pid") >/dev/null 2>&1 &
  local watcher=$!
  wait "$bg_pid"
  code=$?
  bg_pid=""
  kill $(pgrep -P "$watcher") "$watcher" 2>/dev/null
  wait "$watcher" 2>/dev/null
  [ -s "$watch" ] && { cat "$watch"; fail "the game still ran after $1 s (code $code)"; }
  return 0
}

run_in_window "$work/term.log"
kill -TERM "$bg_pid"
ended_within 60
[ "$code" = 0 ] || fail "SIGTERM closed the window's game with code $code"
if [ ! -e /dev/snd ] && grep -q "^ALSA lib" "$work/term.log"; then fail "the sound library's lines reached standard error"; fi
sound_lines=$(grep -c "sound device" "$work/term.log")
[ "$sound_lines" -le 1 ] || fail "$sound_lines lines about the sound device"

run_in_window "$work/kill.log"
timeout -k 2 10 xdotool windowkill "$window" || fail "xdotool windowkill failed"
ended_within 30
[ "$code" = 1 ] || fail "the lost X connection ended the game with code $code"
grep -q "The connection to the display \"$DISPLAY\" was lost" "$work/kill.log" || fail "no report of the lost connection"
echo "PASS"
