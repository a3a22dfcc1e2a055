#pragma once
#include "sales/fiscal/hasar/HasarDocumentos.h"

#include <QDialog>
#include <QTimer>
#include <functional>
#include <memory>
#include <optional>

namespace Ui { class frmVentasSetNroFacturaFiscal; }

namespace qv {

class clsAppVentasFactura;
class clsAppVentasCobros;

// "IMPRIMIENDO...": prints one stored sales document on the point of sale's Hasar fiscal printer
// while it loads, then closes itself. The opener sets vDoc (1 invoice, 2 debit note, 3 credit
// note, 5 delivery note), the document, vFacturaTicket ("F": invoice printer, else ticket
// printer), vPuntoVtaID, vPuerto, vBaudios and vMarca, shows it modally and reads vrta and vNroDoc
// afterwards. The printer work runs on a worker thread while the "Imprimiendo" frame animates.
class frmVentasSetNroFacturaFiscal : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int vDoc MEMBER m_vDoc)
    Q_PROPERTY(QString vFacturaTicket MEMBER m_vFacturaTicket)
    Q_PROPERTY(int vPuntoVtaID MEMBER m_vPuntoVtaID)
    Q_PROPERTY(int vPuerto MEMBER m_vPuerto)
    Q_PROPERTY(int vBaudios MEMBER m_vBaudios)
    Q_PROPERTY(int vMarca MEMBER m_vMarca)
    Q_PROPERTY(bool vrta READ vrta)
    Q_PROPERTY(QString vNroDoc READ vNroDoc)
public:
    explicit frmVentasSetNroFacturaFiscal(QWidget* parent = nullptr);
    ~frmVentasSetNroFacturaFiscal() override;

    // The document of the kind (the opener's objects; the dialog does not own them).
    clsAppVentasFactura* objFactura = nullptr;
    clsAppVentasCobros* objCobro = nullptr;
    // Notes and delivery notes come as their printable data; `existe` answers the existence check
    // of a note (a note deleted meanwhile is not printed).
    std::optional<fiscal::HasarNotaDebito> objNotaDebito;
    std::optional<fiscal::HasarNotaCredito> objNotaCredito;
    std::optional<fiscal::HasarRemito> objRemito;
    std::function<bool(int id)> existeNota;

    bool vrta() const { return m_vrta; }
    QString vNroDoc() const { return m_vNroDoc; }

    // The load sequence (run once, when the dialog is first shown).
    void cargar();

protected:
    void showEvent(QShowEvent* e) override;

private:
    fiscal::HasarFactura datosFactura() const;

    std::unique_ptr<Ui::frmVentasSetNroFacturaFiscal> ui;
    QTimer m_animacion;
    bool m_cargado = false;
    int m_vDoc = 0;
    QString m_vFacturaTicket;
    int m_vPuntoVtaID = 0;
    int m_vPuerto = 0;
    int m_vBaudios = 0;
    int m_vMarca = 0;
    bool m_vrta = false;
    QString m_vNroDoc = QStringLiteral("0");
};

} // namespace qv
