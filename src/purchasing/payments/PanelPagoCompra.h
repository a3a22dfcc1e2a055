#pragma once
#include "cash/DestinosCheques.h"
#include "core/Currency.h"

#include <QObject>
#include <QString>
#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QWidget;

namespace qv {

class clsAppCajaBancos;

// The payment-line entry of the supplier payment and purchase receipt windows: the form of
// payment, the amount, the panel of each kind and the add button, over the window's controls
// (found by name in the window's .ui). A line goes to the window's payment lines through its
// DestinoChequesPago; the window tells the panel its box, cost centre, debt and lines.
class PanelPagoCompra : public QObject {
    Q_OBJECT
public:
    PanelPagoCompra(QWidget* form, DestinoChequesPago* destino);
    ~PanelPagoCompra() override;

    // What the window tells the panel.
    std::function<int()> cajaId;
    std::function<int()> centroId;
    std::function<Currency()> deudaTotal;     // the loaded documents' debt (credit notes are capped to it)
    std::function<Currency()> montoLineas;    // the payment lines' total
    std::function<Currency(int forma, int moneda)> lineasDeForma; // lines of a form (and currency) entered
    std::function<void(const QString&)> agregarNota;
    std::function<void()> despuesDeAgregar;
    bool permiteDocumentos = true;            // credit notes and receipts (kind 2)

    // The lists that do not depend on the supplier (the user's accounts, chequebooks, cheque types, currencies).
    void llenarListas();
    // The supplier's forms of payment, accounts, credit notes and receipts; form 1 chosen.
    void llenarListasProveedor(int proveedorId, int tipoFactura);
    void fechasIniciales();
    void ocultarPaneles();
    void cambioFormaCobro();
    void actualizarDisponible();
    // The add button: true when a line was added.
    bool agregar();

    QComboBox* cboFormaCobro = nullptr;
    QLineEdit* txtMonto = nullptr;
    QLineEdit* txtRetenciones = nullptr;

private:
    template <class T> T* hijo(const char* name) const;
    QWidget* m_form;
    DestinoChequesPago* m_destino;
    std::unique_ptr<clsAppCajaBancos> m_caja;
};

} // namespace qv
