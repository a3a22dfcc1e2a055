#pragma once
#include "cash/CashForms.h"

class QCalendarWidget;
class QCheckBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace qv {

// The movement reports by group: a period (first to last day of this month), a choice of two
// kinds of group in `Option1`, the list of groups of that kind and a print button. The windows
// differ in the procedure that lists the groups and in the report they print.
class GroupReportDialog : public CashDialog {
public:
    struct Controls {
        QLineEdit* txtFechaDesde;
        QPushButton* cmdFechaDesde;
        QCalendarWidget* calFecDesde;
        QLineEdit* txtFechaHasta;
        QPushButton* cmdFechaHasta;
        QCalendarWidget* calFechaHasta;
        QRadioButton* Option1;
        QListWidget* lstGrupos;
        QPushButton* cmdImprimir;
        QPushButton* cmdSalir;
    };

protected:
    GroupReportDialog(QWidget* parent, QString groupsProcedure);
    // Called by the window once its form is set up.
    void wire(const Controls& c);
    // The period of this month, the first kind of group, and its groups.
    void initGroups();
    virtual QString reportFile() const = 0;

private:
    void fillGroups();
    void print();

    QString m_procedure;
    Controls m_c{};
};

} // namespace qv
