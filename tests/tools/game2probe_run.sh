#!/usr/bin/env bash
# Runs the second game's probe headless in a fresh folder: the start into
# "MENUSCREEN", one frame of it, the window's close; the program must end with code 0,
# pass its checks and leave the frame, a 480 x 640 BMP, where it ran.
# Usage: game2probe_run.sh PROGRAM
set -u
source "$(dirname "${BASH_SOURCE[0]}")/probe_lib.sh"
probe=$(realpath "$1")
probe_workspace
fail_log="$work/probe.log"
mkdir "$work/run" "$work/tmp"
(cd "$work/run" && TMPDIR="$work/tmp" DRAVIMONT_HEADLESS=1 exec timeout -k 5 120 "$probe") \
  >"$work/probe.log" 2>&1 || fail "exit code $?"
cat "$work/probe.log"
grep -qx "game2probe: PASS" "$work/probe.log" || fail "no PASS"
frame="$work/run/game2probe_menu.bmp"
[ -s "$frame" ] || fail "no frame menu"
read -r width height < <(od -An -t d4 -j 18 -N 8 "$frame")
[ "$width" = 480 ] && [ "${height#-}" = 640 ] || fail "the frame is ${width}x${height}"
# Only the frame is left where it ran; its data set's folder is gone.
[ "$(ls "$work/run")" = "game2probe_menu.bmp" ] || fail "left behind: $(ls "$work/run")"
[ -z "$(ls "$work/tmp")" ] || fail "the data set's folder is left: $(ls "$work/tmp")"
echo "PASS"
