#pragma once
#include "core/Numbers.h"
#include "reports/ReportWindowCore.h"

#include <QDate>
#include <QVariantList>
#include <QWidget>
#include <memory>

namespace Ui { class frmAppShowReport; }

namespace qv {

// The list report window: list and period reports with a title, a date range, an id, a
// previous balance and a movement kind, and a selection fragment.
class frmAppShowReport : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString reporte MEMBER m_reporte)
    Q_PROPERTY(QString strSelectFormula MEMBER m_strSelectFormula)
public:
    explicit frmAppShowReport(QWidget* parent = nullptr);
    ~frmAppShowReport() override;

    // Stores the title, dates, id, previous balance and movement kind for the report's
    // parameters; the one-argument form (the menu dispatcher's) stores the title and zeros.
    Q_INVOKABLE void pasarParametros(const QString& sParam1, const QDate& pFechaDesde, const QDate& pFechaHasta,
                                     int pIntID, double pMontoAnterior, int intTipo);
    Q_INVOKABLE void pasarParametros(const QString& sParam1);
    reports::ReportDocument* document() const { return m_core->document(); }

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void load();
    std::unique_ptr<Ui::frmAppShowReport> ui;
    std::unique_ptr<reports::ReportWindowCore> m_core;
    bool m_loadedOnce = false;
    QString m_reporte;
    QString m_strSelectFormula;
    QString m_titulo;
    QDate m_desde = dayZero();
    QDate m_hasta = dayZero();
    int m_id = 0;
    double m_saldoAnterior = 0;
    int m_movimiento = 0;
};

} // namespace qv
