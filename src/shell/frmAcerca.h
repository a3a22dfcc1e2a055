#pragma once
#include <QDialog>
#include <memory>

namespace Ui {
class frmAcerca;
}

namespace qv {

// The about window: the program's name and its version. Opened modeless as its shared instance,
// so choosing it again shows the same window.
class frmAcerca : public QDialog {
    Q_OBJECT
public:
    explicit frmAcerca(QWidget* parent = nullptr);
    ~frmAcerca() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::unique_ptr<Ui::frmAcerca> ui;
};

} // namespace qv
