/*
 * Checks that writing through the registry procedures changes what was asked for and preserves the
 * rest of the hive file. Most tests put a hive on disk, call EscribirMarca or CrearClave, then
 * inspect the file with Contenido, the raw bytes, and Carpeta for leftovers. The procedures report
 * no failure to their caller, so the failure tests judge by the unchanged file and by what reads
 * back. Simulated disk faults and the file itself are shared state, which init() and cleanup()
 * reset around each test.
 */
#include "platform/registry/mdlRegW.h"
#include "platform/registrystore/AlmacenRegistro.h"
#include "platform/registrystore/ArchivoRegistro.h"
#include "tests/platform/registrystore/ColmenasPrueba.h"

#include <QDir>
#include <QFileInfo>
#include <QStringEncoder>
#include <QTest>
#include <unistd.h>

using namespace Qt::StringLiterals;
using ColmenasPrueba::Codificacion;

namespace
{

// Ends in a line break so that tests can append value lines directly.
const QString kSettings = u"[HKEY_CURRENT_USER\\SOFTWARE\\Dorvek\\Velto\\EP\\Settings]\n"_s;

// Everything the file holds, as the store reads it.
std::vector<ClaveRegistro> Contenido(const QString &ruta)
{
    // Parses the bytes on disk without going through a handle, so comparisons see what was really
    // saved.
    const QByteArray b = ColmenasPrueba::Bytes(ruta);
    return ArchivoRegistro::Leer("HKEY_CURRENT_USER", b.toStdString()).claves();
}

// The write under test in most cases. Root and key are joined into
// SOFTWARE\Dorvek\Velto\EP\Settings, the key of kSettings, and the number is stored as a DWORD.
void EscribirMarca(std::int32_t numero)
{
    EscribirRegistro(Colmena::UsuarioActual, "SOFTWARE\\Dorvek", "Velto\\EP\\Settings", "Marca",
                     numero);
}

// Hidden files are listed too, so a temporary copy with a leading dot would not escape the check.
QStringList Carpeta()
{
    return QDir(QFileInfo(ColmenasPrueba::RutaUsuario()).path())
        .entryList(QDir::Files | QDir::Hidden);
}

// A hive with a value of every kind, a long wrapped list and keys around the
// one that is written.
const QString kVariado =
    u"[HKEY_CURRENT_USER\\SOFTWARE\\Dorvek]\n"
    "@=\"predeterminado\"\n"
    "; a comment\n"
    "[HKEY_CURRENT_USER\\SOFTWARE\\Dorvek\\Velto\\EP\\Settings]\n"
    "\"QVT\"=\"110\"\n"
    "\"Ruta\"=\"C:\\\\Tienda \\\"Centro\\\"\"\n"
    "\"Expandible\"=hex(2):25,00,41,00,25,00,00,00\n"
    "\"Lista\"=hex(7):61,00,00,00,62,00,00,00,00,00\n"
    "\"Largo\"=hex:00,01,02,03,04,05,06,07,08,09,0a,0b,0c,0d,0e,0f,10,11,12,13,14,15,16,\\\n"
    "  17,18,19,1a,1b,1c,1d,1e,1f,20,21,22,23,24,25,26,27,28,29,2a,2b,2c,2d,2e,2f,\\\n"
    "  30,31\n"
    "\"Cifra\"=dword:0000006e\n"
    "\"SinNul\"=hex(1):41,00,42,00\n"
    "\"Linea\"=hex(1):61,00,0a,00,62,00,00,00\n"
    "\"Raro\"=hex(b):01,00,00,00,00,00,00,00\n"
    "[HKEY_CURRENT_USER\\Software\\Otra\\Clave]\n"
    "\"Nombre\"=\"Ñandú\""_s;

} // namespace

class TestEscrituraRegistro : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        PruebaAlmacen::SimularFallo(PruebaAlmacen::Fallo::Ninguno);
        ColmenasPrueba::Borrar();
    }
    // Runs after a failed test as well, where QCOMPARE has returned early and a simulated fault
    // would otherwise stay active.
    void cleanup() { PruebaAlmacen::SimularFallo(PruebaAlmacen::Fallo::Ninguno); }
    void conservaElResto_data();
    void conservaElResto();
    void reemplazaValorExistente();
    void creaClavesQueFaltan();
    void reemplazoAtomico();
    void borraTemporalesViejos();
    void nombresConSaltos();
    void discoLlenoDejaElArchivo();
    void escrituraDenegadaSinAviso();
    void archivoIlegibleNoSePisa_data();
    void archivoIlegibleNoSePisa();
    void carpetaImposible();
};

void TestEscrituraRegistro::conservaElResto_data()
{
    QTest::addColumn<Codificacion>("codificacion");
    QTest::addColumn<QByteArray>("inicio");
    // The expected start is the byte order mark and "Wi" in UTF-16LE. The length is given because
    // the text contains NUL bytes.
    QTest::newRow("UTF-16LE") << Codificacion::Utf16 << QByteArray("\xFF\xFEW\0i\0", 6);
    QTest::newRow("UTF-8") << Codificacion::Utf8 << QByteArray("Windows Registry");
    QTest::newRow("UTF-8 con BOM")
        << Codificacion::Utf8ConBom << QByteArray("\xEF\xBB\xBFWindows Registry");
}

void TestEscrituraRegistro::conservaElResto()
{
    QFETCH(Codificacion, codificacion);
    QFETCH(QByteArray, inicio);
    const QString ruta = ColmenasPrueba::RutaUsuario();
    ColmenasPrueba::Escribir(ruta, kVariado, codificacion);
    // Taken before the write, then extended by the one expected change, so the later comparison
    // covers every key, value, type and order in the file.
    auto esperado = Contenido(ruta);
    QCOMPARE(esperado.size(), std::size_t(3));
    QCOMPARE(esperado[1].valores.size(), std::size_t(9));

    EscribirMarca(-2);

    QVERIFY(ColmenasPrueba::Bytes(ruta).startsWith(inicio));
    // -2 is 0xfffffffe, stored low byte first as fe ff ff ff. A new value goes after the existing
    // ones of its key, here the second key in the file.
    esperado[1].valores.push_back({"Marca", AlmacenRegistro::TipoDword, {0xfe, 0xff, 0xff, 0xff}});
    QVERIFY(Contenido(ruta) == esperado);
    QVERIFY(ColmenasPrueba::Texto(ruta).contains(u"\"Marca\"=dword:fffffffe"_s));
    // Read through the procedures, the escaped path comes back with single backslashes and plain
    // quotes.
    QCOMPARE(QString::fromStdString(LeerRegistro(Colmena::UsuarioActual, "SOFTWARE\\Dorvek",
                                                 "Velto\\EP\\Settings", "Ruta", "")),
             u"C:\\Tienda \"Centro\""_s);
    QCOMPARE(Carpeta(), QStringList{u"HKEY_CURRENT_USER.reg"_s});
}

void TestEscrituraRegistro::reemplazaValorExistente()
{
    // Same name in another spelling and another type: one value remains, a DWORD.
    const QString ruta = ColmenasPrueba::RutaUsuario();
    ColmenasPrueba::Escribir(ruta, kSettings + u"\"MARCA\"=\"0\"\n\"Otra\"=dword:00000007"_s);
    EscribirMarca(1);
    const auto claves = Contenido(ruta);
    QCOMPARE(claves.size(), std::size_t(1));
    QCOMPARE(claves[0].valores.size(), std::size_t(2));
    // The value keeps its place and the spelling found in the file, though it was written as
    // "Marca"; only its type and data change.
    QCOMPARE(claves[0].valores[0].nombre, std::string("MARCA"));
    QCOMPARE(claves[0].valores[0].tipo, AlmacenRegistro::TipoDword);
    // A DWORD is returned as decimal text, so the stored 1 reads as "1".
    QCOMPARE(QString::fromStdString(ConsultarValor(
                 Colmena::UsuarioActual, "SOFTWARE\\Dorvek\\Velto\\EP\\Settings", "Marca")),
             u"1"_s);
}

void TestEscrituraRegistro::creaClavesQueFaltan()
{
    // Neither the file nor its folder exist yet.
    CrearClave(Colmena::UsuarioActual, "Uno\\Dos\\Tres");
    // Creating the deepest key must also make its parents, so each level is opened on its own.
    for (const char *ruta : {"Uno", "Uno\\Dos", "Uno\\Dos\\Tres"}) {
        AlmacenRegistro::Clave clave = AlmacenRegistro::ClaveNula;
        QCOMPARE(AlmacenRegistro::AbrirClave(AlmacenRegistro::UsuarioActual, ruta,
                                             AlmacenRegistro::AccesoConsultarValor, &clave),
                 AlmacenRegistro::Exito);
        AlmacenRegistro::CerrarClave(clave);
    }
    // A new file is written as the registry editor exports.
    QVERIFY(ColmenasPrueba::Bytes(ColmenasPrueba::RutaUsuario())
                .startsWith(QByteArray("\xFF\xFEW\0i\0n\0", 8)));
    // Each missing level gets a section of its own, parents first, with CRLF endings and an empty
    // line after each header.
    QCOMPARE(ColmenasPrueba::Texto(ColmenasPrueba::RutaUsuario()),
             u"Windows Registry Editor Version 5.00\r\n\r\n"
             "[HKEY_CURRENT_USER\\Uno]\r\n\r\n"
             "[HKEY_CURRENT_USER\\Uno\\Dos]\r\n\r\n"
             "[HKEY_CURRENT_USER\\Uno\\Dos\\Tres]\r\n\r\n"_s);

    // Beside existing keys, below one that exists only through a key under it.
    ColmenasPrueba::Escribir(ColmenasPrueba::RutaUsuario(),
                             u"[HKEY_CURRENT_USER\\SOFTWARE\\Dorvek\\Velto\\EP\\Settings]"_s);
    EscribirRegistro(Colmena::UsuarioActual, "SOFTWARE\\Dorvek", "Velto\\Nuevo\\Hondo", "Marca", 7);
    QCOMPARE(QString::fromStdString(ConsultarValor(
                 Colmena::UsuarioActual, "software\\dorvek\\velto\\nuevo\\hondo", "marca")),
             u"7"_s);
    const auto claves = Contenido(ColmenasPrueba::RutaUsuario());
    // The three are Settings, Velto\Nuevo and Velto\Nuevo\Hondo. Velto already existed through
    // Settings, so it gets no section of its own, and the first new one is Nuevo.
    QCOMPARE(claves.size(), std::size_t(3));
    QCOMPARE(claves[1].ruta, (std::vector<std::string>{"SOFTWARE", "Dorvek", "Velto", "Nuevo"}));
}

void TestEscrituraRegistro::reemplazoAtomico()
{
    // The old file is replaced, never rewritten in place: a second link to it
    // still holds the old text, and no temporary file stays behind.
    const QString ruta = ColmenasPrueba::RutaUsuario();
    ColmenasPrueba::Escribir(ruta, kSettings + u"\"QVT\"=\"110\""_s);
    const QByteArray antes = ColmenasPrueba::Bytes(ruta);
    const QString enlace = QFileInfo(ruta).path() + u"/enlace"_s;
    // A hard link shares the file's inode, so a write in place would show through both names.
    QCOMPARE(::link(ruta.toLocal8Bit().constData(), enlace.toLocal8Bit().constData()), 0);
    EscribirMarca(1);
    QCOMPARE(ColmenasPrueba::Bytes(enlace), antes);
    QVERIFY(ColmenasPrueba::Bytes(ruta) != antes);
    // The link lies in the same folder and must go before Carpeta is compared.
    QFile::remove(enlace);
    QCOMPARE(Carpeta(), QStringList{u"HKEY_CURRENT_USER.reg"_s});
}

// A write first removes the temporary copies that a killed write left; the
// other files of the folder stay.
void TestEscrituraRegistro::borraTemporalesViejos()
{
    const QString ruta = ColmenasPrueba::RutaUsuario();
    ColmenasPrueba::Escribir(ruta, kSettings + u"\"QVT\"=\"110\""_s);
    // Near misses that must survive: a suffix of three or five characters instead of six, and
    // six-character suffixes on another hive or another file. The two names added in the loop have
    // the hive's own name and six characters, and those must disappear.
    const QStringList quedan = {u"HKEY_CURRENT_USER.reg.bak"_s, u"HKEY_CURRENT_USER.reg.a1B2c"_s,
                                u"HKEY_LOCAL_MACHINE.reg.a1B2c3"_s, u"otro.reg.a1B2c3"_s};
    for (const QString &nombre : quedan + QStringList{u"HKEY_CURRENT_USER.reg.a1B2c3"_s,
                                                      u"HKEY_CURRENT_USER.reg.ZZZZZZ"_s}) {
        QFile f(QFileInfo(ruta).path() + u'/' + nombre);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The text breaks off inside a header, as an interrupted write would leave it.
        f.write("Windows Registry Editor Version 5.00\r\n[HKEY_CURRENT_USER\\SOFT");
    }
    EscribirMarca(1);
    QStringList esperados = quedan + QStringList{u"HKEY_CURRENT_USER.reg"_s};
    esperados.sort();
    QCOMPARE(Carpeta(), esperados);
}

// A value's name with escaped line breaks and a NUL is written escaped
// again, so the rewritten file still reads whole.
void TestEscrituraRegistro::nombresConSaltos()
{
    const QString ruta = ColmenasPrueba::RutaUsuario();
    // The doubled backslashes put the escapes themselves in the file; the parser turns them into a
    // name of six characters: a, CR, LF, b, NUL, c.
    ColmenasPrueba::Escribir(ruta, kSettings + u"\"a\\r\\nb\\0c\"=\"x\""_s);
    EscribirMarca(1);
    const std::string bytes = ColmenasPrueba::Bytes(ruta).toStdString();
    const ArchivoRegistro archivo = ArchivoRegistro::Leer("HKEY_CURRENT_USER", bytes);
    // Written raw, the line break in the name would split its line in two, and the pieces would be
    // listed here.
    QVERIFY(archivo.lineasIlegibles().empty());
    QCOMPARE(archivo.claves().size(), std::size_t(1));
    QCOMPARE(archivo.claves()[0].valores.size(), std::size_t(2));
    QCOMPARE(archivo.claves()[0].valores[0].nombre, std::string("a\r\nb\0c", 6));
}

void TestEscrituraRegistro::discoLlenoDejaElArchivo()
{
    const QString ruta = ColmenasPrueba::RutaUsuario();
    ColmenasPrueba::Escribir(ruta, kVariado);
    const QByteArray antes = ColmenasPrueba::Bytes(ruta);
    // Set only after the original hive is on disk and its bytes are kept. The failed write must
    // leave those bytes alone and remove its own temporary file.
    PruebaAlmacen::SimularFallo(PruebaAlmacen::Fallo::DiscoLleno);
    EscribirMarca(1);
    QCOMPARE(ColmenasPrueba::Bytes(ruta), antes);
    QCOMPARE(Carpeta(), QStringList{u"HKEY_CURRENT_USER.reg"_s});
}

void TestEscrituraRegistro::escrituraDenegadaSinAviso()
{
    // Neither a new key nor a value in an existing one gets through; both
    // procedures return as if they had succeeded.
    const QString ruta = ColmenasPrueba::RutaUsuario();
    // Marca starts at 0 so that a write of 1 that got through would be visible.
    ColmenasPrueba::Escribir(ruta, kSettings + u"\"Marca\"=dword:00000000"_s);
    const QByteArray antes = ColmenasPrueba::Bytes(ruta);
    PruebaAlmacen::SimularFallo(PruebaAlmacen::Fallo::EscrituraDenegada);
    EscribirMarca(1);
    EscribirRegistro(Colmena::UsuarioActual, "Software\\Nueva", "Clave", "Marca", 1);
    CrearClave(Colmena::UsuarioActual, "Software\\Otra");
    QCOMPARE(ColmenasPrueba::Bytes(ruta), antes);
    QCOMPARE(QString::fromStdString(ConsultarValor(
                 Colmena::UsuarioActual, "SOFTWARE\\Dorvek\\Velto\\EP\\Settings", "Marca")),
             u"0"_s);
    QCOMPARE(Carpeta(), QStringList{u"HKEY_CURRENT_USER.reg"_s});
}

void TestEscrituraRegistro::archivoIlegibleNoSePisa_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("legible"); // false: the disk refuses to read the file
    QTest::addColumn<bool>("escrito");
    const QString texto = u"Windows Registry Editor Version 5.00\r\n\r\n"_s + kVariado;
    // This little-endian encoder adds no byte order mark, while the big-endian one is told to
    // write it. Neither form is one that the store accepts, so both files must stay as they are.
    QStringEncoder utf16le(QStringEncoder::Utf16LE),
        utf16be(QStringEncoder::Utf16BE, QStringEncoder::Flag::WriteBom);
    QTest::newRow("ilegible") << texto.toUtf8() << false << false;
    QTest::newRow("UTF-16LE sin BOM") << QByteArray(utf16le(texto)) << true << false;
    QTest::newRow("UTF-16BE") << QByteArray(utf16be(texto)) << true << false;
    // An empty file holds no keys to lose, so here the write goes ahead.
    QTest::newRow("vacío") << QByteArray() << true << true;
}

void TestEscrituraRegistro::archivoIlegibleNoSePisa()
{
    // A hive that cannot be read, or not understood, reads as empty; writing
    // what was read over it would lose every key it holds.
    QFETCH(QByteArray, bytes);
    QFETCH(bool, legible);
    QFETCH(bool, escrito);
    const QString ruta = ColmenasPrueba::RutaUsuario();
    QVERIFY(QDir().mkpath(QFileInfo(ruta).path()));
    QFile f(ruta);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    f.close();
    // The fault starts after the test has written its file and ends before the value is queried,
    // so marca reflects the file itself and not the refusal to read.
    if (!legible)
        PruebaAlmacen::SimularFallo(PruebaAlmacen::Fallo::LecturaDenegada);
    // Both kinds of write are tried, since a value and a new key could each replace the file.
    EscribirMarca(1);
    CrearClave(Colmena::UsuarioActual, "Software\\Otra");
    PruebaAlmacen::SimularFallo(PruebaAlmacen::Fallo::Ninguno);
    const std::string marca =
        ConsultarValor(Colmena::UsuarioActual, "SOFTWARE\\Dorvek\\Velto\\EP\\Settings", "Marca");
    if (escrito) {
        QCOMPARE(marca, std::string("1"));
    } else {
        QCOMPARE(marca, std::string());
        // Byte equality matters here: the query alone would also come back empty if the hive had
        // been wiped.
        QCOMPARE(ColmenasPrueba::Bytes(ruta), bytes);
    }
    QCOMPARE(Carpeta(), QStringList{u"HKEY_CURRENT_USER.reg"_s});
}

void TestEscrituraRegistro::carpetaImposible()
{
    // The configuration home lies below a plain file: its folder can never be
    // made, whatever the user's rights.
    const QByteArray original = qgetenv("XDG_CONFIG_HOME");
    // Relies on XDG_CONFIG_HOME naming an existing folder; otherwise the open below fails and the
    // test stops.
    const QString archivo = QString::fromLocal8Bit(original) + u"/archivo"_s;
    QFile f(archivo);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.close();
    qputenv("XDG_CONFIG_HOME", (archivo + u"/config"_s).toLocal8Bit());
    EscribirMarca(1);
    const std::string leido = LeerRegistro(Colmena::UsuarioActual, "SOFTWARE\\Dorvek",
                                           "Velto\\EP\\Settings", "Marca", "nada");
    // Restored before the comparison, because a failing QCOMPARE returns at once and later tests
    // would inherit the impossible path.
    qputenv("XDG_CONFIG_HOME", original);
    QFile::remove(archivo);
    // With no readable hive, LeerRegistro returns the default passed by the caller.
    QCOMPARE(leido, std::string("nada"));
}

QTEST_GUILESS_MAIN(TestEscrituraRegistro)
#include "tst_escrituraregistro.moc"
