#!/usr/bin/env bash
# Flies the second game in a real window under a virtual X server on its sample set:
# the frame's next button three times (HQ, hangar, launch) starts the flight; F8
# saves the engine's 480 x 640 screenshot in flight (xvfb_flight.bmp); the Left arrow
# held turns the view (xvfb_turned.bmp differs from the flight's frame); the pointer
# held in the stylus area and dragged to its right edge steers too
# (xvfb_stick.bmp); Left Ctrl held fires through the sample key map
# (xvfb_fire.bmp); P opens the pause menu (xvfb_pause.bmp), and a second screenshot
# a second later is the same frame (the flight is halted) but for the radar, whose
# target blip blinks with every paint, under the pause menu too. Return on the pause menu's
# focused RETURN goes on flying (xvfb_resumed.bmp); the flight flies on untouched until
# the sample mission's time event ends it and the battle names the results page on its
# debug channel ("results: PAGE"); F8 then saves the page (xvfb_results.bmp, not the
# flight's last frame). Each is copied to $DM_XVFB_SHOTS when that names a folder. The
# close request ends the game with code 0. Each step waits for what the game reports
# on its debug channel (the menu page taking input, the flight's screen, the pause
# menu shown and closed, the results page), not for a time.
# Usage: dravimont2_battle_xvfb.sh DRAVIMONT2 SAMPLEDATA XCLOSE
# Exit 77 (skipped) when Xvfb or xdotool is missing.
set -u
game=$(realpath "$1")
sampledata=$(realpath "$2")
xclose=$(realpath "$3")
source "$(dirname "${BASH_SOURCE[0]}")/probe_lib.sh"
source "$(dirname "${BASH_SOURCE[0]}")/window2_lib.sh"
need_xvfb
probe_workspace
game_log="$work/game.log"
fail_log="$game_log"
timeout -k 5 600 "$sampledata" "$work/run" --game 2 --zip || fail "sampledata failed"
start_xvfb

(cd "$work/run" && DRAVIMONT_DEBUG_OUTPUT=1 exec timeout --foreground -k 5 840 "$game") >"$game_log" 2>&1 &
bg_pid=$!
find_game_window "Dravimont 2"
timeout -k 2 10 xdotool windowfocus --sync "$window" || fail "cannot focus the window"

# After the loading pictures: next, next, next: HQ, hangar, the launch (a tap lands
# only while the frame stands open over a page).
wait_line "page: MAIN"
game_pid=$(pgrep -P "$bg_pid")
tap 432 620
wait_line "page: HQ"
tap 432 620
wait_line "page: HANGAR"
tap 432 620
wait_line "screen: Battle"
screenshot xvfb_flight.bmp
hold Left 1.5
screenshot xvfb_turned.bmp
same xvfb_flight.bmp xvfb_turned.bmp && fail "the Left arrow turned nothing"
# The stylus area of the sample cockpit is (40, 80)-(440, 480): held at its centre,
# dragged to the right edge, held, released.
timeout -k 2 10 xdotool mousemove --window "$window" 240 280 mousedown 1 || fail "pointer down"
timeout -k 2 10 xdotool mousemove --window "$window" 430 280 || fail "pointer move"
sleep 1
timeout -k 2 10 xdotool mouseup 1 || fail "pointer up"
screenshot xvfb_stick.bmp
same xvfb_turned.bmp xvfb_stick.bmp && fail "the pointer steered nothing"
hold Control_L 1
screenshot xvfb_fire.bmp
hold p 0.2
wait_line "pause: shown"
screenshot xvfb_pause.bmp
# A second later the halted flight shows the same frame. The radar's picture, 100 x 100
# at (190, 408) in the sample cockpit, is left out: the target's blip blinks by the
# radar's paints, which go on under the pause menu.
sleep 1
screenshot xvfb_halted.bmp
same_outside xvfb_pause.bmp xvfb_halted.bmp 190 408 100 100 || fail "the flight went on under the pause menu"
hold Return 0.2
wait_line "pause: closed"
screenshot xvfb_resumed.bmp
same xvfb_halted.bmp xvfb_resumed.bmp && fail "RETURN did not go back to the flight"
# The sample mission's time event ends the flight after about a minute of it: waited
# for by the page named on the debug channel (however slowly the flight runs), not by
# the clock.
wait_line "results: .+"
page=$(sed -n 's/^results: //p' "$game_log" | head -n1)
# The first mission: GOOD2 when its time ran out, BAD2 when the ship was lost.
[ "$page" = GOOD2 ] || [ "$page" = BAD2 ] || fail "the results page $page"
echo "results page $page"
screenshot xvfb_results.bmp
same xvfb_resumed.bmp xvfb_results.bmp && fail "the results page is the flight's frame"
check_no_fault

timeout -k 2 10 "$xclose" "$window" || fail "cannot send the close request"
wait_game_end 120
[ "$code" = 0 ] || fail "exit code $code"
echo "PASS"
