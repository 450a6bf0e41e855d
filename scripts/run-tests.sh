#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer and runs all tests,
# after checking the library layers (no cycle, nothing uses a higher layer).
# Compiled with clang and linked with lld: under the sanitizers clang compiles the
# sources in well under half GCC's time, and lld links a test program with a quarter of
# the linker's CPU (the top README gives the figures).
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DDM_SANITIZE=ON -DDM_WERROR=ON -DDM_BENCH=OFF \
      -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_EXE_LINKER_FLAGS=-fuse-ld=lld
scripts/check-layers.sh build-test
cmake --build build-test
ctest --test-dir build-test --output-on-failure -j "$(nproc)"
