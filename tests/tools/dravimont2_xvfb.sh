#!/usr/bin/env bash
# Runs the second game in a real window under a virtual X server on its sample set as
# one data.zip: the window "Dravimont 2" shows a 480 x 640 frame; F8 saves the
# engine's screenshot of that size during the loading pictures (xvfb_menu.bmp), on
# the main page (xvfb_main.bmp), after a tap on the frame's next button (the
# Campaign's HQ mails, xvfb_next.bmp), with a mail opened by Return (xvfb_mail.bmp),
# on the hangar after Return and Right (the first ship turning, xvfb_hangar.bmp),
# during the camera's slide after Down (xvfb_slide.bmp), with the second ship's
# statistics (xvfb_stats.bmp) and after a tap on the exit button (the HQ again,
# xvfb_back.bmp); then next, next launches the flight. Each is copied to
# $DM_XVFB_SHOTS when that names a folder. The window manager's close request ends
# the game with code 0.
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
timeout -k 5 600 "$sampledata" "$work/run" --game 2 --zip || fail "sampledata failed"
start_xvfb

(cd "$work/run" && exec timeout -k 5 90 "$game") >"$work/game.log" 2>&1 &
bg_pid=$!
find_game_window "Dravimont 2"
timeout -k 2 10 xdotool windowfocus --sync "$window" || fail "cannot focus the window"
size=$(timeout -k 2 10 xdotool getwindowgeometry "$window" | sed -n 's/^ *Geometry: *//p')
[ "$size" = "480x640" ] || fail "the window is $size, not 480x640"
sleep 2

# F8 saves the engine's screenshot number $1 (its own count), kept as $2.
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
    # The BMP header's width and height (a top-down picture gives a negative height).
    read -r width height < <(od -An -t d4 -j 18 -N 8 "$shot")
    [ "$width" = 480 ] && [ "${height#-}" = 640 ] || fail "the screenshot is ${width}x${height}"
    mv "$shot" "$work/$1"
    [ -n "${DM_XVFB_SHOTS:-}" ] && [ -d "$DM_XVFB_SHOTS" ] && cp "$work/$1" "$DM_XVFB_SHOTS/"
    echo "screenshot $1 ${width}x${height#-}"
}
# A tap (press and release of the left button) at a point of the window.
tap() {
    timeout -k 2 10 xdotool mousemove --window "$window" "$1" "$2" click 1 || fail "tap at $1,$2"
}
# A key pressed and released in the window.
key() {
    timeout -k 2 10 xdotool key --window "$window" "$1" || fail "key $1"
}

screenshot xvfb_menu.bmp
# The loading pictures take 6 s, then the frame opens over the main page.
sleep 9
screenshot xvfb_main.bmp
# The frame's next button (bottom right) opens the selected entry's page, its exit
# button (bottom left) goes back; a page change takes about a second.
tap 432 620
sleep 3
screenshot xvfb_next.bmp
key Return
sleep 1
screenshot xvfb_mail.bmp
key Return
key Right
sleep 3
screenshot xvfb_hangar.bmp
# The slide out and back takes 19 menu ticks (0.4 s).
key Down
sleep 0.1
screenshot xvfb_slide.bmp
sleep 2
screenshot xvfb_stats.bmp
tap 48 620
sleep 3
screenshot xvfb_back.bmp
# Next to the hangar, next again launches the flight.
tap 432 620
sleep 3
tap 432 620
sleep 2

timeout -k 2 10 "$xclose" "$window" || fail "cannot send the close request"
for _ in $(seq 100); do kill -0 "$bg_pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$bg_pid" 2>/dev/null && fail "the game did not close"
wait "$bg_pid"
code=$?
bg_pid=""
[ "$code" = 0 ] || fail "exit code $code"
echo "PASS"
