#!/usr/bin/env bash
# Each probe given answers --help with its usage text and exit code 0, and writes
# nothing.
# Usage: probe_usage.sh PROGRAM...
set -u
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
for program in "$@"; do
  program=$(realpath "$program")
  name=$(basename "$program")
  out=$(cd "$work" && DRAVIMONT_HEADLESS=1 timeout -k 5 30 "$program" --help)
  code=$?
  if [ "$code" != 0 ] || ! grep -q "^Usage: $name" <<<"$out"; then
    echo "FAIL: $name --help (code $code): $out"; status=1
  fi
  if [ -n "$(ls -A "$work")" ]; then
    echo "FAIL: $name --help wrote $(ls -A "$work")"; status=1
    rm -rf "${work:?}"/*
  fi
done
[ "$status" = 0 ] && echo "PASS"
exit "$status"
