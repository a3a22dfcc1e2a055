/*
 * Copies a model sales order to a customer picked from a combo. The first show fills the customers
 * and the models, and cmdCargar_Click() checks both choices, asks for confirmation and leaves the
 * work to m_pedido, which exists only once initForm() has run.
 */
#include "sales/supervision/frmVentasCargarVentaIncial.h"
#include "ui_frmVentasCargarVentaIncial.h"

#include "core/MessageBox.h"
#include "core/clsMainFunctions.h"
#include "reports/ReportFilters.h"
#include "sales/orders/clsAppVentasNotaPedido.h"

#include <QShowEvent>

namespace qv {

frmVentasCargarVentaIncial::frmVentasCargarVentaIncial(QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::frmVentasCargarVentaIncial>())
{
    ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    wireComboFilter(ui->cboCliente);
    wireFilterList(ui->cboCliente);
    // Keeps the code box in step with the combo: the chosen entry's id is shown, and "0" when the
    // index drops to -1.
    connect(ui->cboCliente, &QComboBox::currentIndexChanged, this, [this](int i) {
        ui->txtCodigo->setText(i < 0 ? QStringLiteral("0") : QString::number(ui->cboCliente->itemData(i).toInt()));
    });
    connect(ui->cmdCargar, &QPushButton::clicked, this, [this] { runGuarded([this] { cmdCargar_Click(); }); });
    connect(ui->cmdAyuda, &QPushButton::clicked, this, [] {
        MsgBox(QStringLiteral("Elija el cliente y la nota de pedido modelo, y presione Cargar."), vbInformation);
    });
    connect(ui->cmdSalir, &QPushButton::clicked, this, &QWidget::close);
}

frmVentasCargarVentaIncial::~frmVentasCargarVentaIncial() = default;

void frmVentasCargarVentaIncial::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (m_loaded) return;
    m_loaded = true;
    runGuarded([this] { initForm(); });
}

void frmVentasCargarVentaIncial::initForm()
{
    m_pedido = std::make_unique<clsAppVentasNotaPedido>();
    MainFunctions().llenacbo(ui->cboCliente, QStringLiteral("getClientes"), QVariantList{0});
    ui->cboCliente->setCurrentIndex(-1);
    // Qt emits currentIndexChanged only when the index really changes, so the code is set here as
    // well in case the combo was already at -1.
    ui->txtCodigo->setText(QStringLiteral("0"));
    MainFunctions().llenaLst(ui->lstNotas, QStringLiteral("getVentasNotasDePedidosModelos"));
}

void frmVentasCargarVentaIncial::cmdCargar_Click()
{
    int cliente = 0;
    if (!readChosenId(ui->cboCliente, QStringLiteral("Cliente"), &cliente)) return;
    if (!MainFunctions().ValidarCbo(ui->cboCliente, QStringLiteral("Cliente"))) return;
    // The list has its own check because the model's id is read from the current item below, which
    // would be null.
    if (!ui->lstNotas->currentItem()) {
        MsgBox(QStringLiteral("Seleccione una nota de pedido"), vbCritical);
        return;
    }
    // Any answer but OK leaves everything as it was.
    if (MsgBox(QStringLiteral("Desea cargar la nota de pedido modelo al cliente?"), vbOKCancel) != vbOK) return;
    if (!m_pedido->cargarVentaInicial(cliente, ui->lstNotas->currentItem()->data(Qt::UserRole).toInt())) {
        MsgBox(QStringLiteral("No se pudo cargar la nota de pedido modelo"), vbCritical);
        return;
    }
    MsgBox(QStringLiteral("Notas de pedidos cargadas"), vbInformation);
    // Clearing the customer also resets the code to "0" through the combo's handler. The model
    // stays selected, ready for the next customer.
    ui->cboCliente->setCurrentIndex(-1);
}

} // namespace qv
