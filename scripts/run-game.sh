#!/usr/bin/env bash
# Usage: scripts/run-game.sh [1|2] [arguments for the game]
# Builds the programs (optimised), writes the game's sample data set as data.zip into
# its folder when that folder does not exist yet (data/ for the first game, data2/
# for the second), and runs the game there (the game reads its files from, and
# writes its settings file and logs into, the working directory).
set -euo pipefail
cd "$(dirname "$0")/.."
game=1
case "${1:-}" in
  1|2) game=$1; shift ;;
esac
if [ "$game" = 2 ]; then
  program=dravimont2 folder=data2
else
  program=dravimont folder=data
fi
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDM_TESTS=OFF
cmake --build build --target "$program" sampledata
if [ ! -d "$folder" ]; then
  echo "Writing the sample data set into $folder/data.zip"
  rm -rf "$folder.partial"
  build/tools/sampledata/sampledata "$folder.partial" --game "$game" --zip
  mv "$folder.partial" "$folder"
fi
cd "$folder"
exec "../build/apps/$program/$program" "$@"
