/*
 * Checks how the registry store reads and writes hive files through its handle functions. A test
 * typically puts registry text on disk with ColmenasPrueba, opens a key, queries or sets values,
 * and compares result codes, types and raw bytes. Abrir and Leer wrap the open, query and close
 * sequence for the current user's hive. The tests share that one file on disk, so init() removes
 * it before each test and each data row. Two tests go below the handles, to the parser's list of
 * unreadable lines and to the UTF-8 conversion.
 */
#include "platform/registrystore/AlmacenRegistro.h"
#include "platform/registrystore/ArchivoRegistro.h"
#include "platform/registrystore/TextoUtf.h"
#include "tests/platform/registrystore/ColmenasPrueba.h"

#include <QTest>
#include <sys/stat.h>

using namespace Qt::StringLiterals;
using namespace AlmacenRegistro;
using ColmenasPrueba::Codificacion;

namespace
{

struct Leido {
    long resultado = -1;
    std::uint32_t tipo = 0;
    QByteArray datos;
};

// The result code is dropped on purpose of brevity: a failed open leaves ClaveNula, and the next
// call on that handle answers ClaveNoValida, which the caller's comparison then shows.
Clave Abrir(const std::string &ruta, std::uint32_t acceso = AccesoConsultarValor)
{
    Clave clave = ClaveNula;
    AbrirClave(UsuarioActual, ruta, acceso, &clave);
    return clave;
}

// Queries twice, first without a buffer for type and size, then into an array of that size. If the
// first query fails, datos stays empty and resultado keeps that error. A missing key gives
// ClaveNoValida and a missing value gives NoEncontrado, so callers can tell the two apart.
Leido Leer(const std::string &ruta, const std::string &nombre)
{
    const Clave clave = Abrir(ruta);
    Leido l;
    std::uint32_t tamano = 0;
    l.resultado = ConsultarValor(clave, nombre, &l.tipo, nullptr, &tamano);
    if (l.resultado == Exito) {
        l.datos.resize(qsizetype(tamano));
        l.resultado = ConsultarValor(clave, nombre, nullptr,
                                     reinterpret_cast<unsigned char *>(l.datos.data()), &tamano);
    }
    CerrarClave(clave);
    return l;
}

} // namespace

class TestAlmacenRegistro : public QObject
{
    Q_OBJECT

private slots:
    void init() { ColmenasPrueba::Borrar(); }
    void codificaciones_data();
    void codificaciones();
    void lineasMalformadas();
    void resultadosDeLaPlataforma();
    void derechosDelHandle();
    void crearExistenteNoEscribe();
    void textosIdaYVuelta();
    void escapesDeOtrosEditores();
    void utf8MalFormado_data();
    void utf8MalFormado();
};

void TestAlmacenRegistro::codificaciones_data()
{
    QTest::addColumn<Codificacion>("codificacion");
    QTest::newRow("UTF-16LE con BOM y CRLF") << Codificacion::Utf16;
    QTest::newRow("UTF-8") << Codificacion::Utf8;
    QTest::newRow("UTF-8 con BOM") << Codificacion::Utf8ConBom;
}

void TestAlmacenRegistro::codificaciones()
{
    QFETCH(Codificacion, codificacion);
    ColmenasPrueba::Escribir(ColmenasPrueba::RutaUsuario(),
                             u"[HKEY_CURRENT_USER\\Software\\Tienda]\n"
                             "\"Nombre\"=\"Peña €\"\n"
                             "\"Cifra\"=dword:0000006e"_s,
                             codificacion);
    const Leido nombre = Leer("Software\\Tienda", "Nombre");
    QCOMPARE(nombre.resultado, Exito);
    QCOMPARE(nombre.tipo, TipoSz);
    // Nine bytes of text (ñ takes two, € three) and the NUL make 10. The literal is split after
    // \xB1 because the following "a" would otherwise be read as another hex digit.
    QCOMPARE(nombre.datos, QByteArray("Pe\xC3\xB1"
                                      "a \xE2\x82\xAC",
                                      10)); // with its NUL
    const Leido cifra = Leer("Software\\Tienda", "Cifra");
    QCOMPARE(cifra.tipo, TipoDword);
    // 0x6e is 110, low byte first. The length is given because QByteArray would otherwise stop at
    // the first NUL.
    QCOMPARE(cifra.datos, QByteArray("\x6e\0\0\0", 4));
}

void TestAlmacenRegistro::lineasMalformadas()
{
    // Every line that does not parse is passed over; the good ones around it read.
    ColmenasPrueba::Escribir(ColmenasPrueba::RutaUsuario(),
                             u"\"AntesDeClave\"=\"x\"\n"
                             "[HKEY_CURRENT_USER\\Software\\Tienda]\n"
                             "\"A\"=\"1\"\n"
                             "basura sin forma\n"
                             "\"SinCerrar\"=\"abc\n"
                             "\"B\"=\"2\"\n"
                             "\"DwordMalo\"=dword:xyz\n"
                             "\"DwordLargo\"=dword:123456789\n"
                             "\"HexMalo\"=hex:zz,01\n"
                             "\"TipoMalo\"=hex(q):01\n"
                             "\"SinIgual\" \"x\"\n"
                             "\"Basura\"=\"x\" y mas\n"
                             "\"Borrado\"=-\n"
                             "\"C\"=hex(1):33,00,\\\n"
                             "  00,00\n"
                             "[HKEY_CURRENT_USER\\Software\\Tienda\n"
                             "\"D\"=\"4\"\n"
                             "[HKEY_LOCAL_MACHINE\\Software\\Tienda]\n"
                             "\"E\"=\"5\"\n"
                             "[-HKEY_CURRENT_USER\\Software\\Tienda]\n"
                             "\"F\"=\"6\"\n"
                             "[HKEY_CURRENT_USER\\Software\\Tienda]\n"
                             "\"G\"=\"7\""_s);
    // A and B stand before the [-...] header and still read, so a deletion header does not remove
    // what came earlier. G shows that a later header for the same key adds to it.
    for (const char *nombre : {"A", "B", "C", "G"})
        QVERIFY2(Leer("Software\\Tienda", nombre).resultado == Exito, nombre);
    // The backslash joins two lines into 33,00,00,00, which is "3" and a NUL in UTF-16LE, handed
    // out as two bytes of UTF-8.
    QCOMPARE(Leer("Software\\Tienda", "C").datos, QByteArray("3\0", 2));
    // NoEncontrado, not ClaveNoValida, shows that the key itself opened. D follows a header
    // without its closing bracket and must not fall into the key before it; E belongs to another
    // hive and F to a deleted key.
    for (const char *nombre : {"AntesDeClave", "SinCerrar", "DwordMalo", "DwordLargo", "HexMalo",
                               "TipoMalo", "SinIgual", "Basura", "Borrado", "D", "E", "F"})
        QVERIFY2(Leer("Software\\Tienda", nombre).resultado == NoEncontrado, nombre);

    // The lines that do not parse are named by number; values outside the
    // hive's keys and deletions are well formed, only not kept.
    const QStringList lineas = ColmenasPrueba::Texto(ColmenasPrueba::RutaUsuario()).split(u'\n');
    // The expected numbers are looked up in the text on disk, so whatever lines precede the keys
    // there are counted too. Numbering starts at 1, hence i + 1.
    std::vector<std::size_t> esperadas;
    for (qsizetype i = 0; i < lineas.size(); ++i)
        for (const auto inicio : {u"basura", u"\"SinCerrar", u"\"DwordMalo", u"\"DwordLargo",
                                  u"\"HexMalo", u"\"TipoMalo", u"\"SinIgual", u"\"Basura"})
            if (lineas[i].startsWith(QStringView(inicio)))
                esperadas.push_back(std::size_t(i + 1));
    // Split on \n alone, the lines keep their \r, so this match needs it; it also tells the
    // unclosed header from the complete one. The header comes after the eight lines found above,
    // so appending it last keeps the list ascending.
    esperadas.push_back(
        std::size_t(lineas.indexOf(u"[HKEY_CURRENT_USER\\Software\\Tienda\r"_s) + 1));
    QCOMPARE(esperadas.size(), 9u);
    const auto archivo = ArchivoRegistro::Leer(
        "HKEY_CURRENT_USER", ColmenasPrueba::Bytes(ColmenasPrueba::RutaUsuario()).toStdString());
    QCOMPARE(archivo.lineasIlegibles(), esperadas);
    // The parser above received bytes and no path, so this file name comes from the reads made
    // through handles earlier in the test.
    const LineaIlegible primera = PrimeraLineaIlegible();
    QCOMPARE(QString::fromStdString(primera.archivo), ColmenasPrueba::RutaUsuario());
    QCOMPARE(primera.linea, esperadas.front());
}

void TestAlmacenRegistro::resultadosDeLaPlataforma()
{
    ColmenasPrueba::Escribir(ColmenasPrueba::RutaUsuario(),
                             u"[HKEY_CURRENT_USER\\Software\\Tienda\\Caja]\n\"Nombre\"=\"Peña\""_s);
    // Starts as a nonzero number so that the comparison with ClaveNula proves that a failed open
    // overwrites the caller's handle.
    Clave clave = 0x1234;
    QCOMPARE(AbrirClave(UsuarioActual, "Software\\Falta", AccesoConsultarValor, &clave),
             NoEncontrado);
    QCOMPARE(clave, ClaveNula);
    std::uint32_t tipo = 0, tamano = 0;
    QCOMPARE(ConsultarValor(ClaveNula, "Nombre", &tipo, nullptr, &tamano), ClaveNoValida);
    QCOMPARE(CerrarClave(ClaveNula), ClaveNoValida);

    // A key with no section of its own exists through the keys below it.
    clave = Abrir("software\\TIENDA");
    QVERIFY(clave != ClaveNula);
    QCOMPARE(CerrarClave(clave), Exito);
    // The variable still holds the old number after CerrarClave; the store must refuse it instead
    // of reading through a closed handle.
    QCOMPARE(ConsultarValor(clave, "Nombre", &tipo, nullptr, &tamano), ClaveNoValida);

    clave = Abrir("Software\\Tienda\\Caja");
    QCOMPARE(ConsultarValor(clave, "nombre", &tipo, nullptr, &tamano), Exito);
    QCOMPARE(tipo, TipoSz);
    QCOMPARE(tamano, 6u); // "Peña" in UTF-8 and its NUL
    // Three bytes cannot hold the six of "Peña" and its NUL. The answer is MasDatos, and tamano
    // changes from 3 to the 6 that a retry needs.
    unsigned char corto[3] = {};
    tamano = sizeof corto;
    QCOMPARE(ConsultarValor(clave, "Nombre", nullptr, corto, &tamano), MasDatos);
    QCOMPARE(tamano, 6u);
    QCOMPARE(ConsultarValor(clave, "Otro", &tipo, nullptr, &tamano), NoEncontrado);
    CerrarClave(clave);
}

void TestAlmacenRegistro::derechosDelHandle()
{
    ColmenasPrueba::Escribir(ColmenasPrueba::RutaUsuario(),
                             u"[HKEY_CURRENT_USER\\Software\\Tienda]\n\"Cifra\"=dword:00000001"_s);
    const std::int32_t uno = 1;
    const auto *datos = reinterpret_cast<const unsigned char *>(&uno);
    std::uint32_t tipo = 0, tamano = 0;
    // Rights belong to the handle, not to the key: this one may set values but not query them, and
    // soloLectura below is the reverse.
    const Clave soloEscritura = Abrir("Software\\Tienda", AccesoEstablecerValor);
    QCOMPARE(ConsultarValor(soloEscritura, "Cifra", &tipo, nullptr, &tamano), AccesoDenegado);
    QCOMPARE(EstablecerValor(soloEscritura, "Nueva", TipoDword, datos, 4), Exito);
    CerrarClave(soloEscritura);
    const Clave soloLectura = Abrir("Software\\Tienda");
    QCOMPARE(EstablecerValor(soloLectura, "Otra", TipoDword, datos, 4), AccesoDenegado);
    CerrarClave(soloLectura);
    // Reading back through fresh handles shows that the permitted write reached the store and that
    // the refused one left nothing behind.
    QCOMPARE(Leer("Software\\Tienda", "Nueva").resultado, Exito);
    QCOMPARE(Leer("Software\\Tienda", "Otra").resultado, NoEncontrado);
}

void TestAlmacenRegistro::crearExistenteNoEscribe()
{
    // Opening an existing key through CrearClave leaves the file alone, so it
    // works on a file the user may only read.
    const QString ruta = ColmenasPrueba::RutaUsuario();
    // Only the section for Caja is written, so Tienda exists just as its parent. CrearClave must
    // still report ClaveAbierta for it and add no section.
    ColmenasPrueba::Escribir(ruta, u"; exported\n[HKEY_CURRENT_USER\\Software\\Tienda\\Caja]"_s);
    struct stat antes, despues;
    QCOMPARE(::stat(ruta.toLocal8Bit().constData(), &antes), 0);
    Clave clave = ClaveNula;
    std::uint32_t disposicion = 0;
    QCOMPARE(CrearClave(UsuarioActual, "Software\\Tienda", 0, 0x3F, &clave, &disposicion), Exito);
    QCOMPARE(disposicion, ClaveAbierta);
    CerrarClave(clave);
    QCOMPARE(::stat(ruta.toLocal8Bit().constData(), &despues), 0);
    // The store writes by putting a new file in place of the old one, which would change the
    // inode. The same inode therefore means that no write took place.
    QCOMPARE(despues.st_ino, antes.st_ino);
    QVERIFY(ColmenasPrueba::Texto(ruta).contains(u"; exported"_s));

    QCOMPARE(CrearClave(UsuarioActual, "Software\\Tienda\\Otra", 0, 0x3F, &clave, &disposicion),
             Exito);
    QCOMPARE(disposicion, ClaveCreada);
    CerrarClave(clave);
}

void TestAlmacenRegistro::textosIdaYVuelta()
{
    // Texts go in and out in UTF-8; one that the quoted form cannot carry is
    // kept as a hex list.
    const Clave clave = [] {
        Clave c = ClaveNula;
        CrearClave(UsuarioActual, "Software\\Tienda", 0, 0x3F, &c, nullptr);
        return c;
    }();
    // The explicit lengths include the NUL: 12 bytes of UTF-8 plus one, and three plus one.
    const QByteArray sencillo("C:\\Peña \"1\"", 13), dosLineas("a\nb", 4);
    QCOMPARE(EstablecerValor(clave, "Sencillo", TipoSz,
                             reinterpret_cast<const unsigned char *>(sencillo.constData()),
                             std::uint32_t(sencillo.size())),
             Exito);
    QCOMPARE(EstablecerValor(clave, "DosLineas", TipoSz,
                             reinterpret_cast<const unsigned char *>(dosLineas.constData()),
                             std::uint32_t(dosLineas.size())),
             Exito);
    CerrarClave(clave);
    const QString texto = ColmenasPrueba::Texto(ColmenasPrueba::RutaUsuario());
    QVERIFY2(texto.contains(u"\"Sencillo\"=\"C:\\\\Peña \\\"1\\\"\"\r\n"_s), qPrintable(texto));
    // The line break rules out the quoted form, so the text is listed as UTF-16LE: 61,00 is "a",
    // 0a,00 the line feed, 62,00 "b", and 00,00 the NUL.
    QVERIFY2(texto.contains(u"\"DosLineas\"=hex(1):61,00,0a,00,62,00,00,00\r\n"_s),
             qPrintable(texto));
    QCOMPARE(Leer("Software\\Tienda", "Sencillo").datos, sencillo);
    QCOMPARE(Leer("Software\\Tienda", "DosLineas").datos, dosLineas);
}

void TestAlmacenRegistro::escapesDeOtrosEditores()
{
    // Some editors write line breaks and NULs inside the quotes; a backslash
    // before anything else is a backslash.
    ColmenasPrueba::Escribir(ColmenasPrueba::RutaUsuario(),
                             u"[HKEY_CURRENT_USER\\Software\\Tienda]\n"
                             "\"A\"=\"uno\\r\\ndos\\0x\\t\\\\\""_s);
    // \r, \n and \0 are decoded, \t stays a backslash and a "t", and the doubled backslash becomes
    // one. With the final NUL that makes 3 + 2 + 3 + 1 + 1 + 2 + 1 + 1 = 14 bytes.
    QCOMPARE(Leer("Software\\Tienda", "A").datos, QByteArray("uno\r\ndos\0x\\t\\", 14));
}

void TestAlmacenRegistro::utf8MalFormado_data()
{
    // Each byte that cannot start or go on a sequence becomes U+FFFD.
    QTest::addColumn<QByteArray>("utf8");
    QTest::addColumn<QString>("texto");
    const QString r(QChar(0xFFFD));
    QTest::newRow("válido") << QByteArray("Pe\xC3\xB1"
                                          "a \xF0\x9F\x98\x80")
                            << u"Peña \U0001F600"_s;
    QTest::newRow("F5 no empieza nada") << QByteArray("\xF5\x80\x80") << r + r + r;
    QTest::newRow("FF no empieza nada") << QByteArray("\xFF\xBF\xBFx") << r + r + r + u'x';
    // C0 80 would be a two-byte spelling of NUL. Neither byte is accepted, so there are two
    // replacements.
    QTest::newRow("forma larga") << QByteArray("\xC0\x80") << r + r;
    // ED A0 80 has the shape of a three-byte sequence but decodes to the surrogate U+D800, so the
    // whole sequence counts as one error. The truncated E2 82 below likewise gives a single
    // replacement.
    QTest::newRow("suplente") << QByteArray("\xED\xA0\x80") << r;
    QTest::newRow("cortado") << QByteArray("\xE2\x82") << r;
}

void TestAlmacenRegistro::utf8MalFormado()
{
    QFETCH(QByteArray, utf8);
    QFETCH(QString, texto);
    // The conversion returns bytes, so the number of UTF-16 units is half the size; U+1F600 takes
    // two units. The whole vector is compared, so a terminator added by the conversion would make
    // the test fail.
    const std::vector<unsigned char> u = TextoUtf::Utf16DesdeUtf8(utf8.toStdString());
    QCOMPARE(
        QString::fromUtf16(reinterpret_cast<const char16_t *>(u.data()), qsizetype(u.size() / 2)),
        texto);
}

QTEST_GUILESS_MAIN(TestAlmacenRegistro)
#include "tst_almacenregistro.moc"
