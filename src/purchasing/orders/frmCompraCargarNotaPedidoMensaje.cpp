/*
 * Asks what to do with a product already on the order: a button stores its number in
 * vAccionAgregarRenglon and closes the window.
 */
#include "purchasing/orders/frmCompraCargarNotaPedidoMensaje.h"
#include "ui_frmCompraCargarNotaPedidoMensaje.h"

#include "core/Skin.h"

namespace qv {

frmCompraCargarNotaPedidoMensaje::frmCompraCargarNotaPedidoMensaje(QWidget* parent)
    : QWidget(parent), ui(std::make_unique<Ui::frmCompraCargarNotaPedidoMensaje>())
{
    ui->setupUi(this);
    applyUserSkin(this);
    setAttribute(Qt::WA_DeleteOnClose);
    // Makes one button's slot with its own copy of v. The number is stored before close, which
    // also schedules the window's deletion, so the opener must read it before then.
    const auto answer = [this](int v) { return [this, v] { vAccionAgregarRenglon = v; close(); }; };
    connect(ui->Command1, &QPushButton::clicked, this, answer(2));
    connect(ui->Command2, &QPushButton::clicked, this, answer(0));
    connect(ui->Command3, &QPushButton::clicked, this, answer(1));
}

frmCompraCargarNotaPedidoMensaje::~frmCompraCargarNotaPedidoMensaje() = default;

} // namespace qv
