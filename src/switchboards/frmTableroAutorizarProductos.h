#pragma once
#include <QDialog>
#include <memory>

namespace Ui {
class frmTableroAutorizarProductos;
}

namespace qv {

class clsAppVentasTablero;

// "Autorizar Productos": every material request line awaiting a supervisor's decision, for all
// jobs; each is marked "AUTORIZAR" or "RECHAZAR" from a small list over its cell and the
// decisions are sent at once, after which the list is read again.
class frmTableroAutorizarProductos : public QDialog {
    Q_OBJECT
public:
    explicit frmTableroAutorizarProductos(QWidget* parent = nullptr);
    ~frmTableroAutorizarProductos() override;

    Q_INVOKABLE void initForm();
    // Shows the decision list under the current line's "Autorizar" cell, or hides it.
    void abrirLista(int row);
    void elegir();
    clsAppVentasTablero* tablero() const { return m_tablero.get(); }

protected:
    void showEvent(QShowEvent* e) override;

private:
    void guardar();

    std::unique_ptr<Ui::frmTableroAutorizarProductos> ui;
    std::unique_ptr<clsAppVentasTablero> m_tablero;
    int m_fila = -1;
    bool m_loaded = false;
};

} // namespace qv
