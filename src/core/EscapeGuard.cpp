#include "EscapeGuard.h"

#include "MessageBox.h"
#include "MessageBoxListener.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDialog>
#include <QHash>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QMouseEvent>
#include <QTextEdit>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <vector>

namespace qv {
namespace {

const char* const kGuardName = "qvEscapeGuard";

class EscapeGuard;
QHash<const QWidget*, EscapeGuard*>& guards()
{
    static QHash<const QWidget*, EscapeGuard*> all;
    return all;
}
QPointer<QMdiArea>& workArea()
{
    static QPointer<QMdiArea> area;
    return area;
}

// The window's "Salir": the button that closes it without storing.
bool isExitButton(const QAbstractButton* b)
{
    return b->objectName().compare(QLatin1String("cmdSalir"), Qt::CaseInsensitive) == 0 ||
           b->text().remove(QLatin1Char('&')).trimmed().compare(QLatin1String("Salir"), Qt::CaseInsensitive) == 0;
}

bool isSaveButton(const QAbstractButton* b)
{
    const QString name = b->objectName();
    const QString text = b->text().remove(QLatin1Char('&'));
    return name.contains(QLatin1String("Guardar"), Qt::CaseInsensitive) || name.contains(QLatin1String("Grabar"), Qt::CaseInsensitive) ||
           text.contains(QLatin1String("Guardar"), Qt::CaseInsensitive) || text.contains(QLatin1String("Grabar"), Qt::CaseInsensitive);
}

// What the window shows: its boxes' texts and its lists' row counts.
size_t shownState(const QWidget* window)
{
    size_t h = 0;
    auto mix = [&h](size_t v) { h ^= v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2); };
    for (const QWidget* c : window->findChildren<QWidget*>()) {
        if (auto* e = qobject_cast<const QLineEdit*>(c)) mix(qHash(e->text()));
        else if (auto* t = qobject_cast<const QTextEdit*>(c)) mix(qHash(t->toPlainText()));
        else if (auto* p = qobject_cast<const QPlainTextEdit*>(c)) mix(qHash(p->toPlainText()));
        else if (auto* v = qobject_cast<const QAbstractItemView*>(c); v && v->model()) mix(size_t(v->model()->rowCount()));
    }
    return h;
}

// One guard per window, holding whether data was typed; the application's one filter (below)
// does the work for all of them.
class EscapeGuard : public QObject {
public:
    EscapeGuard(QWidget* window, std::function<bool()> test, bool named, const QList<QWidget*>& typedIn = {})
        : QObject(window), m_key(window), m_window(window), m_test(std::move(test)), m_named(named)
    {
        for (QWidget* w : typedIn)
            if (w) m_typedIn << w;
        setObjectName(QLatin1String(kGuardName));
        guards().insert(window, this);
    }
    ~EscapeGuard() override { guards().remove(m_key); }

    bool typed() const
    {
        if (m_test) return m_test() || m_typed;
        // A save that changed what the window shows stored what was typed (or started anew).
        return m_typed && !(m_saving && m_window && shownState(m_window) != m_before);
    }
    void setTyped()
    {
        m_typed = true;
        m_saving = m_running = false;
    }
    void clean() { m_typed = m_saving = m_running = false; }
    // The user pressed the window's save button b: what the window shows now. The save runs until
    // the button's click has been handled (the window's handlers, connected before, run first).
    void savePressed(QAbstractButton* b)
    {
        if (m_named) return;
        // The last save stored (what the window shows changed since it began): nothing typed is
        // left for this one.
        if (m_saving && m_window && shownState(m_window) != m_before) clean();
        if (!m_typed) return;
        if (!m_watched.contains(b)) {
            m_watched << b;
            connect(b, &QAbstractButton::clicked, this, [this] { m_running = false; });
        }
        m_running = true;
        if (m_saving) return;
        m_saving = true;
        m_before = shownState(m_window);
    }
    // A refusal or failure said while the save runs: what the window shows then was not stored
    // (a box the save wrote into before it refused, a page it switched to), so only a change
    // after it counts as the save's.
    void refused()
    {
        if (m_running && m_window) m_before = shownState(m_window);
    }
    bool named() const { return m_named; }
    // Whether a key typed into w counts: every control of the window without a test of its own,
    // only those of typedIn with one.
    bool counts(const QWidget* w) const
    {
        if (!m_test) return true;
        for (const QPointer<QWidget>& c : m_typedIn)
            if (c && (c == w || c->isAncestorOf(w))) return true;
        return false;
    }
    QWidget* window() const { return m_window; }
    // Whether leaving now asks first.
    bool asks() const { return typed() && storesTyped(); }

    // Whether the window may go: nothing typed, or the user says so.
    bool mayLeave()
    {
        if (!typed() || !storesTyped()) return true;
        if (MsgBox(QStringLiteral("¿Desea salir sin guardar los datos ingresados?"), vbYesNo | vbQuestion) != vbYes) return false;
        clean();
        return true;
    }
    // Closes the window (its sub-window in the work area), asking first where it must.
    void leave()
    {
        if (!m_window || !mayLeave()) return;
        if (auto* sub = qobject_cast<QMdiSubWindow*>(m_window->parentWidget())) sub->close();
        else m_window->close();
    }

private:
    bool storesTyped() const
    {
        if (m_named) return true;
        const QList<QAbstractButton*> buttons = m_window->findChildren<QAbstractButton*>();
        return std::any_of(buttons.cbegin(), buttons.cend(), isSaveButton);
    }

    const QWidget* m_key;
    QPointer<QWidget> m_window;
    std::function<bool()> m_test;
    bool m_named;
    bool m_typed = false, m_saving = false, m_running = false;
    size_t m_before = 0;
    QList<QPointer<QAbstractButton>> m_watched;
    QList<QPointer<QWidget>> m_typedIn;
};

EscapeGuard* guardOf(const QWidget* window) { return window ? guards().value(window) : nullptr; }

// A control where keys write data.
bool editable(const QWidget* w)
{
    if (!w->isEnabled()) return false; // its keys pass on to the window: nothing is typed
    if (auto* e = qobject_cast<const QLineEdit*>(w)) return !e->isReadOnly();
    if (auto* t = qobject_cast<const QTextEdit*>(w)) return !t->isReadOnly();
    if (auto* p = qobject_cast<const QPlainTextEdit*>(w)) return !p->isReadOnly();
    if (auto* s = qobject_cast<const QAbstractSpinBox*>(w)) return !s->isReadOnly();
    if (auto* c = qobject_cast<const QComboBox*>(w)) return c->isEditable();
    if (auto* v = qobject_cast<const QAbstractItemView*>(w)) return v->editTriggers() & QAbstractItemView::AnyKeyPressed;
    return false;
}

// What an editable control holds, to tell a key that changed it from one that did not (a
// refused key, Backspace in an empty box, a letter that only moved through a list).
QString contentOf(const QWidget* w)
{
    if (auto* e = qobject_cast<const QLineEdit*>(w)) return e->text();
    if (auto* t = qobject_cast<const QTextEdit*>(w)) return t->toPlainText();
    if (auto* p = qobject_cast<const QPlainTextEdit*>(w)) return p->toPlainText();
    if (auto* s = qobject_cast<const QAbstractSpinBox*>(w)) return s->text();
    if (auto* c = qobject_cast<const QComboBox*>(w)) return c->currentText();
    return {};
}

// A key in a grid writes only into a cell it may edit (it opens the cell's editor); elsewhere it
// moves through the rows.
bool writesIntoView(const QAbstractItemView* v)
{
    const QModelIndex i = v->currentIndex();
    return i.isValid() && (i.flags() & Qt::ItemIsEditable);
}

// Keys that may write, with what the control held before them; once the key has been handled
// (at the latest when the window is about to be left) a control whose content changed marks
// its window's guard as typed.
struct PendingKey {
    QPointer<QWidget> control;
    QString before;
};
std::vector<PendingKey>& pendingKeys()
{
    static std::vector<PendingKey> pending;
    return pending;
}
void markTyped(QWidget* w)
{
    for (QWidget* p = w; p; p = p->parentWidget())
        if (EscapeGuard* g = guardOf(p)) {
            if (g->counts(w)) g->setTyped();
            return;
        }
}
void settlePendingKeys()
{
    std::vector<PendingKey> pending;
    pending.swap(pendingKeys());
    for (const PendingKey& k : pending)
        if (k.control && contentOf(k.control) != k.before) markTyped(k.control);
}

bool writes(const QKeyEvent* k)
{
    if (k->matches(QKeySequence::Paste) || k->matches(QKeySequence::Cut)) return true;
    if (k->key() == Qt::Key_Backspace || k->key() == Qt::Key_Delete) return true;
    if (k->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
    const QString t = k->text();
    return !t.isEmpty() && t.at(0).isPrint();
}

// Watches the application's key presses (a key a box accepts never reaches the window) and
// follows an Escape as it passes from the focused control to its window and the window's frame.
class EscapeFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (!o->isWidgetType() || m_delivering) return false;
        if (e->type() == QEvent::Close) return closing(static_cast<QWidget*>(o), static_cast<QCloseEvent*>(e));
        if (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonDblClick) {
            if (auto* b = qobject_cast<QAbstractButton*>(o)) pressedSave(b);
            return false;
        }
        // Salir, however pressed (a click, Space, Enter, its shortcut), asks as Escape does.
        if (auto* b = qobject_cast<QAbstractButton*>(o); b && isExitButton(b)) {
            const auto* k = e->type() == QEvent::KeyPress || e->type() == QEvent::KeyRelease ? static_cast<QKeyEvent*>(e) : nullptr;
            const bool click =
                (e->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton && b->isDown() &&
                 b->rect().contains(static_cast<QMouseEvent*>(e)->position().toPoint())) ||
                (k && e->type() == QEvent::KeyRelease && k->key() == Qt::Key_Space && !k->isAutoRepeat() && b->isDown()) ||
                (k && e->type() == QEvent::KeyPress && (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) &&
                 qobject_cast<QPushButton*>(b) && (static_cast<QPushButton*>(b)->autoDefault() || static_cast<QPushButton*>(b)->isDefault())) ||
                e->type() == QEvent::Shortcut;
            if (click && b->isEnabled()) return exitPressed(b);
        }
        if (e->type() != QEvent::KeyPress) return false;
        auto* w = static_cast<QWidget*>(o);
        auto* k = static_cast<QKeyEvent*>(e);
        // The event is seen again at each parent it passes to: a new one starts at a widget
        // that is no parent of where the last one started.
        if (e != m_event || k->timestamp() != m_stamp || !m_first || w == m_first || !w->isAncestorOf(m_first)) {
            m_event = e;
            m_stamp = k->timestamp();
            m_first = w;
        }
        if (k->key() == Qt::Key_Escape && k->modifiers() == Qt::NoModifier) return escape(w, k);
        if (auto* b = qobject_cast<QAbstractButton*>(w);
            b && (k->key() == Qt::Key_Space || k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter))
            pressedSave(b);
        if (writes(k) && editable(w)) {
            if (auto* v = qobject_cast<QAbstractItemView*>(w)) {
                if (writesIntoView(v)) markTyped(w);
            } else {
                pendingKeys().push_back({w, contentOf(w)});
                if (pendingKeys().size() == 1) QTimer::singleShot(0, qApp, [] { settlePendingKeys(); });
            }
        }
        return false;
    }

private:
    bool escape(QWidget* w, QKeyEvent* k)
    {
        settlePendingKeys();
        if (EscapeGuard* g = guardOf(w)) {
            // The Escape no control kept reached the window itself.
            if (qobject_cast<QDialog*>(w)) return !g->mayLeave(); // the dialog's own reject closes it
            if (!w->isWindow()) return false;                     // a work-area window: its frame, next
            if (ownEscape(w, k)) return true;
            g->leave();
            return true;
        }
        if (auto* sub = qobject_cast<QMdiSubWindow*>(w)) {
            // Passed by the window the sub-window shows: nothing in it used the Escape.
            if (EscapeGuard* g = guardOf(sub->widget())) {
                g->leave();
                return true;
            }
            return false;
        }
        QMdiArea* area = workArea();
        if (area && w == area->window()) {
            // The focus on the main window's own frame: the active sub-window goes.
            for (QWidget* f = m_first; f && f != w; f = f->parentWidget())
                if (qobject_cast<QMdiSubWindow*>(f)) return false; // from a sub-window that kept no guard
            QMdiSubWindow* sub = area->currentSubWindow();
            if (EscapeGuard* g = sub ? guardOf(sub->widget()) : nullptr) {
                g->leave();
                return true;
            }
        }
        return false;
    }

    // Salir of a window with typed data that it has not stored: the question first; No keeps
    // the window and what it holds, Sí lets the button close it (answers whether the press was
    // taken). A dialog opened from the window has its own Salir: only the window's own is asked.
    static bool exitPressed(QAbstractButton* b)
    {
        settlePendingKeys();
        EscapeGuard* g = nullptr;
        for (QWidget* p = b->parentWidget(); p && !g; p = p->parentWidget()) {
            g = guardOf(p);
            if (!g && p->isWindow()) break;
        }
        if (!g || !g->asks()) return false;
        b->setDown(false);
        QPointer<QAbstractButton> button(b);
        // Sí: the question took the press from the button; the button acts now.
        if (g->mayLeave() && button) button->click();
        return true;
    }

    static void pressedSave(QAbstractButton* b)
    {
        if (!b->isEnabled() || !isSaveButton(b)) return;
        settlePendingKeys();
        for (QWidget* p = b->parentWidget(); p; p = p->parentWidget())
            if (EscapeGuard* g = guardOf(p)) {
                g->savePressed(b);
                return;
            }
    }

    // The close box asks as Salir does: a window's title-bar X (a close the window system sends,
    // which Qt delivers as spontaneous; the window's own close() is not), its frame's X in the
    // work area (the frame is closed by the user or by the guard, which has asked already), and
    // the main window closing over the work area's windows. No keeps every window as it was.
    bool closing(QWidget* w, QCloseEvent* e)
    {
        settlePendingKeys();
        bool stays = false;
        QMdiArea* area = workArea();
        if (auto* sub = qobject_cast<QMdiSubWindow*>(w)) {
            EscapeGuard* g = guardOf(sub->widget());
            stays = g && !g->mayLeave();
        } else if (area && w == area->window()) {
            stays = !mayCloseAll(w);
        } else if (e->spontaneous() && !qobject_cast<QMdiSubWindow*>(w->parentWidget())) {
            EscapeGuard* g = guardOf(w);
            stays = g && !g->mayLeave();
        }
        if (stays) e->ignore();
        return stays;
    }

    // Every window over the main window that would drop typed data asks, the work area's
    // active one first; the first No keeps them all.
    static bool mayCloseAll(QWidget* main)
    {
        QList<EscapeGuard*> asking;
        const QList<EscapeGuard*> all = guards().values();
        for (EscapeGuard* g : all) {
            QWidget* w = g->window();
            if (!w || !g->asks()) continue;
            auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget());
            const bool over = sub ? sub->isVisible() && sub->window() == main
                                  : w->isVisible() && w->isWindow() && w->parentWidget() && w->parentWidget()->window() == main;
            if (over) asking << g;
        }
        QMdiArea* area = workArea();
        QMdiSubWindow* active = area ? area->currentSubWindow() : nullptr;
        std::stable_sort(asking.begin(), asking.end(), [active](const EscapeGuard* a, const EscapeGuard* b) {
            return (active && a->window() == active->widget()) > (active && b->window() == active->widget());
        });
        for (EscapeGuard* g : asking) {
            QPointer<QWidget> w = g->window();
            if (auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget()); sub && area) area->setActiveSubWindow(sub);
            else w->activateWindow();
            if (!g->mayLeave()) return false;
        }
        return true;
    }

    // Whether a window of its own uses the Escape (its key handler or its filters take it).
    bool ownEscape(QWidget* w, const QKeyEvent* k)
    {
        QKeyEvent copy(k->type(), k->key(), k->modifiers(), k->text(), k->isAutoRepeat(), k->count());
        m_delivering = true;
        QCoreApplication::sendEvent(w, &copy);
        m_delivering = false;
        return copy.isAccepted();
    }

    bool m_delivering = false;
    const QEvent* m_event = nullptr;
    quint64 m_stamp = 0;
    QPointer<QWidget> m_first;
};

void installFilter()
{
    static QPointer<EscapeFilter> filter;
    if (filter || !qApp) return;
    filter = new EscapeFilter(qApp);
    qApp->installEventFilter(filter);
    // A critical or exclamation message is a refusal or a failure: a save running then did not
    // store what its window shows.
    setMessageListener([](const MessageRequest& m) {
        if (m.icon != vbCritical && m.icon != vbExclamation) return;
        for (EscapeGuard* g : guards()) g->refused();
    });
}

} // namespace

void installEscapeGuard(QWidget* window, std::function<bool()> hasTypedData, QList<QWidget*> typedIn)
{
    if (!window) return;
    installFilter();
    delete guardOf(window);
    new EscapeGuard(window, std::move(hasTypedData), true, typedIn);
}

void guardEscape(QWidget* window)
{
    if (!window || guardOf(window)) return;
    installFilter();
    new EscapeGuard(window, {}, false);
}

void setEscapeWorkArea(QMdiArea* area)
{
    installFilter();
    workArea() = area;
}

void markEscapeGuardClean(QWidget* window)
{
    // Keys typed before the save belong to what it stored.
    settlePendingKeys();
    if (EscapeGuard* g = guardOf(window)) g->clean();
}

bool escapeGuardHasTypedData(QWidget* window)
{
    settlePendingKeys();
    const EscapeGuard* g = guardOf(window);
    return g && g->typed();
}

bool hasEscapeGuard(const QWidget* window) { return guardOf(window) != nullptr; }

} // namespace qv
