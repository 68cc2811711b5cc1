#!/usr/bin/env bash
# Fails when the source folders' includes form a loop, or when a source
# folder does not build exactly one library (the programs' folders and the
# package's aside). Prints the folder graph.
set -euo pipefail
cd "$(dirname "$0")/.."

programs='^(tests|bench|demo|package|fuzz)/'
folders=$(git ls-files '*CMakeLists.txt' | sed -n 's#/CMakeLists.txt$##p' | grep -Ev "$programs|^(tests|bench|demo|package|fuzz)$")
status=0
for d in $folders; do
    n=$(grep -c '^add_library(' "$d/CMakeLists.txt" || true)
    if [[ "$n" != 1 ]]; then
        echo "$d/: $n libraries, not one"
        status=1
    fi
done

# One "from to" line per folder that includes another folder's header.
edges=$(git ls-files '*.cpp' '*.h' | grep -Ev "$programs" | while read -r f; do
    from=$(dirname "$f")
    sed -n 's/^#include "\([^"]*\)\/[^/"]*".*/\1/p' "$f" | while read -r to; do
        [[ "$to" != "$from" ]] && echo "$from $to"
    done
done | sort -u)
echo "$edges" | awk '{ g[$1] = g[$1] " " $2 } END { for (f in g) print f " ->" g[f] }' | sort
if ! echo "$edges" | tsort >/dev/null 2>/tmp/check-layers.$$; then
    cat /tmp/check-layers.$$
    status=1
fi
rm -f /tmp/check-layers.$$
((status == 0)) && echo "Layers: one library per folder, includes one way"
exit $status
