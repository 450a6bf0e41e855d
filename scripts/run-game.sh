#!/usr/bin/env bash
# Builds the programs (optimised) and runs the first game.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDM_TESTS=OFF
cmake --build build
if [ -x build/apps/dravimont ]; then
  exec build/apps/dravimont "$@"
fi
echo "No game is built yet: the engine libraries were built, the game programs come later."
