#!/usr/bin/env bash
# Plays the second game's route in a real window under a virtual X server, on its
# sample set as one data.zip, with xdotool, and saves the engine's 480 x 640 F8
# screenshot at each screen:
#   xvfb_menu.bmp     the title's loading pictures
#   xvfb_main.bmp     the main page, its entries typed out
#   xvfb_pilot.bmp    Profile: a new pilot "ADAM" made (A on the on-screen keyboard by
#                     the arrows and Return, D, A, M by multi-tap on 3, 2 and 6), accepted
#                     with 4 and selected (Down, Up); left with Left, which saves
#   xvfb_next.bmp     back on the main page, Campaign and the frame's next button: the
#                     HQ with the first mission's mails
#   xvfb_mail.bmp     a mail opened by Return
#   xvfb_hangar.bmp   Return closes it, Right: the hangar, the first ship turning
#   xvfb_stats.bmp    Down: the camera slides out and back to the second ship, shown
#                     with its statistics
#   xvfb_back.bmp     the frame's exit button: the HQ again
#   xvfb_hangar2.bmp  next: the hangar again, Down to the second ship
#   xvfb_battle.bmp   next launches the flight with it
#   xvfb_results.bmp  flown untouched until the mission's time event ends it: the
#                     first mission's results page, GOOD2
#   xvfb_hqagain.bmp  Return (*CONTINUE): the HQ with the next mission's mails
# then Left to the main page and 1 quits through the exit picture with code 0, and
# gamesettings.ini holds ADAM with CampaignMission 1, MissionsPlayed 1,
# MissionsCompleted 1 and a flight time. Every step waits for what the game reports
# on its debug channel ("screen:", "page:", "pilot:", "hq:", "hangar:", "results:"),
# never for a time, so a loaded machine only makes the run longer. Each screenshot
# is copied to $DM_XVFB_SHOTS when that names a folder.
# Usage: dravimont2_xvfb.sh DRAVIMONT2 SAMPLEDATA
# Exit 77 (skipped) when Xvfb or xdotool is missing.
set -u
game=$(realpath "$1")
sampledata=$(realpath "$2")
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
size=$(timeout -k 2 10 xdotool getwindowgeometry "$window" | sed -n 's/^ *Geometry: *//p')
[ "$size" = "480x640" ] || fail "the window is $size, not 480x640"

# The frame's buttons (the sample's 96 x 40 buttons at the bottom corners).
next_x=432 next_y=620 exit_x=48 exit_y=620

# The title: the loading pictures run while the menu screen is shown before its
# first page opens.
wait_line "screen: MENUSCREEN"
game_pid=$(pgrep -P "$bg_pid")
screenshot xvfb_menu.bmp
wait_line "page: MAIN"
wait_line "main: entries shown"
screenshot xvfb_main.bmp
same xvfb_menu.bmp xvfb_main.bmp && fail "the main page is the loading picture"

# Profile (the main page's third entry): a new pilot in the selected slot.
key Down Down Return
wait_line "page: PILOT"
key 4 Down Return 3 2 6 4
wait_line "pilot: ADAM made in slot 1"
key Down Up
wait_line "pilot: ADAM selected"
screenshot xvfb_pilot.bmp
key Left
wait_line "page: MAIN" 2

# Campaign (the first entry) by the frame's next button: the HQ.
key Up Up
tap $next_x $next_y
wait_line "page: HQ"
wait_line "hq: mission 0, [1-5] mails"
screenshot xvfb_next.bmp
key Return
wait_line "hq: mail 1 open"
screenshot xvfb_mail.bmp
key Return Right
wait_line "page: HANGAR"
wait_line "hangar: ship 1 shown"
screenshot xvfb_hangar.bmp
# The camera slides out and back (19 menu ticks) to the next ship, which then shows
# its statistics.
key Down
wait_line "hangar: slide to ship 2"
wait_line "hangar: ship 2 shown"
screenshot xvfb_stats.bmp
same xvfb_hangar.bmp xvfb_stats.bmp && fail "the second ship looks like the first"
tap $exit_x $exit_y
wait_line "page: HQ" 2
wait_line "hq: mission 0, [1-5] mails" 2
screenshot xvfb_back.bmp

# Next to the hangar again, the second ship, next launches the flight.
tap $next_x $next_y
wait_line "page: HANGAR" 2
wait_line "hangar: ship 1 shown" 2
key Down
wait_line "hangar: ship 2 shown" 2
screenshot xvfb_hangar2.bmp
tap $next_x $next_y
wait_line "screen: Battle"
screenshot xvfb_battle.bmp

# The flight flies untouched until the first mission's time event ends it; the battle
# names the results page as it shows it.
wait_line "results: GOOD2"
screenshot xvfb_results.bmp
same xvfb_battle.bmp xvfb_results.bmp && fail "the results page is the flight's frame"
check_no_fault

# *CONTINUE (the page's focused button): the menu comes back on the HQ with the
# next campaign mission's mails.
key Return
wait_line "screen: MENUSCREEN" 2
wait_line "page: HQ" 3
wait_line "hq: mission 1, [1-5] mails"
screenshot xvfb_hqagain.bmp
same xvfb_next.bmp xvfb_hqagain.bmp && fail "the HQ shows the first mission's mails again"

# Back to the main page; 1 quits through the exit picture.
key Left
wait_line "page: MAIN" 3
key 1
wait_game_end 120
[ "$code" = 0 ] || fail "exit code $code"
check_no_fault

# The pilot as saved: CampaignMission, Difficulty, MissionsPlayed, MissionsCompleted,
# Status2Count, Status1Count, FlightTime ...
line=$(grep -E '^Pilot *= *"ADAM" *,' "$work/run/gamesettings.ini") ||
    { cat "$work/run/gamesettings.ini"; fail "gamesettings.ini holds no pilot ADAM"; }
echo "$line"
IFS=', ' read -r -a fields <<<"$(sed -E 's/^Pilot *= *"ADAM" *, *//' <<<"$line")"
[ "${fields[0]}" = 1 ] || fail "CampaignMission ${fields[0]}, not 1"
[ "${fields[2]}" = 1 ] || fail "MissionsPlayed ${fields[2]}, not 1"
[ "${fields[3]}" = 1 ] || fail "MissionsCompleted ${fields[3]}, not 1"
[ "${fields[6]}" -gt 0 ] || fail "no flight time booked"
echo "PASS"
