#include "platform/registry/mdlRegW.h"
#include "tests/platform/registrystore/ColmenasPrueba.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace
{

const std::string kRaiz = "SOFTWARE\\Dorvek", kClave = "Velto\\EP\\Settings";

void EscribirArchivo(const QString &valor)
{
    ColmenasPrueba::Escribir(ColmenasPrueba::RutaUsuario(),
                             u"[HKEY_CURRENT_USER\\SOFTWARE\\Dorvek\\Velto\\EP\\Settings]\n"
                             "\"QVT\"=\""_s +
                                 valor + u"\""_s);
}

std::string Leer()
{
    return LeerRegistro(Colmena::UsuarioActual, kRaiz, kClave, "QVT", "");
}

} // namespace

// Settings read in a row under one LecturaRegistro come from one reading of
// the hive; what the store writes meanwhile is read back, and once the
// reading ends the file is read afresh.
class TestLecturaUnica : public QObject
{
    Q_OBJECT

private slots:
    void init() { ColmenasPrueba::Borrar(); }
    void unaLecturaPorVez();
};

void TestLecturaUnica::unaLecturaPorVez()
{
    EscribirArchivo(u"100"_s);
    {
        const LecturaRegistro lectura;
        QCOMPARE(Leer(), "100");
        EscribirArchivo(u"101"_s); // another program, during the reading
        QCOMPARE(Leer(), "100");
        EscribirRegistro(Colmena::UsuarioActual, kRaiz, kClave, "QVT", 110);
        QCOMPARE(Leer(), "110");
        QCOMPARE(LeerRegistro(Colmena::UsuarioActual, kRaiz, kClave, "Falta", "-"), "-");
    }
    EscribirArchivo(u"120"_s);
    QCOMPARE(Leer(), "120");
    {
        const LecturaRegistro lectura;
        QCOMPARE(Leer(), "120");
    }
    EscribirArchivo(u"130"_s);
    QCOMPARE(Leer(), "130");
}

QTEST_GUILESS_MAIN(TestLecturaUnica)
#include "tst_lecturaunica.moc"
