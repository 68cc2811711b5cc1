#pragma once

#include <QList>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariant>

#include <span>

// gConexion: the one connection, held by Qt SQL under its own name (no static
// QSqlDatabase, so nothing outlives the application); invalid until ConectarBD.
QSqlDatabase gConexion();

// How this station reaches its database (settings key values "Provider",
// "Driver", "LoginTimeout", "QueryTimeout").
struct AjustesBD {
    QString proveedor = QStringLiteral("SQLOLEDB.1"); // or "SQLite": BaseDatos names the file
#ifdef Q_OS_WIN
    QString controlador = QStringLiteral("SQL Server"); // the ODBC driver Windows ships
#else
    QString controlador = QStringLiteral("FreeTDS"); // ODBC driver for SQL Server
#endif
    int segundosLogin = 15;
    int segundosConsulta = 5; // "QueryTimeout": a statement gives up after this long
    QString cifrado = QStringLiteral("request"); // "Encrypt": off, request or require
    QString autoridades; // "CAFile": what signs the server's certificate; empty: the system's
};

// LeerAjustes().bd (AjustesLeidos.h).
AjustesBD LeerAjustesBD();

QString CadenaConexion(const QString &Usuario, const QString &Clave, const QString &BaseDatos,
                       const QString &Servidor);

// Opens gConexion with the registry's settings, or throws ErrorSistema.
void ConectarBD(const QString &BaseDatos, const QString &Servidor);
void ConectarBD(const QString &BaseDatos, const QString &Servidor, const AjustesBD &ajustes);

// The text without its leading and trailing spaces; a tab or another control
// character is kept.
QString SinBlancos(const QString &texto);

QString BuscarDato(const QString &Tabla, const QString &Campo, const QString &Condicion);
void CrearTablaPreferencias();

// Rows read into memory as plain values, each row in the order of the
// statement's select list; for statements run on every scan, which read
// their columns by position and need no record per row.
class FilasLeidas
{
public:
    FilasLeidas() = default;
    FilasLeidas(int columnas, QList<QVariant> valores)
        : m_columnas(columnas), m_valores(std::move(valores))
    {
    }
    qsizetype size() const { return m_columnas == 0 ? 0 : m_valores.size() / m_columnas; }
    bool isEmpty() const { return m_valores.isEmpty(); }
    std::span<const QVariant> fila(qsizetype i) const;

private:
    int m_columnas = 0;
    QList<QVariant> m_valores;
};

// A database value as the regional settings (QLocale()) write it.
QString TextoRegional(const QVariant &valor);
