#!/bin/sh
# Runs one fuzz target for a bounded time, starting from its committed seeds (never written to) and a fresh
# working corpus in the build tree; crash, hang and leak inputs land in <work>/artifacts.
# usage: run-fuzzer.sh <fuzz target> <seed folder> <work folder> <seconds> [more libFuzzer options]
set -eu
fuzzer=$1
seeds=$2
work=$3
seconds=$4
shift 4

rm -rf "$work/corpus"
mkdir -p "$work/corpus" "$work/artifacts"
exec "$fuzzer" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=3072 -print_final_stats=1 \
    -artifact_prefix="$work/artifacts/" "$@" "$work/corpus" "$seeds"
