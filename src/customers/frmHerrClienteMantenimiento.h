#pragma once
#include <QWidget>
#include <memory>

namespace Ui {
class frmHerrClienteMantenimiento;
}
class QListWidget;

namespace qv {

class clsAppClientesClientes;

// "Mantenimiento de Clientes": lists zones, salesmen, carriers, provinces and customer types;
// per table adds and changes records through their dialogs, deletes one that no customer uses
// (after a confirmation), and prints a listing. The provinces' buttons and the customer types'
// listing have no action and are disabled.
class frmHerrClienteMantenimiento : public QWidget {
    Q_OBJECT
public:
    explicit frmHerrClienteMantenimiento(QWidget* parent = nullptr);
    ~frmHerrClienteMantenimiento() override;

    Q_INVOKABLE void initForm();

    // One column: its list, dialog, in-use check, delete, messages and listing.
    struct Tabla;

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void fill(const Tabla& t);
    void nuevo(const Tabla& t);
    void modificar(const Tabla& t);
    void eliminar(const Tabla& t);
    void listado(const Tabla& t);

    std::unique_ptr<Ui::frmHerrClienteMantenimiento> ui;
    std::unique_ptr<clsAppClientesClientes> m_cliente;
    bool m_loaded = false;
};

} // namespace qv
