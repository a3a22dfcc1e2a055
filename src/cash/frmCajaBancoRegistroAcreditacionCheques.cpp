/*
 * Searches cheque movements by box, period and crediting state, and flips that state for the
 * ticked ones. buscar fills the list and records in m_acredita which state it shows; guardar uses
 * that recorded value and the ticks. m_listado links the two: it is false after load and after a
 * successful save, so a search has to come before each save.
 */
#include "cash/frmCajaBancoRegistroAcreditacionCheques.h"
#include "ui_frmCajaBancoRegistroAcreditacionCheques.h"

#include "core/WindowRegistry.h"
#include "core/MessageBox.h"
#include "core/Numbers.h"
#include "core/Session.h"
#include "core/Skin.h"
#include "core/clsMainFunctions.h"

#include <QTreeWidget>

namespace qv {

frmCajaBancoRegistroAcreditacionCheques::frmCajaBancoRegistroAcreditacionCheques(QWidget* parent)
    : CashDialog(parent), ui(std::make_unique<Ui::frmCajaBancoRegistroAcreditacionCheques>())
{
    ui->setupUi(this);
    // Each opening starts afresh: the window is released when it closes.
    WindowRegistry::releaseOnClose(this);
    wireDatePicker(ui->txtFecDesde, ui->Command2, ui->calFecDesde);
    wireDatePicker(ui->txtFecHasta, ui->Command3, ui->calFecHasta);
    wireDatePicker(ui->txtFecha, ui->cmdFecEmision, ui->calFecha);
    connect(ui->Command1, &QPushButton::clicked, this, [this] { runGuarded([this] { buscar(); }); });
    connect(ui->cmdGuardar, &QPushButton::clicked, this, [this] { runGuarded([this] { guardar(); }); });
    // marcar only changes ticks in the list and makes no data call, so it is connected without
    // runGuarded.
    connect(ui->cdmTodos, &QPushButton::clicked, this, [this] { marcar(true); });
    connect(ui->Command4, &QPushButton::clicked, this, [this] { marcar(false); });
    connect(ui->cmdSalir, &QPushButton::clicked, this, &QDialog::close);
}

frmCajaBancoRegistroAcreditacionCheques::~frmCajaBancoRegistroAcreditacionCheques() = default;

void frmCajaBancoRegistroAcreditacionCheques::load()
{
    applyUserSkin(this);
    MainFunctions().llenacbo(ui->cajCajaId, QStringLiteral("getCajaBancoCajasByUserId"), QVariantList{CurrentSession().usuUsuarioId, 0});
    // Leaves the box unchosen after filling, since guardar takes an index below 0 as no box.
    ui->cajCajaId->setCurrentIndex(-1);
    const QDate hoy = QDate::currentDate();
    // The three dates start at today, so an unchanged search covers a single day.
    setDateBox(ui->txtFecha, ui->calFecha, hoy);
    setDateBox(ui->txtFecDesde, ui->calFecDesde, hoy);
    setDateBox(ui->txtFecHasta, ui->calFecHasta, hoy);
    objCaja = std::make_unique<clsAppCajaBancos>();
    objCaja->IniciaListViewCheques(ui->lstCheques);
    m_listado = false;
}

void frmCajaBancoRegistroAcreditacionCheques::buscar()
{
    int caja = 0;
    if (!readChoice(ui->cajCajaId, QStringLiteral("Caja"), &caja)) return;
    QDate desde, hasta;
    // The second date is read only if the first one is valid, so one bad field stops the search at
    // that field.
    if (!readDateBox(ui->txtFecDesde, QStringLiteral("Fecha Desde"), &desde) || !readDateBox(ui->txtFecHasta, QStringLiteral("Fecha Hasta"), &hasta))
        return;
    // The state travels with the list it fills: a later save changes exactly these movements.
    m_acredita = ui->Check1->isChecked() ? 1 : 0;
    objCaja->setGrillaChequesAcreditar(caja, m_acredita, desde, hasta, ui->lstCheques);
    // Set after the fill call, so an exception during the first search leaves guardar closed.
    m_listado = true;
}

// Ticks or unticks the top-level rows; column 0 carries the check box. An empty list is left as it
// is.
void frmCajaBancoRegistroAcreditacionCheques::marcar(bool todos)
{
    for (int i = 0; i < ui->lstCheques->topLevelItemCount(); ++i)
        ui->lstCheques->topLevelItem(i)->setCheckState(0, todos ? Qt::Checked : Qt::Unchecked);
}

void frmCajaBancoRegistroAcreditacionCheques::guardar()
{
    if (!m_listado || ui->cajCajaId->currentIndex() < 0) {
        MsgBox(QStringLiteral("Seleccione una caja y busque los cheques"), vbInformation);
        return;
    }
    // The ticked rows are turned into XML just to test for a selection: a root element with
    // nothing inside means that no movement is ticked.
    if (clsAppCajaBancos::CreditingMovementsXml(ui->lstCheques) == QStringLiteral("<ROOT></ROOT>")) {
        MsgBox(QStringLiteral("No hay cheques seleccionados"), vbInformation);
        return;
    }
    QDate fecha;
    if (!readDateBox(ui->txtFecha, QStringLiteral("Fecha de Registro"), &fecha)) return;
    // The state sent is the one recorded by the search, not the present Check1, so changing the
    // check box after searching does not alter what the save does. Below 0 means no permission, 0
    // means nothing changed, and above 0 is the count of updated movements.
    const int res = objCaja->addChequesAcreditados(ui->lstCheques, m_acredita, fecha);
    if (res < 0) {
        MsgBox(QStringLiteral("El usuario no tiene permiso para registrar la acreditación de cheques"), vbCritical);
        return;
    }
    if (res == 0) {
        // Nothing changed: the movements were already in the state asked for (another workstation
        // saved them meanwhile) or are not of the user's accounts. The list stays for a new search.
        MsgBox(m_acredita == 1 ? QStringLiteral("No se actualizó ningún cheque: los movimientos elegidos ya no están acreditados o no son de sus cuentas.")
                               : QStringLiteral("No se actualizó ningún cheque: los movimientos elegidos ya están acreditados o no son de sus cuentas."),
               vbExclamation);
        return;
    }
    // The wording is the opposite of the listed state: with m_acredita 1 the list held credited
    // movements, so a result of 3 reads "3 movimiento(s) desacreditado(s)".
    MsgBox(QStringLiteral("Cheques Actualizados Correctamente\n%1 movimiento(s) %2.")
               .arg(res)
               .arg(m_acredita == 1 ? QStringLiteral("desacreditado(s)") : QStringLiteral("acreditado(s)")),
           vbInformation);
    // The rows show the state before the save. Emptying them and dropping m_listado prevents a
    // second save of the same list.
    ui->lstCheques->clear();
    m_listado = false;
}

} // namespace qv
