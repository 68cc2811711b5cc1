#include "pricing/formula/AwkPrecio.h"

#include <muParserDLL.h>

#include <cmath>
#include <deque>
#include <vector>

namespace
{
// Only a couple of formulas are ever in use; the bound just keeps a stream of
// distinct texts from growing the cache without end.
constexpr std::size_t MaximoFormulas = 16;
} // namespace

// Over muparser's C interface, which reports a failure through mupError
// instead of an exception (MuparserDiferido.cpp: Linux loads it only here).
struct AwkPrecio::Formula {
    muParserHandle_t parser = mupCreate(muBASETYPE_FLOAT);
    std::vector<QString> nombres;
    std::deque<double> valores; // a deque never moves its elements: muparser keeps pointers
    qint32 errorSintaxis = SinError;

    // muparser's factory of undefined variables. It may be called again for a
    // name it has seen (on a new parse), so a name keeps its one slot.
    static muFloat_t *crearVariable(const muChar_t *nombre, void *datos)
    {
        auto *f = static_cast<Formula *>(datos);
        const QString texto = QString::fromUtf8(nombre);
        for (std::size_t i = 0; i < f->nombres.size(); ++i)
            if (f->nombres[i] == texto)
                return &f->valores[i];
        f->nombres.push_back(texto);
        return &f->valores.emplace_back(0.0);
    }

    explicit Formula(const QString &texto)
    {
        if (!parser) {
            errorSintaxis = ErrorSintaxis;
            return;
        }
        mupSetVarFactory(parser, &Formula::crearVariable, this);
        mupSetExpr(parser, texto.toStdString().c_str());
        // Evaluated now, so the identifiers are known before the first request.
        // "a,b" is a list of results; taking its last one would turn a
        // decimal comma ("COSTO*1,16") into a silently wrong price.
        int resultados = 0;
        mupEvalMulti(parser, &resultados);
        if (mupError(parser) || resultados != 1)
            errorSintaxis = ErrorSintaxis;
    }
    ~Formula()
    {
        if (parser)
            mupRelease(parser);
    }
    Formula(const Formula &) = delete;
    Formula &operator=(const Formula &) = delete;
};

AwkPrecio::AwkPrecio() = default;
AwkPrecio::~AwkPrecio() = default;

void AwkPrecio::setExpresion(const QString &expresion)
{
    m_expresion = expresion;
    m_actual = nullptr;
}

AwkPrecio::Formula &AwkPrecio::formula()
{
    if (m_actual)
        return *m_actual;
    auto encontrada = m_formulas.find(m_expresion);
    if (encontrada == m_formulas.end()) {
        if (m_formulas.size() >= MaximoFormulas)
            m_formulas.clear();
        encontrada = m_formulas.emplace(m_expresion, std::make_unique<Formula>(m_expresion)).first;
    }
    m_actual = encontrada->second.get();
    return *m_actual;
}

double AwkPrecio::Resultado()
{
    Formula &f = formula();
    if (f.errorSintaxis != SinError) {
        m_codigoError = f.errorSintaxis;
        return 0;
    }
    bool atendidas = true;
    for (std::size_t i = 0; i < f.nombres.size(); ++i) {
        QString nombre = f.nombres[i];
        double valor = 0;
        qint16 atendida = 0;
        if (m_pedirVariable)
            m_pedirVariable(nombre, valor, atendida);
        atendidas = atendidas && atendida != 0;
        f.valores[i] = valor;
    }
    if (!atendidas) {
        m_codigoError = VariableNoAtendida;
        return 0;
    }
    const double resultado = mupEval(f.parser);
    if (mupError(f.parser)) {
        m_codigoError = ErrorSintaxis;
        return 0;
    }
    if (!std::isfinite(resultado)) {
        m_codigoError = ResultadoNoNumerico;
        return 0;
    }
    m_codigoError = SinError;
    return resultado;
}
