#include "login/clsUsuario.h"
#include "core/MD5.h"
#include "core/MessageBox.h"
#include "core/Numbers.h"
#include "core/Session.h"
#include "core/clsMainFunctions.h"
#include "core/modConect.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QTableView>

namespace qv {

clsUsuario& CurrentUser()
{
    static clsUsuario u;
    return u;
}

void publishCurrentUser()
{
    const clsUsuario& u = CurrentUser();
    SessionIdentity& s = CurrentSession();
    s.usuUsuarioId = u.usuUsuarioId;
    s.usuVendedor = u.usuVendedor;
    s.usuSucursal = u.usuSucursal;
    s.usuNomUsuario = u.usuNomUsuario;
}

namespace {
void setIfPresent(QString& target, const QVariant& v)
{
    if (!v.isNull() && !v.toString().isEmpty()) target = v.toString();
}
}

void clsUsuario::loadByUserPass(const QString& loginName, const QString& password)
{
    MD5 md5;
    Recordset rs = CallProcedureRecordset(QStringLiteral("getUsuarioByUserPass"),
                                          {loginName, md5.DigestStrToHexStr(password)});
    if (rs.RecordCount() == 0) {
        usuUsuarioId = 0;
        return;
    }
    usuUsuarioId = rs[QStringLiteral("usuUsuarioId")].toInt();
    setIfPresent(usuApellido, rs[QStringLiteral("usuApellido")]);
    setIfPresent(usuNombre, rs[QStringLiteral("usuNombre")]);
    usuNomUsuario = rs[QStringLiteral("usuUserName")].toString();
    usuPass = rs[QStringLiteral("usuPassword")].toString();
    usuSucursal = rs[QStringLiteral("usuSucursal")].toInt();
    usuDeposito = rs[QStringLiteral("usuDeposito")].toInt();
    usuVendedor = rs[QStringLiteral("venVendedorId")].toInt();
    usuPassServer = password;
    usuRegEditable = rs[QStringLiteral("usuRegEditable")].toInt();

    Recordset roles = CallProcedureRecordset(QStringLiteral("getRolesByUserID"), {usuUsuarioId});
    for (roles.MoveFirst(); !roles.eof(); roles.MoveNext())
        usrRoles += QLatin1Char('-') + roles[QStringLiteral("rolNombre")].toString().trimmed();
    usrRoles = usrRoles.trimmed().mid(1);
}

void clsUsuario::load(int userId)
{
    Recordset rs = CallProcedureRecordset(QStringLiteral("getUserById"), {userId});
    if (rs.RecordCount() == 0) {
        usuUsuarioId = 0;
        return;
    }
    usuUsuarioId = userId;
    usuApellido = rs[QStringLiteral("usuApellido")].toString();
    usuNombre = rs[QStringLiteral("usuNombre")].toString();
    usuNomUsuario = rs[QStringLiteral("usuUserName")].toString();
    usuPass = rs[QStringLiteral("usuPassword")].toString();
    usuSucursal = rs[QStringLiteral("usuSucursal")].toInt();
    if (!rs[QStringLiteral("usuCaja")].isNull()) usuCaja = rs[QStringLiteral("usuCaja")].toInt();
}

// --- User administration ----------------------------------------------------------------------

QString SelectionXml(const QListWidget* lst, const QString& key)
{
    QString rows;
    for (int i = 0; i < lst->count(); ++i) {
        const QListWidgetItem* it = lst->item(i);
        if (!it->isSelected()) continue;
        rows += QStringLiteral("<File  ") + key + QStringLiteral("=\"") + QString::number(it->data(Qt::UserRole).toInt())
                + QStringLiteral("\" />");
    }
    return QStringLiteral("<ROOT>") + rows + QStringLiteral("</ROOT>");
}

QString clsUsuario::resultMessage(int code)
{
    switch (code) {
    case -2: return QStringLiteral("El usuario ya existe");
    case -3:
        return QStringLiteral("El nombre de usuario sólo puede tener letras sin acentos, números y los caracteres "
                              "punto (.), guion (-) y guion bajo (_), sin espacios.");
    case -5: return QStringLiteral("El usuario o el rol ya no existe.");
    case -6: return QStringLiteral("No se puede quitar el último administrador del sistema.");
    case -7: return QStringLiteral("Un punto de venta elegido es de otro centro de costo: cada centro lleva uno de los suyos. No se guardó nada.");
    case -8:
        return QStringLiteral("El depósito elegido es de otra sucursal: el usuario trabaja con los depósitos de su propia "
                              "sucursal. Elija uno de ella (los depósitos de cada sucursal se cargan en Stock > Control de "
                              "Stock > Mantenimiento Stock). No se guardó nada.");
    case -20: return QStringLiteral("Esta operación está reservada al administrador del sistema.");
    default: return QString();
    }
}

bool checkAdminResult(const QVariant& result)
{
    const int code = result.isNull() ? 0 : CLng(result);
    if (!result.isNull() && code > 0) return true;
    QString text = clsUsuario::resultMessage(code);
    if (text.isEmpty()) text = QStringLiteral("No se pudo guardar. Código de error: ") + QString::number(code);
    MsgBox(text, vbCritical);
    return false;
}

int clsUsuario::addUser(const QString& strNombre, const QString& strApellido, const QString& strUserName,
                        const QString& strPass, const QString& XMLCajas, int DepID, int SucID, int cajadefault,
                        int isVendedor, const QString& XMLListas, const QString& XMLTipoDoc)
{
    return saveUser(0, strNombre, strApellido, strUserName, strPass, XMLCajas, DepID, SucID, cajadefault, isVendedor,
                    XMLListas, XMLTipoDoc);
}

int clsUsuario::updateUser(int UsuarioId, const QString& strNombre, const QString& strApellido,
                           const QString& strUserName, const QString& strPass, const QString& XMLCajas, int DepID,
                           int SucID, int cajadefault, int isVendedor, const QString& XMLListas,
                           const QString& XMLTipoDoc)
{
    return saveUser(UsuarioId, strNombre, strApellido, strUserName, strPass, XMLCajas, DepID, SucID, cajadefault,
                    isVendedor, XMLListas, XMLTipoDoc);
}

int clsUsuario::saveUser(int UsuarioId, const QString& strNombre, const QString& strApellido,
                         const QString& strUserName, const QString& strPass, const QString& XMLCajas, int DepID,
                         int SucID, int cajadefault, int isVendedor, const QString& XMLListas,
                         const QString& XMLTipoDoc)
{
    if (checkUserExiste(strUserName, UsuarioId)) {
        MsgBox(QStringLiteral("El usuario ya existe"), vbInformation);
        return 0;
    }
    // The account's password is the digest of the typed text; the stored one its digest.
    QString passsys, pass;
    if (UsuarioId == 0 || !strPass.isEmpty()) {
        MD5 md5;
        passsys = md5.DigestStrToHexStr(strPass);
        pass = md5.DigestStrToHexStr(passsys);
    }
    const bool nuevo = UsuarioId == 0;
    Command cmd(MainConnection(), nuevo ? QStringLiteral("addUser") : QStringLiteral("updateUser"));
    if (!nuevo) cmd.addParameter(QStringLiteral("intUsr"), adInteger, adParamInput, 0, UsuarioId);
    cmd.addParameter(QStringLiteral("strApellido"), adVarChar, adParamInput, 100, strApellido);
    cmd.addParameter(QStringLiteral("strNombre"), adVarChar, adParamInput, 100, strNombre);
    cmd.addParameter(QStringLiteral("strMail"), adVarChar, adParamInput, 100, QString());
    cmd.addParameter(QStringLiteral("pname"), adVarChar, adParamInput, 50, strUserName);
    cmd.addParameter(QStringLiteral("pass"), adVarChar, adParamInput, 32, pass);
    cmd.addParameter(QStringLiteral("passsys"), adVarChar, adParamInput, 32, passsys);
    cmd.addParameter(QStringLiteral("XMLCajas"), adLongVarWChar, adParamInput, 1073741823, XMLCajas);
    cmd.addParameter(QStringLiteral("DepID"), adInteger, adParamInput, 0, DepID);
    cmd.addParameter(QStringLiteral("SucID"), adInteger, adParamInput, 0, SucID);
    cmd.addParameter(QStringLiteral("dajadefault"), adInteger, adParamInput, 0, cajadefault);
    cmd.addParameter(QStringLiteral("isVendedor"), adInteger, adParamInput, 0, isVendedor);
    cmd.addParameter(QStringLiteral("XMLListas"), adLongVarWChar, adParamInput, 1073741823, XMLListas);
    cmd.addParameter(QStringLiteral("XMLTipoDoc"), adLongVarWChar, adParamInput, 1073741823, XMLTipoDoc);
    const QVariant rta = MainFunctions().GetStoreProcedureRta(cmd);
    if (rta.isNull()) {
        MsgBox(QStringLiteral("Error al cargar el usuario"), vbCritical);
        return 0;
    }
    const int code = CLng(rta);
    if (code > 0) return code;
    if (code == 0) {
        // Nothing was stored although the server raised no error: say so.
        MsgBox(QStringLiteral("Error al cargar el usuario"), vbCritical);
        return 0;
    }
    QString text = resultMessage(code);
    if (text.isEmpty())
        text = code == -1 ? QStringLiteral("ERROR AL CARGAR EL USARIO")
                          : QStringLiteral("ERROR AL CARGAR EL USARIO: ") + QString::number(code);
    MsgBox(text, code == -2 ? vbInformation : vbCritical);
    return 0;
}

int clsUsuario::delUser(const QString& strUserName)
{
    Recordset rs = CallProcedureRecordset(QStringLiteral("delUser"), {strUserName});
    const QVariant rta = rs.RecordCount() ? rs.at(0, 0) : QVariant();
    if (!checkAdminResult(rta)) return rta.isNull() ? 0 : CLng(rta);
    return CLng(rta);
}

bool clsUsuario::checkUserExiste(const QString& strUserName, int Usrid)
{
    Recordset rs = CallProcedureRecordset(QStringLiteral("checkSysUserExiste"), {strUserName, Usrid});
    return rs.RecordCount() > 0 && CLng(rs.at(0, 0)) > 0;
}

void clsUsuario::cargar(int intUsuarioId)
{
    Recordset rs = CallProcedureRecordset(QStringLiteral("getUserById"), {intUsuarioId});
    if (rs.RecordCount() == 0) return;
    objUserId = intUsuarioId;
    objNombre = rs[QStringLiteral("usuUserName")].toString();
    objPassword = rs[QStringLiteral("usuPassword")].toString();
    usuDeposito = rs[QStringLiteral("usuDeposito")].toInt();
    usuSucursal = rs[QStringLiteral("usuSucursal")].toInt();
    if (!rs[QStringLiteral("usuCaja")].isNull()) usuCaja = rs[QStringLiteral("usuCaja")].toInt();
}

namespace {
// Selects (never unselects) every item whose item data is one of the ids of the rows' column.
void selectBound(QListWidget* lst, const QString& procedure, int id, const QString& column)
{
    Recordset rs = CallProcedureRecordset(procedure, {id});
    for (rs.MoveFirst(); !rs.eof(); rs.MoveNext()) {
        const int v = CLng(rs[column]);
        for (int i = 0; i < lst->count(); ++i)
            if (lst->item(i)->data(Qt::UserRole).toInt() == v) lst->item(i)->setSelected(true);
    }
}
}

void clsUsuario::setCajas(int intUserId, QListWidget* lst)
{
    selectBound(lst, QStringLiteral("getCajaBancoByUserId"), intUserId, QStringLiteral("cajCajaId"));
}

void clsUsuario::setListas(int intVendId, QListWidget* lst)
{
    selectBound(lst, QStringLiteral("getHerrListasByVendedorId"), intVendId, QStringLiteral("cloCatalogoId"));
}

void clsUsuario::setTiposFacturas(int UsuId, QListWidget* lst)
{
    selectBound(lst, QStringLiteral("getTiposFacturasByUserId"), UsuId, QStringLiteral("tpfTipoFacturaId"));
}

void clsUsuario::setFormUserToEdit(int Usrid, QLineEdit* txtNombre, QLineEdit* txtApellido, QLineEdit* txtUsuario,
                                   QComboBox* cboSuc, QComboBox* cboDep, QListWidget* lstcaja,
                                   QComboBox* cboCajaDefault, QCheckBox* chkVend, QListWidget* lstListas,
                                   QListWidget* lsttipos)
{
    Recordset rs = CallProcedureRecordset(QStringLiteral("getHerrUsuarioById"), {Usrid});
    if (rs.RecordCount() == 0) return;
    auto text = [&](QLineEdit* t, const char* col) {
        const QVariant v = rs[QString::fromLatin1(col)];
        if (!v.isNull()) t->setText(v.toString());
    };
    auto combo = [&](QComboBox* c, const char* col) {
        const QVariant v = rs[QString::fromLatin1(col)];
        if (!v.isNull()) MainFunctions().setComboBox(c, CLng(v));
    };
    text(txtNombre, "usuNombre");
    text(txtApellido, "usuApellido");
    text(txtUsuario, "usuUserName");
    combo(cboSuc, "usuSucursal");
    combo(cboDep, "usuDeposito");
    combo(cboCajaDefault, "usuCaja");
    setCajas(Usrid, lstcaja);
    setTiposFacturas(Usrid, lsttipos);
    const QVariant vend = rs[QStringLiteral("isVend")];
    if (!vend.isNull() && CLng(vend) != 0) {
        chkVend->setChecked(true);
        setListas(CLng(vend), lstListas);
    }
}

int clsUsuario::setUserSkin(const QString& strskin)
{
    Recordset rs = CallProcedureRecordset(QStringLiteral("setUsuarioSkin"), {strskin, CurrentUser().usuUsuarioId});
    return rs.RecordCount() ? CLng(rs.at(0, 0)) : 0;
}

void clsUsuario::GetPerformance(Currency& pVentaTotal, Currency& pCostoTotal, Currency& pVentaCosto, Currency& pRent)
{
    Recordset rs = CallProcedureRecordset(QStringLiteral("getVentasPerformanceVendedor"), {usuVendedor});
    if (rs.RecordCount() == 0) return;
    pVentaTotal = CCur(rs[QStringLiteral("VentaTotal")]);
    pCostoTotal = CCur(rs[QStringLiteral("CostoTotal")]);
    pVentaCosto = CCur(rs[QStringLiteral("VentaCosto")]);
    pRent = CCur(rs[QStringLiteral("Renta")]);
}

// --- Roles --------------------------------------------------------------------------------------

namespace {
// A role's save: its id, or what the server refused said about the role (the users' own
// messages speak of a user).
int runRolChecked(const QString& procedure, const QVariantList& args, const QString& nombre)
{
    Recordset rs = CallProcedureRecordset(procedure, args);
    const QVariant rta = rs.RecordCount() ? rs.at(0, 0) : QVariant();
    const int code = rta.isNull() ? 0 : CLng(rta);
    if (code > 0) return code;
    QString text;
    switch (code) {
    case -2: text = QStringLiteral("Ya existe un rol llamado «%1»: elija otro nombre.").arg(nombre.trimmed()); break;
    case -3:
        text = nombre.trimmed().isEmpty() ? QStringLiteral("Ingrese el nombre del rol.")
                                          : QStringLiteral("El rol Administrador conserva su nombre: de él dependen los permisos del sistema.");
        break;
    case -5: text = QStringLiteral("El rol ya no existe."); break;
    default: text = clsUsuario::resultMessage(code); break;
    }
    if (text.isEmpty()) text = QStringLiteral("No se pudo guardar el rol. Código de error: ") + QString::number(code);
    MsgBox(text, code == -2 ? vbInformation : vbCritical);
    return std::min(code, 0);
}
}

int clsUsuario::addRol(const QString& strNombre, const QString& strXML)
{
    return runRolChecked(QStringLiteral("addHerrRol"), {strNombre, strXML}, strNombre);
}

int clsUsuario::updateRol(int intRolId, const QString& strNombre, const QString& strXML)
{
    return runRolChecked(QStringLiteral("updateHerrRol"), {intRolId, strNombre, strXML}, strNombre);
}

// --- Points of sale -----------------------------------------------------------------------------

void clsUsuario::IniciaGrillaPuntosVta(QTableView* grid, int pUsuarioId)
{
    auto rs = std::make_shared<Recordset>();
    rs->open({QStringLiteral("CentroId"), QStringLiteral("Centro"), QStringLiteral("Punto Venta"), QStringLiteral("PuntoId")},
             {QMetaType::fromType<int>(), QMetaType::fromType<QString>(), QMetaType::fromType<QString>(),
              QMetaType::fromType<int>()});
    Recordset centros = CallProcedureRecordset(QStringLiteral("getCentrosCostos"));
    for (centros.MoveFirst(); !centros.eof(); centros.MoveNext())
        rs->appendRow(QVariantList{CLng(centros[QStringLiteral("cenCentroCostoId")]),
                                   centros[QStringLiteral("cenNombre")].toString(), QString(), 0});
    for (int r = 0; r < rs->RecordCount(); ++r) {
        Recordset p = CallProcedureRecordset(QStringLiteral("getVentasPuntoVentaByUsuIdCentroId"),
                                             {pUsuarioId, rs->at(r, 0), 0});
        if (p.RecordCount() == 0) continue;
        rs->setAt(r, 3, CLng(p[QStringLiteral("pvtPuntoVentaId")]));
        rs->setAt(r, 2, p[QStringLiteral("pvtDescript")].toString());
    }
    m_puntos = rs;
    auto* model = qobject_cast<RecordsetModel*>(grid->model());
    if (!model) {
        model = new RecordsetModel(grid);
        grid->setModel(model);
    }
    model->setRecordset(rs);
    grid->setColumnHidden(0, true);
    grid->setColumnHidden(3, true);
    grid->setColumnWidth(1, int(2200 / 15));
    grid->setColumnWidth(2, int(2200 / 15));
}

int clsUsuario::getPtoVtaElectronico(int pUserId)
{
    Recordset rs = CallProcedureRecordset(QStringLiteral("getVentasPuntoVentaByUsuIdCentroId"), {pUserId, 1, 1});
    return rs.RecordCount() ? CLng(rs[QStringLiteral("pvtPuntoVentaId")]) : 0;
}

int clsUsuario::updatePuntosVentas(int UsuarioId, int pPtoElec)
{
    Recordset empty;
    Recordset& table = m_puntos ? *m_puntos : empty;
    const QString xml = table.isOpen()
                            ? MainFunctions().GeneraXML(table, {QStringLiteral("CentroId"), QStringLiteral("PuntoId")},
                                                        {QStringLiteral("CentroId"), QStringLiteral("PuntoId")})
                            : QStringLiteral("<ROOT></ROOT>");
    Command cmd(MainConnection(), QStringLiteral("updateUserPuntoVenta"));
    cmd.addParameter(QStringLiteral("intUsr"), adInteger, adParamInput, 0, UsuarioId);
    cmd.addParameter(QStringLiteral("XMLPuntos"), adLongVarWChar, adParamInput, 1073741823, xml);
    cmd.addParameter(QStringLiteral("intPtoElec"), adInteger, adParamInput, 0, pPtoElec);
    return CLng(MainFunctions().GetStoreProcedureRta(cmd));
}

// --- Reasons of other delivery notes ------------------------------------------------------------

void clsUsuario::loadMotivoOtrosRemitoByUserId(int UserId, QListWidget* lst)
{
    Recordset rs = CallProcedureRecordset(QStringLiteral("getUsuariosStockMotivosOtrosRemitosByUserId"), {UserId});
    for (rs.MoveFirst(); !rs.eof(); rs.MoveNext()) {
        const int id = CLng(rs[QStringLiteral("motMotivoOtrosRemitoId")]);
        for (int i = 0; i < lst->count(); ++i)
            if (lst->item(i)->data(Qt::UserRole).toInt() == id) lst->item(i)->setCheckState(Qt::Checked);
    }
}

int clsUsuario::updateMotivoOtrosRemito(int pUsuId, const QString& XmlIngreso, const QString& XmlEgreso)
{
    Command cmd(MainConnection(), QStringLiteral("updateStockMotivosOtrosRemitosByUser"));
    cmd.addParameter(QStringLiteral("pUsuarioId"), adInteger, adParamInput, 0, pUsuId);
    cmd.addParameter(QStringLiteral("pXMLIngreso"), adLongVarWChar, adParamInput, 1073741823, XmlIngreso);
    cmd.addParameter(QStringLiteral("pXMLEgreso"), adLongVarWChar, adParamInput, 1073741823, XmlEgreso);
    return CLng(MainFunctions().GetStoreProcedureRta(cmd));
}

// --- Quote-line switch --------------------------------------------------------------------------

int clsUsuario::setEstadoEditarRenglon(int pEstado, int pUsuId)
{
    Command cmd(MainConnection(), QStringLiteral("setUserEstadoRenglon"));
    cmd.addParameter(QStringLiteral("pUsuId"), adInteger, adParamInput, 0, pUsuId);
    cmd.addParameter(QStringLiteral("pEstadoId"), adInteger, adParamInput, 0, pEstado);
    return CLng(MainFunctions().GetStoreProcedureRta(cmd));
}

} // namespace qv
