// Scenes of the message dialog: one function per scene, listed at the end.
#include "demo/render/Escenas.h"

#include "gui/dialog/CodigosMensaje.h"
#include "gui/dialog/frmMsg.h"

#include <QDirIterator>
#include <QPainter>

using namespace Qt::StringLiterals;

namespace
{
// A new dialog for each picture, so no text or button of one scene carries over to the next. Tipo
// fills it before Fotografiar shows and grabs it, and only the image outlives the call.
QImage Mensaje(const QString &texto, qint32 botones, const QString &titulo = {})
{
    frmMsg dialogo;
    dialogo.Tipo(texto, botones, titulo);
    return Fotografiar(dialogo);
}

QImage YaEnEjecucion()
{
    return Mensaje(u"El programa ya está en ejecución"_s, BotonesMensaje::Informacion,
                   u"VeltoEP"_s);
}
QImage ErrorFormula()
{
    return Mensaje(u"Error en fórmula."_s, BotonesMensaje::Exclamacion);
}
QImage SiNoCancelar()
{
    return Mensaje(u"¿Desea guardar los cambios antes de salir?"_s,
                   BotonesMensaje::SiNoCancelar + BotonesMensaje::Pregunta);
}
QImage SiNoPorNo()
{
    return Mensaje(u"¿Borrar la lista de precios?"_s, BotonesMensaje::SiNo +
                                                          BotonesMensaje::Pregunta +
                                                          BotonesMensaje::Predeterminado2);
}
QImage DosLineas()
{
    return Mensaje(u"No se pudo conectar con el servidor.\nRevise la red e intente de nuevo."_s,
                   BotonesMensaje::AceptarCancelar + BotonesMensaje::Critico);
}
QImage SinIcono()
{
    return Mensaje(u"Listo"_s, BotonesMensaje::Aceptar);
}

// Every picture of the dialog, four times its size, on the window's blue.
QImage Caras()
{
    QList<QImage> imagenes;
    QDirIterator archivos(u":/dialog"_s, {u"*.png"_s}, QDir::Files);
    QStringList nombres;
    while (archivos.hasNext())
        nombres << archivos.next();
    // The iterator promises no order, so the paths are sorted to keep the sheet the same from run
    // to run.
    nombres.sort();
    for (const QString &nombre : std::as_const(nombres))
        imagenes << QImage(nombre);

    // Pictures go left to right and wrap before the right margin. With pictures 32 pixels wide,
    // 128 when scaled, x steps by 140 from 12: the ninth ends at 1260, the tenth would end at
    // 1400, past 1388, and starts a new row.
    const int escala = 4, margen = 12, ancho = 1400;
    int x = margen, y = margen, filaAlta = 0;
    QList<QPoint> lugares;
    for (const QImage &imagen : std::as_const(imagenes)) {
        const QSize tam = imagen.size() * escala;
        if (x + tam.width() > ancho - margen) {
            x = margen;
            y += filaAlta + margen;
            filaAlta = 0;
        }
        lugares << QPoint(x, y);
        x += tam.width() + margen;
        filaAlta = qMax(filaAlta, tam.height());
    }
    // The height is known only once every picture has its place, hence one pass to lay out and
    // another to paint. With no pictures the sheet is still 24 pixels high.
    QImage hoja(ancho, y + filaAlta + margen, QImage::Format_RGB32);
    hoja.fill(QColor(0, 67, 134));
    QPainter p(&hoja);
    for (qsizetype i = 0; i < imagenes.size(); ++i)
        p.drawImage(QRect(lugares.at(i), imagenes.at(i).size() * escala), imagenes.at(i));
    return hoja;
}
} // namespace

QList<Escena> EscenasDialogo()
{
    // Nothing is painted here: a scene left out on the command line never builds its dialog.
    return {
        {u"dialogo_ya_en_ejecucion"_s, YaEnEjecucion},
        {u"dialogo_error_formula"_s, ErrorFormula},
        {u"dialogo_si_no_cancelar"_s, SiNoCancelar},
        {u"dialogo_si_no_por_no"_s, SiNoPorNo},
        {u"dialogo_dos_lineas"_s, DosLineas},
        {u"dialogo_sin_icono"_s, SinIcono},
        {u"dialogo_caras"_s, Caras},
    };
}
