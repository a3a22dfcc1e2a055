// The supplier business object's framework agreements: the customer and product tables of an
// agreement, the lines added by hand, by family or from an Excel sheet, loading, storing,
// deleting, and the lists of the agreement window.
#include "suppliers/clsAppProveedoresProveedores.h"
#include "products/ProductCode.h"

#include "core/Error.h"
#include "core/ExcelConnection.h"
#include "core/Numbers.h"
#include "core/XmlText.h"
#include "core/clsMainFunctions.h"
#include "core/modConect.h"
#include "suppliers/PreciosProveedor.h"
#include "suppliers/TablaProductos.h"

#include <QHeaderView>
#include <QTableView>
#include <QTreeWidget>

namespace qv {

namespace {

// Builds an agreement in two in-memory tables, rsClientesAcuerdo and rsProductos, bound to grids,
// and saves them to the database as XML passed to stored procedures. The two Inicia grid methods
// create the tables and must run before lines are added. Lines typed by hand, taken from a family
// or loaded from a stored agreement pass through addProductosAcuerdoMarco, which keeps one line
// per product. The Excel reading instead fills rsProductos itself, matching codes against
// ImportProductList, so loadListaProductos has to come first; filtrarAcuerdoExcelGuardar then
// narrows the table to the marked lines before saving.
const QString kID = QStringLiteral("ID");
// The mark is 1 on a line meant for the agreement and 0 on one kept in the grid just for
// information, such as a code that was not found. The filter for saving tests this column.
const QString kMarca = QStringLiteral("booActualizada");

QString texto(const QVariant& v) { return v.isNull() ? QString() : CStr(v); }
// Null, invalid and non-numeric text values become 0 instead of reaching CLng, so 0 stands for "no
// id" in the lookups below.
int entero(const QVariant& v) { return v.isNull() || !v.isValid() || (v.typeId() == QMetaType::QString && !IsNumeric(v.toString())) ? 0 : CLng(v); }
QVariant cur(Currency c) { return QVariant::fromValue(c); }
Currency monto(const QVariant& v)
{
    // A missing or unreadable amount comes back as zero, so callers cannot tell it from a real
    // zero. The Excel reading needs that difference and uses its own numero instead.
    if (v.isNull() || !v.isValid()) return Currency();
    if (v.typeId() == QMetaType::QString) {
        Currency c;
        return parseAmount(v.toString(), &c) ? c : Currency();
    }
    return isNumberValue(v) ? Currency::fromVariant(v) : Currency();
}

QString attr(const QString& name, const QString& value)
{
    // The leading space lets attributes be chained straight after the element name; the value is
    // escaped here, so callers pass it raw.
    return QLatin1Char(' ') + name + QStringLiteral("=\"") + xmlEscape(value) + QLatin1Char('"');
}

// An amount as the lists take it: plain digits with a decimal point.
QString numeroXml(const QVariant& v)
{
    if (v.isNull() || !v.isValid()) return QStringLiteral("0");
    if (v.typeId() == QMetaType::QString) {
        // Text is taken as dots for thousands and a comma for decimals: "1.234,50" loses its dot,
        // then the comma turns into a point, giving "1234.50". Text amounts put in the table must
        // therefore use the decimal comma.
        QString s = v.toString().trimmed();
        if (s.isEmpty()) return QStringLiteral("0");
        return s.remove(QLatin1Char('.')).replace(QLatin1Char(','), QLatin1Char('.'));
    }
    if (v.typeId() == QMetaType::Int || v.typeId() == QMetaType::LongLong) return QString::number(v.toLongLong());
    return monto(v).toString();
}

// These titles are also the keys by which rows are filled, formatted and exported, so renaming one
// means changing it in each of those places too. The last three columns stay hidden in the grid:
// the mark, the id of the stored agreement line and the currency id.
const QStringList kProductosCols{kID,
                                 QStringLiteral("Código"),
                                 QStringLiteral("Cod.Proveedor"),
                                 QStringLiteral("Descripción"),
                                 QStringLiteral("Moneda"),
                                 QStringLiteral("P. Moneda"),
                                 QStringLiteral("Cotiz"),
                                 QStringLiteral("Precio"),
                                 QStringLiteral("Dtos.Lista"),
                                 QStringLiteral("P. Lista"),
                                 QStringLiteral("Dtos.Comp"),
                                 QStringLiteral("P. Compra"),
                                 QStringLiteral("Rec"),
                                 QStringLiteral("P. Acuerdo"),
                                 kMarca,
                                 QStringLiteral("amrAcuerdoMarcoRenglonId"),
                                 QStringLiteral("MonedaId")};

} // namespace

void clsAppProveedoresProveedores::IniciaGrillaClientesAcuerdos(QTableView* grd)
{
    // A fresh table replaces the earlier one, so customers gathered before this call are dropped.
    // While this has not run the pointer may be empty, which loadAcuerdo and acuerdoClientesXml
    // allow for but addClienteAcuerdoMarco does not.
    rsClientesAcuerdo = std::make_shared<MemoryTable>(
        QStringList{kID, QStringLiteral("Nombre"), QStringLiteral("CUIT"), QStringLiteral("Dirección")});
    rsClientesAcuerdo->bind(grd, {{QStringLiteral("Nombre"), 4500}, {QStringLiteral("CUIT"), 3000}, {QStringLiteral("Dirección"), 3000}},
                            {kID}, rsClientesAcuerdo->columns(), {}, QStringLiteral("CLIENTES"));
}

void clsAppProveedoresProveedores::IniciaGrillaProductosAcuerdos(QTableView* grd, bool excel)
{
    // Starts from a new table, losing lines added earlier. The other product methods dereference
    // rsProductos without checking it, so this call has to precede them.
    rsProductos = nuevaTablaProductos(kProductosCols);
    QStringList right = kProductosCols;
    QStringList hidden{kID, kMarca, QStringLiteral("amrAcuerdoMarcoRenglonId"), QStringLiteral("MonedaId")};
    // The Excel view hides these columns but they remain in the table: the reading still fills
    // them and acuerdoProductosXml still exports them.
    if (excel)
        hidden << QStringLiteral("P. Moneda") << QStringLiteral("Cotiz") << QStringLiteral("Precio") << QStringLiteral("Dtos.Lista")
               << QStringLiteral("Dtos.Comp");
    enlazarTablaProductos(*rsProductos, grd,
                      {{QStringLiteral("Código"), 700}, {QStringLiteral("Cod.Proveedor"), 900}, {QStringLiteral("Descripción"), 2500},
                       {QStringLiteral("Moneda"), 600}, {QStringLiteral("P. Moneda"), 700}, {QStringLiteral("Cotiz"), 500},
                       {QStringLiteral("Precio"), 700}, {QStringLiteral("Dtos.Lista"), 900}, {QStringLiteral("P. Lista"), 700},
                       {QStringLiteral("Dtos.Comp"), 900}, {QStringLiteral("P. Compra"), 700}, {QStringLiteral("Rec"), 500},
                       {QStringLiteral("P. Acuerdo"), 700}},
                      hidden, kProductosCols, right, QStringLiteral("PRODUCTOS"));
    // The two discount columns are left out because they hold chains of text such as "2,5+", not
    // single amounts.
    for (const char* c : {"P. Moneda", "Cotiz", "Precio", "P. Lista", "P. Compra", "Rec", "P. Acuerdo"})
        rsProductos->setFormat(QString::fromUtf8(c), QStringLiteral("#,##0.00"));
}

void clsAppProveedoresProveedores::addClienteAcuerdoMarco(int cliId)
{
    MemoryTable& t = *rsClientesAcuerdo;
    // Adding a customer already in the table does nothing, and the check comes before the database
    // call so a repeat costs no query.
    for (int i = 0; i < t.RecordCount(); ++i)
        if (entero(t.at(i, kID)) == cliId) return;
    Recordset rs = CallProcedureRecordset(QStringLiteral("getClienteById"), {cliId});
    // An id the database does not know adds no row and raises no error.
    if (rs.RecordCount() == 0) return;
    rs.MoveFirst();
    t.appendRow({{kID, cliId}, {QStringLiteral("Nombre"), texto(rs[QStringLiteral("cliNombre")])},
                 {QStringLiteral("CUIT"), texto(rs[QStringLiteral("cliCuit")])},
                 {QStringLiteral("Dirección"), texto(rs[QStringLiteral("cliDireccion")])}});
}

// Adds a product's line or, if the product is already in the table, overwrites its prices. Either
// way the line ends up marked for saving, and a product therefore has one line however often it is
// added through here.
void clsAppProveedoresProveedores::addProductosAcuerdoMarco(int prodId, int monedaId, const QString& monedaDesc, Currency moneda,
                                                            Currency cotiz, Currency precio, const QString& dtosVta, Currency pVenta,
                                                            Currency rec, Currency pAcuerdo, const QString& dtosComp,
                                                            Currency pCompra)
{
    PriceTable& t = *rsProductos;
    // Holds just what an update may overwrite. The codes, the description and
    // amrAcuerdoMarcoRenglonId are absent, so they survive when an existing line is priced again.
    const QVariantMap valores{{QStringLiteral("Moneda"), monedaDesc}, {QStringLiteral("MonedaId"), monedaId},
                              {QStringLiteral("P. Moneda"), cur(moneda)}, {QStringLiteral("Cotiz"), cur(cotiz)},
                              {QStringLiteral("Precio"), cur(precio)}, {QStringLiteral("Dtos.Lista"), precios::cadenaParaMostrar(dtosVta)},
                              {QStringLiteral("P. Lista"), cur(pVenta)}, {QStringLiteral("Rec"), cur(rec)},
                              {QStringLiteral("P. Acuerdo"), cur(pAcuerdo)},
                              {QStringLiteral("Dtos.Comp"), precios::cadenaParaMostrar(dtosComp)},
                              {QStringLiteral("P. Compra"), cur(pCompra)}, {kMarca, 1}};
    for (int i = 0; i < t.RecordCount(); ++i) {
        // The loop index is a position in the table's current view; rowAt turns it into the row
        // number that at and setAt expect.
        if (entero(t.at(t.rowAt(i), kID)) != prodId) continue;
        for (auto it = valores.begin(); it != valores.end(); ++it) t.setAt(t.rowAt(i), it.key(), it.value());
        // Makes the updated line the current one. loadAcuerdo relies on this when it writes the
        // line id into the current row right after the call.
        t.setPosition(i);
        return;
    }
    Recordset rs = CallProcedureRecordset(QStringLiteral("getProductoById"), {prodId});
    // An unknown product adds nothing and leaves the current row where it was, so a caller must
    // check which product it is on before writing to it.
    if (rs.RecordCount() == 0) return;
    rs.MoveFirst();
    QVariantMap row = valores;
    row.insert(kID, prodId);
    row.insert(QStringLiteral("Código"), texto(rs[QStringLiteral("codigo")]));
    row.insert(QStringLiteral("Cod.Proveedor"), texto(rs[QStringLiteral("prpCodigoProveedor")]));
    row.insert(QStringLiteral("Descripción"), texto(rs[QStringLiteral("prdNombre")]));
    t.addRow(row);
}

// Adds the products of a supplier that match a category, subcategory, class and brand, pricing
// each from its cost, the surcharge and the purchase discount chain. A product already in the
// table is priced again, not duplicated.
void clsAppProveedoresProveedores::addProductosAcuerdoMarcoFlia(int catId, int subCatId, int claId, int marcaId, int provId,
                                                                Currency rec, QString& dtoCompra)
{
    Recordset rs = CallProcedureRecordset(QStringLiteral("getProductosByFliaProvId"), {catId, subCatId, claId, marcaId, provId});
    for (rs.MoveFirst(); !rs.eof(); rs.MoveNext()) {
        precios::Dtos d{monto(rs[QStringLiteral("prpDto")]), monto(rs[QStringLiteral("prpDto1")]), monto(rs[QStringLiteral("prpDto2")]),
                        monto(rs[QStringLiteral("prpDto3")]), monto(rs[QStringLiteral("prpDto4")])};
        const QString dtosLista = precios::cadenaDeDtos(d, false);
        // The cost is the base of the sale price: with a cost of 100 and a rec of 25, the sale
        // price is 100 + 100 * 25 / 100 = 125.00. The same cost is also stored as the list price.
        const Currency n = monto(rs[QStringLiteral("prpPrecioCosto")]);
        // The agreed sale price, and the purchase price from it (as the agreement's family lines go).
        const Currency a = roundAmount(n + precios::divPar(precios::mulPar(n, rec), Currency(100)), 2);
        // With a purchase discount of "0" the purchase price is the plain cost. Otherwise the
        // chain is applied to the sale price: in the example above it starts from 125, not from
        // 100.
        Currency p = n;
        if (dtoCompra != QLatin1String("0")) {
            // The chain must end in a plus sign, so "10" becomes "10+". dtoCompra is a reference,
            // so the caller's string changes as well; the test keeps later rows from adding a
            // second sign.
            if (!dtoCompra.endsWith(QLatin1Char('+'))) dtoCompra += QLatin1Char('+');
            p = Currency::fromDouble(precios::aplicarCadena(a.toDouble(), dtoCompra, 3));
        }
        addProductosAcuerdoMarco(CLng(rs[QStringLiteral("prdProductoId")]), entero(rs[QStringLiteral("prpMonedaId")]),
                                 texto(rs[QStringLiteral("monDescrip")]), monto(rs[QStringLiteral("prpPrecioMoneda")]),
                                 monto(rs[QStringLiteral("prpCotiz")]), monto(rs[QStringLiteral("prpPrecio")]), dtosLista, n, rec, a,
                                 dtoCompra, p);
    }
}

QStringList clsAppProveedoresProveedores::explodeDescuentos(const QString& strDtos) const
{
    return precios::explodeDescuentos(strDtos);
}

// Reads a stored agreement into the object's header fields and adds its lines and customers to the
// current tables. It does not empty those tables, so start from freshly created ones to see just
// this agreement.
void clsAppProveedoresProveedores::loadAcuerdo(int acuerdoId)
{
    Recordset h = CallProcedureRecordset(QStringLiteral("getComprasAcuerdosMarcoById"), {acuerdoId});
    // If the agreement is not found, the header fields keep the values they had before the call.
    if (h.RecordCount() > 0) {
        h.MoveFirst();
        acuAcuerdoId = CLng(h[QStringLiteral("acuAcuerdoId")]);
        proProveedorId = CLng(h[QStringLiteral("proProveedorId")]);
        acuDesc = texto(h[QStringLiteral("acuDesc")]);
        acuFechaInicio = h[QStringLiteral("acuFechaInicio")].toDate();
        acuFechaFin = h[QStringLiteral("acuFechaFin")].toDate();
        acuEstadoId = CLng(h[QStringLiteral("acuEstadoId")]);
    }
    Recordset r = CallProcedureRecordset(QStringLiteral("getComprasAcuerdosMarcoRenglones"), {acuerdoId});
    for (r.MoveFirst(); !r.eof(); r.MoveNext()) {
        // Passes the stored prices through as saved, with no recalculation from today's costs or
        // rates.
        addProductosAcuerdoMarco(CLng(r[QStringLiteral("prdProductoId")]), entero(r[QStringLiteral("amrMonedaId")]),
                                 texto(r[QStringLiteral("monDescrip")]), monto(r[QStringLiteral("amrPrecioMoneda")]),
                                 monto(r[QStringLiteral("amrCotiz")]), monto(r[QStringLiteral("amrPrecio")]),
                                 texto(r[QStringLiteral("amrDtosLista")]), monto(r[QStringLiteral("amrPrecioLista")]),
                                 monto(r[QStringLiteral("amrRec")]), monto(r[QStringLiteral("amrPrecioVenta")]),
                                 texto(r[QStringLiteral("amrDtosComp")]), monto(r[QStringLiteral("amrPrecioCompra")]));
        // The product may have been skipped because it no longer exists, leaving another line
        // current or none. Comparing ids stops this line's id from being written onto a different
        // product.
        if (!rsProductos->eof() && entero(rsProductos->value(kID)) == CLng(r[QStringLiteral("prdProductoId")]))
            rsProductos->setValue(QStringLiteral("amrAcuerdoMarcoRenglonId"), CLng(r[QStringLiteral("amrAcuerdoMarcoRenglonId")]));
    }
    // The customer table is optional here: a window that did not create it still loads the header
    // and the products.
    if (rsClientesAcuerdo) {
        Recordset c = CallProcedureRecordset(QStringLiteral("getComprasAcuerdosMarcoClientes"), {acuerdoId});
        for (c.MoveFirst(); !c.eof(); c.MoveNext()) addClienteAcuerdoMarco(CLng(c[QStringLiteral("cliClienteId")]));
    }
}

QString clsAppProveedoresProveedores::acuerdoClientesXml() const
{
    // No customer table gives an empty string, while a table without rows gives an empty ROOT
    // element, so the stored procedure receives different text in the two cases.
    if (!rsClientesAcuerdo) return QString();
    QString xml = QStringLiteral("<ROOT>");
    for (int i = 0; i < rsClientesAcuerdo->RecordCount(); ++i)
        xml += QStringLiteral("<File") + attr(QStringLiteral("pCliId"), texto(rsClientesAcuerdo->at(i, kID))) + QStringLiteral("/>");
    return xml + QStringLiteral("</ROOT>");
}

QString clsAppProveedoresProveedores::acuerdoProductosXml() const
{
    // Pairs an XML attribute with the column that feeds it. amrAcuerdoMarcoRenglonId is not among
    // them, so lines are identified to the database by product id alone.
    static const QList<QPair<QString, QString>> attrs{
        {QStringLiteral("pProdId"), kID}, {QStringLiteral("vamrPrecioCompra"), QStringLiteral("P. Compra")},
        {QStringLiteral("vamrRec"), QStringLiteral("Rec")}, {QStringLiteral("vamrPrecioVenta"), QStringLiteral("P. Acuerdo")},
        {QStringLiteral("vamrPrecioMoneda"), QStringLiteral("P. Moneda")}, {QStringLiteral("vamrCotiz"), QStringLiteral("Cotiz")},
        {QStringLiteral("vamrPrecio"), QStringLiteral("Precio")}, {QStringLiteral("vamrDtosLista"), QStringLiteral("Dtos.Lista")},
        {QStringLiteral("vamrPrecioLista"), QStringLiteral("P. Lista")}, {QStringLiteral("vamrDtosComp"), QStringLiteral("Dtos.Comp")},
        {QStringLiteral("MonedaId"), QStringLiteral("MonedaId")}};
    const PriceTable& t = *rsProductos;
    QString xml = QStringLiteral("<ROOT>");
    // Goes through the table by position, so a filter set by filtrarAcuerdoExcelGuardar decides
    // which lines are written.
    for (int i = 0; i < t.RecordCount(); ++i) {
        xml += QStringLiteral("<File");
        for (const auto& [a, c] : attrs) {
            // Columns whose title starts with "Dtos" are chains and must skip numeroXml, which
            // would treat a dot in them as a thousands separator. A chain that turns out empty is
            // sent as "0".
            const QVariant v = t.at(t.rowAt(i), c);
            // Discount chains keep their decimals ("2,5+" goes as "2.5+"); amounts go as numbers.
            const QString s = c.startsWith(QLatin1String("Dtos")) ? precios::cadenaParaGuardar(texto(v).trimmed()) : numeroXml(v);
            xml += attr(a, s.isEmpty() ? QStringLiteral("0") : s);
        }
        xml += QStringLiteral("/>");
    }
    return xml + QStringLiteral("</ROOT>");
}

// Stores a new agreement from whatever the two tables hold at this moment. The procedure's answer
// is returned unchanged: a positive number means success, and mensajeAcuerdo with operation 1
// words the rest.
int clsAppProveedoresProveedores::addAcuerdoMarco(int provId, const QString& descrip, const QDate& desde, const QDate& hasta)
{
    Command cmd(MainConnection(), QStringLiteral("addProveedorAcuerdoMarco"));
    cmd.addParameter(QStringLiteral("pProv"), adInteger, adParamInput, 4, provId);
    cmd.addParameter(QStringLiteral("pXMLClientes"), adLongVarWChar, adParamInput, 1073741823, acuerdoClientesXml());
    cmd.addParameter(QStringLiteral("pXMLProductos"), adLongVarWChar, adParamInput, 1073741823, acuerdoProductosXml());
    cmd.addParameter(QStringLiteral("pDesc"), adVarChar, adParamInput, 512, descrip);
    // The dates travel as text in parameters eight characters wide, not as date values.
    cmd.addParameter(QStringLiteral("pFechaInicio"), adVarChar, adParamInput, 8, toYmd(desde));
    cmd.addParameter(QStringLiteral("pFechaFin"), adVarChar, adParamInput, 8, toYmd(hasta));
    return CLng(MainFunctions().GetStoreProcedureRta(cmd));
}

// Sends both tables in full, not just the changes, together with the header and the state. Load
// the agreement and apply edits to the tables before calling; the result is read as in
// addAcuerdoMarco, with operation 2.
int clsAppProveedoresProveedores::updAcuerdoMarco(int acuId, const QString& descrip, const QDate& desde, const QDate& hasta,
                                                  int estadoId)
{
    Command cmd(MainConnection(), QStringLiteral("updProveedorAcuerdoMarco"));
    cmd.addParameter(QStringLiteral("pAcuerdoId"), adInteger, adParamInput, 4, acuId);
    cmd.addParameter(QStringLiteral("pXMLClientes"), adLongVarWChar, adParamInput, 1073741823, acuerdoClientesXml());
    cmd.addParameter(QStringLiteral("pXMLProductos"), adLongVarWChar, adParamInput, 1073741823, acuerdoProductosXml());
    cmd.addParameter(QStringLiteral("pDesc"), adVarChar, adParamInput, 512, descrip);
    cmd.addParameter(QStringLiteral("pFechaInicio"), adVarChar, adParamInput, 8, toYmd(desde));
    cmd.addParameter(QStringLiteral("pFechaFin"), adVarChar, adParamInput, 8, toYmd(hasta));
    cmd.addParameter(QStringLiteral("pEstado"), adInteger, adParamInput, 4, estadoId);
    return CLng(MainFunctions().GetStoreProcedureRta(cmd));
}

// Needs the id alone and leaves the in-memory tables and header fields as they are. Its result
// goes with the delete wording of mensajeAcuerdo.
int clsAppProveedoresProveedores::deleteAcuerdoMarco(int acuerdoId)
{
    Command cmd(MainConnection(), QStringLiteral("deleteProveedorAcuerdoMarco"));
    cmd.addParameter(QStringLiteral("pAcuerdoId"), adInteger, adParamInput, 4, acuerdoId);
    return CLng(MainFunctions().GetStoreProcedureRta(cmd));
}

// Turns a procedure's answer into the text for the user. Operation 1 is adding and 2 updating;
// other values are worded as deleting.
QString clsAppProveedoresProveedores::mensajeAcuerdo(int code, int operacion)
{
    if (code > 0)
        return operacion == 1 ? QStringLiteral("Acuerdo cargado")
                              : (operacion == 2 ? QStringLiteral("Acuerdo actualizado") : QStringLiteral("Acuerdo eliminado"));
    QString detalle;
    switch (code) {
    case -2: detalle = QStringLiteral("Un presupuesto, una nota de pedido o una orden de compra usa el acuerdo."); break;
    case -3: detalle = QStringLiteral("El acuerdo ya no existe."); break;
    case -4: detalle = QStringLiteral("El acuerdo no tiene productos, o uno de ellos ya no existe."); break;
    case -20: detalle = QStringLiteral("No tiene permiso para esta operación."); break;
    // Zero and codes not listed here have no detail, so the user sees just the general sentence
    // for the operation.
    default: break;
    }
    const QString base = operacion == 1 ? QStringLiteral("Error en la carga del acuerdo")
                                        : (operacion == 2 ? QStringLiteral("Error al actualizado del acuerdo")
                                                          : QStringLiteral("Error al eliminar el acuerdo"));
    return detalle.isEmpty() ? base : base + QLatin1Char('\n') + detalle;
}

QString clsAppProveedoresProveedores::getAcuerdoNombreById(const QVariant& acuId)
{
    // A null or non-numeric id is looked up as 0, and an agreement that is not found yields an
    // empty name instead of an error.
    Recordset rs = CallProcedureRecordset(QStringLiteral("getComprasAcuerdosMarcoById"), {entero(acuId)});
    if (rs.RecordCount() == 0) return QString();
    rs.MoveFirst();
    return texto(rs[QStringLiteral("acuDesc")]);
}

// Shared by the three list methods, which differ in procedure and arguments. The procedure must
// return acuAcuerdoId, proNombre, acuDesc, acuFechaInicio and Estado, since the columns are filled
// from those names.
void clsAppProveedoresProveedores::llenarListaAcuerdos(QTreeWidget* lv, const QString& procedure, const QVariantList& args)
{
    lv->clear();
    lv->setColumnCount(5);
    lv->setHeaderLabels({QStringLiteral("Nro"), QStringLiteral("Proveedor"), QStringLiteral("Nombre"), QStringLiteral("Fecha"),
                         QStringLiteral("Estado")});
    const int widths[] = {1000, 3000, 3000, 1200, 1200};
    // The widths are divided down to pixels with integer division, so 1000 becomes 66 and 3000
    // becomes 200.
    for (int i = 0; i < 5; ++i) lv->setColumnWidth(i, widths[i] / 15);
    lv->setRootIsDecorated(false);
    lv->setAllColumnsShowFocus(true);
    Recordset rs = CallProcedureRecordset(procedure, args);
    for (rs.MoveFirst(); !rs.eof(); rs.MoveNext()) {
        // Giving the tree as parent both appends the item and hands over its ownership; the clear
        // at the top deletes the items of the previous fill.
        auto* it = new QTreeWidgetItem(lv);
        const QString id = texto(rs[QStringLiteral("acuAcuerdoId")]);
        // The item's key carries a prefix, so agreement 12 shows "12" but stores "AM-12". Code
        // reading the selection must strip the prefix to get the id.
        it->setData(0, Qt::UserRole, QStringLiteral("AM-") + id);
        it->setText(0, id);
        it->setText(1, texto(rs[QStringLiteral("proNombre")]));
        it->setText(2, texto(rs[QStringLiteral("acuDesc")]));
        it->setText(3, formatDate(rs[QStringLiteral("acuFechaInicio")].toDate()));
        it->setText(4, texto(rs[QStringLiteral("Estado")]));
        it->setTextAlignment(3, Qt::AlignRight | Qt::AlignVCenter);
        it->setTextAlignment(4, Qt::AlignRight | Qt::AlignVCenter);
    }
    // Selects the first agreement so the list has a current item; an empty list is left without
    // one.
    if (lv->topLevelItemCount() > 0) lv->setCurrentItem(lv->topLevelItem(0));
}

void clsAppProveedoresProveedores::IniciaListAcuerdosMarcos(QTreeWidget* lv)
{
    llenarListaAcuerdos(lv, QStringLiteral("getComprasAcuerdosMarco"), {});
}

void clsAppProveedoresProveedores::IniciaListAcuerdosMarcosPrvId(QTreeWidget* lv, int proveedorId)
{
    llenarListaAcuerdos(lv, QStringLiteral("getComprasAcuerdosMarcoByPrvId"), {proveedorId, 0});
}

void clsAppProveedoresProveedores::IniciaListAcuerdosMarcosCliId(QTreeWidget* lv, int clienteId)
{
    llenarListaAcuerdos(lv, QStringLiteral("getComprasAcuerdosMarcoByCliId"), {clienteId});
}

// --- Import from Excel ------------------------------------------------------------------------

void clsAppProveedoresProveedores::loadListaProductos(int proveedorId)
{
    // Refills the list the Excel reading searches. The existeProducto methods return positions in
    // it, so an index obtained before this call must not be used afterwards.
    ImportProductList.clear();
    Recordset rs = CallProcedureRecordset(QStringLiteral("getProductosProveedorTodosLosEstadosALL"), {proveedorId});
    for (rs.MoveFirst(); !rs.eof(); rs.MoveNext()) {
        ImportProduct p;
        p.prdProductoId = CLng(rs[QStringLiteral("prdProductoId")]);
        p.codigoProveedor = texto(rs[QStringLiteral("prpCodigoProveedor")]).trimmed();
        p.codigo = products::productCode(rs[QStringLiteral("prdCodigo")], rs[QStringLiteral("prdNroCodigo")]);
        p.nombre = texto(rs[QStringLiteral("prdNombre")]).trimmed();
        p.costo = texto(rs[QStringLiteral("prpPrecioCosto")]);
        // Disabled products are kept with their flag so the reading can report them as FINALIZADO
        // instead of as not found.
        p.deshabilitado = entero(rs[QStringLiteral("prdDeshabilitar")]);
        ImportProductList.append(p);
    }
}

// Codes are compared normalised on both sides (the zeros after the letters dropped), letter case
// ignored.
int clsAppProveedoresProveedores::existeProductoByCodProvee(const QString& codigo) const
{
    // The sought code is normalised once, before the loop. The result is the position of the first
    // match in ImportProductList, or -1.
    const QString c = MainFunctions().CodigoSinCeros(codigo.trimmed());
    for (int i = 0; i < ImportProductList.size(); ++i)
        if (!ImportProductList.at(i).codigoProveedor.isEmpty()
            && precios::mismoCodigo(MainFunctions().CodigoSinCeros(ImportProductList.at(i).codigoProveedor), c))
            return i;
    return -1;
}

int clsAppProveedoresProveedores::existeProductoByCodInt(const QString& codigo) const
{
    const QString c = MainFunctions().CodigoSinCeros(codigo.trimmed());
    for (int i = 0; i < ImportProductList.size(); ++i)
        if (precios::mismoCodigo(MainFunctions().CodigoSinCeros(ImportProductList.at(i).codigo), c)) return i;
    return -1;
}

// Reads an agreement sheet into rsProductos, replacing its contents, and returns three counts.
// Column A holds the supplier's code, B the internal code, C the currency, D the purchase price, E
// the agreed price and F the rec. Notices for the user gather in avisosLectura.
void clsAppProveedoresProveedores::leerEcxelAcuerdo(const QString& hoja, const QString& archivo, int& encontrados,
                                                    int& finalizados, int& noEncontrados)
{
    PriceTable& t = *rsProductos;
    // A filter left from an earlier save is removed first, so the new rows are not hidden and
    // position and row number agree.
    t.clearFilter();
    t.clear();
    encontrados = finalizados = noEncontrados = 0;
    avisosLectura.clear();
    try {
        ExcelWorkbook wb;
        wb.open(archivo);
        const ExcelWorkbook::Cells s = wb.readCells(hoja);
        // The cells are already copied into s, so the workbook is closed before the rows are
        // worked through and stays closed if a row raises an error.
        wb.close();
        // One line per product: a product listed again replaces its earlier line.
        QHash<int, int> posDeProducto;
        // Remembers the rate of a currency once fetched, so a long sheet asks for it once per
        // currency and its rows share the same value.
        QHash<int, Currency> tasas;
        const int ultima = s.lastRow();
        // Starts at row 2, leaving the first row for headings. The loop has no upper limit of its
        // own; the row with both codes blank ends it.
        for (int r = 2;; ++r) {
            const QVariant a = s.cell(r, 1), b = s.cell(r, 2);
            // If row 5 is blank and the sheet's last row is 9, the notice names rows 6 to 9; if
            // the last row is 6, it names that one alone. Ending past the last row gives no
            // notice.
            if (precios::codigoDeCelda(a).isEmpty() && precios::codigoDeCelda(b).isEmpty()) {
                // The reading ends at the first row without codes; rows below it are not read.
                if (r < ultima)
                    avisosLectura << QStringLiteral("La lectura terminó en la fila %1, que está vacía: ").arg(r)
                                         + (r + 1 == ultima ? QStringLiteral("la fila %1 no se leyó.").arg(ultima)
                                                            : QStringLiteral("las filas %1 a %2 no se leyeron.").arg(r + 1).arg(ultima));
                break;
            }
            // The code as the workbook wrote it ("P-03") names the row in messages; the one sought
            // drops its zeros ("P-3").
            QString escrito = precios::codigoDeCelda(a);
            QString codigo = MainFunctions().CodigoSinCeros(escrito);
            int i;
            // The internal code is consulted just when the supplier's code is blank. A supplier
            // code that matches nothing counts as not found even if column B holds a known code.
            if (codigo.isEmpty()) {
                escrito = precios::codigoDeCelda(b);
                codigo = MainFunctions().CodigoSinCeros(escrito);
                i = existeProductoByCodInt(codigo);
            } else {
                i = existeProductoByCodProvee(codigo);
            }
            if (i < 0) {
                // The line is shown so the user can see which code failed, but with id 0 and mark
                // 0 it is left out when the table is filtered for saving.
                t.addRow({{kID, 0}, {QStringLiteral("Código"), codigo}, {QStringLiteral("Descripción"), QStringLiteral("NO ENCONTRADO")},
                             {kMarca, 0}});
                ++noEncontrados;
                continue;
            }
            const ImportProduct& p = ImportProductList.at(i);
            const QString mon = s.cell(r, 3).isNull() ? QString() : s.cell(r, 3).toString();
            // The currency codes must match exactly, capitals included. A blank cell or other text
            // leaves the row in pesos, with id 0.
            int monId = 0;
            QString monDesc = QStringLiteral("PESOS");
            if (mon == QLatin1String("USD")) { monId = 1; monDesc = QStringLiteral("DOLAR"); }
            else if (mon == QLatin1String("EUR")) { monId = 2; monDesc = QStringLiteral("EURO"); }
            else if (mon == QLatin1String("REL")) { monId = 3; monDesc = QStringLiteral("REAL"); }
            QVariantMap row{{kID, p.prdProductoId}, {QStringLiteral("Código"), p.codigo}, {QStringLiteral("Cod.Proveedor"), p.codigoProveedor},
                            {QStringLiteral("Descripción"), p.nombre}, {QStringLiteral("MonedaId"), monId},
                            {QStringLiteral("Moneda"), monDesc}};
            // Separates a blank cell, which is a valid zero, from text that is not a number, which
            // clears ok. Text amounts are accepted if parseSheetAmount can read them.
            auto numero = [&](int col, bool* ok) -> Currency {
                const QVariant v = s.cell(r, col);
                *ok = true;
                if (v.isNull()) return Currency();
                if (isNumberValue(v)) return Currency::fromVariant(v);
                Currency c;
                if (v.typeId() == QMetaType::QString && parseSheetAmount(v.toString(), &c)) return c;
                *ok = false;
                return Currency();
            };
            bool okD = true;
            const Currency d = numero(4, &okD);
            // When D is text that is not a number, the price columns are not filled and E and F
            // are not examined; the row still enters the grid with its product and currency.
            if (okD) {
                bool okE = true, okF = true;
                const Currency e = numero(5, &okE), f = numero(6, &okF);
                // A bad value in E or F stops the whole reading, unlike one in D. If both are bad,
                // the message names E.
                if (!okE || !okF)
                    throw Error(13, QStringLiteral("El valor de la columna %1 de la fila %2 de la hoja no es un número.")
                                        .arg(okE ? QStringLiteral("F") : QStringLiteral("E"))
                                        .arg(r));
                // A negative price is no price: the row is named and left out of the agreement.
                if (d < Currency() || e < Currency()) {
                    avisosLectura << QStringLiteral("La fila %1 (código %2) tiene un precio negativo (%3): no se guardará.")
                                         .arg(r)
                                         .arg(escrito.trimmed(), formatNumber(d < Currency() ? d : e, 2));
                    // Skipping here keeps the row out of the grid and out of the three counts. An
                    // earlier line for the same product is not replaced either and remains valid.
                    continue;
                }
                const QString dd = formatNumber(d, 2);
                // The price in D fills three columns unchanged, without applying the exchange
                // rate. The amounts are stored as formatted text, which numeroXml converts back
                // when saving.
                row.insert(QStringLiteral("P. Moneda"), dd);
                row.insert(QStringLiteral("Precio"), dd);
                row.insert(QStringLiteral("P. Compra"), dd);
                // The currency's current rate (1 for pesos), not 0.
                if (!tasas.contains(monId)) tasas.insert(monId, monId == 0 ? Currency(1) : getCotizacionByMonedaId(monId));
                row.insert(QStringLiteral("Cotiz"), cur(tasas.value(monId)));
                row.insert(QStringLiteral("Dtos.Lista"), QStringLiteral("0"));
                row.insert(QStringLiteral("Dtos.Comp"), QStringLiteral("0"));
                // The list price comes from the product's current cost, not from the sheet.
                row.insert(QStringLiteral("P. Lista"), p.costo);
                row.insert(QStringLiteral("Rec"), formatNumber(f, 2));
                row.insert(QStringLiteral("P. Acuerdo"), formatNumber(e, 2));
            }
            // A disabled product stays visible with its prices, but FINALIZADO replaces its name
            // and the mark of 0 keeps it from being saved.
            if (p.deshabilitado != 0) {
                row.insert(QStringLiteral("Descripción"), QStringLiteral("FINALIZADO"));
                row.insert(kMarca, 0);
                ++finalizados;
            } else {
                row.insert(kMarca, 1);
                ++encontrados;
            }
            // Looks up by product id, so a repeat is caught even if one row used the supplier's
            // code and the other the internal one. The current row is already counted: a product
            // on rows 2 and 7 takes encontrados from 1 to 2 and the correction brings it back to
            // 1.
            const auto prev = posDeProducto.constFind(p.prdProductoId);
            if (prev != posDeProducto.constEnd()) {
                // The later row wins: the earlier line stays in the grid, unmarked, for the count.
                if (entero(t.at(prev.value(), kMarca)) == 1) --encontrados;
                else --finalizados;
                t.setAt(prev.value(), kMarca, 0);
                t.setAt(prev.value(), QStringLiteral("Descripción"), QStringLiteral("REPETIDO"));
            }
            // Points the product at its newest line. On a third appearance the correction then
            // falls on the second line, not on the first, whose mark is already 0 and would be
            // counted wrongly.
            posDeProducto.insert(p.prdProductoId, t.addRow(row));
        }
        t.setPosition(0);
    } catch (const Error&) {
        // A failed reading leaves nothing half done: rows, notices and counts are emptied before
        // the error goes on to the caller, so a partial sheet cannot be saved as an agreement.
        t.clear();
        avisosLectura.clear();
        encontrados = finalizados = noEncontrados = 0;
        throw;
    }
}

void clsAppProveedoresProveedores::filtrarAcuerdoExcelGuardar()
{
    // Call this after reading the sheet and before storing. It leaves the lines marked 1, dropping
    // those shown as NO ENCONTRADO, FINALIZADO or REPETIDO; the next reading removes the filter.
    rsProductos->setFilter(QStringLiteral("booActualizada"), 1);
}

} // namespace qv
