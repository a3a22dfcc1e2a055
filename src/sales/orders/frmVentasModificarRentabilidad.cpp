#include "sales/orders/frmVentasModificarRentabilidad.h"
#include "ui_frmVentasModificarRentabilidad.h"

#include "core/CellDelegate.h"
#include "core/MessageBox.h"
#include "core/Numbers.h"
#include "core/Recordset.h"
#include "core/Skin.h"
#include "core/modConect.h"
#include "core/DocumentGridModel.h"
#include "sales/orders/clsAppVentasNotaPedido.h"
#include "sales/quotes/clsAppVentasPresupuesto.h"
#include "sales/supervision/clsAppVentasFacturaCostos.h"
#include "sales/supervision/clsAppStockCostos.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QStyledItemDelegate>
#include <QTableView>

namespace qv {

namespace {

// The cell editor of the cost column: a "." typed becomes the decimal comma.
class CommaDelegate : public CellDelegate {
public:
    using CellDelegate::CellDelegate;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& o, const QModelIndex& i) const override
    {
        QWidget* w = CellDelegate::createEditor(parent, o, i);
        if (w) w->installEventFilter(const_cast<CommaDelegate*>(this));
        return w;
    }
    bool eventFilter(QObject* obj, QEvent* e) override
    {
        if (e->type() == QEvent::KeyPress) {
            auto* k = static_cast<QKeyEvent*>(e);
            if (k->text() == QLatin1String(".")) {
                if (auto* le = qobject_cast<QLineEdit*>(obj)) {
                    le->insert(QStringLiteral(","));
                    return true;
                }
            }
        }
        return CellDelegate::eventFilter(obj, e);
    }
};

int col(const Recordset& rs, const char* name) { return rs.fieldIndex(QString::fromUtf8(name)); }

// A cell of the table as an amount: amounts as they are, texts in the Argentine form.
bool montoCelda(const QVariant& v, Currency* out)
{
    if (v.metaType() == QMetaType::fromType<QString>()) return parseAmount(v.toString(), out);
    if (v.isNull()) return false;
    *out = Currency::fromVariant(v);
    return true;
}

} // namespace

frmVentasModificarRentabilidad::frmVentasModificarRentabilidad(QWidget* parent)
    : QWidget(parent), ui(std::make_unique<Ui::frmVentasModificarRentabilidad>())
{
    ui->setupUi(this);
    ui->DataGrid1->setItemDelegate(new CommaDelegate(ui->DataGrid1));
    ui->DataGrid3->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ui->DataGrid2->setItemDelegate(new CommaDelegate(ui->DataGrid2));
    connect(ui->cmdGuardar, &QPushButton::clicked, this, [this] { runGuarded([this] { cmdGuardar_Click(); }); });
    connect(ui->cmdSalir, &QPushButton::clicked, this, &QWidget::close);
}

frmVentasModificarRentabilidad::~frmVentasModificarRentabilidad() = default;

void frmVentasModificarRentabilidad::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    if (m_loaded) return;
    m_loaded = true;
    runGuarded([this] { initForm(); });
}

void frmVentasModificarRentabilidad::initForm()
{
    applyUserSkin(this);
    boolOnLoad = true;
    if (vTipoDoc != 1 && vTipoDoc != 4 && vTipoDoc != 12) {
        boolOnLoad = false;
        ui->cmdGuardar->setEnabled(false);
        MsgBox(QStringLiteral("Esta ventana revisa los costos de facturas (tipo 1), notas de pedido (tipo 4) y presupuestos (tipo 12)."),
               vbExclamation);
        return;
    }
    objpro = std::make_unique<clsAppStockCostos>();
    objpro->IniciaGrillaListaProv(ui->DataGrid2);
    objpro->IniciaGrillaUltimaCompra(ui->DataGrid3);
    if (DocumentGridModel* mp = objpro->modeloListaProv())
        connect(mp, &QAbstractItemModel::dataChanged, this, [this](const QModelIndex& tl, const QModelIndex&) {
            if (boolOnLoad || m_trasladando) return;
            runGuarded([this, row = tl.row()] { trasladarPrecioProveedor(row); });
        });
    if (vTipoDoc == 1) {
        objfv = std::make_unique<clsAppVentasFacturaCostos>();
        objfv->IniciaGrillaProdModificarPrecios(ui->DataGrid1, vDocId);
    } else if (vTipoDoc == 12) {
        objpre = std::make_unique<clsAppVentasPresupuesto>();
        objpre->IniciaGrillaProdModificarPrecios(ui->DataGrid1, vDocId);
    } else {
        objnv = std::make_unique<clsAppVentasNotaPedido>();
        objnv->IniciaGrillaProdModificarPrecios(ui->DataGrid1, vDocId);
    }
    if (DocumentGridModel* m = modelo()) {
        connect(m, &QAbstractItemModel::dataChanged, this, [this](const QModelIndex& tl, const QModelIndex&) {
            if (boolOnLoad || m_recalculando || !lineas()) return;
            if (tl.column() != col(*lineas(), "Costo U")) return;
            runGuarded([this, row = tl.row()] { recalcularRenglon(row); });
        });
    }
    if (QItemSelectionModel* sel = ui->DataGrid1->selectionModel())
        connect(sel, &QItemSelectionModel::currentChanged, this, [this](const QModelIndex& cur, const QModelIndex&) {
            if (boolOnLoad || !cur.isValid()) return;
            runGuarded([this, row = cur.row()] { mostrarProducto(row); });
        });
    boolOnLoad = false;
    vBoolActualizar = false;
}

Recordset* frmVentasModificarRentabilidad::lineas() const
{
    if (objfv) return objfv->rsProductos.get();
    if (objpre) return objpre->rsProductos.get();
    return objnv ? objnv->rsProductos.get() : nullptr;
}

DocumentGridModel* frmVentasModificarRentabilidad::modelo() const
{
    if (objfv) return objfv->productosModel();
    if (objpre) return objpre->productosModel();
    return objnv ? objnv->productosModel() : nullptr;
}

void frmVentasModificarRentabilidad::recalcularRenglon(int row)
{
    if (!lineas()) return;
    Recordset& rs = *lineas();
    if (row < 0 || row >= rs.RecordCount()) return;
    const int cCostoU = col(rs, "Costo U");
    Currency costoU;
    if (!montoCelda(rs.at(row, cCostoU), &costoU)) {
        rs.setAt(row, cCostoU, rs.at(row, col(rs, "CostoU")));
        if (!montoCelda(rs.at(row, cCostoU), &costoU)) costoU = Currency();
    }
    Currency cant, sub;
    montoCelda(rs.at(row, col(rs, "Cant.")), &cant);
    montoCelda(rs.at(row, col(rs, "S. Total")), &sub);
    const Currency costo = cant * costoU;
    rs.setAt(row, col(rs, "Costo"), QVariant::fromValue(costo));
    rs.setAt(row, col(rs, "Rent."), formatNumber(clsAppVentasNotaPedido::rentabilidadRenglon(sub, costo), 2, true));
    // The row is shown again without resetting the grid (its editor may still be closing).
    if (DocumentGridModel* m = modelo()) {
        m_recalculando = true;
        emit m->dataChanged(m->index(row, 0), m->index(row, m->columnCount() - 1));
        m_recalculando = false;
    }
}

void frmVentasModificarRentabilidad::mostrarProducto(int row)
{
    if (!lineas()) return;
    const Recordset& rs = *lineas();
    if (row < 0 || row >= rs.RecordCount()) return;
    const QVariant prod = rs.at(row, col(rs, "ProdId"));
    if (prod.isNull() || !objpro) return;
    objpro->setGrillaListaProveedor(prod.toInt());
    objpro->setGrillaUltimasCompras(prod.toInt());
}

void frmVentasModificarRentabilidad::trasladarPrecioProveedor(int provRow)
{
    if (!objpro || !objpro->rsListaProv || !lineas()) return;
    Recordset& pv = *objpro->rsListaProv;
    if (provRow < 0 || provRow >= pv.RecordCount()) return;
    const int linea = ui->DataGrid1->currentIndex().isValid() ? ui->DataGrid1->currentIndex().row() : -1;
    m_trasladando = true;
    QList<Currency> dtos;
    for (const char* d : {"Dto1", "Dto2", "Dto3", "Dto4", "Dto5"}) {
        Currency v;
        if (!montoCelda(pv.at(provRow, col(pv, d)), &v)) {
            v = Currency();
            pv.setAt(provRow, col(pv, d), 0);
        }
        dtos << v;
    }
    Currency precio;
    montoCelda(pv.at(provRow, col(pv, "Precio")), &precio);
    QString mas = CStr(pv.at(provRow, col(pv, "+Dtos")));
    const Currency final = clsAppStockCostos::precioFinal(precio, dtos, &mas);
    pv.setAt(provRow, col(pv, "+Dtos"), mas);
    const QString finalTxt = formatNumber(final, 3, true);
    pv.setAt(provRow, col(pv, "P. Final"), finalTxt);
    if (DocumentGridModel* mp = objpro->modeloListaProv()) emit mp->dataChanged(mp->index(provRow, 0), mp->index(provRow, mp->columnCount() - 1));
    m_trasladando = false;
    if (linea < 0 || linea >= lineas()->RecordCount()) return;
    lineas()->setAt(linea, col(*lineas(), "Costo U"), finalTxt);
    recalcularRenglon(linea);
}

void frmVentasModificarRentabilidad::cmdGuardar_Click()
{
    if (!objnv && !objfv && !objpre) return;
    // A cell still being edited is committed first.
    ui->DataGrid1->setFocus();
    boolOnLoad = true;
    int rta = -1;
    if (objfv) rta = objfv->updateRenglonesCostos();
    else if (objpre) {
        const QVariant v = objpre->updateRenglonesCostos();
        rta = v.isNull() || !v.isValid() ? -1 : CLng(v);
    } else rta = objnv->updateRenglonesCostos();
    boolOnLoad = false;
    const QString doc = objfv ? QStringLiteral("de la factura")
                        : objpre ? QStringLiteral("del presupuesto")
                                 : QStringLiteral("de la nota de pedido");
    if (rta == -20) {
        MsgBox(QStringLiteral("No tiene permiso para modificar los costos ") + doc + QStringLiteral("."), vbCritical);
        return;
    }
    if (rta == -2 && objpre) {
        MsgBox(QStringLiteral("El presupuesto ya no está pendiente de autorización; sus costos no se modificaron."), vbExclamation);
        return;
    }
    if (rta < 0) {
        MsgBox(QStringLiteral("No se pudieron actualizar los costos; los costos ") + doc + QStringLiteral(" quedaron como estaban."), vbCritical);
        return;
    }
    vBoolActualizar = true;
    MsgBox(QStringLiteral("Costos Actualizados"), vbInformation);
}

} // namespace qv
