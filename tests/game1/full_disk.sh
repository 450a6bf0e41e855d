#!/usr/bin/env bash
# Runs the game class's full-disk test in a small file system of its own: a 64 KB
# tmpfs mounted in a private mount namespace (needs root or a user namespace that
# may mount); skipped (77) where such a file system cannot be made.
# Usage: full_disk.sh TEST_GAME1
set -u
program=$(realpath "$1")
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
if ! unshare -m --propagation private sh -c "mount -t tmpfs -o size=64k tmpfs '$dir'" 2>/dev/null; then
  echo "no small file system can be mounted here: skipped"
  exit 77
fi
unshare -m --propagation private bash -c '
  mount -t tmpfs -o size=64k tmpfs "$1" || exit 77
  cd "$1" && exec env TMPDIR="$1" DM_SMALL_FILESYSTEM=1 DRAVIMONT_HEADLESS=1 "$2" \
    --gtest_filter=GameTest.AFullDiskLeavesTheOldFilesWhole
' _ "$dir" "$program" >"$dir.log" 2>&1
code=$?
cat "$dir.log"
if [ "$code" = 0 ] && ! grep -q "^\[  PASSED  \] 1 test" "$dir.log"; then echo "FAIL: the test did not run"; code=1; fi
rm -f "$dir.log"
exit "$code"
