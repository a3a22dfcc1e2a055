#pragma once
#include <QDialog>
#include <memory>

namespace Ui {
class frmUsuarioModificarPassword;
}

namespace qv {

class clsSistema;

// The logged-in user changes its own password: the current one is checked, the new one typed
// twice (letters, digits and "[\]^_", at most 10), and the server's answer is reported.
class frmUsuarioModificarPassword : public QDialog {
    Q_OBJECT
public:
    explicit frmUsuarioModificarPassword(QWidget* parent = nullptr);
    ~frmUsuarioModificarPassword() override;

    Q_INVOKABLE void initForm();

public slots:
    void Command3_Click();

protected:
    void showEvent(QShowEvent* e) override;

private:
    std::unique_ptr<Ui::frmUsuarioModificarPassword> ui;
    std::unique_ptr<clsSistema> m_sistema;
    bool m_loaded = false;
};

} // namespace qv
