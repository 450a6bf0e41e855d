#!/usr/bin/env bash
# Flies the second game in a real window under a virtual X server on its sample set:
# the frame's next button three times (HQ, hangar, launch) starts the flight; F8
# saves the engine's 480 x 640 screenshot in flight (xvfb_flight.bmp); the Left arrow
# held turns the view (xvfb_turned.bmp differs from the flight's frame); the pointer
# held in the stylus area and dragged to its right edge steers too
# (xvfb_stick.bmp); Left Ctrl held fires through the sample key map
# (xvfb_fire.bmp); P opens the pause menu (xvfb_pause.bmp), and a second screenshot
# a second later is the same frame (the flight is halted). Return on the pause menu's
# focused RETURN goes on flying (xvfb_resumed.bmp); the flight flies on untouched until
# the sample mission's time event ends it and the battle names the results page on its
# debug channel ("results: PAGE"); F8 then saves the page (xvfb_results.bmp, not the
# flight's last frame). Each is copied to $DM_XVFB_SHOTS when that names a folder. The
# close request ends the game with code 0.
# Usage: dravimont2_battle_xvfb.sh DRAVIMONT2 SAMPLEDATA XCLOSE
# Exit 77 (skipped) when Xvfb or xdotool is missing.
set -u
game=$(realpath "$1")
sampledata=$(realpath "$2")
xclose=$(realpath "$3")
source "$(dirname "${BASH_SOURCE[0]}")/probe_lib.sh"
need_xvfb
probe_workspace
fail_log="$work/game.log"
timeout -k 5 120 "$sampledata" "$work/run" --game 2 --zip || fail "sampledata failed"
start_xvfb

(cd "$work/run" && DRAVIMONT_DEBUG_OUTPUT=1 exec timeout -k 5 600 "$game") >"$work/game.log" 2>&1 &
bg_pid=$!
find_game_window "Dravimont 2"
timeout -k 2 10 xdotool windowfocus --sync "$window" || fail "cannot focus the window"
sleep 2

shots=0
screenshot() {
    shots=$((shots + 1))
    local shot
    shot=$(printf '%s/run/cvscreen_%05d.bmp' "$work" "$shots")
    timeout -k 2 10 xdotool keydown --window "$window" F8 || fail "F8"
    for _ in $(seq 50); do [ -s "$shot" ] && break; sleep 0.1; done
    [ -s "$shot" ] || fail "F8 saved no screenshot for $1"
    sleep 0.2
    timeout -k 2 10 xdotool keyup --window "$window" F8 || fail "F8 up"
    read -r width height < <(od -An -t d4 -j 18 -N 8 "$shot")
    [ "$width" = 480 ] && [ "${height#-}" = 640 ] || fail "the screenshot is ${width}x${height}"
    mv "$shot" "$work/$1"
    [ -n "${DM_XVFB_SHOTS:-}" ] && [ -d "$DM_XVFB_SHOTS" ] && cp "$work/$1" "$DM_XVFB_SHOTS/"
    echo "screenshot $1"
}
tap() {
    timeout -k 2 10 xdotool mousemove --window "$window" "$1" "$2" click 1 || fail "tap at $1,$2"
}
hold() {
    timeout -k 2 10 xdotool keydown --window "$window" "$1" || fail "key $1 down"
    sleep "$2"
    timeout -k 2 10 xdotool keyup --window "$window" "$1" || fail "key $1 up"
}
same() { cmp -s "$work/$1" "$work/$2"; }

# The loading pictures take 6 s; then next, next, next: HQ, hangar, the launch.
sleep 9
tap 432 620
sleep 3
tap 432 620
sleep 3
tap 432 620
sleep 3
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
sleep 0.5
screenshot xvfb_pause.bmp
sleep 1
screenshot xvfb_halted.bmp
same xvfb_pause.bmp xvfb_halted.bmp || fail "the flight went on under the pause menu"
hold Return 0.2
sleep 1
screenshot xvfb_resumed.bmp
same xvfb_halted.bmp xvfb_resumed.bmp && fail "RETURN did not go back to the flight"
# The sample mission's time event ends the flight after about a minute of it: waited
# for by the page named on the debug channel (however slowly the flight runs), not by
# the clock.
for _ in $(seq 4000); do
    grep -q "^results: " "$work/game.log" && break
    kill -0 "$bg_pid" 2>/dev/null || fail "the game ended before the results page"
    sleep 0.1
done
page=$(sed -n 's/^results: //p' "$work/game.log" | head -n1)
[ -n "$page" ] || fail "no results page within 400 s"
# The first mission: GOOD2 when its time ran out, BAD2 when the ship was lost.
[ "$page" = GOOD2 ] || [ "$page" = BAD2 ] || fail "the results page $page"
echo "results page $page"
sleep 0.5
screenshot xvfb_results.bmp
same xvfb_resumed.bmp xvfb_results.bmp && fail "the results page is the flight's frame"
grep -q "fatal\|PANIC" "$work/game.log" && fail "a fatal report"

timeout -k 2 10 "$xclose" "$window" || fail "cannot send the close request"
for _ in $(seq 100); do kill -0 "$bg_pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$bg_pid" 2>/dev/null && fail "the game did not close"
wait "$bg_pid"
code=$?
bg_pid=""
[ "$code" = 0 ] || fail "exit code $code"
echo "PASS"
