#!/usr/bin/env bash
# Sets up, builds every test program and fuzz target with the sanitizers, and runs them all.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
export CC=clang CXX=clang++
cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZAN_SANITIZE=ON -DZAN_BUILD_TESTS=ON >/dev/null
cmake --build build/test
# The online layer's threads once more under ThreadSanitizer, in a build of their own.
cmake -S . -B build/tsan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZAN_TSAN=ON -DZAN_BUILD_TESTS=ON \
  -DZAN_TEST_LAYERS=online >/dev/null
cmake --build build/tsan --target test_online
ctest --test-dir build/tsan --output-on-failure -j "$(nproc)" --timeout 300
ctest --test-dir build/test --output-on-failure -j "$(nproc)" --timeout 300
# The build a newcomer makes first (the system's compiler, gcc, no build type, the tests on), with
# the benchmarks too, so every target builds warning-free under both compilers; its tests are
# the clang build's to run. Its program is then packed, installed into a scratch root and checked.
env -u CC -u CXX cmake -S . -B build/gcc -G Ninja -DCMAKE_BUILD_TYPE= -DZAN_BUILD_TESTS=ON \
  -DZAN_BUILD_BENCH=ON >/dev/null
cmake --build build/gcc
bash scripts/package.sh build/gcc
bash scripts/check-package.sh build/gcc/quorvane_*.deb
