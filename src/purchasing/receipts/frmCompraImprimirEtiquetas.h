#pragma once
#include <QWidget>
#include <memory>

namespace Ui {
class frmCompraImprimirEtiquetas;
}

namespace qv {

class clsAppComprasRemito;

// "Imprimir Etiquetas": the products of goods receipt RemitoId, each with its number of labels
// (preset to the received quantity, editable), printed in one of three sizes. The window stays
// open after printing, so the labels can be printed again.
class frmCompraImprimirEtiquetas : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int RemitoId MEMBER RemitoId)
public:
    explicit frmCompraImprimirEtiquetas(QWidget* parent = nullptr);
    ~frmCompraImprimirEtiquetas() override;
    int RemitoId = 0;
    void initForm();
    void imprimir();

protected:
    void showEvent(QShowEvent* e) override;

private:
    std::unique_ptr<Ui::frmCompraImprimirEtiquetas> ui;
    std::unique_ptr<clsAppComprasRemito> m_remito;
    bool m_loaded = false;
};

} // namespace qv
