#include "sales/fiscal/printers/frmHerrConfigurarImpresoras.h"
#include "ui_frmHerrConfigurarImpresoras.h"

#include <QPrinterInfo>

namespace qv {

frmHerrConfigurarImpresoras::frmHerrConfigurarImpresoras(QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::frmHerrConfigurarImpresoras>())
{
    ui->setupUi(this);
}

frmHerrConfigurarImpresoras::~frmHerrConfigurarImpresoras() = default;

void frmHerrConfigurarImpresoras::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (m_loaded)
        return;
    m_loaded = true;
    initForm();
}

void frmHerrConfigurarImpresoras::initForm()
{
    const QStringList printers = QPrinterInfo::availablePrinterNames();
    for (QComboBox* cbo : {ui->cboImpA, ui->cboImpB, ui->cboImpC, ui->cboImpX}) {
        for (const QString& name : printers)
            cbo->addItem(name);
        cbo->setCurrentIndex(-1);
    }
}

} // namespace qv
