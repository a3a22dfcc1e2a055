#pragma once
#include <QDialog>
#include <memory>

namespace Ui {
class frmHerrCargarValor;
}

namespace qv {

// "Cargar": the value dialog of one supplier group. The opener sets vAccValor (1 new, 2 delete,
// 3 rename) and, in modes 2 and 3, intObjId (the group's id) before showing it, and reads
// intObjId once it has closed: the server's answer (the group's id, or 0 or less when refused),
// or, when the dialog was left with "Salir", the value it came in with. guardado tells the two
// apart: true once the dialog asked the server.
class frmHerrCargarValor : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int vAccValor MEMBER vAccValor)
    Q_PROPERTY(int intObjId MEMBER intObjId)
    Q_PROPERTY(bool guardado MEMBER guardado)
public:
    explicit frmHerrCargarValor(QWidget* parent = nullptr);
    ~frmHerrCargarValor() override;

    int vAccValor = 0;
    int intObjId = 0;
    bool guardado = false;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void initForm();
    void cmdGuardar_Click();
    void cmdEliminar_Click();

    std::unique_ptr<Ui::frmHerrCargarValor> ui;
    bool m_loaded = false;
};

} // namespace qv
