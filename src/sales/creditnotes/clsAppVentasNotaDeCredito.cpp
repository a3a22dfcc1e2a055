#include "sales/creditnotes/clsAppVentasNotaDeCredito.h"

#include "core/Error.h"
#include "core/FormControls.h"
#include "core/MessageBox.h"
#include "core/DocumentGridModel.h"
#include "core/Numbers.h"
#include "core/Percent.h"
#include "core/RenglonCadena.h"
#include "core/Session.h"
#include "core/XmlText.h"
#include "core/clsMainFunctions.h"
#include "core/modConect.h"
#include "customers/clsAppClientesClientes.h"
#include "sales/einvoicing/AfipXml.h"
#include "sales/einvoicing/EmisionElectronica.h"
#include "sales/einvoicing/ImportarFacAfip.h"
#include "sales/invoices/ListaDocumentos.h"
#include "sales/invoices/ImpuestosProducto.h"
#include "core/TablasDocumento.h"
#include "sales/invoices/modVentasFactura.h"
#include "sales/orders/LetrasCliente.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QTableView>
#include <QTreeWidget>

namespace qv {

using namespace tablas;

namespace {

int decimales() { return SessionSettings().CANT_DECIMALES; }
// "Rounded": halves away from zero to CANT_DECIMALES places, as the amount format shows it.
double redondear(double v) { return roundAmount(v, decimales()); }
Currency redondear(Currency v) { return roundAmount(v, decimales()); }


// The value text of the line texts: the regional text with every point dropped and the comma
// written as a point ("1234,5" -> "1234.5"), trimmed.
QString conPunto(const QVariant& v)
{
    QString t = CStr(v);
    t.remove(QLatin1Char('.'));
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    return t.trimmed();
}

// A currency amount with the fewest decimals needed and a point ("100.55", "21", "-0.5").
QString minimo(Currency c)
{
    QString t = c.toString(); // four decimals with a point
    while (t.endsWith(QLatin1Char('0'))) t.chop(1);
    if (t.endsWith(QLatin1Char('.'))) t.chop(1);
    return t;
}


const QStringList kLineas = {QStringLiteral("ID"), QStringLiteral("Descripcion"), QStringLiteral("Cant. FV"),
                             QStringLiteral("Cantidad"), QStringLiteral("Precio U"), QStringLiteral("Dto."),
                             QStringLiteral("Bon."), QStringLiteral("PU C/Dto."), QStringLiteral("PU C/Imp"),
                             QStringLiteral("Comision"), QStringLiteral("Sub. Total"), QStringLiteral("Motivo"),
                             QStringLiteral("TOTAL"), QStringLiteral("Impuestos"), QStringLiteral("intProdId"),
                             QStringLiteral("MotivoId"), QStringLiteral("Cargos"), QStringLiteral("intRengNotaDev")};
const QStringList kImpuestos = {QStringLiteral("Impuesto"), QStringLiteral("Alicuota"), QStringLiteral("Total"),
                                QStringLiteral("ID"), QStringLiteral("BaseSinBonif"), QStringLiteral("BaseConBonif")};

RecordsetPtr tablaLineas(bool sinGrilla)
{
    const int n = sinGrilla ? 18 : 17;
    std::vector<QMetaType> t(n, tVar());
    t[0] = tInt();
    t[15] = tInt();
    if (sinGrilla) t[17] = tInt();
    auto rs = std::make_shared<Recordset>();
    rs->open(kLineas.mid(0, n), t);
    return rs;
}
RecordsetPtr tablaImpuestos()
{
    auto rs = std::make_shared<Recordset>();
    rs->open(kImpuestos, {tVar(), tVar(), tCur(), tInt(), tVar(), tVar()});
    return rs;
}


bool vacio(const QVariant& v) { return v.isNull() || !v.isValid() || CStr(v).trimmed().isEmpty(); }

} // namespace

struct clsAppVentasNotaDeCredito::Grids {
    std::map<const RecordsetPtr*, QPointer<RecordsetModel>> models;
};

clsAppVentasNotaDeCredito::clsAppVentasNotaDeCredito() : m_grids(std::make_unique<Grids>()) {}
clsAppVentasNotaDeCredito::~clsAppVentasNotaDeCredito() = default;

void clsAppVentasNotaDeCredito::refrescarGrillas()
{
    for (auto& [member, model] : m_grids->models)
        if (model) model->setRecordset(*member);
}

// ---------------------------------------------------------------------------------------------
// Tables.

namespace {
// The note's grids: amounts right-aligned, money in the amount format; the lines grid adds, after
// the table's columns, the column "B" whose cell the window presses to remove that row.
class ModeloLineas : public RecordsetModel {
public:
    ModeloLineas(RecordsetPtr rs, QObject* parent, bool boton, const QStringList& derecha, const QStringList& formato)
        : RecordsetModel(std::move(rs), parent), m_boton(boton), m_derecha(derecha), m_formato(formato)
    {
    }
    int columnCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() || !recordset() ? 0 : RecordsetModel::columnCount(parent) + (m_boton ? 1 : 0);
    }
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override
    {
        if (m_boton && index.isValid() && index.column() == columnCount() - 1)
            return role == Qt::DisplayRole ? QVariant(QStringLiteral("B")) : QVariant();
        if (!index.isValid() || !recordset()) return RecordsetModel::data(index, role);
        const QString campo = recordset()->fieldName(index.column());
        if (role == Qt::TextAlignmentRole && m_derecha.contains(campo)) return QVariant(Qt::AlignRight | Qt::AlignVCenter);
        if (role == Qt::DisplayRole && m_formato.contains(campo)) {
            const QVariant v = recordset()->at(index.row(), index.column());
            return vacio(v) ? QVariant(QString()) : QVariant(Format(v, sessionAmountFormat()));
        }
        return RecordsetModel::data(index, role);
    }
    QVariant headerData(int section, Qt::Orientation o, int role = Qt::DisplayRole) const override
    {
        if (m_boton && o == Qt::Horizontal && role == Qt::DisplayRole && section == columnCount() - 1) return QStringLiteral("B");
        return RecordsetModel::headerData(section, o, role);
    }

    bool boton() const { return m_boton; }

private:
    bool m_boton;
    QStringList m_derecha, m_formato;
};

RecordsetModel* enlazarNota(QTableView* grd, const RecordsetPtr& rs, bool boton, const QStringList& derecha,
                            const QStringList& formato)
{
    auto* model = new ModeloLineas(rs, grd, boton, derecha, formato);
    QAbstractItemModel* old = grd->model();
    grd->setModel(model);
    if (old && old->parent() == grd) old->deleteLater();
    return model;
}
} // namespace

bool clsAppVentasNotaDeCredito::esColumnaBoton(const QTableView* grd, int column)
{
    const auto* m = grd ? dynamic_cast<const ModeloLineas*>(grd->model()) : nullptr;
    return m && m->boton() && column == m->columnCount() - 1;
}

void clsAppVentasNotaDeCredito::IniciaGrillaProductos(QTableView* grd)
{
    if (!dataMembers.contains(QStringLiteral("Productos"))) dataMembers << QStringLiteral("Productos");
    rsProductos = tablaLineas(false);
    m_grids->models[&rsProductos] =
        enlazarNota(grd, rsProductos, true,
                    {QStringLiteral("Cantidad"), QStringLiteral("Precio U"), QStringLiteral("Dto."), QStringLiteral("Bon."),
                     QStringLiteral("PU C/Dto."), QStringLiteral("PU C/Imp"), QStringLiteral("Comision"),
                     QStringLiteral("Sub. Total"), QStringLiteral("Motivo"), QStringLiteral("TOTAL")},
                    {QStringLiteral("Cantidad"), QStringLiteral("Precio U"), QStringLiteral("Bon."), QStringLiteral("PU C/Dto."),
                     QStringLiteral("PU C/Imp"), QStringLiteral("Sub. Total"), QStringLiteral("TOTAL")});
    grd->setColumnWidth(rsProductos->fieldCount(), twips(245));
    grd->setWindowTitle(QStringLiteral("PRODUCTOS"));
    grd->setEditTriggers(QAbstractItemView::NoEditTriggers);
    const int widths[] = {100, 4100, 800, 800, 800, 500, 500, 800, 800, 0, 800, 800, 800, 0, 0, 0, 0};
    for (int c = 0; c < 17; ++c) {
        if (widths[c] > 0) fitColumnWidth(grd, c, twips(widths[c]));
        grd->setColumnHidden(c, false);
    }
    for (const char* name : {"ID", "PU C/Imp", "Comision", "Impuestos", "intProdId", "MotivoId", "Cargos"})
        grd->setColumnHidden(rsProductos->fieldIndex(QLatin1String(name)), true);
}

void clsAppVentasNotaDeCredito::IniciaGrillaImpuestos(QTableView* grd)
{
    if (!dataMembers.contains(QStringLiteral("Impuestos"))) dataMembers << QStringLiteral("Impuestos");
    rsImpuestos = tablaImpuestos();
    m_grids->models[&rsImpuestos] =
        enlazarNota(grd, rsImpuestos, false, {QStringLiteral("Alicuota"), QStringLiteral("Total")}, {QStringLiteral("Total")});
    grd->setWindowTitle(QStringLiteral("Impuestos"));
    grd->setEditTriggers(QAbstractItemView::NoEditTriggers);
    for (int c = 0; c < 4; ++c) fitColumnWidth(grd, c, twips(1000));
    for (int c = 3; c < 6; ++c) grd->setColumnHidden(c, true);
}

void clsAppVentasNotaDeCredito::IniciaGrillaProductosRS()
{
    if (!dataMembers.contains(QStringLiteral("Productos"))) dataMembers << QStringLiteral("Productos");
    rsProductos = tablaLineas(true);
}

void clsAppVentasNotaDeCredito::IniciaGrillaImpuestosRS()
{
    if (!dataMembers.contains(QStringLiteral("Impuestos"))) dataMembers << QStringLiteral("Impuestos");
    rsImpuestos = tablaImpuestos();
}

// ---------------------------------------------------------------------------------------------
// Taxes, lines and totals.

void clsAppVentasNotaDeCredito::setGrillaImpuestosFactura(int intTipoFacId)
{
    Recordset& imp = tabla(rsImpuestos, "Impuestos");
    while (imp.RecordCount() > 0) imp.removeRow(imp.RecordCount() - 1);
    Recordset rs = CallProcedureRecordset(QStringLiteral("getImpuestoByTipoDocId"), {intTipoFacId});
    for (int r = 0; r < rs.RecordCount(); ++r)
        imp.appendRow(QVariantList{get(rs, r, QStringLiteral("impDesc")), get(rs, r, QStringLiteral("impAlicuota")),
                                   QVariant::fromValue(Currency()), CLng(get(rs, r, QStringLiteral("impImpuestoId"))),
                                   QString(), QString()});
    imp.MoveFirst();
    refrescarGrillas();
}

void clsAppVentasNotaDeCredito::agregarLinea(const Recordset& origen, int rengId, int prodId, const QString& nombre,
                                             double cantFv, Currency precioU, Currency dto, Currency bon,
                                             Currency precioDto, Currency precioImp, Currency comision, double cantidad,
                                             Currency subTotal, Currency total, int motivoId, const QString& motivo,
                                             Currency cargos)
{
    Recordset& lin = tabla(rsProductos, "Productos");
    for (int r = 0; r < origen.RecordCount(); ++r) {
        std::vector<QVariant> v(lin.fieldCount());
        v[col(lin, QStringLiteral("ID"))] = rengId;
        v[col(lin, QStringLiteral("intProdId"))] = prodId;
        v[col(lin, QStringLiteral("Descripcion"))] = nombre.trimmed();
        v[col(lin, QStringLiteral("Precio U"))] = QVariant::fromValue(precioU);
        v[col(lin, QStringLiteral("Dto."))] = QVariant::fromValue(dto);
        v[col(lin, QStringLiteral("Bon."))] = QVariant::fromValue(bon);
        v[col(lin, QStringLiteral("PU C/Dto."))] = QVariant::fromValue(precioDto);
        v[col(lin, QStringLiteral("PU C/Imp"))] = QVariant::fromValue(precioImp);
        v[col(lin, QStringLiteral("Comision"))] = QVariant::fromValue(comision);
        v[col(lin, QStringLiteral("Sub. Total"))] = QVariant::fromValue(subTotal);
        v[col(lin, QStringLiteral("TOTAL"))] = QVariant::fromValue(total);
        v[col(lin, QStringLiteral("Cantidad"))] = cantidad;
        v[col(lin, QStringLiteral("Cant. FV"))] = cantFv;
        v[col(lin, QStringLiteral("MotivoId"))] = motivoId;
        v[col(lin, QStringLiteral("Motivo"))] = motivo;
        v[col(lin, QStringLiteral("Impuestos"))] = QString();
        v[col(lin, QStringLiteral("Cargos"))] = QVariant::fromValue(cargos);
        lin.appendRow(std::move(v));
        lin.Move(lin.RecordCount() - 1);
        ncvMonto += subTotal;
    }
    calcularImpuesto();
    calculaTotales();
    refrescarGrillas();
}

void clsAppVentasNotaDeCredito::addProducto(int intRengId, double cantFv, Currency precioU, Currency dto, Currency bon,
                                            Currency precioDto, Currency precioImp, Currency comision, double cantidad,
                                            Currency subTotal, Currency total, int, int, int motivoId,
                                            const QString& motivo)
{
    Recordset rs = CallProcedureRecordset(QStringLiteral("getRenglonFacturaVentaByRengFacId"), {intRengId});
    const int prod = rs.RecordCount() > 0 ? CLng(get(rs, 0, QStringLiteral("prdProductoId"))) : 0;
    const QString nombre = rs.RecordCount() > 0 ? CStr(get(rs, 0, QStringLiteral("prdNombre"))) : QString();
    const Currency cargos = rs.RecordCount() > 0 ? redondear(getCargoFijoByRengId(intRengId, subTotal)) : Currency();
    agregarLinea(rs, intRengId, prod, nombre, cantFv, precioU, dto, bon, precioDto, precioImp, comision, cantidad,
                 subTotal, total, motivoId, motivo, cargos);
}

void clsAppVentasNotaDeCredito::addProductoById(int intProdId, double cantFv, Currency precioU, Currency dto,
                                                Currency bon, Currency precioDto, Currency precioImp, Currency comision,
                                                double cantidad, Currency subTotal, Currency total, int, int,
                                                int motivoId, const QString& motivo)
{
    Recordset rs = CallProcedureRecordset(QStringLiteral("getProductoById"), {intProdId});
    const QString nombre = rs.RecordCount() > 0 ? CStr(get(rs, 0, QStringLiteral("prdNombre"))) : QString();
    agregarLinea(rs, 0, intProdId, nombre, cantFv, precioU, dto, bon, precioDto, precioImp, comision, cantidad,
                 subTotal, total, motivoId, motivo, Currency());
}

void clsAppVentasNotaDeCredito::delProducto()
{
    Recordset& lin = tabla(rsProductos, "Productos");
    if (lin.RecordCount() == 0 || lin.eof() || lin.AbsolutePosition() < 0) return;
    const int row = lin.AbsolutePosition();
    ncvMonto -= monto(get(lin, row, QStringLiteral("Sub. Total")));
    lin.removeRow(row);
    if (lin.RecordCount() == 0) ncvMonto = Currency();
    lin.Move(std::min(row, std::max(lin.RecordCount() - 1, 0)));
    calcularImpuesto();
    calculaTotales();
    refrescarGrillas();
}

const std::vector<int>& clsAppVentasNotaDeCredito::impuestosProducto(int prodId)
{
    auto it = m_impuestosProducto.find(prodId);
    if (it != m_impuestosProducto.end()) return it->second;
    std::vector<int> ids;
    Recordset rs = CallProcedureRecordset(QStringLiteral("getImpuestosByProdID"), {prodId});
    for (int r = 0; r < rs.RecordCount(); ++r) ids.push_back(CLng(get(rs, r, QStringLiteral("impImpuestoId"))));
    return m_impuestosProducto.emplace(prodId, std::move(ids)).first->second;
}

void clsAppVentasNotaDeCredito::calcularImpuesto()
{
    Recordset& lin = tabla(rsProductos, "Productos");
    Recordset& imp = tabla(rsImpuestos, "Impuestos");
    dblImpuestos = 0;
    ncvExento = 0;
    ncvSubTotal = Currency();
    ncvCargosFijos = Currency();
    std::vector<Currency> bases(imp.RecordCount());
    const int cId = col(imp, QStringLiteral("ID"));
    for (int r = 0; r < lin.RecordCount(); ++r) {
        const QVariant prod = get(lin, r, QStringLiteral("intProdId"));
        const Currency sub = monto(get(lin, r, QStringLiteral("Sub. Total")));
        const Currency cargos = monto(get(lin, r, QStringLiteral("Cargos")));
        const std::vector<int>& ids = impuestosProducto(vacio(prod) ? 0 : CLng(prod));
        if (ids.empty()) {
            ncvExento = redondear(ncvExento + sub.toDouble() + cargos.toDouble());
            continue;
        }
        ncvSubTotal += sub;
        ncvCargosFijos += cargos;
        for (int id : ids)
            for (int t = 0; t < imp.RecordCount(); ++t)
                if (CLng(imp.at(t, cId)) == id) bases[t] = redondear(bases[t] + sub + cargos);
    }
    for (int t = 0; t < imp.RecordCount(); ++t) {
        const double alic = CDbl(get(imp, t, QStringLiteral("Alicuota")));
        put(imp, t, QStringLiteral("BaseSinBonif"), QVariant::fromValue(bases[t]));
        put(imp, t, QStringLiteral("BaseConBonif"), QVariant::fromValue(bases[t]));
        // The rate of the base rounded once to the cent, as the server checks the row.
        const Currency total = percentOf(bases[t], Currency::fromDouble(alic), 2);
        put(imp, t, QStringLiteral("Total"), QVariant::fromValue(total));
        dblImpuestos = redondear(dblImpuestos + total.toDouble());
    }
}

void clsAppVentasNotaDeCredito::fijarImpuestoAutorizado(int impuestoId, Currency importe)
{
    Recordset& imp = tabla(rsImpuestos, "Impuestos");
    const int cId = col(imp, QStringLiteral("ID"));
    Currency suma;
    for (int t = 0; t < imp.RecordCount(); ++t) {
        if (CLng(imp.at(t, cId)) == impuestoId) put(imp, t, QStringLiteral("Total"), QVariant::fromValue(importe));
        suma += monto(get(imp, t, QStringLiteral("Total")));
    }
    dblImpuestos = suma.toDouble();
    calculaTotales();
    refrescarGrillas();
}

void clsAppVentasNotaDeCredito::calculaTotales()
{
    ncvTotal = redondear(ncvCargosFijos + ncvSubTotal + Currency::fromDouble(dblImpuestos) + Currency::fromDouble(ncvExento));
}

// ---------------------------------------------------------------------------------------------
// Lookups and prices.

Currency clsAppVentasNotaDeCredito::getCargoFijoByRengId(int intRengId, Currency base)
{
    Recordset rs = CallProcedureRecordset(QStringLiteral("getVentasCargoFijoByRengId"), {intRengId});
    Currency total;
    for (int r = 0; r < rs.RecordCount(); ++r)
        total += Currency::fromDouble(CDbl(get(rs, r, QStringLiteral("fcfAlic"))) * base.toDouble() / 100.0);
    return total;
}

Currency clsAppVentasNotaDeCredito::getPrecioConImpProducto(int tipoDoc, int intProdId, Currency& precio)
{
    precio = precioConImpuestos(tipoDoc, intProdId, precio);
    return precio;
}

Currency clsAppVentasNotaDeCredito::getPrecioCostoProducto(int tipoDoc, int intProdId, Currency precio)
{
    return precioSinImpuestos(tipoDoc, intProdId, precio);
}

RenglonCadena::Renglon clsAppVentasNotaDeCredito::lineaAcreditada(int tipoDoc, int intProdId, Currency cantidad, Currency precio,
                                                                  Currency dto, Currency bon)
{
    QList<Currency> tasas;
    for (double a : alicuotasProducto(intProdId, tipoDoc)) tasas << Currency::fromDouble(a);
    return RenglonCadena::notaCredito(cantidad, precio, dto, bon, tasas, getIvaEnRenglonByTipoDoc(tipoDoc));
}

bool clsAppVentasNotaDeCredito::getIvaEnRenglonByTipoDoc(int tipoDoc)
{
    Recordset rs = CallProcedureRecordset(QStringLiteral("getVentasFacturaImprimeIvaEnRengById"), {tipoDoc});
    if (rs.RecordCount() == 0 || rs.at(0, 0).isNull()) return false;
    return CLng(rs.at(0, 0)) != 0;
}

QString clsAppVentasNotaDeCredito::getXMLValor(const QString& answer, const QString& tag)
{
    const AfipXml x = AfipXml::leer(answer);
    if (!x.valido()) return QString();
    if (x.contiene(QStringLiteral("Err"))) {
        MsgBox(x.texto(QStringLiteral("Msg")), vbOKOnly);
        return QString();
    }
    const QString resultado = x.texto(QStringLiteral("Resultado"));
    if (resultado == QLatin1String("R")) {
        MsgBox(x.texto(QStringLiteral("Code")) + QStringLiteral("-") + x.texto(QStringLiteral("Msg")), vbOKOnly);
        return QString();
    }
    if (resultado == QLatin1String("A")) return x.texto(tag);
    return QString();
}

// ---------------------------------------------------------------------------------------------
// Texts.

QString clsAppVentasNotaDeCredito::getRengXML(int) const
{
    static const char* const pares[13][2] = {
        {"RengID", "ID"},           {"ProductoID", "intProdId"},   {"Cantidad", "Cantidad"},
        {"Precio", "Precio U"},     {"Comision", "Comision"},      {"Dto", "Dto."},
        {"Bon", "Bon."},            {"Impuestos", "Impuestos"},    {"PrecioUConDto", "PU C/Dto."},
        {"PrecioUConImp", "PU C/Imp"}, {"SubTotal", "Sub. Total"}, {"Total", "TOTAL"},
        {"MotivoId", "MotivoId"}};
    const Recordset& lin = *rsProductos;
    int cols[13];
    for (int i = 0; i < 13; ++i) cols[i] = col(lin, QLatin1String(pares[i][1]));
    QString out = QStringLiteral("<ROOT>");
    for (int r = 0; r < lin.RecordCount(); ++r) {
        out += QStringLiteral("<File>");
        for (int i = 0; i < 13; ++i) {
            const QLatin1String name(pares[i][0]);
            out += QLatin1Char('<') + name + QLatin1Char('>') + cdata(conPunto(lin.at(r, cols[i]))) + QStringLiteral("</") +
                   name + QLatin1Char('>');
        }
        out += QStringLiteral("</File>");
    }
    return out + QStringLiteral("</ROOT>");
}

QString clsAppVentasNotaDeCredito::getXMLRenglonesImpuestos() const
{
    const Recordset& imp = *rsImpuestos;
    QString out = QStringLiteral("<ROOT>");
    for (int r = 0; r < imp.RecordCount(); ++r) {
        if (monto(get(imp, r, QStringLiteral("Total"))).isZero()) continue;
        out += QStringLiteral("<File ");
        const char* const pares[4][2] = {{"pID", "ID"}, {"pAlicuota", "Alicuota"}, {"pTotal", "Total"},
                                         {"pBase", "BaseConBonif"}};
        for (const auto& p : pares)
            out += QLatin1Char(' ') + QLatin1String(p[0]) + QStringLiteral("=\"") +
                   xmlEscape(conPunto(get(imp, r, QLatin1String(p[1])))) + QLatin1Char('"');
        out += QStringLiteral("/>");
    }
    return out + QStringLiteral("</ROOT>");
}

QString clsAppVentasNotaDeCredito::getXMLRenglonesToDelete(int intNotaCreditoId)
{
    Recordset rs = CallProcedureRecordset(QStringLiteral("getVentasRenglonesNotaCreditoById"), {intNotaCreditoId});
    const char* const pares[5][2] = {{"DespachoId", "dspDespachoId"}, {"RenglonId", "rnvRenglonNotaCreditoId"},
                                     {"Cant", "rnvCantidad"}, {"Motivo", "mncMotivoNotaCreditoId"},
                                     {"ProductoId", "prdProductoId"}};
    QString out = QStringLiteral("<ROOT>");
    for (int r = 0; r < rs.RecordCount(); ++r) {
        out += QStringLiteral("<File");
        for (const auto& p : pares) {
            const QVariant v = get(rs, r, QLatin1String(p[1]));
            out += QLatin1Char(' ') + QLatin1String(p[0]) + QStringLiteral("=\"") + xmlEscape(CStr(v)) + QLatin1Char('"');
        }
        out += QStringLiteral(" />");
    }
    return out + QStringLiteral("</ROOT>");
}

QString clsAppVentasNotaDeCredito::getRengXMLConcepto(Currency comision, Currency dto, Currency bon) const
{
    auto el = [](const char* name, const QString& value) {
        return QLatin1Char('<') + QLatin1String(name) + QStringLiteral("><![CDATA[") + value + QStringLiteral("]]></") +
               QLatin1String(name) + QLatin1Char('>');
    };
    const Currency precioDto = !ncvSubTotal.isZero() ? ncvSubTotal : Currency::fromDouble(ncvExento);
    return QStringLiteral("<ROOT><File><RengID><![CDATA[0]]></RengID> ") +
           QStringLiteral("<ProductoID><![CDATA[0]]></ProductoID><Cantidad><![CDATA[1]]></Cantidad>") +
           el("Precio", minimo(ncvMonto)) + el("Comision", minimo(comision)) + el("Dto", minimo(dto)) +
           el("Bon", minimo(bon)) + QStringLiteral("<Impuestos><![CDATA[]]></Impuestos>") +
           el("PrecioUConDto", minimo(precioDto)) + el("PrecioUConImp", minimo(ncvTotal)) +
           el("SubTotal", minimo(ncvSubTotal)) + QStringLiteral("<rnvCargoFijo><![CDATA[0]]></rnvCargoFijo>") +
           el("Total", minimo(ncvTotal)) + QStringLiteral("</File></ROOT>");
}

QString clsAppVentasNotaDeCredito::getXMLImpuestosConcepto(const QList<int>& impuestos)
{
    // Each row's amount is the rounded tax of the net amount, and the note's VAT their sum, so
    // that the rows stored add up to the VAT the note carries.
    dblImpuestos = 0;
    QString out = QStringLiteral("<ROOT>");
    for (int id : impuestos) {
        Recordset rs = CallProcedureRecordset(QStringLiteral("getImpuestoById"), {id});
        if (rs.RecordCount() == 0) continue;
        const double alic = CDbl(get(rs, 0, QStringLiteral("impAlicuota")));
        const double total = redondear(alic * ncvSubTotal.toDouble() / 100.0);
        dblImpuestos = redondear(dblImpuestos + total);
        out += QStringLiteral("<File  pID=\"%1\" pAlicuota=\"%2\" pTotal=\"%3\" pBase=\"%4\" />")
                   .arg(id)
                   .arg(formatNumber(alic, decimales(), false).replace(QLatin1Char(','), QLatin1Char('.')))
                   .arg(minimo(Currency::fromDouble(total)), minimo(ncvSubTotal));
    }
    return out + QStringLiteral("</ROOT>");
}

QString clsAppVentasNotaDeCredito::getTaxIdsXml(const QList<int>& impuestos)
{
    QString out = QStringLiteral("<ROOT>");
    for (int id : impuestos) out += QStringLiteral("<File  ImpID=\"%1\"  />").arg(id);
    return out + QStringLiteral("</ROOT>");
}

QList<int> clsAppVentasNotaDeCredito::impuestosTildados(const QListWidget* lst)
{
    QList<int> ids;
    if (!lst) return ids;
    for (int i = 0; i < lst->count(); ++i)
        if (lst->item(i)->checkState() == Qt::Checked) ids << lst->item(i)->data(Qt::UserRole).toInt();
    return ids;
}

// ---------------------------------------------------------------------------------------------
// Storage.

QString clsAppVentasNotaDeCredito::mensajeGuardar(int code)
{
    switch (code) {
    case -1: return QStringLiteral("ERROR AL GUARDAR LA NOTA DE CRÉDITO");
    case -2: return QStringLiteral("No puede agregar el producto a la nota de crédito, la factura origen fue anulada");
    case -3: return QStringLiteral("No se puede realizar una nota de crédito sobre una factura de acopio");
    case -4: return QStringLiteral("ERROR AL GUARDAR LA NOTA DE CRÉDITO, LA FACTURA ES DE OTRO CLIENTE");
    case -5: return QStringLiteral("El producto no posee cantidad disponible para agregar a la nota de crédito");
    case -6: return QStringLiteral("ERROR EN LA CARGA DE LOS RENGLONES DE LA NOTA DE CRÉDITO");
    case -7: return QStringLiteral("ERROR EN LA CARGA DE LOS IMPUESTOS DE LA NOTA DE CRÉDITO");
    case -35: return QStringLiteral("No se puede guardar la nota de crédito: un renglón tiene un importe negativo, un descuento "
                                    "o bonificación del 100 % o más, o un importe que no es la cantidad por el precio con "
                                    "descuento y bonificación.");
    case -36: return QStringLiteral("No se puede guardar la nota de crédito: los totales no cuadran con sus renglones (subtotal, "
                                    "exento, cargos, impuestos o total).");
    case -37: return QStringLiteral("No se puede guardar la nota de crédito: un renglón acredita un precio mayor que el "
                                    "facturado (precio con descuento y bonificación de la factura).");
    case kNotaCreditoOtraLetra: return mensajeNotaCreditoOtraLetra();
    case kEnviadoAfipSinCae: return mensajeEnviadoAfipSinCae(3);
    case -20: return QStringLiteral("No tiene permiso para realizar esta operación.");
    case kLetraNoEmitida: return mensajeLetraNoEmitida();
    default: return QStringLiteral("ERROR AL GUARDAR LA NOTA DE CRÉDITO: ") + QString::number(code);
    }
}

QString clsAppVentasNotaDeCredito::mensajeNotaCreditoOtraLetra(const QString& factura, const QString& letraNota)
{
    if (factura.isEmpty())
        return QStringLiteral("La nota de crédito no se guardó: acredita facturas de otra letra. Cada factura de sus "
                              "renglones debe ser de la letra de la nota.");
    return QStringLiteral("La factura %1 no es de la letra de esta nota de crédito (%2): una nota de crédito acredita solo "
                          "facturas de su letra. Haga una nota de crédito aparte para esa factura.")
        .arg(factura, letraNota);
}

QString clsAppVentasNotaDeCredito::mensajeEliminar(int code)
{
    switch (code) {
    case -1: return QStringLiteral("ERROR AL ELIMINAR LA NOTA DE CRÉDITO, LA NOTA DE CRÉDITO POSEE NÚMERO");
    case -2: return QStringLiteral("ERROR AL ELIMINAR LA NOTA DE CRÉDITO, LA NOTA DE CRÉDITO POSEE FECHA DE IMPRESIÓN");
    case -3: return QStringLiteral("ERROR AL ELIMINAR LA NOTA DE CRÉDITO, LA NOTA DE CRÉDITO POSEE UN COBRO");
    case -4: return QStringLiteral("ERROR AL ELIMINAR LA NOTA DE CRÉDITO, LA NOTA DE CRÉDITO NO EXISTE");
    case kEnviadoAfipSinCae: return mensajeEnviadoAfipSinCae(3);
    case -20: return QStringLiteral("No tiene permiso para realizar esta operación.");
    default: return QStringLiteral("ERROR AL ELIMINAR LA NOTA DE CRÉDITO: ") + QString::number(code);
    }
}

QString clsAppVentasNotaDeCredito::mensajeAnular(int code)
{
    switch (code) {
    case -1: return QStringLiteral("ERROR AL ANULAR LA NOTA DE CREDITO, NO SE PUEDE ANULAR UNA NOTA DE CRÉDITO ELECTRÓNICA");
    case -2: return QStringLiteral("ERROR AL ANULAR LA NOTA DE CREDITO, LA NOTA DE CREDITO POSEE UN COBRO");
    case -3: return QStringLiteral("ERROR AL ANULAR LA NOTA DE CREDITO, LA NOTA DE CREDITO FUE ANULADA ANTERIORMENTE");
    case -4: return QStringLiteral(
        "ERROR AL ANULAR LA NOTA DE CREDITO, NO SE PUEDE ANULAR UNA NOTA DE CRÉDITO DE CONTROLADOR FISCAL");
    case -5: return QStringLiteral("ERROR AL ANULAR LA NOTA DE CREDITO: LA NOTA DE CRÉDITO NO EXISTE");
    case kEnviadoAfipSinCae: return mensajeEnviadoAfipSinCae(3);
    case -20: return QStringLiteral("ERROR AL ANULAR LA NOTA DE CREDITO: No tiene permiso para realizar esta operación.");
    default: return QStringLiteral("ERROR AL ANULAR LA NOTA DE CREDITO: ") + QString::number(code);
    }
}

int clsAppVentasNotaDeCredito::addNotaCredito(int cliId, int vendedorId, int, int tipoFacturaId, const QString& concepto,
                                              bool pboolTipo, int depositoId, const QString& nota, Currency comision,
                                              Currency dto, Currency bon, const QList<int>& impuestos)
{
    QString lineas, imp;
    if (pboolTipo) {
        imp = getXMLImpuestosConcepto(impuestos);
        lineas = getRengXMLConcepto(comision, dto, bon);
    } else {
        lineas = getRengXML();
        imp = getXMLRenglonesImpuestos();
    }
    Command cmd(MainConnection(), QStringLiteral("addVentaNotaCredito"));
    const int largo = 1073741823;
    cmd.addParameter(QStringLiteral("pcliClienteId"), adInteger, adParamInput, 0, cliId);
    cmd.addParameter(QStringLiteral("strXML"), adLongVarWChar, adParamInput, largo, lineas);
    cmd.addParameter(QStringLiteral("RengImpuestosXML"), adLongVarWChar, adParamInput, largo, imp);
    cmd.addParameter(QStringLiteral("pncvVendedorId"), adInteger, adParamInput, 0, vendedorId);
    cmd.addParameter(QStringLiteral("pncvTieneProductos"), adInteger, adParamInput, 0, pboolTipo ? 0 : 1);
    cmd.addParameter(QStringLiteral("ptpfTipoFacturaId"), adInteger, adParamInput, 0, tipoFacturaId);
    cmd.addParameter(QStringLiteral("pncvMonto"), adCurrency, adParamInput, 0, QVariant::fromValue(ncvMonto));
    cmd.addParameter(QStringLiteral("pncvExento"), adCurrency, adParamInput, 0,
                     QVariant::fromValue(Currency::fromDouble(ncvExento)));
    cmd.addParameter(QStringLiteral("pncvImpuesto"), adCurrency, adParamInput, 0,
                     QVariant::fromValue(Currency::fromDouble(dblImpuestos)));
    cmd.addParameter(QStringLiteral("pncvSubTotal"), adCurrency, adParamInput, 0, QVariant::fromValue(ncvSubTotal));
    cmd.addParameter(QStringLiteral("pncvTotal"), adCurrency, adParamInput, 0, QVariant::fromValue(ncvTotal));
    cmd.addParameter(QStringLiteral("pncvCargosFijos"), adCurrency, adParamInput, 0, QVariant::fromValue(ncvCargosFijos));
    cmd.addParameter(QStringLiteral("pncvConcepto"), adVarChar, adParamInput, 2000, concepto);
    cmd.addParameter(QStringLiteral("pDepositoId"), adInteger, adParamInput, 0, depositoId);
    cmd.addParameter(QStringLiteral("pncvNota"), adVarChar, adParamInput, 512, nota.left(300));
    const QVariant r = MainFunctions().GetStoreProcedureRta(cmd);
    return vacio(r) ? 0 : CLng(r);
}

int clsAppVentasNotaDeCredito::updateNotaCredito(int intNotaCreditoId, const QDate& fecha, int cliId, int vendedorId,
                                                 int tipoFacturaId, int motivoId, double, double, double, double,
                                                 const QString& concepto, const QString& taxIdsXml)
{
    Command cmd(MainConnection(), QStringLiteral("updateVentaNotaCredito"));
    cmd.addParameter(QStringLiteral("ncvNotaCreditoId"), adInteger, adParamInput, 0, intNotaCreditoId);
    cmd.addParameter(QStringLiteral("dtmFecha"), adVarChar, adParamInput, 100, toYmd(fecha));
    cmd.addParameter(QStringLiteral("cliClienteId"), adInteger, adParamInput, 0, cliId);
    cmd.addParameter(QStringLiteral("intVendedorId"), adInteger, adParamInput, 0, vendedorId);
    cmd.addParameter(QStringLiteral("tpfTipoFacturaId"), adInteger, adParamInput, 0, tipoFacturaId);
    cmd.addParameter(QStringLiteral("strXML"), adLongVarWChar, adParamInput, 10000, QString());
    cmd.addParameter(QStringLiteral("intMotivoId"), adInteger, adParamInput, 0, motivoId);
    cmd.addParameter(QStringLiteral("Descrip"), adLongVarWChar, adParamInput, 10000, concepto);
    cmd.addParameter(QStringLiteral("strXMLImpuestos"), adLongVarWChar, adParamInput, 10000, taxIdsXml);
    cmd.addParameter(QStringLiteral("intNCId"), adInteger, adParamOutput, 0);
    cmd.execute();
    const QVariant r = cmd.outputValue(QStringLiteral("intNCId"));
    return vacio(r) ? 0 : CLng(r);
}

namespace {
// Runs a deletion or annulment and turns a refusal into its message; 0 after a refusal.
int ejecutarBaja(const QString& procedure, int id, const QString& xml, QString (*mensaje)(int))
{
    Command cmd(MainConnection(), procedure);
    cmd.addParameter(QStringLiteral("intId"), adInteger, adParamInput, 0, id);
    cmd.addParameter(QStringLiteral("strXML"), adLongVarWChar, adParamInput, 1073741823, xml);
    Recordset rs = cmd.execute();
    const QVariant r = rs.RecordCount() > 0 ? rs.at(0, 0) : QVariant();
    if (vacio(r)) {
        MsgBox(mensaje(0), vbCritical);
        return 0;
    }
    const int code = CLng(r);
    if (code < 0) {
        MsgBox(mensaje(code), vbCritical);
        return 0;
    }
    return code;
}
} // namespace

int clsAppVentasNotaDeCredito::deleteNotaCredito(int intNotaCreditoId)
{
    return ejecutarBaja(QStringLiteral("deleteVentasNotaCredito"), intNotaCreditoId,
                        getXMLRenglonesToDelete(intNotaCreditoId), &mensajeEliminar);
}

int clsAppVentasNotaDeCredito::anular(int intNotaCreditoId)
{
    return ejecutarBaja(QStringLiteral("anularVentasNotaDeCredito"), intNotaCreditoId,
                        getXMLRenglonesToDelete(intNotaCreditoId), &mensajeAnular);
}

short clsAppVentasNotaDeCredito::chkRenglonEnNotaCredito(int intRengId, double cantidad)
{
    Recordset rs = CallProcedureRecordset(QStringLiteral("checkVentasAgregarRenglonANc"), {intRengId});
    if (rs.RecordCount() > 0 && !rs.at(0, 0).isNull()) {
        const double disponible = CDbl(rs.at(0, 0));
        if (cantidad > disponible) return short(std::max(0.0, disponible));
    }
    return -1;
}

short clsAppVentasNotaDeCredito::chkNotaCreditoAnuladaByRengID(int intRengId)
{
    Recordset rs = CallProcedureRecordset(QStringLiteral("checkVentasNcAnuladaByRengId"), {intRengId});
    if (rs.RecordCount() == 0 || vacio(rs.at(0, 0))) return 0;
    return CLng(rs.at(0, 0)) != 0 ? 1 : 0;
}

// ---------------------------------------------------------------------------------------------
// Loading into the entry window.

void clsAppVentasNotaDeCredito::setFormToEdit(int intNotaCreditoId, QLineEdit* txtCliente, QComboBox* cboVendedor,
                                              QComboBox* cboTipoDoc, QLineEdit*, QLineEdit*, QWidget* txtConcepto,
                                              QCheckBox* chkSinProductos, QLineEdit* txtMonto, QLineEdit* txtCom,
                                              QLineEdit* txtBoni, QLineEdit* txtBonifFinal, QWidget* txtDescripcion,
                                              QListWidget* lstOtros, QLineEdit* txtSubTotal, QLineEdit* txtImpuestos,
                                              QLineEdit* txtCargosFijos, QLineEdit* txtTotal)
{
    Recordset rs = CallProcedureRecordset(QStringLiteral("getNotaCreditoAllById"), {intNotaCreditoId});
    if (rs.RecordCount() == 0) return;
    auto v = [&](const char* name) { return get(rs, 0, QLatin1String(name)); };
    auto texto = [&](QLineEdit* box, const char* name, bool trim = false) {
        const QVariant x = v(name);
        if (box && !x.isNull()) box->setText(trim ? CStr(x).trimmed() : CStr(x));
    };
    texto(txtCliente, "cliNombre");
    if (!v("ncvVendedorId").isNull()) MainFunctions().setComboBox(cboVendedor, CLng(v("ncvVendedorId")));
    const int tipo = v("tpfTipoFacturaId").isNull() ? 0 : CLng(v("tpfTipoFacturaId"));
    if (cboTipoDoc) {
        const int i = cboTipoDoc->findData(tipo);
        if (i >= 0) cboTipoDoc->setCurrentIndex(i);
        else if (cboTipoDoc->isEditable() && !v("tptLetra").isNull()) cboTipoDoc->setEditText(CStr(v("tptLetra")));
    }
    // The concept boxes may be line edits or multi-line text boxes.
    const auto concepto = [&](QWidget* box) {
        if (box && !v("ncvConcepto").isNull()) setTextBoxText(box, CStr(v("ncvConcepto")).trimmed());
    };
    concepto(txtConcepto);
    const bool productos = !vacio(v("ncvTieneProductos")) && CLng(v("ncvTieneProductos")) != 0;
    if (productos) {
        if (chkSinProductos) chkSinProductos->setChecked(false);
        setNotaDeCredito(intNotaCreditoId);
    } else {
        if (chkSinProductos) chkSinProductos->setChecked(true);
        if (lstOtros) {
            MainFunctions().llenaLst(lstOtros, QStringLiteral("getImpuestoByTipoDocId"), QVariantList{tipo});
            for (int i = 0; i < lstOtros->count(); ++i) {
                lstOtros->item(i)->setFlags(lstOtros->item(i)->flags() | Qt::ItemIsUserCheckable);
                lstOtros->item(i)->setCheckState(Qt::Unchecked);
            }
        }
        Recordset lin = CallProcedureRecordset(QStringLiteral("getRenglonesNotaCreditoByNCId"), {intNotaCreditoId});
        if (lin.RecordCount() > 0) {
            if (txtCom && !lin.at(0, col(lin, QStringLiteral("rnvComision"))).isNull())
                txtCom->setText(CStr(get(lin, 0, QStringLiteral("rnvComision"))));
            if (txtBoni && !lin.at(0, col(lin, QStringLiteral("rnvDto"))).isNull())
                txtBoni->setText(CStr(get(lin, 0, QStringLiteral("rnvDto"))));
            if (txtBonifFinal && !lin.at(0, col(lin, QStringLiteral("rnvBonif"))).isNull())
                txtBonifFinal->setText(CStr(get(lin, 0, QStringLiteral("rnvBonif"))));
        }
        concepto(txtDescripcion);
        Recordset imp = CallProcedureRecordset(QStringLiteral("getImpuestoNCVentaByNcId"), {intNotaCreditoId});
        if (lstOtros)
            for (int r = 0; r < imp.RecordCount(); ++r)
                for (int i = 0; i < lstOtros->count(); ++i)
                    if (lstOtros->item(i)->data(Qt::UserRole).toInt() == CLng(get(imp, r, QStringLiteral("impImpuestoId"))))
                        lstOtros->item(i)->setCheckState(Qt::Checked);
    }
    texto(txtSubTotal, "ncvSubTotal");
    texto(txtMonto, "ncvMonto");
    texto(txtTotal, "ncvTotal");
    texto(txtCargosFijos, "ncvCargosFijos");
    texto(txtImpuestos, "ncvTotalIva");
}

void clsAppVentasNotaDeCredito::setNotaDeCredito(int intNotaCreditoId)
{
    Recordset& lin = tabla(rsProductos, "Productos");
    Recordset rs = CallProcedureRecordset(QStringLiteral("getRenglonesNotaCreditoByNCId"), {intNotaCreditoId});
    const char* const pares[11][2] = {{"Precio U", "rnvPrecioUnitario"}, {"Cantidad", "rnvCantidad"},
                                      {"PU C/Dto.", "rnvPrecioConDto"},   {"PU C/Imp", "rnvPrecioFinal"},
                                      {"Bon.", "rnvBonif"},               {"Dto.", "rnvDto"},
                                      {"Sub. Total", "rnvSubTotal"},      {"TOTAL", "rnvTotal"},
                                      {"Comision", "rnvComision"},        {"Cant. FV", "rfvCantidad"},
                                      {"Descripcion", "prdNombre"}};
    for (int r = 0; r < rs.RecordCount(); ++r) {
        std::vector<QVariant> v(lin.fieldCount());
        v[col(lin, QStringLiteral("ID"))] = 0;
        v[col(lin, QStringLiteral("intProdId"))] = 0;
        for (const auto& p : pares) {
            QVariant x = get(rs, r, QLatin1String(p[1]));
            if (QLatin1String(p[0]) == QLatin1String("Descripcion")) x = x.isNull() ? QVariant() : QVariant(CStr(x).trimmed());
            v[col(lin, QLatin1String(p[0]))] = x;
        }
        lin.appendRow(std::move(v));
    }
    lin.MoveFirst();
    refrescarGrillas();
}

// ---------------------------------------------------------------------------------------------
// Issuing support.

void clsAppVentasNotaDeCredito::load(int intNotaCreditoId)
{
    Recordset rs = CallProcedureRecordset(QStringLiteral("getVentasNotaCreditoById"), {intNotaCreditoId});
    if (rs.RecordCount() == 0) throw Error(3021, QStringLiteral("No existe la nota de crédito %1").arg(intNotaCreditoId));
    auto v = [&](const char* name) { return get(rs, 0, QLatin1String(name)); };
    objCliente = std::make_shared<clsAppClientesClientes>();
    objCliente->load(CLng(v("cliClienteId")));
    ncvNotaCreditoId = intNotaCreditoId;
    ncvMonto = CCur(v("ncvMonto"));
    tpfTipoFacturaId = CLng(v("tpfTipoFacturaId"));
    ncvSubTotal = CCur(v("ncvSubTotal"));
    ncvTotal = CCur(v("ncvTotal"));
    ncvNroFactura = CStr(v("ncvNroFactura"));
    ncvTransAfip = CLng(v("ncvTransAfip"));
    tptLetra = CStr(v("tptLetra"));
    ncvCargosFijos = monto(v("ncvCargosFijos"));
    dblImpuestos = monto(v("ncvTotalIva")).toDouble();
    ncvExento = monto(v("ncvExento")).toDouble();
    if (!v("ncvFechaImpresion").isNull()) ncvFechaImpresion = v("ncvFechaImpresion").toDateTime();
    ncvNota = CStr(v("ncvNota"));
    fvtFacturaVentaId = v("fvtFacturaVentaId").isNull() ? 0 : CLng(v("fvtFacturaVentaId"));
    pvtPuntoVentaId = v("pvtPuntoVentaId").isNull() ? 0 : CLng(v("pvtPuntoVentaId"));

    Recordset iva = CallProcedureRecordset(QStringLiteral("getVentasIvaByNcId"), {intNotaCreditoId});
    auto& items = ivaAfipItems();
    items.resize(1);
    for (int r = 0; r < iva.RecordCount(); ++r) {
        IvaAfipItem it;
        it.idAfip = CLng(get(iva, r, QStringLiteral("idAfip")));
        it.base = CDbl(get(iva, r, QStringLiteral("invBase")));
        it.total = CDbl(get(iva, r, QStringLiteral("invTotal")));
        it.alicuota = CDbl(get(iva, r, QStringLiteral("invAlicuota")));
        items.push_back(it);
    }

    Recordset lin = CallProcedureRecordset(QStringLiteral("getRenglonesNotaCreditoByNCId"), {intNotaCreditoId});
    auto& renglones = renglonesNotaCreditoFiscal();
    renglones.resize(1);
    renglones[0] = RenglonNotaCreditoFiscal();
    for (int r = 0; r < lin.RecordCount(); ++r) {
        auto x = [&](const char* name) { return get(lin, r, QLatin1String(name)); };
        auto c = [&](const char* name) { return monto(x(name)); };
        RenglonNotaCreditoFiscal it;
        it.rnvRenglonNotaCreditoId = CLng(x("rnvRenglonNotaCreditoId"));
        it.rnvCantidad = c("rnvCantidad");
        it.rnvNotaCreditoId = intNotaCreditoId;
        it.rfvRenglonFacVentaId = vacio(x("rfvRenglonFacVentaId")) ? 0 : CLng(x("rfvRenglonFacVentaId"));
        it.rnvPrecioUnitario = c("rnvPrecioUnitario");
        it.rnvComision = c("rnvComision");
        it.rnvDto = c("rnvDto");
        it.rnvBonif = c("rnvBonif");
        it.rnvTotal = c("rnvTotal");
        it.rnvSubTotal = c("rnvSubTotal");
        it.prdNombre = vacio(x("prdNombre")) ? QStringLiteral("NOTA DE CREDITO: ") + CStr(x("ncvConcepto"))
                                              : CStr(x("prdNombre"));
        it.prdCodigo = CStr(x("prdCodigo")).trimmed();
        it.prdNroCodigo = vacio(x("prdNroCodigo")) ? 0 : CLng(x("prdNroCodigo"));
        it.rnvPrecioConDto = c("rnvPrecioConDto");
        it.rnvPrecioFinal = c("rnvPrecioFinal");
        it.rnvAlicuota = vacio(x("impAlicuota")) ? c("invAlicuota") : c("impAlicuota");
        it.codigo = it.prdCodigo;
        it.precio = it.rnvPrecioUnitario;
        it.cantidad = it.rnvCantidad;
        it.alicuota = it.rnvAlicuota;
        renglones.push_back(it);
    }
}

void clsAppVentasNotaDeCredito::setCaeNotaCredito(int intNotaCreditoId, const QString& cae, int nro,
                                                  const QString& fechaVto)
{
    CallProcedureExecute(QStringLiteral("setNotaCreditoVentasCae"), {intNotaCreditoId, cae, nro, fechaVto});
}

QVariant clsAppVentasNotaDeCredito::getVentasGetCaeByNCId(int intNotaCreditoId)
{
    Recordset rs = CallProcedureRecordset(QStringLiteral("getVentasGetCaeByNCId"), {intNotaCreditoId});
    if (rs.RecordCount() == 0 || vacio(rs.at(0, 0))) return 0;
    return rs.at(0, 0);
}

bool clsAppVentasNotaDeCredito::vericarFacturaExiste(int intNotaCreditoId)
{
    Recordset rs = CallProcedureRecordset(QStringLiteral("getVentasNotaCreditoQttyById"), {intNotaCreditoId});
    return !(rs.RecordCount() > 0 && CLng(rs.at(0, 0)) == 0);
}

namespace {
QString soloDigitos(const QString& t)
{
    QString r;
    for (QChar c : t)
        if (c.isDigit()) r += c;
    return r;
}
} // namespace

int clsAppVentasNotaDeCredito::importarFacAfip(int cliId, const QString& nro, const QString& answer, int tipoFactura,
                                               int ptoVtaId)
{
    // The answer is checked whole before anything is stored: an approved voucher of this
    // customer, of the credit-note type and point of sale chosen, whose rates the lines can carry.
    const AfipXml x = AfipXml::leer(answer);
    if (!x.valido() || x.contiene(QStringLiteral("Err")) || x.texto(QStringLiteral("Resultado")) != QLatin1String("A")) {
        if (x.valido()) getXMLValor(answer, QStringLiteral("CodAutorizacion")); // the agency's message, once
        else MsgBox(QStringLiteral("La AFIP no informó un comprobante aprobado: no hay nada que importar"), vbExclamation);
        return 0;
    }
    clsAppClientesClientes cli;
    cli.load(cliId);
    const QString docNro = soloDigitos(x.texto(QStringLiteral("DocNro")));
    if (cliId <= 0 || docNro.isEmpty() || docNro != soloDigitos(cli.cliCuit)) {
        MsgBox(QStringLiteral("El CUIT del comprobante no coincide con el del cliente elegido"), vbExclamation);
        return 0;
    }
    Recordset tipo = CallProcedureRecordset(QStringLiteral("getWSAfipTipoDoc"), {3, tipoFactura});
    if (tipo.RecordCount() == 0 || x.texto(QStringLiteral("CbteTipo")).trimmed() != CStr(tipo.at(0, 0)).trimmed()) {
        MsgBox(QStringLiteral("El comprobante no es una nota de crédito del tipo elegido"), vbExclamation);
        return 0;
    }
    Recordset pv = CallProcedureRecordset(QStringLiteral("getWSFEPuntoVentaNro"), {ptoVtaId});
    bool ok = false;
    const int ptoAnswer = x.texto(QStringLiteral("PtoVta")).trimmed().toInt(&ok);
    if (pv.RecordCount() == 0 || !ok || ptoAnswer != CLng(pv.at(0, 0))) {
        MsgBox(QStringLiteral("El punto de venta del comprobante no coincide con el elegido"), vbExclamation);
        return 0;
    }
    const QString cbteFch = x.texto(QStringLiteral("CbteFch"));
    if (!fromYmd(cbteFch).isValid()) {
        MsgBox(QStringLiteral("La fecha del comprobante no es válida: ") + cbteFch, vbExclamation);
        return 0;
    }
    ImportesAutorizados importes;
    if (const QString motivo = leerImportesAutorizados(x, &importes); !motivo.isEmpty()) {
        MsgBox(motivo, vbExclamation);
        return 0;
    }
    if (const QString motivo = importesNoAdmitidos(importes); !motivo.isEmpty()) {
        MsgBox(motivo, vbExclamation);
        return 0;
    }
    struct Linea { int producto, impuesto; Currency base, iva; };
    std::vector<Linea> lineas;
    for (const ImportesAutorizados::Alicuota& a : importes.alicuotas)
        lineas.push_back(a.id == 5 ? Linea{1, 1, a.base, a.importe} : Linea{2, 2, a.base, a.importe});
    if (lineas.empty()) {
        MsgBox(QStringLiteral("El comprobante no tiene ninguna alícuota de IVA, que la importación no admite"), vbExclamation);
        return 0;
    }
    // The note, its number and its code are stored together, or nothing: a number another note
    // holds, or a connection lost between the two, leaves no unnumbered note for a second import.
    GuardadoImportado g;
    g.guardar = [&] {
        clsAppVentasNotaDeCredito nc;
        nc.IniciaGrillaProductosRS();
        nc.IniciaGrillaImpuestosRS();
        nc.setGrillaImpuestosFactura(tipoFactura);
        // One unit of each rate's base, through the note's own line computation for its type.
        for (const Linea& l : lineas) {
            const RenglonCadena::Renglon r = nc.lineaAcreditada(tipoFactura, l.producto, Currency(1), l.base, {}, {});
            nc.addProductoById(l.producto, 0, l.base, Currency(), Currency(), r.neto, r.netoConImpuestos, Currency(), 1,
                               r.subTotal, r.total, 0, 0, 0, QString());
        }
        // Each rate's VAT is what the agency authorised, so the note's total is the voucher's.
        for (const Linea& l : lineas) nc.fijarImpuestoAutorizado(l.impuesto, l.iva);
        return nc.addNotaCredito(cliId, 1, 0, tipoFactura, QStringLiteral("NC IMPORTADA DE AFIP"), false, 1,
                                 QStringLiteral("NC IMPORTADA DE AFIP"), Currency(), Currency(), Currency());
    };
    g.rechazoGuardado = &mensajeGuardar;
    g.procedimientoCae = QStringLiteral("setNotaCreditoVentasCaeImport");
    g.codigosEnUso = {-2};
    g.enUso = QStringLiteral("Otra nota de crédito ya tiene ese número: no se importó la nota de crédito");
    g.documento = QStringLiteral("La nota de crédito");
    return guardarImportado(g, x, nro, ptoVtaId);
}

// ---------------------------------------------------------------------------------------------
// Searches.

void clsAppVentasNotaDeCredito::IniciaListaFacturas(QTreeWidget* lst)
{
    iniciaListaDocumentos(lst, QStringLiteral("Motivo"));
}

void clsAppVentasNotaDeCredito::llenarLista(QTreeWidget* lst, Recordset& rs)
{
    llenarListaDocumentos(lst, rs, {"ncvNotaCreditoId", "ncvNroFactura", "ncvFechaImpresion", "ncvTotal", "", "tptLetra", "pvtNro"});
}

void clsAppVentasNotaDeCredito::setGrillaBuscarUltimas(int cliId, int cantidad, int vAccion, int sucursal,
                                                       QTreeWidget* lst)
{
    Recordset rs = CallProcedureRecordset(QStringLiteral("getVentasNotasDeCreditoUltimas"),
                                          {cliId, cantidad, vAccion, tpfTipoFacturaId, sucursal});
    llenarLista(lst, rs);
}

void clsAppVentasNotaDeCredito::setGrillaBuscarByUser(int cliId, const QString& usuario, int vAccion, int sucursal,
                                                      QTreeWidget* lst)
{
    Recordset rs = CallProcedureRecordset(QStringLiteral("getVentasNotasDeCreditoByUser"),
                                          {cliId, usuario.trimmed(), vAccion, tpfTipoFacturaId, sucursal});
    llenarLista(lst, rs);
}

void clsAppVentasNotaDeCredito::setGrillaBuscarNroDesdeHasta(int cliId, int desde, int hasta, int vAccion, int sucursal,
                                                             QTreeWidget* lst)
{
    Recordset rs = CallProcedureRecordset(QStringLiteral("getVentasNotasDeCreditosNroDesdeHasta"),
                                          {cliId, desde, hasta, vAccion, tpfTipoFacturaId, sucursal});
    llenarLista(lst, rs);
}

void clsAppVentasNotaDeCredito::setGrillaBuscar(int cliId, const QDate& desde, const QDate& hasta, int vAccion,
                                                int porCreacion, int sucursal, QTreeWidget* lst)
{
    Recordset rs = CallProcedureRecordset(QStringLiteral("getVentasNotasDeCreditoByDate"),
                                          {cliId, toYmd(desde), toYmd(hasta), vAccion, tpfTipoFacturaId, sucursal,
                                           porCreacion});
    llenarLista(lst, rs);
}

int clsAppVentasNotaDeCredito::getTipoNotaCreditoById(int intNotaCreditoId)
{
    Recordset rs = CallProcedureRecordset(QStringLiteral("getVentasNotaCreditoTipoById"), {intNotaCreditoId});
    if (rs.RecordCount() == 0 || vacio(rs.at(0, 0))) return 0;
    return CLng(rs.at(0, 0));
}

} // namespace qv
