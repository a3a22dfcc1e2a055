#pragma once
#include <QString>
#include <memory>

class QComboBox;
class QLineEdit;
class QListWidget;
class QWidget;

namespace qv {

class clsSistema;

// The stock business object. Here: warehouses (add, load, rename), package types and packing
// units, and the reasons of other delivery notes with the users allowed to use them. Texts go
// as they stand in the fields; check boxes as 0 or 1. Server failures reach the caller.
class clsAppStock {
public:
    clsAppStock();
    ~clsAppStock();

    // Warehouses.
    void addDeposito(const QString& name, int sucursalId);
    void setDepositoToEdit(int id, QLineEdit* txtName, QComboBox* cboSucursal);
    void updateDeposito(int id, const QString& name);

    // Package types ("vel_bultos") and packing units ("vel_unidadempaque"): a new one through
    // the generic save of the dialog's one field, named after its column.
    int addBulto(QWidget* frm);
    void setBultoToEdit(int id, QLineEdit* txt);
    void updateBulto(int id, const QString& descrip);
    int chekBultoToDelete(int id);
    void deleteBulto(int id);
    int addEmpaque(QWidget* frm);
    void setEmpaqueToEdit(int id, QLineEdit* txt);
    void updateEmpaque(int id, const QString& descrip);
    int chekBultoToEmpaque(int id);
    void deleteEmpaque(int id);

    // Reasons of other delivery notes. loadMotivoOtrosRemito copies the reason's columns into
    // the members below (unchanged when it no longer exists).
    void loadMotivoOtrosRemito(int id);
    // Selects the reason's allowed users in the list; selects nothing else, clears nothing.
    void loadUsuarioMotivoOtrosRemito(int id, QListWidget* lstUsuarios);
    // The server's result: the reason's id, or a negative code (-1 in use, -20 no right...).
    int addMotivoOtrosRemito(const QString& descrip, int impacta, int ingresoEgreso, int deshabilitar, int retorno,
                             const QString& usuariosXml);
    int updateMotivoOtrosRemito(int id, const QString& descrip, int impacta, int ingresoEgreso, int deshabilitar,
                                int retorno, const QString& usuariosXml);
    int delMotivoOtrosRemito(int id, int ingresoEgreso);

    int motMotivoOtrosRemitoId = 0;
    QString motDescrip;
    int motImpactaStock = 0;
    int motIngresoEgreso = 0;
    int motMotivoSistema = 0;
    int motDeshabilitar = 0;
    int motRetorno = 0;

private:
    std::unique_ptr<clsSistema> m_sistema; // the generic save of the last addition
};

} // namespace qv
