# Sourced by scripts/package-test.sh once the shop is set up in the root $r:
# the installed program checked as IT checks it (docs/installing.md's
# "Checking a station"), as the station's user, over no screen, with the
# regional settings a login gets: every setting with the file and line it
# came from, the station's own font configuration, the database opened,
# the rows of its preference table counted here, and a scan of each row of
# the table of expected screens (tests/pantallas/pantallas_demo.tsv)
# printing its six boxes as the row says; then, the database gone, status 1
# and the problem named.
comprobar() {
    local lang
    lang=$(sed -n 's/^LANG=//p' "$r/etc/default/locale")
    chroot "$r" setpriv --reuid=veltoep --regid=veltoep --init-groups \
        env -i PATH=/usr/bin:/bin HOME=/var/lib/veltoep LANG="$lang" \
        veltoep --comprobar "$@" >"$out/comprobar.txt" 2>"$out/comprobar.err"
}
# Whether the check printed that line, however its columns are spaced or
# indented.
juntar() { tr -s ' ' | sed 's/^ //; s/ $//'; }
dijo() {
    local linea
    linea=$(juntar <<<"$1")
    juntar <"$out/comprobar.txt" | grep -qxF -- "$linea" ||
        falla "veltoep --comprobar${codigo:+ $codigo}: no line \"$1\" in: $(cat "$out/comprobar.txt")"
}

localidad=$(sed -n 's/^LANG=\([^.]*\).*/\1/p' "$r/etc/default/locale")
codigo=
comprobar || falla "veltoep --comprobar: status $?: $(cat "$out/comprobar.err")"
colmena=/etc/xdg/veltoep/HKEY_LOCAL_MACHINE.reg
dijo "Name Comisariato La Esquina $colmena:4"
dijo "Provider SQLite $colmena:7"
dijo "DataBase datos/Tienda.db $colmena:8"
dijo "LoginTimeout 15 default"
dijo "Fonts /usr/lib/veltoep/fonts.conf default"
dijo "File /usr/lib/veltoep/datos/Tienda.db"
dijo "Connection open"
dijo "Preferencias $(sqlite3 "$r/var/lib/veltoep/Tienda.db" 'select count(*) from Preferencias') rows"
dijo "All is well."
echo "veltoep --comprobar: status 0, each setting with its file and line, the database open"

# The six boxes with the window's captions, those the table gives its own;
# a box of several lines (the table's \n) on as many.
# (tabs made another separator, so that an empty column is not run over).
filas=0
while IFS=$'\037' read -r loc codigo _ cod producto descripcion familia marca precio lfamilia lmarca; do
    [[ "$loc" == "$localidad" ]] || continue
    comprobar "$codigo" || falla "veltoep --comprobar $codigo: status $?: $(cat "$out/comprobar.err")"
    dijo "Scan $codigo"
    for linea in "Código de barras $cod" "Producto $producto" "$lfamilia $familia" \
        "$lmarca $marca" "Descripción $descripcion" "Precio $precio"; do
        while IFS= read -r parte; do
            dijo "$parte"
        done < <(sed 's/\\n/\n/g' <<<"$linea")
    done
    filas=$((filas + 1))
done < <(tr '\t' '\037' <"$root/tests/pantallas/pantallas_demo.tsv")
codigo=
echo "veltoep --comprobar CODE: the six boxes of $filas scans of $localidad as the table says"

mv "$r/var/lib/veltoep/Tienda.db" "$r/var/lib/veltoep/Tienda.db.aparte"
estado=0
comprobar || estado=$?
mv "$r/var/lib/veltoep/Tienda.db.aparte" "$r/var/lib/veltoep/Tienda.db"
((estado == 1)) || falla "veltoep --comprobar without its database: status $estado"
grep -q '^Problem: Error [0-9]* .*No se encuentra la base de datos' "$out/comprobar.err" ||
    falla "veltoep --comprobar without its database: $(cat "$out/comprobar.err")"
echo "veltoep --comprobar without its database: status 1, $(grep -m 1 '^Problem' "$out/comprobar.err")"
