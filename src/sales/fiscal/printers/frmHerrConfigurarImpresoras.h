#pragma once
#include <QDialog>
#include <memory>

namespace Ui { class frmHerrConfigurarImpresoras; }

namespace qv {

// "Configurar Impresoras": the workstation's printers listed once per invoice letter (A, B, C, X).
// A display only: nothing is stored and no printing reads a choice made here.
class frmHerrConfigurarImpresoras : public QDialog {
    Q_OBJECT
public:
    explicit frmHerrConfigurarImpresoras(QWidget* parent = nullptr);
    ~frmHerrConfigurarImpresoras() override;

    // Appends the workstation's printers, by name and in the system's order, to each list.
    Q_INVOKABLE void initForm();

protected:
    void showEvent(QShowEvent* e) override;

private:
    std::unique_ptr<Ui::frmHerrConfigurarImpresoras> ui;
    bool m_loaded = false;
};

} // namespace qv
