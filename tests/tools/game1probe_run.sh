#!/usr/bin/env bash
# Runs the first game's probe headless in a fresh folder: the route through the
# start sequence into "Menu", a new pilot through the home screen and the dock to
# the launch and back, the exit sequence; the program must end with code 0, pass its
# checks, write its frames and leave settings.ini behind. With "debriefing": a new
# pilot goes home, a failed mission and the won last campaign mission are debriefed
# (the final screen with fireworks) and the game quits; settings.ini holds the pilot.
# With "campaign": the same route on the data set packed as data.zip, the flight
# going straight to the script's timer; settings.ini holds the won first mission.
# With "campaign-last": a pilot whose progress is 15 flies the campaign's last mission
# (the probe's pilot at the controls) to the final screen; settings.ini holds progress 16.
# With "missiles", "pickup", "carrier" or "ionlaser": that flight route (a campaign
# mission flown from a new pilot's home screen, the item's checks, the flight left
# from the pause menu and the game quit); settings.ini holds the pilot.
# With "scripted": missions 1 and 3 flown for their scripts' events (a top message,
# a ship attacked, two looks at the flight, an arrival that wins, a point reached, a
# heal orb's full repair), each checked as it fires.
# With "taps": a pilot tapped and another deleted, the home screen's keys and taps, the
# dock's ship keys and weapon slots, the stick dragged in flight, the debriefing's
# buttons; settings.ini holds the two pilots left.
# Usage: game1probe_run.sh PROGRAM [debriefing|campaign|campaign-last|missiles|pickup|carrier|ionlaser|scripted|taps]
set -u
source "$(dirname "${BASH_SOURCE[0]}")/probe_lib.sh"
probe=$(realpath "$1")
route=${2:-}
probe_workspace
fail_log="$work/probe.log"

marks="start splash menu homemails homemissions homepilot dockidle dockpanel dockweapon launch battle pause endmenu debriefed exit"
args=()
if [ "$route" = debriefing ]; then
  marks="debriefing final exit"
  args=(--debriefing)
elif [ "$route" = campaign ]; then
  marks="start splash menu homemails homemissions homepilot dockidle dockpanel dockweapon launch debriefed exit"
  args=(--campaign --zip)
elif [ "$route" = scripted ]; then
  marks="scripted_m01_end scripted_m01_debriefing scripted_m03_end scripted_m03_debriefing"
  args=(--scripted)
elif [ "$route" = campaign-last ]; then
  marks="campaign_m16_briefing campaign_m16_battle campaign_m16_final campaign_exit"
  args=(--campaign-all --from 15)
elif [ "$route" = missiles ]; then
  marks="missiles_dock missiles_bays missiles_seeker missiles_lock missiles_fired missiles_kill missiles_rocket flight_exit"
  args=(--flight missiles)
elif [ "$route" = pickup ]; then
  marks="pickup_hit pickup_mended flight_exit"
  args=(--flight pickup)
elif [ "$route" = carrier ]; then
  marks="carrier_turrets carrier_shieldhit carrier_rammed flight_exit"
  args=(--flight carrier)
elif [ "$route" = ionlaser ]; then
  marks="ionlaser_bay ionlaser_disabled flight_exit"
  args=(--flight ionlaser)
elif [ "$route" = taps ]; then
  marks="taps_pilotpicked taps_pilotdeleted taps_missions taps_cursorup taps_cursordown taps_pilottab taps_levelup
    taps_leveldown taps_shipright taps_slot2 taps_slot3 taps_shipleft taps_panelclosed taps_stick taps_debriefpaused
    taps_debriefgoeson taps_debriefreplay"
  args=(--taps)
fi
mkdir "$work/run" "$work/tmp"
(cd "$work/run" && TMPDIR="$work/tmp" DRAVIMONT_HEADLESS=1 exec timeout -k 5 600 "$probe" "${args[@]}") \
  >"$work/probe.log" 2>&1 || fail "exit code $?"
cat "$work/probe.log"
grep -qx "game1probe: PASS" "$work/probe.log" || fail "no PASS"
for mark in $marks; do
  [ -s "$work/run/game1probe_$mark.bmp" ] || fail "no frame $mark"
done
if [ "$route" = debriefing ] || [ "${args[0]:-}" = --flight ]; then
  grep -q '^Pilot1 = "PIR", "PROBE"' "$work/run/settings.ini" || fail "the pilot is not in settings.ini"
elif [ "$route" = taps ]; then
  # The deleted pilot is gone; the first flew the second mission, the last follows it.
  grep -q '^Pilot1 = "PIR", "ANNA", 0,' "$work/run/settings.ini" || fail "the first pilot is not in settings.ini"
  grep -q '^Pilot2 = "PIR", "CARL", 0,' "$work/run/settings.ini" || fail "the last pilot is not second in settings.ini"
  ! grep -q '"BRUNO"' "$work/run/settings.ini" || fail "the deleted pilot is still in settings.ini"
elif [ "$route" = scripted ]; then
  grep -q '^mission 1 (Cold Start):.* won by its event$' "$work/probe.log" || fail "mission 1 was not won by its arrival"
elif [ "$route" = campaign-last ]; then
  # Faction, name, lowest and chosen difficulty, rank, flown (a lost flight is flown
  # again), successful 1, failed, wasted 0, progress 16.
  grep -Eq '^Pilot1 = "PIR", "PROBE", [0-4], [0-4], [0-9]+, [0-9]+, 1, [0-9]+, 0, 16,' "$work/run/settings.ini" \
    || fail "settings.ini does not hold the campaign's end"
else
  grep -qx "SoundVolume = 2" "$work/run/settings.ini" || fail "settings.ini not written"
fi
# Only the frames and the settings are left where it ran; its data set's folder is gone.
others=$(ls -A "$work/run" | grep -v '^game1probe_[a-z0-9_]*\.bmp$' | grep -vx settings.ini)
[ -z "$others" ] || fail "files left in the working folder: $others"
[ -z "$(ls -A "$work/tmp")" ] || fail "temporary folder left: $(ls -A "$work/tmp")"
echo "PASS"
