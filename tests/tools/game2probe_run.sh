#!/usr/bin/env bash
# Runs the second game's probe headless in a fresh folder along its menu route: the
# loading pictures, the main page, Down, Return into a page and back, '1' to quit
# (the game writes gamesettings.ini and closes itself); the program must end with
# code 0, pass its checks and leave its six frames, 480 x 640 BMPs, where it ran.
# Usage: game2probe_run.sh PROGRAM
set -u
source "$(dirname "${BASH_SOURCE[0]}")/probe_lib.sh"
probe=$(realpath "$1")
probe_workspace
fail_log="$work/probe.log"
mkdir "$work/run" "$work/tmp"
(cd "$work/run" && TMPDIR="$work/tmp" DRAVIMONT_HEADLESS=1 exec timeout -k 5 600 "$probe") \
  >"$work/probe.log" 2>&1 || fail "exit code $?"
cat "$work/probe.log"
grep -qx "game2probe: PASS" "$work/probe.log" || fail "no PASS"
grep -qx "gamesettings.ini written at the quit: yes" "$work/probe.log" || fail "the settings were not written"
for mark in loading main down page back exit; do
  frame="$work/run/game2probe_menu_$mark.bmp"
  [ -s "$frame" ] || fail "no frame $mark"
  read -r width height < <(od -An -t d4 -j 18 -N 8 "$frame")
  [ "$width" = 480 ] && [ "${height#-}" = 640 ] || fail "the frame $mark is ${width}x${height}"
done
# Only the frames are left where it ran; its data set's folder is gone.
others=$(ls -A "$work/run" | grep -v '^game2probe_menu_[a-z]*\.bmp$')
[ -z "$others" ] || fail "left behind: $others"
[ -z "$(ls "$work/tmp")" ] || fail "the data set's folder is left: $(ls "$work/tmp")"
echo "PASS"
