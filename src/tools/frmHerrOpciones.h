#pragma once
#include "tools/ToolsForms.h"

#include <memory>

namespace Ui { class frmHerrOpciones; }

namespace qv {

// "Opciones de Usuario": the logged-in user's skin. The list holds the style sheets of the
// Skins folder; choosing one previews it on the sample frame only; "Aplicar" stores the chosen
// one (or no skin, for a typed name) for the next start. The windows of this run keep theirs.
class frmHerrOpciones : public ToolsDialog {
    Q_OBJECT
public:
    explicit frmHerrOpciones(QWidget* parent = nullptr);
    ~frmHerrOpciones() override;

protected:
    void initForm() override;

private:
    void cboSkin_Click(int index);
    void tb_Click(int index);
    void Command1_Click();
    std::unique_ptr<Ui::frmHerrOpciones> ui;
};

} // namespace qv
