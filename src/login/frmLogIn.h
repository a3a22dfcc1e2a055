#pragma once
#include <QDialog>
#include <memory>

class QLineEdit;
class QPushButton;

namespace Ui {
class frmLogIn;
}

namespace qv {

class clsSistema;

// The login dialog: the typed login name is the database account, the MD5 hex of the typed
// password its password; "getUserToLogin" must then count exactly one user.
class frmLogIn : public QDialog {
    Q_OBJECT
public:
    enum Outcome { NotLogged, Accepted, ConnectionFailed };

    explicit frmLogIn(QWidget* parent = nullptr);
    ~frmLogIn() override;

    bool LoginAccepted() const { return m_outcome == Accepted; }
    Outcome outcome() const { return m_outcome; }

public slots:
    void cmdLogIn_Click();

protected:
    bool eventFilter(QObject* obj, QEvent* ev) override;
    // Opens centred on the screen: the main window behind it is not shown yet.
    void showEvent(QShowEvent* ev) override;

private:
    std::unique_ptr<Ui::frmLogIn> ui;
    QLineEdit* txtUser;
    QLineEdit* txtPass;
    QPushButton* cmdLogIn;
    QPushButton* cmdCancel;
    clsSistema* m_sistema;
    Outcome m_outcome = NotLogged;
};

} // namespace qv
