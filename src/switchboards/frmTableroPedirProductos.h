#pragma once
#include "core/Currency.h"

#include <QDialog>
#include <memory>

namespace Ui {
class frmTableroPedirProductos;
}

namespace qv {

class clsAppVentasTablero;

// "Solicitar Productos": asks for the materials of a confirmed switchboard job (quantities of its
// lines, or of other products) against what the job's amount leaves, and stores the request; a
// request beyond it goes with a reason and waits for a supervisor. Mode 3 shows a stored request
// for deletion.
class frmTableroPedirProductos : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int vAccion MEMBER vAccion)
    Q_PROPERTY(int intRemitoId MEMBER intRemitoId)
    Q_PROPERTY(int ProductoId MEMBER m_productoId)
public:
    explicit frmTableroPedirProductos(QWidget* parent = nullptr);
    ~frmTableroPedirProductos() override;

    int vAccion = 0;
    int intRemitoId = 0;
    Currency vImporteActual;

    Q_INVOKABLE void initForm();
    void setTotales();
    void calculaTotalRenglon(int row);
    clsAppVentasTablero* tablero() const { return m_tablero.get(); }

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void tomarTablero();
    void agregar();
    void celdaEditada(int row, const QString& field);
    void guardar(bool imprimir);
    void eliminar();
    void limpiarProducto();

    std::unique_ptr<Ui::frmTableroPedirProductos> ui;
    std::unique_ptr<clsAppVentasTablero> m_tablero;
    int m_productoId = 0;
    bool m_loaded = false;
};

} // namespace qv
