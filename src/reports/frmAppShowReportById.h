#pragma once
#include "core/Numbers.h"
#include "reports/ReportHooks.h"
#include "reports/ReportWindowCore.h"

#include <QDate>
#include <QWidget>
#include <memory>

namespace Ui { class frmAppShowReportById; }

namespace qv {

// The document report window: shows one stored document (or a report filtered by dates and
// ids) and, before it prints, takes the step the document needs: a number for an invoice or a
// delivery note, the credit check and print stamp of a sales order, the closing of a purchase
// order. Those steps belong to modules above this one and come through
// reports::reportPrintHooks(), which their registrations fill.
class frmAppShowReportById : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString strReportName MEMBER m_strReportName)
    Q_PROPERTY(QString strFormCaption MEMBER m_strFormCaption)
    Q_PROPERTY(int strDocumento MEMBER m_strDocumento)
    Q_PROPERTY(int strTipoDoc MEMBER m_strTipoDoc)
    Q_PROPERTY(QString strSelectFormula MEMBER m_strSelectFormula)
    Q_PROPERTY(bool bolCargarCobro MEMBER m_bolCargarCobro)
public:
    explicit frmAppShowReportById(QWidget* parent = nullptr);
    ~frmAppShowReportById() override;

    Q_INVOKABLE void pasarParametros(int intId) { m_id = intId; }
    Q_INVOKABLE void pasarParametroSecundario(int id) { m_strTipoDoc = qint16(id); }
    Q_INVOKABLE void pasarParametrosString(const QString& s) { m_texto = s; }
    Q_INVOKABLE void pasarParametrosCae(const QString& s) { m_barcode = s; }
    Q_INVOKABLE void SetParametrosFechasDesdeHasta(const QDate& desde, const QDate& hasta);
    Q_INVOKABLE void SetParametroDate(const QDate& desde);
    Q_INVOKABLE void SetParametroDateHasta(const QDate& hasta);
    // Runs the whole load again with the values as they stand.
    Q_INVOKABLE void Actualizar();
    // The print routine of the viewer's print button and of "Cargar Cobro".
    Q_INVOKABLE void imprimirDocumento();

    reports::ReportDocument* document() const { return m_core->document(); }
    bool loaded() const { return m_core->loaded(); }

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void load();
    bool print();
    // The order's print stamp; false (after saying so) when the server did not record it.
    void printAndStamp(int orderId, bool reload);
    void stampInvoiceIfPrinted(bool printed);
    void cmdImprimir_Click();
    void cmdTemp_Click();
    int agencyVoucherCode() const;
    void cmdNotaCompraCerrar_Click();
    void cmdCobrarDocumento_Click();
    void requestAuthorisation(const QString& message, int motive, int orderId);
    // A held order (state 1 or 2, undecided) asks for its authorisation instead of printing.
    bool refuseHeldOrder(const reports::SalesOrderInfo& order);
    void refuseUnauthorisedOrder(const reports::SalesOrderInfo& order);

    std::unique_ptr<Ui::frmAppShowReportById> ui;
    std::unique_ptr<reports::ReportWindowCore> m_core;
    bool m_loadedOnce = false;
    QString m_strReportName;
    QString m_strFormCaption;
    int m_strDocumento = 0;
    int m_strTipoDoc = 0;
    QString m_strSelectFormula;
    bool m_bolCargarCobro = false;
    int m_id = 0;
    QString m_texto;
    QString m_barcode;
    QString m_qr;
    QDate m_desde = dayZero();
    QDate m_hasta = dayZero();
};

} // namespace qv
