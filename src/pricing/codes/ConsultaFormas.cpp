#include "pricing/codes/ConsultaFormas.h"

#include "data/database/SentenciasEscaneo.h"

using namespace Qt::StringLiterals;

namespace
{
// The exact lookup's select list, in its order; the display reads by position.
const auto Texto =
    u"Select IdTipo, IdFamilia, Familia, IdMarca, Marca, IdProducto, Codigo, Producto, "
    u"Descripcion, Costo, UBase, Estado, CodBar, Valor1 From VWProductos "
    u"Where CodBar IN (?, ?, ?, ?) AND Estado = 1 "
    u"ORDER BY CASE CodBar WHEN ? THEN 1 WHEN ? THEN 2 WHEN ? THEN 3 ELSE 4 END"_s;
} // namespace

FilasLeidas ConsultaFormas::Buscar(const QStringList &formas)
{
    Q_ASSERT(!formas.isEmpty() && formas.size() <= MaximoFormas);
    // Unused places repeat the last form, which changes neither the match
    // nor the order, and keeps every parameter a text.
    const auto forma = [&](int i) {
        return QVariant(formas[std::min<qsizetype>(i, formas.size() - 1)]);
    };
    QList<QVariant> parametros;
    for (int i = 0; i < MaximoFormas; ++i)
        parametros << forma(i);
    for (int i = 0; i < MaximoFormas - 1; ++i)
        parametros << forma(i);
    return LeerValores(Texto, parametros);
}
