# Sourced by scripts/package-test.sh once the shop has edited both settings
# files in the root $r: an upgrade to a higher version of the package whose
# defaults for both files changed too, run as docs/installing.md's upgrade
# line writes it, with no terminal and nothing on standard input. dpkg must
# keep the shop's files without asking, put the new defaults beside them,
# and leave the package fully configured.
hive=/etc/xdg/veltoep/HKEY_LOCAL_MACHINE.reg
mensaje=/etc/veltoep/Mensaje.txt
antes=$(cd "$r" && sha256sum ".$hive" ".$mensaje")

# The next version: this package with a higher version and new defaults.
version=$(dpkg-deb -f "$out/veltoep.deb" Version)
siguiente=$version+1
nueva=$out/siguiente
rm -rf "$nueva"
dpkg-deb -R "$out/veltoep.deb" "$nueva"
sed -i "s/^Version: .*/Version: $siguiente/" "$nueva/DEBIAN/control"
sed -i 's/^"LoginTimeout"="15"/"LoginTimeout"="20"/' "$nueva$hive"
printf '\nGracias por su visita.\n' >>"$nueva$mensaje"
grep -q '"LoginTimeout"="20"' "$nueva$hive" || falla "the next version's hive is not a new one"
(cd "$nueva" && find . -path ./DEBIAN -prune -o -type f -printf '%P\0' | sort -z |
    xargs -0 md5sum >DEBIAN/md5sums)
dpkg-deb --root-owner-group -b "$nueva" "$r/tmp/veltoep_${siguiente}_amd64.deb" >/dev/null
dpkg --compare-versions "$siguiente" gt "$version" || falla "$siguiente is not above $version"

# The line of docs/installing.md, on the next version's file.
linea=$(sed -n 's/^ *\(apt-get install .*\.deb\) *# upgrade:.*/\1/p' "$root/docs/installing.md")
[[ -n "$linea" ]] || falla "no upgrade line (# upgrade:) in docs/installing.md"
read -r -a orden <<<"$linea"
orden[-1]=/tmp/veltoep_${siguiente}_amd64.deb
echo "upgrade to $siguiente: ${orden[*]}"
en_raiz "$r" setsid "${orden[@]}" </dev/null >>"$out/apt.log" 2>&1 ||
    { tail -n 15 "$out/apt.log" >&2; falla "the upgrade line of docs/installing.md, with no terminal"; }

estado=$(en_raiz "$r" dpkg-query -W -f='${Status} ${Version}' veltoep)
[[ "$estado" == "install ok installed $siguiente" ]] ||
    falla "after the upgrade the package is \"$estado\", not configured at $siguiente"
[[ "$(cd "$r" && sha256sum ".$hive" ".$mensaje")" == "$antes" ]] ||
    falla "the upgrade overwrote the shop's hive or Mensaje.txt"
for f in "$hive" "$mensaje"; do
    cmp -s "$r$f.dpkg-dist" "$nueva$f" || falla "the upgrade did not leave the new default $f.dpkg-dist"
done
echo "upgrade: $siguiente configured, the shop's hive and Mensaje.txt kept, new defaults beside them"
