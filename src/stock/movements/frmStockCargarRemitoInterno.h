#pragma once
#include "stock/StockDialog.h"

#include <memory>

namespace Ui { class frmStockCargarRemitoInterno; }

namespace qv {

class clsAppStockRemitoInterno;

// "Cargar Remito Interno": goods from a warehouse of the user's branch to another warehouse,
// typed by hand or taken from a switchboard stock request (mode 1); a stored note changed
// (mode 2: header locked, lines editable, "Modificar" and "Guardar e Imprimir" store the
// change) or shown and deleted (mode 3). A store the server refuses shows its message and keeps
// the form.
class frmStockCargarRemitoInterno : public stock::StockDialog {
    Q_OBJECT
    Q_PROPERTY(int vAccion MEMBER vAccion)
    Q_PROPERTY(int intRemitoId MEMBER intRemitoId)
    Q_PROPERTY(int ProductoId MEMBER ProductoId)
public:
    explicit frmStockCargarRemitoInterno(QWidget* parent = nullptr);
    ~frmStockCargarRemitoInterno() override;

    int vAccion = 1;
    int intRemitoId = 0;
    int ProductoId = 0;
    Q_INVOKABLE void initForm();
    clsAppStockRemitoInterno* objeto() const { return m_obj.get(); }

protected:
    void load() override { initForm(); }
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void confirmarCabecera();
    void buscarCodigo();
    void buscarCodigoBarras();
    void elegirDeLista();
    void buscarNombre(bool enter);
    void refrescarStock();
    void agregarLinea();
    void pedidoStock();
    // Stores the note (mode 1) or the change (mode 2); the id, or 0 after a refusal shown.
    int guardar();
    void guardarClick(bool imprimir);
    void modificar();
    void eliminar();
    void limpiar();
    int origen() const;
    int destino() const;

    std::unique_ptr<Ui::frmStockCargarRemitoInterno> ui;
    std::unique_ptr<clsAppStockRemitoInterno> m_obj;
    int vPedidoStockId = 0;
};

} // namespace qv
