#pragma once
#include <QWidget>
#include <memory>

namespace Ui {
class frmCompraBuscarPreNotaPedido;
}

namespace qv {

class clsAppComprasNotaPedido;

// "Buscar Pre Nota de Compra": pre-orders by the latest N, creation dates or numbers (the
// caller's own, or everyone's), and the action of the mode vAccion on the chosen one: 2 modify,
// 3 delete, 4 print, 5 annul (a reason is asked; closing the prompt cancels), 8 confirm.
class frmCompraBuscarPreNotaPedido : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int vAccion MEMBER vAccion)
public:
    explicit frmCompraBuscarPreNotaPedido(QWidget* parent = nullptr);
    ~frmCompraBuscarPreNotaPedido() override;
    int vAccion = 0;
    Q_INVOKABLE void initForm();
    void buscar();
    void btnAccion();

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void opcion();
    std::unique_ptr<Ui::frmCompraBuscarPreNotaPedido> ui;
    std::unique_ptr<clsAppComprasNotaPedido> m_orden;
    bool m_loaded = false;
};

} // namespace qv
