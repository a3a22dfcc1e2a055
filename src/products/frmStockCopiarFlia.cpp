#include "products/frmStockCopiarFlia.h"
#include "ui_frmStockCopiarFlia.h"
#include "core/MessageBox.h"
#include "core/clsMainFunctions.h"
#include "core/modConect.h"
#include "products/ProductForms.h"

namespace qv {

frmStockCopiarFlia::frmStockCopiarFlia(QWidget* parent) : QDialog(parent)
{
    ui = std::make_unique<Ui::frmStockCopiarFlia>();
    ui->setupUi(this);
    connect(ui->cmdGuardar, &QPushButton::clicked, this, [this] { runAction([this] { cmdGuardar_Click(); }); });
    connect(ui->cmdSalir, &QPushButton::clicked, this, &QDialog::close);
    // Destination cascade: category -> sub-category -> classification; brand -> line.
    connect(ui->cboCategoria, &QComboBox::activated, this, [this] {
        const int id = MainFunctions().GetCboValor(ui->cboCategoria);
        if (ui->cboCategoria->currentIndex() < 0) return;
        runAction([&] { MainFunctions().llenacbo(ui->cboSubCategoria, QStringLiteral("getSubCategorias"), QVariantList{id}); });
        ui->cboClasificacion->clear();
    });
    connect(ui->cboSubCategoria, &QComboBox::activated, this, [this] {
        const int id = MainFunctions().GetCboValor(ui->cboSubCategoria);
        if (ui->cboSubCategoria->currentIndex() < 0) return;
        runAction([&] { MainFunctions().llenacbo(ui->cboClasificacion, QStringLiteral("getClasificacion"), QVariantList{id}); });
    });
    connect(ui->cboMarca, &QComboBox::activated, this, [this] {
        const int id = MainFunctions().GetCboValor(ui->cboMarca);
        if (ui->cboMarca->currentIndex() < 0) return;
        runAction([&] { MainFunctions().llenacbo(ui->cboLinea, QStringLiteral("getLineasByMarcaId"), QVariantList{id}); });
    });
}

frmStockCopiarFlia::~frmStockCopiarFlia() = default;

void frmStockCopiarFlia::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (m_loaded) return;
    m_loaded = true;
    runAction([this] { initForm(); });
}

void frmStockCopiarFlia::initForm()
{
    applyUserSkin(this);
    objProduct = std::make_unique<clsAppStockProducto>();
    MainFunctions().llenacbo(ui->cboCategoria, QStringLiteral("getCategorias"));
    MainFunctions().llenacbo(ui->cboMarca, QStringLiteral("getMarcas"));
    llenarProductos();
    MainFunctions().setComboBox(ui->cboCategoria, intcategoria);
    if (ui->cboCategoria->currentIndex() >= 0) emit ui->cboCategoria->activated(ui->cboCategoria->currentIndex());
    ui->fraDestino->setTitle(QStringLiteral("DESTINO: ") + ui->cboCategoria->currentText());
}

void frmStockCopiarFlia::llenarProductos()
{
    QTreeWidget* lv = ui->ListView1;
    lv->clear();
    lv->setHeaderLabels({QStringLiteral("-"), QStringLiteral("Código"), QStringLiteral("Nombre"), QStringLiteral("ProductoId")});
    lv->setColumnHidden(3, true);
    Recordset rs = CallProcedureRecordset(QStringLiteral("getProductosByFliaProductos"),
                                          {intClasificacion, intSubCategoria, intMarca, intLinea});
    for (int r = 0; r < rs.RecordCount(); ++r) {
        auto* it = new QTreeWidgetItem(lv);
        const int id = rs.at(r, rs.fieldIndex("prdProductoId")).toInt();
        it->setData(0, Qt::UserRole, QStringLiteral("pr-%1").arg(id));
        it->setCheckState(0, Qt::Unchecked);
        it->setText(1, rs.at(r, rs.fieldIndex("prdNroCodigo")).toString());
        it->setText(2, rs.at(r, rs.fieldIndex("prdNombre")).toString());
        it->setText(3, QString::number(id));
    }
}

bool frmStockCopiarFlia::validarFamiliaDestino(int marcaId, int clasificacionId, int lineaId)
{
    if (marcaId == intMarca && MainFunctions().GetCboValor(ui->cboSubCategoria) == intSubCategoria
        && clasificacionId == intClasificacion && lineaId == intLinea) {
        MsgBox(QStringLiteral("Estos productos ya pertenecen a la familia destino"), vbInformation);
        return true;
    }
    return false;
}

void frmStockCopiarFlia::cmdGuardar_Click()
{
    if (!MainFunctions().ValidarCbo(ui->cboCategoria, QStringLiteral("categoría"))) return;
    if (!MainFunctions().ValidarCbo(ui->cboSubCategoria, QStringLiteral("sub categoría"))) return;
    const auto idOf = [](QComboBox* c) { return c->currentIndex() >= 0 ? MainFunctions().GetCboValor(c) : 0; };
    const int marca = idOf(ui->cboMarca), clasif = idOf(ui->cboClasificacion), linea = idOf(ui->cboLinea);
    if (validarFamiliaDestino(marca, clasif, linea)) return;
    QList<int> ids;
    QList<QTreeWidgetItem*> ticked;
    for (int i = 0; i < ui->ListView1->topLevelItemCount(); ++i) {
        QTreeWidgetItem* it = ui->ListView1->topLevelItem(i);
        if (it->checkState(0) != Qt::Checked) continue;
        ids << it->text(3).toInt();
        ticked << it;
    }
    if (ids.isEmpty()) {
        MsgBox(QStringLiteral("Debe marcar los productos que desea mover"), vbInformation);
        return;
    }
    const int rta = objProduct->moveFliaProductos(ids, clasif, MainFunctions().GetCboValor(ui->cboSubCategoria), marca, linea);
    if (rta < 0) {
        MsgBox(clsAppStockProducto::messageForResult(rta), vbCritical);
        return;
    }
    // The rows leave the list only once the server has moved them.
    qDeleteAll(ticked);
    MsgBox(QStringLiteral("Los productos se movieron de familia de producto"), vbInformation);
    emit productosMovidos();
}

} // namespace qv
