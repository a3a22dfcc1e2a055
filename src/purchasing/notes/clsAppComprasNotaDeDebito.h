#pragma once
#include "core/Currency.h"
#include "core/Recordset.h"

#include <QDate>
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

class QTreeWidget;

namespace qv {

// A supplier's debit note: one concept with its discount, the taxes ticked for its invoice type,
// a not-taxed amount, two withholdings and the cheques given to the supplier that it charges back.
// It writes the note's XML texts and calls the procedures that store, delete, read and re-date it.
class clsAppComprasNotaDeDebito {
public:
    double dblMonto = 0;
    int inttipodoc = 0;
    double dblImpuestos = 0;
    QString proNombre;
    QString tptLetra;
    Currency ndcTotal;
    QDate ndcFecha;
    QDate ndcFechaLibroIva;
    QString ndcNroFactura;
    QString ndvConcepto;
    // The search grid's table of found notes (the search window fills it).
    RecordsetPtr rsNotaDebito;

    // One "<File  ImpID=.. Ali=.. Monto=../>" per (tax id, rate), the tax left unrounded on base.
    static QString impuestosXml(const QList<QPair<int, double>>& impuestos, double base);
    // One "<File ChequeId=..   />" per cheque list key "CH-<id>".
    static QString chequesXml(const QStringList& claves);
    static QString lineaXml() { return QStringLiteral("<ROOT><File  RengID=\"0\" CantNC=\"1\"/></ROOT>"); }
    // The ticked taxes with their rates read from the server.
    static QList<QPair<int, double>> alicuotas(const QList<int>& impuestos);

    // The new note's id, or a negative code whose message it shows.
    int addNotaDebito(Currency monto, Currency dto, Currency subTotal, Currency impuestos, Currency noGrabado, Currency retIva,
                      Currency retIngBrut, Currency total, const QString& concepto, const QDate& fecha, int proveedorId,
                      int tipoFacturaId, const QString& nro, const QDate& fechaLibroIva, const QStringList& cheques, int cajaId,
                      const QList<int>& impuestosTildados);
    // Changes a stored note ("updateCompraNotaDebito"): its header, amount, discount, not-taxed
    // amount, withholdings and the ticked taxes charged on the discounted amount. The note's id, or
    // an empty answer after a refusal (its message shown).
    QVariant updateNotaDebito(int id, const QDate& fecha, int proveedorId, const QString& nro, const QDate& fechaLibroIva,
                              const QString& concepto, double noGrabado, double retIva, double retIngBrut, double monto,
                              double dtoPorcentaje, const QList<int>& impuestosTildados);
    // Annuls a note; the server refuses with an error one that a payment uses.
    void anular(int id);
    // The search table (rsNotaDebito) refilled with the supplier's notes of the date range that the
    // action mode applies to (2 or 5 modify or annul, 3 delete, 4 print).
    void setGrillaBuscar(int proveedorId, const QDate& desde, const QDate& hasta, int vAccion);
    // How many notes the search grid's table holds.
    int getQttyRows() const;
    // The note's cheques as the server lists them, for its deletion.
    QString getChequesXML(int id);
    // 1 deleted; -1 a payment uses it; -2 a sales debit note charges one of its cheques (both shown).
    int Delete(int id);
    void load(int id);
    int setFechas(int id, const QDate& fechaLibroIva, const QDate& fecha, const QString& nro);
    static QString mensajeError(int codigo);
    // What the entry window's modify mode says at Guardar: it shows a stored note, it stores no change.
    static QString mensajeModificarNoDisponible();
    // The cheque list's seven columns, once however often it is called; its rows are kept.
    static void IniciaListaCheques(QTreeWidget* lst);
};

} // namespace qv
