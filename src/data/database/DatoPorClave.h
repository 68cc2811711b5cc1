#pragma once

#include <QString>

#include <memory>

class Sentencia;

// BuscarDato(Tabla, Campo, CampoClave + "='" + clave + "'") for one constant
// key after another, on gConexion. On SQLite one statement, prepared at the
// first key and run with each, reads the same rows: preparing is most of a
// lookup's cost there. A server gets each lookup's text as BuscarDato writes
// it. Throws ErrorSistema as BuscarDato does.
class DatoPorClave
{
public:
    DatoPorClave(const QString &Tabla, const QString &Campo, const QString &CampoClave);
    ~DatoPorClave();
    DatoPorClave(const DatoPorClave &) = delete;
    DatoPorClave &operator=(const DatoPorClave &) = delete;

    QString Buscar(const QString &clave);

private:
    QString m_tabla, m_campo, m_campoClave;
    bool m_sqlite;
    std::unique_ptr<Sentencia> m_sentencia;
};
