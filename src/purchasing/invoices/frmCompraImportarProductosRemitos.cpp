/*
 * Moves a supplier's received delivery-note lines into the purchase invoice being entered in
 * another window. The first showing fills two lists, the notes and their lines, and ticking a note
 * ticks its lines. The import reads only the ticks of the line list, hands each line to the
 * opener's invoice object and then closes. intProvId must be set before the first showing, and the
 * opener before the import.
 */
#include "purchasing/invoices/frmCompraImportarProductosRemitos.h"
#include "ui_frmCompraImportarProductosRemitos.h"

#include "core/MessageBox.h"
#include "core/Numbers.h"
#include "core/Session.h"
#include "core/Skin.h"
#include "core/WaitCursor.h"
#include "core/clsMainFunctions.h"
#include "purchasing/clsAppComprasRemito.h"
#include "purchasing/invoices/clsAppComprasFacturas.h"
#include "purchasing/invoices/frmCompraCargarFactura.h"

#include <QTreeWidget>

namespace qv {

namespace {
// Text that does not parse as an amount counts as zero.
Currency numero(const QString& t)
{
    Currency c;
    return parseAmount(t.trimmed(), &c) ? c : Currency();
}
} // namespace

frmCompraImportarProductosRemitos::frmCompraImportarProductosRemitos(QWidget* parent)
    : QWidget(parent), ui(std::make_unique<Ui::frmCompraImportarProductosRemitos>())
{
    ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    connect(ui->Check1, &QCheckBox::toggled, this, [this] { runGuarded([this] { llenar(); }); });
    connect(ui->lstRemitos, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* it, int col) {
        // The flag mutes changes made by llenar and by the two mass-tick buttons; column 0 holds
        // the tick.
        if (m_llenando || col != 0) return;
        const QString id = ListViewItemKey(it).section(QLatin1Char('-'), 1);
        for (int i = 0; i < ui->ListView1->topLevelItemCount(); ++i) {
            QTreeWidgetItem* l = ui->ListView1->topLevelItem(i);
            if (ListViewItemKey(l).section(QLatin1Char('-'), 2, 2) == id) l->setCheckState(0, it->checkState(0));
        }
    });
    auto todos = [this](bool on) {
        m_llenando = true;
        clsAppComprasRemito::seleccionarTodos(ui->ListView1, on);
        clsAppComprasRemito::seleccionarTodos(ui->lstRemitos, on);
        m_llenando = false;
    };
    connect(ui->Command12, &QPushButton::clicked, this, [todos] { todos(true); });
    connect(ui->Command11, &QPushButton::clicked, this, [todos] { todos(false); });
    connect(ui->cmdImport, &QPushButton::clicked, this, [this] { runGuarded([this] { importar(); }); });
    connect(ui->cmdSalir, &QPushButton::clicked, this, &QWidget::close);
    ui->cmdAnular->setVisible(false);
}

frmCompraImportarProductosRemitos::~frmCompraImportarProductosRemitos() = default;

void frmCompraImportarProductosRemitos::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    if (m_loaded) return;
    m_loaded = true;
    applyUserSkin(this);
    m_remito = std::make_unique<clsAppComprasRemito>();
    runGuarded([this] { llenar(); });
}

void frmCompraImportarProductosRemitos::llenar()
{
    if (!m_remito) return;
    // Both lists get the same branch value, so the lines shown belong to the same selection as the
    // notes.
    const int suc = ui->Check1->isChecked() ? 0 : CurrentSession().usuSucursal;
    m_llenando = true;
    m_remito->IniciaListViewImportarRemito(intProvId, ui->lstRemitos, suc);
    m_remito->IniciaListViewProductosImportarRemito(intProvId, ui->ListView1, suc);
    m_llenando = false;
}

void frmCompraImportarProductosRemitos::importar()
{
    if (ui->lstRemitos->topLevelItemCount() == 0) return;
    // The pointer reads null once the opener is destroyed, and the cast gives null for another
    // kind of window; either way nothing is imported and this window stays open.
    auto* entrada = qobject_cast<frmCompraCargarFactura*>(m_opener.data());
    if (!entrada || !entrada->objFactura()) return;
    WaitCursor wait;
    clsAppComprasFacturas& f = *entrada->objFactura();
    QList<int> remitos;
    for (int i = 0; i < ui->ListView1->topLevelItemCount(); ++i) {
        QTreeWidgetItem* it = ui->ListView1->topLevelItem(i);
        if (it->checkState(0) != Qt::Checked) continue;
        const QStringList k = ListViewItemKey(it).split(QLatin1Char('-'));
        if (k.size() < 3) continue;
        const int remito = k[2].toInt();
        // Several lines can come from one note; listing it once keeps its remarks from being
        // repeated.
        if (!remitos.contains(remito)) remitos << remito;
        f.addProducto(k[0].toInt(), it->text(0), it->text(4), numero(it->text(9)), numero(it->text(5)), numero(it->text(10)),
                      numero(it->text(11)), numero(it->text(12)), numero(it->text(13)), numero(it->text(14)), it->text(15),
                      numero(it->text(16)), k[1].toInt(), {}, numero(it->text(17)), it->text(3));
    }
    QString notas;
    for (int r : remitos) {
        // Each note's remarks are appended, never replacing another's.
        notas += m_remito->getComprasNotasRemitosByRemito(r);
    }
    entrada->strNotasRemitos = notas;
    // Closing also schedules this object's deletion, so the opener must have its lines and remarks
    // by now.
    close();
}

} // namespace qv
