#pragma once
#include "core/Currency.h"
#include "core/Recordset.h"

#include <QDate>
#include <QString>
#include <functional>
#include <memory>

class QComboBox;
class QLineEdit;
class QListWidget;
class QTableView;
class QTreeWidget;
class QWidget;

namespace qv {

class clsSistema;

// The stock business object. Here: warehouses (add, load, rename), package types and packing
// units, and the reasons of other delivery notes with the users allowed to use them. Texts go
// as they stand in the fields; check boxes as 0 or 1. Server failures reach the caller.
class clsAppStock {
public:
    clsAppStock();
    ~clsAppStock();

    // Warehouses.
    // Where a branch's warehouses are made, for the messages that need one.
    static QString dondeDepositos();
    // The warehouse list of a document of the user's branch holds a choice: a branch with no
    // warehouse yet is told where one is made; otherwise the required-field check named campo.
    static bool validarDepositoSucursal(QComboBox* cboDeposito, const QString& campo);
    void addDeposito(const QString& name, int sucursalId);
    void setDepositoToEdit(int id, QLineEdit* txtName, QComboBox* cboSucursal);
    void updateDeposito(int id, const QString& name);

    // Package types ("vel_bultos") and packing units ("vel_unidadempaque"): a new one through
    // the generic save of the dialog's one field, named after its column.
    int addBulto(QWidget* frm);
    void setBultoToEdit(int id, QLineEdit* txt);
    void updateBulto(int id, const QString& descrip);
    int chekBultoToDelete(int id);
    void deleteBulto(int id);
    int addEmpaque(QWidget* frm);
    void setEmpaqueToEdit(int id, QLineEdit* txt);
    void updateEmpaque(int id, const QString& descrip);
    int chekBultoToEmpaque(int id);
    void deleteEmpaque(int id);

    // Reasons of other delivery notes. loadMotivoOtrosRemito copies the reason's columns into
    // the members below (unchanged when it no longer exists).
    void loadMotivoOtrosRemito(int id);
    // Selects the reason's allowed users in the list; selects nothing else, clears nothing.
    void loadUsuarioMotivoOtrosRemito(int id, QListWidget* lstUsuarios);
    // The server's result: the reason's id, or a negative code (-1 in use, -20 no right...).
    int addMotivoOtrosRemito(const QString& descrip, int impacta, int ingresoEgreso, int deshabilitar, int retorno,
                             const QString& usuariosXml);
    int updateMotivoOtrosRemito(int id, const QString& descrip, int impacta, int ingresoEgreso, int deshabilitar,
                                int retorno, const QString& usuariosXml);
    int delMotivoOtrosRemito(int id, int ingresoEgreso);

    int motMotivoOtrosRemitoId = 0;
    QString motDescrip;
    int motImpactaStock = 0;
    int motIngresoEgreso = 0;
    int motMotivoSistema = 0;
    int motDeshabilitar = 0;
    int motRetorno = 0;

    // --- Stock control tools (defined in src/stock/tools/clsAppStockHerramientas.cpp) --------
    // Bulk product states: the product list (a check box per row; columns "-", "Código",
    // "Producto", "Estado", and the hidden product and state ids).
    void IniciaListProductos(QTreeWidget* lst);
    void setProductsListaByFlia(QTreeWidget* lst, int cat, int subCat, int clasif, int marca);
    void setProductsListaByProv(QTreeWidget* lst, int proveedorId);
    // The stock of a product in a warehouse; `sucursal`, when given, gets the name of the branch
    // that keeps the warehouse.
    Currency getStockByProdIdDepId(int productoId, int depositoId, QString* sucursal = nullptr);
    // Applies a state to the ticked rows; a row whose product has any stock in the warning
    // warehouse ("ID_DEPOSITO_AVISO_STOCK") says so after the state.
    void setEstadoProducto(QTreeWidget* lst, const QString& estado, int estadoId);
    // The states of every row as the store takes them, and the store (its answer, 0 after a
    // failure message).
    static QString estadosXml(const QTreeWidget* lst);
    int updateEstadoProductos(QTreeWidget* lst);

    // Bulk supplier codes and barcodes: the codes table ("ID", "Código", "Cod.Proveedor",
    // "Descripción", "Barcode").
    RecordsetPtr rsCodigos;
    void IniciaGrillaProductosCodigos(QTableView* grid = nullptr);
    void setProductsListaByProvCodigos(int proveedorId);
    void setProductsListaByFliaCodigos(int cat, int subCat, int clasif, int marca);
    void setProductsListaByCodCodigos(const QString& codigo);
    QString codigosXml();
    int updateBarcodeProductos();
    RecordsetPtr getRSProductos() const { return rsCodigos; }

    // A product's extra barcodes ("ID", "Barcode").
    RecordsetPtr rsBarcodes;
    void IniciaGrillaBarcodes(QTableView* grid, int productoId);
    void deleteBarcodes(int row);
    QString barcodesXml();
    int saveBarcodes(int productoId);

    // Stock adjustment from a count sheet. One row per product of the sheet (its counted
    // quantities summed), with the system stock and the quantity to bring in or take out.
    struct AjusteFila {
        QString estado; // "ENCONTRADO", "FINALIZADO" or "NO ENCONTRADO"
        Currency ingreso;
        Currency egreso;
    };
    // The comparison of one product: its state from whether it was found and is disabled, and
    // for an enabled product the difference between the stock and the count (a count that is
    // no number, or a stock that is none, gives no difference; an empty count is 0).
    static AjusteFila compararAjuste(bool encontrado, bool deshabilitado, const QVariant& stock, const QVariant& contado);
    RecordsetPtr rsAjustes;
    void IniciaGrillaProductosAjustes(QTableView* grid = nullptr);
    // Reads column A (code) and B (count) from row 1 down to the first empty code. `paso` is
    // told each row read and may stop the reading by answering false (the table then holds
    // what was read). Failures of the workbook reach the caller as qv::Error.
    void leerEcxelStockAjuste(const QString& hoja, const QString& archivo, int depositoId, int& encontrados,
                              int& finalizados, int& noEncontrados,
                              const std::function<bool(int fila, int total)>& paso = {});
    // Set by the reading when it stopped at an empty code with rows below it: where and why, and
    // which rows were not read; also when row 1 was read as the sheet's heading (empty otherwise).
    QString avisoLectura;
    // Stores the surplus as one in-note and the shortage as one out-note in one transaction of
    // the program's; *ingresoId / *egresoId get the notes' ids (0 for a note not needed).
    // Returns the out-note's result when one was stored, else the in-note's, else 0; a negative
    // result means that nothing was stored.
    int addAjusteStock(int depositoId, const QString& nota, int* ingresoId = nullptr, int* egresoId = nullptr);

private:
    std::unique_ptr<clsSistema> m_sistema; // the generic save of the last addition
};

} // namespace qv
