#!/usr/bin/env bash
# A game in a real window under a virtual X server: SIGTERM closes it as its close
# button does (code 0); its window destroyed by another client with the connection
# kept (xdotool windowclose) closes it the same way within seconds, instead of a
# program left running with no window; the X connection closed under it (xdotool
# windowkill) ends it within seconds with a report and code 1, instead of a process
# left spinning on the dead connection. Without a sound card its start says in one
# line that it plays silently (no lines of the sound library), also when the sound
# device is opened again for a sound quality of the settings file other than the
# one the game starts with.
# Usage: dravimont_faults_xvfb.sh PROGRAM SAMPLEDATA [GAME]  (GAME 1, the default, or 2)
# Exit 77 (skipped) when Xvfb or xdotool is missing.
set -u
game=$(realpath "$1")
sampledata=$(realpath "$2")
number=${3:-1}
title="Dravimont: The Vessaric Accord" first_screen=Menu
[ "$number" = 2 ] && title="Dravimont 2" first_screen=MENUSCREEN
source "$(dirname "${BASH_SOURCE[0]}")/probe_lib.sh"
need_xvfb
probe_workspace
timeout -k 5 600 "$sampledata" "$work/run" --game "$number" --zip >/dev/null || fail "sampledata failed"
start_xvfb
unset SDL_AUDIODRIVER  # the machine's own sound, which may be none

# run_in_window LOG [ENV...]: the game in a window ($bg_pid, $window, the game itself
# $game_pid), waited for until it shows its first screen.
run_in_window() {
  fail_log=$1
  local log=$1
  shift
  (cd "$work/run" && DRAVIMONT_DEBUG_OUTPUT=1 exec env "$@" timeout --foreground -k 90 400 "$game") >"$log" 2>&1 &
  bg_pid=$!
  find_game_window "$title"
  wait_for_screen "$log" "$first_screen"
}

# sound_lines LOG: the lines about the sound device.
sound_lines() { grep -c "sound device" "$1"; }

run_in_window "$work/term.log"
kill -TERM "$game_pid"
wait_game_end 60
[ "$code" = 0 ] || fail "SIGTERM closed the window's game with code $code"
if [ ! -e /dev/snd ] && grep -q "^ALSA lib" "$work/term.log"; then fail "the sound library's lines reached standard error"; fi
[ "$(sound_lines "$work/term.log")" -le 1 ] || fail "$(sound_lines "$work/term.log") lines about the sound device"

# The window destroyed: no sound device at all (a driver SDL does not have), and in
# the second game a settings file whose sound quality is not the start's, with the
# volumes up, so that the device is tried twice.
if [ "$number" = 2 ]; then
  printf '[SETTINGS]\nSoundVolume=4\nMusicVolume=4\nSoundQuality=3\n' >"$work/run/gamesettings.ini"
fi
run_in_window "$work/close.log" SDL_AUDIODRIVER=no-such-driver
timeout -k 2 10 xdotool windowclose "$window" || fail "xdotool windowclose failed"
wait_game_end 30
[ "$code" = 0 ] || fail "the destroyed window ended the game with code $code"
grep -qx "close: the window was destroyed from outside" "$work/close.log" || fail "no close for the destroyed window"
[ "$(sound_lines "$work/close.log")" = 1 ] || fail "$(sound_lines "$work/close.log") lines about the missing sound device"

run_in_window "$work/kill.log"
timeout -k 2 10 xdotool windowkill "$window" || fail "xdotool windowkill failed"
wait_game_end 30
[ "$code" = 1 ] || fail "the lost X connection ended the game with code $code"
grep -q "The connection to the display \"$DISPLAY\" was lost" "$work/kill.log" || fail "no report of the lost connection"
echo "PASS"
