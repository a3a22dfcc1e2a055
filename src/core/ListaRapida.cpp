#include "core/ListaRapida.h"

#include "core/MessageBox.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>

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
    if (e->type() == QEvent::FocusIn && m_lista->count() > 0 && m_lista->currentRow() != 0) {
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

void ocultarAlEntrar(QWidget* caja, QListWidget* lista)
{
    if (caja && lista) caja->installEventFilter(new OcultarAlEntrar(caja, lista));
}

void alElegirEnLista(QListWidget* lista, QObject* contexto, std::function<void(QListWidgetItem*)> elegido)
{
    // porSeleccion: the selection changed (else the current item did). A current item not yet
    // selected while another one still is belongs to a choice under way: its other half calls.
    auto avisar = [lista, elegido = std::move(elegido)](bool porSeleccion) {
        QListWidgetItem* it = lista->currentItem();
        if (it && it->isSelected()) elegido(it);
        else if (porSeleccion && lista->selectedItems().isEmpty()) elegido(nullptr);
    };
    QObject::connect(lista, &QListWidget::currentItemChanged, contexto, [avisar] { avisar(false); });
    QObject::connect(lista, &QListWidget::itemSelectionChanged, contexto, [avisar] { avisar(true); });
}

} // namespace qv
