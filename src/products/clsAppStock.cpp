/*
 * Carries out the stock maintenance of warehouses, package types, packing units and delivery note
 * reasons by calling stored procedures on the server. Loading methods put the first row of the
 * answer into the caller's widgets or into the mot... members, and leave them as they were when
 * there is no row. Simple changes run a procedure with values in positional order, while reasons
 * go through a Command with named parameters and bring back a result code. No exception is caught
 * here, so the caller has to deal with server errors.
 */
#include "products/clsAppStock.h"
#include "core/MessageBox.h"
#include "core/clsMainFunctions.h"
#include "core/modConect.h"
#include "login/clsSistema.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>

namespace qv {

namespace {

// `found` tells a missing record from one whose text is empty: both return an empty string, but
// only the second should overwrite the caller's field.
QString firstText(const QString& procedure, int id, const QString& column, bool* found)
{
    Recordset rs = CallProcedureRecordset(procedure, {id});
    *found = rs.RecordCount() > 0;
    return *found ? rs[column].toString().trimmed() : QString();
}

int firstCount(const QString& procedure, int id)
{
    Recordset rs = CallProcedureRecordset(procedure, {id});
    // The count is read by position, so the name of the procedure's column does not matter; an
    // answer without rows counts as 0.
    return rs.RecordCount() > 0 ? rs.at(0, 0).toInt() : 0;
}

// A reason command: named, typed parameters, the first column of the first row back.
int motivoCommand(const QString& procedure, int id, bool withId, const QString& descrip, int impacta,
                  int ingresoEgreso, int deshabilitar, int retorno, const QString& usuariosXml)
{
    Command cmd(MainConnection(), procedure);
    // Only an update sends the id, ahead of the other parameters; for an addition the `id`
    // argument is ignored.
    if (withId) cmd.addParameter(QStringLiteral("pmotMotivoOtrosRemitoId"), adInteger, adParamInput, 0, id);
    cmd.addParameter(QStringLiteral("pmotDescrip"), adVarChar, adParamInput, 100, descrip);
    cmd.addParameter(QStringLiteral("pmotImpactaStock"), adInteger, adParamInput, 0, impacta);
    cmd.addParameter(QStringLiteral("pmotIngresoEgreso"), adInteger, adParamInput, 0, ingresoEgreso);
    cmd.addParameter(QStringLiteral("pmotDeshabilitar"), adInteger, adParamInput, 0, deshabilitar);
    cmd.addParameter(QStringLiteral("pmotRetorno"), adInteger, adParamInput, 0, retorno);
    cmd.addParameter(QStringLiteral("pUsuarios"), adLongVarWChar, adParamInput, 1073741823, usuariosXml);
    // An answer that cannot be read as a number becomes 0, which checkSaveResult treats as a
    // failed save.
    return MainFunctions().GetStoreProcedureRta(cmd).toInt();
}

} // namespace

// Constructor and destructor are defined here because the unique_ptr member needs the full
// clsSistema type to destroy it, and the class header only declares that type.
clsAppStock::clsAppStock() = default;
clsAppStock::~clsAppStock() = default;

// --- Warehouses ------------------------------------------------------------------------------

// The branch id travels whole (32 bits): the warehouse always reaches its branch.
QString clsAppStock::dondeDepositos()
{
    return QStringLiteral("Los depósitos de cada sucursal se cargan en Stock > Control de Stock > Mantenimiento Stock "
                          "(lista \"Depósitos\", botón Nuevo).");
}

bool clsAppStock::validarDepositoSucursal(QComboBox* cboDeposito, const QString& campo)
{
    // An empty list is handled first because the user cannot cure it by choosing; the message says
    // where to create a warehouse. A filled list goes on to the ordinary required-field check.
    if (cboDeposito->count() == 0) {
        MsgBox(QStringLiteral("La sucursal del usuario todavía no tiene ningún depósito, y este documento mueve el stock "
                              "de uno. ") + dondeDepositos(),
               vbExclamation);
        return false;
    }
    return MainFunctions().ValidarCbo(cboDeposito, campo);
}

void clsAppStock::addDeposito(const QString& name, int sucursalId)
{
    CallProcedureExecute(QStringLiteral("addDeposito"), {name, sucursalId});
}

void clsAppStock::setDepositoToEdit(int id, QLineEdit* txtName, QComboBox* cboSucursal)
{
    Recordset rs = CallProcedureRecordset(QStringLiteral("getDepositoById"), {id});
    if (rs.RecordCount() == 0) return;
    txtName->setText(rs[QStringLiteral("depNombre")].toString().trimmed());
    MainFunctions().setComboBox(cboSucursal, rs[QStringLiteral("sucSucursalId")].toInt());
}

// Changes the name only: the branch is not sent, even though setDepositoToEdit shows it.
void clsAppStock::updateDeposito(int id, const QString& name)
{
    CallProcedureExecute(QStringLiteral("updateDeposito"), {id, name});
}

// --- Package types and packing units ---------------------------------------------------------

int clsAppStock::addBulto(QWidget* frm)
{
    // Each addition starts with a new clsSistema and destroys the one before it, whether that
    // served addBulto or addEmpaque.
    m_sistema = std::make_unique<clsSistema>();
    return m_sistema->Add(frm, QStringLiteral("vel_bultos"));
}

void clsAppStock::setBultoToEdit(int id, QLineEdit* txt)
{
    bool found = false;
    const QString text = firstText(QStringLiteral("getBultoById"), id, QStringLiteral("bulDescrip"), &found);
    if (found) txt->setText(text);
}

void clsAppStock::updateBulto(int id, const QString& descrip)
{
    CallProcedureExecute(QStringLiteral("updateBulto"), {id, descrip});
}

// Gives the count to look at before deleteBulto, which runs its procedure without asking for this
// count itself.
int clsAppStock::chekBultoToDelete(int id) { return firstCount(QStringLiteral("getBultosQttById"), id); }

void clsAppStock::deleteBulto(int id) { CallProcedureExecute(QStringLiteral("delBultoById"), {id}); }

int clsAppStock::addEmpaque(QWidget* frm)
{
    m_sistema = std::make_unique<clsSistema>();
    return m_sistema->Add(frm, QStringLiteral("vel_unidadempaque"));
}

void clsAppStock::setEmpaqueToEdit(int id, QLineEdit* txt)
{
    bool found = false;
    const QString text = firstText(QStringLiteral("getEmpaqueById"), id, QStringLiteral("uemDescrip"), &found);
    if (found) txt->setText(text);
}

void clsAppStock::updateEmpaque(int id, const QString& descrip)
{
    CallProcedureExecute(QStringLiteral("updateEmpaque"), {id, descrip});
}

// Despite its name this counts for a packing unit, so it goes with deleteEmpaque and takes the id
// of a unit, not of a package type.
int clsAppStock::chekBultoToEmpaque(int id) { return firstCount(QStringLiteral("getEmpaquesQttById"), id); }

void clsAppStock::deleteEmpaque(int id) { CallProcedureExecute(QStringLiteral("deleteEmpaqueById"), {id}); }

// --- Reasons of other delivery notes ---------------------------------------------------------

void clsAppStock::loadMotivoOtrosRemito(int id)
{
    Recordset rs = CallProcedureRecordset(QStringLiteral("getStockMotivosOtrosRemitosById"), {id});
    if (rs.RecordCount() == 0) return;
    motMotivoOtrosRemitoId = rs[QStringLiteral("motMotivoOtrosRemitoId")].toInt();
    motDescrip = rs[QStringLiteral("motDescrip")].toString();
    motImpactaStock = rs[QStringLiteral("motImpactaStock")].toInt();
    motIngresoEgreso = rs[QStringLiteral("motIngresoEgreso")].toInt();
    // This value is only read: neither the add nor the update command sends it back.
    motMotivoSistema = rs[QStringLiteral("motMotivoSistema")].toInt();
    motDeshabilitar = rs[QStringLiteral("motDeshabilitar")].toInt();
    motRetorno = rs[QStringLiteral("motRetorno")].toInt();
}

void clsAppStock::loadUsuarioMotivoOtrosRemito(int id, QListWidget* lstUsuarios)
{
    Recordset rs = CallProcedureRecordset(QStringLiteral("getUsuariosStockMotivosOtrosRemitosById"), {id});
    for (rs.MoveFirst(); !rs.eof(); rs.MoveNext()) {
        const int user = rs[QStringLiteral("usuUsuarioId")].toInt();
        // Items are matched by the user id in their UserRole data, so the list must be filled
        // beforehand. A user who is not in the list is passed over, and the list must allow
        // multiple selection to show several users.
        for (int i = 0; i < lstUsuarios->count(); ++i)
            if (lstUsuarios->item(i)->data(Qt::UserRole).toInt() == user) lstUsuarios->item(i)->setSelected(true);
    }
}

int clsAppStock::addMotivoOtrosRemito(const QString& descrip, int impacta, int ingresoEgreso, int deshabilitar,
                                      int retorno, const QString& usuariosXml)
{
    // The 0 is a placeholder that never reaches the server, because withId is false.
    return motivoCommand(QStringLiteral("addStockMotivosOtrosRemitos"), 0, false, descrip, impacta, ingresoEgreso,
                         deshabilitar, retorno, usuariosXml);
}

int clsAppStock::updateMotivoOtrosRemito(int id, const QString& descrip, int impacta, int ingresoEgreso,
                                         int deshabilitar, int retorno, const QString& usuariosXml)
{
    return motivoCommand(QStringLiteral("updateStockMotivosOtrosRemitos"), id, true, descrip, impacta, ingresoEgreso,
                         deshabilitar, retorno, usuariosXml);
}

// The reason is sent with its in/out value as well as its id, and the server's code is returned
// unchanged for the caller to judge.
int clsAppStock::delMotivoOtrosRemito(int id, int ingresoEgreso)
{
    Command cmd(MainConnection(), QStringLiteral("delStockMotivosOtrosRemitos"));
    cmd.addParameter(QStringLiteral("pmotMotivoOtrosRemitoId"), adInteger, adParamInput, 0, id);
    cmd.addParameter(QStringLiteral("pmotIngresoEgreso"), adInteger, adParamInput, 0, ingresoEgreso);
    return MainFunctions().GetStoreProcedureRta(cmd).toInt();
}

} // namespace qv
