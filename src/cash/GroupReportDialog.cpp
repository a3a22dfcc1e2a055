#include "cash/GroupReportDialog.h"

#include "cash/CashReports.h"
#include "core/clsMainFunctions.h"

#include <QCalendarWidget>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>

namespace qv {

GroupReportDialog::GroupReportDialog(QWidget* parent, QString groupsProcedure)
    : CashDialog(parent), m_procedure(std::move(groupsProcedure))
{
}

void GroupReportDialog::wire(const Controls& c)
{
    m_c = c;
    setAttribute(Qt::WA_DeleteOnClose);
    wireDatePicker(c.txtFechaDesde, c.cmdFechaDesde, c.calFecDesde);
    wireDatePicker(c.txtFechaHasta, c.cmdFechaHasta, c.calFechaHasta);
    connect(c.Option1, &QRadioButton::toggled, this, [this](bool) { runGuarded([this] { fillGroups(); }); });
    connect(c.cmdImprimir, &QPushButton::clicked, this, [this] { runGuarded([this] { print(); }); });
    connect(c.cmdSalir, &QPushButton::clicked, this, &QWidget::close);
}

void GroupReportDialog::fillGroups()
{
    MainFunctions().llenaLst(m_c.lstGrupos, m_procedure, QVariant(QVariantList{m_c.Option1->isChecked() ? 1 : 0}));
}

void GroupReportDialog::initGroups()
{
    const QDate first(QDate::currentDate().year(), QDate::currentDate().month(), 1);
    setDateBox(m_c.txtFechaDesde, m_c.calFecDesde, first);
    setDateBox(m_c.txtFechaHasta, m_c.calFechaHasta, first.addMonths(1).addDays(-1));
    {
        const QSignalBlocker block(m_c.Option1);
        m_c.Option1->setChecked(true);
    }
    fillGroups();
}

void GroupReportDialog::print()
{
    QDate desde, hasta;
    if (m_c.lstGrupos->currentRow() < 0 || !m_c.lstGrupos->currentItem()->isSelected()) {
        refuseRequired(nullptr, QStringLiteral("GRUPO"));
        return;
    }
    if (!readDateBox(m_c.txtFechaDesde, QStringLiteral("Fecha Desde"), &desde)) return;
    if (!readDateBox(m_c.txtFechaHasta, QStringLiteral("Fecha Hasta"), &hasta)) return;
    ReportRequest r;
    r.id = m_c.lstGrupos->currentItem()->data(Qt::UserRole).toInt();
    r.desde = desde;
    r.hasta = hasta;
    r.reportName = reportFile();
    r.caption = QStringLiteral("Informe");
    openCashReport(r);
}

} // namespace qv
