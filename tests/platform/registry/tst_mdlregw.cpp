/*
 * Checks the reading side of mdlRegW against hive files written as text, so that the parsing of
 * the file format is tested along with the rules for types, defaults, hives and folders. The tests
 * write a hive with ColmenasPrueba::Escribir, read it with LeerRegistro, ConsultarValor or
 * LeerConfiguracion, and compare the results as QString. Both hives are erased before each test
 * and each data row, so a test sees just the files it wrote itself.
 */
#include "platform/registry/mdlRegW.h"
#include "tests/platform/registrystore/ColmenasPrueba.h"

#include <QDir>
#include <QTest>

using namespace Qt::StringLiterals;
using ColmenasPrueba::Codificacion;

namespace
{

// LeerRegistro takes the root and the rest of the path apart, while ConsultarValor takes them
// joined with a backslash.
const std::string kRaiz = "SOFTWARE\\Dorvek";
const std::string kSettings = "Velto\\EP\\Settings";

// The section header of the Settings key in each hive's file.
const QString kSettingsUsuario = u"[HKEY_CURRENT_USER\\SOFTWARE\\Dorvek\\Velto\\EP\\Settings]\n"_s;
// Ends with a line break so that a value line can be added straight after it.
const QString kSettingsSistema = u"[HKEY_LOCAL_MACHINE\\SOFTWARE\\Dorvek\\Velto\\EP\\Settings]\n"_s;

std::string Qvt()
{
    return LeerRegistro(Colmena::UsuarioActual, kRaiz, kSettings, "QVT", "pred");
}

// The same value read straight, without a default.
std::string QvtDirecto()
{
    return ConsultarValor(Colmena::UsuarioActual, kRaiz + "\\" + kSettings, "QVT");
}

// Decodes the UTF-8 that the readers return, so accents compare properly and a failed QCOMPARE
// prints readable text.
QString Texto(const std::string &s)
{
    return QString::fromStdString(s);
}

} // namespace

class TestMdlRegW : public QObject
{
    Q_OBJECT

private slots:
    void init() { ColmenasPrueba::Borrar(); }
    void tipos_data();
    void tipos();
    void clavesYColmenas();
    void lecturaDeConfiguracion();
    void carpetasDelSistema();
};

// Each row is one line of a hive file below the Settings header, with what Qvt must return for it.
// "pred" marks the lines whose value is absent, empty or of a type that is not read.
void TestMdlRegW::tipos_data()
{
    QTest::addColumn<QString>("linea");
    QTest::addColumn<QString>("esperado");
    QTest::newRow("REG_SZ") << u"\"QVT\"=\"CAJA1\""_s << u"CAJA1"_s;
    QTest::newRow("REG_SZ vacío da el predeterminado") << u"\"QVT\"=\"\""_s << u"pred"_s;
    QTest::newRow("REG_SZ con blanco final") << u"\"QVT\"=\"110 \""_s << u"110 "_s;
    QTest::newRow("REG_SZ con acentos") << u"\"QVT\"=\"Peña Ñandú\""_s << u"Peña Ñandú"_s;
    QTest::newRow("REG_SZ con escapes")
        << u"\"QVT\"=\"C:\\\\Tienda \\\"Centro\\\"\""_s << u"C:\\Tienda \"Centro\""_s;
    QTest::newRow("nombre en otras mayúsculas") << u"\"qvt\"=\"110\""_s << u"110"_s;
    // The digits are hexadecimal, 6 * 16 + 14 = 110, and the 32 bits are read as signed: ffffffff
    // below gives -1 and 80000000 gives -2147483648.
    QTest::newRow("DWORD 110") << u"\"QVT\"=dword:0000006e"_s << u"110"_s;
    QTest::newRow("DWORD 0 no es vacío") << u"\"QVT\"=dword:00000000"_s << u"0"_s;
    QTest::newRow("DWORD 4294967295") << u"\"QVT\"=dword:ffffffff"_s << u"-1"_s;
    QTest::newRow("DWORD mínimo") << u"\"QVT\"=dword:80000000"_s << u"-2147483648"_s;
    // The type decides and not the content: the bytes spell a plain 110, but as hex(2) they are
    // not read.
    QTest::newRow("REG_EXPAND_SZ con texto llano")
        << u"\"QVT\"=hex(2):31,00,31,00,30,00,00,00"_s << u"pred"_s;
    QTest::newRow("REG_BINARY") << u"\"QVT\"=hex:31,31,30"_s << u"pred"_s;
    QTest::newRow("REG_MULTI_SZ") << u"\"QVT\"=hex(7):31,00,31,00,30,00,00,00,00,00"_s << u"pred"_s;
    // A text may also be written as UTF-16 bytes, two for each character here. With its NUL this
    // one has 12 bytes and the next row has 10; both must give the five characters, so the end may
    // be cut only where a NUL really stands.
    QTest::newRow("REG_SZ en hex con NUL")
        << u"\"QVT\"=hex(1):43,00,41,00,4a,00,41,00,31,00,00,00"_s << u"CAJA1"_s;
    QTest::newRow("REG_SZ sin NUL conserva su último carácter")
        << u"\"QVT\"=hex(1):43,00,41,00,4a,00,41,00,31,00"_s << u"CAJA1"_s;
    QTest::newRow("REG_SZ de tamaño 0") << u"\"QVT\"=hex(1):"_s << u"pred"_s;
    QTest::newRow("valor ausente") << u"\"Otro\"=\"110\""_s << u"pred"_s;
}

void TestMdlRegW::tipos()
{
    QFETCH(QString, linea);
    QFETCH(QString, esperado);
    ColmenasPrueba::Escribir(ColmenasPrueba::RutaUsuario(), kSettingsUsuario + linea);
    QCOMPARE(Texto(Qvt()), esperado);
    // Without a default, the rows that fall back to "pred" must give an empty text here.
    QCOMPARE(Texto(QvtDirecto()), esperado == u"pred"_s ? QString() : esperado);
}

void TestMdlRegW::clavesYColmenas()
{
    // No hive files at all.
    QCOMPARE(Texto(Qvt()), u"pred"_s);
    QCOMPARE(Texto(QvtDirecto()), QString());

    // The switch under the other hive does not count, and the key path
    // matches whatever its spelling.
    ColmenasPrueba::Escribir(ColmenasPrueba::RutaSistema(),
                             kSettingsSistema + u"\"QVT\"=\"110\""_s);
    // The system hive has the value by now, but a read of the user's hive must not fall through to
    // it.
    QCOMPARE(Texto(Qvt()), u"pred"_s);
    // The system file stays in place. This one spells the path in another case and adds the parent
    // key with a value of its own, which the last two checks use.
    ColmenasPrueba::Escribir(ColmenasPrueba::RutaUsuario(),
                             u"[HKEY_CURRENT_USER\\software\\DORVEK\\velto\\ep\\settings]\n"
                             "\"QVT\"=\"110\"\n"
                             "[HKEY_CURRENT_USER\\SOFTWARE\\Dorvek\\Velto\\EP]\n"
                             "\"Source\"=\"CAJA9\""_s);
    QCOMPARE(Texto(Qvt()), u"110"_s);
    // A key holds only its own values, not those of the key above or below.
    QCOMPARE(Texto(LeerRegistro(Colmena::UsuarioActual, kRaiz, "Velto\\EP", "QVT", "pred")),
             u"pred"_s);
    // Source stands in EP, one level above Settings, so it must not be found from there.
    QCOMPARE(Texto(LeerRegistro(Colmena::UsuarioActual, kRaiz, kSettings, "Source", "pred")),
             u"pred"_s);
}

void TestMdlRegW::lecturaDeConfiguracion()
{
    // Source stands in both keys with different values, so reading the wrong section shows up as
    // NO-ES-ESTA.
    ColmenasPrueba::Escribir(ColmenasPrueba::RutaSistema(),
                             u"[HKEY_LOCAL_MACHINE\\SOFTWARE\\Dorvek\\Velto\\EP]\n"
                             "\"Name\"=\"Ferretería Peña\"\n"
                             "\"Source\"=\"NO-ES-ESTA\"\n"
                             "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Dorvek\\Velto\\EP\\Settings]\n"
                             "\"Source\"=\"CAJA1\"\n"
                             "\"DataBase\"=\"\""_s);
    // A decoy: configuration comes from the system hive, so DataBase must stay empty even though
    // the user's hive has a text for it.
    ColmenasPrueba::Escribir(ColmenasPrueba::RutaUsuario(),
                             kSettingsUsuario + u"\"DataBase\"=\"DelUsuario\""_s);
    QCOMPARE(Texto(LeerConfiguracion("Name", Seccion::SeccionProducto)), u"Ferretería Peña"_s);
    QCOMPARE(Texto(LeerConfiguracion("Source", Seccion::SeccionConfiguracion)), u"CAJA1"_s);
    QCOMPARE(Texto(LeerConfiguracion("DataBase", Seccion::SeccionConfiguracion)), QString());
    // Name exists in the product key alone, and a section does not borrow from the other.
    QCOMPARE(Texto(LeerConfiguracion("Name", Seccion::SeccionConfiguracion)), QString());
}

void TestMdlRegW::carpetasDelSistema()
{
    // The first folder of the list that holds the file is the one read.
    const QByteArray original = qgetenv("XDG_CONFIG_DIRS");
    // Used as the path of one folder, so the test needs XDG_CONFIG_DIRS to hold a single entry
    // when it starts.
    const QString base = QString::fromLocal8Bit(original);
    const QString vacia = base + u"/vacia"_s, primera = base + u"/primera"_s,
                  segunda = base + u"/segunda"_s;
    // This folder exists but has no hive file, so the search has to go on past it.
    QDir().mkpath(vacia);
    ColmenasPrueba::Escribir(primera + u"/veltoep/HKEY_LOCAL_MACHINE.reg"_s,
                             kSettingsSistema + u"\"Source\"=\"PRIMERA\""_s, Codificacion::Utf8);
    ColmenasPrueba::Escribir(segunda + u"/veltoep/HKEY_LOCAL_MACHINE.reg"_s,
                             kSettingsSistema + u"\"Source\"=\"SEGUNDA\""_s, Codificacion::Utf8);
    // The list also has a relative entry and an empty one ahead of the two folders with files;
    // neither may stop the search or be read.
    qputenv("XDG_CONFIG_DIRS",
            (vacia + u":relativa::"_s + primera + u":"_s + segunda).toLocal8Bit());
    const QString leido = Texto(LeerConfiguracion("Source", Seccion::SeccionConfiguracion));
    // Restored before the comparison, because a failed QCOMPARE leaves the function at once and
    // later tests would then run with the changed list.
    qputenv("XDG_CONFIG_DIRS", original);
    QCOMPARE(leido, u"PRIMERA"_s);
}

QTEST_GUILESS_MAIN(TestMdlRegW)
#include "tst_mdlregw.moc"
