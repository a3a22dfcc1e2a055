#include "switchboards/frmTableroRentabilidad.h"
#include "ui_frmTableroRentabilidad.h"

#include "core/MessageBox.h"
#include "core/Numbers.h"
#include "core/Skin.h"
#include "core/WaitCursor.h"
#include "core/DocumentGridModel.h"
#include "switchboards/SwitchboardMath.h"
#include "switchboards/clsAppVentasTablero.h"
#include "stock/StockGrid.h"

namespace qv {

namespace {
// Amounts in the boxes as in the grids ("20.800,00"); read back by the amount reader.
QString texto(Currency c) { return stock::gridNumberText(c); }
bool numerico(const QVariant& v)
{
    if (v.typeId() != QMetaType::QString) return true;
    double d = 0;
    return parseNumber(v.toString(), &d);
}
Currency importe(const Recordset& rs, int row, const char* field)
{
    const QVariant v = rs.at(row, rs.fieldIndex(QLatin1String(field)));
    if (v.typeId() == QMetaType::QString) {
        Currency c;
        return parseAmount(v.toString(), &c) ? c : Currency();
    }
    return v.isNull() ? Currency() : Currency::fromVariant(v);
}
} // namespace

frmTableroRentabilidad::frmTableroRentabilidad(QWidget* parent)
    : QWidget(parent), ui(std::make_unique<Ui::frmTableroRentabilidad>())
{
    ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    connect(ui->cmdLimpiar, &QPushButton::clicked, this, [this] { runGuarded([this] { initForm(); }); });
    connect(ui->cmdSalir, &QPushButton::clicked, this, &QWidget::close);
}

frmTableroRentabilidad::~frmTableroRentabilidad() = default;

void frmTableroRentabilidad::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    if (m_loaded) return;
    m_loaded = true;
    runGuarded([this] { initForm(); });
}

void frmTableroRentabilidad::initForm()
{
    WaitCursor wait;
    applyUserSkin(this);
    m_tablero = std::make_unique<clsAppVentasTablero>();
    m_tablero->IniciaGrillaOtrosGastos(ui->DataGrid1);
    m_tablero->load(talTableroId);
    m_tablero->IniciaGrillaProductosRentabilidad(ui->grdProductos, talTableroId);
    if (DocumentGridModel* m = m_tablero->productosModel()) {
        // A typed value that is not a number never reaches the cell.
        m->setCommitCheck([](int, const QString&, const QVariant& v) { return numerico(v); });
        connect(m, &DocumentGridModel::cellCommitted, this, [this](int row, const QString&) {
            runGuarded([this, row] { celdaEditada(row); });
        });
    }
    ui->txtCliente->setText(m_tablero->cliNombre);
    ui->txtNombre->setText(m_tablero->talNombre);
    mostrarTotales();
}

void frmTableroRentabilidad::mostrarTotales()
{
    ui->txtSubTotal->setText(texto(m_tablero->talImporteSinIva));
    ui->txtIva->setText(texto(m_tablero->talImporteIva));
    ui->txtTotal->setText(texto(m_tablero->talImporteTotal));
    ui->txtRenta->setText(texto(m_tablero->dblPorcRent));
    ui->txtCosto->setText(texto(m_tablero->dblMontoCompra));
}

void frmTableroRentabilidad::celdaEditada(int row)
{
    Recordset& rs = *m_tablero->rsProductos;
    if (row < 0 || row >= rs.RecordCount()) return;
    double usada = 0;
    const QVariant u = rs.at(row, rs.fieldIndex(QStringLiteral("Cant.Usada")));
    if (u.typeId() == QMetaType::QString) parseNumber(u.toString(), &usada);
    else usada = u.isNull() ? 0.0 : CDbl(u);
    const Currency costoT = SwitchboardMath::costoUsado(importe(rs, row, "Costo U."), usada);
    rs.setAt(row, rs.fieldIndex(QStringLiteral("Costo T.")), QVariant::fromValue(costoT));
    rs.setAt(row, rs.fieldIndex(QStringLiteral("Rent.")),
             formatNumber(SwitchboardMath::rentLinea(importe(rs, row, "STotal Sin IVA."), costoT), 2, false));
    m_tablero->calcularRentabilidad();
    if (DocumentGridModel* m = m_tablero->productosModel()) m->refresh();
    mostrarTotales();
}

} // namespace qv
