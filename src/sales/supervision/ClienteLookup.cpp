#include "sales/supervision/ClienteLookup.h"

#include "core/CajaDeNombre.h"
#include "core/ListaRapida.h"
#include "core/MessageBox.h"
#include "core/Numbers.h"
#include "core/clsMainFunctions.h"
#include "core/modConect.h"
#include "customers/ClientePorCodigo.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QTimer>

namespace qv {

ClienteLookup::ClienteLookup(QLineEdit* codigo, QLineEdit* nombre, QListWidget* lista, Opciones o,
                             std::function<void(int)> elegido, QObject* parent)
    : QObject(parent), m_codigo(codigo), m_nombre(nombre), m_lista(lista), m_op(o), m_elegido(std::move(elegido)), m_alive(parent)
{
    m_lista->hide();
    for (QObject* w : {static_cast<QObject*>(m_codigo), static_cast<QObject*>(m_nombre)}) w->installEventFilter(this);
    // The name list takes the customer its selection reaches; Enter and a double click close it,
    // a letter goes back to the name box, leaving the box closes it. The name typed over, no
    // customer.
    m_cajas = clienteEnCajas(m_codigo, m_nombre, m_lista,
                             [this](QListWidgetItem*) { runGuarded([this] { elegirFila(m_lista->currentRow()); }); }, [this] {
                                 m_id = -1;
                                 m_elegido(m_id);
                             });
}

void ClienteLookup::recargar()
{
    if (!m_op.recargarNombre || m_id == -1) return;
    Recordset rs = CallProcedureRecordset(QStringLiteral("getClientesAllById"), {m_id});
    if (rs.RecordCount() == 0) return;
    rs.MoveFirst();
    m_nombre->setText(CStr(rs.value(QStringLiteral("cliNombre"))).trimmed());
}

void ClienteLookup::buscarPorCodigo()
{
    QString nombre;
    m_id = clientePorCodigo(m_codigo->text(), &nombre);
    if (m_id == -1) {
        m_codigo->setText(QStringLiteral("0"));
        m_nombre->clear();
    } else {
        m_nombre->setText(nombre);
    }
    m_elegido(m_id);
    recargar();
}

void ClienteLookup::elegirFila(int row)
{
    QListWidgetItem* it = row >= 0 ? m_lista->item(row) : nullptr;
    if (!it) {
        m_codigo->setText(QStringLiteral("0"));
        m_id = -1;
        m_elegido(m_id);
        return;
    }
    m_id = it->data(Qt::UserRole).toInt();
    m_codigo->setText(QString::number(m_id));
    m_nombre->setText(it->text());
    m_elegido(m_id);
    recargar();
}

void ClienteLookup::abrirBuscador()
{
    // Closed without a choice: the window keeps the customer it holds, as its boxes show.
    buscarClienteDesdeCajas(9, m_codigo, m_nombre, [this](int id) {
        m_id = id;
        m_elegido(m_id);
    });
}

bool ClienteLookup::eventFilter(QObject* o, QEvent* e)
{
    if (!m_alive()) return false;
    if (o == m_codigo || o == m_nombre) {
        auto* box = static_cast<QLineEdit*>(o);
        if (e->type() == QEvent::FocusIn) {
            QTimer::singleShot(0, box, [box] { box->selectAll(); });
        } else if (e->type() == QEvent::FocusOut && o == m_codigo) {
            runGuarded([this] { buscarPorCodigo(); });
        } else if (e->type() == QEvent::KeyRelease && o == m_codigo && m_op.f1Buscador &&
                   static_cast<QKeyEvent*>(e)->key() == Qt::Key_F1) {
            runGuarded([this] { abrirBuscador(); });
            return true;
        }
    }
    return QObject::eventFilter(o, e);
}

} // namespace qv
