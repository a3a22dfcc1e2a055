#include "shell/frmMain.h"
#include "core/AppPaths.h"
#include "core/Currency.h"
#include "core/Error.h"
#include "core/MessageBox.h"
#include "core/Numbers.h"
#include "core/Session.h"
#include "core/Skin.h"
#include "core/clsMainFunctions.h"
#include "core/modConect.h"
#include "core/modConectErrors.h"
#include "login/clsSistema.h"
#include "login/clsUsuario.h"
#include "login/frmLogIn.h"
#include "migrations.h"
#include "shell/TaskBoardLists.h"
#include "core/WindowRegistry.h"
#include "core/WindowFit.h"
#include "shell/modMenu.h"
#include "ui_frmMain.h"

#include <QApplication>
#include <QTimer>
#include <QDate>
#include <QFile>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTime>
#include <QTreeWidget>
#include <QLocale>
#include <QMdiArea>
#include <QMenuBar>
#include <QSet>
#include <QSplitter>
#include <QStatusBar>

#include <map>

namespace qv {

struct frmMain::MenuRows {
    std::map<int, Recordset> byParent;
    std::map<int, bool> hasChildren;
    bool filling = true; // false once read: drawing asks the server nothing
};

frmMain::frmMain(QWidget* parent) : QMainWindow(parent), ui(std::make_unique<Ui::frmMain>())
{
    ui->setupUi(this);
    ui->mnSalir->setSeparator(true);
    WindowRegistry::instance().setMdiArea(ui->mdiArea);

    const std::pair<QPushButton*, int> buttons[] = {
        {ui->cmdClinetes, 1}, {ui->cmdProveedores, 2}, {ui->cmdVentas, 3}, {ui->cmdCompras, 4},
        {ui->cmdStock, 5},    {ui->cmdCajaBancos, 6},  {ui->cmdContabilidad, 7}, {ui->cmdHerramientas, 8},
    };
    for (const auto& [button, module] : buttons) {
        QPushButton* b = button;
        const int m = module;
        connect(b, &QPushButton::clicked, this, [this, b, m] {
            try {
                selectModule(m, b);
            } catch (const Error& e) {
                showFailure(e.number(), e.description());
            }
        });
    }

    // The status bar's three panels: the date, the user, the roles.
    auto* bar = new QStatusBar(this);
    bar->setObjectName(QStringLiteral("StatusBar1"));
    m_panelDate = new QLabel(bar);
    m_panelDate->setObjectName(QStringLiteral("lblPanelFecha"));
    m_panelUser = new QLabel(bar);
    m_panelUser->setObjectName(QStringLiteral("lblPanelUsuario"));
    m_panelRoles = new QLabel(bar);
    m_panelRoles->setObjectName(QStringLiteral("lblPanelRol"));
    bar->addWidget(m_panelDate);
    bar->addWidget(m_panelUser, 1);
    bar->addWidget(m_panelRoles, 1);
    setStatusBar(bar);

    // The task board lies behind the windows opened in the MDI area, on its background.
    ui->Picture2->setParent(ui->mdiArea->viewport());
    ui->Picture2->move(0, 0);
    ui->Picture2->lower();
    ui->Picture2->show();
    for (int i = 0; i < taskboard::kPanelCount; ++i) {
        const QString n = QString::number(i);
        m_frames[i] = ui->Picture2->findChild<QFrame*>(QStringLiteral("Frame1_") + n);
        m_titles[i] = ui->Picture2->findChild<QLabel*>(QStringLiteral("lbTitutloText_") + n);
        m_lists[i] = ui->Picture2->findChild<QTreeWidget*>(QStringLiteral("ListView1_") + n);
        m_frames[i]->hide();
        m_frames[i]->installEventFilter(this);
        m_titles[i]->installEventFilter(this);
        // A double click opens the row under the pointer, also when the first click activated
        // the window and its refresh rebuilt the rows in between (the list's own signal would
        // then be lost).
        m_lists[i]->viewport()->installEventFilter(this);
    }
    ui->mdiArea->viewport()->installEventFilter(this);
}

frmMain::~frmMain()
{
    if (MainWindowHook().window == this) {
        ClearModuleMenu();
        HookMainWindow(nullptr, false);
    }
    delete m_sistema;
}

QMdiArea* frmMain::mdiArea() const { return ui->mdiArea; }

bool frmMain::startup()
{
    m_sistema = new clsSistema;
    {
        frmLogIn login(this);
        login.exec();
        if (!login.LoginAccepted()) return false;
    }
    try {
        loadSession();
    } catch (const Error& e) {
        showError(e.number(), e.description()); // a lost server in words alone
        return false;
    }
    return true;
}

void frmMain::checkMigrations()
{
    Recordset rs = CallProcedureRecordset(QStringLiteral("getMigracionesAplicadas"));
    QSet<QString> applied;
    for (rs.MoveFirst(); !rs.eof(); rs.MoveNext()) applied.insert(rs.value(0).toString());
    QStringList missing;
    for (const QString& m : expectedMigrations())
        if (!applied.contains(m)) missing << m;
    if (!missing.isEmpty())
        throw Error(0, QStringLiteral("La base de datos no está actualizada para esta versión del programa "
                                      "(faltan %1 migraciones). Ejecute scripts/run o la actualización de la base.")
                           .arg(missing.size()));
}

void frmMain::loadSession()
{
    if (!m_sistema) m_sistema = new clsSistema;
    checkMigrations();
    const clsUsuario& user = CurrentUser();
    m_panelDate->setText(QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
    m_panelUser->setText(QStringLiteral("Usuario: ") + user.usuNomUsuario);
    m_panelRoles->setText(QStringLiteral("Rol: ") + user.usrRoles);

    clsMainFunctions& f = MainFunctions();
    SessionSettingsType& s = SessionSettings();
    auto text = [&](const char* name) { return f.getValorParametro(QString::fromLatin1(name)).toString(); };
    auto trimmed = [&](const char* name) { return text(name).trimmed(); };
    // Numbers and yes/no switches are stored as plain digits; 0 is no, any other number yes.
    auto number = [&](const char* name) { return CLng(f.getValorParametro(QString::fromLatin1(name))); };
    auto yesNo = [&](const char* name) { return CDbl(f.getValorParametro(QString::fromLatin1(name))) != 0; };

    s.CODIGO_MANUAL = yesNo("CODIGO_MANUAL");
    s.CANT_DECIMALES = f.getImporteDecimales(); // the server's rule: a missing parameter is 2, not 0
    s.MaxInvoiceLines = f.getCantRengFactura();
    s.DefaultDeposit = f.getGetDepositoByUser();
    s.DefaultCashBox = f.getGetCajaByUser();
    s.BOOL_REDONDEAR_PRECIOS_VENTA = yesNo("BOOL_REDONDEAR_PRECIOS_VENTA");
    s.BOOL_USA_CUOTAS = yesNo("BOOL_USA_CUOTAS");
    s.MinimumProfit = f.getRentaMinimaByUser();
    s.TOKEN = text("TOKEN");
    s.SIGN = text("SIGN");
    s.CUIT = text("CUIT");
    s.WSFEv1_URL = trimmed("WSFEv1_URL");
    s.WSFEv1_SOAPAction = trimmed("WSFEv1_SOAPAction");
    s.LoginCms_URL = trimmed("LoginCms_URL");
    s.LoginCms_SOAPAction = trimmed("LoginCms_SOAPAction");
    s.UltimoAutorizado_URL = trimmed("UltimoAutorizado_URL");
    s.UltimoAutorizado_SOAPAction = trimmed("UltimoAutorizado_SOAPAction");
    s.Consultar_URL = trimmed("Consultar_URL");
    s.Consultar_SOAPAcc = trimmed("Consultar_SOAPAcc");
    s.BOOL_CTACTE_FE = number("BOOL_CTACTE_FE");
    s.BOOL_AUTORIZACION = yesNo("BOOL_AUTORIZACION");
    s.ReportFolder = QStringLiteral("reportes") + QString::number(user.usuSucursal) + QLatin1Char('/');
    s.STR_LINEA1_REPORTE = trimmed("STR_LINEA1_REPORTE");
    s.STR_LINEA2_REPORTE = trimmed("STR_LINEA2_REPORTE");
    s.MONTO_MIN_PERCEP = Currency::fromVariant(f.getValorParametro(QStringLiteral("MONTO_MIN_PERCEP")));

    s.NumberFormat = QStringLiteral("###,###,##0.") + QString(qMax(0, s.CANT_DECIMALES), QLatin1Char('0'));

    s.UserSkin = f.getGetSkinByUser();
    applySkin();
    m_sistema->loadDepositos();
    setupTaskBoard();

    // Menu commands reach the dispatcher from now on; no module's menus yet.
    if (MainWindowHook().window == this) ClearModuleMenu();
    HookMainWindow(this, true);
    resetMenuTable();
}

void frmMain::selectModule(int module, QPushButton* button)
{
    // Everything the menus need is read first: an unreachable server leaves the menus shown
    // (the module's own, or the last one's) as they were, to be built when it answers again.
    m_menuRows = std::make_unique<MenuRows>();
    struct Release {
        std::unique_ptr<MenuRows>& rows;
        ~Release() { rows.reset(); }
    } release{m_menuRows};
    prefetchMenu(module, 0, 0);
    m_menuRows->filling = false;
    ClearModuleMenu();
    CurrentModule() = module;
    int root = 1, item = 0, item3 = 0;
    // The caption changes even when building fails half way: the menus built so far stay.
    struct Caption {
        frmMain* w;
        QString text;
        ~Caption() { w->setWindowTitle(QStringLiteral("Quelvorant - ") + text); }
    } caption{this, button->text()};
    dibujaMenu(module, 0, root, menuBar(), true, item, item3, 0);
    button->setFocus();
}

QAction* frmMain::addMenuItem(QWidget* parent, const QString& caption, int commandId)
{
    QAction* action = nullptr;
    if (auto* bar = qobject_cast<QMenuBar*>(parent)) action = bar->addAction(caption);
    else action = static_cast<QMenu*>(parent)->addAction(caption);
    connect(action, &QAction::triggered, this, [this, commandId] { onMenuCommand(commandId); });
    return action;
}

QMenu* frmMain::addMenuBranch(QWidget* parent, const QString& caption)
{
    auto* menu = new QMenu(caption, parent);
    if (auto* bar = qobject_cast<QMenuBar*>(parent)) bar->addMenu(menu);
    else static_cast<QMenu*>(parent)->addMenu(menu);
    return menu;
}

void frmMain::onMenuCommand(int commandId)
{
    // A failure while a window opens is shown here: nothing above the event loop would catch it.
    try {
        MainWindowProc(commandId);
    } catch (const Error& e) {
        showFailure(e.number(), e.description());
    }
}

void frmMain::showFailure(int number, const QString& description)
{
    // Closing the message activates this window before showError returns: that activation
    // must not ask the server again and bring a second message for the same press.
    const bool wasShowing = m_showingFailure;
    m_showingFailure = true;
    showError(number, description); // a lost server in words alone
    m_showingFailure = wasShowing;
    if (isConnectionLost(number)) m_failureShown.start();
}

void frmMain::prefetchMenu(int intModulo, int intPadre, int level)
{
    Recordset rs = CallProcedureRecordset(QStringLiteral("getHerrMenuModuloPadre"),
                                          {intModulo, intPadre, CurrentUser().usuUsuarioId});
    m_menuRows->byParent[intPadre] = rs;
    // dibujaMenu asks every entry of the three levels whether it has children, and draws the
    // children of the first two.
    for (rs.MoveFirst(); !rs.eof(); rs.MoveNext()) {
        const int menuId = rs.value(QStringLiteral("menMenuId")).toInt();
        if (tieneHijos(menuId) && level < 2) prefetchMenu(intModulo, menuId, level + 1);
    }
}

bool frmMain::tieneHijos(int idMenu)
{
    if (m_menuRows && !m_menuRows->filling) {
        const auto it = m_menuRows->hasChildren.find(idMenu);
        if (it != m_menuRows->hasChildren.end()) return it->second;
    }
    Recordset rs = CallProcedureRecordset(QStringLiteral("getHerrHijosMenu"), {idMenu});
    bool children = false;
    if (rs.RecordCount() > 0) {
        rs.MoveFirst();
        const QVariant v = rs.value(0);
        children = !v.isNull() && v.toLongLong() != 0;
    }
    if (m_menuRows) m_menuRows->hasChildren[idMenu] = children;
    return children;
}

void frmMain::dibujaMenu(int intModulo, int intPadre, int& Rootvalue, QWidget* phwnd, bool isRoot, int& ItemValue,
                         int& ItemValueNivel2, int pNivel)
{
    std::vector<MenuEntry>& table = MenuTable();
    auto growTo = [](auto& v, int index) {
        if (int(v.size()) <= index) v.resize(index + 1);
    };
    Recordset rs;
    if (m_menuRows && m_menuRows->byParent.count(intPadre)) rs = m_menuRows->byParent.at(intPadre);
    else rs = CallProcedureRecordset(QStringLiteral("getHerrMenuModuloPadre"), {intModulo, intPadre, CurrentUser().usuUsuarioId});
    for (rs.MoveFirst(); !rs.eof(); rs.MoveNext()) {
        const QString caption = rs.value(QStringLiteral("menNombreVisible")).toString().trimmed();
        const QString code = rs.value(QStringLiteral("menNombreCodigo")).toString().trimmed();
        const int menuId = rs.value(QStringLiteral("menMenuId")).toInt();
        // A third-level entry has no place for children: it stays a plain item.
        const bool children = tieneHijos(menuId) && !(!isRoot && pNivel == 1);
        if (children && isRoot) {
            growTo(table, Rootvalue);
            MenuEntry& e = table[Rootvalue];
            e = MenuEntry{true, {}, newMenuCommandId(), code};
            e.menu = addMenuBranch(phwnd, caption);
            int fresh = 0;
            dibujaMenu(intModulo, menuId, Rootvalue, e.menu, false, ItemValue, fresh, 0);
            ++Rootvalue;
            ItemValue = 0;
            ItemValueNivel2 = 0;
        } else if (children) {
            growTo(table[Rootvalue].children, ItemValue);
            MenuEntryNivel2& e = table[Rootvalue].children[ItemValue];
            e = MenuEntryNivel2{true, {}, code, newMenuCommandId()};
            e.menu = addMenuBranch(phwnd, caption);
            int fresh = 0;
            dibujaMenu(intModulo, menuId, Rootvalue, e.menu, false, ItemValue, fresh, 1);
            ++ItemValue;
            ItemValueNivel2 = 0;
        } else if (isRoot) {
            ItemValue = 0;
            growTo(table, Rootvalue);
            MenuEntry& e = table[Rootvalue];
            e = MenuEntry{false, {}, newMenuCommandId(), code};
            e.action = addMenuItem(phwnd, caption, e.commandId);
            ++Rootvalue;
        } else if (pNivel == 0) {
            growTo(table[Rootvalue].children, ItemValue);
            MenuEntryNivel2& e = table[Rootvalue].children[ItemValue];
            e = MenuEntryNivel2{false, {}, code, newMenuCommandId()};
            e.action = addMenuItem(phwnd, caption, e.commandId);
            ++ItemValue;
        } else {
            MenuEntryNivel2& parent = table[Rootvalue].children[ItemValue];
            growTo(parent.children, ItemValueNivel2);
            MenuEntryNivel3& e = parent.children[ItemValueNivel2];
            e = MenuEntryNivel3{code, newMenuCommandId()};
            e.action = addMenuItem(phwnd, caption, e.commandId);
            ++ItemValueNivel2;
        }
    }
}

// --- Task board ---------------------------------------------------------------------------------
// Positions and sizes are reckoned in twips, as the board's rules give them, and shown in pixels.
namespace {
constexpr int kTwips = 15;
constexpr int kClosedPanel = 350;
// The open panel's height by the rule leaves no room for its list from 18 panels listed on; the
// open panel then takes the room the closed panels leave in the window, at least 600.
constexpr int kSmallestOpenPanel = 600;
} // namespace

void frmMain::setupTaskBoard()
{
    for (int i = 0; i < taskboard::kPanelCount; ++i) taskboard::setList(i, m_lists[i]);
    int user = CurrentUser().usuUsuarioId;
    AplicarTaskBoard(user);
    m_intactualtask = 0;
    m_boardReady = true;
    MDIForm_Resize();
    // Laid out once the window is up, even where no activation follows (a desktop without a
    // window manager): otherwise the panels would lie on top of each other.
    QTimer::singleShot(0, this, [this] {
        if (!m_refreshing) Frame1_DblClick(m_intactualtask);
    });
}

void frmMain::AplicarTaskBoard(int& intUserId)
{
    m_taskRows = 1;
    Recordset rs = CallProcedureRecordset(QStringLiteral("getUserTaskBoardByUserId"), {intUserId});
    for (rs.MoveFirst(); !rs.eof(); rs.MoveNext()) {
        const int i = CLng(rs.value(0));
        // A row that names no panel of this board is counted and otherwise ignored.
        if (i >= 0 && i < taskboard::kPanelCount) m_frames[i]->setVisible(true);
        ++m_taskRows;
    }
}

void frmMain::MDIForm_Resize()
{
    if (!m_frames[0]) return; // still being built
    const int containerTw = qMax(0, width() * kTwips - ui->Picture1->width() * kTwips - 200);
    const int w = qMax(0, containerTw - 300);
    ui->Picture2->resize(containerTw / kTwips, qMax(ui->mdiArea->viewport()->height(), ui->Picture2->height()));
    for (int i = 0; i < taskboard::kPanelCount; ++i) {
        if (m_frames[i]->isHidden()) continue;
        m_frames[i]->resize((w + 100) / kTwips, m_frames[i]->height());
        m_titles[i]->resize(qMax(0, (w + 100) / kTwips - 4), m_titles[i]->height());
        m_lists[i]->resize(w / kTwips, m_lists[i]->height());
    }
}

void frmMain::MDIForm_Activate()
{
    if (!m_boardReady || m_refreshing || m_showingFailure) return;
    // Closing the message of a failed refresh activates the window again: that activation does
    // not retry at once, or an unreachable server would bring the message back for ever.
    if (m_failureShown.isValid() && m_failureShown.elapsed() < 1000) return;
    m_failureShown.invalidate();
    Frame1_DblClick(m_intactualtask);
}

void frmMain::Frame1_DblClick(int Index)
{
    m_intactualtask = Index;
    int top = 0;
    int bottom = 0;
    int shown = 0;
    for (int i = 0; i < taskboard::kPanelCount; ++i) shown += m_frames[i]->isHidden() ? 0 : 1;
    const int room = ui->mdiArea->viewport()->height() * kTwips - kClosedPanel * (shown - 1);
    for (int i = 0; i < taskboard::kPanelCount; ++i) {
        if (m_frames[i]->isHidden()) continue;
        int height = kClosedPanel;
        if (i == Index) {
            refreshPanel(i);
            height = m_taskRows - 1 < 18 ? 6000 - 300 * m_taskRows : qMax(room, kSmallestOpenPanel);
            m_lists[i]->resize(m_lists[i]->width(), (height - 500) / kTwips);
        }
        m_frames[i]->setGeometry(m_frames[i]->x(), top / kTwips, m_frames[i]->width(), height / kTwips);
        top += height;
        bottom = top / kTwips;
    }
    if (ui->Picture2->height() < bottom) ui->Picture2->resize(ui->Picture2->width(), bottom);
}

void frmMain::refreshPanel(int Index)
{
    QTreeWidget* list = m_lists[Index];
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_refreshing = true;
    try {
        // Panels 16 and 17 are the user's own; 3 and 9 everybody's.
        const int user = (Index == 16 || Index == 17 || Index == 18) ? CurrentUser().usuUsuarioId
                         : (Index == 3 || Index == 9)                ? 0
                                                                     : 1;
        list->setUpdatesEnabled(false);
        taskboard::actualizaLista(Index, user, list);
        list->setUpdatesEnabled(true);
        m_titles[Index]->setText(taskboard::panelTitle(Index));
        if (m_intSelectedItem != 0 && m_intSelectedItem <= list->topLevelItemCount()) {
            QTreeWidgetItem* item = list->topLevelItem(m_intSelectedItem - 1);
            list->setCurrentItem(item);
            list->scrollToItem(item);
        }
    } catch (const Error& e) {
        // The board stays usable: the list keeps its last rows, its title says they are not
        // current, and the error is shown.
        list->setUpdatesEnabled(true);
        m_titles[Index]->setText(taskboard::panelTitle(Index) + QStringLiteral(" - NO SE PUDO ACTUALIZAR (")
                                 + QTime::currentTime().toString(QStringLiteral("HH:mm")) + QLatin1Char(')'));
        QApplication::restoreOverrideCursor();
        showError(e.number(), e.description()); // a lost server in words alone
        m_failureShown.start();
        m_refreshing = false;
        return;
    }
    QApplication::restoreOverrideCursor();
    m_refreshing = false;
}

void frmMain::ListView1_DblClick(int Index)
{
    if (Index < 0 || Index >= taskboard::kPanelCount) return;
    QTreeWidget* list = m_lists[Index];
    if (list->topLevelItemCount() == 0) return;
    const QList<QTreeWidgetItem*> selected = list->selectedItems();
    if (selected.isEmpty()) return;
    QTreeWidgetItem* item = selected.first();
    const QStringList part = ListViewItemKey(item).split(QLatin1Char('-'));
    m_intSelectedItem = list->indexOfTopLevelItem(item) + 1;
    auto id = [&](int n) { return part.value(n).trimmed().toInt(); };
    auto text = [&](int n) { return part.value(n); };

    try {
        // The board opens only what the user's menus open: a document's report prints and
        // issues it.
        const QStringList menus = taskboard::menusOfAction(Index, text(0).trimmed());
        if (!menus.isEmpty()) {
            const Recordset rs = CallProcedureRecordset(QStringLiteral("getSesionTieneMenu"), {menus.join(QLatin1Char(','))});
            if (rs.RecordCount() == 0 || CLng(rs.value(0)) == 0) {
                MsgBox(QStringLiteral("Su usuario no tiene permiso para abrir este documento."), vbExclamation);
                return;
            }
        }
        switch (Index) {
        case 0:
        case 15: {
            // An invoice, debit note or credit note: its report, by kind and invoice type.
            const int type = id(2);
            QList<WindowSetting> s{{"pasarParametros", id(1)}, {"strTipoDoc", type}};
            const QString kind = text(0).trimmed();
            if (kind == QLatin1String("FV")) {
                s << WindowSetting{"strDocumento", 1};
                if (type == 1) s << WindowSetting{"strReportName", QStringLiteral("rptVentasFactura.rpt")};
                else if (type == 2) s << WindowSetting{"strReportName", QStringLiteral("rptVentasFacturaB.rpt")};
                else if (type == 4) s << WindowSetting{"strReportName", QStringLiteral("rptVentasFacturaX.rpt")};
                // Another letter (C, M, E) by its type's VAT-per-line flag, as the invoice windows choose.
                else s << WindowSetting{"strReportName", MainFunctions().getIvaEnFactura(type) ? QStringLiteral("rptVentasFactura.rpt") : QStringLiteral("rptVentasFacturaB.rpt")};
            } else if (kind == QLatin1String("ND")) {
                s << WindowSetting{"strDocumento", 2} << WindowSetting{"strReportName", QStringLiteral("rptVentasNotaDebito.rpt")};
            } else if (kind == QLatin1String("NC")) {
                s << WindowSetting{"strDocumento", 3};
                if (type == 1) s << WindowSetting{"strReportName", QStringLiteral("rptVentasNotaCredito.rpt")};
                else if (type == 2) s << WindowSetting{"strReportName", QStringLiteral("rptVentasNotaCreditoB.rpt")};
                else if (type == 4) s << WindowSetting{"strReportName", QStringLiteral("rptVentasNotaCreditoX.rpt")};
                else s << WindowSetting{"strReportName", MainFunctions().getIvaEnFactura(type) ? QStringLiteral("rptVentasNotaCredito.rpt") : QStringLiteral("rptVentasNotaCreditoB.rpt")};
            }
            s << WindowSetting{"strFormCaption", QStringLiteral("Factura de Venta")}
              << WindowSetting{"cmdTemp", true, WindowSetting::ShowControl};
            openBoardReport(s, true);
            break;
        }
        case 3:
        case 16: {
            // A sales order or a stockpile delivery note.
            QList<WindowSetting> s{{"pasarParametros", id(1)}};
            bool hidePrint = false;
            if (text(0) == QLatin1String("NV")) {
                s << WindowSetting{"strReportName", QStringLiteral("rptVentasOrdenDeVenta.rpt")}
                  << WindowSetting{"strDocumento", 4} << WindowSetting{"strFormCaption", QStringLiteral("Nota de Pedido")}
                  << WindowSetting{"cmdImprimir", true, WindowSetting::ShowControl};
                hidePrint = true;
            } else if (text(0) == QLatin1String("AC")) {
                s << WindowSetting{"strReportName", QStringLiteral("rptVentasRemitoAcopio.rpt")}
                  << WindowSetting{"strTipoDoc", id(2)} << WindowSetting{"strDocumento", 21}
                  << WindowSetting{"strFormCaption", QStringLiteral("Remito Acopio")}
                  << WindowSetting{"cmdNotaCompraCerrar", true, WindowSetting::ShowControl};
            }
            openBoardReport(s, hidePrint);
            break;
        }
        case 9:
        case 17:
            openBoardReport({{"pasarParametros", id(1)},
                             {"strReportName", QStringLiteral("rptVentasPresupuestoVentaDetallado.rpt")},
                             {"strDocumento", 12},
                             {"strFormCaption", QStringLiteral("Presupuesto")}},
                            false);
            break;
        case 18:
            openBoardReport({{"pasarParametros", id(1)}, {"strReportName", QStringLiteral("rptCompraPreOrdenDeCompra.rpt")}},
                            false);
            break;
        case 5:
            openBoardWindow(QStringLiteral("frmVentasCargarFacturaAutorizar"), true, {{"ClienteID", id(3)}}, true);
            break;
        case 6:
            openBoardWindow(QStringLiteral("frmVentasCargarPresupuestoAutorizar"), true, {{"FacturaId", id(1)}}, true);
            break;
        case 8:
            openBoardWindow(QStringLiteral("frmVentasAutorizar"), false,
                            {{"vDoc", text(0)}, {"vDocumentoID", id(1)}, {"ClienteID", id(2)}}, false);
            break;
        default:
            break; // the other panels only remember the position
        }
    } catch (const Error& e) {
        showFailure(e.number(), e.description());
    }
}

// A fresh report window, released when it closes, shown modally. hidePrintButton takes the
// viewer's own print button away (the window's buttons print the document).
void frmMain::openBoardReport(const QList<WindowSetting>& settings, bool hidePrintButton)
{
    const QString cls = QStringLiteral("frmAppShowReportById");
    WindowRegistry& reg = WindowRegistry::instance();
    QWidget* w = reg.create(cls);
    if (!w) return;
    w->setAttribute(Qt::WA_DeleteOnClose);
    try {
        WindowRegistry::applySettings(w, settings);
    } catch (...) {
        delete w;
        throw;
    }
    if (hidePrintButton)
        if (QObject* viewer = w->findChild<QObject*>(QStringLiteral("crViewer")))
            viewer->setProperty("EnablePrintButton", false);
    reg.show(w, WindowRegistry::Show::Modal);
}

void frmMain::openBoardWindow(const QString& className, bool sharedInstance, const QList<WindowSetting>& settings,
                              bool modal)
{
    WindowRegistry& reg = WindowRegistry::instance();
    reg.open(className, sharedInstance, settings, modal ? WindowRegistry::Show::Modal : WindowRegistry::Show::Modeless);
}

void frmMain::changeEvent(QEvent* e)
{
    QMainWindow::changeEvent(e);
    if (e->type() == QEvent::ActivationChange && isActiveWindow()) MDIForm_Activate();
}

void frmMain::showEvent(QShowEvent* e)
{
    QMainWindow::showEvent(e);
    // The program opens maximised, filling the screen also where no window manager does it.
    fillScreenWhenMaximised(this);
}

void frmMain::resizeEvent(QResizeEvent* e)
{
    QMainWindow::resizeEvent(e);
    MDIForm_Resize();
}

bool frmMain::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() == QEvent::MouseButtonDblClick || e->type() == QEvent::MouseButtonPress) {
        // A click on a closed band opens it; a double click on any band refreshes it.
        for (int i = 0; i < taskboard::kPanelCount; ++i)
            if (watched == m_frames[i] || watched == m_titles[i]) {
                if (e->type() == QEvent::MouseButtonDblClick || i != m_intactualtask) Frame1_DblClick(i);
                return true;
            }
    }
    if (e->type() == QEvent::MouseButtonDblClick) {
        for (int i = 0; i < taskboard::kPanelCount; ++i)
            if (watched == m_lists[i]->viewport()) {
                auto* me = static_cast<QMouseEvent*>(e);
                if (me->button() != Qt::LeftButton) return false;
                if (QTreeWidgetItem* item = m_lists[i]->itemAt(me->position().toPoint())) {
                    m_lists[i]->setCurrentItem(item);
                    ListView1_DblClick(i);
                }
                return true;
            }
    }
    if (e->type() == QEvent::Resize && watched == ui->mdiArea->viewport()) {
        MDIForm_Resize();
    }
    return QMainWindow::eventFilter(watched, e);
}

void frmMain::applySkin()
{
    applyUserSkin(this);
}

} // namespace qv
