#include "core/ListaRapida.h"

#include "core/EnterAsTab.h"
#include "core/MessageBox.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QLayout>
#include <QMdiSubWindow>

#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QTimer>

#include <memory>

namespace qv {

namespace {

// The widget a floating list lives in: the form that holds the box (the content of a window, of a
// work-area frame or of the scroll area that fits a large form to the screen).
QWidget* anfitrion(QWidget* caja)
{
    QWidget* w = caja;
    while (!w->isWindow() && w->parentWidget()) {
        QWidget* p = w->parentWidget();
        if (qobject_cast<QMdiSubWindow*>(p)) break;
        if (auto* area = qobject_cast<QAbstractScrollArea*>(p->parentWidget()); area && area->viewport() == p) break;
        w = p;
    }
    return w;
}

bool quitarDeLayout(QLayout* l, QWidget* w)
{
    for (int i = 0; i < l->count(); ++i) {
        QLayoutItem* it = l->itemAt(i);
        if (it->widget() == w) {
            delete l->takeAt(i);
            l->invalidate();
            return true;
        }
        if (it->layout() && quitarDeLayout(it->layout(), w)) return true;
    }
    return false;
}

bool esTecleo(const QKeyEvent* k)
{
    if (k->key() == Qt::Key_Backspace) return true;
    const QString t = k->text();
    return !t.isEmpty() && t.at(0) >= QLatin1Char(' ') && !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
}

} // namespace

ListaRapida::ListaRapida(QLineEdit* caja, QListWidget* lista, std::function<void(QListWidgetItem*)> elegir,
                         bool teclaVuelve, QWidget* trasEnter)
    : QObject(lista), m_caja(caja), m_lista(lista), m_elegir(std::move(elegir)), m_teclaVuelve(teclaVuelve),
      m_trasEnter(trasEnter ? trasEnter : caja)
{
    // The height the form gave the list, within a few rows and a screenful.
    const int fijo = lista->maximumHeight() < QWIDGETSIZE_MAX ? lista->maximumHeight() : 0;
    m_alto = qBound(80, fijo > 0 ? fijo : qMax(lista->minimumHeight(), lista->sizeHint().height()), 240);
    m_ancho = qMax(lista->minimumWidth(), 220);
    enterPropio(lista);
    flotar();
    caja->installEventFilter(this);
    lista->installEventFilter(this);
    connect(lista, &QListWidget::itemDoubleClicked, this, [this] { elegirYOcultar(); });
    // A click on an entry is a choice too: the list closes, so that it never lies over the
    // control the clerk clicks next.
    connect(lista, &QListWidget::itemClicked, this, [this] {
        if (!m_tomaAlSeleccionar) {
            elegirYOcultar();
        } else {
            m_lista->hide();
        }
        if (m_lista->hasFocus() || !m_caja->window()->focusWidget()) m_caja->setFocus();
    });
}

ListaRapida* ListaRapida::de(const QListWidget* lista)
{
    return lista ? lista->findChild<ListaRapida*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

void ListaRapida::flotar()
{
    QWidget* host = anfitrion(m_caja);
    if (host == m_lista || m_lista->isAncestorOf(host)) return;
    QWidget* p = m_lista->parentWidget();
    if (p && p->layout()) quitarDeLayout(p->layout(), m_lista);
    if (p != host) {
        const bool visible = !m_lista->isHidden();
        m_lista->setParent(host);
        m_lista->setVisible(visible);
    }
    if (m_lista->isVisible()) ubicar();
}

void ListaRapida::ubicar()
{
    QWidget* host = m_lista->parentWidget();
    if (!host) return;
    const QPoint abajoIzq = host->mapFromGlobal(m_caja->mapToGlobal(QPoint(0, m_caja->height())));
    int ancho = qMax(m_caja->width(), m_ancho);
    if (host->width() > abajoIzq.x() + 40) ancho = qMin(ancho, host->width() - abajoIzq.x());
    int alto = m_alto;
    int y = abajoIzq.y();
    const int libre = host->height() - y;
    if (libre < alto) {
        const int arriba = y - m_caja->height();
        if (libre < 80 && arriba > libre) {
            alto = qMin(alto, arriba);
            y = arriba - alto;
        } else {
            alto = qMax(libre, 40);
        }
    }
    m_lista->setGeometry(abajoIzq.x(), y, ancho, alto);
    m_lista->raise();
}

void ListaRapida::ocultarSiSeDejo()
{
    QWidget* f = QApplication::focusWidget();
    // Focus gone to another window (a message, a popup) or to none: the clerk comes back to it.
    if (!f || f->window() != m_caja->window()) return;
    if (f == m_caja || f == m_lista || m_lista->isAncestorOf(f)) return;
    m_lista->hide();
}

void ListaRapida::elegirYOcultar()
{
    QListWidgetItem* it = m_lista->currentItem();
    runGuarded([&] {
        if (m_elegir) m_elegir(it);
    });
    m_lista->hide();
}

bool ListaRapida::eventFilter(QObject* o, QEvent* e)
{
    const QEvent::Type t = e->type();
    if (t == QEvent::FocusOut && (o == m_caja || o == m_lista) && m_lista->isVisible()) {
        if (static_cast<QFocusEvent*>(e)->reason() != Qt::PopupFocusReason) ocultarSiSeDejo();
        return false;
    }
    // Escape with the list open closes the list only (in the box or in the list): the window's
    // own Escape, which may close it, waits for the next one.
    if ((o == m_caja || o == m_lista) && t == QEvent::KeyPress && m_lista->isVisible()) {
        const auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() == Qt::Key_Escape && k->modifiers() == Qt::NoModifier) {
            m_lista->hide();
            m_soltarEscape = !k->isAutoRepeat();
            if (o == m_lista) m_caja->setFocus();
            return true;
        }
    }
    // Its release is the list's too: the box's key-release search does not open it again.
    if (t == QEvent::KeyRelease && m_soltarEscape && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape
        && (o == m_caja || o == m_lista)) {
        m_soltarEscape = false;
        return true;
    }
    if (o == m_caja) {
        // The release of the Enter that chose in the list belongs to the list: the box's own
        // key-release search (run before or after this filter) does not open the list again
        // over the choice.
        if (t == QEvent::KeyRelease && m_soltarEnter) {
            const int key = static_cast<QKeyEvent*>(e)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                m_soltarEnter = false;
                m_lista->hide();
                return true;
            }
        }
        if (t == QEvent::KeyPress) m_soltarEnter = m_soltarEscape = false;
        if (t == QEvent::FocusIn) flotar();
        else if ((t == QEvent::Move || t == QEvent::Resize) && m_lista->isVisible()) ubicar();
        else if (t == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Down && m_lista->isVisible()) {
            m_lista->setFocus();
            return true;
        }
        return false;
    }
    if (o != m_lista) return false;
    if (t == QEvent::Show) {
        ubicar();
    } else if (t == QEvent::FocusIn && m_lista->count() > 0
        && (m_lista->currentRow() != 0 || !m_lista->item(0)->isSelected())) {
        m_lista->setCurrentRow(0);
    } else if (t == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            elegirYOcultar();
            m_soltarEnter = !k->isAutoRepeat();
            m_trasEnter->setFocus();
            return true;
        }
        if (m_teclaVuelve && esTecleo(k)) {
            // The letter belongs to the name: the box takes it after what it shows and the search
            // goes on. Entering the box selects its text (now and once the focus change is
            // over): the letter is added, never typed over the name.
            QLineEdit* caja = m_caja;
            caja->setFocus();
            caja->deselect();
            caja->end(false);
            QKeyEvent copia(QEvent::KeyPress, k->key(), k->modifiers(), k->text(), k->isAutoRepeat(), k->count());
            QCoreApplication::sendEvent(caja, &copia);
            QTimer::singleShot(0, caja, [caja] {
                caja->deselect();
                caja->end(false);
            });
            return true;
        }
        if (m_teclaVuelve && !k->text().isEmpty() && k->key() != Qt::Key_Tab && k->key() != Qt::Key_Backtab) {
            m_caja->setFocus();
            return true;
        }
    }
    return false;
}

namespace {

class OcultarAlEntrar : public QObject {
public:
    OcultarAlEntrar(QObject* parent, QListWidget* lista) : QObject(parent), m_lista(lista) {}
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::FocusIn && m_lista) m_lista->hide();
        return false;
    }

private:
    QPointer<QListWidget> m_lista;
};


// A list that grows while it is in use: a click or the focus sets `alto`, a double click or
// losing the focus `reposo` (twips). It grows over the controls below it, as a drop-down does:
// its place in the layout keeps the resting height, so nothing else moves under the pointer.
class ListaQueCrece : public QObject {
public:
    ListaQueCrece(QListWidget* lista, int reposo, int alto)
        : QObject(lista), m_lista(lista), m_reposo(reposo / 15), m_alto(alto / 15)
    {
        m_lugar = new QWidget(lista->parentWidget());
        m_lugar->setObjectName(lista->objectName() + QStringLiteral("_lugar"));
        m_lugar->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        m_lugar->setFixedHeight(m_reposo);
        m_lugar->setMinimumWidth(lista->minimumSizeHint().width());
        if (QLayout* lay = lista->parentWidget()->layout()) delete lay->replaceWidget(lista, m_lugar);
        m_lugar->installEventFilter(this);
        lista->installEventFilter(this);
        lista->viewport()->installEventFilter(this);
        altura(m_reposo);
    }
    bool eventFilter(QObject* o, QEvent* e) override
    {
        switch (e->type()) {
        case QEvent::Move:
        case QEvent::Resize:
            if (o == m_lugar) colocar();
            break;
        case QEvent::FocusIn:
            if (o == m_lista) altura(m_alto);
            break;
        case QEvent::FocusOut:
            // A message box or a menu taking the focus is not the clerk leaving the list.
            if (o == m_lista && static_cast<QFocusEvent*>(e)->reason() != Qt::ActiveWindowFocusReason
                && static_cast<QFocusEvent*>(e)->reason() != Qt::PopupFocusReason)
                altura(m_reposo);
            break;
        case QEvent::MouseButtonPress:
            if (o == m_lista->viewport()) altura(m_alto);
            break;
        case QEvent::MouseButtonDblClick:
            if (o == m_lista->viewport()) altura(m_reposo);
            break;
        default:
            break;
        }
        return false;
    }

private:
    void altura(int h)
    {
        m_actual = h;
        // At rest the list shows its first line, not scroll bars that would fill its height.
        const Qt::ScrollBarPolicy barras = h > m_reposo ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff;
        m_lista->setHorizontalScrollBarPolicy(barras);
        m_lista->setVerticalScrollBarPolicy(barras);
        colocar();
    }
    void colocar()
    {
        QRect g = m_lugar->geometry();
        g.setHeight(m_actual);
        m_lista->setGeometry(g);
        if (m_actual > m_reposo) m_lista->raise();
    }

    QListWidget* m_lista;
    QWidget* m_lugar = nullptr;
    int m_reposo, m_alto, m_actual;
};

} // namespace

void listaQueCrece(QListWidget* lista, int reposo, int alto)
{
    if (lista) new ListaQueCrece(lista, reposo, alto);
}

ListaRapida* listaRapidaQueToma(QLineEdit* caja, QListWidget* lista, std::function<void(QListWidgetItem*)> elegir,
                                QWidget* trasEnter)
{
    alElegirEnLista(lista, lista, [elegir](QListWidgetItem* it) { runGuarded([&] { elegir(it); }); });
    auto* r = new ListaRapida(caja, lista, std::move(elegir), true, trasEnter);
    r->tomaAlSeleccionar();
    return r;
}

void ocultarAlEntrar(QWidget* caja, QListWidget* lista)
{
    if (caja && lista) caja->installEventFilter(new OcultarAlEntrar(caja, lista));
}

void alElegirEnLista(QListWidget* lista, QObject* contexto, std::function<void(QListWidgetItem*)> elegido)
{
    // A click makes the item current, then selects it; the keys make it current and select it,
    // then say it is current. The item is chosen once, when it is both: `visto` is the item the
    // selection's signal chose, so that the current item's signal that follows does not choose
    // it again.
    struct Estado {
        std::function<void(QListWidgetItem*)> elegido;
        QListWidgetItem* visto = nullptr;
    };
    auto e = std::make_shared<Estado>();
    e->elegido = std::move(elegido);
    QObject::connect(lista, &QListWidget::itemSelectionChanged, contexto, [lista, e] {
        QListWidgetItem* it = lista->currentItem();
        if (it && it->isSelected()) {
            e->visto = it;
            e->elegido(it);
        } else if (lista->selectedItems().isEmpty()) {
            e->visto = nullptr;
            e->elegido(nullptr);
        }
    });
    QObject::connect(lista, &QListWidget::currentItemChanged, contexto, [e](QListWidgetItem* it) {
        if (!it || !it->isSelected() || it == e->visto) {
            e->visto = nullptr;
            return;
        }
        e->elegido(it);
    });
}

} // namespace qv
