#!/usr/bin/env bash
# Runs one libFuzzer target briefly on its committed seeds:
#   run-fuzz.sh BINARY SCRATCH SEEDS RUNS SECONDS [MAX_LEN]
# RUNS -1 runs until SECONDS; MAX_LEN 0 or missing leaves the longest input to libFuzzer.
# The seed is fixed so the test command explores the same inputs every time (a finding there is a
# regression, not luck); long runs by hand (fuzz-long.sh) set ZAN_FUZZ_SEED=0 for a random one.
set -euo pipefail
bin=$1 scratch=$2 seeds=$3 runs=$4 seconds=$5 max_len=${6:-0}
mkdir -p "$scratch"
[[ -d $seeds ]] || { echo "no seed folder $seeds" >&2; exit 1; }
# A dictionary beside the seed folder (SEEDS.dict) gives the target the words its input is made of.
extra=()
[[ -f $seeds.dict ]] && extra+=(-dict="$seeds.dict")
(( max_len > 0 )) && extra+=(-max_len="$max_len")
exec "$bin" -seed="${ZAN_FUZZ_SEED:-1}" -runs="$runs" -max_total_time="$seconds" \
  -print_final_stats=1 "${extra[@]}" -artifact_prefix="$scratch/" "$scratch" "$seeds"
