#!/usr/bin/env bash
# Runs the game-frame probe in a fresh folder.
#   gameframeprobe_run.sh PROBE headless   the whole start-up and exit on the headless
#                                          backend (manual clock, silent sound)
#   gameframeprobe_run.sh PROBE xvfb       the same in a real window under a virtual X
#                                          server with SDL's dummy audio driver, then a
#                                          second run that Escape ends during the start
# Exit 77 (skipped) when Xvfb or xdotool is missing for the xvfb mode.
set -u
probe=$(realpath "$1")
mode=$2

work=$(mktemp -d)
xvfb_pid=""
probe_pid=""
cleanup() {
  [ -n "$probe_pid" ] && kill "$probe_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; [ -f "$work/probe.log" ] && cat "$work/probe.log"; exit 1; }

if [ "$mode" = headless ]; then
  mkdir "$work/run" "$work/tmp"
  (cd "$work/run" && TMPDIR="$work/tmp" DRAVIMONT_HEADLESS=1 exec timeout -k 5 60 "$probe") >"$work/probe.log" 2>&1 \
    || fail "exit code $?"
  cat "$work/probe.log"
  grep -qx "gameframeprobe: PASS" "$work/probe.log" || fail "no PASS"
  # The data set went into a temporary folder, which is gone again.
  [ -z "$(ls -A "$work/run")" ] || fail "files left in the working folder: $(ls -A "$work/run")"
  [ -z "$(ls -A "$work/tmp")" ] || fail "temporary folder left: $(ls -A "$work/tmp")"
  exit 0
fi

command -v Xvfb >/dev/null && command -v xdotool >/dev/null || { echo "Xvfb or xdotool missing: skipped"; exit 77; }
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || fail "Xvfb did not start"
export DISPLAY=":$(head -n1 "$work/display")"
unset WAYLAND_DISPLAY DRAVIMONT_HEADLESS
export DRAVIMONT_NOBOX=1          # never a blocking message box
export SDL_AUDIODRIVER=dummy
# The X libraries that SDL loads keep blocks the leak checker cannot attribute;
# the engine's own code is leak-checked by the unit tests.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

# The whole sequence: about 4 s of start-up, the first screen, 3.5 s of exit.
mkdir "$work/run"
(cd "$work/run" && exec timeout -k 5 60 "$probe") >"$work/probe.log" 2>&1 || fail "exit code $?"
cat "$work/probe.log"
grep -qx "gameframeprobe: PASS" "$work/probe.log" || fail "no PASS"

# Escape during the start sequence closes the program.
mkdir "$work/escape"
(cd "$work/escape" && exec timeout -k 5 60 "$probe" escape) >"$work/probe.log" 2>&1 &
probe_pid=$!
title="Dravimont: The Vessaric Accord"
window=$(timeout -k 2 20 xdotool search --sync --name "^${title}\$" | head -n1)
[ -n "$window" ] || fail "no window titled \"$title\""
timeout -k 2 10 xdotool windowfocus --sync "$window" || fail "cannot focus the window"
sleep 0.5
timeout -k 2 10 xdotool key Escape
wait "$probe_pid"
code=$?
probe_pid=""
cat "$work/probe.log"
[ "$code" = 0 ] || fail "escape run: exit code $code"
echo "PASS"
