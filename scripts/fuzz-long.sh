#!/usr/bin/env bash
# Runs fuzz targets for longer by hand, each for SECONDS with a random seed, at most JOBS at a
# time and niced, and prints one line per target: executions, executions a second and findings
# (the crash, leak and time-out inputs it wrote).
#   fuzz-long.sh SECONDS JOBS [NAME...]   (all targets when no name is given)
# The targets come from a build of their own, build/fuzz, made here first: optimised (-O2 -g) with
# the same sanitizers and checks as the test build, as fuzzing is normally done. The test build's
# targets stay unoptimised for its short runs; an optimised one runs two to seven times as many
# inputs in the same time. Logs and findings go to build/fuzz/fuzz-long/NAME/; new inputs stay
# there too.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=$1 jobs=$2
shift 2
build=build/fuzz
export CC=clang CXX=clang++
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O2 -g" \
  -DCMAKE_C_FLAGS_DEBUG="-O2 -g" -DZAN_SANITIZE=ON -DZAN_BUILD_TESTS=ON >/dev/null
list=$build/fuzz-targets.txt
out=$build/fuzz-long
mkdir -p "$out"
# A copy, as configuring again rewrites the list while targets run.
targets=$(mktemp "$out/targets.XXXXXX")
trap 'rm -f "$targets"' EXIT
cp "$list" "$targets"

names=("$@")
picked=()
while read -r name bin seeds max_len; do
  if ((${#names[@]} > 0)) && [[ " ${names[*]} " != *" $name "* ]]; then
    continue
  fi
  picked+=("$name")
done <"$targets"
((${#picked[@]} > 0)) || { echo "no such fuzz target: $*" >&2; exit 1; }
nice cmake --build "$build" -j8 --target "${picked[@]}"

run_one() {
  local name=$1 bin=$2 seeds=$3 max_len=$4 dir=$out/$1
  rm -rf "$dir"
  mkdir -p "$dir/corpus"
  ZAN_FUZZ_SEED=0 nice -n 10 scripts/run-fuzz.sh "$bin" "$dir/corpus" "$seeds" -1 "$seconds" \
    "$max_len" >"$dir/log" 2>&1 || true
}

summary() {
  local name=$1 dir=$out/$1 execs rate findings
  execs=$(sed -n 's/^stat::number_of_executed_units: //p' "$dir/log" | tail -1)
  rate=$(sed -n 's/^stat::average_exec_per_sec: //p' "$dir/log" | tail -1)
  findings=$(find "$dir/corpus" -maxdepth 1 \( -name 'crash-*' -o -name 'leak-*' \
    -o -name 'timeout-*' -o -name 'oom-*' \) | wc -l)
  printf '%-26s %12s %8s %3s\n' "$name" "${execs:-?}" "${rate:-?}" "$findings"
}

while read -r name bin seeds max_len; do
  [[ " ${picked[*]} " == *" $name "* ]] || continue
  while (($(jobs -rp | wc -l) >= jobs)); do
    wait -n || true
  done
  run_one "$name" "$bin" "$seeds" "$max_len" &
done <"$targets"
wait
printf '%-26s %12s %8s %3s\n' target executions exec/s found
for name in "${picked[@]}"; do
  summary "$name"
done
