#pragma once
#include "login/clsUsuario.h"

#include <QDialog>
#include <memory>

namespace Ui {
class frmHerrCargarUsuario;
}

namespace qv {

// The user entry form: a new user (vAccion 1) or the user vUsuId (vAccion 2), with its branch,
// warehouse, boxes, default box, invoice types and, for a salesman, price lists.
class frmHerrCargarUsuario : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int vAccion MEMBER vAccion)
    Q_PROPERTY(int vUsuId MEMBER vUsuId)
public:
    explicit frmHerrCargarUsuario(QWidget* parent = nullptr);
    ~frmHerrCargarUsuario() override;

    int vAccion = 0;
    int vUsuId = 0;

    Q_INVOKABLE void initForm();

public slots:
    void cmdGuardar_Click();
    void Check1_Click();
    void lstCajas_Click();

protected:
    void showEvent(QShowEvent* e) override;

private:
    void depositosDeSucursal();
    std::unique_ptr<Ui::frmHerrCargarUsuario> ui;
    clsUsuario m_usuario; // the edited user, never CurrentUser
    bool m_loaded = false;
};

} // namespace qv
