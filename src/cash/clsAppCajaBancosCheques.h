#pragma once
#include "core/Currency.h"

#include <QDate>
#include <QString>

class QTreeWidget;

namespace qv {

// A cheque of the firm's boxes: its record (loadCheque) and the cheque searches of the picker,
// each filling a list laid out by IniciaListaCheques (keys "CH-" + cheque id). Modes 8 and 9 of
// the picker search rejected cheques, which the server takes from the calling user's boxes.
class clsAppCajaBancosCheques {
public:
    // The refusal of a received cheque without a stored city, for every window that takes one:
    // `inicio` (the window's own words), then why and where cities are added: none is stored yet
    // (a new firm's database), or the typed name `tecleada` is not one of them.
    static QString refusalSinCiudad(const QString& inicio, const QString& tecleada);

    int cheChequeId = 0;
    int banBancoId = 0;
    int cheTipoChequeId = 0;
    QString cheLocalidad;
    QDate cheFachaEmision;
    QDate cheFechaCobro;
    Currency cheMonto;
    QString cheNroCheque;
    int cajCajaId = 0;
    QString cheTitular;
    int cheTipoFacturaId = 0;
    int cheEnEgreso = 0;
    int cheClienteId = 0;
    int cheAcreditado = 0;
    int cddCiudadId = 0;
    QString cheNroCta;
    QString cheCuit;
    int cheSucursal = 0;
    int chaChequeraId = 0;
    int tpcTipoChequeId = 0;
    int cheRechazado = 0;
    QString banNombre;

    // Reads a cheque into the record; an id that is not found clears the record (id 0), so that
    // no caller lists the cheque loaded before under a wrong id.
    void loadCheque(int pCheque);
    void IniciaListaCheques(QTreeWidget* ListView1);
    void setGrillaBuscar(int intClienteId, QTreeWidget* ListView1, int CajaId, int intEnCartera, int pintCentro, int pProvCliId,
                         int vAccion, int vEnEgreso);
    void setGrillaBuscarPorFechaEmision(const QDate& dtmFechaDesde, const QDate& dtmFechaHasta, QTreeWidget* ListView1, int CajaId,
                                        int intEnCartera, int pintCentro, int pProvCliId, int vAccion, int vEnEgreso);
    void setGrillaBuscarPorFechaCobro(const QDate& dtmFechaDesde, const QDate& dtmFechaHasta, QTreeWidget* ListView1, int CajaId,
                                      int EnCarteraId, int pintCentro, int pProvCliId, int vAccion, int vEnEgreso);
    void setGrillaBuscarByBanco(int intBancoId, QTreeWidget* ListView1, int intCaja, int EnCartera, int pintCentro, int pProvCliId,
                                int vAccion, int vEnEgreso);
    void setGrillaBuscarByNro(QTreeWidget* ListView1, const QString& strNro, int intCaja, int intEnCartera, int pintCentro,
                              int pProvCliId, int vAccion, int vEnEgreso);
};

} // namespace qv
