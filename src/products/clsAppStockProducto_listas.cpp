// Price lists, seller catalogues and the price query by supplier: the members of the product
// business object that hold them in memory and store them.
#include "products/clsAppStockProducto.h"

#include "core/Error.h"
#include "core/MessageBox.h"
#include "core/InputBoxes.h"
#include "core/Numbers.h"
#include "core/ProgressDialog.h"
#include "core/Session.h"
#include "core/XmlText.h"
#include "core/clsMainFunctions.h"
#include "core/modConect.h"
#include "products/clsCalculoPrecios.h"

#include <algorithm>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMap>
#include <QProgressBar>
#include <QTableView>

namespace qv {

namespace {

QMetaType tInt() { return QMetaType::fromType<int>(); }
QMetaType tText() { return QMetaType::fromType<QString>(); }
QMetaType tMoney() { return QMetaType::fromType<Currency>(); }
QMetaType tBool() { return QMetaType::fromType<bool>(); }
QMetaType tValue() { return QMetaType::fromType<QVariant>(); }
QVariant money(Currency c) { return QVariant::fromValue(c); }

// These texts are both the column headings and the keys by which col() finds a field. Changing one
// here changes it everywhere, but a caller that passes a column name, as to editaCeldaLista, has
// to use the same text.
const QString cID = QStringLiteral("ID");
const QString cCodigo = QStringLiteral("Código");
const QString cDescripcion = QStringLiteral("Descripción");
const QString cBase = QStringLiteral("Precio Base");
const QString cPrecioDto = QStringLiteral("Precio C/DTO");
const QString cDto = QStringLiteral("Dto.");
const QString cRec = QStringLiteral("Rec.");
const QString cCom = QStringLiteral("Com.");
const QString cPrecio = QStringLiteral("Precio");
const QString cPrecioCI = QStringLiteral("Precio C/I");
const QString cFijo = QStringLiteral("Fijo");
const QString cIva = QStringLiteral("IvaId");

// Turns a missing column into error 3265 that names it, so a negative index never reaches
// Recordset::at or setAt.
int col(const Recordset& rs, const QString& name)
{
    const int c = rs.fieldIndex(name);
    if (c < 0) throw Error(3265, QStringLiteral("No se encontró el campo \"%1\".").arg(name));
    return c;
}

// Looks the name up again on each call, which keeps callers independent of the order in which a
// procedure returns its fields.
QVariant field(const Recordset& rs, int row, const char* name) { return rs.at(row, col(rs, QLatin1String(name))); }

// No rows, no fields and a null value all come back as 0, so a caller cannot tell them from a real
// zero.
int firstInt(const QString& procedure, const QVariantList& args)
{
    Recordset rs = CallProcedureRecordset(procedure, args);
    if (rs.RecordCount() == 0 || rs.fieldCount() == 0) return 0;
    const QVariant v = rs.at(0, 0);
    return v.isNull() ? 0 : CLng(v);
}

// The first value of a prepared command's answer as a whole number (null: 0).
int answer(Command& cmd)
{
    const QVariant v = MainFunctions().GetStoreProcedureRta(cmd);
    return v.isNull() ? 0 : CLng(v);
}

// Expected count n, k rows done: the boxes, the bar (k*100/n capped at 100; 100 once a row came
// when nothing was expected) and the progress dialog; lets pending events through.
void avanzar(const clsAppStockProducto::Progreso& p, int n, int k)
{
    if (p.txtAgregados) p.txtAgregados->setText(QString::number(k));
    if (p.ProgressBar1) {
        // With n = 40 and k = 10 the bar shows 25; with n = 3 and k = 1 the 33.33 is cut to 33. If
        // more rows come than were counted, say 5 of 4, the 125 is held to 100.
        const double v = n > 0 ? std::min(100.0, double(k) * 100.0 / double(n)) : 100.0;
        p.ProgressBar1->setValue(int(v));
    }
    if (p.dialogo) {
        // The expected count comes from a separate query and can fall short of the rows that
        // arrive, so the total grows with k rather than letting the step pass it.
        if (p.dialogo->total() < k) p.dialogo->setTotal(k);
        p.dialogo->step(k);
    } else {
        // Without a dialog, pending events are processed here so that the text boxes and the bar
        // repaint during the loop.
        QApplication::processEvents();
    }
}

// Announces the expected count before the rows are fetched. Both targets are optional, as in
// avanzar.
void empezar(const clsAppStockProducto::Progreso& p, int n)
{
    if (p.txtCantProd) p.txtCantProd->setText(QString::number(n));
    if (p.dialogo) p.dialogo->setTotal(n);
}

} // namespace

// --- Price lists ---------------------------------------------------------------------------

Currency clsAppStockProducto::precioLista(Currency base, Currency dto, Currency rec, bool redondear)
{
    // Each step exact, rounded once: to the cent, or held to the four stored decimals.
    const int dec = redondear ? 2 : 4;
    // The discount comes off first and the surcharge is applied to what is left: 100 with 10 and 5
    // gives 90, then 94.50. The same number of decimals goes to both steps, so with redondear the
    // discounted amount is already in cents when the surcharge is added.
    return clsCalculoPrecios::masPorcentaje(clsCalculoPrecios::menosPorcentaje(base, dto, dec), rec, dec);
}

// Run after a cell of the row has been typed into: it rereads that cell as an amount, stores it as
// money and works out the other price columns again. D and R are the rates used when the row has
// none of its own. A row out of range is ignored.
void clsAppStockProducto::editaCeldaLista(int row, const QString& column, Currency D, Currency R)
{
    if (!rsProductos || row < 0 || row >= rsProductos->RecordCount()) return;
    Recordset& rs = *rsProductos;
    const int c = col(rs, column);
    // Read by the rule of every typed amount: a lone point is the decimal comma, "1.000,50" as typed.
    const QString typed = typedNumberText(CStr(rs.at(row, c)).trimmed(), NumberDecimals);
    // Text that cannot be read as an amount counts as zero, so a cleared rate cell simply means no
    // rate.
    Currency valor;
    if (!parseAmount(typed, &valor)) valor = Currency();
    // Has to be written back before the calculation, because the rates are read from the row again
    // further down and must be found there as money, not as typed text.
    rs.setAt(row, c, money(valor));
    const int cd = col(rs, cDto), cr = col(rs, cRec), cf = col(rs, cFijo), cb = col(rs, cBase), cpd = col(rs, cPrecioDto),
              cp = col(rs, cPrecio), cci = col(rs, cPrecioCI), cid = col(rs, cID);
    // Typing a rate takes the row out of the fixed state, so its price follows the rates from here
    // on. Editing the commission leaves the mark as it is.
    if (column == cRec || column == cDto) rs.setAt(row, cf, false);
    const Currency B = CCur(rs.at(row, cb));
    Currency precio;
    if (column != cPrecio) {
        const Currency d = CCur(rs.at(row, cd)), r = CCur(rs.at(row, cr));
        // Zero in both rates and no fixed mark means that the row follows D and R. One rate other
        // than zero is enough to leave D and R out altogether; they are not combined with the
        // row's own.
        if (d.isZero() && r.isZero() && !rs.at(row, cf).toBool()) {
            precio = precioLista(B, D, R, false); // a list-derived row
        } else {
            precio = precioLista(B, d, r, false); // its own discount and surcharge, or fixed
        }
        // Precio C/DTO equals the final price only in a row that follows D and R; otherwise it
        // shows the base. With base 200 and D = 10, both columns read 180. If the row has its own
        // discount of 5, Precio C/DTO reads 200 and Precio 190.
        rs.setAt(row, cpd, money(d.isZero() && r.isZero() && !rs.at(row, cf).toBool() ? precio : B));
        rs.setAt(row, cp, money(precio));
    } else {
        precio = valor;
        // A typed price stands by itself: the row is marked fixed and its rates go to zero. The
        // mark is what keeps it apart from a row that follows D and R, which has zero rates too.
        rs.setAt(row, cf, true);
        rs.setAt(row, cr, money(Currency()));
        rs.setAt(row, cd, money(Currency()));
        rs.setAt(row, cpd, money(precio));
    }
    // Done last for both branches, since the price with taxes depends on the final price whichever
    // way it was reached.
    rs.setAt(row, cci, money(getPrecioConImpProducto(rs.at(row, cid).toInt(), 1, precio)));
}

// Adds one row with its prices already worked out; nothing is calculated here, and a product
// already in the list is not looked for. getExistProducById is the test for that.
void clsAppStockProducto::addProductoLista(int id, const QString& codigo, const QString& nombre, Currency dto,
                                           Currency rec, Currency com, Currency precioBase, Currency precioDto,
                                           Currency precio, Currency precioCI, int fijo, int ivaId)
{
    // With a null grid the rows are simply held in memory, so products can be added before a
    // window has set up its table.
    if (!tablaLista) IniciaGrillaProductosLista(nullptr);
    tablaLista->addRow({{cID, id},
                        {cCodigo, codigo},
                        {cDescripcion, nombre},
                        {cDto, money(dto)},
                        {cRec, money(rec)},
                        {cCom, money(com)},
                        {cBase, money(precioBase)},
                        {cPrecioDto, money(precioDto)},
                        {cPrecio, money(precio)},
                        {cPrecioCI, money(precioCI)},
                        {cFijo, fijo != 0},
                        {cIva, ivaId}});
}

// The result is the procedure's first value, with 0 also standing for an empty or null answer.
int clsAppStockProducto::deleteCatalogo(int id) { return firstInt(QStringLiteral("deletCatalogos"), {id}); }

// Sends the header fields alone: name, rates, commission and rounding. The rows in memory and the
// pending deletions are left out; updateCatalogo is the call that sends those.
int clsAppStockProducto::addupdateCatalogo(int id, const QString& nombre, Currency dto, Currency recargo,
                                           Currency comision, int redondea)
{
    Command cmd(MainConnection(), QStringLiteral("updateCatalogoHeader"));
    cmd.addParameter(QStringLiteral("intCat"), adInteger, adParamInput, 4, id);
    cmd.addParameter(QStringLiteral("strNombre"), adLongVarWChar, adParamInput, 100, nombre);
    cmd.addParameter(QStringLiteral("dto"), adCurrency, adParamInput, 8, money(dto));
    cmd.addParameter(QStringLiteral("recargo"), adCurrency, adParamInput, 8, money(recargo));
    cmd.addParameter(QStringLiteral("comision"), adCurrency, adParamInput, 8, money(comision));
    cmd.addParameter(QStringLiteral("intredondea"), adInteger, adParamInput, 4, redondea);
    return answer(cmd);
}

// The list is created when nothing has been deleted yet, so the writer always has a recordset to
// work on. Only ProductoId is written; the CatalogoId kept beside it is not sent.
QString clsAppStockProducto::PriceListDeletedRowsXml()
{
    if (!rsProdListaDel) IniciaRsProdListaDelete();
    return MainFunctions().GeneraXML(*rsProdListaDel, {QStringLiteral("ProductoId")}, {QStringLiteral("ProductoId")});
}

// Without rows it returns a bare root element, so the procedure still receives a document rather
// than an empty text.
QString clsAppStockProducto::PriceListRowsXml()
{
    if (!rsProductos || rsProductos->RecordCount() == 0) return QStringLiteral("<ROOT></ROOT>");
    // The two lists pair up by position: the element names first, then the columns that fill them,
    // so Precio C/DTO goes out as PrecioDTO. Keep both in step when one changes.
    QString xml = MainFunctions().GeneraXMLValores(
        *rsProductos, {"pId", "Dto", "Rec", "Com", "Precio", "PrecioCI", "PrecioBasePrecio", "PrecioDTO", "Fijo"},
        {cID, cDto, cRec, cCom, cPrecio, cPrecioCI, cBase, cPrecioDto, cFijo});
    // The truth values as 1 and 0 (the writer already gives them so; a text would say it).
    xml.replace(QStringLiteral("Verdadero"), QStringLiteral("1"));
    // The replacement runs over the whole text. That works because only ids, amounts and the fixed
    // mark are written; a description column added above could contain these words and would be
    // altered.
    xml.replace(QStringLiteral("Falso"), QStringLiteral("0"));
    return xml;
}

// Sends the header, the present rows and the removed products in one procedure call. Neither
// rsProductos nor rsProdListaDel is emptied afterwards, so the deletions stay pending in memory
// until IniciaRsProdListaDelete starts a new list.
int clsAppStockProducto::updateCatalogo(int id, const QString& nombre, Currency dto, Currency recargo,
                                        Currency comision, int redondea)
{
    const QString filas = PriceListRowsXml();
    const QString borrar = PriceListDeletedRowsXml();
    Command cmd(MainConnection(), QStringLiteral("updateCatalogo"));
    cmd.addParameter(QStringLiteral("intCat"), adInteger, adParamInput, 4, id);
    cmd.addParameter(QStringLiteral("strNombre"), adLongVarWChar, adParamInput, 100, nombre);
    cmd.addParameter(QStringLiteral("dto"), adCurrency, adParamInput, 8, money(dto));
    cmd.addParameter(QStringLiteral("recargo"), adCurrency, adParamInput, 8, money(recargo));
    cmd.addParameter(QStringLiteral("comision"), adCurrency, adParamInput, 8, money(comision));
    cmd.addParameter(QStringLiteral("RenglonesXML"), adLongVarWChar, adParamInput, 1073741823, filas);
    cmd.addParameter(QStringLiteral("RenglonDeleteXML"), adLongVarWChar, adParamInput, 1073741823, borrar);
    cmd.addParameter(QStringLiteral("intredondea"), adInteger, adParamInput, 4, redondea);
    return answer(cmd);
}

// Meant for a result already known to be a failure: any value without a case of its own, 0 and
// positive ones included, gives the general error text.
QString clsAppStockProducto::mensajeCatalogo(int result)
{
    switch (result) {
    case -2: return QStringLiteral("Ya existe una lista de precios con ese nombre");
    case -3: return QStringLiteral("La lista de precios no existe");
    case -4: return QStringLiteral("El descuento debe estar entre 0 y 100 %");
    case -20: return QStringLiteral("No tiene permiso para modificar listas de precios");
    default: return QStringLiteral("Error al cargar el catalogo");
    }
}

// Searches with the shared cursor of rsProductos and so moves it: it stops on the product when
// found and ends past the last row when not. A following delProducto would act on that position.
bool clsAppStockProducto::getExistProducById(int id)
{
    if (!rsProductos || rsProductos->RecordCount() == 0) return false;
    const int c = col(*rsProductos, cID);
    rsProductos->MoveFirst();
    while (!rsProductos->eof()) {
        if (rsProductos->value(c).toInt() == id) return true;
        rsProductos->MoveNext();
    }
    return false;
}

// Removes the row under the cursor of rsProductos and notes its product as deleted. With no table,
// or with the cursor off the rows, it does nothing.
void clsAppStockProducto::delProducto()
{
    if (!tablaLista || !rsProductos || rsProductos->eof() || rsProductos->bof()) return;
    const int row = rsProductos->AbsolutePosition();
    // The id must be read before the row goes, since afterwards the cursor no longer stands on
    // this product.
    addProdListaDelete(rsProductos->value(col(*rsProductos, cID)).toInt(), 0);
    tablaLista->deleteRow(row);
    // Deleting index 2 of five rows leaves four, and index 2 is now the row that followed.
    // Deleting index 4, the last, leaves no row there, so the move is skipped.
    if (row < rsProductos->RecordCount()) rsProductos->Move(row);
}

// Collects removed products until the list is stored. The same product can be entered more than
// once, as no search for duplicates is made.
void clsAppStockProducto::addProdListaDelete(int productoId, int listaId)
{
    if (!rsProdListaDel) IniciaRsProdListaDelete();
    rsProdListaDel->appendRow(QVariantList{productoId, listaId});
}

// Starts an empty list of deletions and drops the one before it, so calling it while deletions are
// still to be stored loses them.
void clsAppStockProducto::IniciaRsProdListaDelete()
{
    rsProdListaDel = std::make_shared<Recordset>();
    rsProdListaDel->open({QStringLiteral("ProductoId"), QStringLiteral("CatalogoId")}, {tInt(), tInt()});
}

// Builds a new, empty price table and binds it to the grid. Rows loaded earlier are dropped with
// the old table, while the pending deletions in rsProdListaDel are kept.
void clsAppStockProducto::IniciaGrillaProductosLista(QTableView* grd)
{
    tablaLista = std::make_shared<PriceTable>(QList<PriceTable::Column>{{cID, tInt()},
                                                                       {cCodigo, tText()},
                                                                       {cDescripcion, tText()},
                                                                       {cBase, tMoney()},
                                                                       {cPrecioDto, tMoney()},
                                                                       {cDto, tMoney()},
                                                                       {cRec, tMoney()},
                                                                       {cCom, tMoney()},
                                                                       {cPrecio, tMoney()},
                                                                       {cPrecioCI, tMoney()},
                                                                       {cFijo, tBool()},
                                                                       {cIva, tInt()}});
    // rsProductos is the table's own recordset, not a second list: the row calculations write
    // through rsProductos, while adding and deleting go through tablaLista.
    rsProductos = tablaLista->recordset();
    PriceTable& t = *tablaLista;
    // The columns a user may type into, matching what editaCeldaLista handles: two rates, the
    // commission and the price itself. The remaining amounts are results or the base.
    t.setEditable({cDto, cRec, cCom, cPrecio});
    // The prices shown to the cent (the final price keeps its four stored decimals underneath).
    for (const QString& c : {cBase, cPrecioDto, cDto, cRec, cCom, cPrecio, cPrecioCI}) t.setFormat(c, QStringLiteral("amount"));
    for (const QString& c : {cBase, cPrecioDto, cPrecio, cPrecioCI}) t.setAlignment(c, Qt::AlignRight);
    for (const QString& c : {cDto, cRec, cCom}) t.setAlignment(c, Qt::AlignHCenter);
    t.bind(grd, QStringLiteral("PRODUCTOS"),
           {{cCodigo, 800}, {cDescripcion, 3000}, {cBase, 1000}, {cPrecioDto, 900}, {cDto, 700}, {cRec, 700},
            {cCom, 700}, {cPrecio, 900}, {cPrecioCI, 900}, {cFijo, 500}},
           {cID, cIva});
}

// Fills whichever controls are given; a null one is skipped. The rows of the list are not loaded
// here.
void clsAppStockProducto::setCatalogoToEdit(int id, QLineEdit* txtNombre, QLineEdit* txtBoni, QLineEdit* txtRecargo,
                                            QLineEdit* txtCom, QCheckBox* chkRedondea, QCheckBox* chkDiferencial)
{
    Recordset rs = CallProcedureRecordset(QStringLiteral("getCatalogoById"), {id});
    for (int r = 0; r < rs.RecordCount(); ++r) {
        if (txtNombre) txtNombre->setText(CStr(field(rs, r, "cloNombre")).trimmed());
        // Rates in the grouped form of the other amounts ("12,50", "1.000,00"), every stored decimal kept.
        const auto tasa = [&](const char* c) { return Format(QVariant::fromValue(CCur(field(rs, r, c))), QStringLiteral("#,##0.00##")); };
        if (txtBoni) txtBoni->setText(tasa("cloDto"));
        if (txtRecargo) txtRecargo->setText(tasa("cloRecargo"));
        if (txtCom) txtCom->setText(tasa("cloCom"));
        // The box is only ever ticked, never cleared, so a form used again for another list needs
        // both boxes unticked beforehand.
        if (chkRedondea && CLng(field(rs, r, "cloRedondea")) != 0) chkRedondea->setChecked(true);
        if (chkDiferencial && CLng(field(rs, r, "cloPrecioDiferencial")) != 0) chkDiferencial->setChecked(true);
    }
}

// Gives every row the same rates and commission and prices it anew. Since each price starts from
// Precio Base and not from the price before, running it twice with the same rates gives the same
// result.
void clsAppStockProducto::setPreciosLista(Currency d, Currency r, Currency c, Currency D, Currency R,
                                          ProgressDialog* progreso)
{
    if (!rsProductos || rsProductos->RecordCount() == 0) return;
    Recordset& rs = *rsProductos;
    const int cb = col(rs, cBase), cpd = col(rs, cPrecioDto), cp = col(rs, cPrecio), cci = col(rs, cPrecioCI),
              cd = col(rs, cDto), cr = col(rs, cRec), cc = col(rs, cCom), cf = col(rs, cFijo), cid = col(rs, cID),
              ci = col(rs, cIva);
    if (progreso) progreso->setTotal(rs.RecordCount());
    for (int row = 0; row < rs.RecordCount(); ++row) {
        rs.setAt(row, cd, money(d));
        rs.setAt(row, cr, money(r));
        rs.setAt(row, cc, money(c));
        // Clearing the mark means that prices typed by hand are replaced as well.
        rs.setAt(row, cf, false);
        const Currency B = CCur(rs.at(row, cb));
        Currency y;
        // Rows follow D and R only when both d and r are zero. That price keeps four decimals,
        // while one from d and r is rounded to the cent: base 10.55 less 7 per cent is 9.8115 in
        // the first case and 9.81 in the second.
        if (d.isZero() && r.isZero()) {
            y = precioLista(B, D, R, false);
            rs.setAt(row, cpd, money(y));
        } else {
            // Same rule as in editaCeldaLista: a row with its own rates shows the plain base in
            // Precio C/DTO.
            rs.setAt(row, cpd, money(B));
            y = precioLista(B, d, r, true);
        }
        rs.setAt(row, cp, money(y));
        // With every tax of the product, as the row edits and the selections price it; a row
        // without a VAT rate (exempt) reads none: its price to the cent.
        const int ivaId = rs.at(row, ci).isNull() ? 0 : rs.at(row, ci).toInt();
        rs.setAt(row, cci, money(ivaId == 0 ? y.rounded(2) : getPrecioConImpProducto(rs.at(row, cid).toInt(), 1, y)));
        // The row is complete before the dialog is asked, so a cancel never leaves one half
        // priced. Rows already done keep their new prices and the later ones keep the old.
        if (progreso && !progreso->step(row + 1)) break;
    }
    // Reached after a cancel too, so that the grid shows the rows which did change.
    if (tablaLista) tablaLista->refresh();
}

// This count and the two below only size the progress display; the selections take their rows from
// other procedures.
int clsAppStockProducto::getQttyProductsByProvee(int proveedorId)
{
    return firstInt(QStringLiteral("getProductoToPriceUpdateByProveeQtty"), {proveedorId});
}

int clsAppStockProducto::getQttyProductsByMarca(int marcaId)
{
    return firstInt(QStringLiteral("getProductoToPriceUpdateByMarcaQtty"), {marcaId});
}

int clsAppStockProducto::getQtyProductsByFlia(int categoriaId, int subCategoriaId, int clasificacionId, int marcaId)
{
    return firstInt(QStringLiteral("getProductoToPriceUpdateQtty"), {categoriaId, subCategoriaId, clasificacionId, marcaId});
}

namespace {
// Appends a selection's rows to the list rows (the price worked out on the spot for products
// without their own row values).
void llenarSeleccion(clsAppStockProducto& o, const Recordset& rs, int n, Currency D, Currency R,
                     const clsAppStockProducto::Progreso& p)
{
    // Shared by the three price list selections. Each row is either taken with its stored prices
    // or priced here, then handed to addProductoLista, which appends it.
    for (int r = 0; r < rs.RecordCount(); ++r) {
        const int id = CLng(field(rs, r, "prdProductoId"));
        const Currency B = CCur(field(rs, r, "prdPrecio"));
        const Currency dto = CCur(field(rs, r, "cprDescuento"));
        const Currency rec = CCur(field(rs, r, "cprRecargo"));
        const int fijo = CLng(field(rs, r, "crpPrecioFijo"));
        // Starting values for a product with its own row in the list: the stored price and final
        // price are kept, and Precio C/DTO shows the base.
        Currency precioDto = B, precio = CCur(field(rs, r, "crpPrecio")), precioCI = CCur(field(rs, r, "crpPrecioFinal"));
        // No rates and no fixed mark: the price is worked out from D and R, to the cent. Base 150
        // with D = 20 and R = 10 gives 120, then 132, which fills both price columns and is the
        // amount taxes are added to.
        if (dto.isZero() && rec.isZero() && fijo == 0) {
            const Currency z = clsAppStockProducto::precioLista(B, D, R, true);
            precioDto = precio = z;
            precioCI = o.getPrecioConImpProducto(id, 1, z);
        }
        // A null VAT id is stored as 0, the value for which setPreciosLista leaves the taxes out.
        const QVariant iva = field(rs, r, "prdIva");
        o.addProductoLista(id, CStr(field(rs, r, "codigo")), CStr(field(rs, r, "prdNombre")), dto, rec,
                           CCur(field(rs, r, "crpComision")), B, precioDto, precio, precioCI, fijo,
                           iva.isNull() ? 0 : CLng(iva));
        avanzar(p, n, r + 1);
        // Checked after the row was added, so cancelling keeps everything loaded up to and
        // including this product.
        if (p.dialogo && p.dialogo->canceled()) break;
    }
}
} // namespace

// The count is taken first so that the progress has a total before the longer query starts. Count
// and rows come from different procedures and need not agree; avanzar allows for that.
void clsAppStockProducto::setProductsFiltrarByPrv(int proveedorId, int listaId, Currency D, Currency R,
                                                  const Progreso& p)
{
    const int n = getQttyProductsByProvee(proveedorId);
    empezar(p, n);
    const Recordset rs = CallProcedureRecordset(QStringLiteral("getProductoCatalogoFiltroProv"), {proveedorId, listaId});
    llenarSeleccion(*this, rs, n, D, R, p);
}

// One product is expected, so no count is asked for. Several rows, or none, are handled all the
// same.
void clsAppStockProducto::setProductsFiltrarByProd(int productoId, int listaId, Currency D, Currency R,
                                                   const Progreso& p)
{
    empezar(p, 1);
    const Recordset rs = CallProcedureRecordset(QStringLiteral("getProductoCatalogoFiltroProdId"), {productoId, listaId});
    llenarSeleccion(*this, rs, 1, D, R, p);
}

// The same four filters go to the count and to the selection, so the total shown belongs to the
// rows being loaded.
void clsAppStockProducto::setProductsFiltrarByFlia(int categoriaId, int subCategoriaId, int clasificacionId,
                                                   int marcaId, int listaId, Currency D, Currency R,
                                                   const Progreso& p)
{
    const int n = getQtyProductsByFlia(categoriaId, subCategoriaId, clasificacionId, marcaId);
    empezar(p, n);
    const Recordset rs = CallProcedureRecordset(QStringLiteral("getProductoCatalogoFiltroFlia"),
                                                {categoriaId, subCategoriaId, clasificacionId, marcaId, listaId});
    llenarSeleccion(*this, rs, n, D, R, p);
}

// --- Seller catalogues -----------------------------------------------------------------------

void clsAppStockProducto::IniciaGrillaProductosCataVend(QTableView* grd)
{
    tablaCatalogoVend = std::make_shared<PriceTable>(QList<PriceTable::Column>{
        {cID, tInt()}, {cCodigo, tValue()}, {QStringLiteral("Cód.Prv"), tValue()}, {cDescripcion, tValue()}});
    rsProdCatalogoVendedor = tablaCatalogoVend->recordset();
    tablaCatalogoVend->bind(grd, QStringLiteral("PRODUCTOS"),
                            {{cID, 100}, {cCodigo, 1000}, {QStringLiteral("Cód.Prv"), 2000}, {cDescripcion, 6500}},
                            {cID});
}

// Moves the shared cursor as it searches: it rests on the product when found and past the end when
// not. Rows with a null id are passed over, so they do not count as product 0.
bool clsAppStockProducto::getExistProducCatVendById(int id)
{
    if (!rsProdCatalogoVendedor || rsProdCatalogoVendedor->RecordCount() == 0) return false;
    Recordset& rs = *rsProdCatalogoVendedor;
    rs.MoveFirst();
    while (!rs.eof()) {
        if (!rs.value(0).isNull() && rs.value(0).toInt() == id) return true;
        rs.MoveNext();
    }
    return false;
}

namespace {
// Adds the products of an answer that are not in the catalogue yet. The code column is a parameter
// because the procedures name it differently: prdNroCodigo in the family query, codigo in the
// others. A null p means no progress display.
void agregarFilasCatalogo(clsAppStockProducto& o, const Recordset& rs, const char* codigo, int n,
                          const clsAppStockProducto::Progreso* p)
{
    for (int r = 0; r < rs.RecordCount(); ++r) {
        const int id = CLng(field(rs, r, "prdProductoId"));
        // Tested against the table as it grows, so a product repeated within one answer is also
        // added once, with the supplier code of its first row. Each test scans the catalogue:
        // loading 1000 new products takes about half a million comparisons.
        if (!o.getExistProducCatVendById(id))
            o.tablaCatalogoVend->addRow({{cID, id},
                                         {cCodigo, field(rs, r, codigo)},
                                         {QStringLiteral("Cód.Prv"), field(rs, r, "prpCodigoProveedor")},
                                         {cDescripcion, field(rs, r, "prdNombre")}});
        // Outside the duplicate test on purpose: skipped products count as done too, otherwise the
        // bar would stop short of the end.
        if (p) {
            avanzar(*p, n, r + 1);
            if (p->dialogo && p->dialogo->canceled()) break;
        } else {
            QApplication::processEvents();
        }
    }
}
} // namespace

// The table must exist before the rows arrive, since agregarFilasCatalogo uses tablaCatalogoVend
// without creating it.
void clsAppStockProducto::setProdCatVendByMarca(int marcaId, const Progreso& p)
{
    if (!tablaCatalogoVend) IniciaGrillaProductosCataVend(nullptr);
    const int n = getQttyProductsByMarca(marcaId);
    empezar(p, n);
    agregarFilasCatalogo(*this, CallProcedureRecordset(QStringLiteral("getProductosByMarcaId"), {marcaId}), "codigo", n, &p);
}

// Selections add up: products chosen earlier by brand, family or one by one stay, and those
// already present are not repeated.
void clsAppStockProducto::setProdCatVendByProv(int proveedorId, const Progreso& p)
{
    if (!tablaCatalogoVend) IniciaGrillaProductosCataVend(nullptr);
    const int n = getQttyProductsByProvee(proveedorId);
    empezar(p, n);
    agregarFilasCatalogo(*this, CallProcedureRecordset(QStringLiteral("getProductosByProveedorId"), {proveedorId}), "codigo",
                         n, &p);
}

void clsAppStockProducto::setProdCatVendByFlia(int categoriaId, int subCategoriaId, int clasificacionId, int marcaId,
                                               const Progreso& p)
{
    if (!tablaCatalogoVend) IniciaGrillaProductosCataVend(nullptr);
    const int n = getQtyProductsByFlia(categoriaId, subCategoriaId, clasificacionId, marcaId);
    empezar(p, n);
    // This procedure returns the product code as prdNroCodigo; passing "codigo" as in the other
    // selections would depend on a field of that name being in its answer.
    agregarFilasCatalogo(*this,
                         CallProcedureRecordset(QStringLiteral("getProductosByFlia"),
                                                {categoriaId, subCategoriaId, clasificacionId, marcaId}),
                         "prdNroCodigo", n, &p);
}

// Adds a single product without a progress display. An id for which the procedure returns no row,
// or one already listed, leaves the catalogue as it was.
void clsAppStockProducto::addProdCatVend(int productoId)
{
    if (!tablaCatalogoVend) IniciaGrillaProductosCataVend(nullptr);
    agregarFilasCatalogo(*this, CallProcedureRecordset(QStringLiteral("getProductoById"), {productoId}), "codigo", 0,
                         nullptr);
}

// Removes the row under the cursor. Unlike the price list, no record of removed products is kept:
// storing sends the complete list of those that remain.
void clsAppStockProducto::delProdCatVend()
{
    if (!tablaCatalogoVend || !rsProdCatalogoVendedor || rsProdCatalogoVendedor->eof()) return;
    tablaCatalogoVend->deleteRow(rsProdCatalogoVendedor->AbsolutePosition());
}

int clsAppStockProducto::deleteCatalogoVend(int id) { return firstInt(QStringLiteral("deletCatalogosVend"), {id}); }

// Only the product ids are sent; code, supplier code and description are for display. An empty
// catalogue gives a bare root element.
QString clsAppStockProducto::SellerCatalogueProductsXml()
{
    if (!rsProdCatalogoVendedor || rsProdCatalogoVendedor->RecordCount() == 0) return QStringLiteral("<ROOT></ROOT>");
    return MainFunctions().GeneraXML(*rsProdCatalogoVendedor, {QStringLiteral("pId")}, {cID});
}

// Stores the name, the price list it uses and the full set of products held in memory, so the
// catalogue has to be loaded before it is changed and stored.
int clsAppStockProducto::updateCatalogoVend(int id, const QString& nombre, int listaId)
{
    const QString filas = SellerCatalogueProductsXml();
    Command cmd(MainConnection(), QStringLiteral("updateCatalogoVend"));
    cmd.addParameter(QStringLiteral("intCat"), adInteger, adParamInput, 4, id);
    cmd.addParameter(QStringLiteral("strNombre"), adLongVarWChar, adParamInput, 100, nombre);
    cmd.addParameter(QStringLiteral("pcloCatalogoId"), adInteger, adParamInput, 4, listaId);
    cmd.addParameter(QStringLiteral("RenglonesXML"), adLongVarWChar, adParamInput, 1073741823, filas);
    return answer(cmd);
}

// Takes the products from memory like updateCatalogoVend, but sends no id because the catalogue is
// new.
int clsAppStockProducto::addCatalogoVend(const QString& nombre, int listaId)
{
    const QString filas = SellerCatalogueProductsXml();
    Command cmd(MainConnection(), QStringLiteral("addCatalogoVend"));
    cmd.addParameter(QStringLiteral("strNombre"), adLongVarWChar, adParamInput, 10000, nombre);
    cmd.addParameter(QStringLiteral("pcloCatalogoId"), adInteger, adParamInput, 4, listaId);
    cmd.addParameter(QStringLiteral("RenglonesXML"), adLongVarWChar, adParamInput, 1073741823, filas);
    return answer(cmd);
}

// Loads the header into the controls and then adds the catalogue's products to the table. Products
// already in memory are not cleared, so start with a fresh table when opening another catalogue.
void clsAppStockProducto::setCatalogoVendToEdit(int id, QLineEdit* txtNombre, QComboBox* cboLista)
{
    Recordset rs = CallProcedureRecordset(QStringLiteral("getCatalogoVendById"), {id});
    for (int r = 0; r < rs.RecordCount(); ++r) {
        if (txtNombre) txtNombre->setText(CStr(field(rs, r, "cvdNombre")).trimmed());
        if (cboLista) MainFunctions().setComboBox(cboLista, CLng(field(rs, r, "cloCatalogoId")));
    }
    Recordset prods = CallProcedureRecordset(QStringLiteral("getProductoCatalogoVendByCatalogoId"), {id});
    // Only the id is used from this answer; addProdCatVend fetches the details with one more
    // procedure call per product, so 50 products mean 50 further calls.
    for (int r = 0; r < prods.RecordCount(); ++r) addProdCatVend(CLng(field(prods, r, "prdProductoId")));
}

// --- Price query by supplier -------------------------------------------------------------------

QString clsAppStockProducto::rentabilidad(const QVariant& precioVta, const QVariant& precioConDto, int decimales)
{
    // The discounted cost is the divisor, so null and zero are answered with "0" before the
    // division is reached.
    if (precioConDto.isNull() || !precioConDto.isValid() || CDbl(precioConDto) == 0) return QStringLiteral("0");
    if (precioVta.isNull() || !precioVta.isValid()) return QStringLiteral("0");
    // The sale price as a percentage of the discounted cost, not the gain over it: 150 against 120
    // gives 125, and equal prices give 100. The result is text with the given number of decimals.
    return formatNumber(100.0 * CDbl(precioVta) / CDbl(precioConDto), decimales);
}

// Sets up the supplier comparison of one product. Prices are held as plain values, so a null from
// the database can stay null in the row.
void clsAppStockProducto::IniciaGrillaProveedoresConsultaPrecio(QTableView* grd)
{
    tablaPreciosProveedor = std::make_shared<PriceTable>(QList<PriceTable::Column>{{cID, tInt()},
                                                                                  {QStringLiteral("Proveedor"), tValue()},
                                                                                  {QStringLiteral("Precio C."), tValue()},
                                                                                  {QStringLiteral("Precio C. Con Dto."), tValue()},
                                                                                  {QStringLiteral("Precio V."), tValue()},
                                                                                  {QStringLiteral("% Rent."), tValue()}});
    PriceTable& t = *tablaPreciosProveedor;
    t.setAlignment(QStringLiteral("Proveedor"), Qt::AlignLeft);
    // The names must match the column headings above exactly, as they are the keys by which the
    // table finds each column.
    for (const char* c : {"Precio C.", "Precio C. Con Dto.", "Precio V.", "% Rent."})
        t.setAlignment(QString::fromUtf8(c), Qt::AlignRight);
    t.bind(grd, QStringLiteral("Proveedores"),
           {{QStringLiteral("Proveedor"), 3500}, {QStringLiteral("Precio C."), 1000},
            {QStringLiteral("Precio C. Con Dto."), 1500}, {QStringLiteral("Precio V."), 1000}},
           {cID});
}

// Shows the suppliers of one product in place of those shown before. The query runs before the
// table is cleared, so if it throws, the earlier rows are still there.
void clsAppStockProducto::setPreciosPorProveedor(int intProductoId)
{
    Recordset rs = CallProcedureRecordset(QStringLiteral("getPrecioProductoProveedor"), {intProductoId});
    if (!tablaPreciosProveedor) IniciaGrillaProveedoresConsultaPrecio(nullptr);
    tablaPreciosProveedor->clear();
    // The decimals setting applies to the percentage only; the prices go into the table as the
    // procedure returned them.
    const int dec = SessionSettings().CANT_DECIMALES;
    for (int r = 0; r < rs.RecordCount(); ++r) {
        const QVariant conDto = field(rs, r, "precioConDto"), vta = field(rs, r, "PrecioVta");
        // The ID is 0 in every row, so it cannot be used to tell one supplier from another.
        tablaPreciosProveedor->addRow({{cID, 0},
                                       {QStringLiteral("Proveedor"), field(rs, r, "proveedor")},
                                       {QStringLiteral("Precio C."), field(rs, r, "precio")},
                                       {QStringLiteral("Precio C. Con Dto."), conDto},
                                       {QStringLiteral("Precio V."), vta},
                                       {QStringLiteral("% Rent."), rentabilidad(vta, conDto, dec)}});
    }
}

} // namespace qv
