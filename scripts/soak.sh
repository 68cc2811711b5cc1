#!/usr/bin/env bash
# The soak run, beside the benchmarks (not in CI): 100,000 scans (or
# SOAK_SCANS) through the station's real window, offscreen, on the
# 1,000,000-article benchmark shop, printing resident memory at the start,
# after 10,000 scans and at the end, the error count, and whether the
# database file is byte for byte what it was. Extra arguments go to
# velto_soak.
set -euo pipefail
source "$(dirname "$0")/lib/bench-setup.sh"
db=$(bench_catalogue 1000000)
exec "$build/bench/velto_soak" --scans "${SOAK_SCANS:-100000}" "$@" "$db"
