#!/usr/bin/env bash
# The idle cost of a game's main menu in a window under a virtual X server, beside
# the bare SDL program that shows a new frame of the game's size every 15 ms
# (bench_baresdl), measured in the same run: both run at the same time on the same
# server, and each one's CPU time (user + system, from /proc) over the same fixed
# interval is printed as a share of one core, with their ratio, and the game's peak
# resident memory so far (VmHWM). A benchmark, not a test: run it by hand on a
# Release build. WINDOW_CPU_GAME=2 measures the second game (window_cpu2.sh); the
# first game is the default.
# Usage: window_cpu.sh DRAVIMONT SAMPLEDATA BARESDL [SECONDS] [ROUNDS]
set -u
game=$(realpath "$1")
sampledata=$(realpath "$2")
bare=$(realpath "$3")
seconds=${4:-20}
rounds=${5:-3}
game_number=${WINDOW_CPU_GAME:-1}
case "$game_number" in
  1) title="Dravimont: The Vessaric Accord"; frame=(480 272) ;;
  2) title="Dravimont 2"; frame=(480 640) ;;
  *) echo "WINDOW_CPU_GAME is 1 or 2, not $game_number"; exit 2 ;;
esac
source "$(dirname "${BASH_SOURCE[0]}")/probe_lib.sh"
need_xvfb
probe_workspace
bare_pid=""
trap '[ -n "$bare_pid" ] && kill "$bare_pid" 2>/dev/null; probe_cleanup' EXIT
start_xvfb
"$sampledata" "$work/data" --game "$game_number" --zip >"$work/sampledata.log" 2>&1 || fail "sampledata failed"

ticks=$(getconf CLK_TCK)
cpu() { awk '{print $14 + $15}' "/proc/$1/stat"; }
for round in $(seq "$rounds"); do
  # The bare program opens first: the window opened last takes the focus, and the
  # game pauses without it.
  "$bare" 0 "${frame[@]}" >"$work/bare.log" 2>&1 &
  bare_pid=$!
  (cd "$work/data" && exec "$game") >"$work/game.log" 2>&1 &
  game_pid=$!
  bg_pid=$game_pid
  fail_log="$work/game.log"
  find_game_window "$title"
  timeout -k 2 10 xdotool windowfocus --sync "$window" || fail "cannot focus the window"
  sleep 10  # the start-up pictures end and the menu is shown
  [ -n "${WINDOW_CPU_SHOT:-}" ] && import -window root "$WINDOW_CPU_SHOT.$round.png"
  kill -0 "$game_pid" 2>/dev/null || fail "the game ended early"
  game0=$(cpu "$game_pid"); bare0=$(cpu "$bare_pid")
  sleep "$seconds"
  game1=$(cpu "$game_pid"); bare1=$(cpu "$bare_pid")
  peak=$(awk '/^VmHWM:/ {print $2}' "/proc/$game_pid/status")
  kill "$bare_pid" "$game_pid" 2>/dev/null
  wait "$game_pid" "$bare_pid" 2>/dev/null
  awk -v g=$((game1 - game0)) -v b=$((bare1 - bare0)) -v t="$ticks" -v s="$seconds" -v r="$round" -v p="$peak" 'BEGIN {
    gp = 100 * g / t / s; bp = 100 * b / t / s
    printf "round %d: menu %.2f %% of a core, bare SDL %.2f %%, ratio %.2f; menu peak RSS %.1f MB\n",
      r, gp, bp, (b > 0 ? g / b : 0), p / 1024 }'
done
