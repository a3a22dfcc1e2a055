#pragma once
#include "cash/CashTableModel.h"
#include "core/Currency.h"
#include "core/Recordset.h"

#include <QDate>
#include <QList>
#include <QMap>
#include <QPointer>
#include <QString>
#include <QVariant>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QTableView;
class QTreeWidget;

namespace qv {

// The cash-box business object: everything the program does with cash boxes and bank accounts.
// This part holds the set-up (boxes and accounts with their chequebooks, banks, currencies and
// the invoicing dollar rate, cards, movement types and the groups of types and boxes), the
// daily control, the movement and balance queries and the availability lists; the movement
// documents, transfers and cheque crediting add their members to the same class.
//
// Each window makes its own instance. Every value comes from the server on each call; the
// instance keeps only its public totals and in-memory tables. Saves answer the record's id or a
// negative code: textoResultado() gives the message the window shows (and the window keeps the
// user's entries). Database failures reach the caller as DbError.
class clsAppCajaBancos {
public:
    // Totals of the last movement query; running totals of the movement documents.
    Currency dblDebe;
    Currency dblHaber;
    Currency dblImporteIngresosCaja;
    double dblMonto = 0;

    // Result codes of the cash procedures and the message of each.
    enum Resultado {
        ErrorGuardar = -1, TextoLargo = -2, ConMovimientos = -3, ChequeraConCheques = -4, NoExiste = -5,
        EnUso = -6, ChequeraInvalida = -7, FaltaDato = -8, NombreRepetido = -9, CajaAjena = -16, SinPermiso = -20,
        FondosInsuficientes = -21, ValorNoDisponible = -22, TransferenciaNoPendiente = -23, ChequeRepetido = -24, MismaCaja = -25,
        ChequeraAjena = -26, ValorInvalido = -27,
    };
    static QString textoResultado(int code);
    // The longest movement-type description the server keeps.
    static constexpr int LargoDescripcionMovimiento = 50;

    // --- Boxes and bank accounts --------------------------------------------------------------
    int addCaja(const QString& nombre, int tipo, int bancoId, int sucursalId, const QString& titular,
                const QString& localidad, const QString& cbu, const QString& nroCta);
    int updateCaja(int cajaId, const QString& nombre, int bancoId, int sucursalId, const QString& titular,
                   const QString& localidad, const QString& cbu, const QString& nroCta);
    // Fills the edit window's controls and the chequebook table; false when the box is gone.
    bool setCajaToEdit(int cajaId, QLineEdit* txtNombre, QComboBox* cboBanco, QComboBox* cboSucursal, QLineEdit* txtTitular,
                       QLineEdit* txtLocalidad, QLineEdit* txtCBU, QLineEdit* txtNroCta);
    int checkCajaDelete(int cajaId);
    int deleteCaja(int cajaId);

    // --- Chequebooks (ChequebookTable) ----------------------------------------------------------
    void IniciaGrillaChequeras(QTableView* grid);
    void addChequera(const QString& nro, int cantCheques, int nroInicial, int deshabilitada, const QDate& fecha, int cheId);
    void updateChequera(const QString& nro, int cantCheques, int deshabilitada, int index);
    // Deletes the table's current row (setChequeraActual, the row of the grid's button).
    void delChequera();
    void setChequeraActual(int row) { m_chequeraActual = row; }
    int checkDeleteChequera(int chequeraId);
    int getProximoNroCheque(const QVariant& chequeraId);
    RecordsetPtr ChequebookTable() const { return m_chequeras; }
    QString chequerasXml();

    // --- Banks, currencies, the dollar rate, cards, movement types --------------------------
    int addBanco(const QString& nombre);
    int updateBanco(int bancoId, const QString& nombre);
    int delBanco(int bancoId);
    bool setBancoToEdit(int bancoId, QLineEdit* txtNombre);
    // A rate as the server takes it: a decimal point, up to four decimals, none for a whole rate.
    static QString rateText(const Currency& rate);
    int addMoneda(const QString& nombre, const Currency& cotizacion);
    int updateMoneda(int monedaId, const QString& nombre, const Currency& cotizacion);
    bool setMonedaToEdit(int monedaId, QLineEdit* txtNombre, QLineEdit* txtCotizacion);
    int updateCotizDolarFactura(const Currency& cotizacion);
    int addTarjeta(const QString& nombre, int cajaId, int deshabilitada);
    int updateTarjeta(int tarjetaId, const QString& nombre, int cajaId, int deshabilitada);
    bool setTarjetaToEdit(int tarjetaId, QLineEdit* txtNombre, QComboBox* cboCuenta, QCheckBox* chkDeshabilitada);
    int addCajaBancoTipoMovimientoByTipo(const QString& descripcion, int debe, int caja, int adelanto);
    int updateTipoMovimiento(int tipoId, const QString& descripcion, int adelanto);
    bool setTipoMovimientoToEdit(int tipoId, QLineEdit* txtDescripcion, QCheckBox* chkAdelanto);
    int checkMotivoDelete(int tipoId);
    int deleteTipoMovimiento(int tipoId);

    // --- Groups -----------------------------------------------------------------------------------
    // GroupMembersXml of the marked (checked, or else selected) items, in list order.
    QString getMovimientosXML(const QListWidget* lst);
    int addEditGrupoMotivos(int grupoId, const QString& nombre, const QListWidget* lst, bool egreso);
    int addEditGrupoCajas(int grupoId, const QString& nombre, const QListWidget* lst, bool cajas);
    int delGrupoTipoMovimientos(int grupoId);
    int delGrupoCajas(int grupoId);

    // --- Movement queries and balances (CashMovementsTable) -------------------------------------
    void IniciaGrillaMovimientos(QTableView* grid);
    double getSaldoHastaFecha(int cajaId, const QDate& fecha, int centroId);
    void getConsultaMovimiento(int cajaId, const QDate& desde, const QDate& hasta, double saldoAnterior);
    void getConsultaMovimientoByCentro(int cajaId, const QDate& desde, const QDate& hasta, double saldoAnterior, int centroId);
    Currency getCajaBancoSaldo(int cajaId, int centroId, int formaCobroId, int monedaId);
    Currency getCajaBancoSaldoV2(int cajaId, int centroId, int formaCobroId, int monedaId);
    int getCentroCostoByTipoDocId(int tipoDocId);
    // Asks the server to rebuild the box's stored balances.
    void setSaldosCaja(int cajaId);
    RecordsetPtr CashMovementsTable() const { return m_movimientos; }

    // --- Availability -----------------------------------------------------------------------------
    void IniciaListaDisponibilidad(QTreeWidget* lst);
    void IniciaListaDisponibilidadResumen(QTreeWidget* lst);
    void setGrillaDisponibilidad(int cajaId, QTreeWidget* lst);
    // Returns the total in pesos; the total of every currency is in TotalesPorMoneda (amounts
    // of different currencies are never added together).
    Currency setGrillaDisponibilidadResumen(int cajaId, QTreeWidget* lst);
    struct TotalMoneda {
        int monedaId = 0;
        QString moneda; // empty for pesos
        Currency total;
    };
    QList<TotalMoneda> TotalesPorMoneda;
    // "1.234,00" for pesos alone; otherwise each currency's total after its name.
    QString textoTotales() const;

    // --- Daily control (CashControlTable) ---------------------------------------------------------
    // Columns "Fecha" and one yes/no column per cash box, named "C" + the box id and captioned
    // with its description, so that boxes of the same name keep their own columns.
    void IniciaGrillaControlCajas(QTableView* grid);
    void setGrillaControlCajas(const QDate& desde, const QDate& hasta);
    bool getCajaControlada(int cajaId, const QDate& fecha);
    // Stores every box's marks in one transaction: the result of the last box, or the first
    // failure (nothing stored then); 0 with no cash boxes.
    int updateControlCajas();
    QString getXMLRenglonesControlCajas(int cajaId);
    // The days the table leaves unticked that are stored as controlled now, one text each
    // ("<box> dd/mm/yyyy"): what a save would untick.
    QStringList getControlesQuitados();
    // Ticks or unticks one day of one box (a cell of a box column) and shows it.
    void toggleControl(int row, int column);
    RecordsetPtr CashControlTable() const { return m_control; }
    CashTableModel* controlModel() const { return m_controlModel; }
    // The boxes of the control table's columns, in column order (column i + 1).
    const QList<int>& cajasControl() const { return m_cajasControl; }

    // The Monday to Saturday of the week of a day (a Sunday proposes the next six days).
    static QDate lunesDeLaSemana(const QDate& hoy);

    // --- Crediting of deposited cheques (the bank account's incoming cheque, deposit and card
    // movements awaiting crediting, or credited, in a period). Keys "MOV-" + movement id.
    void IniciaListViewCheques(QTreeWidget* ListView1);
    void setGrillaChequesAcreditar(int caja, int Estado, const QDate& fechadesde, const QDate& fechahasta, QTreeWidget* ListView1);
    // Credits (flag 0: the list showed movements awaiting crediting) or takes back the crediting
    // (flag 1) of the ticked movements; the server changes only movements of the caller's own
    // accounts that are still in the state listed. Answers how many changed, or -20.
    int addChequesAcreditados(QTreeWidget* ListView1, int intAcredita, const QDate& dtmFecha);
    static QString CreditingMovementsXml(const QTreeWidget* ListView1);

    // --- Deposit receipts and card coupons standing in a box under a form of payment, every
    // item ticked (keys "CH-" + movement id). Only the caller's own boxes are listed.
    void IniciaListaComprobantes(QTreeWidget* ListView1, int cajaId, int fcoFormaCobroId);

    // The payment-form kind (fcoTipoBanco) of a form of payment; -1 when the form is unknown.
    static int getTipoCobro(int formaId);

    // --- Cash income (rsIngresos, 24 columns; the grid's trailing "B" button deletes a row) -----
    RecordsetPtr rsIngresos;
    void IniciaGrillaIngresosCajas(QTableView* grd);
    void addIngresosCaja(int pMotivoId, const QString& strMotivo, int pTipoVAlor, const QString& strTipoValor, Currency pMonto,
                         const QString& pNroComprobante, const QString& pDescripcion, const QString& pTpoDoc, int pTipoDocId,
                         int pMonedaId, int pTarjetaId, int pBancoId, const QString& pBanco, const QString& pSuc,
                         const QString& pNroCta, int pCiudadId, const QString& pLocalidad, const QString& pNroCheque,
                         const QDate& pFechaEmision, const QDate& pFechaCobro, const QString& pTitular, const QString& pcuit,
                         int pTipoChequeId, const QString& pstrTipoCheque);
    // Deletes the current row (setIngresoActual: the row of the grid's button).
    void delIngreso();
    void setIngresoActual(int row) { m_ingresoActual = row; }
    int getQttyRenglonesIngresos() const;
    QString CashIncomeLinesXml();
    int addCajaBancoIngresosCaja(int CajaId);

    // --- Cash expense (lines in the window's list, keys "CH-" cheque-form-type-centre) --------
    void IniciaListaCheques(QTreeWidget* ListView1);
    static QString CashExpenseLinesXml(const QTreeWidget* lst);
    int addCajaBancoEgresosCaja(int pcajCajaId, const QTreeWidget* lst);
    double getMontoByChequeId(int intChequeId);
    int addCajaBancoEgresoCaja(int ptmoTipoMovimientoId, int pcajCajaId, double pmovHaber, const QString& pmovDescripcion,
                               const QString& pmovNroComprobante, int pfcoFormaCobroId, int pintCheque);
    double getMontoDisponibleCajaByCajaID(int intCajId, int intTipoCobroId);

    // --- Search and reprint of incomes, expenses, deposits and extractions --------------------
    void IniciaListaMovimientos(QTreeWidget* ListView1);
    void setGrillaBuscarMovimientosUltimas(int txtUltimas, int vAccion, bool boolIngreso, QTreeWidget* lst);
    void setGrillaBuscarMovimientosUltimasBanco(int txtUltimas, int vAccion, bool boolIngreso, QTreeWidget* lst);

    // --- Bank extraction ------------------------------------------------------------------------
    int addCajaBancoEgresoCuenta(int ptmoTipoMovimientoId, int pcajCajaId, double pmovHaber, const QString& pmovDescripcion,
                                 const QString& pmovNroComprobante, const QDate& dtmFecha, int intCajaDestino, int intTipoValor,
                                 int intTipoCta, int ChequeraId, const QString& vNroCheque, const QDate& vFechaEmision,
                                 const QDate& vFechaCobro, int vIntTipoCheque);

    // --- Bank deposit (lines in the window's list, keys "DEP-" n-cheque-origin-centre-form) ---
    void IniciaListaDepositos(QTreeWidget* ListView1);
    void addCajaBancoRenglonDepositoCuenta(int pintTipoVAlor, const QString& pTipoVAlor, const QString& vDescrip, Currency vImporte,
                                           QTreeWidget* ListView1, int ChequeID, int CajaOrigenId, int CentroId);
    static bool checkChequeCargadoDeposito(int ChequeID, const QTreeWidget* ListView1);
    static QString BankDepositLinesXml(const QTreeWidget* ListView1);
    int addCajaBancoDepositoCuenta(int pCajaBancoId, int pMotivoId, const QString& pmovNroComprobante, const QDate& dtmFecha,
                                   const QTreeWidget* ListView1, const QString& descripcion);

    // --- Transfer between boxes (rsTransferencia; the grid's trailing button deletes a row) ----
    RecordsetPtr rsTransferencia;
    void IniciaGrillaTransferencia(QTableView* grid);
    void addRenglonTransferencia(int pFormaCobroId, const QString& strFormaCobro, const QString& strDetalle, Currency pMonto,
                                 int pChequeId);
    void updateRenglonTransferencia(int pFormaCobroId, const QString& strFormaCobro, const QString& strDetalle, Currency pMonto,
                                    int pChequeId);
    void delRenglonTransferencia();
    void setTransferenciaActual(int row) { m_transferenciaActual = row; }
    int getQttyRenglonTransferencias() const;
    bool checkChequeCargadoTransferencia(int ChequeID);
    bool checkFormaCobroCargadoTransferencia(int FormaCobroID, int MonedaId);
    QString TransferLinesXml();
    int addTransferencia(int cajCajaId, int cajCajaDestinoId, Currency movMonto, int cenCentroCostoId, const QString& ptfeDesc);
    static QString GeneraXMLCheques(const QListWidget* lst);

    // --- Transfer search, confirmation and rejection ---------------------------------------------
    void IniciaListaTransferencias(QTreeWidget* lst);
    void setGrillaBuscarTransferenciasUltimas(int cantidad, int accion, QTreeWidget* lst);
    // The MovementRecord list of a recordset (19 attributes, Null written "0").
    static QString MovementRecordsXml(Recordset& rs);
    int setCajaBancoConfirmarTransferencia(int transferenciaId, const QString& nota);
    void IniciaListaMovimientosTransferencias(QTreeWidget* lst);
    void setListaMovimientosTransferencias(int transferenciaId, QTreeWidget* lst);
    void setListaMovimientosTransferenciasByTipoCobro(int transferenciaId, QTreeWidget* lst, int formaCobroId);
    void loadTransf(int transferenciaId, QLineEdit* txtCajaOrigen, QLineEdit* txtCajaDestino, QLineEdit* txtNro, QLineEdit* txtUser,
                    QLineEdit* txtFecha);
    static QString TransferRejectionXml(const QTreeWidget* lst);
    int addRechazoTransferencia(const QTreeWidget* lst, int transferenciaId, const QString& nota);

    // --- Closing of a box (rsLiquidacion) ----------------------------------------------------------
    RecordsetPtr rsLiquidacion;
    void IniciaGrillaLiquidacionCaja(QTableView* grid);
    void setDisponibilidadCaja(int cajaId, QLineEdit* txtTotal, int centroId);
    QString ClosingLinesXml();
    int addLiquidacionCaja(int cajaOrigenId, int cajaDestinoId, Currency monto, int centroId);

private:
    int firstInt(const Recordset& rs) const;
    int m_ingresoActual = -1;
    int m_transferenciaActual = -1;
    QPointer<CashTableModel> m_ingresosModel;
    QPointer<CashTableModel> m_transferenciaModel;
    QPointer<CashTableModel> m_liquidacionModel;
    RecordsetPtr m_movimientos;
    RecordsetPtr m_chequeras;
    RecordsetPtr m_control;
    QPointer<CashTableModel> m_movimientosModel;
    QPointer<CashTableModel> m_chequerasModel;
    QPointer<CashTableModel> m_controlModel;
    QList<int> m_cajasControl;
    int m_chequeraActual = -1;
    int m_siguienteIndex = 1;
};

// The first value a saving procedure answers, as its result code (-1 when it answers no row).
int cashResultOf(const QString& procedure, const QVariantList& args);
void cashBindGrid(QTableView* grid, CashTableModel* model);

// The amount format of the session ("###,###,##0.00" when none was read).
QString cashNumberFormat();
// An amount in a document's line list: two decimals (up to four where the amount has them) and no
// grouping ("100,10"), a text the lists' XML writers read back by turning the comma into a point.
// With `agrupado`, the same amount as a box shows it to the clerk, thousands grouped ("2.000,00").
QString cashLineAmount(Currency monto, bool agrupado = false);

} // namespace qv
