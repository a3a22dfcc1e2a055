#pragma once
#include "core/Currency.h"

#include <QDialog>
#include <QTimer>
#include <memory>

class QComboBox;
class QLineEdit;

namespace Ui { class frmVentasSetNroFactura; }

namespace qv {

class clsAppVentasFactura;
class clsAppVentasCobros;
class clsAppWebServicesAFIP;
namespace issuing { class IssuingNote; }

// The program's two issuing flags: lowered when the issuing dialog opens, raised by its closing
// step (the second only for an electronic point of sale). The windows that print a document
// print only when DocumentNumberAssigned is raised.
bool& DocumentNumberAssigned();
bool& ElectronicIssueRequested();

// "Ingresar Nro Factura": numbers a sales invoice (strDocumento 1), debit note (2) or credit note
// (3) at the point of sale its invoice type, this workstation and the user choose, by the point
// of sale's kind (pre-printed: proposed, then stored on a second accept; fiscal printer and
// electronic: through the branches of IssuingBranches.h), and with an invoice records the
// payment taken at issue in the same server call. The opener sets strTipoFactura, strDocumento
// and intFacID, shows it modally and reads vrtas (or the flags) afterwards.
class frmVentasSetNroFactura : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int strDocumento MEMBER m_strDocumento)
    Q_PROPERTY(int strTipoFactura MEMBER m_strTipoFactura)
    Q_PROPERTY(int intFacID MEMBER m_intFacID)
    Q_PROPERTY(int intCiudadId MEMBER m_intCiudadId)
    Q_PROPERTY(QString vObservacion MEMBER m_vObservacion)
    Q_PROPERTY(bool vrtas READ vrtas)
    Q_PROPERTY(bool DocumentNumberAssigned READ documentNumberAssigned)
    Q_PROPERTY(bool ElectronicIssueRequested READ electronicIssueRequested)
public:
    explicit frmVentasSetNroFactura(QWidget* parent = nullptr);
    ~frmVentasSetNroFactura() override;

    bool vrtas() const { return m_vrtas; }
    bool documentNumberAssigned() const { return DocumentNumberAssigned(); }
    bool electronicIssueRequested() const { return ElectronicIssueRequested(); }

    // The opening (run once when the dialog is first shown).
    void initForm();
    // The accept step (the click of Command2): a state machine of the first pass, the second
    // pass that stores a number a branch returned, and the closing step.
    void Command2_Click();

    // Pre-printed point of sale: propose the next number (ok False), or store the number shown
    // (ok True when stored; False keeps the dialog open with its entries).
    void facturaPreImpresa(bool& ok);
    void notadebitoPreImpresa(bool& ok);
    void notacreditoPreImpresa(bool& ok);
    // Electronic point of sale: stores the authorised number; False when nothing was stored.
    bool seteaNumero();

    // Collection at issue.
    void initCobro();
    void habilitarCobro();
    void deshabilitarCobro();
    void limpiarBanco();
    bool verificarPago();
    void setCiudad(int ciudadId);
    // Adds the payment line the panel describes (the add button), after its checks.
    void cmdAdd_Click();
    // Removes a payment line (the grid's "B" button).
    void borrarLinea(int row);

    // The objects the dialog works with (tests and the branches read them).
    clsAppVentasFactura* objFactura() const { return m_objFactura.get(); }
    clsAppVentasCobros* objCobros() const { return m_objCobros.get(); }

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    enum class Paso { Primera, Segunda, Cierre, Detener };
    Paso primeraPasada();
    Paso segundaPasada();
    Paso pasadaPreImpresa();
    Paso pasadaElectronica();
    Paso pasadaFiscal();
    Paso guardarFiscal();
    void cierre();

    void cboPuntoVta_Click();
    void mostrarPuntoElegido(int electronico, bool ctaCte, int tipo);
    void cmdAutoriza_Click();
    void cmdVerAutorizados_Click();
    void Timer1_Timer();
    void setAlto(int twips);
    QString kindText() const;
    int puntoVentaId() const;
    // The number box read as a number; false (and the required-field message) when it is not one.
    bool leerNumero(double* nro, bool avisar);
    void proponerNumero(const QString& doc);
    Currency montoDetalle() const;
    Currency importeFactura() const;
    Currency pendiente() const;
    // The checks of a collection before a number is asked for or stored: lines when ticked, the
    // cash box, and the completeness rule. False after showing the refusal.
    bool controlesCobro(bool exigirCompleto);
    // Payment lines as CollectionPaymentLinesXml and their count.
    QString xmlDetalles() const;
    int qttyDetalle() const;
    int checkVerificarCorbro(int cobroId);
    void postCheck(int result);
    Currency montoRecibo() const;
    int cajaId() const;
    bool notaExiste();
    void wireCobro();
    void habilitarBanco(bool on);
    int tipoCobro(int forma) const;
    void cboFormaCobro_Click();
    void cboCuentasBanco_Click();
    void mostrarPagado(bool formateado);

    std::unique_ptr<Ui::frmVentasSetNroFactura> ui;
    std::unique_ptr<clsAppVentasFactura> m_objFactura;
    std::unique_ptr<clsAppWebServicesAFIP> m_objWebServices;
    std::unique_ptr<issuing::IssuingNote> m_objNota;
    std::shared_ptr<clsAppVentasCobros> m_objCobros;
    QTimer m_Timer1;
    int m_strDocumento = 0;
    int m_strTipoFactura = 0;
    int m_intFacID = 0;
    int m_intCiudadId = -1;
    QString m_vObservacion;
    bool m_vrtas = false;
    bool m_loaded = false;
    int m_puntoInicial = 0;
    int m_centro = 0;
    // What chose the point of sale shown: this workstation, the user, the note's stored one, or
    // the user's electronic one for a customer on current account.
    enum class OrigenPunto { Puesto, Usuario, Nota, Electronico };
    OrigenPunto m_origenPunto = OrigenPunto::Usuario;
    // A fiscal printer already printed the document: the next accept stores, never prints again.
    bool m_fiscalImpreso = false;
    // The document already carried a number when the dialog opened (a reprint).
    bool m_yaNumerado = false;
    // Fiscal-printer settings of the point of sale, read at accept time.
    int vMaxChar = 0;
    QString vTipoSalida;
    int vCantCopias = 0;
    QString vTipoForm;
    int vTamaCaracter = 0;
    int vMarca = 0;
    unsigned char cuadroActual = 0;
};

} // namespace qv
