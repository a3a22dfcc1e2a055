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
#include "login/clsSistema.h"
#include "login/clsUsuario.h"
#include "login/frmLogIn.h"
#include "migrations.h"
#include "shell/WindowRegistry.h"
#include "shell/modMenu.h"
#include "ui_frmMain.h"

#include <QApplication>
#include <QDate>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QMdiArea>
#include <QMenuBar>
#include <QSet>
#include <QSplitter>
#include <QStatusBar>

namespace qv {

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
                MsgBox(e.text(), vbCritical);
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
        MsgBox(e.text(), vbCritical);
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
    s.CANT_DECIMALES = number("CANT_DECIMALES");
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

    // Menu commands reach the dispatcher from now on; no module's menus yet.
    if (MainWindowHook().window == this) ClearModuleMenu();
    HookMainWindow(this, true);
    resetMenuTable();
}

void frmMain::selectModule(int module, QPushButton* button)
{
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
        MsgBox(e.text(), vbCritical);
    }
}

bool frmMain::tieneHijos(int idMenu)
{
    Recordset rs = CallProcedureRecordset(QStringLiteral("getHerrHijosMenu"), {idMenu});
    if (rs.RecordCount() == 0) return false;
    rs.MoveFirst();
    const QVariant v = rs.value(0);
    return !v.isNull() && v.toLongLong() != 0;
}

void frmMain::dibujaMenu(int intModulo, int intPadre, int& Rootvalue, QWidget* phwnd, bool isRoot, int& ItemValue,
                         int& ItemValueNivel2, int pNivel)
{
    std::vector<MenuEntry>& table = MenuTable();
    auto growTo = [](auto& v, int index) {
        if (int(v.size()) <= index) v.resize(index + 1);
    };
    Recordset rs = CallProcedureRecordset(QStringLiteral("getHerrMenuModuloPadre"),
                                          {intModulo, intPadre, CurrentUser().usuUsuarioId});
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

void frmMain::applySkin()
{
    applyUserSkin(this);
}

} // namespace qv
