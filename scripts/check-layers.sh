#!/usr/bin/env bash
# Checks the sources against the libraries' order of cmake/Bibliotecas.txt:
# every folder with a CMakeLists.txt (the programs' folders and the
# package's aside) is listed there and builds exactly its one library, and
# every #include between folders goes to a folder listed above the
# including one. A file belongs to the longest listed folder holding it.
# A "core" library includes no Qt Widgets header, a "plain" one no Qt header.
# Prints the folder graph; fails on the first kind of fault it lists.
set -euo pipefail
cd "$(dirname "$0")/.."

programs='^(tests|bench|demo|package|fuzz)(/|$)'
mapfile -t orden < <(sed -n 's/^\([^#[:space:]][^[:space:]]*\)[[:space:]]\+\([^[:space:]]\+\).*/\1 \2/p' \
    cmake/Bibliotecas.txt)
declare -A puesto objetivo
mapfile -t nucleo < <(awk '!/^#/ && / core( |$)/ { print $1 }' cmake/Bibliotecas.txt)
mapfile -t llanas < <(awk '!/^#/ && / plain( |$)/ { print $1 }' cmake/Bibliotecas.txt)
for i in "${!orden[@]}"; do
    read -r carpeta lib <<<"${orden[$i]}"
    puesto[$carpeta]=$i
    objetivo[$carpeta]=$lib
done

# The listed folder a path belongs to: its longest listed prefix.
carpeta_de() {
    local d=$1
    while [[ $d != . && -z ${puesto[$d]+x} ]]; do
        d=$(dirname "$d")
    done
    echo "$d"
}

status=0
for d in $(git ls-files '*CMakeLists.txt' | sed -n 's#/CMakeLists.txt$##p' | grep -Ev "$programs"); do
    if [[ -z ${puesto[$d]+x} ]]; then
        # a module of a listed folder's library builds no library of its own
        if [[ $(carpeta_de "$d") == . ]]; then
            echo "$d/: a library folder missing from cmake/Bibliotecas.txt"
            status=1
        elif grep -q '^add_library(' "$d/CMakeLists.txt"; then
            echo "$d/: a module of $(carpeta_de "$d")/ builds a library of its own"
            status=1
        fi
    elif [[ $(grep -c '^add_library(' "$d/CMakeLists.txt" || true) != 1 ]] ||
        ! grep -q "^add_library(${objetivo[$d]}[ )]" "$d/CMakeLists.txt"; then
        echo "$d/: does not build exactly its library ${objetivo[$d]}"
        status=1
    fi
done
for d in "${!puesto[@]}"; do
    [[ -f $d/CMakeLists.txt ]] || { echo "cmake/Bibliotecas.txt: no folder $d/"; status=1; }
done

# One "from to" line per folder pair with an include between them.
edges=$(git ls-files '*.cpp' '*.h' | grep -Ev "$programs" | while read -r f; do
    from=$(carpeta_de "$(dirname "$f")")
    sed -n 's/^#include "\([^"]*\)\/[^/"]*".*/\1/p' "$f" | sort -u | while read -r inc; do
        [[ -d src/$inc ]] && inc=src/$inc
        to=$(carpeta_de "$inc")
        if [[ "$to" != "$from" ]]; then echo "$from $to $f"; fi
    done
done | sort -u)
echo "$edges" | awk 'NF { if (!seen[$1 " " $2]++) g[$1] = g[$1] " " $2 } END { for (f in g) print f " ->" g[f] }' | sort
while read -r from to f; do
    [[ -n $from ]] || continue
    if [[ $from == . || $to == . ]]; then
        echo "$f: includes from or into a folder not in cmake/Bibliotecas.txt ($from -> $to)"
        status=1
    elif ((puesto[$to] >= puesto[$from])); then
        echo "$f: $from includes $to, which comes after it in cmake/Bibliotecas.txt"
        status=1
    fi
done <<<"$edges"
# Qt Widgets' headers, by the names its include folder holds.
widgets=$(qmake6 -query QT_INSTALL_HEADERS 2>/dev/null || echo /usr/include/x86_64-linux-gnu/qt6)/QtWidgets
[[ -d $widgets ]] || { echo "no Qt Widgets headers at $widgets"; exit 1; }
cabeceras=$(ls "$widgets" | grep -E '^Q[A-Za-z]+$' | paste -sd'|')
for d in "${nucleo[@]}"; do
    if git grep -nE "^#include <(QtWidgets/)?($cabeceras)>" -- "$d" ; then
        echo "$d/: a widget-free library includes Qt Widgets"
        status=1
    fi
done
for d in "${llanas[@]}"; do
    if git grep -nE '^#include <Q' -- "$d"; then
        echo "$d/: a library without Qt includes it"
        status=1
    fi
done

((status == 0)) && echo "Layers: one library per top folder, every include to a library below, no widgets in the core"
exit $status
