#pragma once
#include "core/Currency.h"
#include "core/Recordset.h"

#include <QString>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QTableView;

namespace qv {

// A user of the system; CurrentUser() is the logged-in one.
class clsUsuario {
public:
    int usuUsuarioId = 0;
    QString usuNombre;
    QString usuApellido;
    QString usuNomUsuario;
    QString usuPass;       // the password text stored for the user
    QString usuPassServer; // the database password: MD5 hex of the typed password; never shown
    QString usrRoles;      // role names joined by "-"
    int usuRegEditable = 0;
    int usuDeposito = 0;
    int usuSucursal = 0;
    int usuCaja = 0;
    int usuVendedor = 0;
    int objUserId = 0;
    QString objNombre;
    QString objPassword;

    // Loads the user by id (with the cash box; not roles, warehouse, salesman or edit switch).
    void load(int userId);
    // Loads the user whose login name and password digest match; password is the MD5 hex of
    // the typed password (its digest is what is stored).
    void loadByUserPass(const QString& loginName, const QString& password);

    // User administration. addUser and updateUser answer the user's id, or 0 after showing
    // why nothing was stored; strPass is the typed password (empty in updateUser: unchanged).
    int addUser(const QString& strNombre, const QString& strApellido, const QString& strUserName,
                const QString& strPass, const QString& XMLCajas, int DepID, int SucID, int cajadefault,
                int isVendedor, const QString& XMLListas, const QString& XMLTipoDoc);
    int updateUser(int UsuarioId, const QString& strNombre, const QString& strApellido,
                   const QString& strUserName, const QString& strPass, const QString& XMLCajas, int DepID,
                   int SucID, int cajadefault, int isVendedor, const QString& XMLListas,
                   const QString& XMLTipoDoc);
    // Deletes the user and its account; answers the server's result (the user's id, or a
    // negative code, already shown).
    int delUser(const QString& strUserName);
    bool checkUserExiste(const QString& strUserName, int Usrid);
    void cargar(int intUsuarioId);
    void setFormUserToEdit(int Usrid, QLineEdit* txtNombre, QLineEdit* txtApellido, QLineEdit* txtUsuario,
                           QComboBox* cboSuc, QComboBox* cboDep, QListWidget* lstcaja, QComboBox* cboCajaDefault,
                           QCheckBox* chkVend, QListWidget* lstListas, QListWidget* lsttipos);
    void setCajas(int intUserId, QListWidget* lst);
    void setListas(int intVendId, QListWidget* lst);
    void setTiposFacturas(int UsuId, QListWidget* lst);
    // Stores the logged-in user's skin; answers the server's result (the user id, or -20).
    int setUserSkin(const QString& strskin);
    void GetPerformance(Currency& pVentaTotal, Currency& pCostoTotal, Currency& pVentaCosto, Currency& pRent);

    // Roles: the server's result (the role's id, or a negative code, already shown).
    int addRol(const QString& strNombre, const QString& strXML);
    int updateRol(int intRolId, const QString& strNombre, const QString& strXML);

    // Points of sale of a user: the table of one row per cost centre, bound to the grid.
    void IniciaGrillaPuntosVta(QTableView* grid, int pUsuarioId);
    RecordsetPtr puntosVenta() const { return m_puntos; }
    int getPtoVtaElectronico(int pUserId);
    int updatePuntosVentas(int UsuarioId, int pPtoElec);

    // Reasons of other delivery notes granted to a user.
    void loadMotivoOtrosRemitoByUserId(int UserId, QListWidget* lst);
    int updateMotivoOtrosRemito(int pUsuId, const QString& XmlIngreso, const QString& XmlEgreso);

    // The quote-line switch of a user.
    int setEstadoEditarRenglon(int pEstado, int pUsuId);

    // The message of a negative result of the administration procedures (empty for codes
    // that have none of their own).
    static QString resultMessage(int code);

private:
    int saveUser(int UsuarioId, const QString& strNombre, const QString& strApellido, const QString& strUserName,
                 const QString& strPass, const QString& XMLCajas, int DepID, int SucID, int cajadefault,
                 int isVendedor, const QString& XMLListas, const QString& XMLTipoDoc);

    RecordsetPtr m_puntos;
};

// The selection text of a list for addUser and updateUser: "<ROOT>", one
// "<File  KEY=\"id\" />" per selected item in list order, "</ROOT>".
QString SelectionXml(const QListWidget* lst, const QString& key);

// A result code of an administration procedure: true when it is a success; otherwise its
// message (or "ERROR: " and the code) has been shown with the critical icon.
bool checkAdminResult(const QVariant& result);

clsUsuario& CurrentUser();

// Publishes the logged-in user to the shared helpers of the core.
void publishCurrentUser();

} // namespace qv
