#pragma once
#include "tools/ToolsForms.h"

#include <memory>

namespace Ui { class frmHerrAuditoriaVentas; }

namespace qv {

class clsSistema;

// "Auditoría de Ventas": six audit lists laid out with their control columns, empty; it reads
// nothing from the server. Released when it closes, so each opening lays the lists out afresh.
class frmHerrAuditoriaVentas : public ToolsDialog {
    Q_OBJECT
public:
    explicit frmHerrAuditoriaVentas(QWidget* parent = nullptr);
    ~frmHerrAuditoriaVentas() override;

protected:
    void initForm() override;

private:
    std::unique_ptr<Ui::frmHerrAuditoriaVentas> ui;
    std::unique_ptr<clsSistema> objSistema;
};

} // namespace qv
