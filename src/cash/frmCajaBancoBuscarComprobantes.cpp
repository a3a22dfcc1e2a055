/*
 * Lists the receipts that stand in a box under one form of payment, narrows them on screen and, in
 * mode 4, turns the ticked visible rows into lines of a transfer. The opener sets vAccion,
 * intCajaId, vfcoFormaCobroId and, for mode 4, setDestino() before load() runs, because the list
 * is read there once. buscar() only hides or shows those rows, and importar() skips hidden ones,
 * so the filter in force decides what is added.
 */
#include "cash/frmCajaBancoBuscarComprobantes.h"
#include "ui_frmCajaBancoBuscarComprobantes.h"

#include "core/MessageBox.h"
#include "core/Numbers.h"
#include "core/clsMainFunctions.h"
#include "core/WaitCursor.h"

#include <QApplication>
#include <QTreeWidget>

namespace qv {

frmCajaBancoBuscarComprobantes::frmCajaBancoBuscarComprobantes(QWidget* parent)
    : CashDialog(parent), ui(std::make_unique<Ui::frmCajaBancoBuscarComprobantes>())
{
    ui->setupUi(this);
    wireDatePicker(ui->txtFecDesde, ui->cmdFecDesde, ui->calFecDesde);
    wireDatePicker(ui->txtFecHasta, ui->cmdFecHasta, ui->calFecHasta);
    wireComboFilter(ui->cboBanco);
    connect(ui->optBanco, &QRadioButton::clicked, this, [this] { mostrarFiltro(ui->frmBanco); });
    connect(ui->optNro, &QRadioButton::clicked, this, [this] { mostrarFiltro(ui->frmNroCheque); });
    connect(ui->optFechaCobro, &QRadioButton::clicked, this, [this] { mostrarFiltro(ui->frmFecha); });
    connect(ui->optFechaEmision, &QRadioButton::clicked, this, [this] { mostrarFiltro(ui->frmFecha); });
    connect(ui->cmbBuscar, &QPushButton::clicked, this, [this] { runGuarded([this] { buscar(); }); });
    connect(ui->cmdImport, &QPushButton::clicked, this, [this] { runGuarded([this] { importar(); }); });
    connect(ui->cmdSalir, &QPushButton::clicked, this, &QDialog::close);
}

// Defined here, where the Ui class is complete; the header only forward-declares it, and
// unique_ptr could not delete it there.
frmCajaBancoBuscarComprobantes::~frmCajaBancoBuscarComprobantes() = default;

void frmCajaBancoBuscarComprobantes::load()
{
    objCaja = std::make_unique<clsAppCajaBancos>();
    MainFunctions().llenacbo(ui->cboBanco, QStringLiteral("getAllCajaBancoByTipo"), QVariantList{0});
    // No account is preselected, so a search made before choosing one shows every row.
    ui->cboBanco->setCurrentIndex(-1);
    objCaja->IniciaListaComprobantes(ui->lvCheques, intCajaId, vfcoFormaCobroId);
    const QDate hoy = QDate::currentDate();
    setDateBox(ui->txtFecDesde, ui->calFecDesde, hoy);
    setDateBox(ui->txtFecHasta, ui->calFecHasta, hoy);
    ui->cmdImport->setVisible(vAccion == 4);
    if (vAccion != 4) {
        // An empty CheckStateRole takes the checkbox off the row; ticks matter only when rows can
        // be imported.
        for (int i = 0; i < ui->lvCheques->topLevelItemCount(); ++i) ui->lvCheques->topLevelItem(i)->setData(0, Qt::CheckStateRole, QVariant());
    }
    ui->optBanco->setChecked(true);
    // setChecked() does not emit clicked, so the matching filter frame is shown by hand.
    mostrarFiltro(ui->frmBanco);
}

void frmCajaBancoBuscarComprobantes::mostrarFiltro(QWidget* frame)
{
    // The casts give the braced list a single element type, which the range loop needs.
    for (QWidget* f : {static_cast<QWidget*>(ui->frmBanco), static_cast<QWidget*>(ui->frmNroCheque), static_cast<QWidget*>(ui->frmFecha)})
        f->setVisible(f == frame);
}

// Hides the rows outside the chosen criterion; a blank criterion (no account, number blank or
// "0") shows every row again. The list itself is the one read at opening.
void frmCajaBancoBuscarComprobantes::buscar()
{
    QTreeWidget* lv = ui->lvCheques;
    std::function<bool(const QTreeWidgetItem*)> muestra = [](const QTreeWidgetItem*) { return true; };
    if (ui->optBanco->isChecked()) {
        const int i = ui->cboBanco->currentIndex();
        // When the combo's text is not that of its current entry, the account test is left out and
        // every row shows.
        if (i >= 0 && ui->cboBanco->currentText() == ui->cboBanco->itemText(i)) {
            const QString cuenta = ui->cboBanco->itemText(i).trimmed();
            muestra = [cuenta](const QTreeWidgetItem* it) { return it->text(0).trimmed() == cuenta; };
        }
    } else if (ui->optNro->isChecked()) {
        const QString nro = ui->txtNroDesde->text().trimmed();
        // Part of the number is enough: 12 finds 0123.
        if (!nro.isEmpty() && nro != QLatin1String("0"))
            muestra = [nro](const QTreeWidgetItem* it) { return it->text(3).contains(nro, Qt::CaseInsensitive); };
    } else {
        QDate desde, hasta;
        // An unreadable date leaves the rows as the last search left them.
        if (!readDateBox(ui->txtFecDesde, QStringLiteral("Desde"), &desde) || !readDateBox(ui->txtFecHasta, QStringLiteral("Hasta"), &hasta))
            return;
        const int col = ui->optFechaCobro->isChecked() ? 2 : 1;
        // Both ends count, so two equal dates select one day; a row whose date cannot be parsed is
        // hidden.
        muestra = [col, desde, hasta](const QTreeWidgetItem* it) {
            QDate d;
            return parseDate(it->text(col), &d) && d >= desde && d <= hasta;
        };
    }
    for (int i = 0; i < lv->topLevelItemCount(); ++i) lv->topLevelItem(i)->setHidden(!muestra(lv->topLevelItem(i)));
}

void frmCajaBancoBuscarComprobantes::importar()
{
    if (vAccion != 4) return;
    if (!m_transferencia) {
        MsgBox(QStringLiteral("No hay una transferencia abierta a la que agregar los comprobantes."), vbCritical);
        return;
    }
    {
    // The inner block ends the wait cursor before the final message opens.
    const WaitCursor espera;
    QTreeWidget* lv = ui->lvCheques;
    for (int i = 0; i < lv->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* it = lv->topLevelItem(i);
        // The id is the second dash-separated part of the row key, for example 45 in a-45-b; a
        // part that is not a number gives 0.
        const int id = it->data(0, Qt::UserRole).toString().section(QLatin1Char('-'), 1, 1).toInt();
        if (it->isHidden() || it->checkState(0) != Qt::Checked) continue;
        // The transfer itself is asked, so pressing the button again skips the rows it already
        // holds.
        if (m_transferencia->checkChequeCargadoTransferencia(id)) continue;
        QStringList partes;
        for (int c = 0; c <= 6; ++c) partes << it->text(c);
        Currency monto;
        parseAmount(it->text(4), &monto);
        // The line takes the form of payment the transfer reports at this moment, not
        // vfcoFormaCobroId.
        m_transferencia->addRenglonTransferencia(m_transferencia->fcoFormaCobroId(), m_transferencia->fcoFormaCobroTexto(),
                                                 partes.join(QStringLiteral(" - ")), monto, id);
    }
    }
    MsgBox(QStringLiteral("Comprobante agregados"), vbInformation);
}

} // namespace qv
