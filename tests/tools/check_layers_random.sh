#!/usr/bin/env bash
# The layer check refuses the C library's rand and srand in the engine and the
# games: each call planted in a scratch copy of the tree fails the check, while the
# names in comments, texts, members and the engine's own CvRand pass.
# Usage: check_layers_random.sh SOURCE_DIR
set -u
root=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
: > "$work/empty.dot"
status=0

# A scratch tree of the folders planted in, with one file each.
scratch() {
  rm -rf "$work/tree"
  mkdir -p "$work/tree/objects" "$work/tree/game1" "$work/tree/base/libc"
  cp "$root/scripts/check_layers.py" "$work/check_layers.py"
}

expect() {  # expect pass|fail FILE TEXT
  scratch
  printf '%s\n' "$3" > "$work/tree/$2"
  python3 "$work/check_layers.py" "$work/tree" "$work/empty.dot" > "$work/out" 2>&1
  local code=$?
  if [ "$1" = fail ] && { [ "$code" = 0 ] || ! grep -q "C library" "$work/out"; }; then
    echo "FAIL: not refused in $2: $3"; cat "$work/out"; status=1
  elif [ "$1" = pass ] && [ "$code" != 0 ]; then
    echo "FAIL: refused in $2: $3"; cat "$work/out"; status=1
  fi
}

expect fail objects/zvscene.cpp 'int Pick(int n) { return std::rand() % n; }'
expect fail game1/zvgame.cpp 'void Seed() { srand(7); }'
expect fail base/libc/cvrandom.h 'inline int Roll() { return ::rand(); }'
expect fail game1/zvbattle.cpp 'int k = std :: rand ();'
expect pass objects/zvdrift.h '// each axis is CvRand() << 4, never rand()'
expect pass objects/zvtext.cpp 'const char* t = "srand(1)"; int k = CvRand() + CvSrand(2);'
expect pass game1/zvdice.cpp 'int Roll(Dice& d) { return d.rand() + d->srand() + Dice::rand() + my_rand(); }'

# The tree as it is passes this part of the check.
python3 "$root/scripts/check_layers.py" "$root" "$work/empty.dot" > "$work/out" 2>&1
if grep -q "C library" "$work/out"; then
  echo "FAIL: the tree calls the C library's generator:"; grep "C library" "$work/out"; status=1
fi
[ "$status" = 0 ] && echo "PASS"
exit "$status"
