#include "login/clsSistema.h"
#include "core/MD5.h"
#include "core/Numbers.h"
#include "core/clsMainFunctions.h"
#include "core/Session.h"
#include "core/modConect.h"

namespace qv {

bool clsSistema::login(const QString& user, const QString& password)
{
    MD5 md5;
    Recordset rs = CallProcedureRecordset(QStringLiteral("getUserToLogin"), {user, md5.DigestStrToHexStr(password)});
    return rs.RecordCount() > 0 && rs[QStringLiteral("qty")].toInt() == 1;
}

bool clsSistema::loginUserId(const QString& user, const QString& password, int userId)
{
    MD5 md5;
    Recordset rs = CallProcedureRecordset(QStringLiteral("getUserToLoginUserId"),
                                          {user, md5.DigestStrToHexStr(password), userId});
    return rs.RecordCount() > 0 && rs[QStringLiteral("qty")].toInt() == 1;
}

int clsSistema::CambiarPassword(int idUser, const QString& strPass, const QString& strOldPass)
{
    MD5 md5;
    const QString passsys = md5.DigestStrToHexStr(strPass);
    Recordset rs = CallProcedureRecordset(QStringLiteral("usuCambiarPasswordByUserID"),
                                          {idUser, passsys, md5.DigestStrToHexStr(passsys),
                                           md5.DigestStrToHexStr(strOldPass)});
    return rs.RecordCount() ? CLng(rs.at(0, 0)) : 0;
}

void clsSistema::loadDepositos()
{
    Recordset rs = CallProcedureRecordset(QStringLiteral("getStockDepositos"));
    auto& list = DepositList();
    list.assign(1, DepositEntry{});
    int i = 0;
    for (rs.MoveFirst(); !rs.eof(); rs.MoveNext(), ++i) {
        if (i > 0) list.emplace_back();
        list[size_t(i)].id = rs[QStringLiteral("depDepositoId")].toInt();
        list[size_t(i)].name = rs[QStringLiteral("depNombre")].toString();
    }
}

int clsSistema::Add(QWidget* frm, const QString& strTabla)
{
    return CallProcedureCommand(QStringLiteral("addObject"),
                                {QStringLiteral("CamposXML"), QStringLiteral("strTable"), QStringLiteral("intId")},
                                {MainFunctions().getXMLForm(frm), strTabla}, {adVarChar, adVarChar, adInteger},
                                {adParamInput, adParamInput, adParamOutput}, {10000, 100, QVariant()},
                                QStringLiteral("intId"))
        .toInt();
}

// --- Supplier groups ----------------------------------------------------------------------------

int clsSistema::addGrupoProveedor(const QString& nombre)
{
    Command cmd(MainConnection(), QStringLiteral("addProveedorGrupo"));
    cmd.addParameter(QStringLiteral("pNombre"), adVarChar, adParamInput, 50, nombre);
    const QVariant r = MainFunctions().GetStoreProcedureRta(cmd);
    return r.isNull() ? 0 : CLng(r);
}

int clsSistema::updGrupoProveedor(const QString& nombre, int grupoId)
{
    Command cmd(MainConnection(), QStringLiteral("updProveedorGrupo"));
    cmd.addParameter(QStringLiteral("pNombre"), adVarChar, adParamInput, 50, nombre);
    cmd.addParameter(QStringLiteral("pGrupoId"), adInteger, adParamInput, 0, grupoId);
    const QVariant r = MainFunctions().GetStoreProcedureRta(cmd);
    return r.isNull() ? 0 : CLng(r);
}

QString clsSistema::delGrupoProveedor(int grupoId)
{
    Command cmd(MainConnection(), QStringLiteral("delProveedorGrupo"));
    cmd.addParameter(QStringLiteral("pGrupoId"), adInteger, adParamInput, 0, grupoId);
    return CStr(MainFunctions().GetStoreProcedureRta(cmd));
}

QString clsSistema::getGrupoProveedor(int grupoId)
{
    Recordset rs = CallProcedureRecordset(QStringLiteral("getProveedorGrupoById"), {grupoId});
    if (rs.RecordCount() == 0) return QString();
    rs.MoveFirst();
    return rs["gprDesc"].isNull() ? QString() : CStr(rs["gprDesc"]);
}

} // namespace qv
