#pragma once
#include <QDialog>
#include <memory>

class QShowEvent;

namespace Ui {
class frmCompraBuscarRecibo;
}

namespace qv {

class clsAppComprasRecibo;

// A supplier's purchase receipts by one of four criteria: delete the chosen one (mode 3) or
// print it (mode 4).
class frmCompraBuscarRecibo : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int vAccion MEMBER vAccion)
public:
    explicit frmCompraBuscarRecibo(QWidget* parent = nullptr);
    ~frmCompraBuscarRecibo() override;

    int vAccion = 4;
    void initForm();
    void buscar();
    void accion();

protected:
    void showEvent(QShowEvent* e) override;

private:
    std::unique_ptr<Ui::frmCompraBuscarRecibo> ui;
    std::unique_ptr<clsAppComprasRecibo> m_obj;
    bool m_loaded = false;
};

} // namespace qv
