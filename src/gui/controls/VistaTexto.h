#pragma once

#include <QGlyphRun>
#include <QWidget>

#include <memory>
#include <optional>
#include <vector>

class QTextLayout;

// A display box's field: it keeps its text and draws it over its own slot
// (PintarRanura), placed as a frameless line edit places one line or, with
// `varias`, as a frameless plain-text edit wraps several. Writing a text only
// stores it; the text is laid out once, when it is first painted, and again
// only when the text, the font or the size change. Writing the text it
// already holds does nothing. It takes the focus; typing changes nothing.
// A screen reader reads it as a read-only text field with its text.
class VistaTexto : public QWidget
{
    Q_OBJECT

public:
    VistaTexto(bool varias, QWidget *padre);
    ~VistaTexto() override;

    const QString &Texto() const { return m_texto; }
    void PonerTexto(const QString &texto);
    bool Varias() const { return m_varias; }
    // Horizontal placement of one line: left (the default), right or centred.
    void PonerAlineacion(Qt::Alignment alineacion);
    Qt::Alignment Alineacion() const { return m_alineacion; }

protected:
    void paintEvent(QPaintEvent *evento) override;
    void changeEvent(QEvent *evento) override;
    void resizeEvent(QResizeEvent *evento) override;

private:
    void Disponer();
    void PintarLinea(QPainter &pintor);
    void PintarVarias(QPainter &pintor);

    QString m_texto;
    Qt::Alignment m_alineacion = Qt::AlignLeft;
    bool m_varias;
    bool m_dispuesto = false;
    std::vector<std::unique_ptr<QTextLayout>> m_parrafos;
    int m_altoLinea = 0; // one line: the height its text takes
    // One line's glyphs, taken from the layout when they are drawn from
    // GlifosGuardados.
    std::optional<QList<QGlyphRun>> m_corridas;
};
