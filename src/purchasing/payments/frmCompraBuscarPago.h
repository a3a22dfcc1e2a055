#pragma once
#include <QDialog>
#include <memory>

class QShowEvent;

namespace Ui {
class frmCompraBuscarPago;
}

namespace qv {

class clsAppComprasPagos;

// A supplier's payments between two dates, by the kind of document paid: print the payment's
// detail (mode 4, the report chosen by "FC" or "ND") or delete the payment itself (mode 3).
class frmCompraBuscarPago : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int vAccion MEMBER vAccion)
public:
    explicit frmCompraBuscarPago(QWidget* parent = nullptr);
    ~frmCompraBuscarPago() override;

    int vAccion = 4;
    clsAppComprasPagos* objCobro() const { return m_obj.get(); }

    void initForm();
    void buscar();
    void btnAccion();
    // The report file of a row's kind ("" for a kind other than "FC" and "ND").
    static QString informeDeTipo(const QString& tipo);

protected:
    void showEvent(QShowEvent* e) override;

private:
    std::unique_ptr<Ui::frmCompraBuscarPago> ui;
    std::unique_ptr<clsAppComprasPagos> m_obj;
    bool m_loaded = false;
};

} // namespace qv
