#!/usr/bin/env bash
# Fails when a C++ source of the project differs from what clang-format
# makes of it (.clang-format); prints the places.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/deps.sh"
cd "$root"
git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run --Werror
echo "Format: every source as clang-format writes it"
