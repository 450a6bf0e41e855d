#!/usr/bin/env bash
# Each program given, started with DISPLAY naming an X server that does not answer
# and not asked to run headless, must say on standard error that it cannot open a
# window and end with exit code 1 (not run unseen: the timeout would end it).
# Usage: unreachable_display.sh PROGRAM...
set -u
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
for program in "$@"; do
  program=$(realpath "$program")
  (cd "$work" && env -u DRAVIMONT_HEADLESS -u WAYLAND_DISPLAY DISPLAY=:9999 DRAVIMONT_NOBOX=1 \
     timeout -k 5 120 "$program") >"$work/out.log" 2>"$work/err.log"
  code=$?
  if [ "$code" != 1 ]; then
    echo "FAIL: $(basename "$program") ended with code $code"; cat "$work/out.log" "$work/err.log"; status=1
  elif ! grep -q '^Cannot open a window on display ":9999"' "$work/err.log"; then
    echo "FAIL: $(basename "$program") did not say why"; cat "$work/err.log"; status=1
  fi
done
[ "$status" = 0 ] && echo "PASS"
exit "$status"
