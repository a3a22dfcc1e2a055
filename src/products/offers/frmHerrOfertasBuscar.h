#pragma once
#include <QDialog>
#include <memory>

namespace Ui { class frmHerrOfertasBuscar; }

namespace qv {

// "Buscar Oferta": every stored offer; the one chosen is changed (vAccion 2) or deleted (3) in
// the offer entry form, or printed (4).
class frmHerrOfertasBuscar : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int vAccion MEMBER vAccion)
public:
    explicit frmHerrOfertasBuscar(QWidget* parent = nullptr);
    ~frmHerrOfertasBuscar() override;
    int vAccion = 0;
    Q_INVOKABLE void initForm();

protected:
    void showEvent(QShowEvent* e) override;

private:
    void abrir(int accion);
    void imprimir();
    std::unique_ptr<Ui::frmHerrOfertasBuscar> ui;
};

} // namespace qv
