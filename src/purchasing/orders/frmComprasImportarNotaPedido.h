#pragma once
#include <QWidget>
#include <memory>

namespace Ui {
class frmComprasImportarNotaPedido;
}

namespace qv {

class clsAppComprasNotaPedido;

// "Importar Nota de Pedido": the purchase orders of supplier intId with goods still to
// receive; a click shows the order's pending products; "Anular" annuls the chosen order (a
// refusal is reported), "Importar" keeps its id in intIdImportado and closes. No window of the
// program opens it yet.
class frmComprasImportarNotaPedido : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int intId MEMBER intId)
    Q_PROPERTY(int intIdImportado MEMBER intIdImportado)
public:
    explicit frmComprasImportarNotaPedido(QWidget* parent = nullptr);
    ~frmComprasImportarNotaPedido() override;
    int intId = 0;
    int intIdImportado = 0;
    Q_INVOKABLE void initForm();

protected:
    void showEvent(QShowEvent* e) override;

private:
    std::unique_ptr<Ui::frmComprasImportarNotaPedido> ui;
    std::unique_ptr<clsAppComprasNotaPedido> m_orden;
    bool m_loaded = false;
};

} // namespace qv
