#pragma once
#include "core/Currency.h"
#include "core/Recordset.h"
#include "products/PriceTable.h"

#include <QList>
#include <functional>
#include <QString>
#include <QStringList>

class QAbstractItemView;
class QCheckBox;
class QComboBox;
class QProgressBar;
class QTableView;
class QLabel;
class QLineEdit;
class QListWidget;

namespace qv {

class ProgressDialog;

// The product business object. Here: the classification tree (rubros, sub-categories,
// classifications), brands with their lines, units, and the warehouse delete, each with the
// check that guards its delete. The server refuses a delete of a used record whatever these
// checks answered; the checks only let the window say so before asking.
// Texts go to the procedures as they stand in the fields, untrimmed. Nothing here traps a
// server failure: it reaches the caller as qv::DbError.
class clsAppStockProducto {
public:
    // Rubros.
    void addRubro(const QString& name, const QString& code);
    void updateRubro(int id, const QString& name, const QString& code);
    // Both boxes get the stored values trimmed; with no row they are left as they are.
    void setRubroToEdit(int id, QLineEdit* txtCod, QLineEdit* txtNombre);
    int checkRubroDelete(int id); // products under the rubro
    void deleteRubro(int id);

    // Sub-categories (named "categoría" in forms and messages).
    int addSubCategoria(const QString& name, const QString& nomProd, int rubroId);
    // Sends the sub-category's products, whole, so that the server renames them.
    int updateCategoria(int id, const QString& name, const QString& nomProd);
    // A null name for products leaves its box untouched.
    void setCateToEdit(int id, QLineEdit* txtName, QLineEdit* txtNomProd);
    int checkSubCateDelete(int id);
    void deleteCategoria(int id);

    // Classifications.
    void addClasificacion(const QString& name, const QString& nomProd, int subCategoriaId);
    void updateClasif(int id, const QString& name, const QString& nomProd);
    void setClasifToEdit(int id, QLineEdit* txtName, QLineEdit* txtNomProd);
    // 1 when a product of the classification is used in an invoice, order or delivery note.
    int checkClasifDelete(int id);
    void deleteClasificacion(int id);

    // 1 as soon as a purchase or sales invoice, order or delivery note uses the product.
    int checkProductDelete(int productId);

    // Brands, lines, units.
    void addMarca(const QString& name);
    void updateMarca(int id, const QString& name);
    void setMarcaToEdit(int id, QLineEdit* txtName);
    int checkMarcaDelete(int id);
    void deleteMarca(int id);
    void addLinea(int marcaId, const QString& name);
    void updateLinea(int id, const QString& name);
    int checkLineaDelete(int id);
    void deleteLinea(int id);
    void addUnidad(const QString& name);
    int checkUnidadDelete(int id);
    void deleteUnidad(int id);

    // Warehouses (added and changed through clsAppStock).
    int checkDepositoDelete(int id);
    void deleteDeposito(int id);

    // --- Product families ------------------------------------------------------------------
    // The working tables of the product family form: the family's product rows, the suppliers
    // and list prices of the product being edited, and the removals the next save sends.
    RecordsetPtr rsProductos, rsProveedores, rsListas, rsProductosToDel, rsProveeToDel;

    // Create the tables (a grid, when given, shows the table). The price-lists table starts with
    // one row per price list ("getCatalogos"), prices 0 and "Fijo" without a value.
    void IniciaGrillaProductos(QAbstractItemView* grid = nullptr);
    void IniciaGrillaProveedores(QAbstractItemView* grid = nullptr, bool Consulta = false);
    // The supplier rows as a RowsXml text (intID = "ID"), and clearing a "Default" mark on every
    // supplier row (the family form's rows carry no such column, so none changes). Nothing calls them.
    QString getXmlProvee();
    void setProveedorDefaultNo();
    void IniciaGrillaListas(QAbstractItemView* grid = nullptr);
    void iniciaProductosBorrados();
    void iniciaProveeBorrados();
    void addPrductoToDel(int PrdId);
    void addProveeToDel(int prodId, int provId);
    // Remove a row by its key ("ID"), not by its name.
    void delProducFromForm(int rowKey);
    void delProveeFromForm(int provId);

    // The values of one product row as the entry form hands them over.
    struct DatosProducto {
        QString nombre, descripcion, codigo, nota, barcode, codProveedor;
        QString unidad, cantidad, iva, dolar, cmb, despacho, orden;
        Currency comision, precioCompra, renta, precioProd, precioVentaFinal, stockMin, stockMax;
        int cantXBulto = 1, cantVenta = 1;
        int ivaId = 0, unidadId = 0, subCategoriaId = 0, clasificacionId = 0, marcaId = 0, lineaId = 0;
        bool subCateInName = false, clasifInName = false, marcaInName = false, lineaInName = false;
        bool bobina = false, importado = false, ocultar = false, deshabilitar = false;
        QString impuestosXml, depositosXml, listasXml, proveedoresXml;
    };
    // Appends a new product row (product id 0) and answers its row key.
    int addProducto(const DatosProducto& d, int productId = 0);
    // Changes the row with that key; the row keeps its product id, its hidden and
    // not-invoiceable flags, and its unit when none is chosen. False when no row has the key.
    bool updProducto(int rowKey, const DatosProducto& d);
    // Adds the supplier's row or replaces its values; an empty name is looked up.
    void addProveedor(int provId, const QString& codigo, bool consultOnly, const QString& nombre, int monedaId,
                      const QString& moneda, Currency precioMoneda, Currency cotiz, Currency bruto,
                      Currency dto1, Currency dto2, Currency dto3, Currency dto4, Currency dto5, Currency neto);
    bool checkProductExiste(int productId, const QString& nombre);
    bool checkProductExisteGrilla(int rowKey, const QString& nombre, bool adding);
    int checkProveeExiste(int provId);
    QString getNombreProveedorByProvId(int provId);
    Currency getCotizacionByMonedaId(int monedaId);
    int getProductosCount() const;
    int getProveedoresCount() const;
    // The row key of the products table's current row; 0 when it stands past the last row.
    int getBookMarkProductos() const;
    // Moves the products table to its next row, unless it already stands past the last one.
    void movenext();

    // Invoices read a product's taxes from its tax rows. A product whose record names a VAT rate
    // but has no tax row lost its taxes: it is refused when it is invoiced, never sold as exempt
    // (a product stored without VAT is the exempt one). refuseWithoutTaxes shows why, naming the
    // product, and answers true when it refuses.
    static bool impuestosPerdidos(int productId);
    static bool refuseWithoutTaxes(int productId, const QString& nombre);

    // The four per-product texts.
    static QString getImpuestoXML(const QList<int>& ids);
    static QString getDepositoXML(const QList<int>& ids);
    static QString getImpuestoXML(const QListWidget* lst);
    static QString getDepositoXML(const QListWidget* lst);
    QString getListasXML() const;
    QString getProveedoresXML() const;
    QString getImpuestoXMLByProdId(int productId);
    QString getDepositosXMLByProdId(int productId);
    QString getListasXMLByProdId(int productId);
    // A trial tax text: an "Impuestos" root with one <Impuesto IdImp="1"><otro/></Impuesto> per
    // tax of the stored product.
    QString getTempImpuestoXMLByProdId(int productId);

    // The product's list prices into the price-lists table: stored prices from the server, and
    // for a list without one, the base price with the list's own discount and surcharge.
    void setRstListas(int productId, Currency basePrice);
    // The same from a list-prices text; false (after the parser's reason) when it does not parse,
    // and the rows stay as they were.
    bool setXmlLista(const QString& text);
    // Selects in the list the product's stored warehouses, or those a warehouses text names (a
    // text that does not parse shows the parser's reason and leaves the list as it was).
    void setLstDepositos(QListWidget* lst, int productId);
    bool setXmlDepositos(QListWidget* lst, const QString& text);
    // Selects exactly the items whose item data is one of the ids.
    static void selectIds(QListWidget* lst, const QList<int>& ids);

    // The family's rows as the copy form lists them (name, prices, family ids, product id) and
    // an empty table of supplier ids.
    RecordsetPtr setRsProduct() const;
    RecordsetPtr setRsProvee() const;

    // Recomputes the list prices that are not fixed from a base price and a VAT rate's id.
    void calculaPrecioListas(Currency pPrecioBase, int alicId);
    // The same with all of the product's rates (alicuotasFactura): "Precio C/I" is what an
    // invoice bills for one unit at the row's price.
    void calculaPrecioListas(Currency pPrecioBase, const QList<Currency>& alicuotas);
    // The rates of a product being entered, as an invoice of letter A charges them (the rule of
    // getImpuestoByProductoTipoDocID for a stored product): its VAT rate (none for id 0), then
    // the rates of the other taxes selected in the list that documents of letter A carry.
    static QList<Currency> alicuotasFactura(int ivaId, const QListWidget* otrosImpuestos);

    // The batch text of up to batchSize product rows from row `*desde` on; moves *desde past it.
    // Empty sub-list texts of stored products are read from the server first.
    QString getXMLProductos(int* desde, int batchSize = 50);
    // Stores the whole family in one transaction, in batches of 50 rows. Answers the result of
    // the last batch; on a failure everything is undone, the message is shown, the tables keep
    // every row and the negative code is answered.
    // `avance`, when given, hears the products stored so far and their total after each batch
    // (the family form's progress dialog); a retried transaction starts again from 0.
    int addFliaProductos(int categoriaId, int clasificacionId, int subCategoriaId, int marcaId,
                         const std::function<void(int hechos, int total)>& avance = {});

    // Replaces the product rows with the stored products of a family.
    void setFormToEdit(int intSubCatId, int intClaId, int intMarcaId, int intLinea);

    // What loading a product for edit puts into the entry fields.
    struct ProductoEnEdicion {
        DatosProducto datos;
        int productId = 0;
        QList<int> impuestos, depositos;
    };
    // Loads the row with that key: its fields, and its suppliers, taxes, warehouses and list
    // prices (from the server the first time a stored row is opened, else from its texts),
    // then rewrites the row's texts. False when no row has the key or a text does not parse.
    bool setProductToEdit(int rowKey, ProductoEnEdicion* out);

    // A list price with the product's taxes for a document type, as an invoice bills one unit
    // (clsCalculoPrecios::precioConImpuestos); to the cent without any.
    Currency getPrecioConImpProducto(int productId, int tipoDocId, Currency precio);

    // Families: delete and move.
    int chekDeleteFliaProducto(int intClaId, int intSubCatId, int intMarcaId, int intLinea);
    // Answers the server's result (negative: refused).
    int deleteFliaProducto(int intClaId, int intSubCatId, int intMarcaId, int intLinea);
    // Moves the listed products; an empty list is refused (-3) without calling the server.
    int moveFliaProductos(const QList<int>& productIds, int claClasificacionId, int scaSubCategoriaId,
                          int marMarcaId, int intLineaId);
    // Copies the products of strXMLProductos (<ROOT><File  ProdID="..."/>...</ROOT>) into the
    // family given, as new products with their taxes, list prices and the supplier rows of the
    // suppliers strXMLProveedores lists (<ROOT><File  ProvID="..."/>...</ROOT>; empty: all of
    // them). The server's answer: the number of copies, or a negative code.
    int copyFliaProductos(int claClasificacionId, int scaSubCategoriaId, int marMarcaId, const QString& strXMLProductos,
                          const QString& strXMLProveedores);
    static QString messageForResult(int result);

    // Family pictures. A picture is decoded in memory; one that does not decode, or is larger
    // than kMaxImagenBytes, is refused with a message before anything is stored (negative answer).
    static constexpr qint64 kMaxImagenBytes = 5 * 1024 * 1024;
    int SaveImage(int intSubCategoria, int intClasificacion, int intMarca, int intLinea, const QString& vStrPhat);
    // Shows the family's picture fitted to the box on both sides and centred; clears the box
    // when the family has none.
    void LoadImage(int intSubCategoria, int intClasificacion, int intMarca, int intLinea, QLabel* picFoto);
    // Removes the stored picture and clears the box.
    int deleteImagen(int intSubCategoria, int intClasificacion, int intMarca, int intLinea, QLabel* picFoto);
    // Writes the family's picture as the baseline JPEG "img_<ids>_mini.JPG" (quality 75) into the
    // folder and answers that name; empty when the family has no picture.
    QString exportarImagenesWeb(int pscaSubCategoriaId, int pclaClasificacionId, int pmarMarcaId, int plnaLineaId,
                                const QString& strPach);
    int getExportarImagenesWebCount(int pintRubId, int pintSubRubroId, int pintClasificacionId, int pMarcaId,
                                    int pintLineaId);

    // --- Price lists, seller catalogues and the price query by supplier
    // (clsAppStockProducto_listas.cpp). A price-list form uses its own instance:
    // IniciaGrillaProductosLista lays rsProductos out anew as the list's rows (tablaLista is
    // the grid's model over them); rsProdListaDel collects the products to take out of the list.
    std::shared_ptr<PriceTable> tablaLista;
    RecordsetPtr rsProdListaDel;
    // The progress of a selection: the form's boxes and bar and, when given, the shared
    // progress dialog (its count follows the rows added).
    struct Progreso {
        QLineEdit* txtCantProd = nullptr;
        QLineEdit* txtAgregados = nullptr;
        QProgressBar* ProgressBar1 = nullptr;
        ProgressDialog* dialogo = nullptr;
    };
    void addProductoLista(int id, const QString& codigo, const QString& nombre, Currency dto, Currency rec,
                          Currency com, Currency precioBase, Currency precioDto, Currency precio, Currency precioCI,
                          int fijo, int ivaId);
    // Answers the server's code: 1 deleted, -1 no such list, -2 customers or documents use it,
    // -20 no right.
    int deleteCatalogo(int id);
    // The list's id (a new one for 0); 0 or a negative code when refused (-2 the name is in use,
    // -20 no right).
    int addupdateCatalogo(int id, const QString& nombre, Currency dto, Currency recargo, Currency comision,
                          int redondea);
    int updateCatalogo(int id, const QString& nombre, Currency dto, Currency recargo, Currency comision,
                       int redondea);
    static QString mensajeCatalogo(int result);
    QString PriceListRowsXml();
    QString PriceListDeletedRowsXml();
    bool getExistProducById(int id);
    void delProducto();
    void addProdListaDelete(int productoId, int listaId);
    void IniciaRsProdListaDelete();
    void IniciaGrillaProductosLista(QTableView* grd);
    void setCatalogoToEdit(int id, QLineEdit* txtNombre, QLineEdit* txtBoni, QLineEdit* txtRecargo, QLineEdit* txtCom,
                           QCheckBox* chkRedondea, QCheckBox* chkDiferencial);
    // Every row again from the row-wide discount d, surcharge r, commission c and the list's
    // discount D and surcharge R; "Fijo" is cleared.
    void setPreciosLista(Currency d, Currency r, Currency c, Currency D, Currency R, ProgressDialog* progreso = nullptr);
    // The price arithmetic of the list rows (no widgets, no server).
    // base less dto percent, plus rec percent of that; each step rounded to two decimals when asked.
    static Currency precioLista(Currency base, Currency dto, Currency rec, bool redondear);
    // A typed cell of a list row (the form's grid): a value that is not a number becomes 0; a
    // typed "Precio" fixes the row; any other column prices the row again, from the list's
    // discount D and surcharge R when it has no own values and is not fixed, else from its own.
    void editaCeldaLista(int row, const QString& column, Currency D, Currency R);
    // Selections: counts, then every product of a supplier, one product or a family with its
    // stored row in the list or a price worked out from the list's discount and surcharge.
    int getQttyProductsByProvee(int proveedorId);
    int getQttyProductsByMarca(int marcaId);
    int getQtyProductsByFlia(int categoriaId, int subCategoriaId, int clasificacionId, int marcaId);
    void setProductsFiltrarByPrv(int proveedorId, int listaId, Currency D, Currency R, const Progreso& p);
    void setProductsFiltrarByProd(int productoId, int listaId, Currency D, Currency R, const Progreso& p);
    void setProductsFiltrarByFlia(int categoriaId, int subCategoriaId, int clasificacionId, int marcaId, int listaId,
                                  Currency D, Currency R, const Progreso& p);

    // Seller catalogues: rsProdCatalogoVendedor holds the catalogue's products in the order
    // they were collected (tablaCatalogoVend is the grid's model).
    std::shared_ptr<PriceTable> tablaCatalogoVend;
    RecordsetPtr rsProdCatalogoVendedor;
    void setProdCatVendByMarca(int marcaId, const Progreso& p);
    void setProdCatVendByProv(int proveedorId, const Progreso& p);
    void setProdCatVendByFlia(int categoriaId, int subCategoriaId, int clasificacionId, int marcaId, const Progreso& p);
    void addProdCatVend(int productoId);
    // Removes the current product (the form's "Eliminar").
    void delProdCatVend();
    // Answers the server's code: 1 deleted, -1 no such catalogue, -20 no right.
    int deleteCatalogoVend(int id);
    // The catalogue's id, or 0 / a negative code when refused (-20 no right).
    int updateCatalogoVend(int id, const QString& nombre, int listaId);
    int addCatalogoVend(const QString& nombre, int listaId);
    QString SellerCatalogueProductsXml();
    bool getExistProducCatVendById(int id);
    void IniciaGrillaProductosCataVend(QTableView* grd);
    void setCatalogoVendToEdit(int id, QLineEdit* txtNombre, QComboBox* cboLista);

    // The price query by supplier.
    std::shared_ptr<PriceTable> tablaPreciosProveedor;
    void IniciaGrillaProveedoresConsultaPrecio(QTableView* grd);
    void setPreciosPorProveedor(int intProductoId);
    // Sale price as a percentage of the net cost, CANT_DECIMALES decimals; "0" without a cost.
    static QString rentabilidad(const QVariant& precioVta, const QVariant& precioConDto, int decimales);
    // --- Import dispatches (clsAppStockProductoDespachos.cpp) ----------------------------------
    // The dispatch table of a product ("dspDespachoId", "Proveedor", "Fecha Ingreso",
    // "Nro Remito", "Nro Despacho", "Cantidad", "Usado"); only "Nro Despacho" is typed into.
    RecordsetPtr rsDespachos;
    void IniciaGrillaDespachos(QAbstractItemView* grid = nullptr);
    void setGrillaDespachoByProd(int productoId);
    // The stores' answers: the dispatch's id (delete: 1) when done; 0 or less when refused
    // (-20 no right).
    int addNroDespacho(int productoId, const QString& nro, int cantidad);
    int setNroDespacho(int despachoId, const QString& nro);
    int delNroDespacho(int despachoId);

private:
    int m_nextKey = 0;
    void setRowFromDatos(int row, const DatosProducto& d);
};

} // namespace qv
