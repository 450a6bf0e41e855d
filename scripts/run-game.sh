#!/usr/bin/env bash
# Builds the programs (optimised), writes the sample data set as run/data.zip when
# it is missing, and runs the first game in run/ in a window (the game reads its
# files from data.zip there and writes settings.ini and its logs beside it).
# Arguments are passed to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDM_TESTS=OFF
cmake --build build --target dravimont sampledata
mkdir -p run
if [ ! -f run/data.zip ]; then
  echo "Writing the sample data set into run/data.zip"
  rm -rf run/data.partial
  build/tools/sampledata/sampledata run/data.partial --game 1
  mv run/data.partial/data.zip run/data.zip
  rmdir run/data.partial
fi
cd run
exec ../build/apps/dravimont/dravimont "$@"
