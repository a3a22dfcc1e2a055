#include "purchasing/orders/frmCompraCargarNotaPedidoMensaje.h"
#include "ui_frmCompraCargarNotaPedidoMensaje.h"

namespace qv {

frmCompraCargarNotaPedidoMensaje::frmCompraCargarNotaPedidoMensaje(QWidget* parent)
    : QWidget(parent), ui(std::make_unique<Ui::frmCompraCargarNotaPedidoMensaje>())
{
    ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    const auto answer = [this](int v) { return [this, v] { vAccionAgregarRenglon = v; close(); }; };
    connect(ui->cmdSumar, &QPushButton::clicked, this, answer(2));
    connect(ui->cmdAnteriores, &QPushButton::clicked, this, answer(0));
    connect(ui->cmdNuevas, &QPushButton::clicked, this, answer(1));
}

frmCompraCargarNotaPedidoMensaje::~frmCompraCargarNotaPedidoMensaje() = default;

} // namespace qv
