#pragma once
#include "reports/clsAppExport.h"

#include <QDialog>
#include <memory>

namespace Ui { class frmAppExportFile; }

namespace qv {

// "Exportar": shows one information-regime export (vExport 1 purchases vouchers, 2 purchases
// VAT rates, 3 sales vouchers, 4 sales VAT rates) and saves it to a file the user names; it
// stays open for further saves. Left without a save, it says which file was not written.
class frmAppExportFile : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int vExport MEMBER vExport)
public:
    explicit frmAppExportFile(QWidget* parent = nullptr);
    ~frmAppExportFile() override;
    int vExport = 0;

    void reject() override;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void load();
    void cmdGuardar_Click();

    std::unique_ptr<Ui::frmAppExportFile> ui;
    std::unique_ptr<clsAppExport> objExport;
    bool m_loaded = false;
    bool m_saved = false;  // a file was written from this dialog
};

} // namespace qv
