#pragma once
#include <QDialog>
#include <memory>

class QListWidget;

namespace Ui {
class frmHerrCargarRol;
}

namespace qv {

// The role entry form: a new role (vAccion 1, the form stays open for the next one) or the
// role intMarcaId (vAccion 2), its name and its task-board panels.
class frmHerrCargarRol : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int vAccion MEMBER vAccion)
    Q_PROPERTY(int intMarcaId MEMBER intMarcaId)
    // The name box, which the opener fills with the role's name in change mode.
    Q_PROPERTY(QString txtNombre READ nombre WRITE setNombre)
public:
    explicit frmHerrCargarRol(QWidget* parent = nullptr);
    ~frmHerrCargarRol() override;

    int vAccion = 0;
    int intMarcaId = 0;
    QString nombre() const;
    void setNombre(const QString& text);

    Q_INVOKABLE void initForm();
    // "<ROOT>" + "<File  ImpID=\"id\"  />" per ticked panel in list order + "</ROOT>".
    QString RolePanelsXml() const;
    // Ticks the items of lst whose item data is a panel of the role ("getHerrTaskboardByRolId"),
    // in the order the rows come; no item is unticked, and a panel not in the list changes nothing.
    // (The product object would carry it; it lives in a module above this one.)
    static void setLstTaskBoardByRolId(int intRolId, QListWidget* lst);

public slots:
    void cmdGuardar_Click();

protected:
    void showEvent(QShowEvent* e) override;

private:
    std::unique_ptr<Ui::frmHerrCargarRol> ui;
    bool m_loaded = false;
};

} // namespace qv
