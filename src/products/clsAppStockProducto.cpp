#include "products/clsAppStockProducto.h"
#include "core/clsMainFunctions.h"
#include "core/modConect.h"

#include <QLineEdit>

namespace qv {

namespace {

// The first column of the first row of a count procedure; 0 when it returns no row.
int firstCount(const QString& procedure, int id)
{
    Recordset rs = CallProcedureRecordset(procedure, {id});
    const int n = rs.RecordCount() > 0 ? rs.at(0, 0).toInt() : 0;
    rs.close();
    return n;
}

void exec(const char* procedure, const QVariantList& args)
{
    CallProcedureExecute(QString::fromLatin1(procedure), args);
}

// Reads a record's text columns into boxes, trimmed; a null column leaves its box untouched.
void fillBoxes(const QString& procedure, int id, std::initializer_list<std::pair<const char*, QLineEdit*>> boxes)
{
    Recordset rs = CallProcedureRecordset(procedure, {id});
    if (rs.RecordCount() == 0) return;
    for (const auto& [column, box] : boxes) {
        const QVariant v = rs[QString::fromLatin1(column)];
        if (!v.isNull()) box->setText(v.toString().trimmed());
    }
    rs.close();
}

} // namespace

// --- Rubros ----------------------------------------------------------------------------------

void clsAppStockProducto::addRubro(const QString& name, const QString& code) { exec("addRubro", {name, code}); }

void clsAppStockProducto::updateRubro(int id, const QString& name, const QString& code)
{
    exec("updateRubro", {id, name, code});
}

void clsAppStockProducto::setRubroToEdit(int id, QLineEdit* txtCod, QLineEdit* txtNombre)
{
    fillBoxes(QStringLiteral("getRubroById"), id, {{"catCod", txtCod}, {"catDescripcion", txtNombre}});
}

int clsAppStockProducto::checkRubroDelete(int id) { return firstCount(QStringLiteral("getQtyProductosByRubro"), id); }

void clsAppStockProducto::deleteRubro(int id) { exec("deleteRubro", {id}); }

// --- Sub-categories --------------------------------------------------------------------------

int clsAppStockProducto::addSubCategoria(const QString& name, const QString& nomProd, int rubroId)
{
    Command cmd(MainConnection(), QStringLiteral("addSubCategoria"));
    cmd.addParameter(QStringLiteral("scaDescripcion"), adVarChar, adParamInput, 100, name);
    cmd.addParameter(QStringLiteral("scaNomProd"), adVarChar, adParamInput, 100, nomProd);
    cmd.addParameter(QStringLiteral("catCategoriaId"), adInteger, adParamInput, 0, rubroId);
    return MainFunctions().GetStoreProcedureRta(cmd).toInt();
}

int clsAppStockProducto::updateCategoria(int id, const QString& name, const QString& nomProd)
{
    Recordset rs = CallProcedureRecordset(QStringLiteral("getProductosByCatSubCatId"), {id});
    const QString productos = MainFunctions().GeneraXMLRS(rs, {QStringLiteral("ProdId")}, {QStringLiteral("prdProductoId")});
    rs.close();

    // The list goes whole, however many products the sub-category holds.
    Command cmd(MainConnection(), QStringLiteral("updateSubCategoria"));
    cmd.addParameter(QStringLiteral("intId"), adInteger, adParamInput, 0, id);
    cmd.addParameter(QStringLiteral("strDesc"), adVarChar, adParamInput, 100, name);
    cmd.addParameter(QStringLiteral("strNom"), adVarChar, adParamInput, 100, nomProd);
    cmd.addParameter(QStringLiteral("ProductosXML"), adLongVarWChar, adParamInput, int(productos.size()), productos);
    return MainFunctions().GetStoreProcedureRta(cmd).toInt();
}

void clsAppStockProducto::setCateToEdit(int id, QLineEdit* txtName, QLineEdit* txtNomProd)
{
    fillBoxes(QStringLiteral("getSubCateById"), id, {{"scaDescripcion", txtName}, {"scaNomProd", txtNomProd}});
}

int clsAppStockProducto::checkSubCateDelete(int id) { return firstCount(QStringLiteral("getQtyProductosBySubCate"), id); }

void clsAppStockProducto::deleteCategoria(int id) { exec("deleteCategoria", {id}); }

// --- Classifications -------------------------------------------------------------------------

void clsAppStockProducto::addClasificacion(const QString& name, const QString& nomProd, int subCategoriaId)
{
    exec("addClasificacion", {name, nomProd, subCategoriaId});
}

void clsAppStockProducto::updateClasif(int id, const QString& name, const QString& nomProd)
{
    exec("updateClasificacion", {id, name, nomProd});
}

void clsAppStockProducto::setClasifToEdit(int id, QLineEdit* txtName, QLineEdit* txtNomProd)
{
    fillBoxes(QStringLiteral("getClasifById"), id, {{"claDescripcion", txtName}, {"claNomProd", txtNomProd}});
}

int clsAppStockProducto::checkClasifDelete(int id)
{
    int result = 0;
    Recordset qty = CallProcedureRecordset(QStringLiteral("getQtyProductosByClasif"), {id});
    if (qty.RecordCount() == 0) return result;
    qty.close();
    // Every product is asked, to the last.
    Recordset rs = CallProcedureRecordset(QStringLiteral("getProductosByClasifId"), {id});
    for (rs.MoveFirst(); !rs.eof(); rs.MoveNext())
        if (checkProductDelete(rs[QStringLiteral("prdProductoId")].toInt()) != 0) result = 1;
    rs.close();
    return result;
}

void clsAppStockProducto::deleteClasificacion(int id) { exec("deleteClasificacion", {id}); }

int clsAppStockProducto::checkProductDelete(int productId)
{
    static const char* const procedures[] = {"getProductInFactutaCompra", "getProductInFactutaVenta",
                                             "getProductInOrdenCompra",   "getProductInOrdenVenta",
                                             "getProductInRemitoCompra",  "getProductInRemitoVenta"};
    for (const char* p : procedures)
        if (firstCount(QString::fromLatin1(p), productId) > 0) return 1;
    return 0;
}

// --- Brands, lines, units --------------------------------------------------------------------

void clsAppStockProducto::addMarca(const QString& name) { exec("addMarca", {name}); }

void clsAppStockProducto::updateMarca(int id, const QString& name) { exec("updateMarca", {id, name}); }

void clsAppStockProducto::setMarcaToEdit(int id, QLineEdit* txtName)
{
    fillBoxes(QStringLiteral("getMarcaById"), id, {{"marDescripcion", txtName}});
}

int clsAppStockProducto::checkMarcaDelete(int id) { return firstCount(QStringLiteral("getQtyProductosByMarca"), id); }

void clsAppStockProducto::deleteMarca(int id) { exec("deleteMarca", {id}); }

// The brand id travels whole (32 bits): a line always reaches its brand.
void clsAppStockProducto::addLinea(int marcaId, const QString& name) { exec("addLinea", {name, marcaId}); }

void clsAppStockProducto::updateLinea(int id, const QString& name) { exec("updateLinea", {id, name}); }

int clsAppStockProducto::checkLineaDelete(int id) { return firstCount(QStringLiteral("getQtyProductosByLineaId"), id); }

void clsAppStockProducto::deleteLinea(int id) { exec("deleteLinea", {id}); }

void clsAppStockProducto::addUnidad(const QString& name) { exec("addUnidad", {name}); }

int clsAppStockProducto::checkUnidadDelete(int id) { return firstCount(QStringLiteral("getQtyProductosByUnid"), id); }

void clsAppStockProducto::deleteUnidad(int id) { exec("deleteUnidad", {id}); }

// --- Warehouses ------------------------------------------------------------------------------

int clsAppStockProducto::checkDepositoDelete(int id) { return firstCount(QStringLiteral("getQtyProductosByDeposito"), id); }

void clsAppStockProducto::deleteDeposito(int id) { exec("deleteDeposito", {id}); }

} // namespace qv
