#pragma once
#include "stock/StockDialog.h"

#include <memory>

namespace Ui { class frmAppBuscarRemitos; }

namespace qv {

// "Buscar Remitos": the filter of the stock notes report (incoming, outgoing or both, one reason
// or all, a date range, the system's own reasons left out or not). The choices reach the report
// as its two dates and a selection fragment built from integer ids only.
class frmAppBuscarRemitos : public stock::StockDialog {
    Q_OBJECT
    Q_PROPERTY(QString strRptName MEMBER strRptName)
public:
    explicit frmAppBuscarRemitos(QWidget* parent = nullptr);
    ~frmAppBuscarRemitos() override;

    QString strRptName;
    Q_INVOKABLE void initForm();
    // The selection fragment for a kind (-1 both), a reason (0 all) and the system switch.
    static QString formula(int tipo, int motivo, bool sinSistema);

protected:
    void load() override { initForm(); }

private:
    void tipoElegido();
    void imprimir();
    std::unique_ptr<Ui::frmAppBuscarRemitos> ui;
};

} // namespace qv
