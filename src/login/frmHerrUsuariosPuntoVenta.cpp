#include "login/frmHerrUsuariosPuntoVenta.h"
#include "core/clsMainFunctions.h"
#include "login/LoginWindows.h"
#include "ui_frmHerrUsuariosPuntoVenta.h"

#include <QEvent>

namespace qv {

frmHerrUsuariosPuntoVenta::frmHerrUsuariosPuntoVenta(QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::frmHerrUsuariosPuntoVenta>())
{
    ui->setupUi(this);
    ui->List1->hide();
    ui->List1->installEventFilter(this);
    connect(ui->Command3, &QPushButton::clicked, this, &frmHerrUsuariosPuntoVenta::Command3_Click);
    connect(ui->cmdSalir, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui->DataGrid1, &QTableView::clicked, this, &frmHerrUsuariosPuntoVenta::DataGrid1_ButtonClick);
    connect(ui->List1, &QListWidget::itemClicked, this, &frmHerrUsuariosPuntoVenta::List1_MouseUp);
}

frmHerrUsuariosPuntoVenta::~frmHerrUsuariosPuntoVenta() = default;

void frmHerrUsuariosPuntoVenta::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (m_loaded) return;
    m_loaded = true;
    runGuarded([this] { initForm(); });
}

bool frmHerrUsuariosPuntoVenta::eventFilter(QObject* obj, QEvent* ev)
{
    if (obj == ui->List1 && ev->type() == QEvent::FocusOut) ui->List1->hide();
    return QDialog::eventFilter(obj, ev);
}

void frmHerrUsuariosPuntoVenta::initForm()
{
    clsMainFunctions& f = MainFunctions();
    m_usuario.load(vUsuarioId);
    ui->txtUsuario->setText(m_usuario.usuNomUsuario);
    m_usuario.IniciaGrillaPuntosVta(ui->DataGrid1, vUsuarioId);
    f.llenaLst(ui->List1, QStringLiteral("getVentasPuntoVentaBySucId"), QVariantList{m_usuario.usuSucursal});
    f.llenacbo(ui->cboElectronico, QStringLiteral("getVentasPuntoVentaElectronicos"));
    ui->cboElectronico->addItem(QStringLiteral("-- NINGUNO --"), 0);
    ui->cboElectronico->setCurrentIndex(ui->cboElectronico->count() - 1);
    auto* none = new QListWidgetItem(QStringLiteral("-- SIN PUNTO DE VENTA --"));
    none->setData(Qt::UserRole, 0);
    ui->List1->addItem(none);
    ui->List1->setCurrentItem(none);
    f.setComboBox(ui->cboElectronico, m_usuario.getPtoVtaElectronico(vUsuarioId));
}

void frmHerrUsuariosPuntoVenta::DataGrid1_ButtonClick(const QModelIndex& index)
{
    RecordsetPtr rs = m_usuario.puntosVenta();
    if (!rs || !index.isValid() || rs->fieldName(index.column()) != QLatin1String("Punto Venta")) return;
    m_row = index.row();
    QTableView* grid = ui->DataGrid1;
    const QRect cell = grid->visualRect(index);
    const QPoint under = grid->viewport()->mapTo(this, cell.bottomLeft());
    ui->List1->setGeometry(under.x(), under.y(), cell.width(), int(650 / 15));
    if (ui->List1->isVisible()) {
        ui->List1->hide();
        return;
    }
    ui->List1->show();
    const QString text = rs->at(m_row, 2).toString();
    for (int i = 0; i < ui->List1->count(); ++i)
        if (ui->List1->item(i)->text() == text) ui->List1->setCurrentRow(i);
    ui->List1->raise();
    ui->List1->setFocus();
}

void frmHerrUsuariosPuntoVenta::List1_MouseUp()
{
    RecordsetPtr rs = m_usuario.puntosVenta();
    QListWidgetItem* it = ui->List1->currentItem();
    if (rs && it && m_row >= 0 && m_row < rs->RecordCount()) {
        rs->setAt(m_row, 2, it->text());
        rs->setAt(m_row, 3, it->data(Qt::UserRole).toInt());
        if (auto* model = qobject_cast<RecordsetModel*>(ui->DataGrid1->model())) model->setRecordset(rs);
    }
    ui->List1->hide();
}

void frmHerrUsuariosPuntoVenta::Command3_Click()
{
    runGuarded([this] {
        if (!MainFunctions().ValidarCbo(ui->cboElectronico, QStringLiteral("Punto de venta electrónico"))) return;
        const int rta = m_usuario.updatePuntosVentas(vUsuarioId, MainFunctions().GetCboValor(ui->cboElectronico));
        if (!checkAdminResult(rta)) return;
        accept();
    });
}

} // namespace qv
