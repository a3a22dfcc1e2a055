/*
 * Lets the user pick a module, then one of its reports, and opens that report in a separate
 * window. Choosing a module stores its number in m_modulo and fills the list; selecting an entry
 * shows its description, and printing joins the module number to the report's file name. The
 * handlers run inside runGuarded, and the catalogue object behind the descriptions and file names
 * is built on first need.
 */
#include "reports/frmHerrInformes.h"
#include "core/clsMainFunctions.h"
#include "reports/ReportWindowCore.h"
#include "reports/clsAppHerramientas.h"
#include "core/WindowRegistry.h"
#include "ui_frmHerrInformes.h"

#include <QShowEvent>

namespace qv {

frmHerrInformes::frmHerrInformes(QWidget* parent) : QWidget(parent), ui(std::make_unique<Ui::frmHerrInformes>())
{
    ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    // Item data of the designed modules: 1 to 7, in list order.
    for (int i = 0; i < ui->cboModulos->count(); ++i) ui->cboModulos->setItemData(i, i + 1);
    // Done before the signal is connected, so clearing the initial choice does not run
    // cboModulos_Click.
    ui->cboModulos->setCurrentIndex(-1);
    connect(ui->cboModulos, &QComboBox::currentIndexChanged, this, [this] { reports::runGuarded([this] { cboModulos_Click(); }); });
    // On the selection, not the current row: a mouse click makes a row current before it selects it.
    connect(ui->List1, &QListWidget::itemSelectionChanged, this, [this] { reports::runGuarded([this] { List1_Click(); }); });
    connect(ui->cmdImprimir, &QPushButton::clicked, this, [this] { reports::runGuarded([this] { cmdImprimir_Click(); }); });
    connect(ui->cmdSalir, &QPushButton::clicked, this, [this] { close(); });
}

frmHerrInformes::~frmHerrInformes() = default;

void frmHerrInformes::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    // A show event arrives each time the window is shown; the flag keeps the skin and the clearing
    // to the first one.
    if (m_loaded) return;
    m_loaded = true;
    reports::applyUserSkin(this);
    ui->lblDescripcion->clear();
}

clsAppHerramientas& frmHerrInformes::catalogo()
{
    if (!m_catalogo) m_catalogo = std::make_unique<clsAppHerramientas>();
    return *m_catalogo;
}

void frmHerrInformes::cboModulos_Click()
{
    if (ui->cboModulos->currentIndex() < 0) return;
    m_modulo = MainFunctions().GetCboValor(ui->cboModulos);
    MainFunctions().llenaLst(ui->List1, QStringLiteral("getHerrInformesByModId"), QVariantList{m_modulo});
    ui->lblDescripcion->clear();
}

void frmHerrInformes::List1_Click()
{
    QListWidgetItem* item = ui->List1->currentItem();
    // The current row can exist without being selected, so both are checked before its id is used.
    if (!item || !item->isSelected()) {
        ui->lblDescripcion->clear();
        return;
    }
    ui->lblDescripcion->setText(catalogo().getDescripInforme(item->data(Qt::UserRole).toInt()));
}

void frmHerrInformes::cmdImprimir_Click()
{
    QListWidgetItem* item = ui->List1->currentItem();
    if (!item || !item->isSelected()) return;
    const QString file = catalogo().getArchivoInforme(item->data(Qt::UserRole).toInt());
    // The parameter is module, backslash, file: module 3 with file "x.rpt" gives "3\x.rpt".
    WindowRegistry::instance().open(QStringLiteral("frmAppShowReportAll"), false,
                                    {{"reporte", QString::number(m_modulo) + QLatin1Char('\\') + file}},
                                    WindowRegistry::Show::Modeless);
}

} // namespace qv
