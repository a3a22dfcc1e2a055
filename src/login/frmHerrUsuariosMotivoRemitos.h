#pragma once
#include "login/clsUsuario.h"

#include <QDialog>
#include <memory>

namespace Ui {
class frmHerrUsuariosMotivoRemitos;
}

namespace qv {

// The reasons of other delivery notes (incoming and outgoing) granted to the user vUsuarioId.
class frmHerrUsuariosMotivoRemitos : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int vUsuarioId MEMBER vUsuarioId)
public:
    explicit frmHerrUsuariosMotivoRemitos(QWidget* parent = nullptr);
    ~frmHerrUsuariosMotivoRemitos() override;

    int vUsuarioId = 0;
    Q_INVOKABLE void initForm();

public slots:
    void Command3_Click();

protected:
    void showEvent(QShowEvent* e) override;

private:
    std::unique_ptr<Ui::frmHerrUsuariosMotivoRemitos> ui;
    clsUsuario m_usuario;
    bool m_loaded = false;
};

} // namespace qv
