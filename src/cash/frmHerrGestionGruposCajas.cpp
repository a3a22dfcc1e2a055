/*
 * Edits one group of cash boxes or bank accounts as a name and a list of marked candidates.
 * initForm() fills the list by boolEgreso and then marks the current members; save() passes the
 * whole list to addEditGrupoCajas(), which gets GrupoID 0 for a new group.
 */
#include "cash/frmHerrGestionGruposCajas.h"
#include "ui_frmHerrGestionGruposCajas.h"

#include "cash/CashGroups.h"
#include "core/clsMainFunctions.h"

namespace qv {

frmHerrGestionGruposCajas::frmHerrGestionGruposCajas(QWidget* parent)
    : CashDialog(parent), ui(std::make_unique<Ui::frmHerrGestionGruposCajas>())
{
    ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    connect(ui->cmdGuardar, &QPushButton::clicked, this, [this] { runGuarded([this] { save(); }); });
    // "Cancelar" leaves without saving, as "Salir" does.
    connect(ui->cmdLimpiar, &QPushButton::clicked, this, &QWidget::close);
    connect(ui->cmdSalir, &QPushButton::clicked, this, &QWidget::close);
}

frmHerrGestionGruposCajas::~frmHerrGestionGruposCajas() = default;

void frmHerrGestionGruposCajas::fillCandidates()
{
    // Any non-zero boolEgreso is passed as 1, the same reading that save() uses.
    MainFunctions().llenaLst(ui->lstMotivos, QStringLiteral("getAllCajaBancoByTipo"), QVariantList{boolEgreso != 0 ? 1 : 0});
    markableList(ui->lstMotivos);
}

void frmHerrGestionGruposCajas::initForm()
{
    objCaja = std::make_unique<clsAppCajaBancos>();
    fillCandidates();
    // Marks go onto rows already in the list, so this must follow fillCandidates().
    if (GrupoID != 0) markMembers(ui->lstMotivos, QStringLiteral("getCajasByGruposId"), GrupoID, QStringLiteral("cajCajaId"));
    ui->txtGrupo->setText(strGrupo);
}

void frmHerrGestionGruposCajas::save()
{
    if (!MainFunctions().ValidarTxt(ui->txtGrupo, QStringLiteral("grupo"))) return;
    // A refused result keeps the window open with its marks.
    if (!acceptResult(objCaja->addEditGrupoCajas(GrupoID, ui->txtGrupo->text(), ui->lstMotivos, boolEgreso != 0))) return;
    close();
}

} // namespace qv
