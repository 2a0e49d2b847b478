#!/usr/bin/env bash
# Sets up, builds the game in release form and starts it on its bundled data.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DZAN_BUILD_TESTS=OFF >/dev/null
cmake --build build/release --target quorvane
exec build/release/quorvane "$@"
