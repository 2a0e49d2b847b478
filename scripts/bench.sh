#!/usr/bin/env bash
# Builds the benchmarks in release form and runs them: bench.sh [NAME ...] builds and runs only
# bench_NAME for each NAME, a file of bench/ without its extension.
set -euo pipefail
cd "$(dirname "$0")/.."

known=()
for src in bench/*.cpp; do known+=("$(basename "$src" .cpp)"); done
if (($#)); then names=("$@"); else names=("${known[@]}"); fi
for n in "${names[@]}"; do
  if [[ ! -f bench/$n.cpp ]]; then
    echo "usage: $0 [NAME ...]" >&2
    echo "no benchmark '$n'; the benchmarks are: ${known[*]}" >&2
    exit 2
  fi
done

bash scripts/setup.sh
cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DZAN_BUILD_TESTS=OFF -DZAN_BUILD_BENCH=ON >/dev/null
cmake --build build/bench --target "${names[@]/#/bench_}"
for n in "${names[@]}"; do build/bench/bench_"$n"; done
