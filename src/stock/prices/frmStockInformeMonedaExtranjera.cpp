/*
 * Prints a product report in a chosen currency, narrowed by family, brand or supplier. Choosing a
 * currency fetches its rate into a text field, and each of the three print buttons calls imprimir
 * with its own Filtro. imprimir checks the inputs, has formula turn the chosen ids into a
 * selection text and passes everything to openPriceReport. initForm must run first to fill the
 * combos, and strReporte must be set before printing.
 */
#include "stock/prices/frmStockInformeMonedaExtranjera.h"
#include "ui_frmStockInformeMonedaExtranjera.h"

#include "core/WindowRegistry.h"
#include "core/MessageBox.h"
#include "core/Numbers.h"
#include "core/Session.h"
#include "core/clsMainFunctions.h"
#include "core/modConect.h"
#include "stock/FamilyFilterPanel.h"
#include "stock/prices/PricesReports.h"

namespace qv {

frmStockInformeMonedaExtranjera::frmStockInformeMonedaExtranjera(QWidget* parent)
    : StockDialog(parent), ui(std::make_unique<Ui::frmStockInformeMonedaExtranjera>())
{
    ui->setupUi(this);
    // Each opening starts afresh: the window is released when it closes.
    WindowRegistry::releaseOnClose(this);
    stock::FamilyFilterPanel::Options o;
    // These strings repeat the combos' names in the form, so a rename there has to be made here
    // too.
    o.typeAhead = QStringList{QStringLiteral("cboCategoria"), QStringLiteral("cboSubCategoria"),
                              QStringLiteral("cboClasificacion")};
    m_familia = new stock::FamilyFilterPanel(this, o);
    // activated fires on a user's choice only, so filling the combo and clearing its index in
    // initForm trigger no rate lookup.
    connect(ui->cboMonedas, &QComboBox::activated, this, [this] {
        runGuarded([this] {
            const int id = MainFunctions().GetCboValor(ui->cboMonedas);
            if (ui->cboMonedas->currentIndex() < 0) return;
            Recordset rs = CallProcedureRecordset(QStringLiteral("getCotizacionByMonedaId"), {id});
            // The fetched rate is only a proposal: it is written as text, and imprimir later
            // parses whatever the field holds, including a rate typed over it.
            if (rs.RecordCount() > 0)
                ui->txtCotizacion->setText(formatNumber(CCur(rs[QStringLiteral("monCotiza")]), SessionSettings().CANT_DECIMALES));
        });
    });
    connect(ui->cmdImprimir, &QPushButton::clicked, this, [this] { runGuarded([this] { imprimir(Filtro::Familia); }); });
    connect(ui->Command1, &QPushButton::clicked, this, [this] { runGuarded([this] { imprimir(Filtro::Marca); }); });
    connect(ui->Command2, &QPushButton::clicked, this, [this] { runGuarded([this] { imprimir(Filtro::Proveedor); }); });
    connect(ui->cmdSalir, &QPushButton::clicked, this, &QWidget::close);
}

frmStockInformeMonedaExtranjera::~frmStockInformeMonedaExtranjera() = default;

void frmStockInformeMonedaExtranjera::setCboMarcas(int intCate, int intClasif) { m_familia->setCboMarcas(intCate, intClasif); }

void frmStockInformeMonedaExtranjera::initForm()
{
    MainFunctions().llenacbo(ui->cboMonedas, QStringLiteral("getMonedas"));
    ui->cboMonedas->setCurrentIndex(-1);
    m_familia->fill();
    m_familia->showOption(m_familia->optFlia);
}

// Each clause starts with " AND ", so the result is meant to follow another condition. An id of 0
// stands for no choice. For Familia with category 3, sub-category 0, classification 7 and brand 0
// it gives " AND {vel_categoria.catCategoriaId} = 3 AND {vel_clasificacion.claClasificacionId} =
// 7". Marca and Proveedor look at their own id alone and give an empty string when it is 0.
QString frmStockInformeMonedaExtranjera::formula(Filtro filtro, int categoria, int subCategoria, int clasificacion,
                                                 int marca, int proveedor)
{
    const auto clausula = [](const char* campo, int id) {
        return QStringLiteral(" AND {") + QLatin1String(campo) + QStringLiteral("} = ") + QString::number(id);
    };
    if (filtro == Filtro::Marca) return marca ? clausula("vel_marcas.marMarcaId", marca) : QString();
    if (filtro == Filtro::Proveedor)
        return proveedor ? clausula("vel_productoproveedor.proProveedorId", proveedor) : QString();
    // The category clause is added even for id 0, which is why imprimir validates the category
    // before it calls formula.
    QString f = clausula("vel_categoria.catCategoriaId", categoria);
    if (subCategoria) f += clausula("vel_subcategoria.scaSubCategoriaId", subCategoria);
    if (clasificacion) f += clausula("vel_clasificacion.claClasificacionId", clasificacion);
    if (marca) f += clausula("vel_marcas.marMarcaId", marca);
    return f;
}

void frmStockInformeMonedaExtranjera::imprimir(Filtro filtro)
{
    clsMainFunctions& f = MainFunctions();
    if (!f.ValidarCbo(ui->cboMonedas, QStringLiteral("Moneda"))) return;
    double cotizacion = 0;
    if (!parseNumber(ui->txtCotizacion->text(), &cotizacion)) {
        MsgBox(QStringLiteral("La cotización debe ser un número"), vbInformation);
        ui->txtCotizacion->setFocus();
        return;
    }
    // Only the combo that belongs to the pressed button is required; the others may stay empty.
    if (filtro == Filtro::Familia && !f.ValidarCbo(ui->cboCategoria, QStringLiteral("Categoría"))) return;
    if (filtro == Filtro::Marca && !f.ValidarCbo(ui->cboMarca, QStringLiteral("Marca"))) return;
    if (filtro == Filtro::Proveedor && !f.ValidarCbo(ui->cboProveedor, QStringLiteral("Proveedor"))) return;
    PriceReportRequest r;
    r.window = PriceReportRequest::WithFormula;
    // All the ids are passed and formula picks those its filter uses. The brand has two sources:
    // cboMarca for a print by brand, cboMarcaFlia for the optional brand within a family.
    r.selectFormula = formula(filtro, f.GetCboValor(ui->cboCategoria), f.GetCboValor(ui->cboSubCategoria),
                              f.GetCboValor(ui->cboClasificacion),
                              f.GetCboValor(filtro == Filtro::Marca ? ui->cboMarca : ui->cboMarcaFlia),
                              f.GetCboValor(ui->cboProveedor));
    r.moneda = ui->cboMonedas->currentText();
    r.cotizacion = cotizacion;
    r.reportName = strReporte;
    r.caption = QStringLiteral("Imforme de Productos");
    openPriceReport(r);
}

} // namespace qv
