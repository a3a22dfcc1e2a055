#pragma once
#include <QDialog>
#include <functional>
#include <memory>

namespace Ui { class frmVentasSetNroRemito; }

namespace qv {

class clsAppVentasRemito;

// Prints a loaded delivery note on a fiscal printer of brand 2 and answers the printer's number
// (text; false when it did not print). The fiscal-printer module installs it; with none
// installed the numbering window refuses that road with a message.
struct FiscalDeliveryNotePrint {
    QWidget* owner = nullptr;
    clsAppVentasRemito* objRemito = nullptr;
    int vMarca = 0;
    int vPuntoVtaID = 0;
    int vBaudios = 0;
    int vPuerto = 0;
};
using FiscalDeliveryNotePrinter = std::function<bool(const FiscalDeliveryNotePrint& request, QString* vNroDoc)>;
FiscalDeliveryNotePrinter& fiscalDeliveryNotePrinter();

// "Ingresar Nro Remito": gives a delivery note its number just before it prints. The point of
// sale is the one of the document type's cost centre for this workstation, else for the user;
// its kind, read when the window opens (or when the user first picks one, if none was found),
// says how an empty number is obtained: proposed by the server for pre-printed forms, returned
// by the fiscal printer. A typed number is stored as it stands. bolImprime tells the opener
// whether a number was stored.
class frmVentasSetNroRemito : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int tpfTipoFacturaId MEMBER m_tpfTipoFacturaId)
    Q_PROPERTY(int intFacID MEMBER m_intFacID)
    Q_PROPERTY(bool bolImprime READ bolImprime)
public:
    explicit frmVentasSetNroRemito(QWidget* parent = nullptr);
    ~frmVentasSetNroRemito() override;

    bool bolImprime() const { return m_bolImprime; }
    int tipoPuntoVenta() const { return m_tipoPtoVta; }
    void initForm();
    void Command2_Click();

protected:
    void showEvent(QShowEvent* e) override;

private:
    void leerTipo();
    std::unique_ptr<Ui::frmVentasSetNroRemito> ui;
    std::unique_ptr<clsAppVentasRemito> m_remito;
    int m_tpfTipoFacturaId = 0;
    int m_intFacID = 0;
    int m_tipoPtoVta = 0;
    bool m_bolImprime = false;
    bool m_cargado = false;
};

} // namespace qv
