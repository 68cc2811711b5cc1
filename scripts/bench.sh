#!/usr/bin/env bash
# Builds the benchmarks in Release, generates the benchmark shops when they
# are missing, runs every benchmark and prints the table. Extra arguments go
# to velto_bench (for example --scans 20000 or --runs 20); BENCH_INSTRUCTIONS
# sets the scans counted under callgrind.
set -euo pipefail
source "$(dirname "$0")/lib/bench-setup.sh"

catalogues=()
for n in ${BENCH_ARTICLES:-100000 1000000}; do
    catalogues+=("$(bench_catalogue "$n")")
done
# Instruction counts need valgrind; without it the table says so.
counted=${BENCH_INSTRUCTIONS:-200}
command -v valgrind >/dev/null || counted=0
"$build/bench/velto_bench" --json "$out/results.json" --instructions "$counted" "$@" \
    "${catalogues[@]}"
# The production path: requests, round trips and latency per scan over ODBC
# to the SQL Server test server (on a loopback address of its own).
echo
exec "$build/bench/velto_bench_sqlserver"
