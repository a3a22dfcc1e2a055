#include "core/ListaRapida.h"

#include "core/MessageBox.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>

#include <memory>

namespace qv {

ListaRapida::ListaRapida(QLineEdit* caja, QListWidget* lista, std::function<void(QListWidgetItem*)> elegir,
                         bool teclaVuelve, QWidget* trasEnter)
    : QObject(lista), m_caja(caja), m_lista(lista), m_elegir(std::move(elegir)), m_teclaVuelve(teclaVuelve),
      m_trasEnter(trasEnter ? trasEnter : caja)
{
    caja->installEventFilter(this);
    lista->installEventFilter(this);
    connect(lista, &QListWidget::itemDoubleClicked, this, [this] { elegirYOcultar(); });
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
    if (o == m_caja && e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Down &&
        m_lista->isVisible()) {
        m_lista->setFocus();
        return true;
    }
    if (o != m_lista) return false;
    if (e->type() == QEvent::FocusIn && m_lista->count() > 0
        && (m_lista->currentRow() != 0 || !m_lista->item(0)->isSelected())) {
        m_lista->setCurrentRow(0);
    } else if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            elegirYOcultar();
            m_trasEnter->setFocus();
            return true;
        }
        if (m_teclaVuelve && !k->text().isEmpty()) {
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

} // namespace

ListaRapida* listaRapidaQueToma(QLineEdit* caja, QListWidget* lista, std::function<void(QListWidgetItem*)> elegir,
                                QWidget* trasEnter)
{
    alElegirEnLista(lista, lista, [elegir](QListWidgetItem* it) { runGuarded([&] { elegir(it); }); });
    return new ListaRapida(caja, lista, std::move(elegir), true, trasEnter);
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
