#include "stock/prices/clsAppStockActualizarPrecios.h"

#include "core/Numbers.h"
#include "core/Session.h"
#include "core/clsMainFunctions.h"
#include "core/modConect.h"
#include "products/clsCalculoPrecios.h"

#include <QTableView>

namespace qv {

void clsAppStockActualizarPrecios::IniciaGrillaProductos(QTableView* grd)
{
    const QMetaType v = QMetaType::fromType<QVariant>();
    tabla = std::make_shared<PriceTable>(QList<PriceTable::Column>{{QStringLiteral("ID"), QMetaType::fromType<int>()},
                                                                  {QStringLiteral("Cod"), v},
                                                                  {QStringLiteral("Producto"), v},
                                                                  {QStringLiteral("P. Actual"), v},
                                                                  {QStringLiteral("Precio"), v}});
    rsProductos = tabla->recordset();
    tabla->setEditable({QStringLiteral("Precio")});
    tabla->setAlignment(QStringLiteral("Cod"), Qt::AlignLeft);
    tabla->setAlignment(QStringLiteral("Producto"), Qt::AlignLeft);
    tabla->setAlignment(QStringLiteral("P. Actual"), Qt::AlignRight);
    tabla->setAlignment(QStringLiteral("Precio"), Qt::AlignRight);
    tabla->bind(grd, QStringLiteral("Productos"),
                {{QStringLiteral("Cod"), 1000}, {QStringLiteral("Producto"), 3800}, {QStringLiteral("P. Actual"), 1000},
                 {QStringLiteral("Precio"), 1000}},
                {QStringLiteral("ID")});
    // A typed point is the decimal comma, as in the amount boxes.
    tabla->onEdit = [this](int row, const QString& column) {
        QString t = CStr(tabla->at(row, column));
        t.replace(QLatin1Char('.'), QLatin1Char(','));
        tabla->setAt(row, column, t);
    };
}

void clsAppStockActualizarPrecios::cargar(const QString& procedure, const QVariantList& args)
{
    if (!tabla) IniciaGrillaProductos(nullptr);
    tabla->clear();
    Recordset rs = CallProcedureRecordset(procedure, args);
    const int cId = rs.fieldIndex(QStringLiteral("prdProductoId")), cNom = rs.fieldIndex(QStringLiteral("prdNombre")),
              cCod = rs.fieldIndex(QStringLiteral("codigo")), cPre = rs.fieldIndex(QStringLiteral("prdPrecio"));
    for (int r = 0; r < rs.RecordCount(); ++r)
        tabla->addRow({{QStringLiteral("ID"), rs.at(r, cId)},
                       {QStringLiteral("Producto"), rs.at(r, cNom)},
                       {QStringLiteral("Cod"), rs.at(r, cCod)},
                       {QStringLiteral("P. Actual"), rs.at(r, cPre)},
                       {QStringLiteral("Precio"), rs.at(r, cPre)}});
}

void clsAppStockActualizarPrecios::setProductsByFlia(int intRubId, int intCateId, int intClasifId, int intMarca)
{
    cargar(QStringLiteral("getProductoToPriceUpdate"), {intRubId, intCateId, intClasifId, intMarca});
}

void clsAppStockActualizarPrecios::setProductsByMarca(int intMarca)
{
    cargar(QStringLiteral("getProductoToPriceUpdateByMarca"), {intMarca});
}

void clsAppStockActualizarPrecios::setProductsByProvee(int intProvee)
{
    cargar(QStringLiteral("getProductoToPriceUpdateByProvee"), {intProvee});
}

Currency clsAppStockActualizarPrecios::nuevoPrecio(Currency actual, Currency importe, bool porcentaje, int decimales)
{
    // Worked out exactly and rounded once (101,19 with 10,5 % more is 111,81495: 111,81).
    return porcentaje ? clsCalculoPrecios::masPorcentaje(actual, importe, decimales) : importe.rounded(decimales);
}

void clsAppStockActualizarPrecios::setNuevosPrecios(double dblImporte, bool bolTipoPercent)
{
    if (!tabla || tabla->totalRows() == 0) return;
    const Currency importe = Currency::fromDouble(dblImporte);
    const int dec = SessionSettings().CANT_DECIMALES;
    for (int r = 0; r < tabla->totalRows(); ++r) {
        const Currency actual = CCur(tabla->at(r, QStringLiteral("P. Actual")));
        // The amount format rounds to its decimals, halves away from zero.
        tabla->setAt(r, QStringLiteral("Precio"), formatNumber(nuevoPrecio(actual, importe, bolTipoPercent, dec), dec));
    }
    tabla->refresh();
}

int clsAppStockActualizarPrecios::rechazo(int r, const QString& precio, QString* mensaje) const
{
    const QString producto = QStringLiteral("%1 %2").arg(CStr(tabla->at(r, QStringLiteral("Cod"))).trimmed(),
                                                       CStr(tabla->at(r, QStringLiteral("Producto"))).trimmed());
    Currency nuevo;
    if (!parseAmount(precio, &nuevo) || nuevo < Currency()) {
        if (mensaje) *mensaje = QStringLiteral("El precio de %1 no es válido: \"%2\"").arg(producto, precio.trimmed());
        return r;
    }
    const int dec = SessionSettings().CANT_DECIMALES;
    const Currency actual = CCur(tabla->at(r, QStringLiteral("P. Actual")));
    if (nuevo.rounded(dec).isZero() && !actual.rounded(dec).isZero()) {
        if (mensaje)
            *mensaje = QStringLiteral("El precio de %1 quedaría en %2: corríjalo antes de guardar")
                           .arg(producto, formatNumber(0.0, dec));
        return r;
    }
    return -1;
}

int clsAppStockActualizarPrecios::filaRechazada(QString* mensaje) const
{
    if (!tabla) return -1;
    for (int r = 0; r < tabla->totalRows(); ++r)
        if (rechazo(r, CStr(tabla->at(r, QStringLiteral("Precio"))), mensaje) >= 0) return r;
    return -1;
}

int clsAppStockActualizarPrecios::filaRechazada(double dblImporte, bool bolTipoPercent, QString* mensaje) const
{
    if (!tabla) return -1;
    const Currency importe = Currency::fromDouble(dblImporte);
    const int dec = SessionSettings().CANT_DECIMALES;
    for (int r = 0; r < tabla->totalRows(); ++r) {
        const Currency actual = CCur(tabla->at(r, QStringLiteral("P. Actual")));
        if (rechazo(r, formatNumber(nuevoPrecio(actual, importe, bolTipoPercent, dec), dec), mensaje) >= 0) return r;
    }
    return -1;
}

int clsAppStockActualizarPrecios::getRowQtty() const { return tabla ? tabla->totalRows() : 0; }

QString clsAppStockActualizarPrecios::PreciosXml()
{
    if (!rsProductos || rsProductos->RecordCount() == 0) return QStringLiteral("<ROOT></ROOT>");
    return MainFunctions().GeneraXMLValores(*rsProductos, {QStringLiteral("Precio"), QStringLiteral("prdProductoId")},
                                            {QStringLiteral("Precio"), QStringLiteral("ID")});
}

int clsAppStockActualizarPrecios::updatePrecios()
{
    Recordset rs = CallProcedureRecordset(QStringLiteral("updatePreciosProductos"), {PreciosXml()});
    if (rs.RecordCount() == 0) return -1;
    const int r = CLng(rs.at(0, 0));
    // Stored: each row's price is now its "P. Actual" (the value the text sent, as the server read it).
    if (r >= 0 && tabla) {
        for (int f = 0; f < tabla->totalRows(); ++f) {
            Currency c;
            if (parseAmount(CStr(tabla->at(f, QStringLiteral("Precio"))), &c))
                tabla->setAt(f, QStringLiteral("P. Actual"), QVariant::fromValue(c));
        }
        tabla->refresh();
    }
    return r;
}

} // namespace qv
