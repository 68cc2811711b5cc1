#!/usr/bin/env bash
# The soak run, beside the benchmarks (not in CI): 100,000 scans (or
# SOAK_SCANS) through the station's real window, offscreen, on the
# 1,000,000-article benchmark shop, printing resident memory at the start,
# after 10,000 scans and at the end, the error count, and whether the
# database file is byte for byte what it was. Extra arguments go to
# velto_soak.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/deps.sh"
build=${BENCH_BUILD_DIR:-$root/build-release}
BUILD_DIR=$build BUILD_TYPE=Release "$root/scripts/build.sh" >/dev/null
out=${BENCH_OUT_DIR:-$root/build/bench}
mkdir -p "$out"
db=$out/catalogue-1000000.db
[[ -f "$db" ]] || "$build/bench/velto_catalogo" "$db" 1000000

export QT_QPA_PLATFORM=offscreen
if [[ -z "${XDG_RUNTIME_DIR:-}" ]]; then
    export XDG_RUNTIME_DIR=$out/run
    mkdir -p -m 700 "$XDG_RUNTIME_DIR"
fi
exec "$build/bench/velto_soak" --scans "${SOAK_SCANS:-100000}" "$@" "$db"
