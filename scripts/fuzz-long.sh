#!/usr/bin/env bash
# Runs fuzz targets of the test build by hand, each for SECONDS with a random seed, at most JOBS
# at a time and niced, and prints one line per target: executions, executions a second and
# findings (the crash, leak and time-out inputs it wrote).
#   fuzz-long.sh SECONDS JOBS [NAME...]   (all targets when no name is given)
# Logs and findings go to build/test/fuzz-long/NAME/; new inputs stay there too, away from the
# scratch corpora of the test command.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=$1 jobs=$2
shift 2
list=build/test/fuzz-targets.txt
[[ -f $list ]] || { echo "no $list: configure and build build/test first" >&2; exit 1; }
out=build/test/fuzz-long
mkdir -p "$out"
# A copy, as configuring again rewrites the list while targets run.
targets=$(mktemp "$out/targets.XXXXXX")
trap 'rm -f "$targets"' EXIT
cp "$list" "$targets"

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

names=("$@")
picked=()
while read -r name bin seeds max_len; do
  if ((${#names[@]} > 0)) && [[ " ${names[*]} " != *" $name "* ]]; then
    continue
  fi
  while (($(jobs -rp | wc -l) >= jobs)); do
    wait -n || true
  done
  run_one "$name" "$bin" "$seeds" "$max_len" &
  picked+=("$name")
done <"$targets"
wait
printf '%-26s %12s %8s %3s\n' target executions exec/s found
for name in "${picked[@]}"; do
  summary "$name"
done
