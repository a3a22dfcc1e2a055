#include "core/WindowRegistry.h"
#include "core/WindowFit.h"
#include "core/Error.h"
#include "core/EscapeGuard.h"
#include "core/MessageBox.h"
#include "core/modConectErrors.h"

#include <QApplication>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QLayout>
#include <QMainWindow>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QScreen>
#include <QTimer>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMetaMethod>
#include <QMetaProperty>
#include <QWidget>
#include <functional>

namespace qv {

namespace {

// Ends a local event loop when the watched window is hidden, closed or destroyed.
class CloseWatcher : public QObject {
public:
    CloseWatcher(QWidget* w, QEventLoop* loop) : QObject(w), m_loop(loop) { w->installEventFilter(this); }
    ~CloseWatcher() override { m_loop->quit(); }
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Hide || e->type() == QEvent::Close) m_loop->quit();
        return false;
    }

private:
    QEventLoop* m_loop;
};

// Converts a setting's value to a method parameter's type; a 0 (or nothing) that has no
// conversion to the type gives the type's default value.
bool convertArgument(QVariant& arg, QMetaType type)
{
    if (type.id() == QMetaType::QVariant) return true;
    const QVariant original = arg;
    if (arg.convert(type)) return true;
    const int id = original.typeId();
    const bool number = id == QMetaType::Int || id == QMetaType::UInt || id == QMetaType::LongLong ||
                        id == QMetaType::ULongLong || id == QMetaType::Double;
    const bool zero = !original.isValid() || (number && original.toDouble() == 0.0);
    if (!zero) return false;
    arg = QVariant(type);
    return arg.isValid();
}

// A setting that names a public method (Q_INVOKABLE or a slot) calls it: with the value when the
// method has one argument, with the values of a QVariantList when it has as many. Among
// overloads, the first whose parameters take the values is called.
bool invokeSetting(QWidget* window, const WindowSetting& s)
{
    const bool isList = s.value.typeId() == QMetaType::QVariantList;
    const QVariantList values = isList ? s.value.toList() : QVariantList{s.value};
    const QMetaObject* meta = window->metaObject();
    for (int i = 0; i < meta->methodCount(); ++i) {
        const QMetaMethod m = meta->method(i);
        if (m.name() != s.property || m.parameterCount() != values.size() || values.size() > 10) continue;
        QVariantList args = values;
        const QList<QByteArray> typeNames = m.parameterTypes();
        QGenericArgument g[10];
        bool converted = true;
        for (int a = 0; a < args.size() && converted; ++a) {
            const QMetaType t = m.parameterMetaType(a);
            converted = convertArgument(args[a], t);
            g[a] = QGenericArgument(typeNames[a].constData(),
                                    t.id() == QMetaType::QVariant ? static_cast<const void*>(&args[a]) : args[a].constData());
        }
        if (!converted) continue; // another overload may take the values
        return m.invoke(window, Qt::DirectConnection, g[0], g[1], g[2], g[3], g[4], g[5], g[6], g[7], g[8], g[9]);
    }
    return false;
}


// The room a window has: the screen's free area less the title bar and frame the window
// manager adds.
QSize screenRoom(QWidget* w)
{
    QScreen* screen = w->screen() ? w->screen() : QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry().size() - QSize(16, 48) : QSize();
}

// A window taller or wider than the screen would hide its buttons (the supplier form on a
// 1000-pixel screen): it opens at most as large as its room, its layout sharing out the
// difference, and scrolls where its controls cannot shrink that far. A maximised window is left
// to its state.
void fitInto(QWidget* w, const QSize& room)
{
    if (!room.isValid() || (w->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))) return;
    if (QLayout* l = w->layout()) l->activate();
    QSize want = w->testAttribute(Qt::WA_Resized) ? w->size() : w->sizeHint();
    if (scrollIfLarger(w, room)) {
        // As large as its controls ask, within the room, with space for the scroll bar.
        if (want.height() > room.height()) want.rwidth() += 24;
        if (want.width() > room.width()) want.rheight() += 24;
        w->resize(want.boundedTo(room));
        return;
    }
    if (!want.isValid() || (want.width() <= room.width() && want.height() <= room.height())) return;
    w->resize(want.boundedTo(room).expandedTo(w->minimumSize()));
}

void fitToScreen(QWidget* w) { fitInto(w, screenRoom(w)); }

// A window's frame within the screen's free area, its title bar first, so it can be moved.
void keepOnScreen(QWidget* w)
{
    QScreen* screen = w->screen() ? w->screen() : QGuiApplication::primaryScreen();
    if (!screen || !w->isWindow()) return;
    const QRect free = screen->availableGeometry();
    const QRect frame = w->frameGeometry();
    QPoint to = frame.topLeft();
    if (frame.bottom() > free.bottom()) to.setY(free.bottom() - frame.height());
    if (frame.right() > free.right()) to.setX(free.right() - frame.width());
    to.setX(qMax(to.x(), free.left()));
    to.setY(qMax(to.y(), free.top()));
    if (to != frame.topLeft()) w->move(to);
}

// A window of its own over the main window opens over the work area, never over the module
// buttons at its left: centred on the work area where it fits, else as far right of the buttons
// as the screen allows. Done as it opens and after its load; where the user moves it later, it stays.
void placeOverWorkArea(QWidget* w, QMdiArea* area, bool centre = true)
{
    if (!area || !area->isVisible() || !w->isWindow() || (w->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)))
        return;
    const QRect work(area->viewport()->mapToGlobal(QPoint(0, 0)), area->viewport()->size());
    const QRect frame = w->frameGeometry();
    if (work.contains(frame)) return;
    // Centred as it opens; moved only as far as it must when it grows later.
    QPoint to = centre ? work.center() - QPoint(frame.width() / 2, frame.height() / 2)
                       : QPoint(qBound(work.left(), frame.x(), work.right() + 1 - frame.width()),
                                qBound(work.top(), frame.y(), work.bottom() + 1 - frame.height()));
    QScreen* screen = w->screen() ? w->screen() : QGuiApplication::primaryScreen();
    const QRect free = screen ? screen->availableGeometry() : work;
    if (frame.width() > work.width()) to.setX(qMax(free.left(), qMin(work.left(), free.right() + 1 - frame.width())));
    if (frame.height() > work.height()) to.setY(qMax(free.top(), qMin(work.top(), free.bottom() + 1 - frame.height())));
    w->move(to); // a window's position is its frame's
}

// Many windows fill their lists and grow once shown (their load runs from the first show): fit
// again when that is done, and keep the title bar on the screen so the window can be moved.
void fitAfterLoad(QWidget* w, QMdiArea* area = nullptr)
{
    QTimer::singleShot(0, w, [w, a = QPointer<QMdiArea>(area)] {
        if (w->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)) return;
        fitToScreen(w);
        placeOverWorkArea(w, a);
        keepOnScreen(w);
    });
}
// Keeps a window within its room for as long as it lives: a window that grows after it opened
// (a second step shown, a calendar opened, its lists filled) is fitted again, scrolling where
// its controls no longer shrink into the room.
class FitGuard : public QObject {
public:
    FitGuard(QWidget* watched, std::function<void()> fit) : QObject(watched), m_fit(std::move(fit))
    {
        watched->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* e) override
    {
        if ((e->type() == QEvent::LayoutRequest || e->type() == QEvent::Resize || e->type() == QEvent::Show) && !m_pending) {
            m_pending = true;
            QTimer::singleShot(0, this, [this] {
                m_pending = false;
                m_fit();
            });
        }
        return false;
    }

private:
    std::function<void()> m_fit;
    bool m_pending = false;
};

// Watches `watched` once; `fit` does the fitting.
void guardFit(QWidget* watched, std::function<void()> fit)
{
    if (watched->property("qv_ajustada").toBool()) return;
    watched->setProperty("qv_ajustada", true);
    new FitGuard(watched, std::move(fit));
}

void keepFittedOnScreen(QWidget* w, QMdiArea* area)
{
    guardFit(w, [p = QPointer<QWidget>(w), a = QPointer<QMdiArea>(area)] {
        if (!p || !p->isVisible() || (p->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))) return;
        const QSize room = screenRoom(p);
        const QLayout* l = p->layout();
        // A window as large as it was and whose layout still shrinks into the room is left to
        // its size; one that grew past the room, or whose controls no longer shrink that far,
        // is fitted (and scrolls).
        if (p->width() > room.width() || p->height() > room.height() ||
            (l && (l->totalMinimumSize().width() > room.width() || l->totalMinimumSize().height() > room.height())))
            fitInto(p, room);
        placeOverWorkArea(p, a, false);
        keepOnScreen(p);
    });
}

// Shown within `window` (or to be, once it shows), enabled, and reached by Tab.
bool takesKeys(const QWidget* w, const QWidget* window)
{
    return w && w->isVisibleTo(window) && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus);
}

bool isEntryBox(const QWidget* w)
{
    if (auto* e = qobject_cast<const QLineEdit*>(w)) return !e->isReadOnly();
    return qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const QTextEdit*>(w) ||
           qobject_cast<const QPlainTextEdit*>(w) || qobject_cast<const QAbstractItemView*>(w);
}

// Where a window's keys go when it opens in the work area or its frame takes the focus: the
// control the window chose (or the clerk left), else the first box of its tab order, else its
// first control.
QWidget* keysTarget(QWidget* window)
{
    QWidget* chosen = window->focusWidget();
    if (chosen && chosen != window && window->isAncestorOf(chosen) && takesKeys(chosen, window)) return chosen;
    // The tab order runs through the whole main window once the window is in the work area.
    QWidget* start = window->parentWidget() ? window->window() : window;
    QWidget* first = nullptr;
    int steps = 0;
    for (QWidget* w = start->nextInFocusChain(); w && w != start && ++steps < 20000; w = w->nextInFocusChain()) {
        if (!window->isAncestorOf(w) || !takesKeys(w, window)) continue;
        if (isEntryBox(w)) return w;
        if (!first) first = w;
    }
    return first;
}

// The control after `from` in the tab order that takes keys within `window`.
QWidget* nextTakingKeys(QWidget* window, QWidget* from)
{
    int steps = 0;
    for (QWidget* w = from->nextInFocusChain(); w && w != from && ++steps < 20000; w = w->nextInFocusChain())
        if (window->isAncestorOf(w) && takesKeys(w, window)) return w;
    return nullptr;
}

// A sub-window's frame of the work area that takes the focus hands it on to a control of its
// window: keys typed into the frame itself were lost. The main window activated again once a
// menu's popup is gone, or a click on the title bar: the control the window chose (or the clerk
// left), else its first box. The control that had the focus hidden as the window is fitted (its
// controls move into a scroll area): that control again once it shows. That control disabled
// (a header closed by "Aceptar"): the next control of the tab order.
void handFrameFocusOn(QPointer<QMdiSubWindow> sub, QPointer<QWidget> old, int tries)
{
    QTimer::singleShot(0, sub, [sub, old, tries] {
        if (!sub || !sub->hasFocus() || !sub->widget()) return;
        QWidget* window = sub->widget();
        QWidget* t = nullptr;
        if (old && window->isAncestorOf(old)) {
            if (takesKeys(old, window)) t = old;
            else if (!old->isEnabled()) t = nextTakingKeys(window, old);
        } else {
            t = keysTarget(window);
        }
        if (t) t->setFocus(Qt::OtherFocusReason);
        else if (tries > 1) handFrameFocusOn(sub, old, tries - 1);
    });
}

void watchFrameFocus()
{
    static bool watching = false;
    if (watching || !qApp) return;
    watching = true;
    QObject::connect(qApp, &QApplication::focusChanged, qApp, [](QWidget* old, QWidget* now) {
        auto* sub = qobject_cast<QMdiSubWindow*>(now);
        if (sub && sub->property("qv_focoMarco").toBool()) handFrameFocusOn(sub, old, 5);
    });
}
} // namespace

namespace {
// A window whose set-up could not read its data (the server stopped or out of reach) would stay
// open half-loaded, its lists empty for good. Once its set-up is over (its show and the work it
// queued then), it closes instead, its instance with it so that the next opening loads it anew,
// and the clerk is told why, once: the set-up's own lost-connection errors are held meanwhile.
class SetupWatch : public QObject {
public:
    static constexpr const char* kName = "qvSetupWatch";
    explicit SetupWatch(QWidget* window) : QObject(window), m_window(window)
    {
        setObjectName(QLatin1String(kName));
        window->installEventFilter(this);
    }
    static SetupWatch* watch(QWidget* window)
    {
        if (auto* w = static_cast<SetupWatch*>(window->findChild<QObject*>(QLatin1String(kName), Qt::FindDirectChildrenOnly))) return w;
        return window->isVisible() ? nullptr : new SetupWatch(window);
    }
    ~SetupWatch() override { release(); }
    // The set-up is over, or the window went: errors show again.
    void release()
    {
        if (!m_holding) return;
        m_holding = false;
        holdServerLostErrors(false);
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (o != m_window) return false;
        if (e->type() == QEvent::Hide) release();
        if (e->type() != QEvent::Show || m_shown) return false;
        m_shown = true;
        m_before = serverUnreachableFailures();
        m_holding = true;
        holdServerLostErrors(true);
        // After the window's own show, and after what it queued as it showed.
        QTimer::singleShot(0, this, [this] { QTimer::singleShot(0, this, [this] { check(); }); });
        return false;
    }

private:
    void check()
    {
        release();
        if (m_window) m_window->removeEventFilter(this);
        QPointer<QWidget> w = m_window;
        const bool failed = serverUnreachableFailures() != m_before;
        deleteLater();
        if (!failed || !w) return;
        QString title = w->windowTitle();
        title.remove(QStringLiteral("[*]"));
        title.remove(QStringLiteral("Quelvorant - "));
        w->setAttribute(Qt::WA_DeleteOnClose);
        if (auto* d = qobject_cast<QDialog*>(w.data())) d->reject();
        if (auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget())) sub->close();
        if (w) w->close();
        if (w) w->deleteLater();
        const QString text = QStringLiteral("No se pudo abrir la ventana «%1»: se perdió la conexión con el servidor de base de datos "
                                            "y no se pudieron leer sus datos. Vuelva a abrirla cuando el servidor responda; si el "
                                            "problema continúa, verifique la red o consulte al administrador.")
                                 .arg(title.trimmed());
        QTimer::singleShot(0, qApp, [text] { MsgBox(text, vbCritical); });
    }

    QPointer<QWidget> m_window;
    quint64 m_before = 0;
    bool m_holding = false, m_shown = false;
};
} // namespace

WindowRegistry& WindowRegistry::instance()
{
    static WindowRegistry registry;
    return registry;
}

void WindowRegistry::registerWindow(const QString& className, Factory factory)
{
    m_factories[className] = std::move(factory);
}

bool WindowRegistry::isRegistered(const QString& className) const
{
    return m_factories.count(className) != 0;
}

QStringList WindowRegistry::registeredClasses() const
{
    QStringList names;
    for (const auto& entry : m_factories) names << entry.first;
    return names;
}

QWidget* WindowRegistry::create(const QString& className)
{
    auto it = m_factories.find(className);
    if (it == m_factories.end()) return nullptr;
    QWidget* w = it->second();
    if (w->objectName().isEmpty()) w->setObjectName(className);
    return w;
}

QWidget* WindowRegistry::shared(const QString& className)
{
    if (QWidget* w = existingShared(className)) return w;
    QWidget* w = create(className);
    if (w) m_shared[className] = w;
    return w;
}

namespace {
// Releases a window's shared instance once it has closed: hidden, and not only minimised into
// its frame in the work area.
class ReleaseOnClose : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::Hide && o == parent())
            QTimer::singleShot(0, this, [this] {
                auto* w = static_cast<QWidget*>(parent());
                const QWidget* frame = qobject_cast<QMdiSubWindow*>(w->parentWidget());
                if (w->isVisible() || (frame && frame->isVisible())) return;
                // Only the class's shared instance goes: a window its opener made (and deletes,
                // or holds on the stack) stays its opener's.
                if (WindowRegistry::instance().forgetShared(w)) w->deleteLater();
            });
        return false;
    }
};
} // namespace

void WindowRegistry::releaseOnClose(QWidget* window)
{
    if (window->property("qvLiberarAlCerrar").toBool()) return;
    window->setProperty("qvLiberarAlCerrar", true);
    window->installEventFilter(new ReleaseOnClose(window));
}

bool WindowRegistry::forgetShared(QWidget* window)
{
    bool was = false;
    for (auto& entry : m_shared)
        if (entry.second.data() == window) {
            entry.second.clear();
            was = true;
        }
    return was;
}

QWidget* WindowRegistry::existingShared(const QString& className) const
{
    auto it = m_shared.find(className);
    return it == m_shared.end() ? nullptr : it->second.data();
}

void WindowRegistry::applySettings(QWidget* window, const QList<WindowSetting>& settings)
{
    const QMetaObject* meta = window->metaObject();
    auto fail = [&](const QByteArray& name) {
        return Error(-1, QStringLiteral("La ventana %1 no tiene la propiedad %2")
                             .arg(QString::fromLatin1(meta->className()), QString::fromLatin1(name)));
    };
    for (const WindowSetting& s : settings) {
        if (s.kind == WindowSetting::AppendCaption) {
            window->setWindowTitle(window->windowTitle() + s.value.toString());
            continue;
        }
        if (s.kind == WindowSetting::ShowControl) {
            QWidget* control = window->findChild<QWidget*>(QString::fromLatin1(s.property));
            if (!control) throw fail(s.property);
            control->setVisible(s.value.isValid() ? s.value.toBool() : true);
            continue;
        }
        if (s.property == "caption") {
            window->setWindowTitle(s.value.toString());
            continue;
        }
        const int index = meta->indexOfProperty(s.property.constData());
        if (index >= 0) {
            if (meta->property(index).write(window, s.value)) continue;
        } else if (invokeSetting(window, s)) {
            continue;
        }
        throw fail(s.property);
    }
}

QPointer<QWidget> WindowRegistry::open(const QString& className, bool sharedInstance,
                                       const QList<WindowSetting>& settings, Show how)
{
    QWidget* w = sharedInstance ? shared(className) : create(className);
    if (!w) return nullptr;
    if (!sharedInstance) w->setAttribute(Qt::WA_DeleteOnClose);
    QPointer<QWidget> guard(w);
    // A window that is not on view yet loads as it shows: its set-up is watched.
    QPointer<SetupWatch> watch = SetupWatch::watch(w);
    try {
        applySettings(w, settings);
    } catch (...) {
        if (!sharedInstance) delete w; // a new window that could not be set up is not left behind
        throw;
    }
    show(w, how);
    // A window shown at once has set itself up by now (a modal one has even closed): its own
    // failures are shown again from here on; what it queued is still watched.
    if (watch) watch->release();
    return guard;
}

void WindowRegistry::show(QWidget* window, Show how)
{
    if (how == Show::Modal) {
        runModal(window);
        return;
    }
    if (m_mdi && !qobject_cast<QDialog*>(window)) {
        QMdiSubWindow* sub = nullptr;
        for (QMdiSubWindow* s : m_mdi->subWindowList())
            if (s->widget() == window) sub = s;
        if (!sub) {
            sub = m_mdi->addSubWindow(window);
            sub->setAttribute(Qt::WA_DeleteOnClose, window->testAttribute(Qt::WA_DeleteOnClose));
            // A window that keeps its instance hides with its frame instead of being deleted.
            QObject::connect(window, &QObject::destroyed, sub, &QObject::deleteLater);
        }
        guardEscape(window);
        sub->setProperty("qv_focoMarco", true);
        watchFrameFocus();
        // Within the work area (the screen's free area until the main window is laid out), now
        // and once the window has loaded and grown.
        const auto fitSub = [area = QPointer<QMdiArea>(m_mdi), sub = QPointer<QMdiSubWindow>(sub)] {
            if (!area || !sub) return;
            // The work area as far as it lies on the screen: a main window larger than the screen
            // (a size kept from a larger one) must not let a window (the second one, cascaded
            // below the first) open half out of sight.
            QRect libre(QPoint(0, 0), area->viewport()->size());
            if (QScreen* screen = area->screen()) {
                const QRect free = screen->availableGeometry();
                const QRect enPantalla(area->viewport()->mapFromGlobal(free.topLeft()), free.size());
                const QRect comun = libre.intersected(enPantalla);
                if (comun.width() > 200 && comun.height() > 200) libre = comun;
            }
            const bool enArea = area->isVisible() && libre.height() > 200;
            const QSize room = enArea ? libre.size() : screenRoom(sub);
            fitInto(sub, room);
            // Within the work area, its title bar first.
            if (enArea) {
                const QRect g = sub->geometry();
                const QPoint to(qMax(libre.left(), qMin(g.x(), libre.right() + 1 - g.width())),
                                qMax(libre.top(), qMin(g.y(), libre.bottom() + 1 - g.height())));
                if (to != g.topLeft()) sub->move(to);
            }
        };
        // Fitted before it takes the focus: controls moved into a scroll area then lose nothing.
        fitSub();
        // A window that chose no control of its own takes its keys in its first box.
        if (!window->focusWidget())
            if (QWidget* t = keysTarget(window)) t->setFocus(Qt::OtherFocusReason);
        sub->show();
        window->show();
        m_mdi->setActiveSubWindow(sub);
        fitSub();
        QTimer::singleShot(0, sub, fitSub);
        guardFit(window, fitSub);
        return;
    }
    if (m_mdi && !window->parent()) {
        // A dialog shown modeless stays above the main window.
        window->setParent(m_mdi->window(), window->windowFlags() | Qt::Dialog);
    }
    guardEscape(window);
    fitToScreen(window);
    keepFittedOnScreen(window, m_mdi);
    window->show();
    placeOverWorkArea(window, m_mdi);
    fitAfterLoad(window, m_mdi);
    window->raise();
    window->activateWindow();
}

void WindowRegistry::runModal(QWidget* window)
{
    guardEscape(window);
    if (m_modalRunner) {
        QPointer<QWidget> guard(window);
        fitToScreen(window);
        keepFittedOnScreen(window, m_mdi);
        window->show();
        placeOverWorkArea(window, m_mdi);
        m_modalRunner(window);
        if (guard) guard->close();
        return;
    }
    if (auto* dialog = qobject_cast<QDialog*>(window)) {
        if (m_mdi && !dialog->parent()) dialog->setParent(m_mdi->window(), dialog->windowFlags() | Qt::Dialog);
        fitToScreen(dialog);
        keepFittedOnScreen(dialog, m_mdi);
        fitAfterLoad(dialog, m_mdi);
        dialog->exec();
        return;
    }
    if (m_mdi && !window->parent()) {
        // Reparenting forgets the window's state: a maximised window (the report windows) opens
        // maximised, with its own maximise and close buttons.
        const Qt::WindowStates estado = window->windowState();
        Qt::WindowFlags flags = window->windowFlags() | Qt::Dialog;
        if (estado & Qt::WindowMaximized) flags |= Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint;
        window->setParent(m_mdi->window(), flags);
        window->setWindowState(estado);
    }
    window->setWindowModality(Qt::ApplicationModal);
    fitToScreen(window);
    keepFittedOnScreen(window, m_mdi);
    QEventLoop loop;
    QPointer<CloseWatcher> watcher = new CloseWatcher(window, &loop);
    window->show();
    placeOverWorkArea(window, m_mdi);
    fitAfterLoad(window, m_mdi);
    loop.exec(QEventLoop::DialogExec);
    delete watcher.data(); // gone already when the window was destroyed
}

bool scrollIfLarger(QWidget* window, const QSize& room)
{
    if (qobject_cast<QMainWindow*>(window) || window->property("qv_desplazable").toBool()) return false;
    // A subwindow of the work area holds the window itself: the window's own layout decides.
    QWidget* w = window;
    if (auto* sub = qobject_cast<QMdiSubWindow*>(window)) w = sub->widget();
    QLayout* l = w ? w->layout() : nullptr;
    if (!l || w->property("qv_desplazable").toBool()) return false;
    l->activate();
    const QSize frame = window == w ? QSize(0, 0) : (window->size() - w->size()).expandedTo(QSize(0, 0));
    const QSize min = l->totalMinimumSize() + frame;
    if (min.width() <= room.width() && min.height() <= room.height()) return false;
    // The window's controls move, with their layout, into a scroll area that fills the window;
    // controls placed by hand over the layout stay on the window, above it.
    // The control that has the focus keeps it: moving into the scroll area takes it away.
    const QPointer<QWidget> hadFocus = w->focusWidget();
    auto* contents = new QWidget;
    contents->setObjectName(QStringLiteral("qv_contenido"));
    contents->setLayout(l);
    auto* area = new QScrollArea(w);
    area->setObjectName(QStringLiteral("qv_desplazamiento"));
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    area->setWidget(contents);
    auto* outer = new QVBoxLayout(w);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(area);
    const QObjectList hijos = w->children(); // raising reorders the list
    for (QObject* o : hijos)
        if (auto* c = qobject_cast<QWidget*>(o); c && c != area && !c->isWindow()) c->raise();
    w->setProperty("qv_desplazable", true);
    outer->activate();
    if (w->isVisible()) area->show();
    if (hadFocus && w->isAncestorOf(hadFocus) && hadFocus->isVisibleTo(w) && hadFocus->isEnabled()) hadFocus->setFocus(Qt::OtherFocusReason);
    return true;
}

void fillScreenWhenMaximised(QWidget* window)
{
    QTimer::singleShot(0, window, [w = QPointer<QWidget>(window)] {
        if (!w || !w->isWindow() || !(w->windowState() & Qt::WindowMaximized)) return;
        QScreen* screen = w->screen() ? w->screen() : QGuiApplication::primaryScreen();
        if (!screen) return;
        const QRect free = screen->availableGeometry();
        if (w->frameGeometry().width() < free.width() * 9 / 10 || w->frameGeometry().height() < free.height() * 9 / 10)
            w->setGeometry(free);
    });
}

void WindowRegistry::setMdiArea(QMdiArea* area)
{
    m_mdi = area;
    setEscapeWorkArea(area);
}

QMdiArea* WindowRegistry::mdiArea() const { return m_mdi; }

void WindowRegistry::setModalRunner(ModalRunner runner) { m_modalRunner = std::move(runner); }

void WindowRegistry::clear()
{
    m_factories.clear();
    for (auto& entry : m_shared) delete entry.second.data();
    m_shared.clear();
    m_modalRunner = nullptr;
}

} // namespace qv
