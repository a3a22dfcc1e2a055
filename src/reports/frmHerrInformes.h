#pragma once
#include <QWidget>
#include <memory>

namespace Ui { class frmHerrInformes; }

namespace qv {

class clsAppHerramientas;

// The report catalogue: the reports registered in the database per module, with their
// descriptions; each runs unchanged in its own catalogue report window.
class frmHerrInformes : public QWidget {
    Q_OBJECT
public:
    explicit frmHerrInformes(QWidget* parent = nullptr);
    ~frmHerrInformes() override;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void cboModulos_Click();
    void List1_Click();
    void cmdImprimir_Click();
    clsAppHerramientas& catalogo();

    std::unique_ptr<Ui::frmHerrInformes> ui;
    std::unique_ptr<clsAppHerramientas> m_catalogo;
    int m_modulo = 0;
    bool m_loaded = false;
};

} // namespace qv
