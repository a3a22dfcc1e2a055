#include "products/frmHerrMantenimiento.h"
#include "ui_frmHerrMantenimiento.h"
#include "core/Error.h"
#include "core/MessageBox.h"
#include "core/clsMainFunctions.h"
#include "products/ProductForms.h"
#include "core/WindowRegistry.h"

#include <QLineEdit>
#include <QPointer>

namespace qv {

namespace {
enum Button { New, Change, Delete };
} // namespace

frmHerrMantenimiento::frmHerrMantenimiento(QWidget* parent) : QDialog(parent)
{
    ui = std::make_unique<Ui::frmHerrMantenimiento>();
    ui->setupUi(this);
    // Each opening starts afresh: the window is released when it closes.
    WindowRegistry::releaseOnClose(this);
    const struct {
        QPushButton* button;
        Picture picture;
        std::function<void()> action;
    } buttons[] = {
        {ui->Command4, Picture::New, [this] { rubroButton(New); }},
        {ui->Command3, Picture::Change, [this] { rubroButton(Change); }},
        {ui->Command7, Picture::Delete, [this] { rubroButton(Delete); }},
        {ui->Command1, Picture::New, [this] { subCategoriaButton(New); }},
        {ui->Command5, Picture::Change, [this] { subCategoriaButton(Change); }},
        {ui->Command8, Picture::Delete, [this] { subCategoriaButton(Delete); }},
        {ui->Command2, Picture::New, [this] { clasificacionButton(New); }},
        {ui->Command6, Picture::Change, [this] { clasificacionButton(Change); }},
        {ui->Command9, Picture::Delete, [this] { clasificacionButton(Delete); }},
        {ui->Command12, Picture::New, [this] { marcaButton(New); }},
        {ui->Command11, Picture::Change, [this] { marcaButton(Change); }},
        {ui->Command10, Picture::Delete, [this] { marcaButton(Delete); }},
        {ui->Command15, Picture::New, [this] { lineaButton(New); }},
        {ui->Command14, Picture::Change, [this] { lineaButton(Change); }},
        {ui->Command13, Picture::Delete, [this] { lineaButton(Delete); }},
        {ui->Command16, Picture::New, [this] { depositoButton(New); }},
        {ui->Command17, Picture::Change, [this] { depositoButton(Change); }},
        {ui->Command18, Picture::Delete, [this] { depositoButton(Delete); }},
        {ui->Command24, Picture::New, [this] { motivoButton(0, 1); }},
        {ui->Command23, Picture::Change, [this] { motivoButton(0, 2); }},
        {ui->Command22, Picture::Delete, [this] { motivoButton(0, 3); }},
        {ui->Command21, Picture::New, [this] { motivoButton(1, 1); }},
        {ui->Command20, Picture::Change, [this] { motivoButton(1, 2); }},
        {ui->Command19, Picture::Delete, [this] { motivoButton(1, 3); }},
    };
    for (const auto& b : buttons) {
        setButtonPicture(b.button, b.picture);
        connect(b.button, &QPushButton::clicked, this, [action = b.action] { runAction(action); });
    }
    connect(ui->lstRubros, &QListWidget::currentRowChanged, this, [this] { runAction([this] { lstRubros_Click(); }); });
    connect(ui->lstCategorias, &QListWidget::currentRowChanged, this,
            [this] { runAction([this] { lstCategorias_Click(); }); });
    connect(ui->lstMarcas, &QListWidget::currentRowChanged, this, [this] { runAction([this] { lstMarcas_Click(); }); });
    connect(ui->cmdSalir, &QPushButton::clicked, this, &QDialog::close);
}

frmHerrMantenimiento::~frmHerrMantenimiento() = default;

void frmHerrMantenimiento::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (m_loaded) return;
    m_loaded = true;
    runAction([this] { initForm(); });
}

void frmHerrMantenimiento::fillSelectFirst(QListWidget* lst, const QString& procedure, const QVariant& params)
{
    MainFunctions().llenaLst(lst, procedure, params);
    if (lst->count() > 0) lst->setCurrentRow(0);
}

void frmHerrMantenimiento::initForm()
{
    applyUserSkin(this);
    m_obj = std::make_unique<clsAppStockProducto>();
    fillSelectFirst(ui->lstRubros, QStringLiteral("getCategorias"));
    fillSelectFirst(ui->lstMarcas, QStringLiteral("getMarcas"));
    fillMotivos(0);
    fillMotivos(1);
    fillSelectFirst(ui->lstDeposito, QStringLiteral("getStockDepositos"));
}

void frmHerrMantenimiento::fillMotivos(int kind)
{
    fillSelectFirst(kind == 0 ? ui->lstMotivosIngresos : ui->lstMotivosEgresos, QStringLiteral("getMotivosRemitosByTipo"),
                    QVariantList{kind});
}

void frmHerrMantenimiento::lstRubros_Click()
{
    if (ui->lstRubros->currentRow() < 0) {
        ui->lstCategorias->clear();
        ui->lstClasificacion->clear();
        return;
    }
    fillSelectFirst(ui->lstCategorias, QStringLiteral("getSubCategorias"), QVariantList{currentItemId(ui->lstRubros)});
    if (ui->lstCategorias->count() == 0) ui->lstClasificacion->clear();
}

void frmHerrMantenimiento::lstCategorias_Click()
{
    if (ui->lstCategorias->currentRow() < 0) return;
    fillSelectFirst(ui->lstClasificacion, QStringLiteral("getClasificacion"), QVariantList{currentItemId(ui->lstCategorias)});
}

void frmHerrMantenimiento::lstMarcas_Click()
{
    if (ui->lstMarcas->currentRow() < 0) {
        ui->lstUnidades->clear();
        return;
    }
    fillSelectFirst(ui->lstUnidades, QStringLiteral("getLineasByMarcaId"), QVariantList{currentItemId(ui->lstMarcas)});
}

void frmHerrMantenimiento::openDialog(const QString& className, const QList<WindowSetting>& settings,
                                      const std::function<void(QWidget*)>& prepare,
                                      const std::function<void(QWidget*)>& done)
{
    WindowRegistry& registry = WindowRegistry::instance();
    QPointer<QWidget> dlg = registry.create(className);
    if (!dlg) throw Error(-1, QStringLiteral("La ventana %1 no está disponible.").arg(className));
    dlg->setParent(this, dlg->windowFlags() | Qt::Dialog);
    WindowRegistry::applySettings(dlg, settings);
    if (prepare) prepare(dlg);
    registry.show(dlg, WindowRegistry::Show::Modal);
    if (dlg && done) done(dlg);
    delete dlg.data(); // closing a dialog discards it
}

bool frmHerrMantenimiento::confirmDelete(int check, const QString& refusal, const QString& question)
{
    if (check > 0) {
        infoBox(refusal);
        return false;
    }
    return MsgBox(question, vbYesNo) == vbYes;
}

void frmHerrMantenimiento::rubroButton(int which)
{
    const int pos = ui->lstRubros->currentRow();
    const int id = currentItemId(ui->lstRubros);
    switch (which) {
    case New:
        openDialog(QStringLiteral("frmHerrCargarRubro"), {{"vAccion", 1}});
        initForm();
        break;
    case Change:
        if (pos < 0) return infoBox(QStringLiteral("Seleccion un rubro para modificar"));
        openDialog(QStringLiteral("frmHerrCargarRubro"), {{"vAccion", 2}, {"intRubroId", id}});
        initForm();
        ui->lstRubros->setCurrentRow(pos);
        break;
    case Delete:
        if (pos < 0) return infoBox(QStringLiteral("Seleccion un rubro para eliminar"));
        if (!confirmDelete(m_obj->checkRubroDelete(id), QStringLiteral("No se puede eliminar el rubro, porque posee articulos cargados"),
                           QStringLiteral("Desea Eliminar este rubro?")))
            return;
        m_obj->deleteRubro(id);
        initForm();
        break;
    }
}

void frmHerrMantenimiento::subCategoriaButton(int which)
{
    const int rubroPos = ui->lstRubros->currentRow();
    const int pos = ui->lstCategorias->currentRow();
    const int id = currentItemId(ui->lstCategorias);
    switch (which) {
    case New:
        if (rubroPos < 0) return infoBox(QStringLiteral("Seleccione un rubro"));
        openDialog(QStringLiteral("frmHerrCargarCategoria"), {{"vAccion", 1}, {"intRubroId", rubroPos}});
        lstRubros_Click();
        ui->lstCategorias->setCurrentRow(pos);
        break;
    case Change:
        if (pos < 0) return infoBox(QStringLiteral("Seleccion un categoria para modificar"));
        openDialog(QStringLiteral("frmHerrCargarCategoria"), {{"vAccion", 2}, {"intRubroId", rubroPos}, {"intCateId", id}});
        initForm();
        ui->lstRubros->setCurrentRow(rubroPos);
        ui->lstCategorias->setCurrentRow(pos);
        break;
    case Delete:
        if (pos < 0) return infoBox(QStringLiteral("Seleccion una categoría para eliminar"));
        if (!confirmDelete(m_obj->checkSubCateDelete(id),
                           QStringLiteral("No se puede eliminar la categoría, porque posee articulos cargados"),
                           QStringLiteral("Desea Eliminar esta categoria?")))
            return;
        m_obj->deleteCategoria(id);
        initForm();
        ui->lstRubros->setCurrentRow(rubroPos);
        break;
    }
}

void frmHerrMantenimiento::clasificacionButton(int which)
{
    const int rubroPos = ui->lstRubros->currentRow();
    const int catePos = ui->lstCategorias->currentRow();
    const int pos = ui->lstClasificacion->currentRow();
    const int id = currentItemId(ui->lstClasificacion);
    if (which != Delete) {
        if (rubroPos < 0) return infoBox(QStringLiteral("Seleccione un rubro"));
        if (catePos < 0) return infoBox(QStringLiteral("Seleccione una categoria"));
    }
    switch (which) {
    case New:
        openDialog(QStringLiteral("frmHerrCargarClasificacion"),
                   {{"vAccion", 1}, {"intRubroId", rubroPos}, {"intCategoId", catePos}});
        lstCategorias_Click();
        ui->lstClasificacion->setCurrentRow(pos);
        break;
    case Change:
        if (pos < 0) return infoBox(QStringLiteral("Seleccione una clasificacion para poder editar"));
        openDialog(QStringLiteral("frmHerrCargarClasificacion"),
                   {{"vAccion", 2}, {"intRubroId", rubroPos}, {"intCategoId", catePos}, {"intClasifId", id}});
        lstCategorias_Click();
        ui->lstClasificacion->setCurrentRow(pos);
        break;
    case Delete:
        if (pos < 0) return infoBox(QStringLiteral("Seleccione una clasificacion para eliminar"));
        if (!confirmDelete(m_obj->checkClasifDelete(id),
                           QStringLiteral("No se puede eliminar la clasificacion, porque posee articulos cargados"),
                           QStringLiteral("Desea Eliminar esta clasificacion?")))
            return;
        m_obj->deleteClasificacion(id);
        initForm();
        ui->lstRubros->setCurrentRow(rubroPos);
        ui->lstCategorias->setCurrentRow(catePos);
        break;
    }
}

void frmHerrMantenimiento::marcaButton(int which)
{
    const int pos = ui->lstMarcas->currentRow();
    const int id = currentItemId(ui->lstMarcas);
    switch (which) {
    case New:
        openDialog(QStringLiteral("frmHerrCargarMarca"), {{"vAccion", 1}});
        fillSelectFirst(ui->lstMarcas, QStringLiteral("getMarcas"));
        break;
    case Change:
        if (pos < 0) return infoBox(QStringLiteral("Seleccione una marca para modificar"));
        openDialog(QStringLiteral("frmHerrCargarMarca"), {{"vAccion", 2}, {"intMarcaId", id}});
        initForm();
        ui->lstMarcas->setCurrentRow(pos);
        break;
    case Delete:
        if (pos < 0) return infoBox(QStringLiteral("Seleccione una marca para eliminar"));
        if (!confirmDelete(m_obj->checkMarcaDelete(id),
                           QStringLiteral("No se puede eliminar la marca, porque posee articulos cargados"),
                           QStringLiteral("Desea Eliminar esta marca?")))
            return;
        m_obj->deleteMarca(id);
        initForm();
        break;
    }
}

void frmHerrMantenimiento::lineaButton(int which)
{
    const int marcaPos = ui->lstMarcas->currentRow();
    const int marcaId = currentItemId(ui->lstMarcas);
    const int pos = ui->lstUnidades->currentRow();
    const int id = currentItemId(ui->lstUnidades);
    const auto refill = [this, marcaId] {
        fillSelectFirst(ui->lstUnidades, QStringLiteral("getLineasByMarcaId"), QVariantList{marcaId});
    };
    switch (which) {
    case New:
        if (marcaPos < 0) return;
        openDialog(QStringLiteral("frmHerrCargarUnidad"), {{"vAccion", 1}, {"intMarcaId", marcaId}});
        refill();
        break;
    case Change: {
        if (pos < 0) return infoBox(QStringLiteral("Seleccione una linea para modificar"));
        const QString text = ui->lstUnidades->currentItem()->text();
        openDialog(QStringLiteral("frmHerrCargarUnidad"), {{"vAccion", 2}, {"intMarcaId", marcaId}, {"intLineaId", id}},
                   [text](QWidget* dlg) {
                       if (auto* txt = dlg->findChild<QLineEdit*>(QStringLiteral("txtCategoria"))) txt->setText(text);
                   });
        refill();
        break;
    }
    case Delete:
        if (pos < 0) return infoBox(QStringLiteral("Seleccione una linea para eliminar"));
        if (!confirmDelete(m_obj->checkLineaDelete(id),
                           QStringLiteral("No se puede eliminar la linea porque posee articulos cargados"),
                           QStringLiteral("Desea Eliminar esta linea?")))
            return;
        m_obj->deleteLinea(id);
        initForm();
        ui->lstMarcas->setCurrentRow(marcaPos);
        break;
    }
}

void frmHerrMantenimiento::depositoButton(int which)
{
    const int pos = ui->lstDeposito->currentRow();
    const int id = currentItemId(ui->lstDeposito);
    switch (which) {
    case New:
        openDialog(QStringLiteral("frmHerrCargarDeposito"), {{"vAccion", 1}});
        fillSelectFirst(ui->lstDeposito, QStringLiteral("getStockDepositos"));
        break;
    case Change:
        if (pos < 0) return infoBox(QStringLiteral("Seleccione un depósito para modificar"));
        openDialog(QStringLiteral("frmHerrCargarDeposito"), {{"vAccion", 2}, {"intDepositoId", id}});
        initForm();
        ui->lstDeposito->setCurrentRow(pos);
        break;
    case Delete: {
        if (pos < 0) return infoBox(QStringLiteral("Seleccione un depósito para eliminar"));
        clsAppStockProducto obj;
        if (!confirmDelete(obj.checkDepositoDelete(id),
                           QStringLiteral("No se puede eliminar este depósito, posee articulos cargados"),
                           QStringLiteral("Desea Eliminar este depósito?")))
            return;
        obj.deleteDeposito(id);
        initForm();
        break;
    }
    }
}

void frmHerrMantenimiento::motivoButton(int kind, int vAccion)
{
    QListWidget* lst = kind == 0 ? ui->lstMotivosIngresos : ui->lstMotivosEgresos;
    const int id = currentItemId(lst);
    if (vAccion != 1 && lst->currentRow() < 0) return;
    static const char* const captions[2][3] = {
        {"Nuevo Motivo de Ingreso", "Modificar Motivo de Ingreso", "Eliminar Motivo de Ingreso"},
        {"Nuevo Motivo de Egreso", "Modificar Motivo de Egreso", "Eliminar Motivo de Egreso"}};
    QList<WindowSetting> settings{{"vAccion", vAccion}, {"motIngresoEgreso", kind}};
    if (vAccion != 1) settings.append({"motMotivoOtrosRemitoId", id});
    settings.append({"caption", QString::fromUtf8(captions[kind][vAccion - 1])});
    int newId = 0;
    openDialog(QStringLiteral("frmStockCargarMotivo"), settings, {},
               [&newId](QWidget* dlg) { newId = dlg->property("motMotivoOtrosRemitoId").toInt(); });
    switch (vAccion) {
    case 1:
        if (newId <= 0) return;
        MainFunctions().llenaLst(lst, QStringLiteral("getMotivosRemitosByTipo"), QVariantList{kind});
        MainFunctions().setListBox(lst, newId);
        break;
    case 2:
        MainFunctions().llenaLst(lst, QStringLiteral("getMotivosRemitosByTipo"), QVariantList{kind});
        MainFunctions().setListBox(lst, id);
        break;
    case 3:
        fillMotivos(kind);
        break;
    }
}

} // namespace qv
