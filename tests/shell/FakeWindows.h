/*
 * Stands in for windows opened from the menus, so that a test can read back what was set on them
 * and in what order. Each setter keeps its value for the getter and appends a name=value line to
 * log; the invokable methods only append to log. A static counter, raised in the constructor and
 * lowered in the destructor, tells how many instances exist at the moment, whichever test made
 * them.
 */
#pragma once
#include "core/Currency.h"

#include <QDate>
#include <QPushButton>
#include <QStringList>
#include <QWidget>

// Windows of other modules as the dispatcher sees them: the properties and methods it sets,
// each recording what it was given, in order.
class FakeWindow : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int vAccion READ vAccion WRITE setVAccion)
    Q_PROPERTY(int intmotivo READ intmotivo WRITE setIntmotivo)
    Q_PROPERTY(QString rptName READ rptName WRITE setRptName)
    Q_PROPERTY(QString strReportName READ strReportName WRITE setStrReportName)
    Q_PROPERTY(QString reporte READ reporte WRITE setReporte)
    Q_PROPERTY(bool boolIngreso READ boolIngreso WRITE setBoolIngreso)
public:
    explicit FakeWindow(QWidget* parent = nullptr) : QWidget(parent)
    {
        setWindowTitle(QStringLiteral("Exportar Datos"));
        auto* b = new QPushButton(this);
        // The object name lets findChild reach the button. It starts explicitly hidden, so a later
        // isHidden() of false means that something showed it.
        b->setObjectName(QStringLiteral("cmdEditar"));
        b->setVisible(false);
        ++alive;
    }
    ~FakeWindow() override { --alive; }

    static inline int alive = 0;
    QStringList log;

    int vAccion() const { return m_vAccion; }
    void setVAccion(int v) { m_vAccion = v; log << QStringLiteral("vAccion=%1").arg(v); }
    int intmotivo() const { return m_intmotivo; }
    void setIntmotivo(int v) { m_intmotivo = v; log << QStringLiteral("intmotivo=%1").arg(v); }
    QString rptName() const { return m_rptName; }
    void setRptName(const QString& v) { m_rptName = v; log << QStringLiteral("rptName=") + v; }
    QString strReportName() const { return m_strReportName; }
    void setStrReportName(const QString& v) { m_strReportName = v; log << QStringLiteral("strReportName=") + v; }
    QString reporte() const { return m_reporte; }
    void setReporte(const QString& v) { m_reporte = v; log << QStringLiteral("reporte=") + v; }
    bool boolIngreso() const { return m_boolIngreso; }
    // The bool is formatted as a number, so true is logged as boolIngreso=1 and false as
    // boolIngreso=0.
    void setBoolIngreso(bool v) { m_boolIngreso = v; log << QStringLiteral("boolIngreso=%1").arg(v); }

    Q_INVOKABLE void setOrigen(int origen) { log << QStringLiteral("setOrigen=%1").arg(origen); }
    Q_INVOKABLE void pasarParametros(int intId) { log << QStringLiteral("pasarParametros=%1").arg(intId); }
    // An invocation by name picks between the two overloads by its argument types, so a caller
    // must pass exactly these six.
    Q_INVOKABLE void pasarParametros(const QString& sParam1, const QDate& pFechaDesde, const QDate& pFechaHasta,
                                     int pIntID, qv::Currency pMontoAnterior, int intTipo)
    {
        // The first arg call fills %1 to %3 in one pass and each later call fills the lowest
        // number left. The amount is logged in raw units, so 50.25 appears as 502500.
        log << QStringLiteral("pasarParametros=%1|%2|%3|%4|%5|%6")
                   .arg(sParam1, pFechaDesde.toString(Qt::ISODate), pFechaHasta.toString(Qt::ISODate))
                   .arg(pIntID)
                   .arg(qlonglong(pMontoAnterior.units()))
                   .arg(intTipo);
    }

private:
    int m_vAccion = 0;
    int m_intmotivo = 0;
    QString m_rptName, m_strReportName, m_reporte;
    bool m_boolIngreso = false;
};
