// The supplier price-update operations of the supplier business object: its product table and
// currency flag handed to SupplierPriceUpdate (stock/prices), which holds the work.
#include "suppliers/clsAppProveedoresProveedores.h"

namespace qv {

// Zero means there is nothing to save: the price window's save handler tests this count first and
// stops there.
int clsAppProveedoresProveedores::getproductosqtty() { return preciosProveedor().getproductosqtty(); }

// Asked of SupplierPriceUpdate on each call; no copy of the count is kept here that could go
// stale.
int clsAppProveedoresProveedores::getQttyProductosActualizar() { return preciosProveedor().getQttyProductosActualizar(); }

// blnActualiza and blnActDtos stand side by side and are both bool, so swapping them would compile
// and change what is updated. The int answer goes back untouched, for the caller to judge.
int clsAppProveedoresProveedores::updatePreciosProductosFromLista(int intProveedorId, bool blnActualiza,
                                                                  bool blnActDtos, const QString& strNroLista,
                                                                  int intMoneda, Currency curcotiza, int intActCod)
{
    return preciosProveedor().updatePreciosProductosFromLista(intProveedorId, blnActualiza, blnActDtos, strNroLista,
                                                              intMoneda, curcotiza, intActCod);
}

QString clsAppProveedoresProveedores::GeneraXMLUpdateLista(PriceTable& rs, bool boolActDtos,
                                                           const QStringList& tagForXml,
                                                           const QStringList& tagForRecord)
{
    // A static call, unlike its neighbours: it works from the rs passed in and does not go through
    // preciosProveedor().
    return SupplierPriceUpdate::GeneraXMLUpdateLista(rs, boolActDtos, tagForXml, tagForRecord);
}

// Apart from the discount list the parameters are all Currency, so a wrong order compiles
// silently. The product discounts are numbered one behind the grid's columns: "Dto 1" goes in
// dblDtoProducto and "Dto 5" in dblDtoProducto4.
Currency clsAppProveedoresProveedores::calculaNuevoPrecio(Currency dblPrecioBase, Currency dblRenta,
                                                          const QStringList& arrDtos, Currency dblOtrosDtos,
                                                          Currency dblBonif, Currency dblDtoProducto,
                                                          Currency dblDtoProducto1, Currency dblDtoProducto2,
                                                          Currency dblDtoProducto3, Currency dblDtoProducto4)
{
    return preciosProveedor().calculaNuevoPrecio(dblPrecioBase, dblRenta, arrDtos, dblOtrosDtos, dblBonif,
                                                 dblDtoProducto, dblDtoProducto1, dblDtoProducto2, dblDtoProducto3,
                                                 dblDtoProducto4);
}

void clsAppProveedoresProveedores::leerEcxelPreciosListaMoneda(Currency dblBonif, Currency dblDto, int MonedaId,
                                                               Currency pCotizacion)
{
    preciosProveedor().leerEcxelPreciosListaMoneda(dblBonif, dblDto, MonedaId, pCotizacion);
}

void clsAppProveedoresProveedores::IniciaGrillaProductosActualizarPreciosLista(QTableView* grd, bool moneda,
                                                                               bool recargo)
{
    preciosProveedor().IniciaGrillaProductosActualizarPreciosLista(grd, moneda, recargo);
}

} // namespace qv
