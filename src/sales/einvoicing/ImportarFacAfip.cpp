#include "sales/einvoicing/ImportarFacAfip.h"

#include "core/Error.h"
#include "core/MessageBox.h"
#include "core/Numbers.h"
#include "core/modConect.h"
#include "sales/einvoicing/AfipXml.h"
#include "sales/invoices/clsAppVentasFactura.h"

#include <QDate>
#include <mysqld_error.h>
#include <map>

namespace qv {

namespace {

std::map<int, ImportadorAfip>& importadores()
{
    static std::map<int, ImportadorAfip> m;
    return m;
}

bool esCero(const QString& t) { return t.trimmed().isEmpty() || t.trimmed().toDouble() == 0; }

} // namespace

void setImportadorNotaAfip(int clase, ImportadorAfip importador) { importadores()[clase] = std::move(importador); }

ImportadorAfip importadorAfip(int clase)
{
    if (clase == 1) return &importarFacAfip;
    auto it = importadores().find(clase);
    return it == importadores().end() ? ImportadorAfip() : it->second;
}

int importarFacAfip(int cliId, const QString& nro, const QString& answer, int tipoFactura, int ptoVtaId)
{
    const AfipXml x = AfipXml::leer(answer);
    if (!x.valido() || x.contiene(QStringLiteral("Err")) || x.texto(QStringLiteral("Resultado")) != QLatin1String("A")) {
        MsgBox(QStringLiteral("La AFIP no informó un comprobante aprobado: no hay nada que importar"), vbExclamation);
        return 0;
    }
    const QString cbteFch = x.texto(QStringLiteral("CbteFch"));
    const QDate fecha = QDate::fromString(cbteFch, QStringLiteral("yyyyMMdd"));
    if (!fecha.isValid()) {
        MsgBox(QStringLiteral("La fecha del comprobante no es válida: ") + cbteFch, vbExclamation);
        return 0;
    }
    struct Linea { int producto, productoIva; Currency base; };
    std::vector<Linea> lineas;
    for (int i : x.todos(QStringLiteral("AlicIva"))) {
        const QString id = x.hijo(i, QStringLiteral("Id")).trimmed();
        Currency base;
        if (!Currency::tryParse(x.hijo(i, QStringLiteral("BaseImp")).trimmed().replace(QLatin1Char('.'), QLatin1Char(',')), &base)) {
            MsgBox(QStringLiteral("La base imponible informada por la AFIP no es un número"), vbExclamation);
            return 0;
        }
        if (id == QLatin1String("5")) lineas.push_back({3, 1, base});
        else if (id == QLatin1String("4")) lineas.push_back({4, 2, base});
        else {
            MsgBox(QStringLiteral("El comprobante tiene una alícuota de IVA (código %1) que la importación no admite").arg(id),
                   vbExclamation);
            return 0;
        }
    }
    if (!esCero(x.texto(QStringLiteral("ImpTrib"))) || !esCero(x.texto(QStringLiteral("ImpOpEx"))) ||
        !esCero(x.texto(QStringLiteral("ImpTotConc")))) {
        MsgBox(QStringLiteral("El comprobante tiene tributos o importes exentos o no gravados que la importación no admite"),
               vbExclamation);
        return 0;
    }
    clsAppVentasFactura f;
    f.IniciaGrillaProductosRS();
    f.IniciaGrillaImpuestosRS();
    f.IniciaGrillaDetalleRemitoRS();
    f.IniciaGrillaCargosFijosRS();
    f.setGrillaImpuestosFactura(tipoFactura);
    for (const Linea& l : lineas) {
        Currency precio = l.base;
        if (tipoFactura != 1) {
            Currency p = l.base;
            precio = f.getPrecioConImpProducto(tipoFactura, l.productoIva, p);
        }
        f.addProducto(l.producto, QStringLiteral("0"), l.base, Currency(), Currency(), precio, precio, Currency(), 1.0,
                      l.base, precio, l.base, 0, 0, 0, 0, 0);
    }
    // The invoice and its code are stored together, or neither: a voucher imported before leaves
    // no second invoice, and after a lost answer the same import answers the invoice it stored.
    int id = 0, codigo = 1; // the CAE's answer
    bool ok = false;
    try {
        ok = runInTransaction(MainConnection(), [&] {
            id = 0;
            codigo = 1;
            QString acopio = QStringLiteral("0"), cuotas;
            const int nueva = f.addFactura(cliId, fecha, 1, tipoFactura, Currency(), 1, 1, 1, 1, 0, Currency(), Currency(),
                                           QString(), 2, QStringLiteral("FACTURA IMPORTADA DE AFIP "), 0, 0, acopio, 0, cuotas,
                                           0, QString(), QString(), QString(), 0, 0);
            if (nueva <= 0) return false;
            Recordset rs = CallProcedureRecordset(QStringLiteral("setFacturaVentasCaeImportar"),
                                                  {nueva, x.texto(QStringLiteral("CodAutorizacion")), nro,
                                                   x.texto(QStringLiteral("FchVto")), cbteFch, ptoVtaId});
            codigo = rs.RecordCount() > 0 ? CLng(rs.at(0, 0)) : 0;
            if (codigo != 1) return false;
            id = nueva;
            return true;
        });
    } catch (const DbError& e) {
        if (e.number() != ER_DUP_ENTRY) throw;
        MsgBox(QStringLiteral("Otra factura ya tiene ese número: no se importó la factura"), vbCritical);
        return 0;
    }
    if (!ok) {
        if (codigo == -16)
            MsgBox(QStringLiteral("Otra factura ya tiene ese número: no se importó la factura"), vbCritical);
        else if (codigo != 1)
            MsgBox(QStringLiteral("La factura no se importó: no se pudo guardar su CAE (código %1)").arg(codigo), vbCritical);
        return 0;
    }
    return id;
}

} // namespace qv
