#!/usr/bin/env bash
# Builds the libFuzzer targets of fuzz/ with clang (ASan+UBSan) into
# build-fuzz/ (or $FUZZ_DIR) and runs each for SECONDS (default 20, as CI
# does; give more by hand: scripts/fuzz.sh 600). The seeds in
# fuzz/corpus/<target>/ are read; new inputs go to a scratch folder, so the
# tree stays as it is. An input that finds a fault is copied into the
# target's corpus, to be committed with its fix, and fails the run.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-20}
"$root/scripts/deps.sh"
build=${FUZZ_DIR:-$root/build-fuzz}

(cd "$root" && cmake --preset fuzz -B "$build" >/dev/null)
cmake --build "$build" --parallel "$(nproc)" --target fuzzers

export ASAN_OPTIONS="halt_on_error=1:detect_leaks=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
failed=()
for corpus in "$root"/fuzz/corpus/*/; do
    name=$(basename "$corpus")
    work="$build/work/$name"
    artifacts="$build/artifacts/$name"
    mkdir -p "$work" "$artifacts"
    echo "== fuzz_$name, ${seconds}s"
    if ! "$build/fuzz/fuzz_$name" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
        -print_final_stats=1 -artifact_prefix="$artifacts/" "$work" "$corpus" \
        >"$build/fuzz_$name.log" 2>&1; then
        tail -n 40 "$build/fuzz_$name.log"
        for found in "$artifacts"/*; do
            [[ -e "$found" ]] && cp "$found" "$corpus/"
        done
        failed+=("$name")
    else
        grep -E "^stat::number_of_executed_units|^stat::new_units_added" "$build/fuzz_$name.log" || true
    fi
done
if ((${#failed[@]})); then
    echo "Findings in: ${failed[*]} (their inputs are now in fuzz/corpus/)"
    exit 1
fi
