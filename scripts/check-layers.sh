#!/usr/bin/env bash
# Checks the library layers: no cycle in the CMake target graph, no library
# linking and no file including a folder of a higher layer, and neither game
# using the other (scripts/check_layers.py; tests/scripts plants each refused use).
# Usage: scripts/check-layers.sh [BUILD_DIR]  (an already configured build folder, default build-test)
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build-test}"
dot_dir="$(mktemp -d)"
trap 'rm -rf "$dot_dir"' EXIT
cmake -S . -B "$build" --graphviz="$dot_dir/targets.dot" > /dev/null
python3 scripts/check_layers.py . "$dot_dir/targets.dot"
