/*
 * Wires six radio buttons to five criterion panels through a table, so that switching an option on
 * shows its panel and hides the others.
 */
#include "purchasing/notes/frmCompraImportarProductosNotaDeCredito.h"
#include "ui_frmCompraImportarProductosNotaDeCredito.h"

#include "core/Skin.h"

namespace qv {

frmCompraImportarProductosNotaDeCredito::frmCompraImportarProductosNotaDeCredito(QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::frmCompraImportarProductosNotaDeCredito>())
{
    ui->setupUi(this);
    applyUserSkin(this);
    const std::pair<QRadioButton*, QWidget*> opciones[] = {{ui->Option1, ui->frmFechaCreacion}, {ui->Option2, ui->frmFechaCreacion},
                                                           {ui->Option3, ui->frmUltimos},       {ui->Option4, ui->frmMiUsuario},
                                                           {ui->Option5, ui->frmProductos},     {ui->Option6, ui->frmNroPedido}};
    for (const auto& [op, panel] : opciones)
        connect(op, &QRadioButton::toggled, this, [this, panel = panel](bool on) {
            // A change of option emits toggled for both buttons; acting on the one going on makes
            // the order of the two signals irrelevant.
            if (!on) return;
            for (QWidget* p : std::initializer_list<QWidget*>{ui->frmFechaCreacion, ui->frmUltimos, ui->frmMiUsuario, ui->frmProductos,
                                                              ui->frmNroPedido})
                p->setVisible(p == panel);
        });
}

// Defined here, where the Ui class is complete, as unique_ptr needs to delete it.
frmCompraImportarProductosNotaDeCredito::~frmCompraImportarProductosNotaDeCredito() = default;

} // namespace qv
