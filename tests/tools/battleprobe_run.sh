#!/usr/bin/env bash
# Runs the battle probe in a fresh folder.
#   battleprobe_run.sh PROBE [headless]  it must pass its frame checks, write its eight
#                                        frames, the duel's seven marked frames and the
#                                        sample mission frames there, report both duel
#                                        deaths and leave nothing else behind
#   battleprobe_run.sh PROBE track       the same for the sample track's 48 frames (--track)
#   battleprobe_run.sh PROBE flight      the flight flown by its key script (--fly)
#   battleprobe_run.sh PROBE game2       the second game's mode (--game2): its rams and
#                                        deaths, the frames of the ram and the empty scene
#   battleprobe_run.sh PROBE game2scene  the second game's scene mode (--game2-scene):
#                                        two groups and the spinning carrier over the dust
#   battleprobe_run.sh PROBE game2player  the second game's player flown by its key script
#                                        (--game2-player): bolts, missiles, markers, the jump, the death
#   battleprobe_run.sh PROBE xvfb        the flight in a real window under a virtual X
#                                        server, flown by keys from xdotool: the view must
#                                        turn and the player's bolts appear
# Exit 77 (skipped) when Xvfb or xdotool is missing for the xvfb mode.
set -u
source "$(dirname "${BASH_SOURCE[0]}")/probe_lib.sh"
probe=$(realpath "$1")
mode=${2:-headless}
probe_workspace
fail_log="$work/probe.log"

if [ "$mode" = xvfb ]; then
  start_xvfb
  mkdir "$work/fly"
  # 150 ticks, every tenth written as a frame: the keys are held for a number of
  # ticks, told by the frames written, however slowly the machine runs them.
  (cd "$work/fly" && exec timeout --foreground -k 5 600 "$probe" --fly 150 --live) >"$work/probe.log" 2>&1 &
  bg_pid=$!
  find_game_window
  timeout -k 2 10 xdotool windowfocus --sync "$window" || fail "cannot focus the window"
  wait_for_file "$work/fly/battleprobe_fly_010.bmp" "the flight's tick 10"
  timeout -k 2 10 xdotool keydown Right
  wait_for_file "$work/fly/battleprobe_fly_030.bmp" "the flight's tick 30"
  timeout -k 2 10 xdotool keyup Right
  timeout -k 2 10 xdotool keydown 1
  wait_for_file "$work/fly/battleprobe_fly_050.bmp" "the flight's tick 50"
  timeout -k 2 10 xdotool keyup 1
  wait "$bg_pid"
  code=$?
  bg_pid=""
  cat "$work/probe.log"
  [ "$code" = 0 ] || fail "flight: exit code $code"
  grep -qx "battleprobe: PASS" "$work/probe.log" || fail "flight: no PASS"
  [ -f "$work/fly/battleprobe_fly_149.bmp" ] || fail "flight: last frame missing"
  echo "PASS"
  exit 0
fi

if [ "$mode" = headless ]; then
  mkdir "$work/run"
  (cd "$work/run" && DRAVIMONT_HEADLESS=1 exec timeout -k 5 600 "$probe") >"$work/probe.log" 2>&1 \
    || fail "exit code $?"
  cat "$work/probe.log"
  grep -qx "battleprobe: PASS" "$work/probe.log" || fail "no PASS"
  for i in 000 007 mission_000; do
    [ -f "$work/run/battleprobe_$i.bmp" ] || fail "frame $i missing"
  done
  for mark in bolts hit short flash1 flash2 final empty; do
    [ -s "$work/run/battleprobe_duel_$mark.bmp" ] || fail "duel frame $mark missing"
  done
  grep -q "^duel: [1-9][0-9]* hits; the Raider died at tick [0-9]* and left" "$work/probe.log" || fail "no duel summary"
  extra=$(ls -A "$work/run" | grep -Ev '^battleprobe_([0-9]{3}|mission_[0-9]{3}|duel_[a-z0-9]+)\.bmp$')
  [ -z "$extra" ] || fail "left behind: $extra"

elif [ "$mode" = track ]; then
  mkdir "$work/track"
  (cd "$work/track" && DRAVIMONT_HEADLESS=1 exec timeout -k 5 600 "$probe" --track) >"$work/probe.log" 2>&1 \
    || fail "track: exit code $?"
  cat "$work/probe.log"
  grep -qx "battleprobe: PASS" "$work/probe.log" || fail "track: no PASS"
  for i in 000 031 032 047; do
    [ -f "$work/track/battleprobe_$i.bmp" ] || fail "track: frame $i missing"
  done

elif [ "$mode" = flight ]; then
  mkdir "$work/fly"
  (cd "$work/fly" && DRAVIMONT_HEADLESS=1 exec timeout -k 5 600 "$probe" --fly 60) >"$work/probe.log" 2>&1 \
    || fail "flight: exit code $?"
  cat "$work/probe.log"
  grep -qx "battleprobe: PASS" "$work/probe.log" || fail "flight: no PASS"
  grep -q "^fly: 60 frames painted, 7 written" "$work/probe.log" || fail "flight: frames missing"
  for i in 000 010 059; do
    [ -f "$work/fly/battleprobe_fly_$i.bmp" ] || fail "flight: frame $i missing"
  done
elif [ "$mode" = game2 ]; then
  mkdir "$work/game2"
  (cd "$work/game2" && DRAVIMONT_HEADLESS=1 exec timeout -k 5 600 "$probe" --game2) >"$work/probe.log" 2>&1 \
    || fail "game2: exit code $?"
  cat "$work/probe.log"
  grep -qx "battleprobe: PASS" "$work/probe.log" || fail "game2: no PASS"
  grep -q "^game 2: rammed at tick [0-9]*, the blinkers left" "$work/probe.log" || fail "game2: no summary"
  for i in 000 050; do
    [ -f "$work/game2/battleprobe2_$i.bmp" ] || fail "game2: frame $i missing"
  done
  extra=$(ls -A "$work/game2" | grep -Ev '^battleprobe2_[0-9]{3}\.bmp$')
  [ -z "$extra" ] || fail "game2: left behind: $extra"
elif [ "$mode" = game2scene ]; then
  mkdir "$work/scene"
  (cd "$work/scene" && DRAVIMONT_HEADLESS=1 exec timeout -k 5 600 "$probe" --game2-scene) >"$work/probe.log" 2>&1 \
    || fail "game2scene: exit code $?"
  cat "$work/probe.log"
  grep -qx "battleprobe: PASS" "$work/probe.log" || fail "game2scene: no PASS"
  grep -q "^game 2 scene: [0-9]* dust pixels" "$work/probe.log" || fail "game2scene: no summary"
  for i in 000 220; do
    [ -f "$work/scene/battleprobe2scene_$i.bmp" ] || fail "game2scene: frame $i missing"
  done
  extra=$(ls -A "$work/scene" | grep -Ev '^battleprobe2scene_[0-9]{3}\.bmp$')
  [ -z "$extra" ] || fail "game2scene: left behind: $extra"
elif [ "$mode" = game2player ]; then
  mkdir "$work/game2p"
  (cd "$work/game2p" && DRAVIMONT_HEADLESS=1 exec timeout -k 5 600 "$probe" --game2-player) >"$work/probe.log" 2>&1 \
    || fail "game2player: exit code $?"
  cat "$work/probe.log"
  grep -qx "battleprobe: PASS" "$work/probe.log" || fail "game2player: no PASS"
  grep -q "^game 2 player: [1-9][0-9]* bolts counted" "$work/probe.log" || fail "game2player: no summary"
  [ -f "$work/game2p/battleprobe2p_000.bmp" ] || fail "game2player: frame 000 missing"
  extra=$(ls -A "$work/game2p" | grep -Ev '^battleprobe2p_[0-9]{3}\.bmp$')
  [ -z "$extra" ] || fail "game2player: left behind: $extra"
else
  fail "unknown mode $mode"
fi
echo "PASS"
