#include "core/FormControls.h"
#include "core/GridFit.h"

#include <QAbstractItemView>
#include <QTimer>
#include <QPointer>
#include <QFocusEvent>
#include <QApplication>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QCompleter>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QTextEdit>
#include <QEvent>
#include <QKeyEvent>
#include <QSignalBlocker>
#include <QHeaderView>
#include <QTableView>

namespace qv {

namespace {
bool isComposite(const QWidget* w)
{
    return qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractSpinBox*>(w)
           || qobject_cast<const QAbstractScrollArea*>(w);
}

void collect(QWidget* parent, QList<QWidget*>& out)
{
    for (QObject* o : parent->children()) {
        QWidget* w = qobject_cast<QWidget*>(o);
        if (!w || w->isWindow()) continue;
        out << w;
        if (auto* sa = qobject_cast<QScrollArea*>(w)) {
            // A scroll area is a container: its controls are those of the widget it shows.
            if (QWidget* inner = sa->widget()) {
                out << inner;
                collect(inner, out);
            }
        } else if (!isComposite(w)) {
            collect(w, out);
        }
    }
}
} // namespace

QList<QWidget*> formControls(QWidget* form)
{
    QList<QWidget*> out;
    if (form) collect(form, out);
    return out;
}

bool isTextBox(const QWidget* w)
{
    return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QPlainTextEdit*>(w)
           || qobject_cast<const QTextEdit*>(w);
}

QString textBoxText(const QWidget* w)
{
    if (auto* e = qobject_cast<const QLineEdit*>(w)) return e->text();
    if (auto* e = qobject_cast<const QPlainTextEdit*>(w)) return e->toPlainText();
    if (auto* e = qobject_cast<const QTextEdit*>(w)) return e->toPlainText();
    return QString();
}

void setTextBoxText(QWidget* w, const QString& text)
{
    if (auto* e = qobject_cast<QLineEdit*>(w)) e->setText(text);
    else if (auto* e = qobject_cast<QPlainTextEdit*>(w)) e->setPlainText(text);
    else if (auto* e = qobject_cast<QTextEdit*>(w)) e->setPlainText(text);
}

QWidget* formOf(QWidget* w)
{
    while (w && !w->isWindow()) {
        if (qobject_cast<QMdiSubWindow*>(w->parentWidget())) return w;
        w = w->parentWidget();
    }
    return w;
}

bool comboListShown(const QComboBox* cbo)
{
    if (!cbo) return false;
    if (cbo->view() && cbo->view()->isVisible()) return true;
    const QCompleter* c = cbo->isEditable() ? cbo->completer() : nullptr;
    return c && c->popup() && c->popup()->isVisible();
}

namespace {
class RefillOnOpen : public QObject {
public:
    RefillOnOpen(QComboBox* cbo, std::function<void(QComboBox*)> fill) : QObject(cbo), m_fill(std::move(fill)) {}
    bool eventFilter(QObject* o, QEvent* e) override
    {
        auto* cbo = static_cast<QComboBox*>(o);
        bool abre = false;
        if (e->type() == QEvent::MouseButtonPress) abre = !cbo->view()->isVisible();
        else if (e->type() == QEvent::FocusIn)
            abre = static_cast<QFocusEvent*>(e)->reason() != Qt::PopupFocusReason
                   && static_cast<QFocusEvent*>(e)->reason() != Qt::ActiveWindowFocusReason;
        else if (e->type() == QEvent::KeyPress) {
            auto* k = static_cast<QKeyEvent*>(e);
            abre = k->key() == Qt::Key_F4 || (k->key() == Qt::Key_Down && (k->modifiers() & Qt::AltModifier));
        }
        if (abre) refill(cbo);
        return false;
    }

private:
    void refill(QComboBox* cbo)
    {
        const QSignalBlocker block(cbo);
        const QVariant elegido = cbo->currentIndex() >= 0 ? cbo->currentData() : QVariant();
        const QString texto = cbo->isEditable() ? cbo->currentText() : QString();
        m_fill(cbo);
        const int i = elegido.isValid() ? cbo->findData(elegido) : -1;
        cbo->setCurrentIndex(i);
        if (cbo->isEditable() && i < 0) cbo->setEditText(texto);
    }
    std::function<void(QComboBox*)> m_fill;
};
} // namespace

void fitColumnWidth(QTableView* grd, int column, int pixels)
{
    grd->setColumnWidth(column, qMax(pixels, neededColumnWidth(grd, column)));
}

void widenColumnsToFit(QTableView* grd)
{
    if (!grd || !grd->model()) return;
    for (int c = 0; c < grd->model()->columnCount(); ++c)
        if (!grd->isColumnHidden(c) && grd->columnWidth(c) > 0) fitColumnWidth(grd, c, grd->columnWidth(c));
}

void refillWhenOpened(QComboBox* cbo, std::function<void(QComboBox*)> fill)
{
    cbo->installEventFilter(new RefillOnOpen(cbo, std::move(fill)));
}

namespace {
class LookupCloser : public QObject {
public:
    LookupCloser(QLineEdit* box, QWidget* list) : QObject(box), m_list(list) {}
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() != QEvent::FocusOut) return false;
        // A message box or a menu taking the focus is not the user leaving the box.
        const Qt::FocusReason why = static_cast<QFocusEvent*>(e)->reason();
        if (why == Qt::ActiveWindowFocusReason || why == Qt::PopupFocusReason) return false;
        QTimer::singleShot(0, m_list, [l = m_list] {
            if (l && QApplication::focusWidget() != l && !l->isAncestorOf(QApplication::focusWidget())) l->hide();
        });
        return false;
    }

private:
    QPointer<QWidget> m_list;
};
} // namespace

void wireTypedLookup(QLineEdit* box, QWidget* list, std::function<void()> search)
{
    QObject::connect(box, &QLineEdit::textEdited, box, [search = std::move(search)] { search(); });
    box->installEventFilter(new LookupCloser(box, list));
}

} // namespace qv
