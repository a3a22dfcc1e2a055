#pragma once
#include <QWidget>
#include <memory>

namespace Ui {
class frmVentasModificarRentabilidad;
}

namespace qv {

class clsAppVentasNotaPedido;
class clsAppVentasFacturaCostos;
class clsAppVentasPresupuesto;
class clsAppStockCostos;
class DocumentGridModel;
class Recordset;

// "Manejo de Precios": the cost review of a held sales invoice (vTipoDoc 1), sales order
// (vTipoDoc 4) or quote (vTipoDoc 12); vDocId the document.
// Lists the order's lines with cost, wanted profit, limit, price, quantity, subtotal and margin;
// the supervisor corrects the unit costs ("Costo U", a "." typed there becomes ",") and "Costo"
// and "Rent." follow; the current line's product shows its suppliers' prices and last
// purchases. "Guardar" sends every line's cost (a quote's lines keep their total cost, the
// others their unit cost); vBoolActualizar turns true, and "Costos
// Actualizados" is shown, only once the server stored them.
class frmVentasModificarRentabilidad : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int vDocId MEMBER vDocId)
    Q_PROPERTY(int vTipoDoc MEMBER vTipoDoc)
    Q_PROPERTY(bool vBoolActualizar MEMBER vBoolActualizar)
public:
    explicit frmVentasModificarRentabilidad(QWidget* parent = nullptr);
    ~frmVentasModificarRentabilidad() override;

    int vDocId = 0;
    int vTipoDoc = 4;
    bool vBoolActualizar = false;

    Q_INVOKABLE void initForm();
    void cmdGuardar_Click();
    // A committed edit of the line at `row`: a "Costo U" that is not a number goes back to the
    // loaded one; "Costo" = "Cant." x "Costo U"; "Rent." from "S. Total" and "Costo".
    void recalcularRenglon(int row);

    clsAppVentasNotaPedido* pedido() const { return objnv.get(); }
    clsAppVentasFacturaCostos* factura() const { return objfv.get(); }
    clsAppVentasPresupuesto* presupuesto() const { return objpre.get(); }
    clsAppStockCostos* stock() const { return objpro.get(); }
    // A committed edit of a supplier row's discounts: its "P. Final" from "Precio" and the
    // discounts becomes the current line's "Costo U", and the line is recomputed.
    void trasladarPrecioProveedor(int provRow);

protected:
    void showEvent(QShowEvent* e) override;

private:
    void mostrarProducto(int row);

    std::unique_ptr<Ui::frmVentasModificarRentabilidad> ui;
    std::unique_ptr<clsAppVentasNotaPedido> objnv;
    std::unique_ptr<clsAppVentasFacturaCostos> objfv;
    std::unique_ptr<clsAppVentasPresupuesto> objpre;
    std::unique_ptr<clsAppStockCostos> objpro;
    bool m_trasladando = false;
    // The lines table and its grid model of the document's object.
    Recordset* lineas() const;
    DocumentGridModel* modelo() const;
    bool boolOnLoad = false;
    bool m_recalculando = false;
    bool m_loaded = false;
};

} // namespace qv
