#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer and runs all tests,
# after checking the library layers (no cycle, nothing uses a higher layer).
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DDM_SANITIZE=ON -DDM_WERROR=ON -DDM_BENCH=OFF
scripts/check-layers.sh build-test
cmake --build build-test
ctest --test-dir build-test --output-on-failure -j "$(nproc)"
