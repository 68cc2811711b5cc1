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

// The stored Precio of another price, as the shared lookup returns it: in the
// regional format, so it is read back with the regional decimal separator
// (199,99 would otherwise read as 199). The shared lookup's statement, kept
// prepared for the run with the id as its parameter.
QString PrecioGuardado(qint32 IdPrecio)
{
    return LeerDato(u"select Precio as ElDato from Precios where IdPrecio=?;"_s, {IdPrecio});
}

// A base of type 3: the stored price of the base's own base, less the base's
// discount. Without that base (NULL, 0, -1 or no such price) there is none.
void BaseDeBase(FilaPrecio fila, RegistroPrecio &registro)
{
    const std::optional<qint32> IdPrecioBase2 = Entero(fila[Col::IdPrecioBase2]);
    const std::optional<double> D = Numero(fila[Col::PrecioBase]);
    if (!IdPrecioBase2 || *IdPrecioBase2 == 0 || *IdPrecioBase2 == -1 || !D)
        return;
    const QString guardado = PrecioGuardado(*IdPrecioBase2);
    if (guardado.isEmpty())
        return;
    registro.Precio = LeerNumeroRegional(guardado);
    const double P = registro.Precio.value().aDouble();
    const double importe = P - P * *D / 100.0;
    if (gNoCentavos) {
        Importe redondeado = Importe::desdeDouble(importe);
        registro.PrecioBase = RedondearPrecio(redondeado).aTexto(QLocale());
    } else {
        registro.PrecioBase = TextoFijo(importe);
    }
}

void ImporteBase(FilaPrecio fila, RegistroPrecio &registro, AwkPrecio &AwkPrecio)
{
    switch (Entero(fila[Col::TipoPPrecioBase]).value_or(0)) {
    case 1: {
        const QVariant &base = fila[Col::PrecioBase];
        registro.PrecioBase = base.isNull() ? QString() : TextoFijo(base.toDouble());
        break;
    }
    case 2: {
        registro.Equiv = LeerNumeroRegional(PrecioGuardado(*registro.IdPrecioBase));
        AwkPrecio.setExpresion(gFormulaPrecio);
        const double resultado = AwkPrecio.Resultado();
        if (gNoCentavos) {
            Importe cortado = CortarCentavos(resultado);
            registro.PrecioBase = RedondearPrecio(cortado).aTexto(QLocale());
        } else {
            registro.PrecioBase = TextoFijo(resultado);
        }
        break;
    }
    case 3:
        BaseDeBase(fila, registro);
        break;
    default:
        break;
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

void PrecioVenta(FilaPrecio fila, RegistroPrecio &registro, AwkPrecio &AwkPrecio,
                 const AvisoErrorFormula &aviso)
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
        const std::optional<double> B =
            registro.PrecioBase ? LeerFijo(*registro.PrecioBase) : std::nullopt;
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
    if (*registro.IdPrecioBase != 0)
        ImporteBase(fila, registro, AwkPrecio);
    PrecioVenta(fila, registro, AwkPrecio, aviso);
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
