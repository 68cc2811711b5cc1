// Paints the message dialog's pictures into PNG files. The build compiles the
// committed PNGs; run this only to change them:
//   cmake --build build --target veltoep-pintar-dialogo
//   QT_QPA_PLATFORM=offscreen build/assets/veltoep-pintar-dialogo assets/dialog
#include "gui/assets/dialog/generador/Pintura.h"

#include <QDir>
#include <QGuiApplication>
#include <QTextStream>

using namespace Qt::StringLiterals;

int main(int argc, char *argv[])
{
    // Fonts work only once a QGuiApplication exists, and the button captions need them.
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    // The list includes the program name and leaves out options Qt has taken for itself, such as
    // -platform, so a size of 2 means exactly one folder.
    if (args.size() != 2) {
        QTextStream(stderr) << "usage: veltoep-pintar-dialogo FOLDER\n";
        return 2;
    }
    const QDir destino(args.at(1));
    // Missing parent folders are created too, and a folder that already exists counts as success.
    if (!destino.mkpath(u"."_s))
        return 1;
    bool bien = true;
    const auto guardar = [&](const QString &nombre, const QImage &imagen) {
        // save stands on the left of && so that it runs even after an earlier failure; one bad
        // file does not stop the others, yet bien stays false.
        bien = imagen.save(destino.filePath(nombre + u".png"_s)) && bien;
    };

    guardar(u"fondo"_s, Pintura::Fondo());
    guardar(u"critico"_s, Pintura::IconoCritico());
    guardar(u"pregunta"_s, Pintura::IconoPregunta());
    guardar(u"excla"_s, Pintura::IconoExcla());
    guardar(u"info"_s, Pintura::IconoInfo());
    const QList<std::pair<QString, QString>> botones = {{u"aceptar"_s, u"Aceptar"_s},
                                                        {u"cancelar"_s, u"Cancelar"_s},
                                                        {u"si"_s, u"Si"_s},
                                                        {u"no"_s, u"No"_s}};
    const Pintura::Estado estados[] = {Pintura::Estado::Arriba, Pintura::Estado::Abajo,
                                       Pintura::Estado::Desactivada};
    for (const auto &[nombre, texto] : botones) {
        // Four captions in three states give twelve files, for example cancelar_abajo.png.
        for (const Pintura::Estado estado : estados)
            guardar(nombre + Pintura::Sufijo(estado), Pintura::Boton(texto, estado));
    }
    for (const Pintura::Estado estado : estados)
        guardar(u"siguiente"_s + Pintura::Sufijo(estado), Pintura::Flecha(estado));
    return bien ? 0 : 1;
}
