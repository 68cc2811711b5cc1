#include "gui/controls/CajaTexto.h"

#include "gui/controls/CajaTextoAccesible.h"
#include "gui/controls/Ranura.h"
#include "gui/controls/TextoTecla.h"
#include "gui/controls/VistaTexto.h"

#include <QAccessible>
#include <QHash>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace
{
const QHash<QString, int> &NombresDeTeclas()
{
    static const QHash<QString, int> nombres = [] {
        QHash<QString, int> n{
            {u"UP"_s, Qt::Key_Up},       {u"DOWN"_s, Qt::Key_Down},     {u"LEFT"_s, Qt::Key_Left},
            {u"RIGHT"_s, Qt::Key_Right}, {u"ENTER"_s, Qt::Key_Return},  {u"TAB"_s, Qt::Key_Tab},
            {u"ESC"_s, Qt::Key_Escape},  {u"HOME"_s, Qt::Key_Home},     {u"END"_s, Qt::Key_End},
            {u"PGUP"_s, Qt::Key_PageUp}, {u"PGDN"_s, Qt::Key_PageDown},
        };
        for (int f = 1; f <= 12; ++f)
            n.insert(u"F"_s + QString::number(f), Qt::Key_F1 + f - 1);
        return n;
    }();
    return nombres;
}

// A list read once: each scan and each reset write the same few lists again.
QList<int> TeclasLeidas(const QString &lista)
{
    constexpr qsizetype Guardadas = 32; // the program's own lists are a handful
    static QHash<QString, QList<int>> leidas;
    if (const auto it = leidas.constFind(lista); it != leidas.cend())
        return *it;
    if (leidas.size() >= Guardadas)
        leidas.clear();
    return *leidas.insert(lista, CajaTexto::TeclasDeLista(lista));
}

void QuitarMarco(QWidget *editor)
{
    // No frame and no fill of its own: the field lies in its slot.
    QPalette paleta = editor->palette();
    paleta.setColor(QPalette::Base, Qt::transparent);
    paleta.setColor(QPalette::Text, Qt::black);
    editor->setPalette(paleta);
}

// A line edit that paints its slot under its text, so it is opaque and the
// window's background is not painted again under it on every keystroke.
class LineaEnRanura : public QLineEdit
{
public:
    explicit LineaEnRanura(QWidget *padre) : QLineEdit(padre)
    {
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent *evento) override
    {
        {
            QPainter pintor(this);
            PintarRanura(pintor, rect());
        }
        QLineEdit::paintEvent(evento);
    }
};
} // namespace

CajaTexto::CajaTexto(Lineas lineas, QWidget *parent, Edicion edicion)
    : QWidget(parent), m_lineas(lineas)
{
    auto *disposicion = new QVBoxLayout(this);
    disposicion->setContentsMargins(0, 0, 0, 0);
    setFocusPolicy(Qt::StrongFocus);
    InstalarCajaTextoAccesible();
    PonerEditor(edicion == Edicion::SoloLectura);
}

void CajaTexto::PonerEditor(bool soloLectura)
{
    QWidget *anterior = Editor();
    QWidget *editor = nullptr;
    if (soloLectura) {
        // A display box only shows what is written into it: a light field
        // that keeps its text and lays it out once.
        m_vista = new VistaTexto(m_lineas == Lineas::Varias, this);
        if (m_linea) {
            m_vista->PonerAlineacion(m_linea->alignment());
            m_vista->PonerTexto(m_linea->text());
        } else if (m_varias) {
            m_vista->PonerTexto(m_varias->toPlainText());
        }
        editor = m_vista;
    } else if (m_lineas == Lineas::Una) {
        m_linea = new LineaEnRanura(this);
        m_linea->setFrame(false);
        m_linea->setTextMargins(3, 0, 3, 0);
        if (m_vista) {
            m_linea->setAlignment(m_vista->Alineacion());
            m_linea->setText(m_vista->Texto());
        }
        editor = m_linea;
    } else {
        m_varias = new QPlainTextEdit(this);
        m_varias->setFrameShape(QFrame::NoFrame);
        m_varias->setTabChangesFocus(true);
        m_varias->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_varias->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_varias->document()->setDocumentMargin(3);
        m_varias->viewport()->setAutoFillBackground(false);
        if (m_vista)
            m_varias->setPlainText(m_vista->Texto());
        editor = m_varias;
    }
    QuitarMarco(editor);
    // A kiosk box offers no edit menu to the customer.
    editor->setContextMenuPolicy(Qt::NoContextMenu);
    editor->installEventFilter(this);
    layout()->addWidget(editor);
    setFocusProxy(editor);
    if (anterior) {
        // The new field takes the old one's place in the tab order.
        QWidget::setTabOrder(anterior, editor);
        editor->show(); // at once, so it can take the focus now
        editor->setAccessibleName(anterior->accessibleName());
        const bool conFoco = anterior->hasFocus();
        delete anterior;
        if (conFoco)
            editor->setFocus();
    }
    if (editor != m_vista)
        m_vista = nullptr;
    if (editor != m_linea)
        m_linea = nullptr;
    if (editor != m_varias)
        m_varias = nullptr;
}

QString CajaTexto::Text() const
{
    if (m_vista)
        return m_vista->Texto();
    return m_linea ? m_linea->text() : m_varias->toPlainText();
}

void CajaTexto::setText(const QString &texto)
{
    if (m_vista) {
        m_vista->PonerTexto(texto);
    } else if (m_linea) {
        // The same text again is not laid out again; the caret still goes home.
        if (texto != m_linea->text())
            m_linea->setText(texto);
        else
            m_linea->deselect();
        m_linea->setCursorPosition(0);
    } else {
        m_varias->setPlainText(texto);
    }
}

void CajaTexto::setListaTeclasSiguiente(const QString &lista)
{
    if (lista == m_siguiente)
        return; // each scan and each reset writes the list again, mostly unchanged
    m_siguiente = lista;
    m_teclasSiguiente = TeclasLeidas(lista);
}

void CajaTexto::setListaTeclasAnterior(const QString &lista)
{
    m_anterior = lista;
    m_teclasAnterior = TeclasLeidas(lista);
}

void CajaTexto::setSoloLectura(bool soloLectura)
{
    if (soloLectura != (m_vista != nullptr))
        PonerEditor(soloLectura);
}

void CajaTexto::setAlineacion(Qt::Alignment alineacion)
{
    if (m_linea)
        m_linea->setAlignment(alineacion);
    else if (m_vista && m_lineas == Lineas::Una)
        m_vista->PonerAlineacion(alineacion);
}

void CajaTexto::setNombreAccesible(const QString &nombre)
{
    setAccessibleName(nombre);
    Editor()->setAccessibleName(nombre);
}

QWidget *CajaTexto::Editor() const
{
    if (m_vista)
        return m_vista;
    return m_linea ? static_cast<QWidget *>(m_linea) : static_cast<QWidget *>(m_varias);
}

QList<int> CajaTexto::TeclasDeLista(const QString &lista)
{
    QList<int> teclas;
    for (const QString &parte : lista.split(u',', Qt::SkipEmptyParts)) {
        const QString nombre = parte.trimmed();
        if (!nombre.startsWith(u'{') || !nombre.endsWith(u'}'))
            continue;
        const auto tecla = NombresDeTeclas().constFind(nombre.mid(1, nombre.size() - 2).toUpper());
        if (tecla != NombresDeTeclas().cend())
            teclas.append(*tecla);
    }
    return teclas;
}

bool CajaTexto::eventFilter(QObject *objeto, QEvent *evento)
{
    // The field has no object of its own for a screen reader: the box is the
    // one that takes the focus.
    if (objeto == Editor() && evento->type() == QEvent::FocusIn && QAccessible::isActive()) {
        QAccessibleEvent enfoque(this, QAccessible::Focus);
        QAccessible::updateAccessibility(&enfoque);
    }
    // Qt's line box leaves Enter to the window's shortcuts only after
    // matching it against every standard key sequence, most of a scan's own
    // handling: it is left to them here at once, unaccepted as the line box
    // leaves it, and the key then reaches the box as before.
    if (objeto == m_linea && evento->type() == QEvent::ShortcutOverride) {
        auto *tecla = static_cast<QKeyEvent *>(evento);
        if ((tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter) &&
            (tecla->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            tecla->ignore();
            return true;
        }
    }
    if (objeto != Editor() || evento->type() != QEvent::KeyPress)
        return QWidget::eventFilter(objeto, evento);

    auto *tecla = static_cast<QKeyEvent *>(evento);
    const QString texto = TextoTecla(*tecla);
    if (texto.size() == 1)
        emit KeyPress(qint16(texto.at(0).unicode()));
    // The key's handler moved on to another control. The window's focus widget
    // is asked rather than hasFocus(), which is false in a window that is not
    // the active one, as on an X display without a window manager, where keys
    // still reach the window under the pointer.
    if (Editor()->window()->focusWidget() != Editor())
        return true;

    const bool lleno = m_linea && m_longitudMaxima > 0 && !m_linea->hasSelectedText() &&
                       m_linea->text().size() >= m_longitudMaxima;
    if (lleno && texto.size() == 1 && texto.at(0).isPrint())
        return true;

    if ((tecla->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return false;
    const int clave = tecla->key() == Qt::Key_Enter ? int(Qt::Key_Return) : tecla->key();
    if (m_teclasSiguiente.contains(clave)) {
        focusNextPrevChild(true);
        return true;
    }
    if (m_teclasAnterior.contains(clave)) {
        focusNextPrevChild(false);
        return true;
    }
    return false;
}
