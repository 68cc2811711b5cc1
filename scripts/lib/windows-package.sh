#!/usr/bin/env bash
# Lays out a folder that runs on Windows: windows-package.sh EXE PREFIX DEST.
# The program, every DLL it needs that is not Windows' own (found by reading
# the import tables), Qt's plugins beside it where Qt looks for them, and the
# screen's fonts (package/windows/fuentes.txt) with their licences, and the
# demo shop: its database, its message and the registry keys to import.
set -euo pipefail
exe=$1 prefix=$2 dest=$3
root=$(cd "$(dirname "$0")/../.." && pwd)
triple=x86_64-w64-mingw32
search=("$prefix/bin" "/usr/lib/gcc/$triple/12-posix" "/usr/$triple/lib")

rm -rf "$dest"
mkdir -p "$dest/platforms" "$dest/sqldrivers" "$dest/styles" "$dest/registro"
cp "$exe" "$dest/"
cp "$prefix/plugins/platforms/qwindows.dll" "$dest/platforms/"
cp "$prefix/plugins/sqldrivers/qsqlite.dll" "$prefix/plugins/sqldrivers/qsqlodbc.dll" \
    "$dest/sqldrivers/"
cp "$prefix"/plugins/styles/*.dll "$dest/styles/" 2>/dev/null || rmdir "$dest/styles"

# The DLLs each file imports, until nothing new turns up.
declare -A hecho=()
pendientes=("$dest"/*.exe "$dest"/*/*.dll)
while ((${#pendientes[@]})); do
    archivo=${pendientes[0]}
    pendientes=("${pendientes[@]:1}")
    while read -r dll; do
        clave=${dll,,}
        [[ -z ${hecho[$clave]:-} ]] || continue
        hecho[$clave]=1
        for d in "${search[@]}"; do
            encontrado=$(find "$d" -maxdepth 1 -iname "$dll" -print -quit 2>/dev/null)
            if [[ -n $encontrado ]]; then
                cp "$encontrado" "$dest/"
                pendientes+=("$dest/$(basename "$encontrado")")
                break
            fi
        done
    done < <($triple-objdump -p "$archivo" | sed -n 's/^\s*DLL Name: //p')
done
$triple-strip --strip-unneeded "$dest"/*.exe "$dest"/*.dll "$dest"/*/*.dll

mkdir -p "$dest/fuentes"
grep '^/' "$root/package/windows/fuentes.txt" | xargs cp -t "$dest/fuentes/"
for paquete in fonts-liberation2 fonts-routed-gothic; do
    cp "/usr/share/doc/$paquete/copyright" "$dest/fuentes/LICENCIA-$paquete.txt"
done

sqlite3 -bail "$dest/TiendaDemo.db" ".read $root/demo/TiendaDemo.sql"
cp "$root/demo/Mensaje.txt" "$dest/"
cp "$root"/demo/registro/*.reg "$dest/registro/"
