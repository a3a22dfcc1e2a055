#include "core/CajaDeNombre.h"

#include "core/ListaRapida.h"
#include "core/MessageBox.h"
#include "core/clsMainFunctions.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>

namespace qv {

CajaDeNombre::CajaDeNombre(QLineEdit* codigo, QLineEdit* nombre, QListWidget* lista, Opciones o,
                           std::function<void(QListWidgetItem*)> elegido, std::function<void()> soltado)
    : QObject(nombre), m_codigo(codigo), m_nombre(nombre), m_lista(lista), m_op(std::move(o)), m_soltado(std::move(soltado))
{
    m_elegido = nombre->text().trimmed();
    // The clerk's edit is said first (textEdited), then the change (textChanged): a change with no
    // edit before it is the window's own write, the name of the customer it took or none.
    connect(nombre, &QLineEdit::textEdited, this, [this](const QString& t) {
        m_tecleando = true;
        m_tecleado = t;
        runGuarded([&] { tecleado(t); });
    });
    connect(nombre, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (m_tecleando && t == m_tecleado) {
            m_tecleando = false;
            return;
        }
        m_elegido = t.trimmed();
    });
    listaRapidaQueToma(nombre, lista, [this, elegido = std::move(elegido)](QListWidgetItem* it) {
        if (!it) {
            soltar();
            return;
        }
        if (elegido) elegido(it);
        // The window wrote the name it took (or left the one the clerk typed): either way the box
        // names the customer now.
        m_elegido = m_nombre->text().trimmed();
        if (m_elegido.isEmpty()) m_elegido = it->text().trimmed();
    }, m_op.trasEnter);
}

CajaDeNombre* CajaDeNombre::de(const QObject* nombreOLista)
{
    if (!nombreOLista) return nullptr;
    for (CajaDeNombre* c : nombreOLista->findChildren<CajaDeNombre*>(QString(), Qt::FindDirectChildrenOnly)) return c;
    // A list: the piece lives on its name box.
    if (auto* r = ListaRapida::de(qobject_cast<const QListWidget*>(nombreOLista))) {
        const auto found = r->caja()->findChildren<CajaDeNombre*>(QString(), Qt::FindDirectChildrenOnly);
        for (CajaDeNombre* c : found)
            if (c->lista() == nombreOLista) return c;
    }
    return nullptr;
}

void CajaDeNombre::soltar()
{
    const bool tenia = !m_elegido.isEmpty();
    m_elegido.clear();
    if (tenia && m_soltado) {
        // The window drops its customer; the name box keeps what the clerk is typing, whatever
        // the window's own clearing writes into it.
        const QString texto = m_nombre->text();
        const int cursor = m_nombre->cursorPosition();
        m_soltado();
        if (m_nombre->text() != texto) {
            const QSignalBlocker quieta(m_nombre);
            m_nombre->setText(texto);
            m_nombre->setCursorPosition(cursor);
        }
        m_elegido.clear();
    }
    if (m_codigo && !m_codigo->text().trimmed().isEmpty() && m_codigo->text().trimmed() != QLatin1String("0"))
        m_codigo->setText(QStringLiteral("0"));
}

void CajaDeNombre::tecleado(const QString& texto)
{
    if (!m_elegido.isEmpty() && texto.trimmed() != m_elegido) soltar();
    buscar();
}

void CajaDeNombre::buscar()
{
    const QString t = m_nombre->text();
    if (t.size() < m_op.minimo) {
        m_lista->hide();
        return;
    }
    {
        const QSignalBlocker quieta(m_lista);
        MainFunctions().llenaLst(m_lista, m_op.procedimiento, QVariantList{0, t});
        m_lista->setCurrentRow(-1);
    }
    m_lista->setVisible(m_lista->count() > 0);
}

void soltarDatosDelCliente(const QList<QComboBox*>& elegidos, const QList<QComboBox*>& propios, const QList<QLineEdit*>& vacias,
                           const QList<QLineEdit*>& enCero)
{
    for (QComboBox* c : elegidos) c->setCurrentIndex(-1);
    for (QComboBox* c : propios) c->clear();
    for (QLineEdit* t : vacias) t->clear();
    for (QLineEdit* t : enCero) t->setText(QStringLiteral("0"));
}

CajaDeNombre* proveedorEnCajas(QLineEdit* codigo, QLineEdit* nombre, QListWidget* lista,
                               std::function<void(QListWidgetItem*)> elegido, std::function<void()> soltado, QWidget* trasEnter)
{
    return new CajaDeNombre(codigo, nombre, lista, {QStringLiteral("getProveedoresNombreLike"), 2, trasEnter}, std::move(elegido),
                            std::move(soltado));
}

} // namespace qv
