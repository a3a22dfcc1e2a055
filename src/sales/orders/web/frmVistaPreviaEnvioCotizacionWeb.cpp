/*
 * Shows one prepared quotation and mails it together with the user's answer. The opener has to
 * fill the string properties before the first show, because initForm copies them into the widgets
 * once, on that show. cmdGuardar_Click then builds the body, sends it inside a progress dialog,
 * reports the outcome through the opener's boolMailEnviado property and closes the window whether
 * or not the e-mail went out.
 */
#include "sales/orders/web/frmVistaPreviaEnvioCotizacionWeb.h"
#include "ui_frmVistaPreviaEnvioCotizacionWeb.h"

#include "core/AppPaths.h"
#include "core/MessageBox.h"
#include "core/ProgressDialog.h"
#include "core/Skin.h"
#include "sales/orders/web/WebQuotationRequest.h"
#include "core/WebQuotePeers.h"

#include <QCloseEvent>

namespace qv {

frmVistaPreviaEnvioCotizacionWeb::frmVistaPreviaEnvioCotizacionWeb(QWidget* parent)
    : QWidget(parent), ui(std::make_unique<Ui::frmVistaPreviaEnvioCotizacionWeb>())
{
    ui->setupUi(this);
    connect(ui->cmdGuardar, &QPushButton::clicked, this, [this] { runGuarded([this] { cmdGuardar_Click(); }); });
    // Leaves without sending, as the close box does: the request stays pending.
    connect(ui->cmdSalir, &QPushButton::clicked, this, &QWidget::close);
}

frmVistaPreviaEnvioCotizacionWeb::~frmVistaPreviaEnvioCotizacionWeb() = default;

void frmVistaPreviaEnvioCotizacionWeb::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    // Qt calls showEvent again whenever the window reappears; without the flag initForm would run
    // again and clear the answer typed so far.
    if (m_loaded) return;
    m_loaded = true;
    runGuarded([this] { initForm(); });
}

void frmVistaPreviaEnvioCotizacionWeb::closeEvent(QCloseEvent* e)
{
    if (ProgressDialog::isBusy(this)) {
        e->ignore();
        return;
    }
    QWidget::closeEvent(e);
}

void frmVistaPreviaEnvioCotizacionWeb::initForm()
{
    applyUserSkin(this);
    ui->txtConsulta->setPlainText(strConsulta);
    ui->txtCotizacion->setPlainText(strMensajeEncabezado + strCotizacion);
    ui->lbNombre->setText(strDestinatario);
    ui->lbEmail->setText(strEmail);
    ui->txtRespuesta->clear();
}

void frmVistaPreviaEnvioCotizacionWeb::setMailEnviado(bool enviado)
{
    // frmOrigen is a QPointer, so it reads as null once the opener is destroyed and the outcome is
    // then dropped.
    if (frmOrigen) frmOrigen->setProperty("boolMailEnviado", enviado);
}

void frmVistaPreviaEnvioCotizacionWeb::cmdGuardar_Click()
{
    const QString body = webquote::cuerpoCorreo(strMensajeEncabezado, ui->txtConsulta->toPlainText(),
                                                ui->txtRespuesta->toPlainText(), strCotizacion);
    const QuoteMailer mailer(MailSettings::fromIni(programPath(QStringLiteral("Quelvorant.ini"))));
    bool enviado = false;
    int numero = 0;
    QString error;
    {
        ProgressDialog progreso(this, QStringLiteral("Enviando la cotización..."));
        // No active dialog means no sending: the window stays open and the opener's flag keeps its
        // value.
        if (!progreso.isActive()) return;
        progreso.run([&] { enviado = mailer.send(strEmail, QStringLiteral("Cotización Brami-Lon SRL"), body, &numero, &error); });
    }
    setMailEnviado(enviado);
    if (!enviado) MsgBox(QStringLiteral("Error en envio: %1\r\n%2").arg(numero).arg(error), vbOKOnly);
    close();
}

} // namespace qv
