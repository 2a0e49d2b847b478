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
