#pragma once
#include <QWidget>
#include <functional>
#include <memory>

namespace Ui {
class frmClientesCargar;
}
class QLineEdit;
class QListWidget;

namespace qv {

class clsAppClientesClientes;
struct ClienteDatos;

// "Quelvorant - Cargar Cliente": enters (vAccion 1), changes (2), deletes (3) a customer,
// authorises its current account (8), or creates one on the spot for the sales invoice (9) and
// delivery-note invoicing (10) forms. The opener sets vAccion and, for a stored customer,
// intClienteId before showing it; in modes 9 and 10 the opener reads intClienteId once the
// modal form has closed: the new customer's id, -1 after a failed save, 0 when closed unsaved.
class frmClientesCargar : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int vAccion MEMBER vAccion)
    Q_PROPERTY(int intClienteId MEMBER intClienteId)
public:
    explicit frmClientesCargar(QWidget* parent = nullptr);
    ~frmClientesCargar() override;

    int vAccion = 0;
    int intClienteId = 0;
    // The customer's chosen city (0: none).
    int intCiudadId = 0;
    // Key of the sub-record row taken for editing, per kind (0: the next add makes a new row).
    int vContactoIndex = 0, vRefBancariasIndex = 0, vRefProvElectricosIndex = 0, vRefOtrosProvIndex = 0, vRefAutorizado = 0;

    clsAppClientesClientes* cliente() const { return m_cliente.get(); }

    Q_INVOKABLE void initForm();
    Q_INVOKABLE void setCiudad(int id);
    Q_INVOKABLE void setCiudadRefBanco(int id);
    Q_INVOKABLE void setClienteComision(int id);

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void changeEvent(QEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void setUp();
    void modeSteps();
    void showPage(const QString& key);
    bool readDatos(ClienteDatos& d, bool forAuthorise);
    bool commonChecks();
    void cmdGuardar_Click();
    void cmdAutorizar_Click();
    void cmdEliminar_Click();
    // Sub-records.
    void addContacto();
    void addRefBancaria();
    void addRefMatElec();
    void addRefOtros();
    void addAutorizado();
    void addCargoFijo();
    void addFormaPago();
    void editRow(const QString& grid);
    void deleteRow(const QString& grid);
    void clearBank();
    // Lookups and handlers.
    void searchCity(QLineEdit* box, QListWidget* list, const QString& procedure);
    void cityListChoice(QListWidget* list);
    void percepcionChanged();
    void tipoComChanged();
    void buscarClienteComision();
    void quitarClienteComision();
    void guard(const std::function<void()>& f);

    std::unique_ptr<Ui::frmClientesCargar> ui;
    std::unique_ptr<clsAppClientesClientes> m_cliente;
    bool m_loaded = false;
};

} // namespace qv
