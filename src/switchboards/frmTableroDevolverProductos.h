#pragma once
#include <QDialog>
#include <memory>

namespace Ui {
class frmTableroDevolverProductos;
}

namespace qv {

class clsAppVentasTablero;

// "Devolver Producto": materials of a confirmed switchboard job that were not used go back from
// the returns warehouse to a chosen one, as an internal delivery note naming each job line; per
// line at most what was requested of it.
class frmTableroDevolverProductos : public QDialog {
    Q_OBJECT
public:
    explicit frmTableroDevolverProductos(QWidget* parent = nullptr);
    ~frmTableroDevolverProductos() override;

    Q_INVOKABLE void initForm();
    clsAppVentasTablero* tablero() const { return m_tablero.get(); }

protected:
    void showEvent(QShowEvent* e) override;

private:
    void cargar();
    void celdaEditada(int row, const QString& field);
    void guardar();

    std::unique_ptr<Ui::frmTableroDevolverProductos> ui;
    std::unique_ptr<clsAppVentasTablero> m_tablero;
    bool m_loaded = false;
};

} // namespace qv
