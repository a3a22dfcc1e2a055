#pragma once
#include "core/Currency.h"
#include "core/Recordset.h"

#include <QDate>
#include <QRectF>
#include <QString>
#include <QStringList>

class QLabel;
class QLineEdit;
class QListWidget;
class QRadioButton;
class QTableView;

namespace qv {

// One offer while the entry form edits it: the header fields of the stored offer, its product
// rows (OfferLinesTable) and the ids of stored rows removed from them (OfferLinesToDeleteTable),
// their save, load and delete, and the offer's picture. Server failures reach the caller.
class clsAppHerrOfertas {
public:
    int ofeOfertaId = 0;
    QString ofeTitulo;
    QString ofeDescrip;
    QDate ofeFechaDesde;
    QDate ofeFechaHasta;
    int ofePublicado = 0;

    void IniciaGrillaDel();
    void addProdDel(const QVariant& OfertaProductoId);
    // The rows table: "ID", "Código", "Cod.Proveedor", "Descripción", "Moneda", "P. Moneda",
    // "Cotiz", "Precio", "Dtos.Lista", "P. Lista", "Rec", "P. Oferta", "Dtos.Comp", "P. Compra",
    // "booActualizada", "ofpOfertaProductoId", "MonedaId"; the grid shows it read-only.
    void IniciaGrillaProductos(QTableView* grd = nullptr);
    // True when no row holds the product.
    bool chkExisteProducto(int idProd) const;
    void setFormToEdit(int OfertaID, QLineEdit* txtTitulo, QLineEdit* txtDescrip, QRadioButton* otpPrecio, QRadioButton* otpDto,
                       QLineEdit* ofeValor, QLineEdit* ofeFechaDesde, QLineEdit* ofeFechaHasta);
    void setProductosByFlia(int, int, int, int) {}
    // Rows without prices for the products of a product, brand, supplier, rubro, sub-category
    // or classification (not counted as rows to save).
    void setProductoById(int pProdId);
    void setProductoByMarcaId(int marcaId);
    void setProductoByProveeId(int proveedorId);
    void setProductoByCatId(int catId);
    void setProductoByCatSubCatId(int catId, int subCatId);
    void setProductoByClasifId(int claId);
    void delProducto(int row);
    int getProductosCount() const;
    // OfferLinesXml over the rows to save, and OfferLinesToDeleteXml.
    QString getRenglonXML() const;
    QString getRenglonDelXML() const;
    bool loadOferta(int OfertaID);
    void loadProducto(int OfertaID);
    // The stores' answers: the offer's id when stored; 0 or less when refused (-3 the end before
    // the start, -20 no right).
    int addOferta(const QString& strtitulo, const QString& strdescript, const QDate& strfechadesde, const QDate& strfechahasta,
                  int precio, Currency valor, const QString& XMLVend);
    int updOferta(int OfertaID, const QString& strtitulo, const QString& strdescript, const QDate& strfechadesde,
                  const QDate& strfechahasta, int precio, Currency valor, const QString& XMLVend);
    // Pictures: read and decoded in memory (no scratch file), at most kMaxImagenBytes.
    static constexpr qint64 kMaxImagenBytes = 5 * 1024 * 1024;
    int SaveImage(int intOferta, const QString& vStrPhat);
    void LoadImage(int intOferta, QLabel* pic);
    void LoadImageByProd(int intProd, QLabel* pic);
    // Where a picture of that size is painted in the box: scaled to fit both sides, its aspect
    // ratio kept, centred.
    static QRectF CentrarPicture(const QSizeF& picture, const QSizeF& box);
    // "delete": 1 deleted; 0 or less not (-20 no right).
    int deleteOferta(int intofid);
    Currency getCotizacionByMonedaId(int pMonId);
    QStringList explodeDescuentos(const QString& strDtos) const;
    void addProductos(int pProdId, int pMonedaId, const QString& pMonedaDesc, Currency pMoneda, Currency pCotiz,
                      Currency pPrecio, const QString& pDtosVta, Currency pPVenta, Currency pRec, Currency pPAcuerdo,
                      const QString& pDtosComp, Currency pPCompra, int pofpOfertaProductoId, int pbooActualizada);
    int getQttyProductosActualizar() const;
    void loadVendedores(int OfertaID, QListWidget* lstVend);

    RecordsetPtr OfferLinesTable;
    RecordsetPtr OfferLinesToDeleteTable;

private:
    int filaDe(int idProd) const;
    void agregarSinPrecio(int id, const QString& codigo, const QString& descripcion);
    void mostrarImagen(const QString& procedure, int id, QLabel* pic);
    QTableView* m_grid = nullptr;
};

} // namespace qv
