/*
 * Starts a debt case for a customer from the overdue documents ticked in a list. Choosing a
 * salesman loads his customers, and filtrarPendientes lists the documents by customer or, with
 * none chosen, by salesman. It also sets intCliID, which Command1_Click requires, so a case can
 * only be added after filtering by customer. The event filter guards what is typed in the days
 * box, and diasDeTexto turns that text into a usable number.
 */
#include "sales/supervision/frmVentasSolicitarInfoDeuda.h"
#include "ui_frmVentasSolicitarInfoDeuda.h"

#include "core/MessageBox.h"
#include "core/Numbers.h"
#include "core/clsMainFunctions.h"
#include "reports/ReportFilters.h"
#include "sales/supervision/clsAppVentasFacturaCasos.h"

#include <QApplication>
#include <QKeyEvent>
#include <QShowEvent>
#include <cmath>

namespace qv {

frmVentasSolicitarInfoDeuda::frmVentasSolicitarInfoDeuda(QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::frmVentasSolicitarInfoDeuda>())
{
    ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    wireComboFilter(ui->cboVendedor);
    wireComboFilter(ui->cboCliente);
    wireFilterList(ui->cboVendedor);
    wireFilterList(ui->cboCliente);
    ui->txtDias->installEventFilter(this);
    ui->cboVendedor->installEventFilter(this);
    // activated is sent for the user's choice, not for setCurrentIndex in code, so initForm has to
    // clear the customers itself.
    connect(ui->cboVendedor, &QComboBox::activated, this, [this](int) {
        runGuarded([this] {
            if (ui->cboVendedor->currentIndex() < 0) ui->cboCliente->clear();
            else MainFunctions().llenacbo(ui->cboCliente, QStringLiteral("getClientesByVendId"), QVariantList{chosenId(ui->cboVendedor)});
            ui->cboCliente->setCurrentIndex(-1);
        });
    });
    connect(ui->Command2, &QPushButton::clicked, this, [this] { runGuarded([this] { filtrarPendientes(); }); });
    connect(ui->Command3, &QPushButton::clicked, this, [this] { marcar(true); });
    connect(ui->Command4, &QPushButton::clicked, this, [this] { marcar(false); });
    connect(ui->Command1, &QPushButton::clicked, this, [this] { runGuarded([this] { Command1_Click(); }); });
    connect(ui->cmdSalir, &QPushButton::clicked, this, &QWidget::close);
}

frmVentasSolicitarInfoDeuda::~frmVentasSolicitarInfoDeuda() = default;

void frmVentasSolicitarInfoDeuda::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (m_loaded) return;
    m_loaded = true;
    runGuarded([this] { initForm(); });
}

void frmVentasSolicitarInfoDeuda::initForm()
{
    m_fac = std::make_unique<clsAppVentasFacturaCasos>();
    m_fac->IniciaListSolicitarDeudaVencida(ui->lstPendientes);
    MainFunctions().llenacbo(ui->cboVendedor, QStringLiteral("getVendedores"));
    ui->cboVendedor->setCurrentIndex(-1);
    ui->cboCliente->clear();
    intCliID = 0;
}

// Always gives a whole number from 1 to 32767. Unreadable text gives 1, 0.4 rounds to 0 and is
// raised to 1, 2.5 gives 2, 3.5 gives 4, and 40000 is cut to 32767.
int frmVentasSolicitarInfoDeuda::diasDeTexto(const QString& text)
{
    double d = 0;
    if (!parseNumber(text, &d)) return 1;
    const double r = std::nearbyint(d);  // the default rounding mode: halves to the even one
    if (r < 1) return 1;
    return r > 32767 ? 32767 : int(r);
}

bool frmVentasSolicitarInfoDeuda::eventFilter(QObject* o, QEvent* e)
{
    if (o == ui->txtDias) {
        if (e->type() == QEvent::FocusIn) {
            // Queued so that it runs after the mouse click that gave the focus; that click would
            // otherwise place the cursor and drop the selection.
            QMetaObject::invokeMethod(ui->txtDias, &QLineEdit::selectAll, Qt::QueuedConnection);
        } else if (e->type() == QEvent::FocusOut) {
            double d = 0;
            // Only unreadable text and values under 1 are replaced. A text such as 1.6 stays as
            // typed and is rounded to 2 when the filter runs.
            if (!parseNumber(ui->txtDias->text(), &d) || d < 1) ui->txtDias->setText(QStringLiteral("1"));
        } else if (e->type() == QEvent::KeyPress) {
            auto* k = static_cast<QKeyEvent*>(e);
            const QString t = k->text();
            // Backspace and keys without printable text, such as the arrows, go straight to the
            // edit box unchecked.
            if (k->key() == Qt::Key_Backspace || t.isEmpty() || !t.at(0).isPrint()) return false;
            QString tecla = t == QLatin1String(".") ? QStringLiteral(",") : t;
            QString nuevo = ui->txtDias->text();
            const int pos = ui->txtDias->cursorPosition();
            // Takes out the selected text, which the new key would replace. selectionStart is -1
            // without a selection; the cursor position then serves and nothing is removed.
            nuevo.remove(ui->txtDias->selectionStart() < 0 ? pos : ui->txtDias->selectionStart(), ui->txtDias->selectedText().size());
            double d = 0;
            // The leading 0 gives the parser a digit even when the box is empty: typing 7 there
            // tests 07. A key that makes the text unreadable beeps and is swallowed.
            if (!parseNumber(QStringLiteral("0") + nuevo + tecla, &d)) {
                QApplication::beep();
                return true;
            }
            if (t == QLatin1String(".")) {
                // The point goes in as a comma, so the original key must be consumed or the box
                // would add the point as well. insert also replaces any selection.
                ui->txtDias->insert(tecla);
                return true;
            }
        }
    } else if (o == ui->cboVendedor && e->type() == QEvent::FocusOut) {
        // Leaving the salesman box with a salesman chosen: the next filter is by salesman.
        QMetaObject::invokeMethod(this, [this] {
            // Queued, so it runs once the focus change is over. Dropping the customer makes
            // filtrarPendientes take its salesman branch.
            if (ui->cboVendedor->currentIndex() >= 0) ui->cboCliente->setCurrentIndex(-1);
        }, Qt::QueuedConnection);
    }
    return QDialog::eventFilter(o, e);
}

void frmVentasSolicitarInfoDeuda::filtrarPendientes()
{
    const int dias = diasDeTexto(ui->txtDias->text());
    // A customer or salesman typed that is none of its list is said: a typed customer is never
    // read as the salesman's every customer.
    int cliente = 0, vendedor = 0;
    if (!readChosenId(ui->cboCliente, QStringLiteral("Cliente"), &cliente)
        || !readChosenId(ui->cboVendedor, QStringLiteral("Vendedor"), &vendedor))
        return;
    // A chosen customer wins over a chosen salesman.
    if (ui->cboCliente->currentIndex() >= 0) {
        intCliID = cliente;
        m_fac->CargarFacturasAdeudadas(ui->lstPendientes, dias, intCliID);
        return;
    }
    // A list by salesman can mix customers, so no customer is kept and Command1_Click refuses to
    // add a case. With no salesman either, the rows already listed stay.
    intCliID = 0;
    if (ui->cboVendedor->currentIndex() >= 0)
        m_fac->CargarFacturasAdeudadasByVend(ui->lstPendientes, dias, vendedor);
}

void frmVentasSolicitarInfoDeuda::marcar(bool si)
{
    for (int i = 0; i < ui->lstPendientes->topLevelItemCount(); ++i)
        ui->lstPendientes->topLevelItem(i)->setCheckState(0, si ? Qt::Checked : Qt::Unchecked);
}

void frmVentasSolicitarInfoDeuda::Command1_Click()
{
    if (intCliID == 0) {
        MsgBox(QStringLiteral("Seleccione un cliente antes de agregar un informe"), vbInformation);
        return;
    }
    if (!MainFunctions().ValidarTxt(ui->txtInfo, QStringLiteral("COMENTARIO"))) return;
    const QTreeWidgetItem* sel = ui->lstPendientes->currentItem();
    // The current row itself must be ticked; ticking every row through marcar does not make one
    // current.
    if (!sel || sel->checkState(0) != Qt::Checked) {
        MsgBox(QStringLiteral("Seleccione un documento para agregar en el informe"), vbInformation);
        return;
    }
    // The whole list is passed, not just the current row. A positive result means the case was
    // stored.
    const int r = m_fac->addCaso(ui->txtInfo->toPlainText(), intCliID, ui->lstPendientes);
    if (r <= 0) {
        // The server refused: say why instead of passing over it.
        if (r == -20) MsgBox(QStringLiteral("No tiene permiso para iniciar un caso de deuda"), vbCritical);
        else if (r == -3) MsgBox(QStringLiteral("Un documento elegido ya no adeuda o no es del cliente"), vbCritical);
        // The comment and the ticks are left as they were, so the user can correct the request and
        // send it again.
        return;
    }
    MsgBox(QStringLiteral("RECLAMO AGREGADO"), vbInformation);
    // Lists again with the filters as they stand now, which also sets intCliID anew.
    filtrarPendientes();
}

} // namespace qv
