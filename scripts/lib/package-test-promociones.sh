# Sourced by scripts/lib/package-test-kiosk.sh, the kiosk's screen up and the
# table rendered: the shop's promotions, set up as docs/configuring.md says
# (PantallaEspera in the preference table, a picture in
# /etc/veltoep/promociones). The kiosk, as its unit starts it, shows the
# picture once nobody has scanned for that long, fitted whole in the
# product area at the screen's scale; a scan typed over it shows the
# table's row for that code, every box. Then the shop is as it was.
promocion=$r/etc/veltoep/promociones/oferta.png
python3 "$root/scripts/lib/kiosk-judge.py" oferta "$promocion"
# Long enough for a scan's screen to be judged before it comes back.
sqlite3 "$r/var/lib/veltoep/Tienda.db" \
    "insert into Preferencias (Propiedad, Valor) values ('PantallaEspera', '2')" ||
    falla "setting PantallaEspera in the shop's database"
arrancar_kiosco
esperar_juicio promocion "$out/promocion.ppm"
echo "promotions: $veredicto"
grim "$out/promocion.png"
escanear "$articulo" || { registro; falla "a scan over the promotion: $(head -n 3 "$out/juicio-$articulo.txt")"; }
cp "$out/escaneo-$articulo.png" "$out/promocion-escaneo.png"
echo "promotions: $articulo typed over the picture, every box as the table says"
parar_kiosco
sqlite3 "$r/var/lib/veltoep/Tienda.db" "delete from Preferencias where Propiedad = 'PantallaEspera'"
rm "$promocion"
