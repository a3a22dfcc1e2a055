#include "shell/frmAcerca.h"
#include "ui_frmAcerca.h"

#include <QCoreApplication>

namespace qv {

frmAcerca::frmAcerca(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::frmAcerca>())
{
    ui->setupUi(this);
}

frmAcerca::~frmAcerca() = default;

void frmAcerca::showEvent(QShowEvent* event)
{
    ui->lblVersion->setText(QStringLiteral("Versión ") + QCoreApplication::applicationVersion());
    QDialog::showEvent(event);
}

} // namespace qv
