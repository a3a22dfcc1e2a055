#include "suppliers/frmProveedorListaProductos.h"
#include "products/ProductCode.h"
#include "ui_frmProveedorListaProductos.h"

#include "core/EscapeGuard.h"
#include "core/EnterAsTab.h"
#include "core/MessageBox.h"
#include "core/Numbers.h"
#include "core/ProgressDialog.h"
#include "core/Skin.h"
#include "core/WaitCursor.h"
#include "core/WindowRegistry.h"
#include "core/clsMainFunctions.h"
#include "core/modConect.h"
#include "stock/FamilyFilterPanel.h"
#include "suppliers/clsAppProveedoresProveedores.h"

#include <QHeaderView>
#include <QKeyEvent>

namespace qv {

frmProveedorListaProductos::frmProveedorListaProductos(QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::frmProveedorListaProductos>())
{
    ui->setupUi(this);
    // Each opening starts afresh: the window is released when it closes.
    WindowRegistry::releaseOnClose(this);
    installEnterAsTab(this);
    enterPropio(ui->grdProd); // Enter goes to the next line
    ui->Frame5->setVisible(false);
    ui->cboProd->setVisible(false);
    ui->List1->setVisible(false);
    ui->cboDto->setCurrentIndex(-1);
    for (int i = 0; i < 5; ++i) ui->cboDto->setItemData(i, i + 1);
    wireComboFilter(ui->cboProveedores);
    wireTxtNumber(ui->txtDtoActualizar);
    stock::FamilyFilterPanel::Options opt;
    opt.typeAhead = {QStringLiteral("cboCategoria"), QStringLiteral("cboSubCategoria"), QStringLiteral("cboClasificacion"),
                     QStringLiteral("cboMarcaFlia")};
    m_familia = new stock::FamilyFilterPanel(this, opt);
    for (QObject* o : {static_cast<QObject*>(ui->txtProd), static_cast<QObject*>(ui->txtCodPrv),
                       static_cast<QObject*>(ui->cboProd), static_cast<QObject*>(ui->txtCod), static_cast<QObject*>(ui->grdProd)})
        o->installEventFilter(this);
    connect(ui->cboProveedores, &QComboBox::currentIndexChanged, this, [this](int i) {
        ui->txtCodigo->setText(i < 0 ? QStringLiteral("0") : QString::number(ui->cboProveedores->itemData(i).toInt()));
    });
    connect(ui->txtCodigo, &QLineEdit::editingFinished, this, [this] { runGuarded([this] { codigoProveedorCheck(); }); });
    connect(ui->optFlia, &QRadioButton::toggled, this, [this](bool on) {
        ui->fraProd->setVisible(on);
        ui->Frame5->setVisible(!on);
    });
    connect(ui->Command2, &QPushButton::clicked, this, [this] { runGuarded([this] { Command2_Click(); }); });
    connect(ui->Command1, &QPushButton::clicked, this, [this] { runGuarded([this] { Command1_Click(); }); });
    connect(ui->Command3, &QPushButton::clicked, this, [this] {
        runGuarded([this] {
            if (ProductoId != 0) m_proveedor->updateDtoByProdListaProveedor(ProductoId);
        });
    });
    connect(ui->cboProd, &QListWidget::currentRowChanged, this, [this](int r) {
        if (r < 0) return;
        runGuarded([this] {
            Recordset rs = CallProcedureRecordset(QStringLiteral("getProductoById"), {ui->cboProd->currentItem()->data(Qt::UserRole).toInt()});
            if (rs.RecordCount() == 0) return;
            rs.MoveFirst();
            ui->txtCod->setText(CStr(rs[QStringLiteral("codigo")]));
            ProductoId = CLng(rs[QStringLiteral("prdProductoId")]);
        });
    });
    connect(ui->cboProd, &QListWidget::itemDoubleClicked, this, [this] {
        if (ui->cboProd->currentItem())
            ui->txtCod->setText(MainFunctions().getCodProducto(ui->txtCod->text()).trimmed());
    });
    connect(ui->List1, &QListWidget::itemClicked, this, [this](QListWidgetItem* it) {
        PriceTable* t = m_proveedor->rsProductos.get();
        if (it && !t->eof()) {
            t->setValue(QStringLiteral("prpMonedaId"), it->data(Qt::UserRole).toInt());
            t->setValue(QStringLiteral("Moneda"), it->text());
        }
        ui->List1->setVisible(false);
    });
    connect(ui->grdProd, &QAbstractItemView::clicked, this, [this](const QModelIndex& ix) {
        if (m_proveedor->rsProductos && m_proveedor->rsProductos->columnNames().value(ix.column()) == QLatin1String("Moneda")) botonMoneda();
    });
    connect(ui->cmdGuardar, &QPushButton::clicked, this, [this] { runGuarded([this] { cmdGuardar_Click(); }); });
    connect(ui->cmdImprimir, &QPushButton::clicked, this, [this] { runGuarded([this] { cmdImprimir_Click(); }); });
    // "Cancelar" starts a new document: nothing typed is left to lose.
    connect(ui->cmdLimpiar, &QPushButton::clicked, this, [this] { markEscapeGuardClean(this); });
    connect(ui->cmdLimpiar, &QPushButton::clicked, this, [this] { runGuarded([this] { initForm(); }); });
    connect(ui->cmdSalir, &QPushButton::clicked, this, &QDialog::reject);
}

frmProveedorListaProductos::~frmProveedorListaProductos() = default;

void frmProveedorListaProductos::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (m_loaded) return;
    m_loaded = true;
    runGuarded([this] { initForm(); });
}

int frmProveedorListaProductos::proveedorId() const { return MainFunctions().GetCboValor(ui->cboProveedores); }

void frmProveedorListaProductos::initForm()
{
    applyUserSkin(this);
    clsMainFunctions& mf = MainFunctions();
    m_proveedor = std::make_unique<clsAppProveedoresProveedores>();
    mf.llenacbo(ui->cboProveedores, QStringLiteral("getProveedores"), QVariantList{0});
    m_proveedor->IniciaGrillaProductos(ui->grdProd);
    m_proveedor->rsProductos->onEdit = [this](int, const QString& c) { runGuarded([this, c] { celdaEditada(c); }); };
    mf.llenaLst(ui->List1, QStringLiteral("getMonedas"));
    auto* pesos = new QListWidgetItem(QStringLiteral("PESOS"), ui->List1);
    pesos->setData(Qt::UserRole, 0);
    ui->List1->setCurrentItem(pesos);
    m_familia->fill();
    ui->Frame1->setEnabled(true);
    ui->Frame3->setEnabled(false);
    ui->Frame2->setEnabled(false);
}

void frmProveedorListaProductos::setCboMarcas(int subCategoriaId, int clasificacionId)
{
    m_familia->setCboMarcas(subCategoriaId, clasificacionId);
}

void frmProveedorListaProductos::codigoProveedorCheck()
{
    const QString t = ui->txtCodigo->text().trimmed();
    Recordset rs;
    if (IsNumeric(t)) rs = CallProcedureRecordset(QStringLiteral("getProveedorByID"), {t});
    if (rs.RecordCount() == 0) {
        ui->txtCodigo->setText(QStringLiteral("0"));
        ui->cboProveedores->setCurrentIndex(-1);
        return;
    }
    rs.MoveFirst();
    MainFunctions().setComboBox(ui->cboProveedores, CLng(rs[QStringLiteral("proProveedorId")]));
}

void frmProveedorListaProductos::Command2_Click()
{
    if (ui->cboProveedores->currentIndex() < 0) return;
    ProgressDialog progreso(this, QStringLiteral("Cargando productos del proveedor..."));
    if (!progreso.isActive()) return;
    m_proveedor->setProductos(proveedorId());
    m_proveedor->rsProductos->setPosition(0);
    ui->Frame1->setEnabled(false);
    ui->Frame3->setEnabled(true);
    ui->Frame2->setEnabled(true);
}

void frmProveedorListaProductos::Command1_Click()
{
    clsMainFunctions& mf = MainFunctions();
    if (!mf.ValidarCbo(ui->cboDto, QStringLiteral("Nro DESCUENTO"))) return;
    Currency dto;
    if (!parseAmount(ui->txtDtoActualizar->text(), &dto)) dto = Currency();
    m_proveedor->updateDtoByFliaListaProveedor(mf.GetCboValor(ui->cboCategoria), mf.GetCboValor(ui->cboSubCategoria),
                                               mf.GetCboValor(ui->cboClasificacion), mf.GetCboValor(ui->cboMarcaFlia), dto,
                                               ui->cboDto->currentData().toInt());
}

// A committed cell: codes and barcodes stay as typed; other cells that are not numbers become 0
// (1 for the purchase quantity).
void frmProveedorListaProductos::celdaEditada(const QString& columna)
{
    PriceTable* t = m_proveedor->rsProductos.get();
    if (columna == QStringLiteral("Código Proveedor") || columna == QLatin1String("Barcode") || t->eof()) return;
    QString v = CStr(t->value(columna));
    // A point typed into a number is its decimal comma.
    if (v.contains(QLatin1Char('.')) && !v.contains(QLatin1Char(','))) {
        v.replace(QLatin1Char('.'), QLatin1Char(','));
        t->setValue(columna, v);
    }
    if (!IsNumeric(v)) t->setValue(columna, columna == QLatin1String("Cant. Compra") ? QStringLiteral("1") : QStringLiteral("0"));
}

void frmProveedorListaProductos::botonMoneda()
{
    PriceTable* t = m_proveedor->rsProductos.get();
    if (ui->List1->isVisible() || t->eof()) {
        ui->List1->setVisible(false);
        return;
    }
    const QString actual = CStr(t->value(QStringLiteral("Moneda")));
    for (int i = 0; i < ui->List1->count(); ++i)
        if (ui->List1->item(i)->text() == actual) ui->List1->setCurrentRow(i);
    ui->List1->setVisible(true);
    ui->List1->raise();
}

void frmProveedorListaProductos::cmdGuardar_Click()
{
    if (ui->cboProveedores->currentIndex() < 0) return;
    if (MsgBox(QStringLiteral("Desea guardar los cambios?"), vbYesNo) != vbYes) return;
    ProgressDialog progreso(this, QStringLiteral("Guardando la lista del proveedor..."));
    if (!progreso.isActive()) return;
    int guardadas = 0;
    const int r = m_proveedor->updateCodigos(proveedorId(), &guardadas);
    progreso.close();
    if (r > 0) {
        MsgBox(QStringLiteral("Los códigos se actualizaron correctamente"), vbInformation);
        return;
    }
    MsgBox(QStringLiteral("No se pudo guardar la lista del proveedor%1. Se guardaron %2 productos.")
               .arg(r == -20 ? QStringLiteral(": no tiene permiso para esta operación") : QString())
               .arg(guardadas),
           vbCritical);
}

void frmProveedorListaProductos::cmdImprimir_Click()
{
    if (ui->cboProveedores->currentIndex() < 0) return;
    WindowRegistry::instance().open(QStringLiteral("frmAppShowReportById"), false,
                                    {{"strReportName", QStringLiteral("rptComprasListaProveedor.rpt")},
                                     {"strFormCaption", QStringLiteral("Lista de proveedores")},
                                     {"pasarParametros", proveedorId()}},
                                    WindowRegistry::Show::Modal);
}

void frmProveedorListaProductos::buscarProductos(bool porNombre)
{
    clsMainFunctions& mf = MainFunctions();
    if (porNombre) {
        if (ui->txtProd->text().size() < 3) return;
        mf.llenaLst(ui->cboProd, QStringLiteral("getProductosNombreSinServiciosByProveeLike"),
                    QVariantList{0, ui->txtProd->text(), proveedorId()});
    } else {
        if (ui->txtCodPrv->text().size() < 2) return;
        mf.llenaLst(ui->cboProd, QStringLiteral("getProductoByCodPrvProvIdLike"), QVariantList{ui->txtCodPrv->text(), proveedorId()});
    }
    ui->cboProd->setVisible(ui->cboProd->count() > 0);
}

bool frmProveedorListaProductos::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        if ((o == ui->txtProd || o == ui->txtCodPrv) && k->key() == Qt::Key_Down && ui->cboProd->isVisible()) {
            ui->cboProd->setFocus();
            if (ui->cboProd->count() > 0) ui->cboProd->setCurrentRow(0);
            return true;
        }
        if (o == ui->cboProd && (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)) {
            if (QListWidgetItem* it = ui->cboProd->currentItem()) {
                ui->txtProd->setText(it->text());
                ProductoId = it->data(Qt::UserRole).toInt();
            }
            ui->cboProd->setVisible(false);
            return true;
        }
        if (o == ui->grdProd && (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)) {
            m_proveedor->movenext();
            return true;
        }
        if (o == ui->txtCod) {
            if (k->key() == Qt::Key_Escape) {
                ui->cmdGuardar->setFocus();
                return true;
            }
            return !products::teclaDeCodigo(k);
        }
    } else if (e->type() == QEvent::KeyRelease) {
        if (o == ui->txtProd) runGuarded([this] { buscarProductos(true); });
        else if (o == ui->txtCodPrv) runGuarded([this] { buscarProductos(false); });
    }
    return QDialog::eventFilter(o, e);
}

} // namespace qv
