#include "sales/fiscal/printers/frmHerrConfigurarImpresoras.h"
#include "ui_frmHerrConfigurarImpresoras.h"
#include "core/WindowRegistry.h"

#include <QPrinterInfo>
#include <QPushButton>

namespace qv {

frmHerrConfigurarImpresoras::frmHerrConfigurarImpresoras(QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::frmHerrConfigurarImpresoras>())
{
    ui->setupUi(this);
    // Each opening starts afresh: the window is released when it closes.
    WindowRegistry::releaseOnClose(this);
    // Nothing is stored from this display: "Guardar" and "Ayuda" have nothing to do and say so by
    // being disabled; "Salir" closes it.
    ui->cmdGuardar->setEnabled(false);
    ui->cmdAyuda->setEnabled(false);
    connect(ui->cmdSalir, &QPushButton::clicked, this, &QDialog::reject);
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
