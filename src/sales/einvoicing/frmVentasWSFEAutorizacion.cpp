/*
 * Obtains an access ticket from the tax agency for the certificate record chosen in a combo,
 * stores it and shows its parts. The first showing creates the agency client and fills the combo;
 * the button then runs the whole exchange in callws. There a ticket request is built, signed with
 * the record's certificate and key, posted, and the answer stored before it is displayed. The
 * client object carries the certificate, the key and the last call's outcome between these steps,
 * so their order matters.
 */
#include "sales/einvoicing/frmVentasWSFEAutorizacion.h"
#include "ui_frmVentasWSFEAutorizacion.h"

#include "core/WindowRegistry.h"
#include "core/MessageBox.h"
#include "core/clsMainFunctions.h"
#include "sales/einvoicing/clsAppWebServicesAFIP.h"

#include <QRandomGenerator>

namespace qv {

frmVentasWSFEAutorizacion::frmVentasWSFEAutorizacion(QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::frmVentasWSFEAutorizacion>())
{
    ui->setupUi(this);
    // Each opening starts afresh: the window is released when it closes.
    WindowRegistry::releaseOnClose(this);
    connect(ui->Command1, &QPushButton::clicked, this, [this] { runGuarded([&] { callws(); }); });
    connect(ui->cmdSalir, &QPushButton::clicked, this, &QDialog::reject);
}

// Defaulted here, where the generated Ui class is complete, because unique_ptr needs the full type
// to delete it.
frmVentasWSFEAutorizacion::~frmVentasWSFEAutorizacion() = default;

void frmVentasWSFEAutorizacion::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // A dialog gets a show event each time it is shown again; without the flag the combo would be
    // filled anew and the client replaced.
    if (m_loaded) return;
    m_loaded = true;
    runGuarded([&] { initForm(); });
}

void frmVentasWSFEAutorizacion::initForm()
{
    // callws uses this pointer without checking it, so it must exist before the button can be
    // clicked.
    m_afip = std::make_unique<clsAppWebServicesAFIP>();
    MainFunctions().llenacbo(ui->cboCert, QStringLiteral("getWSFECertificandos"));
    // Nothing to choose on a new database: say where records are made.
    ui->lblSinCertificados->setText(textoSinCertificados());
    ui->lblSinCertificados->setVisible(ui->cboCert->count() == 0);
}

void frmVentasWSFEAutorizacion::callws()
{
    if (ui->cboCert->count() == 0) {
        MsgBox(textoSinCertificados(), vbInformation);
        return;
    }
    if (!MainFunctions().ValidarCbo(ui->cboCert, QStringLiteral("Certificado"))) return;
    const int certId = ui->cboCert->currentData().toInt();
    // The unique id falls between 0 and 2147483646, so it also fits a signed 32-bit integer.
    const QString tra = clsAppWebServicesAFIP::loginTicketRequest(QDateTime::currentDateTimeUtc(),
                                                                  QRandomGenerator::system()->bounded(2147483647u));
    // Emptied first so that a record that loads nothing cannot be signed with the previous one's
    // pair.
    m_afip->cerCert.clear();
    m_afip->cerKey.clear();
    m_afip->loadCert(certId);
    QString error;
    QString cms = QString::fromLatin1(clsAppWebServicesAFIP::firmarTRA(tra.toUtf8(), m_afip->cerCert.toUtf8(),
                                                                       m_afip->cerKey.toUtf8(), &error));
    // The key stays in memory only for the signing step.
    m_afip->cerKey.fill(QLatin1Char(' '));
    m_afip->cerKey.clear();
    // Cleared before the outcome is known, so a failed attempt never leaves an earlier ticket on
    // screen.
    for (QLineEdit* t : {ui->txtOrigen, ui->txtDestino, ui->txtToken, ui->txtSign, ui->txtTimeGeneracion, ui->txtExpiracion})
        t->clear();
    if (cms.isEmpty()) {
        MsgBox(QStringLiteral("No se pudo firmar el pedido de acceso: ") + error, vbCritical);
        return;
    }
    const QString answer = m_afip->callLoginCms(cms);
    const bool guardado = m_afip->setTokenSing(answer, certId);
    // No answer at all (no network, the agency out of reach): why, and no field filled.
    if (!m_afip->oHttp.recibida) {
        MsgBox(m_afip->ERRDesc, vbInformation);
        return;
    }
    ui->txtOrigen->setText(clsAppWebServicesAFIP::getLoginCmsSource(answer));
    ui->txtDestino->setText(clsAppWebServicesAFIP::getLoginCmsDestination(answer));
    ui->txtToken->setText(clsAppWebServicesAFIP::getLoginCmsToken(answer));
    ui->txtSign->setText(clsAppWebServicesAFIP::getLoginCmsSign(answer));
    ui->txtTimeGeneracion->setText(clsAppWebServicesAFIP::getLoginCmsGenerationTime(answer));
    ui->txtExpiracion->setText(clsAppWebServicesAFIP::getLoginCmsExpirationTime(answer));
    // The fields above are filled even when nothing was stored; this message tells the two cases
    // apart.
    if (!guardado)
        MsgBox(QStringLiteral("No se obtuvo el ticket de acceso: ") + m_afip->ERRCode + QStringLiteral(" - ") + m_afip->ERRDesc,
               vbCritical);
}

} // namespace qv
