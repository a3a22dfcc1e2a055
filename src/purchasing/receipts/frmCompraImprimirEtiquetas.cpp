#include "purchasing/receipts/frmCompraImprimirEtiquetas.h"
#include "ui_frmCompraImprimirEtiquetas.h"

#include "core/MessageBox.h"
#include "core/Skin.h"
#include "core/WindowRegistry.h"
#include "purchasing/clsAppComprasRemito.h"

namespace qv {

frmCompraImprimirEtiquetas::frmCompraImprimirEtiquetas(QWidget* parent)
    : QWidget(parent), ui(std::make_unique<Ui::frmCompraImprimirEtiquetas>())
{
    ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    connect(ui->cmdImprimir, &QPushButton::clicked, this, [this] { runGuarded([this] { imprimir(); }); });
    connect(ui->cmdSalir, &QPushButton::clicked, this, &QWidget::close);
}

frmCompraImprimirEtiquetas::~frmCompraImprimirEtiquetas() = default;

void frmCompraImprimirEtiquetas::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    if (m_loaded) return;
    m_loaded = true;
    runGuarded([this] { initForm(); });
}

void frmCompraImprimirEtiquetas::initForm()
{
    applyUserSkin(this);
    m_remito = std::make_unique<clsAppComprasRemito>();
    m_remito->IniciaGrillaProductosEtiquetas(ui->grdProductos);
    m_remito->setRenglonesEtiquetas(RemitoId);
}

void frmCompraImprimirEtiquetas::imprimir()
{
    if (!m_remito) return;
    m_remito->setInformeCodigosBarras(RemitoId);
    const QString reporte = ui->Option3->isChecked()   ? QStringLiteral("rptStockEtiquetasGrande.rpt")
                            : ui->Option2->isChecked() ? QStringLiteral("rptStockEtiquetasMedianas.rpt")
                                                       : QStringLiteral("rptStockEtiquetasChicas.rpt");
    WindowRegistry::instance().open(QStringLiteral("frmAppShowReport"), false,
                                    {{"reporte", reporte}, {"caption", QStringLiteral("Etiquetas")}}, WindowRegistry::Show::Modal);
}

} // namespace qv
