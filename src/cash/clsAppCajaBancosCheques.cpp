#include "cash/clsAppCajaBancosCheques.h"

#include "core/GridFit.h"
#include "core/Numbers.h"
#include "core/Session.h"
#include "core/modConect.h"

#include <QTreeWidget>

namespace qv {

namespace {

bool rechazados(int vAccion) { return vAccion == 8 || vAccion == 9; }

const QString kDondeCiudades = QStringLiteral("Las ciudades se cargan en Herramientas > Mantenimiento > Sistema.");

int entero(const QVariant& v) { return v.isNull() ? 0 : CLng(v); }

void llenar(QTreeWidget* lst, const QString& proc, const QVariantList& args, int pintCentro, bool porNumero)
{
    lst->clear();
    Recordset rs = CallProcedureRecordset(proc, args);
    for (rs.MoveFirst(); !rs.eof(); rs.MoveNext()) {
        const QVariant centro = rs[QStringLiteral("cenCentroCostoId")];
        if (pintCentro != -1 && (centro.isNull() || CLng(centro) != pintCentro)) continue;
        auto* it = new QTreeWidgetItem(lst);
        it->setData(0, Qt::UserRole, QStringLiteral("CH-") + CStr(rs[QStringLiteral("cheChequeId")]));
        it->setText(0, CStr(rs[QStringLiteral("banNombre")]));
        if (!rs[QStringLiteral("cheLocalidad")].isNull()) it->setText(1, CStr(rs[QStringLiteral("cheLocalidad")]));
        it->setText(2, CStr(rs[QStringLiteral("cheFachaEmision")]));
        it->setText(3, CStr(rs[QStringLiteral("cheFechaCobro")]));
        it->setText(4, CStr(rs[QStringLiteral("cheMonto")]));
        it->setTextAlignment(4, Qt::AlignRight | Qt::AlignVCenter);
        it->setText(5, CStr(rs[QStringLiteral("cheNroCheque")]));
        if (!rs[QStringLiteral("cheTitular")].isNull()) it->setText(6, CStr(rs[QStringLiteral("cheTitular")]));
        const QVariant caja = rs[QStringLiteral("cajDescripcion")];
        it->setText(7, porNumero && pintCentro == -1 && caja.isNull() ? QStringLiteral("En Transf.") : CStr(caja));
        it->setText(8, CStr(rs[QStringLiteral("tptLetra")]));
    }
}

} // namespace

QString clsAppCajaBancosCheques::refusalSinCiudad(const QString& inicio, const QString& tecleada)
{
    const QString nombre = tecleada.trimmed();
    const bool ninguna = CallProcedureRecordset(QStringLiteral("getCiudadByNombreLike"), {QString()}).RecordCount() == 0;
    if (ninguna && nombre.isEmpty())
        return inicio + QStringLiteral("\rTodavía no hay ninguna ciudad cargada y el cheque necesita la de su banco. ") + kDondeCiudades;
    if (ninguna)
        return inicio + QStringLiteral("\r\"%1\" no está entre las ciudades cargadas: todavía no hay ninguna. ").arg(nombre) + kDondeCiudades;
    if (nombre.isEmpty()) return inicio;
    return inicio + QStringLiteral("\r\"%1\" no está entre las ciudades cargadas: elíjala de la lista que se abre al escribir su nombre o "
                                   "su código postal. ").arg(nombre)
           + kDondeCiudades;
}

void clsAppCajaBancosCheques::loadCheque(int pCheque)
{
    Recordset rs = CallProcedureRecordset(QStringLiteral("getCajaBancoChequesByCheId"), {pCheque});
    if (rs.RecordCount() == 0) {
        *this = clsAppCajaBancosCheques();
        return;
    }
    rs.MoveFirst();
    cheChequeId = entero(rs[QStringLiteral("cheChequeId")]);
    banBancoId = entero(rs[QStringLiteral("banBancoId")]);
    cheTipoChequeId = entero(rs[QStringLiteral("cheTipoChequeId")]);
    cheLocalidad = CStr(rs[QStringLiteral("cheLocalidad")]);
    cheFachaEmision = rs[QStringLiteral("cheFachaEmision")].toDate();
    cheFechaCobro = rs[QStringLiteral("cheFechaCobro")].toDate();
    cheMonto = Currency::fromVariant(rs[QStringLiteral("cheMonto")]);
    cheNroCheque = CStr(rs[QStringLiteral("cheNroCheque")]);
    cajCajaId = entero(rs[QStringLiteral("cajCajaId")]);
    cheTitular = CStr(rs[QStringLiteral("cheTitular")]);
    cheTipoFacturaId = entero(rs[QStringLiteral("cheTipoFacturaId")]);
    cheEnEgreso = entero(rs[QStringLiteral("cheEnEgreso")]);
    cheClienteId = entero(rs[QStringLiteral("cheClienteId")]);
    cheAcreditado = entero(rs[QStringLiteral("cheAcreditado")]);
    cddCiudadId = entero(rs[QStringLiteral("cddCiudadId")]);
    cheNroCta = CStr(rs[QStringLiteral("cheNroCta")]);
    cheCuit = CStr(rs[QStringLiteral("cheCuit")]);
    cheSucursal = IsNumeric(CStr(rs[QStringLiteral("cheSucursal")])) ? CLng(rs[QStringLiteral("cheSucursal")]) : 0;
    chaChequeraId = entero(rs[QStringLiteral("chaChequeraId")]);
    tpcTipoChequeId = entero(rs[QStringLiteral("tpcTipoChequeId")]);
    cheRechazado = entero(rs[QStringLiteral("cheRechazado")]);
    banNombre = CStr(rs[QStringLiteral("banNombre")]);
}

void clsAppCajaBancosCheques::IniciaListaCheques(QTreeWidget* ListView1)
{
    ListView1->clear();
    ListView1->setColumnCount(9);
    ListView1->setHeaderLabels({QStringLiteral("Banco"), QStringLiteral("Localidad"), QStringLiteral("Fec. Emisión"),
                                QStringLiteral("Fec. Cobro"), QStringLiteral("Monto"), QStringLiteral("Nro. Cheque"),
                                QStringLiteral("Titular"), QStringLiteral("Caja"), QStringLiteral("Tipo Doc.")});
    // Sort tags of the picker's column sort.
    const char* tags[] = {"STRING", "STRING", "DATE", "DATE", "NUMBER", "", "", "", ""};
    for (int c = 0; c < 9; ++c) {
        ListView1->setColumnWidth(c, 1200 / 15);
        ListView1->headerItem()->setData(c, Qt::UserRole, QString::fromLatin1(tags[c]));
    }
    ListView1->headerItem()->setTextAlignment(4, Qt::AlignRight | Qt::AlignVCenter);
    // A flat report list with a fixed single border and grid lines.
    ListView1->setRootIsDecorated(false);
    ListView1->setFrameShape(QFrame::Box);
    ListView1->setFrameShadow(QFrame::Plain);
    qv::setListCellLines(ListView1, QStringLiteral("palette(mid)"));
}

void clsAppCajaBancosCheques::setGrillaBuscar(int intClienteId, QTreeWidget* ListView1, int CajaId, int intEnCartera, int pintCentro,
                                              int pProvCliId, int vAccion, int vEnEgreso)
{
    const int user = CurrentSession().usuUsuarioId;
    if (rechazados(vAccion))
        llenar(ListView1, QStringLiteral("getCajaBancoChequesRechazadosByCliId"), {pProvCliId, CajaId, user}, pintCentro, false);
    else
        llenar(ListView1, QStringLiteral("getCajaBancoChequesByCliId"), {intClienteId, CajaId, intEnCartera, pProvCliId, vEnEgreso},
               pintCentro, false);
}

void clsAppCajaBancosCheques::setGrillaBuscarPorFechaEmision(const QDate& desde, const QDate& hasta, QTreeWidget* ListView1, int CajaId,
                                                             int intEnCartera, int pintCentro, int pProvCliId, int vAccion, int vEnEgreso)
{
    const int user = CurrentSession().usuUsuarioId;
    if (rechazados(vAccion))
        llenar(ListView1, QStringLiteral("getCajaBancoChequesRechazadosByFecEmision"), {toYmd(desde), toYmd(hasta), CajaId, user, pProvCliId},
               pintCentro, false);
    else
        llenar(ListView1, QStringLiteral("getCajaBancoChequesByFecEmision"),
               {toYmd(desde), toYmd(hasta), CajaId, intEnCartera, pProvCliId, vEnEgreso}, pintCentro, false);
}

void clsAppCajaBancosCheques::setGrillaBuscarPorFechaCobro(const QDate& desde, const QDate& hasta, QTreeWidget* ListView1, int CajaId,
                                                           int EnCarteraId, int pintCentro, int pProvCliId, int vAccion, int vEnEgreso)
{
    const int user = CurrentSession().usuUsuarioId;
    if (rechazados(vAccion))
        llenar(ListView1, QStringLiteral("getCajaBancoChequesRechazadosByFecCobro"), {toYmd(desde), toYmd(hasta), CajaId, user, pProvCliId},
               pintCentro, false);
    else
        llenar(ListView1, QStringLiteral("getCajaBancoChequesByFecCobro"),
               {toYmd(desde), toYmd(hasta), CajaId, EnCarteraId, pProvCliId, vEnEgreso}, pintCentro, false);
}

void clsAppCajaBancosCheques::setGrillaBuscarByBanco(int intBancoId, QTreeWidget* ListView1, int intCaja, int EnCartera, int pintCentro,
                                                     int pProvCliId, int vAccion, int vEnEgreso)
{
    const int user = CurrentSession().usuUsuarioId;
    if (rechazados(vAccion))
        llenar(ListView1, QStringLiteral("getCajaBancoChequesRechazadosByBcoId"), {intBancoId, intCaja, user, pProvCliId}, pintCentro, false);
    else
        llenar(ListView1, QStringLiteral("getCajaBancoChequesByBcoId"), {intBancoId, intCaja, EnCartera, pProvCliId, vEnEgreso}, pintCentro,
               false);
}

void clsAppCajaBancosCheques::setGrillaBuscarByNro(QTreeWidget* ListView1, const QString& strNro, int intCaja, int intEnCartera,
                                                   int pintCentro, int pProvCliId, int vAccion, int vEnEgreso)
{
    const int user = CurrentSession().usuUsuarioId;
    if (rechazados(vAccion))
        llenar(ListView1, QStringLiteral("getCajaBancoChequesRechezadosByNro"), {strNro, intCaja, user, pProvCliId}, pintCentro, true);
    else
        llenar(ListView1, QStringLiteral("getCajaBancoChequesByNro"), {strNro, intCaja, intEnCartera, pProvCliId, vEnEgreso}, pintCentro,
               true);
}

} // namespace qv
