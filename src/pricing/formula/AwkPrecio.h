#pragma once

#include <QString>
#include <functional>
#include <map>
#include <memory>

// The price formulas' expression evaluator. An expression text goes in through
// Expresion; reading Resultado evaluates it and, while doing so, asks the
// program for the value of every identifier in it through PedirVariable, in the
// order the identifiers first appear. Writing Expresion asks for nothing.
//
// Grammar: muparser's. The decimal point is "." and the argument separator ","
// whatever the regional settings; identifiers are ASCII letters, digits and
// "_", not starting with a digit, passed exactly as written (case kept). The
// built-in functions (sin, sqrt, min, ...) and constants (_pi, _e) are known.
// A text must give exactly one value: a list such as "COSTO*1,16" is an error.
//
// Each distinct text is parsed once and kept; identifiers are bound to storage
// owned here, refilled before each evaluation.
class AwkPrecio
{
public:
    // CodigoError values.
    static constexpr qint32 SinError = 0;
    static constexpr qint32 ErrorSintaxis = 1;       // the text cannot be parsed or evaluated
    static constexpr qint32 VariableNoAtendida = 2;  // an identifier left with Atendida 0
    static constexpr qint32 ResultadoNoNumerico = 9; // infinite or NaN (a division by zero)

    // The program's handler of PedirVariable. ValorVariable arrives as 0 and
    // Atendida as 0; a handler that knows the name fills the value and sets
    // Atendida to a non-zero value (1).
    using PedirVariable =
        std::function<void(QString &NombreVariable, double &ValorVariable, qint16 &Atendida)>;

    AwkPrecio();
    ~AwkPrecio();
    AwkPrecio(const AwkPrecio &) = delete;
    AwkPrecio &operator=(const AwkPrecio &) = delete;

    void setPedirVariable(PedirVariable manejador) { m_pedirVariable = std::move(manejador); }

    void setExpresion(const QString &expresion);
    const QString &Expresion() const { return m_expresion; }

    // Evaluates the expression with the values the handler gives now. On any
    // failure the result is 0 and CodigoError says why.
    double Resultado();
    // The code of the last evaluation; 0 before the first.
    qint32 CodigoError() const { return m_codigoError; }

private:
    struct Formula;
    Formula &formula();

    PedirVariable m_pedirVariable;
    QString m_expresion;
    qint32 m_codigoError = SinError;
    std::map<QString, std::unique_ptr<Formula>> m_formulas;
    Formula *m_actual = nullptr;
};
