#include "sales/deliverynotes/clsAppVentasRemito.h"

#include "core/Error.h"
#include "core/FormControls.h"
#include "core/InputBoxes.h"
#include "core/MessageBox.h"
#include "core/Numbers.h"
#include "core/Session.h"
#include "core/XmlText.h"
#include "core/clsMainFunctions.h"
#include "core/modConect.h"
#include "core/RenglonFactura.h"
#include "products/clsAppStockProducto.h"
#include "core/TablasDocumento.h"
#include "sales/invoices/ImpuestosProducto.h"
#include "sales/invoices/clsAppVentasFactura.h"
#include "core/DocumentGridModel.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QTableView>
#include <QTreeWidget>

#include <cmath>
#include <map>
#include <set>

namespace qv {

namespace {

using tablas::col;
using tablas::nuevaTabla;
using tablas::get;
using tablas::put;
using tablas::tCur;
using tablas::tInt;
// Untyped columns of the note's tables hold any value.
QMetaType tVar() { return QMetaType::fromType<QVariant>(); }

int addRow(Recordset& rs)
{
    rs.appendRow(std::vector<QVariant>(size_t(rs.fieldCount())));
    rs.MoveLast();
    return rs.RecordCount() - 1;
}
// The current row of a table; an error when it has none.
int actual(const Recordset& rs)
{
    if (rs.eof() || rs.AbsolutePosition() < 0) throw Error(3021, QStringLiteral("No hay registro actual"));
    return rs.AbsolutePosition();
}
void vaciar(Recordset& rs)
{
    while (rs.RecordCount() > 0) rs.removeRow(rs.RecordCount() - 1);
    rs.MoveFirst();
}

// A price per letter as the lines hold it: two decimals in the regional format ("1.234,50").
QString dosDecimales(Currency v) { return formatNumber(v, 2, true); }
// Under several letters ("MIXTO") a line's quantity stands under every letter that takes a share
// of its price and under none that takes no share (it would only store an invoice of 0,00): the
// same units leave stock once and are billed at the whole price, whichever letter was typed.
double cantidadBajoLetra(const QVariant& precioLetra, double cantidad)
{
    return CCur(precioLetra).isZero() ? 0.0 : cantidad;
}
QString formatoImporte(Currency v) { return Format(QVariant::fromValue(v), sessionAmountFormat()); }
// A value of a list text: regional text with every decimal comma as a point.
QString conPunto(const QVariant& v) { return CStr(v).replace(QLatin1Char(','), QLatin1Char('.')); }

const QStringList kPrevia = {QStringLiteral("ID"),      QStringLiteral("Codigo"),   QStringLiteral("Descripcion"),
                             QStringLiteral("Cant."),   QStringLiteral("idRegNotaPedido"), QStringLiteral("Precio"),
                             QStringLiteral("Comision"), QStringLiteral("rrvRenglonRemVentaId"), QStringLiteral("Dto"),
                             QStringLiteral("rovCantidadEnvio")};
const QStringList kPedido = {QStringLiteral("ID"),       QStringLiteral("Pedido"),       QStringLiteral("Codigo"),
                             QStringLiteral("Descripcion"), QStringLiteral("Cant."),     QStringLiteral("Precio"),
                             QStringLiteral("Dto."),     QStringLiteral("Bon."),         QStringLiteral("Precio C/Dto"),
                             QStringLiteral("TOTAL"),    QStringLiteral("Comision"),     QStringLiteral("Porc"),
                             QStringLiteral("rrvRenglonRemVentaId"), QStringLiteral("idRegNotaPedido"),
                             QStringLiteral("rovCantidadEnvio"), QStringLiteral("rovPrecioConDto"),
                             QStringLiteral("rovPrecioFinal")};

void anchos(QTableView* grd, const Recordset& rs, const std::vector<std::pair<QString, int>>& w)
{
    if (!grd) return;
    for (const auto& [name, tw] : w) {
        const int c = rs.fieldIndex(name);
        if (c >= 0) fitColumnWidth(grd, c, twipsToPixels(tw));
    }
}
void ocultar(QTableView* grd, const Recordset& rs, const QStringList& names)
{
    if (!grd) return;
    for (const QString& n : names) {
        const int c = rs.fieldIndex(n);
        if (c >= 0) grd->setColumnHidden(c, true);
    }
}

} // namespace

bool elegido(const QListWidgetItem* it)
{
    // A ticked item when the list carries check boxes, a selected one otherwise.
    if (it->data(Qt::CheckStateRole).isValid()) return it->checkState() == Qt::Checked;
    return it->isSelected();
}

std::vector<RenglonRemitoFiscal>& renglonesRemitoFiscal()
{
    static std::vector<RenglonRemitoFiscal> list(1);
    return list;
}

clsAppVentasRemito::clsAppVentasRemito() = default;
clsAppVentasRemito::~clsAppVentasRemito() = default;

std::vector<clsAppVentasRemito::Tipo> clsAppVentasRemito::tiposCliente(int intCli) const
{
    Recordset rs = CallProcedureRecordset(QStringLiteral("getTipoFacturaEmpresaByCliID"), {intCli});
    std::vector<Tipo> out;
    for (int r = 0; r < rs.RecordCount(); ++r)
        out.push_back({CLng(get(rs, r, QStringLiteral("tpfTipoFacturaId"))), CStr(get(rs, r, QStringLiteral("tptLetra"))).trimmed()});
    return out;
}

void clsAppVentasRemito::refrescar()
{
    for (DocumentGridModel* m : {m_lines, m_packages, m_totals})
        if (m) m->refresh();
}

// ---------------------------------------------------------------------------------------------
// Loading a stored note for printing.

void clsAppVentasRemito::load(int RemitoId)
{
    Recordset rs = CallProcedureRecordset(QStringLiteral("getVentasRemitoByID"), {RemitoId});
    if (rs.RecordCount() == 0) return;
    // A note may name neither customer nor supplier (the out-note of a stock adjustment), or a
    // supplier without a VAT condition: what it lacks is empty or 0, never an error.
    auto v = [&](const char* n) { return get(rs, 0, QLatin1String(n)); };
    auto txt = [&](const char* n) { const QVariant x = v(n); return x.isNull() ? QString() : CStr(x); };
    auto num = [&](const char* n) { const QVariant x = v(n); return x.isNull() ? 0 : CLng(x); };
    const bool proveedor = v("cliNombre").isNull();
    NombreCliProv = txt(proveedor ? "proNombre" : "cliNombre");
    DirCliProv = txt(proveedor ? "proDireccion" : "cliDireccion");
    const QString cuit = txt(proveedor ? "proCuit" : "cliCuit");
    CuitCliProv = cuit.isEmpty() ? QStringLiteral("0") : cuit;
    icoIndentConpradorId = num(proveedor ? "icoIndentConpradorId" : "cliIndentConpradorId");
    civCondIvaId = num(proveedor ? "civCondIvaId" : "cliCondIvaId");
    tpfTipoFacturaId = num("tpfTipoFacturaId");
    rmvNroFactura = v("rmvNroFactura").toLongLong();
    rmvNota = txt("rmvNota");
    motDescrip = txt("motDescrip");

    strFacturas.clear();
    Recordset fac = CallProcedureRecordset(QStringLiteral("getVentasFacturasByRemitoId"), {RemitoId});
    for (int r = 0; r < fac.RecordCount(); ++r)
        strFacturas += QStringLiteral(" - ") + CStr(get(fac, r, QStringLiteral("tptLetra"))).trimmed() + QLatin1Char(' ')
                       + CStr(get(fac, r, QStringLiteral("fvtNroFactura"))).trimmed();

    auto& list = renglonesRemitoFiscal();
    list.resize(1);
    Recordset ren = CallProcedureRecordset(QStringLiteral("getVentasRenglonesRemitoByRemId"), {RemitoId});
    for (int r = 0; r < ren.RecordCount(); ++r)
        list.push_back({CStr(get(ren, r, QStringLiteral("prdNombre"))), CCur(get(ren, r, QStringLiteral("rrvCantidad")))});
}

// ---------------------------------------------------------------------------------------------
// Lines and letters.

void clsAppVentasRemito::IniciaGrillaProductosPrevia(QTableView* grd)
{
    DeliveryLinesTable = nuevaTabla(kPrevia, {tInt(), tVar(), tVar(), tCur(), tVar(), tCur(), tCur(), tInt(), tCur(), tCur()});
    m_lines = nullptr;
    if (!grd) return;
    m_lines = new DocumentGridModel(DeliveryLinesTable);
    for (const char* n : {"ID", "Codigo", "Descripcion"}) m_lines->setLocked(QLatin1String(n));
    m_lines->bind(grd);
    grd->setWindowTitle(QStringLiteral("PRODUCTOS"));
    const Recordset& rs = *DeliveryLinesTable;
    anchos(grd, rs, {{QStringLiteral("ID"), 100}, {QStringLiteral("Codigo"), 1000}, {QStringLiteral("Descripcion"), 4300},
                     {QStringLiteral("Cant."), 1000}});
    ocultar(grd, rs, {QStringLiteral("idRegNotaPedido"), QStringLiteral("Precio"), QStringLiteral("Comision"),
                      QStringLiteral("rrvRenglonRemVentaId"), QStringLiteral("Dto"), QStringLiteral("rovCantidadEnvio"),
                      QStringLiteral("ID")});
}

void clsAppVentasRemito::IniciaGrillaProductos(QTableView* grd, int intCli, QListWidget* lst, int pSelecTipe)
{
    const std::vector<Tipo> tipos = tiposCliente(intCli);
    if (!InvoiceTypeTotalsTable) IniciaGrillaTotales(nullptr);
    vaciar(*InvoiceTypeTotalsTable);

    QStringList names = kPedido;
    std::vector<QMetaType> types = {tInt(), tInt(), tVar(), tVar(), tVar(), tVar(), tVar(), tVar(), tVar(),
                                    tVar(), tVar(), tVar(), tInt(), tVar(), tCur(), tVar(), tVar()};
    QStringList letras;
    for (const Tipo& t : tipos) {
        if (pSelecTipe != 0 && t.id != pSelecTipe) continue;
        names << t.letra << precioCol(t.letra);
        types.push_back(tVar());
        types.push_back(tVar());
        letras << t.letra;
    }
    names << QStringLiteral("Moneda");
    types.push_back(tVar());
    DeliveryLinesTable = nuevaTabla(names, types);

    m_lines = nullptr;
    if (grd) {
        m_lines = new DocumentGridModel(DeliveryLinesTable);
        for (const char* n : {"ID", "Pedido", "Codigo", "Descripcion", "Cant.", "TOTAL", "Moneda"})
            m_lines->setLocked(QLatin1String(n));
        // Prices, discounts and totals all in the amount format ("300,00", "0,00" beside "1.200,00").
        for (const char* n : {"Precio", "Dto.", "Bon.", "Precio C/Dto", "TOTAL"}) {
            m_lines->setAmountFormat(QLatin1String(n));
            m_lines->setRightAligned(QLatin1String(n));
        }
        m_lines->setRightAligned(QStringLiteral("Cant."));
        // A letter's quantity follows its product's rule, as the entry's quantity box does: whole
        // units ("2,5" refused in words) unless the product is sold by length (a cable's 2,5 m).
        for (const QString& l : letras) m_lines->setProductQuantity(l, QStringLiteral("ID"));
        m_lines->bind(grd);
        // The preview's hidden columns stood where quantity, prices and total stand now.
        for (int c = 0; c < m_lines->columnCount(); ++c) grd->setColumnHidden(c, false);
        grd->setWindowTitle(QStringLiteral("PRODUCTOS"));
        const Recordset& rs = *DeliveryLinesTable;
        std::vector<std::pair<QString, int>> w = {
            {QStringLiteral("ID"), 100},          {QStringLiteral("Pedido"), 700},       {QStringLiteral("Codigo"), 700},
            {QStringLiteral("Descripcion"), 3300}, {QStringLiteral("Cant."), 800},        {QStringLiteral("Precio"), 900},
            {QStringLiteral("Dto."), 400},         {QStringLiteral("Bon."), 400},         {QStringLiteral("Precio C/Dto"), 900},
            {QStringLiteral("TOTAL"), 900},        {QStringLiteral("Moneda"), 900}};
        for (const QString& l : letras) w.push_back({l, 700});
        anchos(grd, rs, w);
        QStringList ocultas = {QStringLiteral("ID"),       QStringLiteral("Comision"), QStringLiteral("Porc"),
                               QStringLiteral("rrvRenglonRemVentaId"), QStringLiteral("idRegNotaPedido"),
                               QStringLiteral("rovCantidadEnvio"), QStringLiteral("rovPrecioConDto"),
                               QStringLiteral("rovPrecioFinal")};
        for (const QString& l : letras) ocultas << precioCol(l);
        ocultar(grd, rs, ocultas);
    }

    if (intCli != 0) {
        Recordset& tot = *InvoiceTypeTotalsTable;
        for (const Tipo& t : tipos) {
            if (pSelecTipe != 0 && t.id != pSelecTipe) continue;
            tot.appendRow(std::vector<QVariant>{t.letra, 0, 0, 0, 0, t.id});
        }
        tot.MoveFirst();
        if (lst) {
            Recordset car = CallProcedureRecordset(QStringLiteral("getVentasCargosFijosVentaByCliId"), {intCli});
            for (int r = 0; r < car.RecordCount(); ++r) {
                auto* it = new QListWidgetItem(CStr(get(car, r, QStringLiteral("carDescripcion"))), lst);
                it->setData(Qt::UserRole, CLng(get(car, r, QStringLiteral("carCagoFijoId"))));
                it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
                it->setCheckState(Qt::Checked);
            }
        }
    }
    refrescar();
}

void clsAppVentasRemito::setGrillaTipoDoc(QTableView*, int intCli)
{
    if (!DeliveryLinesTable) IniciaGrillaProductosPrevia(nullptr);
    Recordset& rs = *DeliveryLinesTable;
    Recordset tipos = CallProcedureRecordset(QStringLiteral("getTipoFacturaEmpresaByCliID"), {intCli});
    QStringList names;
    std::vector<QMetaType> types;
    for (int c = 0; c < rs.fieldCount(); ++c) {
        names << rs.fieldName(c);
        types.push_back(rs.fieldType(c));
    }
    const int antes = int(names.size());
    for (int t = 0; t < tipos.RecordCount(); ++t) {
        names << CStr(get(tipos, t, QStringLiteral("tptLetra")));
        types.push_back(tCur());
    }
    Recordset nueva;
    nueva.open(names, types);
    for (int r = 0; r < rs.RecordCount(); ++r) {
        std::vector<QVariant> fila(size_t(names.size()));
        for (int c = 0; c < antes; ++c) fila[size_t(c)] = rs.at(r, c);
        nueva.appendRow(std::move(fila));
    }
    const int pos = rs.AbsolutePosition();
    rs = std::move(nueva);
    rs.Move(pos);
    if (m_lines) m_lines->refresh();
}

void clsAppVentasRemito::setPreciosPorcent(int inttipodoc)
{
    Recordset& rs = *DeliveryLinesTable;
    const Recordset& tot = *InvoiceTypeTotalsTable;
    const int r = actual(rs);
    const Currency precio = CCur(get(rs, r, QStringLiteral("Precio")));
    const Currency comision = CCur(get(rs, r, QStringLiteral("Comision")));
    if (inttipodoc != 0) {
        if (tot.RecordCount() > 0 && CLng(get(tot, 0, QStringLiteral("tpfTipoFacturaId"))) == inttipodoc)
            put(rs, r, precioCol(CStr(get(tot, 0, QStringLiteral("TIPO")))), dosDecimales(precio));
    } else {
        const Currency parte = comision * precio / Currency(100);
        for (int t = 0; t < tot.RecordCount(); ++t) {
            const bool x = CLng(get(tot, t, QStringLiteral("tpfTipoFacturaId"))) == 4;
            put(rs, r, precioCol(CStr(get(tot, t, QStringLiteral("TIPO")))), dosDecimales(x ? precio - parte : parte));
        }
    }
    if (m_lines) m_lines->refresh();
}

void clsAppVentasRemito::setCantidades(int inttipodoc, double Cant)
{
    Recordset& rs = *DeliveryLinesTable;
    const Recordset& tot = *InvoiceTypeTotalsTable;
    const int r = actual(rs);
    if (inttipodoc != 0) {
        if (tot.RecordCount() > 0 && CLng(get(tot, 0, QStringLiteral("tpfTipoFacturaId"))) == inttipodoc)
            put(rs, r, CStr(get(tot, 0, QStringLiteral("TIPO"))), Cant);
    } else {
        for (int t = 0; t < tot.RecordCount(); ++t) {
            const QString letra = CStr(get(tot, t, QStringLiteral("TIPO")));
            put(rs, r, letra, cantidadBajoLetra(get(rs, r, precioCol(letra)), Cant));
        }
    }
    if (m_lines) m_lines->refresh();
}

Currency clsAppVentasRemito::getPreciosByLista(int ProducID, int IdLista)
{
    Recordset rs = CallProcedureRecordset(QStringLiteral("getVentasPrecioByCatalogo"), {ProducID, IdLista});
    return rs.RecordCount() > 0 ? CCur(rs.at(0, 0)) : Currency();
}

// ---------------------------------------------------------------------------------------------
// Loading orders.

int clsAppVentasRemito::getListaByNotaPedidoId(int intPedidoId)
{
    return CLng(MainFunctions().getFirstValor(QStringLiteral("getVentasNotasDePedidosListaByPedId"), intPedidoId));
}

Currency clsAppVentasRemito::getBonificacionByPedidoID(int intPedidoId)
{
    Recordset rs = CallProcedureRecordset(QStringLiteral("getVentasBonificacionNotaPedido"), {intPedidoId});
    return rs.RecordCount() > 0 ? CCur(rs.at(0, 0)) : Currency();
}

int clsAppVentasRemito::getVendedorByNotasVentas(QListWidget* lstPedidos)
{
    for (int k = 0; lstPedidos && k < lstPedidos->count(); ++k) {
        if (!elegido(lstPedidos->item(k))) continue;
        Recordset rs = CallProcedureRecordset(QStringLiteral("getVentasVendedorByNotaPedido"),
                                              {lstPedidos->item(k)->data(Qt::UserRole).toInt()});
        if (rs.RecordCount() > 0) return CLng(get(rs, 0, QStringLiteral("venVendedorId")));
    }
    return 2;
}

void clsAppVentasRemito::setPedido(int intClienteId, QListWidget* lstPedidos, int& intListaId, int inttipodoc, bool)
{
    const std::vector<Tipo> tipos = tiposCliente(intClienteId);
    Recordset& rs = *DeliveryLinesTable;
    vaciar(rs);
    for (int k = 0; lstPedidos && k < lstPedidos->count(); ++k) {
        if (!elegido(lstPedidos->item(k))) continue;
        const int pedido = lstPedidos->item(k)->data(Qt::UserRole).toInt();
        const int lista = getListaByNotaPedidoId(pedido);
        if (intListaId > lista) intListaId = lista;
        Recordset ren = CallProcedureRecordset(QStringLiteral("getRenglonesPedidoRemitoByPedidoId"), {pedido});
        for (int i = 0; i < ren.RecordCount(); ++i) {
            auto v = [&](const char* n) { return get(ren, i, QLatin1String(n)); };
            const double cant = CDbl(v("rovCantidad")) - CDbl(v("rovCantidadEnvio")) - CDbl(v("rovCantidadPendiente"));
            if (cant <= 0) continue;
            // A line in another currency is priced in pesos at the order's rate, its letter
            // prices included: the invoices are issued in pesos.
            const Currency cotiz = CLng(v("MonedaIdReng")) != 0 ? CCur(v("Cotiz")) : Currency(1);
            const Currency precio = CCur(v("rovPrecio")) * cotiz;
            const Currency conDto = CCur(v("rovPRECIODTOBONIVA")) * cotiz;
            const Currency porc = CCur(v("prdPorc"));
            const int r = addRow(rs);
            put(rs, r, QStringLiteral("ID"), CLng(v("prdProductoId")));
            put(rs, r, QStringLiteral("Pedido"), CLng(v("odvOrdenVentaId")));
            put(rs, r, QStringLiteral("Codigo"), CStr(v("codigo")).trimmed());
            put(rs, r, QStringLiteral("Descripcion"), CStr(v("prdNombre")));
            put(rs, r, QStringLiteral("Cant."), cant);
            put(rs, r, QStringLiteral("Comision"), QVariant::fromValue(porc));
            put(rs, r, QStringLiteral("Porc"), QVariant::fromValue(porc));
            put(rs, r, QStringLiteral("rovCantidadEnvio"), QVariant::fromValue(CCur(v("rovCantidadEnvio"))));
            put(rs, r, QStringLiteral("Moneda"), CStr(v("monDescrip")));
            put(rs, r, QStringLiteral("idRegNotaPedido"), CLng(v("rovRenglonOrdVentaId")));
            for (const Tipo& t : tipos) {
                if (inttipodoc != 0 && t.id != inttipodoc) continue;
                Currency p = precio;
                if (inttipodoc == 0) {
                    const Currency parte = precio * porc / Currency(100);
                    p = t.id == 4 ? precio - parte : parte;
                }
                put(rs, r, precioCol(t.letra), dosDecimales(p));
                put(rs, r, t.letra, inttipodoc == 0 ? cantidadBajoLetra(get(rs, r, precioCol(t.letra)), cant) : cant);
            }
            put(rs, r, QStringLiteral("Precio"), QVariant::fromValue(precio));
            put(rs, r, QStringLiteral("Dto."), QVariant::fromValue(CCur(v("rovDto"))));
            put(rs, r, QStringLiteral("Bon."), QVariant::fromValue(CCur(v("rovBon"))));
            put(rs, r, QStringLiteral("Precio C/Dto"), QVariant::fromValue(conDto));
            put(rs, r, QStringLiteral("TOTAL"), dosDecimales(conDto * Currency::fromDouble(cant)));
            put(rs, r, QStringLiteral("rovPrecioConDto"), QVariant::fromValue(conDto));
            put(rs, r, QStringLiteral("rovPrecioFinal"), QVariant::fromValue(CCur(v("rovPRECIOUIVA")) * cotiz));
        }
    }
    rs.MoveFirst();
    if (m_lines) m_lines->refresh();
}

// ---------------------------------------------------------------------------------------------
// Prices, taxes and stock.

QList<double> clsAppVentasRemito::tasas(int prod, int tipo)
{
    const qint64 key = (qint64(prod) << 16) | qint64(tipo & 0xffff);
    auto it = m_tasas.constFind(key);
    if (it != m_tasas.constEnd()) return *it;
    Recordset rs = CallProcedureRecordset(QStringLiteral("getImpuestoByProductoTipoDocID"), {prod, tipo});
    QList<double> out;
    for (int r = 0; r < rs.RecordCount(); ++r) out << CDbl(get(rs, r, QStringLiteral("impAlicuota")));
    m_tasas.insert(key, out);
    return out;
}

QList<double> clsAppVentasRemito::tasasDelTipo(int prod, int tipo)
{
    const qint64 key = (qint64(prod) << 16) | qint64(tipo & 0xffff);
    auto it = m_tasasTipo.constFind(key);
    if (it == m_tasasTipo.constEnd()) it = m_tasasTipo.insert(key, alicuotasProducto(prod, tipo));
    return *it;
}

bool clsAppVentasRemito::netosDelTipo(int tipo)
{
    auto it = m_netos.constFind(tipo);
    if (it == m_netos.constEnd()) it = m_netos.insert(tipo, MainFunctions().getIvaEnFactura(tipo));
    return *it;
}

Currency clsAppVentasRemito::getPrecioConImpProducto(int inttipodoc, int intProId, Currency& precio)
{
    // The invoice's rule: each rate on the net, each tax to the cent.
    precio = precioConImpuestos(precio, tasas(intProId, inttipodoc));
    return precio;
}

Currency clsAppVentasRemito::getPrecioCostoProducto(int intProId, Currency precio, int inttipodoc)
{
    return precioSinImpuestos(precio, tasas(intProId, inttipodoc));
}

Currency clsAppVentasRemito::getStockByProdIdDepId(int intProId, int intDepId)
{
    Recordset rs = CallProcedureRecordset(QStringLiteral("getStockByProductoIDDepId"), {intProId, intDepId});
    return rs.RecordCount() > 0 ? CCur(rs.at(0, 0)) : Currency();
}

Currency clsAppVentasRemito::getAlicByImpId(int ImpId)
{
    Recordset rs = CallProcedureRecordset(QStringLiteral("getImpuestoById"), {ImpId});
    return rs.RecordCount() > 0 ? CCur(get(rs, 0, QStringLiteral("impAlicuota"))) : Currency();
}

Currency clsAppVentasRemito::getTotalByTipo(const QString& pTipo)
{
    Recordset& tot = *InvoiceTypeTotalsTable;
    for (int r = 0; r < tot.RecordCount(); ++r)
        if (CStr(get(tot, r, QStringLiteral("TIPO"))) == pTipo.trimmed()) {
            tot.Move(r);
            return CCur(get(tot, r, QStringLiteral("TOTAL")));
        }
    return Currency();
}

QVariant clsAppVentasRemito::updRemito(int, int, int, const QDate&, Currency, Currency) { return QVariant(); }

void clsAppVentasRemito::addProductoFactura(int intCliId, int pProdId, const QString& strCod, const QString& pDescrip,
                                            double pCant, int ptpfTipoFacturaId, Currency provPrecio, Currency dto,
                                            Currency bon, Currency total, Currency rovPRECIOUIVA)
{
    const std::vector<Tipo> tipos = tiposCliente(intCliId);
    Recordset& rs = *DeliveryLinesTable;
    const int r = addRow(rs);
    put(rs, r, QStringLiteral("ID"), pProdId);
    put(rs, r, QStringLiteral("Pedido"), 0);
    put(rs, r, QStringLiteral("Codigo"), strCod.trimmed());
    put(rs, r, QStringLiteral("Descripcion"), pDescrip.trimmed());
    put(rs, r, QStringLiteral("Cant."), pCant);
    put(rs, r, QStringLiteral("Comision"), 0);
    put(rs, r, QStringLiteral("rovCantidadEnvio"), QVariant::fromValue(Currency()));
    put(rs, r, QStringLiteral("idRegNotaPedido"), 0);
    put(rs, r, QStringLiteral("Precio"), QVariant::fromValue(provPrecio));
    put(rs, r, QStringLiteral("Dto."), QVariant::fromValue(dto));
    put(rs, r, QStringLiteral("Bon."), QVariant::fromValue(bon));
    put(rs, r, QStringLiteral("Precio C/Dto"), QVariant::fromValue(provPrecio));
    put(rs, r, QStringLiteral("TOTAL"), dosDecimales(total));
    put(rs, r, QStringLiteral("rovPrecioConDto"), QVariant::fromValue(provPrecio));
    put(rs, r, QStringLiteral("rovPrecioFinal"), QVariant::fromValue(rovPRECIOUIVA));
    // A typed line stands under the letters like a loaded one: its quantity under the chosen
    // type (every type with "MIXTO") and its price split as setPreciosPorcent does.
    for (const Tipo& t : tipos) {
        if (rs.fieldIndex(t.letra) < 0) continue;
        put(rs, r, t.letra, (ptpfTipoFacturaId == 0 || t.id == ptpfTipoFacturaId) ? pCant : 0.0);
        put(rs, r, precioCol(t.letra), dosDecimales(Currency()));
    }
    rs.Move(r);
    if (InvoiceTypeTotalsTable && InvoiceTypeTotalsTable->RecordCount() > 0) {
        setPreciosPorcent(ptpfTipoFacturaId);
        // Under "MIXTO" only the letters with a share of the price carry the quantity.
        if (ptpfTipoFacturaId == 0) setCantidades(0, pCant);
    }
    updateTotalesRemito();
    updateTotales();
    if (m_lines) m_lines->refresh();
}

// ---------------------------------------------------------------------------------------------
// Invoicing.

int clsAppVentasRemito::getRenglonesQTTy(Recordset& rsreng, const QString& letra, int intCantProd,
                                         clsAppVentasFactura& objfac, int intCliId, int intTipoFac, int pisAcopio)
{
    const int limite = intCantProd > 0 ? intCantProd : 1;
    int count = 0;
    while (!rsreng.eof()) {
        const int r = rsreng.AbsolutePosition();
        const QVariant celda = get(rsreng, r, letra);
        const double q = celda.isNull() || CStr(celda).isEmpty() ? 0.0 : CDbl(celda);
        if (q != 0) {
            const int prod = CLng(get(rsreng, r, QStringLiteral("ID")));
            if (pisAcopio == 0 && CurrentSession().usuSucursal != 1) {
                if (Currency::fromDouble(q) > getStockByProdIdDepId(prod, vintDepositoId)) {
                    MsgBox(QStringLiteral("No tiene stock suficiente para el producto:\n") + CStr(get(rsreng, r, QStringLiteral("Codigo")))
                               + QStringLiteral(" - ") + CStr(get(rsreng, r, QStringLiteral("Descripcion"))),
                           vbCritical);
                    return -1;
                }
            }
            // The letter's share of the price, by the invoice line's one rule for the letter and
            // the taxes its type carries (X none): what "Nueva Factura" would store for it.
            const Currency precio = CCur(get(rsreng, r, precioCol(letra)));
            const Currency dto = CCur(get(rsreng, r, QStringLiteral("Dto.")));
            const Currency bon = CCur(get(rsreng, r, QStringLiteral("Bon.")));
            RenglonFacturaCifras c;
            if (!clsAppVentasFactura::cifrasRenglon(tasasDelTipo(prod, intTipoFac), netosDelTipo(intTipoFac), precio, dto, bon,
                                                    q, &c)) {
                MsgBox(QStringLiteral("El descuento o la bonificación del producto ") + CStr(get(rsreng, r, QStringLiteral("Codigo")))
                           + QStringLiteral(" no está entre 0 y 100 %"),
                       vbCritical);
                return -1;
            }
            put(rsreng, r, QStringLiteral("Precio"), QVariant::fromValue(precio));
            put(rsreng, r, QStringLiteral("rovPrecioConDto"), QVariant::fromValue(c.neto));
            put(rsreng, r, QStringLiteral("rovPrecioFinal"), QVariant::fromValue(c.precioDtoBonIva));
            objfac.addProductoCifras(prod, QString(), precio, dto, bon, CCur(get(rsreng, r, QStringLiteral("Comision"))), q, c,
                                     CLng(get(rsreng, r, QStringLiteral("idRegNotaPedido"))), intCliId, intTipoFac, 0, 0);
            m_filasTomadas.push_back(r);
            ++count;
            if (count >= limite) {
                rsreng.MoveNext();
                return count;
            }
        }
        rsreng.MoveNext();
    }
    return count;
}

// The invoice's lines text with the lines of note rows that an earlier invoice of this save
// delivered marked <SinEntrega>1</SinEntrega>; the rows taken now count as delivered from here on.
// The i-th "<File>" is the i-th line taken (the values inside are numbers and the line's taxes).
QString clsAppVentasRemito::lineasConEntrega(const QString& xml)
{
    QString out;
    out.reserve(xml.size() + 32);
    const QString marca = QStringLiteral("<File>");
    int desde = 0;
    for (size_t i = 0;; ++i) {
        const int at = xml.indexOf(marca, desde);
        if (at < 0) break;
        out += QStringView(xml).mid(desde, at - desde);
        out += marca;
        if (i < m_filasTomadas.size() && m_filasEntregadas.count(m_filasTomadas[i]))
            out += QStringLiteral("<SinEntrega>1</SinEntrega>");
        desde = at + marca.size();
    }
    out += QStringView(xml).mid(desde);
    m_filasEntregadas.insert(m_filasTomadas.begin(), m_filasTomadas.end());
    return out;
}

void clsAppVentasRemito::armarFacturaAcopio(clsAppVentasFactura& fac, int ptpfTipoFacturaId, int pintClienteId,
                                            QListWidget* lstCargos, int pListaId)
{
    fac.IniciaDetalleRemitoRS();
    fac.iniciarSinVentana(ptpfTipoFacturaId, pintClienteId, lstCargos);
    // The amount without taxes, priced by the invoice line's rule for the letter (X carries none).
    fac.addProductoCalculado(1, QString(), curMontoAcopioSinIva, Currency(), Currency(), Currency(), 1, 0, pintClienteId,
                             ptpfTipoFacturaId, pListaId, 0);
}

Currency clsAppVentasRemito::totalFacturaAcopio(int ptpfTipoFacturaId, int pintClienteId, QListWidget* lstCargos, int pListaId)
{
    clsAppVentasFactura fac;
    armarFacturaAcopio(fac, ptpfTipoFacturaId, pintClienteId, lstCargos, pListaId);
    return Currency::fromDouble(roundAmount(fac.fvtTotal, 2));
}

int clsAppVentasRemito::addFacturaAcopio(const QString& ptptLetra, int ptpfTipoFacturaId, int pintClienteId,
                                         QListWidget* lstCargos, int pListaId, const QDate& pdtmFecha, int pintVendedorId,
                                         int pintDepositoId, int pintTransporteId, int pintCondVta, const QString& pstrNota,
                                         int pTipoCopio)
{
    m_acopioFallido = false;
    // The goods: every line of the type, priced as an invoice would price it, in one object.
    clsAppVentasFactura bienes;
    bienes.IniciaProductosRS();
    bienes.IniciaImpuestosRS();
    bienes.IniciaCargosFijosRS();
    bienes.IniciaDetalleRemitoRS();
    Recordset& lines = *DeliveryLinesTable;
    lines.MoveFirst();
    m_filasTomadas.clear();
    const int n = getRenglonesQTTy(lines, ptptLetra.trimmed(), 30000, bienes, pintClienteId, ptpfTipoFacturaId, 1);
    if (n <= 0) return 0;
    const QString lineasBienes = lineasConEntrega(bienes.getRengXML(ptpfTipoFacturaId));

    // The invoice: one line of the stockpile amount (product 1), whose taxes and totals it keeps.
    clsAppVentasFactura fac;
    armarFacturaAcopio(fac, ptpfTipoFacturaId, pintClienteId, lstCargos, pListaId);
    QString lineaAcopio = fac.getRengXML(ptpfTipoFacturaId);
    // The goods take the place of the lines; the save swaps the two texts for a stockpile.
    fac.setRSProductos(bienes.getRSProductos());
    const QString cargos = fac.getXMLRenglonCargoFijo();
    QString cuotas;
    const int id = fac.addFactura(pintClienteId, pdtmFecha, pintVendedorId, ptpfTipoFacturaId, Currency(), pintDepositoId, 1, 1,
                                  pintTransporteId, 0, Currency(), Currency(), QString(), pintCondVta, pstrNota, 1, pTipoCopio,
                                  lineaAcopio, pListaId, cuotas, 1, cargos, QString(), lineasBienes, 0, 0);
    if (id == 0) {
        m_acopioFallido = true;
        return 0;
    }
    if (pTipoCopio == 4) fac.setFactutaAcopioSinFactura(id);
    return id;
}

QString clsAppVentasRemito::addRemito(int intClienteId, const QDate& dtmFecha, Currency dblBonif, int intDepositoId,
                                      int intTransporteId, int intCantBultos, Currency dblValorDeclarado,
                                      int intVendedorId, QString& strXMLOtros, const QString& strNota, int isCopio,
                                      int ListaId, QTreeWidget* lstviewcuotas, int Autorizado,
                                      QListWidget* lstCargosFijos)
{
    vintDepositoId = intDepositoId;
    m_tasas.clear();
    m_tasasTipo.clear();
    m_netos.clear();
    Recordset& lines = *DeliveryLinesTable;
    const Recordset tipos = *InvoiceTypeTotalsTable; // a copy: getTotalByTipo moves the table's cursor
    auto cantidad = [&](int r, const QString& letra) {
        const QVariant v = lines.at(r, col(lines, letra));
        return v.isNull() || CStr(v).isEmpty() ? 0.0 : CDbl(v);
    };

    // Stock first, summed per product over every line of the note (the warehouse is
    // the note's own), so that nothing is stored when any product is short.
    if (isCopio == 0 && CurrentSession().usuSucursal != 1) {
        // A line sold under several letters leaves once: with the first letter that has a quantity.
        std::map<int, std::pair<double, int>> porProducto; // product -> quantity, first line
        for (int r = 0; r < lines.RecordCount(); ++r)
            for (int t = 0; t < tipos.RecordCount(); ++t) {
                const double q = cantidad(r, CStr(get(tipos, t, QStringLiteral("TIPO"))));
                if (q == 0) continue;
                auto& e = porProducto.try_emplace(CLng(get(lines, r, QStringLiteral("ID"))), 0.0, r).first->second;
                e.first += q;
                break;
            }
        for (const auto& [prod, e] : porProducto)
            if (Currency::fromDouble(e.first) > getStockByProdIdDepId(prod, vintDepositoId)) {
                MsgBox(QStringLiteral("No tiene stock suficiente para el producto:\n") + CStr(get(lines, e.second, QStringLiteral("Codigo")))
                           + QStringLiteral(" - ") + CStr(get(lines, e.second, QStringLiteral("Descripcion"))),
                       vbCritical);
                return QStringLiteral("0");
            }
    }

    // A line invoiced under a letter without a price would store an invoice of 0,00 or hide the
    // line in another letter's invoice: refused, naming the line.
    for (int t = 0; t < tipos.RecordCount(); ++t) {
        const QString letra = CStr(get(tipos, t, QStringLiteral("TIPO")));
        for (int r = 0; r < lines.RecordCount(); ++r) {
            if (cantidad(r, letra) == 0 || !CCur(get(lines, r, precioCol(letra))).isZero()) continue;
            MsgBox(QStringLiteral("El renglón %1 (%2 - %3) no tiene precio en la factura \"%4\": cargue su precio o "
                                  "deje en 0 su cantidad de \"%4\"")
                       .arg(r + 1)
                       .arg(CStr(get(lines, r, QStringLiteral("Codigo"))), CStr(get(lines, r, QStringLiteral("Descripcion"))),
                            letra.trimmed()),
                   vbExclamation);
            return QStringLiteral("0");
        }
    }
    std::set<int> revisados;
    for (int r = 0; r < lines.RecordCount(); ++r) {
        const int prod = CLng(get(lines, r, QStringLiteral("ID")));
        if (!revisados.insert(prod).second) continue;
        if (clsAppStockProducto::refuseWithoutTaxes(prod, CStr(get(lines, r, QStringLiteral("Descripcion")))))
            return QStringLiteral("0");
    }
    const int limite = renglonesPorFactura();
    const QString bultos = getRengDescpXML();
    QTreeWidget propia;
    QTreeWidget* cuotas = lstviewcuotas ? lstviewcuotas : &propia;
    QString resultado = QStringLiteral("0");
    QString otros = strXMLOtros;

    // One transaction for every invoice of the note; the work keeps nothing from a failed try.
    bool fallo = false; // a save refused with its own message
    const bool ok = runInTransaction(MainConnection(), [&]() -> bool {
        fallo = false;
        resultado = QStringLiteral("0");
        facturasGuardadas.clear();
        otros = strXMLOtros;
        m_filasEntregadas.clear();
        int guardadas = 0;
        if (isCopio == 3 || isCopio == 4) {
            // One stockpile invoice per type; a failed one takes the whole note back.
            for (int t = 0; t < tipos.RecordCount(); ++t) {
                const int id = addFacturaAcopio(CStr(get(tipos, t, QStringLiteral("TIPO"))),
                                                CLng(get(tipos, t, QStringLiteral("tpfTipoFacturaId"))), intClienteId,
                                                lstCargosFijos, ListaId, dtmFecha, intVendedorId, intDepositoId,
                                                intTransporteId, 0, strNota, isCopio);
                if (m_acopioFallido) {
                    fallo = true;
                    return false;
                }
                if (id != 0) {
                    resultado = QString::number(id);
                    facturasGuardadas.push_back(id);
                    if (onFacturaGuardada) onFacturaGuardada(++guardadas);
                }
            }
            return resultado != QStringLiteral("0");
        }
        for (int t = 0; t < tipos.RecordCount(); ++t) {
            const QString letra = CStr(get(tipos, t, QStringLiteral("TIPO"))).trimmed();
            const int tipo = CLng(get(tipos, t, QStringLiteral("tpfTipoFacturaId")));
            lines.MoveFirst();
            while (!lines.eof()) {
                clsAppVentasFactura fac;
                const int n = armarFacturaNota(lines, letra, limite, fac, intClienteId, tipo, lstCargosFijos);
                if (n <= 0) break;
                const QString renglones = lineasConEntrega(fac.getRengXML(tipo));
                // One instalment, due today, of this invoice's own total.
                fac.IniciaListViewCuotas(cuotas);
                fac.addCuota(Currency::fromDouble(roundAmount(fac.fvtTotal, 2)), 1, cuotas, QDate::currentDate());
                QString strCuotas = fac.getCuotasXML(cuotas);
                otros = fac.getXMLRenglonCargoFijo();
                QString acopio;
                const int id = fac.addFactura(intClienteId, dtmFecha, intVendedorId, tipo, dblBonif, intDepositoId, 1, 1,
                                              intTransporteId, intCantBultos, dblValorDeclarado, Currency(), QString(), 0,
                                              strNota, 1, isCopio, acopio, ListaId, strCuotas, 1, otros, bultos, renglones,
                                              Autorizado, 0);
                if (id == 0) {
                    fallo = true;
                    return false;
                }
                resultado = QString::number(id);
                facturasGuardadas.push_back(id);
                if (onFacturaGuardada) onFacturaGuardada(++guardadas);
            }
        }
        return resultado != QStringLiteral("0");
    });
    lines.MoveFirst();
    if (!ok) {
        facturasGuardadas.clear();
        // Nothing to invoice: no line carried a quantity under any letter.
        if (!fallo) MsgBox(QStringLiteral("No se ha generado ningun remito\r\nVerifique las cantidades ingresadas"), vbCritical);
        return QStringLiteral("0");
    }
    strXMLOtros = otros;
    return resultado;
}

// ---------------------------------------------------------------------------------------------
// Totals per invoice type and fixed charges.

void clsAppVentasRemito::IniciaGrillaTotales(QTableView* grd)
{
    InvoiceTypeTotalsTable = nuevaTabla({QStringLiteral("TIPO"), QStringLiteral("Sub Total"), QStringLiteral("Cargos Fijos"),
                                         QStringLiteral("TOTAL"), QStringLiteral("ID"), QStringLiteral("tpfTipoFacturaId")},
                                        {QMetaType::fromType<QString>(), tVar(), tVar(), tVar(), tInt(), tInt()});
    m_cargos.clear();
    m_totals = nullptr;
    if (!grd) return;
    m_totals = new DocumentGridModel(InvoiceTypeTotalsTable);
    for (const char* n : {"TIPO", "Sub Total", "Cargos Fijos", "TOTAL"}) m_totals->setLocked(QLatin1String(n));
    for (const char* n : {"Sub Total", "Cargos Fijos", "TOTAL"}) {
        m_totals->setAmountFormat(QLatin1String(n));
        m_totals->setRightAligned(QLatin1String(n));
    }
    m_totals->bind(grd);
    grd->setWindowTitle(QStringLiteral("Totales"));
    const Recordset& rs = *InvoiceTypeTotalsTable;
    anchos(grd, rs, {{QStringLiteral("TIPO"), 700}, {QStringLiteral("Sub Total"), 1000}, {QStringLiteral("Cargos Fijos"), 1000},
                     {QStringLiteral("TOTAL"), 1000}});
    ocultar(grd, rs, {QStringLiteral("ID"), QStringLiteral("tpfTipoFacturaId")});
}

void clsAppVentasRemito::updateTotalesRemito()
{
    Recordset& tot = *InvoiceTypeTotalsTable;
    std::vector<Currency> sub(size_t(tot.RecordCount()));
    const Recordset& lines = *DeliveryLinesTable;
    for (int r = 0; r < lines.RecordCount(); ++r)
        for (int t = 0; t < tot.RecordCount(); ++t) {
            const QString letra = CStr(get(tot, t, QStringLiteral("TIPO")));
            const QVariant q = get(lines, r, letra);
            const double cant = q.isNull() || CStr(q).isEmpty() ? 0.0 : CDbl(q);
            if (cant == 0) continue;
            // Each line's amount as its invoice will store it (getRenglonesQTTy's figures); a
            // percentage the invoice refuses adds nothing (the save says so).
            const int tipo = CLng(get(tot, t, QStringLiteral("tpfTipoFacturaId")));
            const int prod = CLng(get(lines, r, QStringLiteral("ID")));
            RenglonFacturaCifras c;
            if (clsAppVentasFactura::cifrasRenglon(tasasDelTipo(prod, tipo), netosDelTipo(tipo), CCur(get(lines, r, precioCol(letra))),
                                                   CCur(get(lines, r, QStringLiteral("Dto."))),
                                                   CCur(get(lines, r, QStringLiteral("Bon."))), cant, &c))
                sub[size_t(t)] += c.subTotal;
        }
    for (int t = 0; t < tot.RecordCount(); ++t) {
        put(tot, t, QStringLiteral("Sub Total"), QVariant::fromValue(sub[size_t(t)]));
        put(tot, t, QStringLiteral("TOTAL"), QVariant::fromValue(sub[size_t(t)]));
    }
    if (m_totals) m_totals->refresh();
}

void clsAppVentasRemito::updateTotales()
{
    Recordset& tot = *InvoiceTypeTotalsTable;
    for (int t = 0; t < tot.RecordCount(); ++t)
        put(tot, t, QStringLiteral("TOTAL"),
            formatoImporte(CCur(get(tot, t, QStringLiteral("Sub Total"))) + CCur(get(tot, t, QStringLiteral("Cargos Fijos")))));
    if (m_totals) m_totals->refresh();
}

void clsAppVentasRemito::setCeroCargoFijo()
{
    Recordset& tot = *InvoiceTypeTotalsTable;
    m_cargos.clear();
    for (int t = 0; t < tot.RecordCount(); ++t) put(tot, t, QStringLiteral("Cargos Fijos"), 0);
    if (m_totals) m_totals->refresh();
}

// Every selected charge adds its own share of the subtotal; clearing one leaves the others.
void clsAppVentasRemito::recalcularCargos()
{
    Recordset& tot = *InvoiceTypeTotalsTable;
    for (int t = 0; t < tot.RecordCount(); ++t) {
        const Currency sub = CCur(get(tot, t, QStringLiteral("Sub Total")));
        Currency cargos;
        for (double r : std::as_const(m_cargos)) cargos += Currency::fromDouble(r) * sub / Currency(100);
        put(tot, t, QStringLiteral("Cargos Fijos"), m_cargos.isEmpty() ? QVariant(0) : QVariant(formatoImporte(cargos)));
        put(tot, t, QStringLiteral("TOTAL"), formatoImporte(sub + cargos));
    }
    if (m_totals) m_totals->refresh();
}

void clsAppVentasRemito::updateCargosFijos(int dblCargoID, bool boolSel, int CliID)
{
    Recordset rs = CallProcedureRecordset(QStringLiteral("getVentasCargosFijosVentaByCliIdCargoID"), {CliID, dblCargoID});
    if (rs.RecordCount() == 0) return;
    double rate = 0;
    for (int r = 0; r < rs.RecordCount(); ++r) rate += CDbl(get(rs, r, QStringLiteral("cliAlicuota")));
    if (boolSel) m_cargos.insert(dblCargoID, rate);
    else m_cargos.remove(dblCargoID);
    recalcularCargos();
}

// The next invoice of one letter from the note's lines, as the save stores it: its taxes, the
// ticked fixed charges, the customer's IIBB perception and up to intLimite lines from the current
// row on. The preview of what will be invoiced builds its invoices here too.
int clsAppVentasRemito::armarFacturaNota(Recordset& lines, const QString& letra, int intLimite, clsAppVentasFactura& fac,
                                         int intClienteId, int intTipo, QListWidget* lstCargosFijos)
{
    fac.iniciarSinVentana(intTipo, intClienteId, lstCargosFijos);
    m_filasTomadas.clear();
    return getRenglonesQTTy(lines, letra, intLimite, fac, intClienteId, intTipo, 1);
}

QList<std::pair<QString, Currency>> clsAppVentasRemito::totalesAFacturar(int intClienteId, QListWidget* lstCargosFijos)
{
    QList<std::pair<QString, Currency>> out;
    if (!DeliveryLinesTable || !InvoiceTypeTotalsTable || intClienteId <= 0) return out;
    Recordset lines = *DeliveryLinesTable; // getRenglonesQTTy writes the letter's prices into the rows
    const Recordset& tot = *InvoiceTypeTotalsTable;
    const std::vector<int> tomadas = m_filasTomadas;
    const int limite = renglonesPorFactura();
    for (int t = 0; t < tot.RecordCount(); ++t) {
        const int tipo = CLng(get(tot, t, QStringLiteral("tpfTipoFacturaId")));
        if (tipo != 1 && tipo != 2 && tipo != 4) continue;
        const QString letra = CStr(get(tot, t, QStringLiteral("TIPO"))).trimmed();
        Currency total;
        lines.MoveFirst();
        while (!lines.eof()) {
            clsAppVentasFactura fac;
            if (armarFacturaNota(lines, letra, limite, fac, intClienteId, tipo, lstCargosFijos) <= 0) break;
            total += Currency::fromDouble(roundAmount(fac.fvtTotal, 2));
        }
        out.push_back({letra, total});
    }
    m_filasTomadas = tomadas;
    return out;
}

int clsAppVentasRemito::renglonesPorFactura() const
{
    const int limite = CLng(MainFunctions().getValorParametro(QStringLiteral("CANT_RENG_FACTURA")));
    return limite > 0 ? limite : 1;
}

void clsAppVentasRemito::movenext()
{
    if (DeliveryLinesTable && !DeliveryLinesTable->eof()) DeliveryLinesTable->MoveNext();
}

QString clsAppVentasRemito::getXMLOtrosCargos(const QListWidget* lst) const
{
    QString out = QStringLiteral("<ROOT>");
    for (int k = 0; lst && k < lst->count(); ++k)
        if (elegido(lst->item(k)))
            out += QStringLiteral("<File idcargo=\"") + QString::number(lst->item(k)->data(Qt::UserRole).toInt()) + QStringLiteral("\"/>");
    return out + QStringLiteral("</ROOT>");
}

// ---------------------------------------------------------------------------------------------
// Stored notes: deletion and numbering.

void clsAppVentasRemito::setRengRemToEdit(int intRemitoId)
{
    Recordset rs = CallProcedureRecordset(QStringLiteral("getRenglonesRemitoVentaByRemitoId"), {intRemitoId});
    Recordset& lines = *DeliveryLinesTable;
    vaciar(lines);
    for (int i = 0; i < rs.RecordCount(); ++i) {
        const int r = addRow(lines);
        put(lines, r, QStringLiteral("ID"), CLng(get(rs, i, QStringLiteral("prdProductoId"))));
        put(lines, r, QStringLiteral("Codigo"), get(rs, i, QStringLiteral("codigo")));
        put(lines, r, QStringLiteral("Descripcion"), get(rs, i, QStringLiteral("prdNombre")));
        put(lines, r, QStringLiteral("Cant."), QVariant::fromValue(CCur(get(rs, i, QStringLiteral("rrvCantidad")))));
        put(lines, r, QStringLiteral("idRegNotaPedido"), get(rs, i, QStringLiteral("rovRenglonOrdVentaId")));
        put(lines, r, QStringLiteral("Precio"), QVariant::fromValue(CCur(get(rs, i, QStringLiteral("rovPrecio")))));
        put(lines, r, QStringLiteral("Comision"), QVariant::fromValue(CCur(get(rs, i, QStringLiteral("rovComision")))));
        put(lines, r, QStringLiteral("rrvRenglonRemVentaId"), CLng(get(rs, i, QStringLiteral("rrvRenglonRemVentaId"))));
    }
    lines.MoveFirst();
    if (m_lines) m_lines->refresh();
}

void clsAppVentasRemito::setFormToEdit(int intRemitoId, QListWidget* cboCliente, QListWidget* lstPedidos, QLineEdit* txtFecha,
                                       QWidget* frame, QLineEdit* txtBoni, QLineEdit* txtValorDeclarado, QComboBox* cboDeposito)
{
    Recordset rs = CallProcedureRecordset(QStringLiteral("getVentasRemitoAllByID"), {intRemitoId});
    if (rs.RecordCount() > 0) {
        auto v = [&](const char* n) { return get(rs, 0, QLatin1String(n)); };
        const int cliente = CLng(v("cliClienteId"));
        if (lstPedidos) MainFunctions().llenaLst(lstPedidos, QStringLiteral("getVentasNotasDePedidos"), QVariantList{cliente});
        if (cboCliente && !v("cliClienteId").isNull()) {
            // The note's customer stands selected in the name list.
            cboCliente->clear();
            Recordset c = CallProcedureRecordset(QStringLiteral("getClientesAllById"), {cliente});
            auto* it = new QListWidgetItem(c.RecordCount() > 0 ? CStr(get(c, 0, QStringLiteral("cliNombre"))).trimmed() : QString(),
                                           cboCliente);
            it->setData(Qt::UserRole, cliente);
            it->setSelected(true);
        }
        if (lstPedidos && !v("odvOrdenVentaId").isNull())
            for (int k = 0; k < lstPedidos->count(); ++k)
                if (lstPedidos->item(k)->data(Qt::UserRole).toInt() == CLng(v("odvOrdenVentaId"))) lstPedidos->item(k)->setSelected(true);
        if (cboDeposito && !v("depDepositoId").isNull()) MainFunctions().setComboBox(cboDeposito, CLng(v("depDepositoId")));
        if (txtBoni) txtBoni->setText(CStr(v("odvBonif")));
        if (txtValorDeclarado) txtValorDeclarado->setText(v("rmvValor").isNull() ? QStringLiteral("0") : CStr(v("rmvValor")));
        if (txtFecha) txtFecha->setText(v("rmvFecha").isNull() ? QString() : formatDate(v("rmvFecha").toDate()));
    }
    setGrillaDescripcion(intRemitoId);
    if (frame) frame->setEnabled(false);
}

QVariant clsAppVentasRemito::getNroFactura(int intTipoDoc, int intPtoVta, int intRemitoId)
{
    Recordset rs = CallProcedureRecordset(QStringLiteral("getVentasRemitoNroFactura"), {intTipoDoc, intPtoVta, intRemitoId});
    return rs.RecordCount() > 0 ? get(rs, 0, QStringLiteral("nroremito")) : QVariant();
}

int clsAppVentasRemito::setNroFactura(int intRemitoId, int intPtoVta, double dblNro)
{
    Recordset rs = CallProcedureRecordset(QStringLiteral("setVentasNroRemito"), {intRemitoId, intPtoVta, dblNro});
    const int res = rs.RecordCount() > 0 ? CLng(rs.at(0, 0)) : 0;
    if (res == -1)
        MsgBox(QStringLiteral("El número ya fue usado por otro remito en ese punto de venta"), vbCritical, programName());
    else if (res == -20)
        MsgBox(QStringLiteral("No tiene permiso para realizar esta operación."), vbCritical, programName());
    else if (res <= 0)
        MsgBox(QStringLiteral("No se pudo guardar el número del remito"), vbCritical, programName());
    return res;
}

namespace {
double cantidad(const Recordset& rs, int row, const QString& name)
{
    const QVariant v = get(rs, row, name);
    return v.isNull() || CStr(v).trimmed().isEmpty() ? 0.0 : CDbl(v);
}
} // namespace

QString clsAppVentasRemito::GeneraXML(Recordset& rs, const QStringList& atributos, const QStringList& columnas,
                                      const QString& seleccion)
{
    const QString disp = QStringLiteral("Cant. Disponible"), ctaB = QStringLiteral("Cant. Cta B");
    const int limite = MainFunctions().getCantRengFactura();
    int primera = 0, segunda = 0;
    bool retenido = false;
    QString filas;
    for (int r = 0; r < rs.RecordCount(); ++r) {
        if (cantidad(rs, r, seleccion) == 0) continue;
        const double b = cantidad(rs, r, ctaB);
        const double diferencia = cantidad(rs, r, disp) - b;
        if (diferencia == 0) ++segunda;
        else if (b == 0) ++primera;
        else {
            ++primera;
            ++segunda;
        }
        if (primera > limite) {
            // The first invoice is full: this row keeps only its second-invoice part.
            put(rs, r, disp, b);
            retenido = true;
        }
        if (segunda > limite) {
            put(rs, r, disp, cantidad(rs, r, disp) - b);
            put(rs, r, ctaB, 0.0);
            retenido = true;
        }
        if (primera > limite && segunda > limite) break;  // both full: this row waits whole
        if (cantidad(rs, r, disp) == 0) continue;
        filas += QStringLiteral("<File");
        for (int k = 0; k < atributos.size() && k < columnas.size(); ++k)
            filas += QLatin1Char(' ') + atributos[k] + QStringLiteral("=\"") + xmlEscape(conPunto(get(rs, r, columnas[k])))
                     + QLatin1Char('"');
        filas += QStringLiteral("/>");
    }
    rs.MoveLast();
    rs.MoveNext();
    // Only when something was held back: lines that all fit leave nothing pending.
    if (retenido) MsgBox(QStringLiteral("Quedaron artículos pendientes para este pedido, genere un nuevo remito"), vbOKOnly);
    return QStringLiteral("<ROOT>") + filas + QStringLiteral("</ROOT>");
}

void clsAppVentasRemito::updateRenglonNotaPedido(int intRenglonId, Currency valor)
{
    CallProcedureExecute(QStringLiteral("updateVentasRengloNotaPedido"),
                         {intRenglonId, conPunto(QVariant::fromValue(valor))});
}

// ---------------------------------------------------------------------------------------------
// Search.

namespace {

QString refusal(const Recordset& rs, const QString& motivo)
{
    if (rs.RecordCount() == 0 || CLng(rs.at(0, 0)) == 0) return QString();
    return QStringLiteral("Este remito no se puede eliminar ni modificar") + QChar(13) + motivo;
}

} // namespace

void clsAppVentasRemito::IniciaGrillaRemitos(QTableView* grd)
{
    DeliveryNoteListTable = nuevaTabla({QStringLiteral("Remito"), QStringLiteral("ID")}, {tVar(), tVar()});
    m_buscados = Recordset();
    if (!grd) return;
    auto* model = new DocumentGridModel(DeliveryNoteListTable);
    model->setLocked(QStringLiteral("Remito"));
    model->setLocked(QStringLiteral("ID"));
    model->bind(grd);
    grd->setWindowTitle(QStringLiteral("Remitos"));
    anchos(grd, *DeliveryNoteListTable, {{QStringLiteral("Remito"), 4000}, {QStringLiteral("ID"), 100}});
    ocultar(grd, *DeliveryNoteListTable, {QStringLiteral("ID")});
}

void clsAppVentasRemito::llenarTablaRemitos(const QString& proc, const QVariantList& args)
{
    if (!DeliveryNoteListTable) throw Error(91, QStringLiteral("La tabla de remitos no fue creada"));
    Recordset& t = *DeliveryNoteListTable;
    vaciar(t);
    m_buscados = CallProcedureRecordset(proc, args);
    for (int i = 0; i < m_buscados.RecordCount(); ++i) {
        const int r = addRow(t);
        put(t, r, QStringLiteral("Remito"), m_buscados.at(i, col(m_buscados, QStringLiteral("show"))));
        put(t, r, QStringLiteral("ID"), m_buscados.at(i, col(m_buscados, QStringLiteral("rmvRemitoVentaId"))));
    }
    t.MoveFirst();
}

void clsAppVentasRemito::setGrillaBuscarClienteByUser(int intClienteId, const QString& strUsuario, int intMotivo, int intFlag)
{
    llenarTablaRemitos(QStringLiteral("getVentasRemitosClientesByUsuario"), {intClienteId, strUsuario.trimmed(), intMotivo, intFlag});
}

void clsAppVentasRemito::setGrillaBuscarClienteByNroDesdeHasta(int intClienteId, int intNroDesde, int intNroHasta, int intMotivo,
                                                               int intFlag)
{
    llenarTablaRemitos(QStringLiteral("getVentasRemitosClientesByNumero"), {intClienteId, intNroDesde, intNroHasta, intMotivo, intFlag});
}

void clsAppVentasRemito::setGrillaBuscarClienteByFecha(int intClienteId, const QDate& dtmDesde, const QDate& dtmHasta, int intMotivo,
                                                       int intFlag, bool bolCreacion)
{
    llenarTablaRemitos(bolCreacion ? QStringLiteral("getVentasRemitosClientesByFechaCreacion")
                                   : QStringLiteral("getVentasRemitosClientesByFechaImpresion"),
                       {intClienteId, toYmd(dtmDesde), toYmd(dtmHasta), intMotivo, intFlag});
}

void clsAppVentasRemito::setGrillaBuscar(int intClienteId, const QDate& dtmDesde, const QDate& dtmHasta, int intAccion,
                                         int intMotivo, bool bolCliente)
{
    const int flag = bolCliente ? 1 : 0;
    if (intAccion == 2 || intAccion == 3)
        llenarTablaRemitos(QStringLiteral("getVentasRemitosToEditByDate"),
                           {intClienteId, toYmd(dtmDesde), toYmd(dtmHasta), intMotivo, flag});
    else if (intAccion == 4)
        llenarTablaRemitos(QStringLiteral("getVentasRemitosByDate"),
                           {intClienteId, toYmd(dtmDesde), toYmd(dtmHasta), intMotivo, flag, 1});
    else
        throw Error(5, QStringLiteral("Acción de búsqueda no válida: %1").arg(intAccion));
}

int clsAppVentasRemito::getCountDisponible(const Recordset& rs) const
{
    int n = 0;
    for (int r = 0; r < rs.RecordCount(); ++r)
        if (cantidad(rs, r, QStringLiteral("Cant. Disponible")) != 0) ++n;
    return n;
}

void clsAppVentasRemito::setListaBuscada(QTreeWidget* lst) const { llenarLista(lst, m_buscados, true); }

QVariant clsAppVentasRemito::getQttyRows() const
{
    if (!DeliveryNoteListTable) throw Error(91, QStringLiteral("La tabla de remitos no fue creada"));
    return QVariant(int(DeliveryNoteListTable->RecordCount()));
}

QString clsAppVentasRemito::checkFacturaImpresaByRemitoId(int intRemitoId)
{
    return refusal(CallProcedureRecordset(QStringLiteral("getQtyFacturaImpresaByRemId"), {intRemitoId}),
                   QStringLiteral("La factura asociada ya fue impresa"));
}

QString clsAppVentasRemito::checkFacturaAnuladaByRemitoId(int intRemitoId)
{
    return refusal(CallProcedureRecordset(QStringLiteral("checkQtyFacturaAnuladaByRemId"), {intRemitoId}),
                   QStringLiteral("La factura asociada fue anulada"));
}

bool clsAppVentasRemito::validateEliminarEditar(int intRemitoId)
{
    QString msg = checkFacturaImpresaByRemitoId(intRemitoId);
    if (msg.isEmpty()) msg = checkFacturaAnuladaByRemitoId(intRemitoId);
    if (msg.isEmpty()) return true;
    MsgBox(msg, vbInformation);
    return false;
}

} // namespace qv
