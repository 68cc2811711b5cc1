#!/usr/bin/env bash
# CI stage: the whole test suite again, built with AddressSanitizer and
# UndefinedBehaviorSanitizer (and the standard library's own checks) into
# build-sanitize/ (or $SANITIZE_DIR). Any report fails the stage: every
# sanitizer stops the process at its first finding, and each report is also
# written to a file, so one from a child process whose status a test
# expects to be non-zero is not lost.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/deps.sh"
build=${SANITIZE_DIR:-$root/build-sanitize}

# The "sanitize" preset: -O1 -g1, quicker to build than the usual -O2 -g, and
# still line numbers in every report.
(cd "$root" && cmake --preset sanitize -B "$build" >/dev/null)
cmake --build "$build" --parallel "$(nproc)"

reports="$build/sanitizer-reports"
rm -rf "$reports"
mkdir -p "$reports"
# Leaks: only those of the outside libraries are suppressed (see the file).
export ASAN_OPTIONS="halt_on_error=1:abort_on_error=0:exitcode=86:detect_leaks=1:log_path=$reports/asan:log_exe_name=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1:exitcode=86:log_path=$reports/ubsan:log_exe_name=1"
export LSAN_OPTIONS="suppressions=$root/scripts/lib/sanitize-suppressions.txt:print_suppressions=0"

status=0
(cd "$build" && QT_QPA_PLATFORM=offscreen ctest --output-on-failure --parallel "$(nproc)" "$@") ||
    status=$?
# The leak check's tracer says it could not read a thread when the process
# is ended (by a test that kills it) while the check runs: with nothing
# else in the file, there is no finding, only that.
tracer='Unable to get registers from thread'
found=0
for f in "$reports"/*; do
    [[ -e "$f" ]] || continue
    if ! grep -qv "$tracer" "$f"; then
        echo "sanitize: $f: the process was ended during its leak check (no finding)"
        continue
    fi
    ((found++)) || echo "Sanitizer reports:"
    echo "== $f"
    cat "$f"
done
((found == 0)) || exit 1
exit "$status"
