#!/usr/bin/env bash
# Plays the first game in a real window under a virtual X server, on the sample set
# as one data.zip, along game1probe's end-to-end route clicked and typed by xdotool:
# MAIN, the pilots, a new pilot typed and made, chosen, the missions tab, SELECT, the
# dock, LAUNCH, the flight left alone until its time limit, a key on the debriefing,
# home, and Escape until the game closes. At each of the route's marks F8 saves the
# engine's screenshot (cvscreen_NNNNN.bmp), kept as xvfb_<mark>.bmp (and copied to
# $DM_XVFB_SHOTS when that names a folder). The game must close with code 0 and leave
# settings.ini with the pilot's one accomplished mission booked.
# The route's waits for a screen are fixed pauses here: the window is not looked into.
# Usage: dravimont_xvfb.sh DRAVIMONT GAME1PROBE SAMPLEDATA
# Exit 77 (skipped) when Xvfb or xdotool is missing.
set -u
game=$(realpath "$1")
probe=$(realpath "$2")
sampledata=$(realpath "$3")
source "$(dirname "${BASH_SOURCE[0]}")/probe_lib.sh"
need_xvfb
probe_workspace
fail_log="$work/game.log"
timeout -k 5 600 "$probe" --print-route >"$work/route.txt" || fail "no route"
timeout -k 5 600 "$sampledata" "$work/run" --game 1 --zip || fail "sampledata failed"
[ "$(ls "$work/run")" = "data.zip" ] || fail "the set is not one data.zip: $(ls "$work/run")"
start_xvfb

(cd "$work/run" && exec timeout -k 5 600 "$game") >"$work/game.log" 2>&1 &
bg_pid=$!
find_game_window
timeout -k 2 10 xdotool windowfocus --sync "$window" || fail "cannot focus the window"

# How long a real run takes to reach what the headless route waits for.
pause_for() {
  case "$1" in
    Menu) echo 6 ;;
    "the main page"|"the main page again") echo 4 ;;
    Home) echo 3 ;;
    ShipSelect|Battle|Debriefing) echo 2 ;;
    "the dock takes input") echo 5 ;;
    "the flight's end") echo 66 ;;  # the first mission's minute, the launch and the end
    *) echo 1 ;;
  esac
}
key_name() {
  case "$1" in
    13) echo Return ;; 27) echo Escape ;; 32) echo space ;;
    *) printf "\\$(printf %03o "$1")" ;;
  esac
}

shots=0
while read -r what rest; do
  case "$what" in
    tap) click_at ${rest% *} ${rest#* } ; sleep 0.2 ;;
    key) timeout -k 2 10 xdotool key --window "$window" "$(key_name "$rest")" || fail "key $rest" ; sleep 0.3 ;;
    wait) sleep "$(awk "BEGIN { print $rest / 1000 }")" ;;
    until|when) sleep "$(pause_for "$rest")" ;;
    mark)
      # The screenshot is written at the next paint after F8 goes down; F8 goes up only
      # then, since its release reaches the screen (on the debriefing it is the key
      # release that goes home, before the route's own key, which home ignores).
      timeout -k 2 10 xdotool keydown --window "$window" F8 || fail "F8"
      shots=$((shots + 1))
      shot=$(printf "%s/run/cvscreen_%05d.bmp" "$work" "$shots")  # numbered from 1
      for _ in $(seq 50); do [ -s "$shot" ] && break; sleep 0.1; done
      [ -s "$shot" ] || fail "F8 saved no screenshot at $rest"
      sleep 0.2
      timeout -k 2 10 xdotool keyup --window "$window" F8 || fail "F8 up"
      mv "$shot" "$work/xvfb_$rest.bmp"
      [ -n "${DM_XVFB_SHOTS:-}" ] && [ -d "$DM_XVFB_SHOTS" ] && cp "$work/xvfb_$rest.bmp" "$DM_XVFB_SHOTS/"
      echo "screenshot at $rest"
      ;;
  esac
done <"$work/route.txt"

for _ in $(seq 100); do kill -0 "$bg_pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$bg_pid" 2>/dev/null && fail "the game did not close after the route's last Escape"
wait "$bg_pid"
code=$?
bg_pid=""
[ "$code" = 0 ] || fail "exit code $code"
settings="$work/run/settings.ini"
[ -f "$settings" ] || fail "no settings.ini"
pilot=$(grep '^Pilot' "$settings")
echo "settings.ini: $pilot"
# Faction, name, lowest and chosen difficulty, then rank 2, flown 1, successful 1,
# failed 0, wasted 0, progress 1, progress wins 1, failures 0, losses 0.
echo "$pilot" | grep -Eq '^Pilot1 = "PIR", "TESS", [0-4], [0-4], 2, 1, 1, 0, 0, 1, 1, 0, 0, 0$' \
  || fail "settings.ini does not hold the pilot's one accomplished mission"
echo "PASS"
