/*
 * Declares a report window that is filled first and shown afterwards: the invokable setters and
 * the two properties only store values, which the private load reads on the first show. They can
 * be called in any order, and those not needed can be left out.
 */
#pragma once
#include "core/Numbers.h"
#include "reports/ReportWindowCore.h"

#include <QDate>
#include <QVariantList>
#include <QWidget>
#include <memory>

namespace Ui { class frmAppShowReportWhitSeleccionFormula; }

namespace qv {

// The list report window with a selection fragment and an optional date range or currency;
// the only list window that also fills its subreports' parameters.
class frmAppShowReportWhitSeleccionFormula : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString reporte MEMBER m_reporte)
    Q_PROPERTY(QString strSelectFormula MEMBER m_strSelectFormula)
public:
    explicit frmAppShowReportWhitSeleccionFormula(QWidget* parent = nullptr);
    ~frmAppShowReportWhitSeleccionFormula() override;

    Q_INVOKABLE void pasarParametros(const QString& titulo) { m_titulo = titulo; }
    Q_INVOKABLE void SetParametrosFechasDesdeHasta(const QDate& desde, const QDate& hasta);
    Q_INVOKABLE void SetParametrosMonedaExtranjera(const QString& moneda, double cotizacion);
    reports::ReportDocument* document() const { return m_core->document(); }

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void load();
    std::unique_ptr<Ui::frmAppShowReportWhitSeleccionFormula> ui;
    // Declared after ui and so destroyed before it, and before the viewer it works on, which the
    // QWidget base deletes last.
    std::unique_ptr<reports::ReportWindowCore> m_core;
    // Set before the load starts, so a load that fails isn't tried again on a later show.
    bool m_loadedOnce = false;
    QString m_reporte;
    QString m_strSelectFormula;
    QString m_titulo;
    QDate m_desde = dayZero();
    QDate m_hasta = dayZero();
    QString m_moneda;
    double m_cotizacion = 0;
};

} // namespace qv
