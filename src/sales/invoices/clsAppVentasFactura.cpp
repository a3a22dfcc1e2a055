#include "sales/invoices/clsAppVentasFactura.h"
#include "core/RenglonFactura.h"
#include "sales/einvoicing/EmisionElectronica.h"

#include <QRegularExpression>

#include "core/CellDelegate.h"
#include "core/DocumentGridModel.h"
#include "core/Error.h"
#include "core/FormControls.h"
#include "core/InputBoxes.h"
#include "core/MessageBox.h"
#include "core/Numbers.h"
#include "core/Session.h"
#include "core/XmlText.h"
#include "core/clsMainFunctions.h"
#include "core/modConect.h"
#include "core/modConectErrors.h"
#include "customers/clsAppClientesClientes.h"
#include "products/clsAppStockProducto.h"
#include "sales/invoices/ListaDocumentos.h"
#include "sales/invoices/ImpuestosProducto.h"
#include "core/TablasDocumento.h"
#include "sales/invoices/modVentasFactura.h"
#include "sales/orders/LetrasCliente.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QSet>
#include <QSettings>
#include <QTableView>
#include <QTreeWidget>
#include <cmath>
#include <functional>
#include <map>

namespace qv {

using namespace tablas;

namespace {

using tablas::nuevaTabla;

const QString kProductos = QStringLiteral("Productos");

int decimales() { return SessionSettings().CANT_DECIMALES; }
// "Rounded by the amount format": halves away from zero to CANT_DECIMALES places.
double redondear(double v) { return roundAmount(v, decimales()); }
// The amount format's text, as the untyped columns keep tax bases and charge amounts.
QString textoFormato(double v) { return formatNumber(v, decimales(), true); }
QString textoFormato(Currency v) { return formatNumber(v, decimales(), true); }

double montoDbl(const QVariant& v) { return monto(v).toDouble(); }

// The value of a number under the invoice texts' rule: its regional text (decimal comma) with
// every point dropped and the comma written as a point ("1.234,50" -> "1234.50", 1.5 -> "1.5").
QString conPunto(const QVariant& v)
{
    QString t = CStr(v);
    t.remove(QLatin1Char('.'));
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    return t;
}

int addRow(Recordset& rs)
{
    rs.appendRow(std::vector<QVariant>{});
    return rs.RecordCount() - 1;
}
void vaciar(Recordset& rs)
{
    while (rs.RecordCount() > 0) rs.removeRow(rs.RecordCount() - 1);
    rs.MoveFirst();
}

// A list entry counts as chosen when ticked (check-box lists) or selected (plain lists).
bool elegido(const QListWidgetItem* it)
{
    if (it->flags() & Qt::ItemIsUserCheckable) return it->checkState() == Qt::Checked;
    return it->isSelected();
}

// "<ROOT>" + one "<File  a="v" .../>" per kept row + "</ROOT>". Numbers go under the point
// rule; the columns named in `textos` are texts and are written as typed. Every value escaped.
QString filasValores(const Recordset& rs, const QStringList& attrs, const QStringList& cols,
                     const std::function<bool(int)>& keep = {}, const QSet<QString>& textos = {})
{
    QString out = QStringLiteral("<ROOT>");
    for (int r = 0; r < rs.RecordCount(); ++r) {
        if (keep && !keep(r)) continue;
        out += QStringLiteral("<File ");
        for (int i = 0; i < attrs.size(); ++i) {
            const QVariant v = get(rs, r, cols.at(i));
            const QString value = textos.contains(cols.at(i)) ? CStr(v) : conPunto(v);
            out += QLatin1Char(' ') + attrs.at(i) + QStringLiteral("=\"") + xmlEscape(value) + QLatin1Char('"');
        }
        out += QStringLiteral("/>");
    }
    return out + QStringLiteral("</ROOT>");
}


QString mensajeAnular(int code)
{
    switch (code) {
    case -1: return QStringLiteral("ERROR AL ANULAR LA FACTURA, NO SE PUEDE ANULAR UNA FACTURA ELECTRÓNICA");
    case -2: return QStringLiteral("ERROR AL ANULAR LA FACTURA, LA FACTURA POSEE UN COBRO");
    case -3: return QStringLiteral("ERROR AL ANULAR LA FACTURA, LA FACTURA POSEE UNA NOTA DE CRÉDITO");
    case -4: return QStringLiteral("ERROR AL ANULAR LA FACTURA, LA FACTURA YA FUE ANULADA ANTERIORMENTE");
    case -5: return QStringLiteral("ERROR AL ANULAR LA FACTURA, NO SE PUEDE ANULAR UNA FACTURA DE CONTROLADOR FISCAL");
    case kEnviadoAfipSinCae: return mensajeEnviadoAfipSinCae(1);
    case -20: return QStringLiteral("No tiene permiso para realizar esta operación.");
    default: return QStringLiteral("ERROR AL ANULAR LA FACTURA: ") + QString::number(code);
    }
}

QString mensajeEliminar(int code)
{
    switch (code) {
    case -1: return QStringLiteral("ERROR AL ELIMINAR LA FACTURA, LA FACTURA POSEE NÚMERO");
    case -2: return QStringLiteral("ERROR AL ELIMINAR LA FACTURA, LA FACTURA POSEE FECHA DE IMPRESIÓN");
    case kEnviadoAfipSinCae: return mensajeEnviadoAfipSinCae(1);
    case -3: return QStringLiteral("ERROR EN LA CARGA DE LOS RENGLONES DESCRIPTIVOS DEL REMITO");
    case -20: return QStringLiteral("No tiene permiso para realizar esta operación.");
    default: return QStringLiteral("Error al cargar el cobro: ") + QString::number(code);
    }
}

QString mensajeDesanular(int code)
{
    if (code == -1) return QStringLiteral("ERROR AL DESHACER EL ANULAR, LA FACTURA NÓ ESTA ANULADA");
    if (code == -20) return QStringLiteral("No tiene permiso para realizar esta operación.");
    return QStringLiteral("Error al cargar el cobro: ") + QString::number(code);
}

QString mensajeAcopio(int code)
{
    switch (code) {
    case -1: return QStringLiteral("ERROR EN LA CARGA DE LA NOTA DE DÉBITO INTERNA DEL ACOPIO");
    case -11: return QStringLiteral("ERROR EN LA CARGA DE LOS RENGLONES DEL ACOPIO");
    case -13: return QStringLiteral("ERROR AL APLICAR LOS RECIBOS Y NOTAS DE CRÉDITO: VERIFIQUE LOS SALDOS");
    case -20: return QStringLiteral("No tiene permiso para realizar esta operación.");
    case kLetraNoEmitida: return mensajeLetraNoEmitida();
    default: return QStringLiteral("ERROR EN LA CARGA DEL ACOPIO: ") + QString::number(code);
    }
}

// Runs a changing procedure (id + one XML text) and answers its result, null when it gave none.
QVariant ejecutarCambio(const QString& procedure, int id, const QString& xmlName, const QString& xml)
{
    Command cmd(MainConnection(), procedure);
    cmd.addParameter(QStringLiteral("intId"), adInteger, adParamInput, 0, id);
    cmd.addParameter(xmlName, adLongVarWChar, adParamInput, 1073741823, xml);
    return MainFunctions().GetStoreProcedureRta(cmd);
}

} // namespace

// Models of the grids bound to the object's tables, refreshed after each change.
struct clsAppVentasFactura::Grids {
    std::map<const RecordsetPtr*, QPointer<RecordsetModel>> models;
};

clsAppVentasFactura::clsAppVentasFactura() : m_grids(std::make_unique<Grids>()) {}
clsAppVentasFactura::~clsAppVentasFactura() = default;

void clsAppVentasFactura::addDataMember(const QString& name)
{
    if (!dataMembers.contains(name)) dataMembers << name;
}

void clsAppVentasFactura::refrescarGrillas()
{
    for (auto& [member, model] : m_grids->models)
        if (model) model->setRecordset(*member);
}

namespace {
// Binds a grid to a member table through a model owned by the grid.
void columna(QTableView* grd, const Recordset& rs, const QString& name, int width, bool hidden)
{
    const int c = rs.fieldIndex(name);
    if (c < 0) return;
    if (width > 0) fitColumnWidth(grd, c, twips(width));
    grd->setColumnHidden(c, hidden);
}

// The program's cell delegate with the text at the right of the cell (rates and amounts).
class CeldaDerecha : public CellDelegate {
public:
    using CellDelegate::CellDelegate;
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        CellDelegate::initStyleOption(option, index);
        option->displayAlignment = Qt::AlignRight | Qt::AlignVCenter;
    }
};

// An amount at the right of its cell in the amount format ("176,80", "1.210,00"), whatever the
// number's type in the table (a line's amounts turn into doubles when it is re-priced).
class CeldaImporte : public CeldaDerecha {
public:
    using CeldaDerecha::CeldaDerecha;
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        CeldaDerecha::initStyleOption(option, index);
        const QVariant v = index.data(Qt::EditRole);
        if (v.isValid() && !v.isNull()) option->text = Format(v, sessionAmountFormat());
    }
};

void conDelegado(QTableView* grd, const Recordset& rs, const QString& name, QAbstractItemDelegate* d)
{
    const int c = rs.fieldIndex(name);
    if (c < 0) {
        delete d;
        return;
    }
    QAbstractItemDelegate* old = grd->itemDelegateForColumn(c);
    grd->setItemDelegateForColumn(c, d);
    if (old && old->parent() == grd) old->deleteLater();
}

void aDerecha(QTableView* grd, const Recordset& rs, const QString& name) { conDelegado(grd, rs, name, new CeldaDerecha(grd)); }
void importe(QTableView* grd, const Recordset& rs, const QString& name) { conDelegado(grd, rs, name, new CeldaImporte(grd)); }
} // namespace

// ---------------------------------------------------------------------------------------------
// Tables and grids.

namespace {
const QStringList kLineas = {QStringLiteral("ID"), QStringLiteral("Codigo"), QStringLiteral("Descripcion"),
                             QStringLiteral("Precio U"), QStringLiteral("PU C/Imp"), QStringLiteral("Dto."),
                             QStringLiteral("Bon."), QStringLiteral("PU C/Dto."), QStringLiteral("Comision"),
                             QStringLiteral("Cantidad"), QStringLiteral("Sub. Total"), QStringLiteral("TOTAL"),
                             QStringLiteral("rfvPrecioSinIva"), QStringLiteral("IdRengNP"), QStringLiteral("Impuestos"),
                             QStringLiteral("PrecioCompra"), QStringLiteral("RentDeseada"),
                             QStringLiteral("prrvRenglonRemVentaId")};
const QStringList kImpuestos = {QStringLiteral("Impuesto"), QStringLiteral("Alicuota"), QStringLiteral("Total"),
                                QStringLiteral("Base"), QStringLiteral("BaseProductos"), QStringLiteral("BaseSinBonif"),
                                QStringLiteral("BaseConBonif"), QStringLiteral("ID")};
const QStringList kCargos = {QStringLiteral("Descripción"), QStringLiteral("Alic"), QStringLiteral("Total"),
                             QStringLiteral("ID"), QStringLiteral("TotalImp"), QStringLiteral("TotalConImp")};
const QStringList kBultos = {QStringLiteral("ID"), QStringLiteral("Descripcion"), QStringLiteral("CantidadBulto"),
                             QStringLiteral("CantidadUnidad"), QStringLiteral("bulBultoId"),
                             QStringLiteral("uemUnidadEmpaqueId"), QStringLiteral("E")};
const QStringList kCobros = {QStringLiteral("FORMA DE COBRO"), QStringLiteral("TARJETA"), QStringLiteral("NRO. TICKET"),
                             QStringLiteral("FECHA"), QStringLiteral("MONTO"), QStringLiteral("E"), QStringLiteral("ID"),
                             QStringLiteral("IDTarjeta"), QStringLiteral("IDTipoBco")};
const QStringList kAplicados = {QStringLiteral("ID"), QStringLiteral("TIPO"), QStringLiteral("NRO"),
                                QStringLiteral("FECHA"), QStringLiteral("MOTIVO"), QStringLiteral("TOTAL"),
                                QStringLiteral("CANCELADO"), QStringLiteral("SALDO"), QStringLiteral("APLICAR")};

RecordsetPtr tablaLineas()
{
    std::vector<QMetaType> t(kLineas.size(), tVar());
    t[0] = tInt();
    t[13] = tInt();
    t[17] = tInt();
    return nuevaTabla(kLineas, t);
}
RecordsetPtr tablaImpuestos()
{
    std::vector<QMetaType> t(kImpuestos.size(), tVar());
    t[2] = tCur();
    t[7] = tInt();
    return nuevaTabla(kImpuestos, t);
}
RecordsetPtr tablaCargos()
{
    std::vector<QMetaType> t(kCargos.size(), tVar());
    t[3] = tInt();
    return nuevaTabla(kCargos, t);
}
RecordsetPtr tablaBultos()
{
    // "E" carries nothing: the grid's last column, the one with a button in each cell.
    return nuevaTabla(kBultos, {tInt(), tVar(), tVar(), tVar(), tInt(), tInt(), tVar()});
}
RecordsetPtr tablaCobros()
{
    return nuevaTabla(kCobros, {tVar(), tVar(), tVar(), tVar(), tVar(), tInt(), tInt(), tInt(), tInt()});
}
} // namespace

void clsAppVentasFactura::IniciaGrillaProductos(QTableView* grd)
{
    addDataMember(kProductos);
    rsProductos = tablaLineas();
    m_grids->models[&rsProductos] = enlazar(grd, rsProductos);
    grd->setWindowTitle(QStringLiteral("PRODUCTOS"));
    grd->setEditTriggers(QAbstractItemView::NoEditTriggers); // every shown column is locked
    const Recordset& rs = *rsProductos;
    QSettings settings(QStringLiteral("Quelvorant"), QStringLiteral("Quelvorant"));
    const QString layout = settings.value(QStringLiteral("ConfigGrillas/ProductosFacturaVenta")).toString();
    if (!MainFunctions().setDataGridConfig(grd, layout)) {
        const int widths[] = {100, 800, 4100, 800, 800, 500, 500, 800, 0, 800, 800, 800, 0, 1000, 0, 0, 0, 0};
        for (int c = 0; c < kLineas.size(); ++c)
            if (widths[c] > 0) grd->setColumnWidth(c, twips(widths[c]));
    }
    // Applied after the stored layout, whatever it says.
    for (const char* name : {"ID", "Comision", "IdRengNP", "rfvPrecioSinIva", "PrecioCompra", "RentDeseada", "Impuestos",
                             "prrvRenglonRemVentaId"})
        columna(grd, rs, QLatin1String(name), 0, true);
    // Amounts in the amount format (the line's amounts too: "176,8" read as a price), rates and
    // quantities as they are; all of them at the right of their cells.
    for (const char* name : {"Precio U", "PU C/Imp", "Bon.", "PU C/Dto.", "Comision", "Sub. Total", "TOTAL"})
        importe(grd, rs, QLatin1String(name));
    for (const char* name : {"Dto.", "Cantidad"}) aDerecha(grd, rs, QLatin1String(name));
}

void clsAppVentasFactura::IniciaProductosRS() { rsProductos = tablaLineas(); }
void clsAppVentasFactura::IniciaImpuestosRS() { rsImpuestos = tablaImpuestos(); }
void clsAppVentasFactura::IniciaCargosFijosRS() { rsCargos = tablaCargos(); }
void clsAppVentasFactura::IniciaDetalleRemitoRS() { rsDetalleRemito = tablaBultos(); }

void clsAppVentasFactura::IniciaGrillaProductosRS()
{
    // The tax-agency import's variant: Pack after Cantidad, cost and margin as currency, and
    // the last six columns in another order.
    const QStringList names = {QStringLiteral("ID"), QStringLiteral("Codigo"), QStringLiteral("Descripcion"),
                               QStringLiteral("Precio U"), QStringLiteral("PU C/Imp"), QStringLiteral("Dto."),
                               QStringLiteral("Bon."), QStringLiteral("PU C/Dto."), QStringLiteral("Comision"),
                               QStringLiteral("Cantidad"), QStringLiteral("Pack"), QStringLiteral("Sub. Total"),
                               QStringLiteral("TOTAL"), QStringLiteral("rfvPrecioSinIva"), QStringLiteral("IdRengNP"),
                               QStringLiteral("prrvRenglonRemVentaId"), QStringLiteral("PrecioCompra"),
                               QStringLiteral("RentDeseada"), QStringLiteral("Impuestos")};
    std::vector<QMetaType> t(names.size(), tVar());
    t[0] = tInt();
    t[10] = tInt();
    t[14] = tInt();
    t[15] = tInt();
    t[16] = tCur();
    t[17] = tCur();
    rsProductos = nuevaTabla(names, t);
    addDataMember(kProductos);
}

void clsAppVentasFactura::IniciaGrillaImpuestosRS()
{
    rsImpuestos = tablaImpuestos();
    addDataMember(QStringLiteral("Impuestos"));
}

void clsAppVentasFactura::IniciaGrillaCargosFijosRS()
{
    rsCargos = tablaCargos();
    addDataMember(QStringLiteral("CargosFijos"));
}

RecordsetPtr clsAppVentasFactura::getRsPagos()
{
    if (!rsCobro) rsCobro = tablaCobros();
    return rsCobro;
}

// ---------------------------------------------------------------------------------------------
// Lines, re-pricing and profitability.

void clsAppVentasFactura::getRentProductoByLista(int ProdID, int CataID, Currency& pPrecio, Currency& pPrecioCompras,
                                                 Currency& pRecargo)
{
    Recordset rs = leerLote(QStringLiteral("getVentasRentabilidadProductoByCat"), {CataID, ProdID});
    if (rs.RecordCount() == 0) return;
    pPrecio = Currency::fromVariant(get(rs, 0, QStringLiteral("prdPrecio")));
    pPrecioCompras = Currency::fromVariant(get(rs, 0, QStringLiteral("prdPrecioCompraConDto")));
    Currency recargo = Currency::fromVariant(get(rs, 0, QStringLiteral("cprRecargo")));
    const Currency minimo = SessionSettings().MinimumProfit;
    if (!minimo.isZero() && recargo >= minimo) recargo = minimo; // the salesman's minimum caps the margin
    pRecargo = recargo;
}

void clsAppVentasFactura::agregarRenglon(int intProductoId, const QString& strCod, Currency TXTPRECIOU, Currency TXTDTO,
                                         Currency TXTBON, Currency TXTPRECIODTOBONIVA, Currency TXTPRECIOUIVA,
                                         Currency COMISION, double txtCant, Currency TXTSUBTOTAL, Currency TXTTOTAL,
                                         Currency prfvPrecioSinIva, int IdRengNP, int tipoDoc, int intListaId,
                                         const QVariant& prrvRenglonRemVentaId, bool conImpuestos)
{
    Recordset& rs = tabla(rsProductos, "de productos");
    Currency precio, costo, recargo;
    getRentProductoByLista(intProductoId, intListaId, precio, costo, recargo);
    Recordset prod = leerLote(QStringLiteral("getProductoById"), {intProductoId});
    for (int p = 0; p < prod.RecordCount(); ++p) {
        const int id = CLng(get(prod, p, QStringLiteral("prdProductoId")));
        const int r = addRow(rs);
        put(rs, r, QStringLiteral("ID"), id);
        put(rs, r, QStringLiteral("Codigo"), strCod);
        put(rs, r, QStringLiteral("Descripcion"), get(prod, p, QStringLiteral("prdNombre")).toString().trimmed());
        put(rs, r, QStringLiteral("Precio U"), QVariant::fromValue(TXTPRECIOU));
        put(rs, r, QStringLiteral("Dto."), QVariant::fromValue(TXTDTO));
        put(rs, r, QStringLiteral("Bon."), QVariant::fromValue(TXTBON));
        put(rs, r, QStringLiteral("PU C/Dto."), QVariant::fromValue(TXTPRECIODTOBONIVA));
        put(rs, r, QStringLiteral("PU C/Imp"), QVariant::fromValue(TXTPRECIOUIVA));
        put(rs, r, QStringLiteral("Comision"), QVariant::fromValue(COMISION));
        put(rs, r, QStringLiteral("Cantidad"), txtCant);
        put(rs, r, QStringLiteral("Sub. Total"), QVariant::fromValue(TXTSUBTOTAL));
        put(rs, r, QStringLiteral("TOTAL"), QVariant::fromValue(TXTTOTAL));
        put(rs, r, QStringLiteral("rfvPrecioSinIva"), QVariant::fromValue(prfvPrecioSinIva));
        put(rs, r, QStringLiteral("IdRengNP"), IdRengNP);
        put(rs, r, QStringLiteral("prrvRenglonRemVentaId"), prrvRenglonRemVentaId);
        if (conImpuestos)
            put(rs, r, QStringLiteral("Impuestos"), getImpuestosXMLByProdID(id, tipoDoc, TXTSUBTOTAL));
        const double compra = costo.toDouble() * txtCant;
        put(rs, r, QStringLiteral("PrecioCompra"), compra);
        dblMontoCompra += Currency::fromDouble(compra);
        put(rs, r, QStringLiteral("RentDeseada"), QVariant::fromValue(recargo));
        dblSumaRent += recargo;
        fvtMonto = (Currency::fromDouble(fvtMonto) + TXTSUBTOTAL).toDouble();
    }
}

void clsAppVentasFactura::addProducto(int intProductoId, const QString& strCod, Currency TXTPRECIOU, Currency TXTDTO,
                                      Currency TXTBON, Currency TXTPRECIODTOBONIVA, Currency TXTPRECIOUIVA,
                                      Currency COMISION, double txtCant, Currency TXTSUBTOTAL, Currency TXTTOTAL,
                                      Currency prfvPrecioSinIva, int IdRengNP, int intCliID, int inttipodocArg,
                                      int intListaId, int prrvRenglonRemVentaId)
{
    agregarRenglon(intProductoId, strCod, TXTPRECIOU, TXTDTO, TXTBON, TXTPRECIODTOBONIVA, TXTPRECIOUIVA, COMISION,
                   txtCant, TXTSUBTOTAL, TXTTOTAL, prfvPrecioSinIva, IdRengNP, inttipodocArg, intListaId,
                   prrvRenglonRemVentaId, true);
    if (diferirRecalculo) return;
    recalcularTodo(intCliID);
}

Recordset clsAppVentasFactura::leerLote(const QString& procedure, const QVariantList& args)
{
    if (!diferirRecalculo) {
        m_lecturasLote.clear();
        return CallProcedureRecordset(procedure, args);
    }
    QString key = procedure;
    for (const QVariant& a : args) key += QLatin1Char('|') + a.toString();
    auto it = m_lecturasLote.find(key);
    if (it == m_lecturasLote.end()) it = m_lecturasLote.insert(key, CallProcedureRecordset(procedure, args));
    return *it;
}

void clsAppVentasFactura::recalcularTodo(int intCliID)
{
    m_lecturasLote.clear();
    recalcular(intCliID);
    const int n = getProductosCount();
    dblPorcRent = n > 0 ? Currency::fromDouble(dblSumaRent.toDouble() / n) : Currency();
    refrescarGrillas();
}

void clsAppVentasFactura::recalcular(int intCliID)
{
    calcularCargosFijos(intCliID);
    calcularImpuesto();
    if (tpfTipoFacturaId != 4) calcularPercep();
    calculaTotales();
}

void clsAppVentasFactura::delProducto(int)
{
    Recordset& rs = tabla(rsProductos, "de productos");
    const int r = rs.AbsolutePosition();
    if (r < 0 || r >= rs.RecordCount()) throw Error(3021, QStringLiteral("No hay un renglón actual"));
    fvtMonto -= montoDbl(get(rs, r, QStringLiteral("Sub. Total")));
    dblMontoCompra -= monto(get(rs, r, QStringLiteral("PrecioCompra")));
    dblSumaRent -= monto(get(rs, r, QStringLiteral("RentDeseada")));
    if (rs.RecordCount() == 0) fvtMonto = 0;
}

bool clsAppVentasFactura::getExistProducById(int intProductid)
{
    Recordset& rs = tabla(rsProductos, "de productos");
    if (rs.RecordCount() == 0) return false;
    const int c = col(rs, QStringLiteral("ID"));
    for (int r = 0; r < rs.RecordCount(); ++r) {
        if (rs.at(r, c).toInt() == intProductid) {
            rs.Move(r);
            return true;
        }
    }
    rs.Move(rs.RecordCount());
    return false;
}

int clsAppVentasFactura::getProductosCount() const { return rsProductos ? rsProductos->RecordCount() : 0; }

Currency clsAppVentasFactura::getPreciosByLista(int ProducID, int IdLista)
{
    Command cmd(MainConnection(), QStringLiteral("getVentasPrecioByCatalogo"));
    cmd.addParameter(QStringLiteral("prodid"), adInteger, adParamInput, 0, ProducID);
    cmd.addParameter(QStringLiteral("catid"), adInteger, adParamInput, 0, IdLista);
    return Currency::fromVariant(MainFunctions().GetStoreProcedureRta(cmd));
}

void clsAppVentasFactura::cambiarLista(int intLista, int inttipodocArg, int intCliID)
{
    Recordset& rs = tabla(rsProductos, "de productos");
    // Every price is read before any line changes: a product without a price in the new list
    // stops the change with the lines as they were.
    std::vector<Currency> precios;
    for (int r = 0; r < rs.RecordCount(); ++r) {
        const Currency precio = getPreciosByLista(CLng(get(rs, r, QStringLiteral("ID"))), intLista);
        if (precio <= Currency(0))
            throw Error(3021, QStringLiteral("El producto %1 no tiene precio en la lista elegida")
                                  .arg(get(rs, r, QStringLiteral("Codigo")).toString()));
        precios.push_back(precio);
    }
    dblSumaRent = Currency();
    dblMontoCompra = Currency();
    fvtMonto = 0;
    dblPorcRent = Currency();
    for (int r = 0; r < rs.RecordCount(); ++r) {
        const int id = CLng(get(rs, r, QStringLiteral("ID")));
        Currency precio, costo, recargo;
        getRentProductoByLista(id, intLista, precio, costo, recargo);
        const Currency precioU = precios[size_t(r)];
        put(rs, r, QStringLiteral("Precio U"), QVariant::fromValue(precioU));
        // The line again by the invoice line's one rule, for the invoice's own letter and taxes.
        const double cantidad = CDbl(get(rs, r, QStringLiteral("Cantidad")));
        RenglonFacturaCifras c;
        if (!cifrasRenglon(inttipodocArg, id, precioU, monto(get(rs, r, QStringLiteral("Dto."))),
                           monto(get(rs, r, QStringLiteral("Bon."))), cantidad, &c))
            throw Error(3021, QStringLiteral("El descuento y la bonificación deben estar entre 0 y 100"));
        put(rs, r, QStringLiteral("PU C/Dto."), QVariant::fromValue(c.precioDtoBonIva));
        put(rs, r, QStringLiteral("rfvPrecioSinIva"), QVariant::fromValue(c.neto));
        put(rs, r, QStringLiteral("PU C/Imp"), QVariant::fromValue(c.precioUIva));
        const double sub = c.subTotal.toDouble();
        put(rs, r, QStringLiteral("Sub. Total"), sub);
        put(rs, r, QStringLiteral("TOTAL"), QVariant::fromValue(c.total));
        put(rs, r, QStringLiteral("Impuestos"), getImpuestosXMLByProdID(id, inttipodocArg, c.subTotal));
        const double compra = cantidad * costo.toDouble();
        put(rs, r, QStringLiteral("PrecioCompra"), compra);
        dblMontoCompra += Currency::fromDouble(compra);
        put(rs, r, QStringLiteral("RentDeseada"), QVariant::fromValue(recargo));
        dblSumaRent += recargo;
        fvtMonto += sub;
    }
    recalcular(intCliID);
    const int n = getProductosCount();
    dblPorcRent = n > 0 ? Currency::fromDouble(dblSumaRent.toDouble() / n) : Currency();
    refrescarGrillas();
}

bool clsAppVentasFactura::getRentabilidadSuperada() const
{
    if (!SessionSettings().BOOL_AUTORIZACION) return true;
    const Currency minimo =
        dblMontoCompra + Currency::fromDouble((dblMontoCompra * dblPorcRent).toDouble() / 100.0);
    Currency tolerancia(10);
    if (minimo >= Currency(0) && minimo <= Currency(100000)) tolerancia = Currency(1);
    else if (minimo > Currency(100000) && minimo <= Currency(200000)) tolerancia = Currency(3);
    else if (minimo > Currency(200000) && minimo <= Currency(300000)) tolerancia = Currency(5);
    return !(minimo > Currency::fromDouble(fvtMonto) + tolerancia);
}

void clsAppVentasFactura::setRenglonEdit(QComboBox* cbo, QLineEdit* txtCant, QLineEdit* txtCod, QLineEdit* TXTPRECIOU,
                                         QLineEdit* PRECIOUCONDTO, QLineEdit* PRECIOUCONDTOCONIMP,
                                         QLineEdit* txtComision, QLineEdit* TXTDTO, QLineEdit*, QLineEdit* TOTALSINIMP,
                                         QLineEdit* TOTALCONIMP, int& intRenglonToEdit)
{
    Recordset& rs = tabla(rsProductos, "de productos");
    const int r = rs.AbsolutePosition();
    if (r < 0 || r >= rs.RecordCount()) throw Error(3021, QStringLiteral("No hay un renglón actual"));
    const int id = CLng(get(rs, r, QStringLiteral("ID")));
    if (cbo) MainFunctions().setComboBox(cbo, id);
    auto set = [&](QLineEdit* box, const char* column) {
        if (box) box->setText(CStr(get(rs, r, QLatin1String(column))));
    };
    set(txtCod, "Codigo");
    set(txtCant, "Cantidad");
    set(TXTPRECIOU, "Precio U");
    set(PRECIOUCONDTO, "PU C/Dto.");
    set(PRECIOUCONDTOCONIMP, "PU C/Imp");
    set(TXTDTO, "Dto.");
    set(TOTALSINIMP, "Sub. Total");
    set(TOTALCONIMP, "TOTAL");
    set(txtComision, "Comision");
    intRenglonToEdit = id;
}

void clsAppVentasFactura::updateRenglon(int intRengId)
{
    if (getExistProducById(intRengId)) delProducto();
}

// ---------------------------------------------------------------------------------------------
// Taxes, perception and totals.

void clsAppVentasFactura::setGrillaImpuestosFactura(int intTipoFacId)
{
    if (!rsImpuestos) rsImpuestos = tablaImpuestos();
    Recordset& rs = *rsImpuestos;
    vaciar(rs);
    Recordset tipos = CallProcedureRecordset(QStringLiteral("getImpuestoByTipoDocId"), {intTipoFacId});
    for (int i = 0; i < tipos.RecordCount(); ++i) {
        const int r = addRow(rs);
        put(rs, r, QStringLiteral("ID"), CLng(get(tipos, i, QStringLiteral("impImpuestoId"))));
        put(rs, r, QStringLiteral("Impuesto"), get(tipos, i, QStringLiteral("impDesc")));
        put(rs, r, QStringLiteral("Alicuota"), QVariant::fromValue(CCur(get(tipos, i, QStringLiteral("impAlicuota")))));
        put(rs, r, QStringLiteral("Total"), QVariant::fromValue(Currency()));
    }
    refrescarGrillas();
}

void clsAppVentasFactura::IniciaGrillaImpuestos(QTableView* grd)
{
    addDataMember(QStringLiteral("Impuestos"));
    rsImpuestos = tablaImpuestos();
    m_grids->models[&rsImpuestos] = enlazar(grd, rsImpuestos);
    grd->setWindowTitle(QStringLiteral("Impuestos"));
    grd->setEditTriggers(QAbstractItemView::NoEditTriggers);
    const Recordset& rs = *rsImpuestos;
    columna(grd, rs, QStringLiteral("Impuesto"), 1000, false);
    columna(grd, rs, QStringLiteral("Alicuota"), 700, false);
    columna(grd, rs, QStringLiteral("Total"), 700, false);
    aDerecha(grd, rs, QStringLiteral("Alicuota"));
    aDerecha(grd, rs, QStringLiteral("Total"));
    for (const char* name : {"Base", "BaseProductos", "BaseSinBonif", "BaseConBonif", "ID"})
        columna(grd, rs, QLatin1String(name), 0, true);
}

int clsAppVentasFactura::getCantidadImpuesto() const { return rsImpuestos ? rsImpuestos->RecordCount() : 0; }

void clsAppVentasFactura::calcularImpuesto()
{
    Recordset& imp = tabla(rsImpuestos, "de impuestos");
    const int cId = col(imp, QStringLiteral("ID"));
    const int cBase = col(imp, QStringLiteral("BaseSinBonif"));
    for (int t = 0; t < imp.RecordCount(); ++t) imp.setAt(t, cBase, textoFormato(0));
    dblImpuestos = 0;
    fvtExento = 0;
    fvtSubTotal = 0;

    if (rsCargos) {
        Recordset& car = *rsCargos;
        for (int c = 0; c < car.RecordCount(); ++c) {
            Recordset tax = CallProcedureRecordset(QStringLiteral("getImpuestoByCargoFijoID"),
                                                   {CLng(get(car, c, QStringLiteral("ID")))});
            const Currency total = monto(get(car, c, QStringLiteral("Total")));
            if (tax.RecordCount() == 0) {
                put(car, c, QStringLiteral("TotalConImp"), get(car, c, QStringLiteral("Total")));
                fvtExento += total.toDouble();
                continue;
            }
            fvtSubTotal += total.toDouble();
            for (int x = 0; x < tax.RecordCount(); ++x) {
                const int taxId = CLng(tax.at(x, 0));
                const Currency alic = CCur(get(tax, x, QStringLiteral("impAlicuota")));
                for (int t = 0; t < imp.RecordCount(); ++t) {
                    if (imp.at(t, cId).toInt() != taxId) continue;
                    imp.setAt(t, cBase, textoFormato(monto(imp.at(t, cBase)) + total));
                    const double impuesto = (total * alic).toDouble() / 100.0;
                    put(car, c, QStringLiteral("TotalImp"), textoFormato(impuesto));
                    put(car, c, QStringLiteral("TotalConImp"), textoFormato(total + Currency::fromDouble(impuesto)));
                }
            }
        }
    }

    if (rsProductos) {
        const Recordset& lin = *rsProductos;
        // Each product's taxes are read once per computation, however many lines carry it.
        QHash<int, Recordset> tasas;
        for (int l = 0; l < lin.RecordCount(); ++l) {
            const int prod = CLng(get(lin, l, QStringLiteral("ID")));
            auto it = tasas.find(prod);
            if (it == tasas.end())
                it = tasas.insert(prod, CallProcedureRecordset(QStringLiteral("getImpuestosByProdID"), {prod}));
            const Recordset& tax = *it;
            const Currency sub = monto(get(lin, l, QStringLiteral("Sub. Total")));
            if (tax.RecordCount() == 0) {
                fvtExento = redondear((Currency::fromDouble(fvtExento) + sub).toDouble());
                continue;
            }
            fvtSubTotal = (Currency::fromDouble(fvtSubTotal) + sub).toDouble();
            for (int x = 0; x < tax.RecordCount(); ++x) {
                const int taxId = CLng(get(tax, x, QStringLiteral("impImpuestoId")));
                for (int t = 0; t < imp.RecordCount(); ++t)
                    if (imp.at(t, cId).toInt() == taxId)
                        imp.setAt(t, cBase, textoFormato(monto(imp.at(t, cBase)) + sub));
            }
        }
    }

    dblImpuestos = 0;
    const int cCon = col(imp, QStringLiteral("BaseConBonif"));
    const int cAlic = col(imp, QStringLiteral("Alicuota"));
    const int cTotal = col(imp, QStringLiteral("Total"));
    for (int t = 0; t < imp.RecordCount(); ++t) {
        imp.setAt(t, cCon, imp.at(t, cBase));
        const double total = redondear(montoDbl(imp.at(t, cCon)) * montoDbl(imp.at(t, cAlic)) / 100.0);
        imp.setAt(t, cTotal, QVariant::fromValue(Currency::fromDouble(total)));
        dblImpuestos = redondear(dblImpuestos + total);
    }
    refrescarGrillas();
}

void clsAppVentasFactura::calcularPercep()
{
    if (Currency::fromDouble(fvtSubTotal) <= SessionSettings().MONTO_MIN_PERCEP) {
        fvtPercepImporte = Currency();
    } else if (!fvtPercepAlic.isZero()) {
        fvtPercepImporte = Currency::fromDouble(roundAmount(fvtPercepAlic.toDouble() * fvtSubTotal / 100.0, 2));
    }
}

void clsAppVentasFactura::iniciarSinVentana(int tipoDoc, int intCliID, QListWidget* cargosFijos)
{
    IniciaProductosRS();
    IniciaImpuestosRS();
    IniciaCargosFijosRS();
    setGrillaImpuestosFactura(tipoDoc);
    if (cargosFijos) setGrillaOtrosCargosFacturaRemito(intCliID, cargosFijos);
    percepcionDelCliente(intCliID, tipoDoc);
}

void clsAppVentasFactura::percepcionDelCliente(int intCliID, int tipoDoc)
{
    tpfTipoFacturaId = tipoDoc;
    fvtPercepAlic = Currency();
    fvtPercepImporte = Currency();
    if (intCliID <= 0) return;
    const Recordset rs = CallProcedureRecordset(QStringLiteral("getClientesAllById"), {intCliID});
    if (rs.RecordCount() > 0) fvtPercepAlic = CCur(get(rs, 0, QStringLiteral("cliAlicPercep")));
}

void clsAppVentasFactura::calculaTotales()
{
    const Currency suma = Currency::fromDouble(dblImpuestos + fvtSubTotal + fvtExento) + fvtPercepImporte;
    fvtTotal = redondear(suma.toDouble());
}

double clsAppVentasFactura::getTotalImpuesto()
{
    Recordset& imp = tabla(rsImpuestos, "de impuestos");
    dblImpuestos = 0;
    for (int t = 0; t < imp.RecordCount(); ++t) {
        const Currency base = monto(get(imp, t, QStringLiteral("Base"))) + monto(get(imp, t, QStringLiteral("BaseProductos")));
        const double total = redondear((base * monto(get(imp, t, QStringLiteral("Alicuota")))).toDouble() / 100.0);
        put(imp, t, QStringLiteral("Total"), QVariant::fromValue(Currency::fromDouble(total)));
        dblImpuestos = redondear(dblImpuestos + total);
    }
    return dblImpuestos;
}

QString clsAppVentasFactura::getImpuestosXMLByProdID(int ProdID, int TipoDoc, Currency dblTotBase)
{
    Recordset rs = leerLote(QStringLiteral("getImpuestoByProductoTipoDocID"), {ProdID, TipoDoc});
    QString items;
    const Recordset* imp = rsImpuestos.get();
    for (int i = 0; i < rs.RecordCount(); ++i) {
        const int taxId = CLng(get(rs, i, QStringLiteral("impImpuestoId")));
        bool enTabla = false;
        if (imp)
            for (int t = 0; t < imp->RecordCount() && !enTabla; ++t) enTabla = get(*imp, t, QStringLiteral("ID")).toInt() == taxId;
        if (!enTabla) continue;
        const Currency alic = CCur(get(rs, i, QStringLiteral("impAlicuota")));
        const double total = redondear(alic.toDouble() * dblTotBase.toDouble() / 100.0);
        items += QStringLiteral("<Impuesto ImpID=\"") + QString::number(taxId) + QStringLiteral("\" Base=\"")
                 + CStr(QVariant::fromValue(dblTotBase)) + QStringLiteral("\" Total=\"")
                 + formatNumber(total, decimales(), false) + QStringLiteral("\" Alic=\"")
                 + CStr(QVariant::fromValue(alic)) + QStringLiteral("\"/>");
    }
    return items.isEmpty() ? QStringLiteral("<Impuestos/>") : QStringLiteral("<Impuestos>") + items + QStringLiteral("</Impuestos>");
}

void clsAppVentasFactura::fijarImpuestoAutorizado(int impuestoId, Currency importe)
{
    Recordset& imp = tabla(rsImpuestos, "de impuestos");
    const int cId = col(imp, QStringLiteral("ID")), cTotal = col(imp, QStringLiteral("Total"));
    Currency suma;
    for (int t = 0; t < imp.RecordCount(); ++t) {
        if (imp.at(t, cId).toInt() == impuestoId) imp.setAt(t, cTotal, QVariant::fromValue(importe));
        suma += monto(imp.at(t, cTotal));
    }
    dblImpuestos = suma.toDouble();
    // The line that carries this tax alone takes it in its taxes' text and its total.
    if (rsProductos) {
        Recordset& lin = *rsProductos;
        const QRegularExpression fila(QStringLiteral("(<Impuesto ImpID=\"%1\"[^>]*Total=\")[^\"]*(\")").arg(impuestoId));
        for (int l = 0; l < lin.RecordCount(); ++l) {
            const QString texto = CStr(get(lin, l, QStringLiteral("Impuestos")));
            if (texto.count(QStringLiteral("<Impuesto ")) != 1 || !fila.match(texto).hasMatch()) continue;
            QString nuevo = texto;
            nuevo.replace(fila, QStringLiteral("\\1") + formatNumber(importe, decimales(), false) + QStringLiteral("\\2"));
            put(lin, l, QStringLiteral("Impuestos"), nuevo);
            put(lin, l, QStringLiteral("TOTAL"), QVariant::fromValue(monto(get(lin, l, QStringLiteral("Sub. Total"))) + importe));
        }
    }
    calculaTotales();
    refrescarGrillas();
}

bool clsAppVentasFactura::cifrasRenglon(int tipoDoc, int intProductoId, Currency precio, Currency dto, Currency bon,
                                        double cant, RenglonFacturaCifras* out, std::optional<Currency> recargo)
{
    return cifrasRenglon(alicuotasProducto(intProductoId, tipoDoc), getIvaEnRenglonByTipoDoc(tipoDoc), precio, dto, bon, cant,
                         out, recargo);
}

bool clsAppVentasFactura::cifrasRenglon(const QList<double>& alicuotas, bool netoMasImpuestos, Currency precio,
                                        Currency dto, Currency bon, double cant, RenglonFacturaCifras* out,
                                        std::optional<Currency> recargo)
{
    RenglonFacturaEntrada in;
    in.precio = precio;
    in.descuento = dto;
    in.bonif = bon;
    in.cantidad = Currency::fromDouble(cant);
    for (double a : alicuotas) in.tasas << Currency::fromDouble(a);
    in.netoMasImpuestos = netoMasImpuestos;
    in.decimales = SessionSettings().CANT_DECIMALES;
    in.recargo = recargo;
    return calcularRenglonFactura(in, out);
}

bool clsAppVentasFactura::addProductoCalculado(int intProductoId, const QString& strCod, Currency precio, Currency dto,
                                               Currency bon, Currency comision, double cant, int IdRengNP, int intCliID,
                                               int inttipodocArg, int intListaId, int prrvRenglonRemVentaId)
{
    RenglonFacturaCifras c;
    if (!cifrasRenglon(inttipodocArg, intProductoId, precio, dto, bon, cant, &c)) return false;
    addProductoCifras(intProductoId, strCod, precio, dto, bon, comision, cant, c, IdRengNP, intCliID, inttipodocArg,
                      intListaId, prrvRenglonRemVentaId);
    return true;
}

void clsAppVentasFactura::addProductoCifras(int intProductoId, const QString& strCod, Currency precio, Currency dto,
                                            Currency bon, Currency comision, double cant, const RenglonFacturaCifras& c,
                                            int IdRengNP, int intCliID, int inttipodocArg, int intListaId,
                                            int prrvRenglonRemVentaId)
{
    addProducto(intProductoId, strCod, precio, dto, bon, c.precioDtoBonIva, c.precioUIva, comision, cant, c.subTotal, c.total,
                c.neto, IdRengNP, intCliID, inttipodocArg, intListaId, prrvRenglonRemVentaId);
}

bool clsAppVentasFactura::getIvaEnRenglonByTipoDoc(int tipoDoc)
{
    Recordset rs = CallProcedureRecordset(QStringLiteral("getVentasFacturaImprimeIvaEnRengById"), {tipoDoc});
    return rs.RecordCount() > 0 && rs.at(0, 0).toInt() != 0;
}

Currency clsAppVentasFactura::getPrecioCostoProducto(int tipoDoc, int intProId, Currency precio)
{
    return precioSinImpuestos(tipoDoc, intProId, precio);
}

Currency clsAppVentasFactura::getPrecioConImpProducto(int tipoDoc, int intProId, Currency& precio)
{
    precio = precioConImpuestos(tipoDoc, intProId, precio);
    return precio;
}

Currency clsAppVentasFactura::getAlicByImpId(int ImpId)
{
    Recordset rs = CallProcedureRecordset(QStringLiteral("getImpuestoById"), {ImpId});
    return rs.RecordCount() > 0 ? CCur(get(rs, 0, QStringLiteral("impAlicuota"))) : Currency();
}

// ---------------------------------------------------------------------------------------------
// Fixed charges.

namespace {
void agregarCargo(Recordset& car, const Recordset& src, int i)
{
    const int r = addRow(car);
    put(car, r, QStringLiteral("Descripción"), get(src, i, QStringLiteral("carDescripcion")));
    put(car, r, QStringLiteral("Total"), QVariant::fromValue(Currency()));
    put(car, r, QStringLiteral("Alic"), QVariant::fromValue(CCur(get(src, i, QStringLiteral("cliAlicuota")))));
    put(car, r, QStringLiteral("ID"), CLng(get(src, i, QStringLiteral("carCagoFijoId"))));
}
} // namespace

void clsAppVentasFactura::setGrillaOtrosCargosFactura(int intCliID, QListWidget* lst)
{
    if (!rsCargos) rsCargos = tablaCargos();
    Recordset& car = *rsCargos;
    vaciar(car);
    Recordset rs = CallProcedureRecordset(QStringLiteral("getVentasCargosFijosVentaByCliId"), {intCliID});
    for (int i = 0; i < rs.RecordCount(); ++i) {
        agregarCargo(car, rs, i);
        if (!lst) continue;
        auto* item = new QListWidgetItem(get(rs, i, QStringLiteral("carDescripcion")).toString(), lst);
        item->setData(Qt::UserRole, CLng(get(rs, i, QStringLiteral("carCagoFijoId"))));
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Checked);
    }
    refrescarGrillas();
}

void clsAppVentasFactura::setGrillaOtrosCargosFacturaRemito(int intCliID, QListWidget* lst)
{
    if (!rsCargos) rsCargos = tablaCargos();
    Recordset& car = *rsCargos;
    vaciar(car);
    Recordset rs = CallProcedureRecordset(QStringLiteral("getVentasCargosFijosVentaByCliId"), {intCliID});
    for (int i = 0; i < rs.RecordCount(); ++i) {
        const int id = CLng(get(rs, i, QStringLiteral("carCagoFijoId")));
        for (int k = 0; lst && k < lst->count(); ++k)
            if (lst->item(k)->data(Qt::UserRole).toInt() == id && elegido(lst->item(k))) agregarCargo(car, rs, i);
    }
    refrescarGrillas();
}

void clsAppVentasFactura::setCargoFijo(QListWidget* lst, int intCliID)
{
    Recordset& car = tabla(rsCargos, "de cargos fijos");
    const int cId = col(car, QStringLiteral("ID"));
    for (int k = 0; lst && k < lst->count(); ++k) {
        const int id = lst->item(k)->data(Qt::UserRole).toInt();
        if (!elegido(lst->item(k))) {
            for (int r = car.RecordCount() - 1; r >= 0; --r)
                if (car.at(r, cId).toInt() == id) car.removeRow(r);
            continue;
        }
        bool esta = false;
        for (int r = 0; r < car.RecordCount() && !esta; ++r) esta = car.at(r, cId).toInt() == id;
        if (esta) continue;
        Recordset rs = CallProcedureRecordset(QStringLiteral("getVentasCargosFijosVentaByCliIdCargoIDAll"), {intCliID, id});
        for (int i = 0; i < rs.RecordCount(); ++i) agregarCargo(car, rs, i);
    }
    recalcular(intCliID);
    refrescarGrillas();
}

void clsAppVentasFactura::calcularCargosFijos(int intCliID)
{
    dblCargosFijos = 0;
    Recordset rs = CallProcedureRecordset(QStringLiteral("getVentasCargosFijosVentaByCliId"), {intCliID});
    if (rs.RecordCount() == 0 || !rsCargos || rsCargos->RecordCount() == 0) return;
    Recordset& car = *rsCargos;
    const int cId = col(car, QStringLiteral("ID"));
    for (int i = 0; i < rs.RecordCount(); ++i) {
        const int id = CLng(get(rs, i, QStringLiteral("carCagoFijoId")));
        const double alic = CDbl(get(rs, i, QStringLiteral("cliAlicuota")));
        for (int r = 0; r < car.RecordCount(); ++r) {
            if (car.at(r, cId).toInt() != id) continue;
            const double total = redondear(alic * fvtMonto / 100.0);
            put(car, r, QStringLiteral("Total"), textoFormato(total));
            put(car, r, QStringLiteral("TotalConImp"), textoFormato(total));
            put(car, r, QStringLiteral("TotalImp"), QVariant::fromValue(Currency()));
            dblCargosFijos = redondear(dblCargosFijos + total);
        }
    }
}

double clsAppVentasFactura::getImpuestoCargoFijo(int intCargo, int tipoDoc, double dblBase)
{
    Recordset rs = CallProcedureRecordset(QStringLiteral("getVentasCalculaImpuestoCargosFijos"), {intCargo, tipoDoc, dblBase});
    if (rs.RecordCount() == 0) return 0;
    const double total = montoDbl(get(rs, 0, QStringLiteral("Total")));
    dblImpuestos = redondear(dblImpuestos + total);
    return redondear(total);
}

void clsAppVentasFactura::IniciaGrillaCargosFijos(QTableView* grd)
{
    addDataMember(QStringLiteral("CargosFijos"));
    rsCargos = tablaCargos();
    m_grids->models[&rsCargos] = enlazar(grd, rsCargos);
    grd->setWindowTitle(QStringLiteral("Cargos Fijos"));
    grd->setEditTriggers(QAbstractItemView::NoEditTriggers);
    const Recordset& rs = *rsCargos;
    columna(grd, rs, QStringLiteral("Descripción"), 1000, false);
    columna(grd, rs, QStringLiteral("Alic"), 700, false);
    columna(grd, rs, QStringLiteral("Total"), 700, false);
    aDerecha(grd, rs, QStringLiteral("Alic"));
    aDerecha(grd, rs, QStringLiteral("Total"));
    for (const char* name : {"TotalConImp", "TotalImp", "ID"}) columna(grd, rs, QLatin1String(name), 0, true);
}

// ---------------------------------------------------------------------------------------------
// XML texts.

QString clsAppVentasFactura::getRengXML(int)
{
    static const std::pair<const char*, const char*> pares[] = {
        {"ProductoID", "ID"},       {"Cantidad", "Cantidad"},   {"idRegNotaPedido", "IdRengNP"},
        {"Precio", "Precio U"},     {"Comision", "Comision"},   {"Dto", "Dto."},
        {"Bon", "Bon."},            {"Impuestos", "Impuestos"}, {"PrecioUConDto", "PU C/Dto."},
        {"PrecioUConImp", "PU C/Imp"}, {"SubTotal", "Sub. Total"}, {"Total", "TOTAL"},
        {"rfvPrecioSinIva", "rfvPrecioSinIva"}, {"prrvRenglonRemVentaId", "prrvRenglonRemVentaId"}};
    const Recordset& rs = tabla(rsProductos, "de productos");
    if (rs.RecordCount() == 0) return QStringLiteral("<ROOT/>");
    int cols[14];
    for (int i = 0; i < 14; ++i) cols[i] = col(rs, QLatin1String(pares[i].second));
    QString out = QStringLiteral("<ROOT>");
    for (int r = 0; r < rs.RecordCount(); ++r) {
        out += QStringLiteral("<File>");
        for (int i = 0; i < 14; ++i) {
            const QString name = QLatin1String(pares[i].first);
            out += QLatin1Char('<') + name + QLatin1Char('>') + cdata(conPunto(rs.at(r, cols[i])).trimmed())
                   + QStringLiteral("</") + name + QLatin1Char('>');
        }
        out += QStringLiteral("</File>");
    }
    return out + QStringLiteral("</ROOT>");
}

QString clsAppVentasFactura::getXMLRenglonesImpuestos()
{
    // Only the taxes with an amount; the table itself keeps every row, so that a later
    // recomputation still sees all the taxes of the invoice type.
    const Recordset& rs = tabla(rsImpuestos, "de impuestos");
    const int cTotal = col(rs, QStringLiteral("Total"));
    return filasValores(rs, {QStringLiteral("pID"), QStringLiteral("pAlicuota"), QStringLiteral("pTotal"), QStringLiteral("pBase")},
                        {QStringLiteral("ID"), QStringLiteral("Alicuota"), QStringLiteral("Total"), QStringLiteral("BaseConBonif")},
                        [&](int r) { return !monto(rs.at(r, cTotal)).isZero(); });
}

QString clsAppVentasFactura::getXMLRenglonCargoFijo()
{
    if (!rsCargos) return QStringLiteral("<ROOT></ROOT>");
    return filasValores(*rsCargos,
                        {QStringLiteral("idcargo"), QStringLiteral("dblTotCargo"), QStringLiteral("dblAlic"),
                         QStringLiteral("TotalConImp"), QStringLiteral("Alic"), QStringLiteral("TotalImp")},
                        {QStringLiteral("ID"), QStringLiteral("Total"), QStringLiteral("Alic"),
                         QStringLiteral("TotalConImp"), QStringLiteral("Alic"), QStringLiteral("TotalImp")});
}

QString clsAppVentasFactura::getRengDescpXML()
{
    if (!rsDetalleRemito) return QStringLiteral("<ROOT></ROOT>");
    // The description is a text: it is written as typed, not as a number.
    return filasValores(*rsDetalleRemito,
                        {QStringLiteral("pbulBultoId"), QStringLiteral("pCantidadBulto"), QStringLiteral("puemUnidadEmpaqueId"),
                         QStringLiteral("pCantidadUnidad"), QStringLiteral("Descripcion")},
                        {QStringLiteral("bulBultoId"), QStringLiteral("CantidadBulto"), QStringLiteral("uemUnidadEmpaqueId"),
                         QStringLiteral("CantidadUnidad"), QStringLiteral("Descripcion")},
                        {}, {QStringLiteral("Descripcion")});
}

QString clsAppVentasFactura::getCuotasXML(const QTreeWidget* lstcuotas) const
{
    QString out = QStringLiteral("<ROOT>");
    for (int i = 0; lstcuotas && i < lstcuotas->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* it = lstcuotas->topLevelItem(i);
        QDate vto;
        if (!parseDate(it->text(1), &vto)) throw Error(13, QStringLiteral("No coinciden los tipos"));
        out += QStringLiteral("<File ") + QStringLiteral(" CuotaID =\"") + xmlEscape(it->text(0)) + QLatin1Char('"')
               + QStringLiteral(" FechaVto =\"") + toYmd(vto) + QLatin1Char('"') + QStringLiteral(" Monto =\"")
               + xmlEscape(conPunto(it->data(2, Qt::UserRole).isValid() ? it->data(2, Qt::UserRole) : QVariant(it->text(2))))
               + QStringLiteral("\"/>");
    }
    return out + QStringLiteral("</ROOT>");
}

QString clsAppVentasFactura::getCuotasXMLRs(Currency total) const
{
    return QStringLiteral("<ROOT><File CuotaID=\"1\"  FechaVto = \"") + toYmd(QDate::currentDate())
           + QStringLiteral("\" Monto=\"") + conPunto(QVariant::fromValue(total)) + QStringLiteral("\" /></ROOT>");
}

QString clsAppVentasFactura::getRengToDeleteXML(int facturaId)
{
    Recordset rs = CallProcedureRecordset(QStringLiteral("getRenglonesFacturaVentaByFacturaId"), {facturaId});
    QString out = QStringLiteral("<ROOT>");
    auto v = [&](int r, const char* name) { return xmlEscape(CStr(get(rs, r, QLatin1String(name)))); };
    for (int r = 0; r < rs.RecordCount(); ++r) {
        out += QStringLiteral("<File DespachoId=\"") + v(r, "dspDespachoId") + QStringLiteral("\" RenglonFacVentaId=\"")
               + v(r, "rfvRenglonFacVentaId") + QStringLiteral("\" RenglonOrdVentaId=\"") + v(r, "rovRenglonOrdVentaId")
               + QStringLiteral("\" vCantidad=\"") + v(r, "rfvCantidad") + QStringLiteral("\" RenglonRemVentaId=\"")
               + v(r, "rrvRenglonRemVentaId") + QStringLiteral("\" RenglonRemVentaIdQuitar=\"")
               + v(r, "RenglonRemVentaIdQuitar") + QStringLiteral("\" />");
    }
    return out + QStringLiteral("</ROOT>");
}

QString clsAppVentasFactura::getXMLOtrosCargos(const QListWidget* lst) const
{
    QString out = QStringLiteral("<ROOT>");
    for (int k = 0; lst && k < lst->count(); ++k)
        if (elegido(lst->item(k)))
            out += QStringLiteral("<File idcargo=\"") + QString::number(lst->item(k)->data(Qt::UserRole).toInt())
                   + QStringLiteral("\"/>");
    return out + QStringLiteral("</ROOT>");
}

// ---------------------------------------------------------------------------------------------
// Saving and editing.

QString clsAppVentasFactura::mensajeGuardar(int code)
{
    switch (code) {
    case -1: return QStringLiteral("ERROR EN LA CARGA DEL REMITO DE VENTA");
    case -2: return QStringLiteral("ERROR EN LA CARGA DE LA FACTURA DE VENTA");
    case -3: return QStringLiteral("ERROR EN LA CARGA DE LOS RENGLONES DESCRIPTIVOS DEL REMITO");
    case -4: return QStringLiteral("ERROR EN LA CARGA DE LOS IMPUESTOS DE LA FACTURA");
    case -5: return QStringLiteral("ERROR EN LA ACTUALIZACION DE LA FACTURA");
    case -6: return QStringLiteral("ERROR EN LA CARGA DE LA CUOTA");
    case -10: return QStringLiteral("ERROR EN LA CARGA DEL RENGLON DE REMITO");
    case -11: return QStringLiteral("ERROR EN LA CARGA DEL RENGLON DE FACTURA");
    case -12: return QStringLiteral("ERROR EN LA CARGA DEL IMPUESTO DEL RENGLO DE FACTURA");
    case -35: return QStringLiteral("No se puede guardar la factura: un renglón no cuadra (un precio o importe negativo, un "
                                    "descuento o bonificación fuera de 0 a 100 %, o un precio, importe o impuesto que no es el "
                                    "que dan su cantidad, precio, descuento, bonificación y alícuotas).");
    case -36: return QStringLiteral("No se puede guardar la factura: los totales no cuadran con sus renglones (subtotal, exento, "
                                    "impuestos, percepción, total o cuotas).");
    case kEnviadoAfipSinCae: return mensajeEnviadoAfipSinCae(1);
    case -20: return QStringLiteral("No tiene permiso para realizar esta operación.");
    case kLetraNoEmitida: return mensajeLetraNoEmitida();
    default: return QStringLiteral("Error al cargar el cobro: ") + QString::number(code);
    }
}

int clsAppVentasFactura::guardar(const QString& procedure, int facturaId, int intClienteId, const QDate& dtmFecha,
                                 int intVendedorId, int intTipoDocId, int intDepId, int rmvTipo, int fvtTipo,
                                 int intTransporteId, int intCantBultos, Currency dblValorDeclarado, int intCondVtaId,
                                 const QString& strObserva, int intRemite, QString& strXMLRengFacAcopio, int pListaId,
                                 QString& strXMLCuotas, int intCantCuotas, const QString& strXMLOtrosCargos,
                                 const QString& strXMLRengDescrip, const QString& strXMLRengFactura,
                                 int pPasoAutorizacion)
{
    const bool edicion = facturaId != 0;
    if (!dtmFecha.isValid()) {
        MsgBox(invalidDateMessage(), vbExclamation);
        return 0;
    }
    // A line whose product has no taxes would be sold as exempt; a zero total is no invoice.
    // Each product is checked once, however many lines carry it.
    if (rsProductos && intRemite != 3 && intRemite != 4) {
        QSet<int> vistos;
        for (int r = 0; r < rsProductos->RecordCount(); ++r) {
            const int prod = CLng(get(*rsProductos, r, QStringLiteral("ID")));
            if (vistos.contains(prod)) continue;
            vistos.insert(prod);
            if (clsAppStockProducto::refuseWithoutTaxes(prod, CStr(get(*rsProductos, r, QStringLiteral("Descripcion")))))
                return 0;
        }
    }
    if (Currency::fromDouble(fvtTotal).isZero()) {
        MsgBox(QStringLiteral("No se puede guardar una factura de total 0,00: revise los precios de los renglones"), vbExclamation);
        return 0;
    }
    // An update describes the stored lines before anything else is written.
    const QString borrar = edicion ? getRengToDeleteXML(facturaId) : QString();
    QString lineas = strXMLRengFactura.isEmpty() ? getRengXML(intTipoDocId) : strXMLRengFactura;
    if (!edicion && (intRemite == 3 || intRemite == 4) && !strXMLRengFacAcopio.isEmpty()) std::swap(lineas, strXMLRengFacAcopio);
    const QString bultos = strXMLRengDescrip.isEmpty() ? getRengDescpXML() : strXMLRengDescrip;
    if (strXMLCuotas.isEmpty())
        strXMLCuotas = QStringLiteral("<ROOT><File  CuotaID =\"1\" FechaVto =\"") + toYmd(QDate::currentDate())
                       + QStringLiteral("\" Monto =\"") + conPunto(fvtTotal) + QStringLiteral("\"/></ROOT>");
    const QString impuestos = getXMLRenglonesImpuestos();

    auto cur = [](double v) { return QVariant::fromValue(Currency::fromDouble(v)); };
    Command cmd(MainConnection(), procedure);
    auto in = [&](const char* name, int type, int size, const QVariant& value) {
        cmd.addParameter(QLatin1String(name), type, adParamInput, size, value);
    };
    const int largo = 1073741823;
    if (edicion) in("intId", adInteger, 0, facturaId);
    in("cliClienteId", adInteger, 0, intClienteId);
    in("rmvFecha", adVarChar, 100, toYmd(dtmFecha));
    in("RenglonesXML", adLongVarWChar, largo, lineas);
    in("RengDescripXML", adLongVarWChar, largo, bultos);
    in("RengImpuestosXML", adLongVarWChar, largo, impuestos);
    in("intVendedor", adInteger, 0, intVendedorId);
    in("intTipoDoc", adInteger, 0, intTipoDocId);
    in("intDepId", adInteger, 0, intDepId);
    in("rmvTipo", adInteger, 0, rmvTipo);
    in("fvtTipo", adInteger, 0, fvtTipo);
    in("intTransporte", adInteger, 0, intTransporteId);
    in("intCantBultos", adInteger, 0, intCantBultos);
    in("dblValorDeclarado", adCurrency, 0, QVariant::fromValue(dblValorDeclarado));
    in("strXMLCargosFijos", adLongVarWChar, largo, strXMLOtrosCargos);
    in("RenglonesCuotasXML", adLongVarWChar, largo, strXMLCuotas);
    in("intCantCuotas", adInteger, 0, intCantCuotas);
    in("intCondVta", adInteger, 0, intCondVtaId);
    in("dblBonif", adCurrency, 0, cur(fvtBonif));
    in("pfvtMonto", adCurrency, 0, cur(fvtMonto));
    in("pfvtExento", adCurrency, 0, cur(fvtExento));
    in("pfvtImpuesto", adCurrency, 0, cur(dblImpuestos));
    in("pfvtSubTotal", adCurrency, 0, cur(fvtSubTotal));
    in("pfvtTotal", adCurrency, 0, cur(fvtTotal));
    in("fvtPercepImporte", adCurrency, 0, QVariant::fromValue(fvtPercepImporte));
    in("fvtPercepAlic", adCurrency, 0, QVariant::fromValue(fvtPercepAlic));
    // One note length for new and edited invoices: the first 300 characters.
    in("pfvtNota", adVarChar, 512, strObserva.left(300));
    in("vpasoautorizacion", adInteger, 0, pPasoAutorizacion);
    in("pfvtAutorizar", adInteger, 0, fvtAutorizar);
    in("pfvsFacturaVentaEstadoId", adInteger, 0, fvsFacturaVentaEstadoId);
    in("pListaId", adInteger, 0, pListaId);
    in("pmavMotivoId", adInteger, 0, mavMotivoId);
    in("pAcopio", adInteger, 0, intRemite);
    if (edicion) in("RenglonesDeleteXML", adLongVarWChar, largo, borrar);
    else in("RenglonesAcopioXML", adLongVarWChar, largo, strXMLRengFacAcopio);

    int code = 0;
    QString motivo; // the figure the server found wrong, in its words
    try {
        Recordset rs = cmd.execute();
        rs.MoveFirst();
        const QVariant r = rs.RecordCount() > 0 ? rs.value(0) : QVariant();
        if (r.isNull()) throw Error(3021, QStringLiteral("El servidor no devolvió el resultado de la factura"));
        code = CLng(r);
        if (rs.fieldIndex(QStringLiteral("Motivo")) >= 0) motivo = rs.value(QStringLiteral("Motivo")).toString();
    } catch (const DbError& e) {
        // Inside a transaction the program holds (order invoicing), a conflict or a lost session
        // belongs to runInTransaction: it runs the whole action again or reports the original.
        if (inProgramTransaction(MainConnection()) && (isConflict(e.number()) || isConnectionLost(e.number()))) throw;
        showError(e.number(), e.description());
        return 0;
    } catch (const Error& e) {
        showError(e.number(), e.description());
        return 0;
    }
    if (code < 0) {
        MsgBox(motivo.isEmpty() ? mensajeGuardar(code) : mensajeGuardar(code) + QStringLiteral("\n") + motivo + QLatin1Char('.'),
               vbCritical);
        return 0;
    }
    return code;
}

int clsAppVentasFactura::addFactura(int intClienteId, const QDate& dtmFecha, int intVendedorId, int intTipoDocId,
                                    Currency, int intDepId, int rmvTipo, int fvtTipo, int intTransporteId,
                                    int intCantBultos, Currency dblValorDeclarado, Currency, const QString&,
                                    int intCondVtaId, const QString& strObserva, int, int intRemite,
                                    QString& strXMLRengFacAcopio, int pListaId, QString& strXMLCuotas,
                                    int intCantCuotas, const QString& strXMLOtrosCargos,
                                    const QString& strXMLRengDescrip, const QString& strXMLRengFactura,
                                    int pPasoAutorizacion, int)
{
    return guardar(QStringLiteral("addVentaFacturaVenta"), 0, intClienteId, dtmFecha, intVendedorId, intTipoDocId,
                   intDepId, rmvTipo, fvtTipo, intTransporteId, intCantBultos, dblValorDeclarado, intCondVtaId,
                   strObserva, intRemite, strXMLRengFacAcopio, pListaId, strXMLCuotas, intCantCuotas,
                   strXMLOtrosCargos, strXMLRengDescrip, strXMLRengFactura, pPasoAutorizacion);
}

int clsAppVentasFactura::updateVentaFactura(int pFacturaId, int intClienteId, const QDate& dtmFecha, int intVendedorId,
                                            int intTipoDocId, Currency, int intDepId, int rmvTipo, int fvtTipo,
                                            int intTransporteId, int intCantBultos, Currency dblValorDeclarado,
                                            Currency, const QString&, int intCondVtaId, const QString& strObserva,
                                            int, int intRemite, int pListaId, QString& strXMLCuotas,
                                            int intCantCuotas, const QString& strXMLOtrosCargos,
                                            const QString& strXMLRengDescrip, const QString& strXMLRengFactura,
                                            int pPasoAutorizacion, int)
{
    QString sinAcopio;
    return guardar(QStringLiteral("updateVentaFactura"), pFacturaId, intClienteId, dtmFecha, intVendedorId,
                   intTipoDocId, intDepId, rmvTipo, fvtTipo, intTransporteId, intCantBultos, dblValorDeclarado,
                   intCondVtaId, strObserva, intRemite, sinAcopio, pListaId, strXMLCuotas, intCantCuotas,
                   strXMLOtrosCargos, strXMLRengDescrip, strXMLRengFactura, pPasoAutorizacion);
}

void clsAppVentasFactura::setFormToEdit(int intFacturaId, QLineEdit* cboCliente, QLineEdit* txtCodCliente,
                                        QComboBox* cboVendedor, QComboBox* cboTransporte, QComboBox* cboDeposito,
                                        QLineEdit* txtBonif, QComboBox* cboTipoDoc, QLineEdit* txtFecha, QWidget* frm,
                                        QLineEdit*, QLineEdit*, QLineEdit*, QLineEdit*, QLineEdit*, QListWidget* lst,
                                        QComboBox* cboListaPrecio)
{
    if (intFacturaId == 0) return;
    Recordset rs = CallProcedureRecordset(QStringLiteral("getVentasFacturasAllById"), {intFacturaId});
    if (rs.RecordCount() == 0) return;
    clsMainFunctions& mf = MainFunctions();
    const QVariant cli = get(rs, 0, QStringLiteral("cliClienteId"));
    const int cliId = cli.isNull() ? 0 : CLng(cli);
    if (!cli.isNull() && txtCodCliente) txtCodCliente->setText(CStr(cli));
    if (cboTipoDoc) mf.llenacbo(cboTipoDoc, QStringLiteral("getTipoFacturaByCliID"), QVariantList{cliId});
    if (cboListaPrecio)
        mf.llenacbo(cboListaPrecio, QStringLiteral("getCatalogosByCliIDVendId"),
                    QVariantList{cliId, CurrentSession().usuVendedor});
    auto elegir = [&](QComboBox* cbo, const char* column) {
        const QVariant v = get(rs, 0, QLatin1String(column));
        if (cbo && !v.isNull()) mf.setComboBox(cbo, CLng(v));
    };
    const QVariant nombre = get(rs, 0, QStringLiteral("cliNombre"));
    if (cboCliente && !nombre.isNull()) cboCliente->setText(nombre.toString());
    elegir(cboVendedor, "venVendedorId");
    elegir(cboTipoDoc, "tpfTipoFacturaId");
    elegir(cboListaPrecio, "fvtListaPreciosId");
    elegir(cboDeposito, "fvtDepositoId");
    const QVariant fecha = get(rs, 0, QStringLiteral("fvtFecha"));
    if (txtFecha && !fecha.isNull()) txtFecha->setText(fecha.canConvert<QDate>() && fecha.toDate().isValid() ? formatDate(fecha.toDate()) : CStr(fecha).trimmed());
    const QVariant transporte = get(rs, 0, QStringLiteral("traTransporteId"));
    if (cboTransporte) mf.setComboBox(cboTransporte, transporte.isNull() ? 2 : CLng(transporte));
    const QVariant bonif = get(rs, 0, QStringLiteral("fvtBonif"));
    dblDto = bonif.isNull() ? 0 : CDbl(bonif);
    if (txtBonif) txtBonif->setText(bonif.isNull() ? QStringLiteral("0") : CStr(dblDto));
    const QVariant tipo = get(rs, 0, QStringLiteral("tpfTipoFacturaId"));
    if (!tipo.isNull()) inttipodoc = CLng(tipo);

    // The fixed charges the invoice carried (not every charge the customer has today).
    setGrillaOtrosCargosFactura(cliId, lst);
    Recordset guardados = CallProcedureRecordset(QStringLiteral("getVentasFacturaCargosFijosByFacId"), {intFacturaId});
    QSet<int> ids;
    for (int i = 0; i < guardados.RecordCount(); ++i) ids.insert(CLng(guardados.at(i, 0)));
    if (lst) {
        for (int k = 0; k < lst->count(); ++k)
            if (!ids.contains(lst->item(k)->data(Qt::UserRole).toInt())) lst->item(k)->setCheckState(Qt::Unchecked);
    }
    Recordset& car = *rsCargos;
    for (int r = car.RecordCount() - 1; r >= 0; --r)
        if (!ids.contains(get(car, r, QStringLiteral("ID")).toInt())) car.removeRow(r);

    setFactura(intFacturaId, cliId, cboListaPrecio ? mf.GetCboValor(cboListaPrecio) : 0);
    cliClienteId = cliId;
    if (frm) frm->setEnabled(false);
}

void clsAppVentasFactura::setFactura(int intFacturaId, int intCliID, int pListaId)
{
    Recordset rs = CallProcedureRecordset(QStringLiteral("getRenglonesFacturaVentaByFacturaId"), {intFacturaId});
    auto c = [&](int r, const char* name) { return CCur(get(rs, r, QLatin1String(name))); };
    auto id = [&](int r, const char* name) {
        const QVariant v = get(rs, r, QLatin1String(name));
        return v.isNull() ? 0 : CLng(v);
    };
    // Lines in their stored order, keeping their order and delivery-note links.
    for (int r = 0; r < rs.RecordCount(); ++r)
        addProducto(id(r, "prdProductoId"), get(rs, r, QStringLiteral("codigo")).toString(), c(r, "rfvPrecioUnitario"),
                    c(r, "rfvDescuento"), c(r, "rfvBoni"), c(r, "rfvPRECIODTOBONIVA"), c(r, "rfvPRECIOUIVA"),
                    c(r, "rfvComision"), CDbl(get(rs, r, QStringLiteral("rfvCantidad"))), c(r, "rfvSubTotal"),
                    c(r, "rfvTotal"), c(r, "rfvPrecioSinIva"), id(r, "rovRenglonOrdVentaId"), intCliID, inttipodoc,
                    pListaId, id(r, "rrvRenglonRemVentaId"));
}

// ---------------------------------------------------------------------------------------------
// Checks, deletion and annulment.

namespace {
const QString kNoAnular = QStringLiteral("No se puede anular, modificar ni eliminar la factura");
}

QString clsAppVentasFactura::checkFacturaNotaCredito(int intFacID)
{
    Recordset rs = CallProcedureRecordset(QStringLiteral("getVentasNCByFacturaId"), {intFacID});
    if (rs.RecordCount() == 0) return QString();
    return kNoAnular + QLatin1Char('\r') + QStringLiteral("La factura posee una nota de crédito");
}

QString clsAppVentasFactura::checkFacturaCobro(int intFacID)
{
    Recordset rs = CallProcedureRecordset(QStringLiteral("checkVentasCobrosFacturaByFacId"), {intFacID});
    if (rs.RecordCount() == 0) throw Error(3021, QStringLiteral("No hay un registro actual"));
    const QVariant v = rs.at(0, 0);
    if (v.isNull() || CDbl(v) == 0) return QStringLiteral("0");
    return kNoAnular + QLatin1Char('\r') + QStringLiteral("La factura posee un cobro");
}

QString clsAppVentasFactura::checkFacturaImpresaById(int intFacID)
{
    Recordset rs = CallProcedureRecordset(QStringLiteral("getVentasNroFacturaByFacId"), {intFacID});
    if (rs.RecordCount() == 0) throw Error(3021, QStringLiteral("No hay un registro actual"));
    const QVariant v = get(rs, 0, QStringLiteral("fvtNroFactura"));
    if (v.isNull() || CDbl(v) == 0) return QString();
    return QStringLiteral("No se pude modificar ni eliminar la factura") + QLatin1Char('\r')
           + QStringLiteral("La factura ya fue impresa");
}

// A sent invoice without its code stored waits for the issue that looks its voucher up.
QString clsAppVentasFactura::checkFacturaEnviadaAfip(int intFacID)
{
    Recordset rs = CallProcedureRecordset(QStringLiteral("getVentasFacturasById"), {intFacID});
    if (rs.RecordCount() == 0) return QString();
    if (CLng(get(rs, 0, QStringLiteral("fvtTransAfip"))) == 0) return QString();
    const QString cae = CStr(getVentasGetCaeByFacturaId(intFacID)).trimmed();
    return cae.isEmpty() || cae == QLatin1String("0") ? mensajeEnviadoAfipSinCae(1) : QString();
}

bool clsAppVentasFactura::validarEdicion(int intFacID)
{
    QString msg = checkFacturaEnviadaAfip(intFacID);
    if (msg.isEmpty()) msg = checkFacturaImpresaById(intFacID);
    if (msg.isEmpty()) msg = checkFacturaNotaCredito(intFacID);
    if (msg.isEmpty()) return true;
    MsgBox(msg, vbInformation);
    return false;
}

bool clsAppVentasFactura::validarFacturaImpresa(int intFacID) { return checkFacturaImpresaById(intFacID).isEmpty(); }

bool clsAppVentasFactura::validarAnulacion(int intFacID)
{
    QString msg = checkFacturaEnviadaAfip(intFacID);
    if (msg.isEmpty()) msg = checkFacturaNotaCredito(intFacID);
    if (msg.isEmpty()) {
        msg = checkFacturaCobro(intFacID);
        if (msg == QLatin1String("0")) msg.clear();
    }
    if (msg.isEmpty()) return true;
    MsgBox(msg, vbInformation);
    return false;
}

bool clsAppVentasFactura::vericarFacturaExiste(int pFacId)
{
    Recordset rs = CallProcedureRecordset(QStringLiteral("getVentasFacturasQttyById"), {pFacId});
    return !(rs.RecordCount() > 0 && CLng(rs.at(0, 0)) == 0);
}

int clsAppVentasFactura::deleteFactura(int intFacturaId)
{
    const QString cobro = checkFacturaCobro(intFacturaId);
    if (cobro != QLatin1String("0")) {
        MsgBox(cobro, vbCritical);
        return 0;
    }
    const QVariant r = ejecutarCambio(QStringLiteral("deleteVentasFactura"), intFacturaId, QStringLiteral("RenglonesXML"),
                                      getRengToDeleteXML(intFacturaId));
    if (r.isNull()) {
        MsgBox(QStringLiteral("Error al eliminar la factura"), vbCritical);
        return 0;
    }
    const int code = CLng(r);
    if (code < 0) {
        MsgBox(mensajeEliminar(code), vbCritical);
        return 0;
    }
    return code;
}

int clsAppVentasFactura::anular(int intFacturaId)
{
    const QVariant r = ejecutarCambio(QStringLiteral("anularVentasFactura"), intFacturaId, QStringLiteral("XMLRengRem"),
                                      getXMLRengRemitoByFacId(intFacturaId));
    if (r.isNull()) {
        MsgBox(QStringLiteral("Error al eliminar la factura"), vbCritical);
        return 0;
    }
    const int code = CLng(r);
    if (code < 0) {
        MsgBox(mensajeAnular(code), vbCritical);
        return 0;
    }
    return code;
}

int clsAppVentasFactura::desanular(int intFacturaId)
{
    const QVariant r = ejecutarCambio(QStringLiteral("desAnularVentasFactura"), intFacturaId,
                                      QStringLiteral("XMLRengRem"), getXMLRengRemitoByFacId(intFacturaId));
    if (r.isNull()) {
        MsgBox(QStringLiteral("Error al deshacer anular la factura"), vbCritical);
        return 0;
    }
    const int code = CLng(r);
    if (code < 0) {
        MsgBox(mensajeDesanular(code), vbCritical);
        return 0;
    }
    return code;
}

QString clsAppVentasFactura::getXMLRengRemitoByFacId(int intFacID)
{
    Recordset rs = CallProcedureRecordset(QStringLiteral("getRenglonesRemitoByFacturaId"), {intFacID});
    QString rows;
    for (int r = 0; r < rs.RecordCount(); ++r)
        rows += QStringLiteral("<File RenglonRemVentaId=\"") + xmlEscape(CStr(get(rs, r, QStringLiteral("rrvRenglonRemVentaId"))))
                + QStringLiteral("\"  />");
    return QStringLiteral("<ROOT>") + rows + QStringLiteral("</ROOT>");
}

// ---------------------------------------------------------------------------------------------
// Loading for issuing.

void clsAppVentasFactura::load(int intId, bool sinRenglon)
{
    Recordset rs = CallProcedureRecordset(QStringLiteral("getVentasFacturasById"), {intId});
    if (rs.RecordCount() == 0) throw Error(3021, QStringLiteral("No existe la factura %1").arg(intId));
    auto v = [&](const char* name) { return get(rs, 0, QLatin1String(name)); };
    objCliente = std::make_shared<clsAppClientesClientes>();
    objCliente->load(CLng(v("cliClienteId")));
    if (!v("fvtFechaImpresion").isNull()) fvtFechaImpresion = v("fvtFechaImpresion").toDateTime();
    mavMotivoId = CLng(v("mavMotivoId"));
    fvtTransAfip = CLng(v("fvtTransAfip"));
    cliClienteId = CLng(v("cliClienteId"));
    fvtMonto = CDbl(v("fvtMonto"));
    tpfTipoFacturaId = CLng(v("tpfTipoFacturaId"));
    fvtBonif = CDbl(v("fvtBonif"));
    if (!v("fvtSubTotal").isNull()) fvtSubTotal = CDbl(v("fvtSubTotal"));
    fvtTotal = CDbl(v("fvtTotal"));
    if (v("fvtNroFactura").isNull()) throw Error(94, QStringLiteral("Uso no válido de Null"));
    fvtNroFactura = CStr(v("fvtNroFactura"));
    fvtExento = CDbl(v("fvtExento"));
    fvtFacturaVentaId = CLng(v("fvtFacturaVentaId"));
    fvtAutorizar = CLng(v("fvtAutorizar"));
    fvsFacturaVentaEstadoId = v("fvsFacturaVentaEstadoId").isNull() ? 0 : CLng(v("fvsFacturaVentaEstadoId"));
    if (v("tptLetra").isNull()) throw Error(94, QStringLiteral("Uso no válido de Null"));
    tptLetra = v("tptLetra").toString();
    fvtPercepAlic = CCur(v("fvtPercepAlic"));
    fvtPercepImporte = CCur(v("fvtPercepImporte"));
    fvtTipoAcopio = v("fvtTipoAcopio").isNull() ? 0 : CLng(v("fvtTipoAcopio"));
    pvtPuntoVentaId = v("pvtPuntoVentaId").isNull() ? 0 : CLng(v("pvtPuntoVentaId"));
    fvtPasoAutorizacion = v("fvtPasoAutorizacion").isNull() ? 0 : CLng(v("fvtPasoAutorizacion"));
    venNombre = v("venNombre").isNull() ? QString() : v("venNombre").toString();
    fvtNota = v("fvtNota").isNull() ? QString() : v("fvtNota").toString();

    dblImpIvaTotal = 0;
    Recordset iva = CallProcedureRecordset(QStringLiteral("getVentasIvaByFacturaId"), {intId});
    auto& items = ivaAfipItems();
    items.resize(1);
    for (int r = 0; r < iva.RecordCount(); ++r) {
        IvaAfipItem it;
        it.idAfip = CLng(get(iva, r, QStringLiteral("idAfip")));
        it.base = CDbl(get(iva, r, QStringLiteral("ifvBase")));
        it.total = CDbl(get(iva, r, QStringLiteral("ifvTotal")));
        it.alicuota = CDbl(get(iva, r, QStringLiteral("ifvAlicuota")));
        items.push_back(it);
        dblImpIvaTotal += it.total;
    }
    if (sinRenglon) return;

    Recordset lin = CallProcedureRecordset(QStringLiteral("getRenglonesFacturaVentaByFacturaId"), {intId});
    auto& renglones = renglonesFacturaFiscal();
    renglones.resize(1);
    for (int r = 0; r < lin.RecordCount(); ++r) {
        auto c = [&](const char* name) { return CCur(get(lin, r, QLatin1String(name))); };
        RenglonFacturaFiscal it;
        it.prdProductoId = CLng(get(lin, r, QStringLiteral("prdProductoId")));
        it.prdNombre = get(lin, r, QStringLiteral("prdNombre")).toString();
        it.codigo = get(lin, r, QStringLiteral("codigo")).toString().trimmed();
        it.rfvPrecioUnitario = c("rfvPrecioUnitario");
        it.rfvCantidad = c("rfvCantidad");
        it.rfvPrecioSinIva = c("rfvPrecioSinIva");
        it.rfvPRECIOUIVA = c("rfvPRECIOUIVA");
        it.rfvPRECIODTOBONIVA = c("rfvPRECIODTOBONIVA");
        it.rfvSubTotal = c("rfvSubTotal");
        it.rfvTotal = c("rfvTotal");
        it.rfvAlicIva = Currency::fromVariant(get(lin, r, QStringLiteral("rfvAlicIva")));
        renglones.push_back(it);
    }
}

void clsAppVentasFactura::setCaeFactura(int intFacID, const QString& Cae, int intnrodoc, const QString& strfechavto)
{
    CallProcedureExecute(QStringLiteral("setFacturaVentasCae"), {intFacID, Cae, intnrodoc, strfechavto});
}

void clsAppVentasFactura::unsetNroFactura(int intFacID, double numNumeroFac, const QString& strTipoDoc)
{
    CallProcedureExecute(QStringLiteral("unsetVentasNroFactura"), {intFacID, numNumeroFac, strTipoDoc});
}

void clsAppVentasFactura::solicitarAutorizacion(int FacID, int pmavMotivoId, const QString& strMotivo)
{
    CallProcedureExecute(QStringLiteral("setFacturaVentaSolicitarAutorizacion"), {FacID, strMotivo, pmavMotivoId});
}

int clsAppVentasFactura::getTipoFacturaById(int intId)
{
    Recordset rs = CallProcedureRecordset(QStringLiteral("getVentasFacturaTipoById"), {intId});
    return rs.RecordCount() > 0 ? CLng(rs.at(0, 0)) : 0;
}

int clsAppVentasFactura::getPuntoVentaById(int intFacID, const QString& strDoc)
{
    Recordset rs = CallProcedureRecordset(QStringLiteral("getVentasPuntoVentaById"), {intFacID, strDoc});
    return rs.RecordCount() > 0 && !rs.at(0, 0).isNull() ? CLng(rs.at(0, 0)) : 0;
}

QString clsAppVentasFactura::nombreFactura(int intFacID)
{
    Recordset rs = CallProcedureRecordset(QStringLiteral("getVentasFacturasById"), {intFacID});
    if (rs.RecordCount() == 0) return {};
    rs.MoveFirst();
    const QVariant nro = rs.value(QStringLiteral("fvtNroFactura"));
    QString nombre = numeroComprobante(CStr(rs.value(QStringLiteral("tptLetra"))), rs.value(QStringLiteral("pvtNro")), nro);
    if (nro.isNull() || nro.toLongLong() == 0)
        nombre += QStringLiteral(" del %1 por $ %2")
                      .arg(formatDate(rs.value(QStringLiteral("fvtFecha")).toDate()),
                           formatNumber(CCur(rs.value(QStringLiteral("fvtTotal"))), 2, true));
    return nombre;
}

QVariant clsAppVentasFactura::getVentasGetCaeByFacturaId(int FactId)
{
    Recordset rs = CallProcedureRecordset(QStringLiteral("getVentasGetCaeByFacturaId"), {FactId});
    if (rs.RecordCount() == 0 || get(rs, 0, QStringLiteral("fvtCae")).isNull()) return 0;
    return get(rs, 0, QStringLiteral("fvtCae"));
}

void clsAppVentasFactura::IniciaGrillaImprimirFacturas(QTableView* grd)
{
    addDataMember(QStringLiteral("Facturas"));
    rsFacturas = nuevaTabla({QStringLiteral("ID"), QStringLiteral("Cliente"), QStringLiteral("Doc"), QStringLiteral("Tipo"),
                             QStringLiteral("Fecha"), QStringLiteral("Monto")},
                            std::vector<QMetaType>(6, tVar()));
    m_grids->models[&rsFacturas] = enlazar(grd, rsFacturas);
    grd->setWindowTitle(QStringLiteral("Facturas"));
    grd->setEditTriggers(QAbstractItemView::NoEditTriggers);
    const int widths[] = {100, 5000, 500, 500, 1000, 1000};
    for (int c = 0; c < 6; ++c) grd->setColumnWidth(c, twips(widths[c]));
    grd->setColumnHidden(0, true);
}

// ---------------------------------------------------------------------------------------------
// Instalments and package lines.

void clsAppVentasFactura::IniciaListViewCuotas(QTreeWidget* ListView1)
{
    ListView1->clear();
    ListView1->setColumnCount(3);
    ListView1->setHeaderLabels({QStringLiteral("Nro. de Cuota"), QStringLiteral("Fecha Vto."), QStringLiteral("Importe")});
    ListView1->setColumnWidth(0, twips(1500));
    ListView1->setColumnWidth(1, twips(1500));
    ListView1->setColumnWidth(2, twips(1000));
    ListView1->setRootIsDecorated(false);
    ListView1->setAllColumnsShowFocus(true);
    ListView1->setSelectionMode(QAbstractItemView::SingleSelection);
    ListView1->setFrameShape(QFrame::Box);
}

void clsAppVentasFactura::addCuota(Currency Importe, int CantCuotas, QTreeWidget* lst, const QDate& FechaIni)
{
    if (CantCuotas == 0) throw Error(11, QStringLiteral("División por cero"));
    const int dec = decimales();
    Currency base;
    if (CantCuotas > 0) {
        base = Currency::fromDouble(roundAmount(Importe.toDouble() / CantCuotas, dec));
        // The instalments never come out zero or negative: when rounding the base up would leave
        // the last one without amount, the base is rounded down instead; an amount too small for
        // the number of instalments is refused before the list changes.
        if (CantCuotas > 1 && Importe - base * Currency(CantCuotas - 1) <= Currency(0)) {
            const int64_t paso = int64_t(std::pow(10, 4 - dec));
            base = Currency::fromUnits(Currency::fromDouble(Importe.toDouble() / CantCuotas).units() / paso * paso);
            if (base <= Currency(0))
                throw Error(5, QStringLiteral("El importe no alcanza para dividirlo en %1 cuotas").arg(CantCuotas));
        }
        if (CantCuotas == 1 && Importe <= Currency(0)) base = Importe;
    }
    while (lst->topLevelItemCount() > 0) delete lst->takeTopLevelItem(lst->topLevelItemCount() - 1);
    const QDate primero(FechaIni.year(), FechaIni.month(), 1);
    for (int i = 0; i < CantCuotas; ++i) {
        const int n = i + 1;
        auto* it = new QTreeWidgetItem(lst);
        it->setText(0, QString::number(n));
        it->setData(0, Qt::UserRole, QString::number(n) + QStringLiteral("-a"));
        // Month plus i with the day carried over the month's end (31 January + 1 month is 2 or 3 March).
        const QDate vto = primero.addMonths(i).addDays(FechaIni.day() - 1);
        const Currency importe = n == CantCuotas ? Importe - base * Currency(CantCuotas - 1) : base;
        it->setText(1, formatDate(vto));
        // Shown in the amount format; the amount itself rides along for the instalments' text.
        it->setText(2, textoFormato(importe));
        it->setData(2, Qt::UserRole, QVariant::fromValue(importe));
    }
}

void clsAppVentasFactura::IniciaGrillaDetalleRemitoRS() { rsDetalleRemito = tablaBultos(); }

void clsAppVentasFactura::IniciaGrillaDetalleRemito(QTableView* grd)
{
    rsDetalleRemito = tablaBultos();
    m_grids->models[&rsDetalleRemito] = enlazar(grd, rsDetalleRemito);
    grd->setWindowTitle(QStringLiteral("DETALLE"));
    grd->setEditTriggers(QAbstractItemView::NoEditTriggers);
    const Recordset& rs = *rsDetalleRemito;
    columna(grd, rs, QStringLiteral("ID"), 100, true);
    columna(grd, rs, QStringLiteral("Descripcion"), 9000, false);
    for (const char* name : {"CantidadBulto", "CantidadUnidad", "bulBultoId", "uemUnidadEmpaqueId"})
        columna(grd, rs, QLatin1String(name), 0, true);
    columna(grd, rs, QStringLiteral("E"), 245, false);
}

void clsAppVentasFactura::addDescripRemito(double dblCantEmpaque, const QString& strDescripEmpaque, int intEmpaqueId,
                                           int intUnidadId, double dblCantUnidad, const QString& strDescripUnidad)
{
    Recordset& rs = tabla(rsDetalleRemito, "de bultos");
    const int r = addRow(rs);
    QString descripcion = strDescripEmpaque;
    if (intUnidadId != 0) descripcion += QLatin1Char(' ') + CStr(dblCantUnidad) + QLatin1Char(' ') + strDescripUnidad;
    put(rs, r, QStringLiteral("Descripcion"), descripcion);
    put(rs, r, QStringLiteral("CantidadBulto"), dblCantEmpaque);
    put(rs, r, QStringLiteral("bulBultoId"), intEmpaqueId);
    put(rs, r, QStringLiteral("CantidadUnidad"), dblCantUnidad);
    put(rs, r, QStringLiteral("uemUnidadEmpaqueId"), intUnidadId);
    refrescarGrillas();
}

void clsAppVentasFactura::setFormToEditRemito(int intFacturaId, QComboBox* cboFormaPago, QLineEdit* txtCantBulto,
                                              QLineEdit* txtValorDeclarado)
{
    Recordset rs = CallProcedureRecordset(QStringLiteral("getVentasFacturaDatosRemitoById"), {intFacturaId});
    if (rs.RecordCount() == 0) return;
    if (cboFormaPago) MainFunctions().setComboBox(cboFormaPago, CLng(get(rs, 0, QStringLiteral("cvtCondicionVentaId"))));
    if (txtCantBulto) txtCantBulto->setText(CStr(get(rs, 0, QStringLiteral("fvtCantBultos"))));
    if (txtValorDeclarado) txtValorDeclarado->setText(CStr(get(rs, 0, QStringLiteral("fvtValorDeclarado"))));
    // The package lines as stored: their description already names the packing unit.
    Recordset bultos = CallProcedureRecordset(QStringLiteral("getVentasFacturaBultosById"), {intFacturaId});
    Recordset& det = tabla(rsDetalleRemito, "de bultos");
    for (int i = 0; i < bultos.RecordCount(); ++i) {
        const int r = addRow(det);
        put(det, r, QStringLiteral("Descripcion"), get(bultos, i, QStringLiteral("rdrDescrip")));
        put(det, r, QStringLiteral("CantidadBulto"), CDbl(get(bultos, i, QStringLiteral("rdrCantidadBulto"))));
        put(det, r, QStringLiteral("bulBultoId"), CLng(get(bultos, i, QStringLiteral("bulBultoId"))));
        put(det, r, QStringLiteral("CantidadUnidad"), CDbl(get(bultos, i, QStringLiteral("rdrCantidadUnidad"))));
        put(det, r, QStringLiteral("uemUnidadEmpaqueId"), CLng(get(bultos, i, QStringLiteral("uemUnidadEmpaqueId"))));
    }
    refrescarGrillas();
}

// ---------------------------------------------------------------------------------------------
// Invoice searches.

namespace {
// Fills the list from a search procedure's rows; tipoDoc, when not 0, keeps that invoice type only.
void llenarListaFacturas(QTreeWidget* lst, const QString& procedure, const QVariantList& args, int tipoDoc)
{
    lst->clear();
    Recordset rs = CallProcedureRecordset(procedure, args);
    if (rs.RecordCount() == 0) return;
    const int colId = col(rs, QStringLiteral("fvtFacturaVentaId")), colTipo = col(rs, QStringLiteral("tpfTipoFacturaId"));
    QSet<int> vistos;
    vistos.reserve(rs.RecordCount());
    llenarListaDocumentos(lst, std::move(rs), {"fvtFacturaVentaId", "fvtNroFactura", "fvtFechaImpresion", "fvtTotal", "fvsDescrip", "tptLetra", "pvtNro"},
                          [&](const Recordset& filas, int r) {
                              if (tipoDoc != 0 && CLng(filas.peek(r, colTipo)) != tipoDoc) return false;
                              const int id = CLng(filas.peek(r, colId));
                              if (vistos.contains(id)) return false; // keys stay unique
                              vistos.insert(id);
                              return true;
                          });
}
} // namespace

void clsAppVentasFactura::IniciaListaFacturas(QTreeWidget* lst)
{
    iniciaListaDocumentos(lst, QStringLiteral("Estado"));
}

void clsAppVentasFactura::setGrillaBuscar(int intClienteId, const QDate& dtmFecDesde, const QDate& dtmFecHasta,
                                          int vAccion, int pFechaCreacion, QTreeWidget* lst, int vSucursal)
{
    llenarListaFacturas(lst, QStringLiteral("getVentasFacturasByDate"),
                        {intClienteId, toYmd(dtmFecDesde), toYmd(dtmFecHasta), vAccion, inttipodoc, intTipoFactura,
                         pFechaCreacion, vSucursal},
                        inttipodoc);
}

void clsAppVentasFactura::setGrillaBuscarUltimas(int intClienteId, int txtUltimas, int vAccion, int vSucursal,
                                                 QTreeWidget* lst)
{
    llenarListaFacturas(lst, QStringLiteral("getVentasFacturasUltimas"),
                        {intClienteId, txtUltimas, vAccion, inttipodoc, intTipoFactura, vSucursal}, inttipodoc);
}

void clsAppVentasFactura::setGrillaBuscarByUser(int intClienteId, const QString& txtUsuario, int vAccion, int vSucursal,
                                                QTreeWidget* lst)
{
    llenarListaFacturas(lst, QStringLiteral("getVentasFacturasByUser"),
                        {intClienteId, txtUsuario.trimmed(), vAccion, inttipodoc, intTipoFactura, vSucursal}, 0);
}

void clsAppVentasFactura::setGrillaBuscarByProducto(int intClienteId, int intProducto, int vAccion, int vSucursal,
                                                    QTreeWidget* lst)
{
    llenarListaFacturas(lst, QStringLiteral("getVentasFacturasByProducto"),
                        {intClienteId, intProducto, vAccion, inttipodoc, intTipoFactura, vSucursal}, inttipodoc);
}

void clsAppVentasFactura::setGrillaBuscarNroDesdeHasta(int intClienteId, int intNroDesde, int intNroHasta, int vAccion,
                                                       int vSucursal, QTreeWidget* lst)
{
    llenarListaFacturas(lst, QStringLiteral("getVentasFacturasNroDesdeHasta"),
                        {intClienteId, intNroDesde, intNroHasta, vAccion, inttipodoc, intTipoFactura, vSucursal}, 0);
}

// ---------------------------------------------------------------------------------------------
// Stockpile sale without invoice.

void clsAppVentasFactura::addProductoAcopioSinFactrua(int intProductoId, const QString& strCod, Currency TXTPRECIOU,
                                                      Currency TXTDTO, Currency TXTBON, Currency TXTPRECIODTOBONIVA,
                                                      Currency TXTPRECIOUIVA, Currency COMISION, double txtCant,
                                                      Currency TXTSUBTOTAL, Currency TXTTOTAL,
                                                      Currency prfvPrecioSinIva, int IdRengNP, int, int inttipodocArg,
                                                      int intListaId)
{
    agregarRenglon(intProductoId, strCod, TXTPRECIOU, TXTDTO, TXTBON, TXTPRECIODTOBONIVA, TXTPRECIOUIVA, COMISION,
                   txtCant, TXTSUBTOTAL, TXTTOTAL, prfvPrecioSinIva, IdRengNP, inttipodocArg, intListaId, QVariant(),
                   false);
    const int n = getProductosCount();
    dblPorcRent = n > 0 ? Currency::fromDouble(dblSumaRent.toDouble() / n) : Currency();
    refrescarGrillas();
}

void clsAppVentasFactura::IniciaGrillaDetalleRecibosNotasCreditos(QTableView* grd)
{
    addDataMember(QStringLiteral("Cobros"));
    std::vector<QMetaType> t(kAplicados.size(), tVar());
    t[0] = tInt();
    t[8] = tCur();
    rsCobro = nuevaTabla(kAplicados, t);
    if (!grd) return;
    m_grids->models[&rsCobro] = enlazar(grd, rsCobro);
    const Recordset& rs = *rsCobro;
    columna(grd, rs, QStringLiteral("ID"), 0, true);
    columna(grd, rs, QStringLiteral("MOTIVO"), 3000, false);
    for (const char* name : {"TIPO", "NRO", "FECHA", "TOTAL", "CANCELADO", "SALDO", "APLICAR"})
        columna(grd, rs, QLatin1String(name), 1000, false);
}

void clsAppVentasFactura::setGrillaDetalleRecibosNotasCreditos(int pCliId, int ptpfTipoFacturaId)
{
    Recordset& lista = tabla(rsCobro, "de documentos aplicados");
    Recordset rs = CallProcedureRecordset(QStringLiteral("getVentasRecibosNotasCreditosByCliId"), {pCliId, ptpfTipoFacturaId});
    for (int i = 0; i < rs.RecordCount(); ++i) {
        const int r = addRow(lista);
        put(lista, r, QStringLiteral("ID"), CLng(get(rs, i, QStringLiteral("recReciboId"))));
        put(lista, r, QStringLiteral("TIPO"), get(rs, i, QStringLiteral("TipoRv")));
        put(lista, r, QStringLiteral("NRO"), get(rs, i, QStringLiteral("NroRec")));
        put(lista, r, QStringLiteral("FECHA"), get(rs, i, QStringLiteral("recFecha")));
        const QVariant motivo = get(rs, i, QStringLiteral("recConcepto"));
        if (!motivo.isNull()) put(lista, r, QStringLiteral("MOTIVO"), motivo);
        put(lista, r, QStringLiteral("TOTAL"), get(rs, i, QStringLiteral("recMonto")));
        put(lista, r, QStringLiteral("CANCELADO"), get(rs, i, QStringLiteral("recMontoCancelado")));
        put(lista, r, QStringLiteral("SALDO"), get(rs, i, QStringLiteral("RecSaldo")));
        put(lista, r, QStringLiteral("APLICAR"), QVariant::fromValue(Currency()));
    }
    refrescarGrillas();
}

Currency clsAppVentasFactura::calcularDetalleRecibosNotasCreditos() const
{
    Currency total;
    if (!rsCobro) return total;
    for (int r = 0; r < rsCobro->RecordCount(); ++r)
        total = roundAmount(total + monto(get(*rsCobro, r, QStringLiteral("APLICAR"))), 2);
    return total;
}

QString clsAppVentasFactura::getRengCobro()
{
    const Recordset& rs = tabla(rsCobro, "de documentos aplicados");
    QString out = QStringLiteral("<ROOT>");
    for (int r = 0; r < rs.RecordCount(); ++r) {
        const Currency aplicar = monto(get(rs, r, QStringLiteral("APLICAR")));
        if (aplicar.isZero()) continue;
        const QString tipo = get(rs, r, QStringLiteral("TIPO")).toString();
        QString clase;
        if (tipo == QLatin1String("NC")) clase = QStringLiteral("4");
        else if (tipo == QLatin1String("RV")) clase = QStringLiteral("5");
        else continue;
        out += QStringLiteral("<File  idTarjeta=\"0\" FechadeCobroSave=\"\" FechaEmisionSave=\"\" intBancoId=\"0\" intReciboId=\"")
               + xmlEscape(QString::number(CLng(get(rs, r, QStringLiteral("ID")))))
               + QStringLiteral("\" Titular=\"\" Localidad=\"\" NroCheDeposito=\"\" cboTipoCobId=\"") + clase
               + QStringLiteral("\" Monto=\"") + xmlEscape(conPunto(QVariant::fromValue(aplicar)))
               + QStringLiteral("\" NroSuc=\"\" NroCta=\"\" LocalidadId=\"0\" Cuit=\"\" TipoChequeId=\"0\" />");
    }
    return out + QStringLiteral("</ROOT>");
}

int clsAppVentasFactura::addAcopioSinFactura(int intClienteId, int ptpfTipoFacturaId, const QString& acoDesc,
                                             Currency curTotal, int intVendedorId, int intListaId)
{
    // The internal debit note ("PARA USO INTERNO DEL SISTEMA POR ACOPIO") is written by the
    // stockpile procedure itself, in the same transaction as the sale: pNDId 0 asks for it. Both
    // carry the header's salesman, so that commissions and sales by salesman go to the right one.
    Command cmd(MainConnection(), QStringLiteral("addVentaAcopioSinFactura"));
    cmd.addParameter(QStringLiteral("cliClienteId"), adInteger, adParamInput, 0, intClienteId);
    cmd.addParameter(QStringLiteral("RenglonesAcopioXML"), adLongVarWChar, adParamInput, 1073741823,
                     getRengXML(ptpfTipoFacturaId));
    cmd.addParameter(QStringLiteral("RenglonesCobrosXML"), adLongVarWChar, adParamInput, 1073741823, getRengCobro());
    cmd.addParameter(QStringLiteral("pacoDesc"), adVarChar, adParamInput, 512, acoDesc.left(512));
    cmd.addParameter(QStringLiteral("pacoTotal"), adCurrency, adParamInput, 0, QVariant::fromValue(curTotal));
    cmd.addParameter(QStringLiteral("ptpfTipoFacturaId"), adInteger, adParamInput, 0, ptpfTipoFacturaId);
    cmd.addParameter(QStringLiteral("pNDId"), adInteger, adParamInput, 0, 0);
    cmd.addParameter(QStringLiteral("pVendedorId"), adInteger, adParamInput, 0, intVendedorId);
    cmd.addParameter(QStringLiteral("pListaId"), adInteger, adParamInput, 0, intListaId);
    const QVariant r = MainFunctions().GetStoreProcedureRta(cmd);
    const int code = r.isNull() ? -2 : CLng(r);
    if (code < 0) MsgBox(mensajeAcopio(code), vbCritical);
    return code;
}

void clsAppVentasFactura::setFactutaAcopioSinFactura(int pFacId)
{
    CallProcedureExecute(QStringLiteral("setVentaFacturaAcopioSinFactura"), {pFacId});
}

// ---------------------------------------------------------------------------------------------
// Payment lines taken with an invoice.

void clsAppVentasFactura::IniciaGrillaCobros(QTableView* grd)
{
    addDataMember(QStringLiteral("Cobros"));
    rsCobro = tablaCobros();
    if (!grd) return;
    m_grids->models[&rsCobro] = enlazar(grd, rsCobro);
    grd->setEditTriggers(QAbstractItemView::NoEditTriggers);
    const Recordset& rs = *rsCobro;
    columna(grd, rs, QStringLiteral("FORMA DE COBRO"), 1900, false);
    columna(grd, rs, QStringLiteral("TARJETA"), 1900, false);
    columna(grd, rs, QStringLiteral("NRO. TICKET"), 1000, false);
    columna(grd, rs, QStringLiteral("FECHA"), 900, false);
    columna(grd, rs, QStringLiteral("MONTO"), 1000, false);
    columna(grd, rs, QStringLiteral("E"), 250, false);
    for (const char* name : {"ID", "IDTarjeta", "IDTipoBco"}) columna(grd, rs, QLatin1String(name), 0, true);
}

void clsAppVentasFactura::addCobro(int FormaID, int TarjetaID, const QString& strForma, const QString& strTarjeta,
                                   const QString& strNroTicket, const QString& strFecha, Currency Monto, int IDTipoBco)
{
    Recordset& rs = tabla(rsCobro, "de cobros");
    int r = -1;
    for (int i = 0; i < rs.RecordCount() && r < 0; ++i)
        if (get(rs, i, QStringLiteral("ID")).toInt() == FormaID) r = i;
    if (r < 0) {
        r = addRow(rs);
        put(rs, r, QStringLiteral("FORMA DE COBRO"), strForma);
        put(rs, r, QStringLiteral("IDTipoBco"), IDTipoBco);
    } else {
        dblMontoCobro -= monto(get(rs, r, QStringLiteral("MONTO")));
    }
    put(rs, r, QStringLiteral("TARJETA"), strTarjeta);
    put(rs, r, QStringLiteral("NRO. TICKET"), strNroTicket);
    put(rs, r, QStringLiteral("FECHA"), strFecha);
    put(rs, r, QStringLiteral("MONTO"), QVariant::fromValue(Monto));
    put(rs, r, QStringLiteral("ID"), FormaID);
    put(rs, r, QStringLiteral("IDTarjeta"), TarjetaID);
    dblMontoCobro += Monto;
    rs.Move(r);
    refrescarGrillas();
}

void clsAppVentasFactura::delCobro()
{
    Recordset& rs = tabla(rsCobro, "de cobros");
    const int r = rs.AbsolutePosition();
    if (r < 0 || r >= rs.RecordCount()) throw Error(3021, QStringLiteral("No hay un renglón actual"));
    dblMontoCobro -= monto(get(rs, r, QStringLiteral("MONTO")));
    rs.removeRow(r);
    refrescarGrillas();
}

void clsAppVentasFactura::delCobros()
{
    Recordset& rs = tabla(rsCobro, "de cobros");
    while (rs.RecordCount() > 0) {
        dblMontoCobro -= monto(get(rs, 0, QStringLiteral("MONTO")));
        rs.removeRow(0);
    }
    dblMontoCobro = Currency();
    refrescarGrillas();
}

bool clsAppVentasFactura::getPagoContado(int FacturaId)
{
    Recordset rs = CallProcedureRecordset(QStringLiteral("getVentasPagoContadoByFacId"), {FacturaId});
    bool contado = false;
    for (int r = 0; r < rs.RecordCount(); ++r) contado = rs.at(r, 0).toInt() != 0;
    return contado;
}

} // namespace qv
