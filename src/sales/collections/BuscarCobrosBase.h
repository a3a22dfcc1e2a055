#pragma once
#include <QDate>
#include <QDialog>

class QShowEvent;
class QTreeWidget;

namespace qv {

// The search windows of collections and receipts share one pattern: a customer quick pick, one
// criterion among four (the last N, the user's own, a number range, a date range), "Buscar"
// filling a list, and the mode's one action on the chosen row followed by the same search, with
// the same position selected again. Each window supplies its queries and its action; the
// controls are found by their names.
class BuscarCobrosBase : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int vAccion MEMBER vAccion)
    Q_PROPERTY(int ClienteID READ getClienteID WRITE setClienteID)
public:
    explicit BuscarCobrosBase(QWidget* parent = nullptr) : QDialog(parent) {}

    int vAccion = 4;
    int getClienteID() const { return m_clienteId; }
    void setClienteID(int id) { m_clienteId = id; }
    void initForm();
    void buscar();
    void btnAccion();

protected:
    // After setupUi: wires the controls.
    void conectar();
    void showEvent(QShowEvent* e) override;
    QTreeWidget* lista() const;

    virtual void iniciaLista() = 0;
    virtual void ultimos(int cantidad) = 0;
    virtual void porUsuario(const QString& login) = 0;
    virtual void porNumero(int desde, int hasta) = 0;
    virtual void porFecha(const QDate& desde, const QDate& hasta) = 0;
    virtual void accion(int id) = 0;
    // Branch argument of the collection search: the user's branch, 0 when "all" is ticked.
    int sucursal() const;
    // After an action, when the refreshed list is shorter than the row's old position: true leaves
    // no row selected, false keeps the row the search selected (its first).
    bool m_sinFilaSiFalta = true;

private:
    void elegirCliente();
    int m_clienteId = -1;
};

} // namespace qv
