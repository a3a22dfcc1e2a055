#include "sales/supervision/clsAppVentasFacturaCostos.h"

#include "core/Error.h"
#include "core/Numbers.h"
#include "core/clsMainFunctions.h"
#include "core/modConect.h"
#include "core/DocumentGridModel.h"
#include "sales/orders/clsAppVentasNotaPedido.h"

#include <QTableView>

namespace qv {

namespace {

QVariant val(const Recordset& rs, int row, const char* field) { return rs.at(row, rs.fieldIndex(QString::fromLatin1(field))); }
Currency curAt(const Recordset& rs, int row, const char* field)
{
    const QVariant v = val(rs, row, field);
    return v.isNull() ? Currency() : Currency::fromVariant(v);
}
QVariant cur(Currency c) { return QVariant::fromValue(c); }

} // namespace

void clsAppVentasFacturaCostos::IniciaGrillaProdModificarPrecios(QTableView* grd, int intFacId)
{
    const QStringList names = {QStringLiteral("ID"),          QStringLiteral("Codigo"),    QStringLiteral("Cod.Prv"),
                               QStringLiteral("Descripcion"), QStringLiteral("Costo U"),   QStringLiteral("Costo"),
                               QStringLiteral("Rec. Lista"),  QStringLiteral("Límite"),    QStringLiteral("P. Venta"),
                               QStringLiteral("Cant."),       QStringLiteral("S. Total"),  QStringLiteral("Diferencia"),
                               QStringLiteral("Rent."),       QStringLiteral("ProdId"),    QStringLiteral("CostoU")};
    std::vector<QMetaType> t(names.size(), QMetaType::fromType<QVariant>());
    t[0] = QMetaType::fromType<int>();
    t[13] = QMetaType::fromType<int>();
    rsProductos = std::make_shared<Recordset>();
    rsProductos->open(names, t);
    auto* m = new DocumentGridModel(rsProductos);
    m_model = m;
    for (const QString& n : names)
        if (n != QLatin1String("Costo U")) m->setLocked(n);
    for (int c = 4; c <= 12; ++c) m->setRightAligned(names.at(c));
    if (grd) {
        m->bind(grd);
        grd->setWindowTitle(QStringLiteral("PRODUCTOS"));
        const QList<QPair<int, int>> anchos = {{1, 500}, {2, 1000}, {3, 3000}, {4, 700}, {5, 900},  {6, 500},
                                              {7, 900}, {8, 900},  {9, 500},  {10, 900}, {11, 700}, {12, 500}};
        for (const auto& [c, w] : anchos) grd->setColumnWidth(c, w / 15);
        for (int c : {0, 13, 14}) grd->setColumnHidden(c, true);
    }
    if (intFacId == 0) return;
    const Recordset rs = CallProcedureRecordset(QStringLiteral("getVentasFacVentaRenglonRentSinSup"), {intFacId});
    for (int r = 0; r < rs.RecordCount(); ++r) {
        const Currency costoU = curAt(rs, r, "rfvPrecioCosto");
        const Currency cant = curAt(rs, r, "rfvCantidad");
        const Currency costo = costoU * cant;
        const Currency limite = curAt(rs, r, "Limite");
        const Currency sub = curAt(rs, r, "rfvSubTotal");
        const QString costoTxt = formatNumber(costoU, 2, true);
        const QVariant prod = val(rs, r, "prdProductoId");
        rsProductos->appendRow(QVariantList{
            CLng(val(rs, r, "rfvRenglonFacVentaId")), CStr(val(rs, r, "prdCodigo")) + CStr(val(rs, r, "prdNroCodigo")),
            val(rs, r, "prpCodigoProveedor"), val(rs, r, "prdNombre"), costoTxt, cur(costo), cur(curAt(rs, r, "rfvRentDeseada")),
            formatNumber(limite, 2, true), cur(curAt(rs, r, "rfvPRECIODTOBONIVA")), cur(cant), cur(sub), cur(limite - sub),
            formatNumber(clsAppVentasNotaPedido::rentabilidadRenglon(sub, costo), 2, true), prod.isNull() ? 0 : CLng(prod), costoTxt});
    }
    if (rsProductos->RecordCount() > 0) rsProductos->MoveFirst();
    m->refresh();
}

QString clsAppVentasFacturaCostos::getCostosToXML()
{
    if (!rsProductos) return QStringLiteral("<ROOT></ROOT>");
    return MainFunctions().GeneraXMLValores(*rsProductos, {QStringLiteral("RengID"), QStringLiteral("vCosto")},
                                            {QStringLiteral("ID"), QStringLiteral("Costo U")});
}

int clsAppVentasFacturaCostos::updateRenglonesCostos()
{
    try {
        Command cmd(MainConnection(), QStringLiteral("updateVentasFacturaVentaRengCostos"));
        cmd.addParameter(QStringLiteral("strXML"), adLongVarWChar, adParamInput, 1073741823, getCostosToXML());
        const QVariant v = MainFunctions().GetStoreProcedureRta(cmd);
        return v.isNull() ? -1 : CLng(v);
    } catch (const Error&) {
        return -1;
    }
}

} // namespace qv
