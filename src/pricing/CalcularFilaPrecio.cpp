#include "pricing/CalcularFilaPrecio.h"

#include "data/database/BaseDatos.h"
#include "data/database/SentenciasEscaneo.h"
#include "data/state/mdlPrincipal.h"
#include "pricing/ComprobarErrorFormula.h"
#include "pricing/FormatoImporte.h"
#include "pricing/RedondearPrecio.h"
#include "pricing/formula/AwkPrecio.h"
#include "pricing/pricelist/ValoresConsulta.h"

#include <QVariant>

#include <cmath>
#include <cstdint>

using namespace Qt::StringLiterals;

namespace
{
namespace Col = ColumnaPrecio;

std::optional<qint32> Entero(const QVariant &valor)
{
    if (valor.isNull())
        return std::nullopt;
    return qint32(valor.toLongLong());
}

std::optional<double> Numero(const QVariant &valor)
{
    if (valor.isNull())
        return std::nullopt;
    return valor.toDouble();
}

void Asignar(CampoImporte &campo, std::optional<double> valor)
{
    if (valor)
        campo = *valor;
    else
        campo = std::nullopt;
}

// The stored Precio of another price, as the shared lookup reads it: from its
// text in the regional format, read back with the regional decimal separator
// (199,99 would otherwise read as 199); nothing for no row, NULL or an empty
// text. A stored number, not negative, under ASCII digits is taken as it is:
// its shortest text (a whole number's digits, below 2^53) reads back as the
// same number. The shared lookup's statement, kept prepared for the run with
// the id as its parameter.
std::optional<double> PrecioGuardado(qint32 IdPrecio)
{
    const FilasLeidas filas =
        LeerValores(u"select Precio as ElDato from Precios where IdPrecio=?;"_s, {IdPrecio});
    if (filas.isEmpty() || filas.fila(0)[0].isNull())
        return std::nullopt;
    const QVariant &valor = filas.fila(0)[0];
    constexpr qlonglong EnteroExacto = qlonglong(1) << 53;
    const bool numero =
        valor.typeId() == QMetaType::Double ||
        ((valor.typeId() == QMetaType::LongLong || valor.typeId() == QMetaType::Int) &&
         valor.toLongLong() < EnteroExacto);
    if (numero) {
        const double n = valor.toDouble();
        if (std::isfinite(n) && n >= 0 && QLocale().zeroDigit() == u"0"_s)
            return n;
    }
    const QString texto = TextoRegional(valor);
    if (texto.isEmpty())
        return std::nullopt;
    return LeerNumeroRegional(texto);
}

// The base amount's text, and its value as that text reads back (kept, so
// the sale price need not read the text again).
std::optional<double> Base(RegistroPrecio &registro, double importe)
{
    registro.PrecioBase = TextoFijo(importe);
    return ValorFijo(importe);
}

std::optional<double> Base(RegistroPrecio &registro, Importe importe)
{
    // Every digit of an amount is in its text: up to 2^53 ten-thousandths,
    // and not negative (a locale's own sign), the double is the text's value.
    constexpr std::int64_t Exacto = std::int64_t(1) << 53;
    registro.PrecioBase = importe.aTexto(QLocale());
    if (importe.diezmilesimas() >= 0 && importe.diezmilesimas() < Exacto)
        return importe.aDouble();
    return LeerFijo(*registro.PrecioBase);
}

std::optional<double> BaseDeBase(FilaPrecio fila, RegistroPrecio &registro)
{
    const std::optional<qint32> IdPrecioBase2 = Entero(fila[Col::IdPrecioBase2]);
    const std::optional<double> D = Numero(fila[Col::PrecioBase]);
    if (!IdPrecioBase2 || *IdPrecioBase2 == 0 || *IdPrecioBase2 == -1 || !D)
        return std::nullopt;
    const std::optional<double> guardado = PrecioGuardado(*IdPrecioBase2);
    if (!guardado)
        return std::nullopt;
    registro.Precio = *guardado;
    const double P = registro.Precio.value().aDouble();
    const double importe = P - P * *D / 100.0;
    if (gNoCentavos) {
        Importe redondeado = Importe::desdeDouble(importe);
        return Base(registro, RedondearPrecio(redondeado));
    }
    return Base(registro, importe);
}

// A base of type 3 gives the sale price its base: the value of the
// record's PrecioBase text, nothing for none or an empty one.
std::optional<double> ImporteBase(FilaPrecio fila, RegistroPrecio &registro, AwkPrecio &AwkPrecio)
{
    switch (Entero(fila[Col::TipoPPrecioBase]).value_or(0)) {
    case 1: {
        const QVariant &base = fila[Col::PrecioBase];
        if (base.isNull()) {
            registro.PrecioBase = QString();
            return std::nullopt;
        }
        return Base(registro, base.toDouble());
    }
    case 2: {
        registro.Equiv = PrecioGuardado(*registro.IdPrecioBase).value_or(0);
        AwkPrecio.setExpresion(gFormulaPrecio);
        const double resultado = AwkPrecio.Resultado();
        if (gNoCentavos) {
            Importe cortado = CortarCentavos(resultado);
            return Base(registro, RedondearPrecio(cortado));
        }
        return Base(registro, resultado);
    }
    case 3:
        return BaseDeBase(fila, registro);
    default:
        return std::nullopt;
    }
}

// A computed price, cut to cents and rounded to five cents when the shop asks for it.
void GuardarPrecio(RegistroPrecio &registro, double importe)
{
    if (gNoCentavos) {
        Importe cortado = CortarCentavos(importe);
        registro.Precio = RedondearPrecio(cortado);
    } else {
        registro.Precio = importe;
    }
}

void PrecioVenta(FilaPrecio fila, RegistroPrecio &registro, std::optional<double> B,
                 AwkPrecio &AwkPrecio, const AvisoErrorFormula &aviso)
{
    const std::optional<double> guardado = Numero(fila[Col::Precio]);
    switch (registro.TipoP.value_or(0)) {
    case 1:
        Asignar(registro.Precio, guardado);
        AwkPrecio.setExpresion(u"("_s + gFormulaGanancia + u")*100"_s);
        registro.Equiv = AwkPrecio.Resultado();
        ComprobarErrorFormula(AwkPrecio, ResultadoFormula::Margen, aviso);
        break;
    case 2: {
        AwkPrecio.setExpresion(gFormulaPrecio);
        Asignar(registro.Equiv, guardado);
        GuardarPrecio(registro, AwkPrecio.Resultado());
        ComprobarErrorFormula(AwkPrecio, ResultadoFormula::Precio, aviso);
        break;
    }
    case 3: {
        Asignar(registro.Equiv, guardado);
        if (!B || !registro.Equiv.has_value()) {
            registro.Precio = std::nullopt;
            break;
        }
        const double E = registro.Equiv.value().aDouble();
        GuardarPrecio(registro, *B - *B * E / 100.0);
        break;
    }
    default:
        break;
    }
}
} // namespace

void CalcularFilaPrecio(FilaPrecio fila, ValoresConsulta &valores, AwkPrecio &AwkPrecio,
                        const AvisoErrorFormula &aviso)
{
    // The evaluator reads the current record through the window's handler;
    // the reference stays good because nothing is appended until the next row.
    RegistroPrecio &registro = valores.rsListaPrecios.Agregar();
    registro.IdPrecio = Entero(fila[Col::IdPrecio]);
    registro.TipoP = Entero(fila[Col::TipoP]);
    registro.TipoPago = qint16(Entero(fila[Col::TipoPago]).value_or(0));
    const qint32 base = Entero(fila[Col::IdPrecioBase]).value_or(0);
    registro.IdPrecioBase = base == -1 ? 0 : base;
    const std::optional<double> importeBase =
        *registro.IdPrecioBase != 0 ? ImporteBase(fila, registro, AwkPrecio) : std::nullopt;
    PrecioVenta(fila, registro, importeBase, AwkPrecio, aviso);
    registro.IdProSer = Entero(fila[Col::IdProSer]);
    registro.IdDerivado = Entero(fila[Col::IdDerivado]);
    registro.IdTipoC = Entero(fila[Col::IdTipoC]);
    registro.IdTipo = Entero(fila[Col::IdTipo]);
    registro.CMin = Entero(fila[Col::CMin]);
    registro.Estado = Entero(fila[Col::Estado]);
    const QVariant &descripcion = fila[Col::Descripcion];
    if (descripcion.isNull())
        registro.Descripcion = std::nullopt;
    else
        registro.Descripcion = descripcion.toString();
    registro.Pred = Entero(fila[Col::Pred]);
}
