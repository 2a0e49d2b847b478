#!/usr/bin/env bash
# Runs one libFuzzer target briefly on its committed seeds:
#   run-fuzz.sh BINARY SCRATCH SEEDS RUNS SECONDS
# The seed is fixed so the test command explores the same inputs every time (a finding there is a
# regression, not luck); longer runs by hand, without -seed, look for new findings.
set -euo pipefail
bin=$1 scratch=$2 seeds=$3 runs=$4 seconds=$5
mkdir -p "$scratch"
[[ -d $seeds ]] || { echo "no seed folder $seeds" >&2; exit 1; }
# A dictionary beside the seed folder (SEEDS.dict) gives the target the words its input is made of.
dict=()
[[ -f $seeds.dict ]] && dict=(-dict="$seeds.dict")
exec "$bin" -seed=1 -runs="$runs" -max_total_time="$seconds" -print_final_stats=1 "${dict[@]}" \
  -artifact_prefix="$scratch/" "$scratch" "$seeds"
