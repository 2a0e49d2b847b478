#!/usr/bin/env bash
# Builds the benchmarks in release form and runs them: bench.sh [NAME ...] runs only bench_NAME.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DZAN_BUILD_TESTS=OFF -DZAN_BUILD_BENCH=ON >/dev/null
cmake --build build/bench --target bench
if (($#)); then names=("$@"); else names=(); for b in build/bench/bench_*; do names+=("${b##*/bench_}"); done; fi
for n in "${names[@]}"; do build/bench/bench_"$n"; done
