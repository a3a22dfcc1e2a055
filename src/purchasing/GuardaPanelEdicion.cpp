/*
 * Takes a snapshot of a panel's inputs when the panel is shown and compares it with their present
 * state when the window's escape guard asks whether anything is unsaved.
 */
#include "purchasing/GuardaPanelEdicion.h"

#include "core/EscapeGuard.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QPointer>
#include <QStringList>
#include <QWidget>

namespace qv::purchasing {

namespace {

// What the panel's boxes, lists and calendars hold now.
QStringList estado(const QWidget* panel)
{
    QStringList s;
    // The search is recursive, so the line edit inside an editable combo box counts too. Values
    // are compared by position, which relies on the panel keeping the same children while it is
    // open.
    for (const QWidget* c : panel->findChildren<QWidget*>()) {
        if (auto* e = qobject_cast<const QLineEdit*>(c)) s << e->text();
        else if (auto* b = qobject_cast<const QComboBox*>(c)) s << QString::number(b->currentIndex());
        else if (auto* k = qobject_cast<const QCalendarWidget*>(c)) s << k->selectedDate().toString(Qt::ISODate);
    }
    return s;
}

// Keeps what the panel showed as it opened (after the window filled it).
class PanelEdicion : public QObject {
public:
    explicit PanelEdicion(QWidget* panel) : QObject(panel), m_panel(panel) { panel->installEventFilter(this); }
    bool cambiado() const { return m_panel && m_panel->isVisible() && estado(m_panel) != m_inicial; }

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        // Values set after the panel is shown count as edits, so fill it first.
        if (o == m_panel && e->type() == QEvent::Show) m_inicial = estado(m_panel);
        return false;
    }

private:
    QPointer<QWidget> m_panel;
    QStringList m_inicial;
};

} // namespace

void guardarSoloPanelEdicion(QWidget* window, QWidget* panel)
{
    // The panel owns the filter object; the QPointer turns null when the panel is destroyed, and
    // the guard then reports nothing unsaved.
    QPointer<PanelEdicion> p = new PanelEdicion(panel);
    installEscapeGuard(window, [p] { return p && p->cambiado(); });
}

} // namespace qv::purchasing
