#!/usr/bin/env bash
# Builds the programs (optimised), writes the sample data set as data/data.zip when
# that folder does not exist yet, and runs the first game there (the game reads its
# files from, and writes settings.ini and its logs into, the working directory).
# Arguments are passed to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDM_TESTS=OFF
cmake --build build --target dravimont sampledata
if [ ! -d data ]; then
  echo "Writing the sample data set into data/data.zip"
  rm -rf data.partial
  build/tools/sampledata/sampledata data.partial --game 1 --zip
  mv data.partial data
fi
cd data
exec ../build/apps/dravimont/dravimont "$@"
