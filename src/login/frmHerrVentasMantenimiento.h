#pragma once
#include <QDialog>
#include <memory>

class QTreeWidgetItem;

namespace Ui {
class frmHerrVentasMantenimiento;
}

namespace qv {

// Which users may enter free lines in quotes: every confirmed tick or untick is stored at once.
class frmHerrVentasMantenimiento : public QDialog {
    Q_OBJECT
public:
    explicit frmHerrVentasMantenimiento(QWidget* parent = nullptr);
    ~frmHerrVentasMantenimiento() override;

    Q_INVOKABLE void initForm();

public slots:
    void lstUsuarios_ItemCheck(QTreeWidgetItem* item);

protected:
    void showEvent(QShowEvent* e) override;

private:
    std::unique_ptr<Ui::frmHerrVentasMantenimiento> ui;
    bool m_loaded = false;
};

} // namespace qv
