#!/usr/bin/env bash
# Builds the programs (optimised) and runs the first game once it exists; until
# then it says what can be run today.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDM_TESTS=OFF
cmake --build build
if [ -x build/apps/dravimont ]; then
  exec build/apps/dravimont "$@"
fi
cat <<TEXT

No game is built yet. What can be run today (each probe answers --help; with
DRAVIMONT_HEADLESS=1 it runs without a window):
  build/tools/gameframeprobe/gameframeprobe   the first game's start-up and exit sequence on generated data
  build/tools/uiprobe/uiprobe                 the sample menu pages, clicked through (frames as uiprobe_NNN.bmp)
  build/tools/windowprobe/windowprobe         an empty game window: F4 pause, F5 slow, F9 debug console
  build/tools/vasm/vasm [-g] [-o OUTPUT] INPUT   the script assembler
  build/tools/sampledata/sampledata FOLDER [--game 1|2]   writes the sample data set
TEXT
