#!/usr/bin/env bash
# The second game's settings file as a player meets its faults, in a real window
# under a virtual X server, on the sample set as one data.zip:
# - a damaged gamesettings.ini (its second pilot line all numbers): the start says in
#   one report that the line is skipped and the file as it was is kept as
#   gamesettings.ini.damaged, which holds it byte for byte; Profile lists the pilots
#   after the skipped line (TAMSIN and KESTREL selected by Down);
# - a read-only folder and a full disk (each its own file system in a private mount
#   namespace: a read-only bind mount, a small tmpfs filled to its last byte): a new
#   pilot "AD" made on Profile and Profile left (which saves): the game reports that
#   gamesettings.ini could not be saved, with the reason, goes on to the main page,
#   keeps the old file whole and leaves no temporary file; 1 then quits with code 0.
# Every step waits for what the game reports on its debug channel, never for a time.
# Usage: dravimont2_settings_xvfb.sh DRAVIMONT2 SAMPLEDATA
# Exit 77 (skipped) when Xvfb or xdotool is missing or no file system can be mounted.
set -u
if [ "${DM_FAULTS_NAMESPACE:-}" != 1 ]; then
  command -v Xvfb >/dev/null && command -v xdotool >/dev/null || { echo "Xvfb or xdotool missing: skipped"; exit 77; }
  # Root mounts in a mount namespace of its own; anyone else in a user namespace too.
  for how in "-m" "-rm"; do
    if unshare $how --propagation private sh -c 'd=$(mktemp -d) && mount -t tmpfs -o size=64k tmpfs "$d" && umount "$d" && rmdir "$d"' 2>/dev/null; then
      DM_FAULTS_NAMESPACE=1 exec unshare $how --propagation private bash "$0" "$@"
    fi
  done
  echo "no file system can be mounted here: skipped"
  exit 77
fi

game=$(realpath "$1")
sampledata=$(realpath "$2")
source "$(dirname "${BASH_SOURCE[0]}")/probe_lib.sh"
source "$(dirname "${BASH_SOURCE[0]}")/window2_lib.sh"
probe_workspace
mounts=()
# The mounts go before the folder does (a read-only one could not be emptied).
trap 'for m in "${mounts[@]}"; do umount "$m" 2>/dev/null; done; probe_cleanup' EXIT
timeout -k 5 600 "$sampledata" "$work/sample" --game 2 --zip >/dev/null || fail "sampledata failed"
start_xvfb

# The sample's four pilots, each line whole; ActPilot 0, the main page first.
zeros=",0,0,0,0,0,0,0,0,0,0,0,0,0"
settings() {
  printf '[SETTINGS]\nActPilot=0\nFirstRun=0\n\n[PILOTS]\nPilot="VESNA",0%s\n%s\nPilot="TAMSIN",2%s\nPilot="KESTREL",3%s\n' \
    "$zeros" "$1" "$zeros" "$zeros"
}

# play FOLDER NAME: the game in FOLDER in a window, its log $work/NAME.log, waited for
# until its main page shows its entries; then on to Profile.
play() {
  game_log="$work/$2.log"
  fail_log="$game_log"
  (cd "$1" && DRAVIMONT_DEBUG_OUTPUT=1 exec timeout --foreground -k 5 400 "$game") >"$game_log" 2>&1 &
  bg_pid=$!
  find_game_window "Dravimont 2"
  wait_line "main: entries shown"
  game_pid=$(pgrep -P "$bg_pid")
  key Down Down Return
  wait_line "page: PILOT"
}

# quit: 1 on the main page plays the exit picture and ends the game with code 0.
quit() {
  key 1
  wait_game_end 120
  [ "$code" = 0 ] || fail "the game ended with code $code"
}

# A damaged file: reported and kept at the start, the pilots after the bad line kept.
mkdir "$work/damaged"
cp "$work/sample/data.zip" "$work/damaged/"
settings 'Pilot=0,0,0,0,0,0,0,0,0,0,0,0,0,0,0' >"$work/damaged/gamesettings.ini"
play "$work/damaged" damaged
report="gamesettings.ini: the file as it was is kept as gamesettings.ini.damaged (a save writes only what was read). Lines skipped: line 7 Pilot has no name text"
grep -qF "$report" "$game_log" || fail "no report of the damaged file"
cmp -s "$work/damaged/gamesettings.ini.damaged" <(settings 'Pilot=0,0,0,0,0,0,0,0,0,0,0,0,0,0,0') ||
  fail "gamesettings.ini.damaged is not the file as it was"
key Down
wait_line "pilot: TAMSIN selected"
key Down
wait_line "pilot: KESTREL selected"
key Left
wait_line "page: MAIN" 2
quit
[ "$(grep -c "^Pilot=" "$work/damaged/gamesettings.ini")" = 3 ] || fail "the save did not keep the three pilots read"
cmp -s "$work/damaged/gamesettings.ini.damaged" <(settings 'Pilot=0,0,0,0,0,0,0,0,0,0,0,0,0,0,0') ||
  fail "the save changed the copy"

# save_fails FOLDER NAME REASON: a new pilot "AD" in slot 1, Profile left: the save
# fails with REASON, said at once, the old file whole; the game goes on and quits.
save_fails() {
  local before=$work/$2.before
  cp "$1/gamesettings.ini" "$before"
  play "$1" "$2"
  key 4 Down Return 3 4
  wait_line "pilot: AD made in slot 1"
  key Left
  wait_line "page: MAIN" 2
  grep -qF "gamesettings.ini could not be saved ($3): the options and pilots changed since the last save are lost when the game ends." \
    "$game_log" || fail "no report of the failed save"
  quit
  cmp -s "$1/gamesettings.ini" "$before" || fail "the old gamesettings.ini was changed"
  [ ! -e "$1/gamesettings.ini.tmp" ] || fail "a temporary file was left"
}

# A read-only folder.
mkdir "$work/readonly"
cp "$work/sample/data.zip" "$work/readonly/"
settings 'Pilot="ORLIK",1'"$zeros" >"$work/readonly/gamesettings.ini"
mount --bind "$work/readonly" "$work/readonly" && mounts+=("$work/readonly") &&
  mount -o remount,bind,ro "$work/readonly" || fail "the folder cannot be made read-only"
touch "$work/readonly/probe" 2>/dev/null && fail "the read-only folder takes files"
save_fails "$work/readonly" readonly "Read-only file system"

# A full disk: a tmpfs just big enough for the data, then filled.
mkdir "$work/full"
size_kb=$(( $(stat -c %s "$work/sample/data.zip") / 1024 + 256 ))
mount -t tmpfs -o "size=${size_kb}k" tmpfs "$work/full" && mounts=("$work/full" "${mounts[@]}") ||
  fail "no tmpfs can be mounted"
cp "$work/sample/data.zip" "$work/full/"
settings 'Pilot="ORLIK",1'"$zeros" >"$work/full/gamesettings.ini"
dd if=/dev/zero of="$work/full/filler" bs=4k 2>/dev/null
dd if=/dev/zero of="$work/full/filler2" bs=1 2>/dev/null
save_fails "$work/full" full "No space left on device"
echo "PASS"
