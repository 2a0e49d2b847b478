#!/usr/bin/env bash
# Runs one libFuzzer target for a few seconds on its committed seeds: run-fuzz.sh BINARY SCRATCH SEEDS SECONDS
set -euo pipefail
bin=$1 scratch=$2 seeds=$3 seconds=$4
mkdir -p "$scratch"
[[ -d $seeds ]] || { echo "no seed folder $seeds" >&2; exit 1; }
exec "$bin" -max_total_time="$seconds" -print_final_stats=1 -artifact_prefix="$scratch/" "$scratch" "$seeds"
