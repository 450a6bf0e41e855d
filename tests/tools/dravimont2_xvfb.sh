#!/usr/bin/env bash
# Runs the second game in a real window under a virtual X server on its sample set as
# one data.zip: the window "Dravimont 2" shows a 480 x 640 frame, F8 saves the
# engine's screenshot of that size (kept as xvfb_menu.bmp, and copied to
# $DM_XVFB_SHOTS when that names a folder), and the window manager's close request
# ends the game with code 0.
# Usage: dravimont2_xvfb.sh DRAVIMONT2 SAMPLEDATA XCLOSE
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

(cd "$work/run" && exec timeout -k 5 90 "$game") >"$work/game.log" 2>&1 &
bg_pid=$!
find_game_window "Dravimont 2"
timeout -k 2 10 xdotool windowfocus --sync "$window" || fail "cannot focus the window"
size=$(timeout -k 2 10 xdotool getwindowgeometry "$window" | sed -n 's/^ *Geometry: *//p')
[ "$size" = "480x640" ] || fail "the window is $size, not 480x640"
sleep 2

timeout -k 2 10 xdotool keydown --window "$window" F8 || fail "F8"
shot="$work/run/cvscreen_00001.bmp"
for _ in $(seq 50); do [ -s "$shot" ] && break; sleep 0.1; done
[ -s "$shot" ] || fail "F8 saved no screenshot"
sleep 0.2
timeout -k 2 10 xdotool keyup --window "$window" F8 || fail "F8 up"
# The BMP header's width and height (a top-down picture gives a negative height).
read -r width height < <(od -An -t d4 -j 18 -N 8 "$shot")
[ "$width" = 480 ] && [ "${height#-}" = 640 ] || fail "the screenshot is ${width}x${height}"
mv "$shot" "$work/xvfb_menu.bmp"
[ -n "${DM_XVFB_SHOTS:-}" ] && [ -d "$DM_XVFB_SHOTS" ] && cp "$work/xvfb_menu.bmp" "$DM_XVFB_SHOTS/"
echo "screenshot ${width}x${height#-}"

timeout -k 2 10 "$xclose" "$window" || fail "cannot send the close request"
for _ in $(seq 100); do kill -0 "$bg_pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$bg_pid" 2>/dev/null && fail "the game did not close"
wait "$bg_pid"
code=$?
bg_pid=""
[ "$code" = 0 ] || fail "exit code $code"
echo "PASS"
