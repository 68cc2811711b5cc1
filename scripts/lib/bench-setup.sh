# Sourced by the benchmark scripts: installs what is missing, builds the
# Release tree ($build, default build-release/) and prepares the output
# folder ($out, default build/bench/) and an offscreen session.
# bench_catalogue N: the benchmark shop of N articles, made when missing.
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
"$root/scripts/deps.sh"
build=${BENCH_BUILD_DIR:-$root/build-release}
BUILD_DIR=$build BUILD_PRESET=release "$root/scripts/build.sh" >/dev/null
out=${BENCH_OUT_DIR:-$root/build/bench}
mkdir -p "$out"

export QT_QPA_PLATFORM=offscreen
if [[ -z "${XDG_RUNTIME_DIR:-}" ]]; then
    export XDG_RUNTIME_DIR=$out/run
    mkdir -p -m 700 "$XDG_RUNTIME_DIR"
fi

bench_catalogue() {
    local db=$out/catalogue-$1.db
    if [[ ! -f "$db" ]]; then
        "$build/bench/velto_catalogo" "$db" "$1" >&2 || return 1
    fi
    echo "$db"
}
