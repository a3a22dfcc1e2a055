#include "products/frmStockCopiarFlia.h"
#include "ui_frmStockCopiarFlia.h"
#include "core/MessageBox.h"
#include "core/clsMainFunctions.h"
#include "core/modConect.h"
#include "products/ProductForms.h"

#include <QFocusEvent>
#include <QKeyEvent>

namespace qv {

frmStockCopiarFlia::frmStockCopiarFlia(QWidget* parent) : QDialog(parent)
{
    ui = std::make_unique<Ui::frmStockCopiarFlia>();
    ui->setupUi(this);
    connect(ui->cmdGuardar, &QPushButton::clicked, this, [this] { runAction([this] { cmdGuardar_Click(); }); });
    connect(ui->cmdSalir, &QPushButton::clicked, this, &QDialog::close);
    // Destination cascade: category -> sub-category -> classification; brand -> line. The
    // category and sub-category take type-ahead; leaving one refills the level below it.
    connect(ui->cboCategoria, &QComboBox::activated, this, [this] { runAction([this] { categoriaElegida(); }); });
    connect(ui->cboSubCategoria, &QComboBox::activated, this, [this] { runAction([this] { subCategoriaElegida(); }); });
    connect(ui->cboMarca, &QComboBox::activated, this, [this] { runAction([this] { marcaElegida(); }); });
    for (QComboBox* c : {ui->cboCategoria, ui->cboSubCategoria}) {
        c->setEditable(true);
        c->setInsertPolicy(QComboBox::NoInsert);
    }
    for (QComboBox* c : {ui->cboCategoria, ui->cboSubCategoria, ui->cboMarca}) c->installEventFilter(this);
}

frmStockCopiarFlia::~frmStockCopiarFlia() = default;

void frmStockCopiarFlia::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (m_loaded) return;
    m_loaded = true;
    runAction([this] { initForm(); });
}

void frmStockCopiarFlia::categoriaElegida()
{
    if (ui->cboCategoria->currentIndex() < 0) return;
    MainFunctions().llenacbo(ui->cboSubCategoria, QStringLiteral("getSubCategorias"),
                             QVariantList{MainFunctions().GetCboValor(ui->cboCategoria)});
    ui->cboSubCategoria->setCurrentIndex(-1);
    ui->cboClasificacion->clear();
}

void frmStockCopiarFlia::subCategoriaElegida()
{
    if (ui->cboSubCategoria->currentIndex() < 0) return;
    MainFunctions().llenacbo(ui->cboClasificacion, QStringLiteral("getClasificacion"),
                             QVariantList{MainFunctions().GetCboValor(ui->cboSubCategoria)});
    ui->cboClasificacion->setCurrentIndex(-1);
}

void frmStockCopiarFlia::marcaElegida()
{
    if (ui->cboMarca->currentIndex() < 0) return;
    MainFunctions().llenacbo(ui->cboLinea, QStringLiteral("getLineasByMarcaId"), QVariantList{MainFunctions().GetCboValor(ui->cboMarca)});
    ui->cboLinea->setCurrentIndex(-1);
}

bool frmStockCopiarFlia::eventFilter(QObject* o, QEvent* e)
{
    auto* cbo = qobject_cast<QComboBox*>(o);
    if (!cbo) return QDialog::eventFilter(o, e);
    const bool typeAhead = cbo == ui->cboCategoria || cbo == ui->cboSubCategoria;
    if (e->type() == QEvent::KeyPress && typeAhead) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            MainFunctions().setComboFilter_KeyPress(cbo, 13); // Enter keeps the focus here
            return true;
        }
        if (k->text().size() == 1 && k->text().at(0).isPrint()) MainFunctions().setComboFilter_KeyPress(cbo, k->text().at(0).unicode());
    } else if (e->type() == QEvent::FocusOut && static_cast<QFocusEvent*>(e)->reason() != Qt::PopupFocusReason) {
        runAction([&] {
            if (typeAhead) MainFunctions().setComboFilter_LostFocus(cbo); // the exact match, or no text
            if (cbo == ui->cboCategoria) categoriaElegida();
            else if (cbo == ui->cboSubCategoria) subCategoriaElegida();
            else marcaElegida();
        });
    }
    return QDialog::eventFilter(o, e);
}

void frmStockCopiarFlia::initForm()
{
    applyUserSkin(this);
    objProduct = std::make_unique<clsAppStockProducto>();
    MainFunctions().llenacbo(ui->cboCategoria, QStringLiteral("getCategorias"));
    MainFunctions().llenacbo(ui->cboMarca, QStringLiteral("getMarcas"));
    llenarProductos();
    MainFunctions().setComboBox(ui->cboCategoria, intcategoria);
    categoriaElegida();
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
