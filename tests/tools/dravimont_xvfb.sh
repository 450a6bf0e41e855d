#!/usr/bin/env bash
# Plays the first game in a real window under a virtual X server, on the sample set
# as one data.zip, along game1probe's end-to-end route clicked and typed by xdotool:
# MAIN, the pilots, a new pilot typed and made, chosen, the missions tab, SELECT, the
# dock, LAUNCH, the flight left alone until its time limit, a key on the debriefing,
# home, and Escape until the game closes. At each of the route's marks F8 saves the
# engine's screenshot (cvscreen_NNNNN.bmp), kept as xvfb_<mark>.bmp (and copied to
# $DM_XVFB_SHOTS when that names a folder). The game must close with code 0 and leave
# settings.ini with the pilot's one accomplished mission booked.
# Each of the route's waits is a wait for what the game reports on its debug channel
# (DRAVIMONT_DEBUG_OUTPUT=1, its standard error): the screen shown, the menu's page
# shown, the home screen's tab, the dock taking input, the flight's end, the
# screenshot written. The bounds are generous; a loaded machine only takes longer.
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
# No key auto-repeat: F8 is held until its screenshot is written, which on a loaded
# machine can outlast the repeat delay, and every repeat would write another one.
start_xvfb -r

(cd "$work/run" && DRAVIMONT_DEBUG_OUTPUT=1 exec timeout --foreground -k 5 600 "$game") >"$work/game.log" 2>&1 &
bg_pid=$!
find_game_window
game_pid=$(pgrep -P "$bg_pid")
[ -n "$game_pid" ] || fail "no game process under $bg_pid"
timeout -k 2 10 xdotool windowfocus --sync "$window" || fail "cannot focus the window"

# The game's line that each of the route's waits stands for.
reported_line() {
  case "$1" in
    Menu|Home|ShipSelect|Battle|Debriefing) echo "screen: $1" ;;
    "the main page"|"the main page again") echo "menu: page MAIN" ;;
    "the pilots"|"the pilot made"|"the pilots again") echo "menu: page SELECTPILOT" ;;
    "the new pilot's page") echo "menu: page ADDPILOT" ;;
    "the missions tab") echo "home: tab 0 page *MISSION" ;;
    "the dock takes input") echo "dock: takes input" ;;
    "the flight's end") echo "screen: Debriefing" ;;
    *) return 1 ;;
  esac
}
key_name() {
  case "$1" in
    13) echo Return ;; 27) echo Escape ;; 32) echo space ;;
    *) printf "\\$(printf %03o "$1")" ;;
  esac
}

# Lines of the game's log that the waits have used: each wait takes the first line
# after the one the last wait found, as the route's states come one after the other.
seen=0
# wait_line LINE WHAT [INSTEAD]: waits (up to 300 s, while the game runs) for LINE
# after the last line found; fails when the line INSTEAD comes first.
wait_line() {
  local found end=$((SECONDS + 300))
  while :; do
    found=$(awk -v from="$seen" -v want="$1" -v instead="${3:-}" \
      'NR > from && ($0 == want || (instead != "" && $0 == instead)) { print NR ":" $0; exit }' "$work/game.log")
    if [ -n "$found" ]; then
      [ "${found#*:}" = "$1" ] || fail "$2: the game reported \"${found#*:}\""
      seen=${found%%:*}
      return 0
    fi
    kill -0 "$bg_pid" 2>/dev/null || fail "the game ended before $2"
    [ "$SECONDS" -lt "$end" ] || fail "the game did not report $2 (\"$1\") within 300 s"
    sleep 0.1
  done
}

shots=0
while read -r what rest; do
  case "$what" in
    tap) click_at ${rest% *} ${rest#* } ;;
    key) timeout -k 2 10 xdotool key --window "$window" "$(key_name "$rest")" || fail "key $rest" ;;
    wait) sleep "$(awk "BEGIN { print $rest / 1000 }")" ;;  # the route's own pause before a mark
    until|when)
      line=$(reported_line "$rest") || fail "no reported state stands for the route's \"$rest\""
      if [ "$rest" = "the flight's end" ]; then
        # The flight ends in the debriefing, not in the end menu; the route's next
        # step waits for the same debriefing.
        wait_line "$line" "$rest" "battle: end menu"
        seen=$((seen - 1))
      else
        wait_line "$line" "$rest"
      fi
      ;;
    mark)
      # The screenshot is written at the next paint after F8 goes down; F8 goes up only
      # once it is whole, since its release reaches the screen (on the debriefing it is
      # the key release that goes home, before the route's own key, which home ignores).
      timeout -k 2 10 xdotool keydown --window "$window" F8 || fail "F8"
      shots=$((shots + 1))
      shot=$(printf "cvscreen_%05d.bmp" "$shots")  # numbered from 1
      wait_line "screenshot: $shot" "the screenshot at $rest"
      [ -s "$work/run/$shot" ] || fail "F8 saved no screenshot at $rest"
      timeout -k 2 10 xdotool keyup --window "$window" F8 || fail "F8 up"
      mv "$work/run/$shot" "$work/xvfb_$rest.bmp"
      [ -n "${DM_XVFB_SHOTS:-}" ] && [ -d "$DM_XVFB_SHOTS" ] && cp "$work/xvfb_$rest.bmp" "$DM_XVFB_SHOTS/"
      echo "screenshot at $rest"
      ;;
  esac
done <"$work/route.txt"

# The route's last Escape quits: the exit sequence plays and the game closes.
wait_game_end 120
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
