#pragma once
#include <QString>

class QWidget;

namespace qv {

// System services: login checks and the warehouse list.
class clsSistema {
public:
    // Whether exactly one user has this login name and the digest of `password` (the MD5 hex
    // of the typed password) as stored password.
    bool login(const QString& user, const QString& password);
    bool loginUserId(const QString& user, const QString& password, int userId);
    // Changes the connected user's password ("usuCambiarPasswordByUserID") and answers what
    // the server said: 1 changed, -1 wrong current password, another negative code a refusal.
    int CambiarPassword(int idUser, const QString& strPass, const QString& strOldPass);
    // Fills DepositList from "getStockDepositos".
    void loadDepositos();
    // Generic save of a simple master-data form: every text box and combo of frm (named as
    // its column) goes to "addObject" with the table's name; returns the new id. The server
    // accepts only the tables and columns it lists for this save.
    int Add(QWidget* frm, const QString& strTabla);

    // --- Supplier groups (the "Cargar" value dialog). The writes answer the server's value: the
    // group's id, 0 or less when refused (a blank or repeated name, a group in use; -20 no right).
    int addGrupoProveedor(const QString& nombre);
    int updGrupoProveedor(const QString& nombre, int grupoId);
    QString delGrupoProveedor(int grupoId);
    // The group's name, empty when there is no such group.
    QString getGrupoProveedor(int grupoId);
};

} // namespace qv
