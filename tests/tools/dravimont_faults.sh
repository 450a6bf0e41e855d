#!/usr/bin/env bash
# A game's program started as a player would, headless (DRAVIMONT_HEADLESS=1
# set here: the real clock) and without a display: a folder without game data, no
# display at all, a second copy in the folder of a running one, SIGTERM and SIGINT,
# and a copy killed without a word whose lock must not block the next.
# Usage: dravimont_faults.sh PROGRAM SAMPLEDATA [GAME]  (GAME 1, the default, or 2)
set -u
game=$(realpath "$1")
sampledata=$(realpath "$2")
number=${3:-1}
run_game="scripts/run-game.sh writes"
[ "$number" = 2 ] && run_game="scripts/run-game.sh 2 writes"
source "$(dirname "${BASH_SOURCE[0]}")/probe_lib.sh"
probe_workspace
export DRAVIMONT_HEADLESS=1 DRAVIMONT_NOBOX=1
unset DISPLAY WAYLAND_DISPLAY

# run FOLDER LOG [ENV...]: the game in FOLDER in the foreground; its exit code in $code.
run() {
  local folder=$1 log=$2
  shift 2
  (cd "$folder" && exec env "$@" timeout -k 5 300 "$game") >"$log" 2>&1
  code=$?
}

# An empty folder: the report says there is no game data and how to make it. (The
# second game's screens read no file yet: its start has nothing to miss.)
mkdir -p "$work/empty"
if [ "$number" = 1 ]; then
  run "$work/empty" "$work/empty.log"
  fail_log="$work/empty.log"
  [ "$code" = 1 ] || fail "an empty folder ended with code $code"
  grep -q "This folder holds no game data" "$work/empty.log" || fail "no word about the missing data"
  grep -q "$run_game the sample data set" "$work/empty.log" || fail "no word on how to make it"
fi

# No display and not asked for headless: said, code 1, not run unseen.
run "$work/empty" "$work/nodisplay.log" -u DRAVIMONT_HEADLESS
fail_log="$work/nodisplay.log"
[ "$code" = 1 ] || fail "without a display the game ended with code $code"
grep -q "^No display: neither DISPLAY nor WAYLAND_DISPLAY is set" "$work/nodisplay.log" || fail "no word about the display"

timeout -k 5 600 "$sampledata" "$work/data" --game "$number" --zip >/dev/null || fail "sampledata failed"

# The screen the game shows once it has started (it names each screen it shows on
# its debug channel, standard error here).
menu_screen=Menu
[ "$number" = 2 ] && menu_screen=MENUSCREEN

# start_game LOG: the game in the data folder in the background ($bg_pid, the game
# itself $game_pid), waited for until it shows its menu: it then holds the folder's
# lock and runs its message loop.
start_game() {
  # timeout only bounds a run that never closes: the test asks the game itself (stop_game).
  (cd "$work/data" && DRAVIMONT_DEBUG_OUTPUT=1 exec timeout --foreground -k 90 300 "$game") >"$1" 2>&1 &
  bg_pid=$!
  fail_log=$1
  wait_for_screen "$1" "$menu_screen"
}

# stop_game SIGNAL [TIMES]: SIGNAL sent to the game itself, TIMES times at once (once by
# default): once as a user's kill or a service manager sends it, twice as a terminal
# sends it to the process and to its group, which the game takes as one close request.
# Never through timeout, which would follow it with a SIGCONT (see probe_lib.sh). The
# game must close by itself within 60 s; its code in $code.
stop_game() {
  local pids=()
  for _ in $(seq "${2:-1}"); do pids+=("$game_pid"); done
  kill "-$1" "${pids[@]}"
  wait_game_end 60
}

start_game "$work/first.log"
run "$work/data" "$work/second.log"
fail_log="$work/second.log"
[ "$code" = 1 ] || fail "a second copy in the folder ended with code $code"
grep -q "another copy of the game is running in this folder (process" "$work/second.log" || fail "the second copy did not say why"
fail_log="$work/first.log"
stop_game TERM
[ "$code" = 0 ] || fail "SIGTERM closed the game with code $code, not as its close button does"

# A copy killed without a word: its lock goes with it.
start_game "$work/killed.log"
kill -KILL "$game_pid"
wait "$bg_pid" 2>/dev/null
bg_pid=""
start_game "$work/third.log"
fail_log="$work/third.log"
stop_game INT 2
[ "$code" = 0 ] || fail "SIGINT closed the game with code $code"
echo "PASS"
