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


} // namespace

Currency ImportesAutorizados::ivaDe(int id) const
{
    Currency c;
    for (const Alicuota& a : alicuotas)
        if (a.id == id) c += a.importe;
    return c;
}

QString leerImportesAutorizados(const AfipXml& x, ImportesAutorizados* out)
{
    const QString noNumero = QStringLiteral("Los importes informados por la AFIP no son números: no se importó el comprobante");
    // An amount the answer leaves out is 0 (ImpTrib, ImpOpEx and ImpTotConc may be absent).
    auto leer = [&](const QString& t, Currency* c) {
        *c = Currency();
        return t.trimmed().isEmpty() || Currency::tryParse(t.trimmed(), c);
    };
    ImportesAutorizados r;
    if (x.texto(QStringLiteral("ImpTotal")).trimmed().isEmpty() || !leer(x.texto(QStringLiteral("ImpTotal")), &r.total)
        || !leer(x.texto(QStringLiteral("ImpNeto")), &r.neto) || !leer(x.texto(QStringLiteral("ImpIVA")), &r.iva)
        || !leer(x.texto(QStringLiteral("ImpTrib")), &r.tributos) || !leer(x.texto(QStringLiteral("ImpOpEx")), &r.exento)
        || !leer(x.texto(QStringLiteral("ImpTotConc")), &r.noGravado))
        return noNumero;
    Currency bases, ivas;
    for (int i : x.todos(QStringLiteral("AlicIva"))) {
        ImportesAutorizados::Alicuota a;
        bool ok = false;
        a.id = x.hijo(i, QStringLiteral("Id")).trimmed().toInt(&ok);
        if (!ok || !leer(x.hijo(i, QStringLiteral("BaseImp")), &a.base) || !leer(x.hijo(i, QStringLiteral("Importe")), &a.importe))
            return noNumero;
        bases += a.base;
        ivas += a.importe;
        r.alicuotas.push_back(a);
    }
    const Currency suma = r.neto + r.iva + r.tributos + r.exento + r.noGravado;
    if (suma != r.total)
        return QStringLiteral("Los importes del comprobante no suman su total (%1 informado, %2 la suma de sus partes): "
                              "no se importó el comprobante")
            .arg(formatNumber(r.total, 2), formatNumber(suma, 2));
    if ((!r.alicuotas.empty() && bases != r.neto) || ivas != r.iva)
        return QStringLiteral("Las alícuotas del comprobante no suman su neto y su IVA (%1 y %2 informados, %3 y %4 en sus "
                              "alícuotas): no se importó el comprobante")
            .arg(formatNumber(r.neto, 2), formatNumber(r.iva, 2), formatNumber(bases, 2), formatNumber(ivas, 2));
    *out = r;
    return QString();
}

QString importesNoAdmitidos(const ImportesAutorizados& importes)
{
    for (const ImportesAutorizados::Alicuota& a : importes.alicuotas)
        if (a.id != 5 && a.id != 4)
            return QStringLiteral("El comprobante tiene una alícuota de IVA (código %1) que la importación no admite").arg(a.id);
    if (!importes.tributos.isZero() || !importes.exento.isZero() || !importes.noGravado.isZero())
        return QStringLiteral("El comprobante tiene tributos o importes exentos o no gravados que la importación no admite");
    return QString();
}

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
    ImportesAutorizados importes;
    if (const QString motivo = leerImportesAutorizados(x, &importes); !motivo.isEmpty()) {
        MsgBox(motivo, vbExclamation);
        return 0;
    }
    if (const QString motivo = importesNoAdmitidos(importes); !motivo.isEmpty()) {
        MsgBox(motivo, vbExclamation);
        return 0;
    }
    struct Linea { int producto, productoIva; Currency base, iva; };
    std::vector<Linea> lineas;
    for (const ImportesAutorizados::Alicuota& a : importes.alicuotas)
        lineas.push_back(a.id == 5 ? Linea{3, 1, a.base, a.importe} : Linea{4, 2, a.base, a.importe});
    clsAppVentasFactura f;
    f.IniciaGrillaProductosRS();
    f.IniciaGrillaImpuestosRS();
    f.IniciaGrillaDetalleRemitoRS();
    f.IniciaGrillaCargosFijosRS();
    f.setGrillaImpuestosFactura(tipoFactura);
    // Each rate's base as one line priced by the invoice line's rule, as every invoice line is.
    for (const Linea& l : lineas)
        f.addProductoCalculado(l.producto, QStringLiteral("0"), l.base, Currency(), Currency(), Currency(), 1.0, 0, 0, tipoFactura);
    // Each rate's VAT is what the agency authorised, so the invoice's total is the voucher's.
    for (const Linea& l : lineas) f.fijarImpuestoAutorizado(l.productoIva, l.iva);
    // The invoice and its code are stored together, or neither: a voucher imported before leaves
    // no second invoice, and after a lost answer the same import answers the invoice it stored.
    GuardadoImportado g;
    g.guardar = [&] {
        QString acopio = QStringLiteral("0"), cuotas;
        return f.addFactura(cliId, fecha, 1, tipoFactura, Currency(), 1, 1, 1, 1, 0, Currency(), Currency(), QString(), 2,
                            QStringLiteral("FACTURA IMPORTADA DE AFIP "), 0, 0, acopio, 0, cuotas, 0, QString(), QString(),
                            QString(), 0, 0);
    };
    g.procedimientoCae = QStringLiteral("setFacturaVentasCaeImportar");
    g.codigosEnUso = {-16};
    g.enUso = QStringLiteral("Otra factura ya tiene ese número: no se importó la factura");
    g.documento = QStringLiteral("La factura");
    return guardarImportado(g, x, nro, ptoVtaId);
}

int guardarImportado(const GuardadoImportado& g, const AfipXml& x, const QString& nro, int ptoVtaId)
{
    int id = 0, codigo = 0;
    bool guardado = false, ok = false;
    try {
        ok = runInTransaction(MainConnection(), [&] {
            id = codigo = 0;
            guardado = false;
            const int nuevo = g.guardar();
            codigo = nuevo;
            if (nuevo <= 0) return false;
            guardado = true;
            Recordset rs = CallProcedureRecordset(g.procedimientoCae,
                                                  {nuevo, x.texto(QStringLiteral("CodAutorizacion")).trimmed(), nro.trimmed(),
                                                   x.texto(QStringLiteral("FchVto")).trimmed(),
                                                   x.texto(QStringLiteral("CbteFch")).trimmed(), ptoVtaId});
            codigo = rs.RecordCount() > 0 ? CLng(rs.at(0, 0)) : 0;
            if (codigo != 1) return false;
            id = nuevo;
            return true;
        });
    } catch (const DbError& e) {
        if (e.number() != ER_DUP_ENTRY) throw;
        MsgBox(g.enUso, vbCritical);  // another workstation stored the number meanwhile
        return 0;
    }
    if (ok) return id;
    if (!guardado) {
        if (const QString m = g.rechazoGuardado ? g.rechazoGuardado(codigo) : QString(); !m.isEmpty()) MsgBox(m, vbCritical);
    } else if (g.codigosEnUso.contains(codigo)) {
        MsgBox(g.enUso, vbCritical);
    } else {
        MsgBox(QStringLiteral("%1 no se importó: no se pudo guardar su CAE (código %2)").arg(g.documento).arg(codigo), vbCritical);
    }
    return 0;
}

} // namespace qv
