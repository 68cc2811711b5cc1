#!/usr/bin/env bash
# Builds the benchmarks in Release, generates the benchmark shops when they
# are missing, runs every benchmark and prints the table. Extra arguments go
# to velto_bench (for example --scans 20000 or --runs 20); BENCH_INSTRUCTIONS
# sets the scans counted under callgrind.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/deps.sh"
build=${BENCH_BUILD_DIR:-$root/build-release}
BUILD_DIR=$build BUILD_TYPE=Release "$root/scripts/build.sh" >/dev/null
out=${BENCH_OUT_DIR:-$root/build/bench}
mkdir -p "$out"

catalogues=()
for n in ${BENCH_ARTICLES:-100000 1000000}; do
    db=$out/catalogue-$n.db
    [[ -f "$db" ]] || "$build/bench/velto_catalogo" "$db" "$n"
    catalogues+=("$db")
done

export QT_QPA_PLATFORM=offscreen
if [[ -z "${XDG_RUNTIME_DIR:-}" ]]; then
    export XDG_RUNTIME_DIR=$out/run
    mkdir -p -m 700 "$XDG_RUNTIME_DIR"
fi
# Instruction counts need valgrind; without it the table says so.
counted=${BENCH_INSTRUCTIONS:-200}
command -v valgrind >/dev/null || counted=0
"$build/bench/velto_bench" --json "$out/results.json" --instructions "$counted" "$@" \
    "${catalogues[@]}"
# The production path: requests, round trips and latency per scan over ODBC
# to the SQL Server test server (on a loopback address of its own).
echo
exec "$build/bench/velto_bench_sqlserver"
