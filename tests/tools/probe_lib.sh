# Steps the probe scripts share; sourced, not run. It gives:
#   probe_workspace        a fresh folder in $work, removed on exit together with the
#                          program in $bg_pid and the X server that start_xvfb started
#   fail MESSAGE           prints "FAIL: MESSAGE" and the file named by $fail_log (when
#                          set and present), then exits 1
#   need_xvfb              exits 77 (skipped) when Xvfb or xdotool is missing
#   start_xvfb [ARG...]    a virtual X server in $DISPLAY (given the extra Xvfb
#                          arguments), with the environment of a real window: no
#                          headless backend or scale, no message box, SDL's dummy
#                          audio driver, no leak report for the X libraries
#   find_game_window [T]   $window: the game's window (titled T, the first game's title
#                          by default), waited for up to 120 s
#   wait_for_file FILE WHAT  waits (up to 300 s, while the program in $bg_pid runs)
#                          until FILE is written, else fails naming WHAT
#   wait_for_screen LOG SCREEN  waits (up to 240 s, while the program in $bg_pid runs)
#                          until the game started with DRAVIMONT_DEBUG_OUTPUT=1 and its
#                          standard error in LOG names SCREEN as shown ("screen: SCREEN"),
#                          else fails; sets $game_pid, the game under timeout in $bg_pid
#   wait_game_end SECONDS  waits for $bg_pid with wait (a polled process number may be
#                          reused) and puts its exit code in $code; the game still there
#                          after SECONDS is described, killed, and fails
#   click_at X Y           presses and releases the left button at (X, Y) in $window
# The bounds are generous: a loaded machine only makes the waits longer.
#
# A program started in the background runs under `timeout --foreground`, and a test
# that asks it to close signals the program itself ($game_pid). Without --foreground,
# timeout hands a signal it gets (the clean-up's, or its own at the time limit) to the
# program and to its process group and then sends SIGCONT to both; a SIGCONT that lands
# while the leak checker's exit scan stops the program's threads undoes that stop, and
# the scan waits for it for ever, its thread spinning. With --foreground, timeout hands
# the signal to the program alone and sends no SIGCONT.

probe_workspace() {
  work=$(mktemp -d)
  bg_pid=""
  xvfb_pid=""
  trap probe_cleanup EXIT
}

probe_cleanup() {
  [ -n "$bg_pid" ] && kill "$bg_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}

fail() {
  echo "FAIL: $*"
  [ -n "${fail_log:-}" ] && [ -f "$fail_log" ] && cat "$fail_log"
  exit 1
}

need_xvfb() {
  command -v Xvfb >/dev/null && command -v xdotool >/dev/null || { echo "Xvfb or xdotool missing: skipped"; exit 77; }
}

start_xvfb() {
  need_xvfb
  Xvfb -displayfd 3 "$@" -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
  xvfb_pid=$!
  for _ in $(seq 600); do [ -s "$work/display" ] && break; sleep 0.1; done
  [ -s "$work/display" ] || fail "Xvfb did not start"
  export DISPLAY=":$(head -n1 "$work/display")"
  unset WAYLAND_DISPLAY DRAVIMONT_HEADLESS DRAVIMONT_SCALE
  export DRAVIMONT_NOBOX=1          # never a blocking message box
  export SDL_AUDIODRIVER=dummy      # sound plays through SDL without a sound card
  # The X and GL libraries that SDL loads keep blocks for the whole process that the
  # leak checker cannot attribute; the engine's own code is leak-checked by the unit tests.
  export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
}

find_game_window() {
  local title="${1:-Dravimont: The Vessaric Accord}"
  window=$(timeout -k 2 120 xdotool search --sync --name "^${title}\$" | head -n1)
  [ -n "$window" ] || fail "no window titled \"$title\""
}

click_at() {
  timeout -k 2 10 xdotool mousemove --window "$window" "$1" "$2" || fail "cannot move to $1,$2"
  sleep 0.3
  timeout -k 2 10 xdotool mousedown 1
  sleep 0.3
  timeout -k 2 10 xdotool mouseup 1
}

wait_for_file() {
  for _ in $(seq 3000); do
    [ -s "$1" ] && return 0
    [ -n "$bg_pid" ] && ! kill -0 "$bg_pid" 2>/dev/null && break
    sleep 0.1
  done
  [ -s "$1" ] || fail "never reached: $2"
}

wait_for_screen() {
  for _ in $(seq 2400); do
    grep -qx "screen: $2" "$1" && break
    kill -0 "$bg_pid" 2>/dev/null || fail "the game ended by itself"
    sleep 0.1
  done
  grep -qx "screen: $2" "$1" || fail "the game did not show $2 within 240 s"
  game_pid=$(pgrep -P "$bg_pid")
  [ -n "$game_pid" ] || fail "no game process under $bg_pid"
}

wait_game_end() {
  local watch=$work/still-running.txt watcher
  rm -f "$watch"
  (sleep "$1"; [ -r "/proc/$game_pid/status" ] && { grep -E "^(Name|State)" "/proc/$game_pid/status";
    echo "wchan: $(cat "/proc/$game_pid/wchan")"; } >"$watch" && kill -KILL "$game_pid") >/dev/null 2>&1 &
  watcher=$!
  wait "$bg_pid"
  code=$?
  bg_pid=""
  kill $(pgrep -P "$watcher") "$watcher" 2>/dev/null
  wait "$watcher" 2>/dev/null
  [ -s "$watch" ] && { cat "$watch"; fail "the game still ran $1 s after it was asked to end"; }
  return 0
}
