#!/usr/bin/env bash
# Builds the benchmarks in release form and runs them all: bench.sh [NAME ...] builds and runs
# only bench_NAME for each NAME, a file of bench/ without its extension. Exits non-zero when
# any program failed, after running the rest.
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
# Every program runs, whatever an earlier one did; each failure is named and the exit status
# says whether any failed.
failed=()
for n in "${names[@]}"; do
  status=0
  build/bench/bench_"$n" || status=$?
  if ((status != 0)); then
    echo "bench.sh: bench_$n failed with exit status $status" >&2
    failed+=("bench_$n")
  fi
done
if ((${#failed[@]})); then
  echo "bench.sh: ${#failed[@]} of ${#names[@]} benchmark programs failed: ${failed[*]}" >&2
  exit 1
fi
