#include "shell/frmMain.h"
#include "core/AppPaths.h"
#include "core/Currency.h"
#include "core/Error.h"
#include "core/MessageBox.h"
#include "core/Numbers.h"
#include "core/Session.h"
#include "core/clsMainFunctions.h"
#include "core/modConect.h"
#include "login/clsSistema.h"
#include "login/clsUsuario.h"
#include "login/frmLogIn.h"
#include "migrations.h"
#include "shell/WindowRegistry.h"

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

frmMain::frmMain(QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QStringLiteral("Quelvorant - Sistema de Gestión Comercial"));

    auto* central = new QWidget(this);
    auto* layout = new QHBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    Picture1 = new QWidget(central);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture2 = new QWidget(central);
    Picture2->setObjectName(QStringLiteral("Picture2"));
    m_mdi = new QMdiArea(central);
    m_mdi->setObjectName(QStringLiteral("mdiArea"));
    layout->addWidget(Picture1);
    layout->addWidget(m_mdi, 1);
    layout->addWidget(Picture2);
    setCentralWidget(central);
    WindowRegistry::instance().setMdiArea(m_mdi);

    QMenu* archivo = menuBar()->addMenu(QStringLiteral("&Archivo"));
    archivo->setObjectName(QStringLiteral("mnArchivo"));
    QAction* salir = archivo->addSeparator();
    salir->setObjectName(QStringLiteral("mnSalir"));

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
    resize(1024, 700);
}

frmMain::~frmMain() { delete m_sistema; }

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
}

void frmMain::applySkin()
{
    // Skins are Qt style sheets in the "Skins" folder next to the program.
    const QString skin = SessionSettings().UserSkin;
    if (skin.isEmpty()) return;
    QFile f(programPath(QStringLiteral("Skins/") + skin));
    if (f.open(QIODevice::ReadOnly)) setStyleSheet(QString::fromUtf8(f.readAll()));
}

} // namespace qv
