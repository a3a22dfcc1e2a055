/*
 * Edits one group of movement types, choosing its members from a list that three option buttons
 * can filter. The filter works only for a new group; an existing one gets the unfiltered list with
 * its members marked.
 */
#include "cash/frmHerrGestionGruposMovimientos.h"
#include "ui_frmHerrGestionGruposMovimientos.h"

#include "cash/CashGroups.h"
#include "core/clsMainFunctions.h"

namespace qv {

frmHerrGestionGruposMovimientos::frmHerrGestionGruposMovimientos(QWidget* parent)
    : CashDialog(parent), ui(std::make_unique<Ui::frmHerrGestionGruposMovimientos>())
{
    ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    for (QRadioButton* o : {ui->Option1, ui->Option2, ui->Option3})
        connect(o, &QRadioButton::toggled, this, [this](bool on) { if (on && objCaja) runGuarded([this] { fillCandidates(); }); });
    connect(ui->cmdGuardar, &QPushButton::clicked, this, [this] { runGuarded([this] { save(); }); });
    connect(ui->cmdSalir, &QPushButton::clicked, this, &QWidget::close);
}

frmHerrGestionGruposMovimientos::~frmHerrGestionGruposMovimientos() = default;

void frmHerrGestionGruposMovimientos::fillCandidates()
{
    // Option2 gives 1, Option3 gives 0 and Option1 gives -1, which initForm() uses to start.
    const int filtro = ui->Option2->isChecked() ? 1 : ui->Option3->isChecked() ? 0 : -1;
    MainFunctions().llenaLst(ui->lstMotivos, QStringLiteral("getAllTipoMovimientoByTipos"), QVariantList{boolEgreso != 0 ? 1 : 0, filtro, -1});
    markableList(ui->lstMotivos);
}

void frmHerrGestionGruposMovimientos::initForm()
{
    objCaja = std::make_unique<clsAppCajaBancos>();
    {
        // objCaja exists by now, so without the blocker this would fill the list once more than
        // needed.
        const QSignalBlocker block(ui->Option1);
        ui->Option1->setChecked(true);
    }
    fillCandidates();
    if (GrupoID != 0) {
        markMembers(ui->lstMotivos, QStringLiteral("getMovimientosByGruposId"), GrupoID, QStringLiteral("tmoTipoMovimientoId"));
        // Another filter would refill the list, and fillCandidates() does not restore the members'
        // marks.
        ui->Option2->setEnabled(false);
        ui->Option3->setEnabled(false);
    }
    ui->txtGrupo->setText(strGrupo);
}

void frmHerrGestionGruposMovimientos::save()
{
    if (!MainFunctions().ValidarTxt(ui->txtGrupo, QStringLiteral("grupo"))) return;
    if (!acceptResult(objCaja->addEditGrupoMotivos(GrupoID, ui->txtGrupo->text(), ui->lstMotivos, boolEgreso != 0))) return;
    close();
}

} // namespace qv
