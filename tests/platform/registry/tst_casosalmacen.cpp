#include "tests/platform/registry/CasosAlmacen.h"
#include "tests/platform/registrystore/ColmenasPrueba.h"

#include <QTest>

// The cases every form of the registry store passes, here over the files.
class TestCasosAlmacen : public QObject
{
    Q_OBJECT

private slots:
    void init() { ColmenasPrueba::Borrar(); }
    void casos_data()
    {
        QTest::addColumn<int>("indice");
        const auto casos = CasosAlmacen::Todos();
        for (int i = 0; i < int(casos.size()); ++i)
            QTest::newRow(casos[i].nombre.c_str()) << i;
    }
    void casos()
    {
        QFETCH(int, indice);
        const Caso caso = CasosAlmacen::Todos()[indice];
        Fallos f;
        caso.correr(f, caso.fila);
        QVERIFY2(f.texto.empty(), f.texto.c_str());
    }
};

QTEST_GUILESS_MAIN(TestCasosAlmacen)
#include "tst_casosalmacen.moc"
