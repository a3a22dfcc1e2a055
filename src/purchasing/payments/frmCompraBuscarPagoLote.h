#pragma once
#include <QDialog>
#include <memory>

class QShowEvent;

namespace Ui {
class frmCompraBuscarPagoLote;
}

namespace qv {

class clsAppComprasPagos;

// A supplier's payment orders between two dates (or those with a withholding, mode 14): print the
// order (4), its withholding certificate (14), or open it to delete it (3).
class frmCompraBuscarPagoLote : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int vAccion MEMBER vAccion)
    Q_PROPERTY(QString strInforme MEMBER strInforme)
    Q_PROPERTY(bool boolImprimeCobro MEMBER boolImprimeCobro)
public:
    explicit frmCompraBuscarPagoLote(QWidget* parent = nullptr);
    ~frmCompraBuscarPagoLote() override;

    int vAccion = 4;
    QString strInforme;
    bool boolImprimeCobro = false;
    clsAppComprasPagos* objCobro() const { return m_obj.get(); }

    void initForm();
    void buscar();
    void btnAccion();

protected:
    void showEvent(QShowEvent* e) override;

private:
    std::unique_ptr<Ui::frmCompraBuscarPagoLote> ui;
    std::unique_ptr<clsAppComprasPagos> m_obj;
    bool m_loaded = false;
};

} // namespace qv
