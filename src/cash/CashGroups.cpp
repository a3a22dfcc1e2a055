#include "cash/CashGroups.h"
#include "cash/CashForms.h"
#include "cash/clsAppCajaBancos.h"
#include "core/Numbers.h"
#include "core/clsMainFunctions.h"
#include "core/modConect.h"
#include "core/WindowRegistry.h"

#include <QListWidget>
#include <QPushButton>
#include <QSet>

namespace qv {

GroupListController::GroupListController(QWidget* window, GroupListSpec spec, QListWidget* lstTrue, QListWidget* lstFalse)
    : m_window(window), m_spec(std::move(spec)), m_true(lstTrue), m_false(lstFalse)
{
    QObject::connect(m_true, &QListWidget::itemDoubleClicked, m_window, [this] { runGuarded([this] { edit(true); }); });
    QObject::connect(m_false, &QListWidget::itemDoubleClicked, m_window, [this] { runGuarded([this] { edit(false); }); });
}

void GroupListController::connectButtons(QPushButton* newTrue, QPushButton* newFalse, QPushButton* editTrue, QPushButton* editFalse,
                                         QPushButton* delTrue, QPushButton* delFalse)
{
    auto on = [this](QPushButton* b, std::function<void()> fn) { QObject::connect(b, &QPushButton::clicked, m_window, [fn] { runGuarded(fn); }); };
    on(newTrue, [this] { openNew(true); });
    on(newFalse, [this] { openNew(false); });
    on(editTrue, [this] { edit(true); });
    on(editFalse, [this] { edit(false); });
    on(delTrue, [this] { remove(true); });
    on(delFalse, [this] { remove(false); });
}

void GroupListController::reload()
{
    for (auto [lst, arg] : {std::pair{m_true, 1}, std::pair{m_false, 0}}) {
        MainFunctions().llenaLst(lst, m_spec.listProcedure, QVariant(QVariantList{arg}));
        if (lst->count() > 0) lst->setCurrentRow(0);
    }
}

void GroupListController::openNew(bool kind)
{
    WindowRegistry::instance().open(m_spec.editorClass, false, {{"boolEgreso", kind ? -1 : 0}, {"GrupoID", 0}, {"strGrupo", QString()}},
                                    WindowRegistry::Show::Modal);
    reload();
}

void GroupListController::edit(bool kind)
{
    QListWidget* lst = kind ? m_true : m_false;
    const int row = lst->currentRow();
    if (row < 0) return;
    strGrupo = lst->item(row)->text();
    WindowRegistry::instance().open(m_spec.editorClass, false,
                                    {{"SetEgreso", kind ? -1 : 0}, {"strGrupo", strGrupo}, {"SetGrupoID", lst->item(row)->data(Qt::UserRole).toInt()}},
                                    WindowRegistry::Show::Modal);
    reload();
    strGrupo.clear();
    lst->setCurrentRow(row < lst->count() ? row : -1);
}

void GroupListController::remove(bool kind)
{
    QListWidget* lst = kind ? m_true : m_false;
    if (lst->currentRow() >= 0) {
        clsAppCajaBancos obj;
        const int id = lst->currentItem()->data(Qt::UserRole).toInt();
        acceptResult(m_spec.boxes ? obj.delGrupoCajas(id) : obj.delGrupoTipoMovimientos(id));
    }
    reload();
}

// Each candidate carries a check box: the checked ones are the group's members.
void markableList(QListWidget* lst)
{
    for (int i = 0; i < lst->count(); ++i) {
        QListWidgetItem* it = lst->item(i);
        it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
        it->setCheckState(Qt::Unchecked);
    }
}

void markMembers(QListWidget* lst, const QString& procedure, int grupoId, const QString& field)
{
    Recordset rs = CallProcedureRecordset(procedure, {grupoId});
    QSet<int> members;
    for (rs.MoveFirst(); !rs.eof(); rs.MoveNext()) members.insert(CLng(rs[field]));
    for (int i = 0; i < lst->count(); ++i)
        if (members.contains(lst->item(i)->data(Qt::UserRole).toInt())) lst->item(i)->setCheckState(Qt::Checked);
}

} // namespace qv
