#pragma once
#include "core/Currency.h"

#include <QWidget>
#include <memory>

namespace Ui {
class frmVentasImportarPedidosWeb;
}

namespace qv {

class WebQuoteFtp;
class ProgressDialog;

// "Generar Cotización desde WEB": fetches the web shop's quotation requests from its FTP server
// into the local folder of pending requests (a copy goes to the server's folder of processed
// requests and the original is deleted there), and answers a chosen request with a quotation
// sent by e-mail from the preview window; an answered request moves to the local folder of
// processed ones. Nothing is stored in the database. The FTP server's host is the
// installation's setting (Quelvorant.ini, [FTP] SERVIDOR, and optionally CA); its user and
// password are the system parameters "STR_USER_FTP" and "STR_PASS_FTP" (the latter served by
// the server only to the roles that may read it, and never shown).
class frmVentasImportarPedidosWeb : public QWidget {
    Q_OBJECT
    Q_PROPERTY(bool boolMailEnviado MEMBER boolMailEnviado)
public:
    explicit frmVentasImportarPedidosWeb(QWidget* parent = nullptr);
    ~frmVentasImportarPedidosWeb() override;

    bool boolMailEnviado = false;
    QString strPathProcesar, strPathProcesadas, strPathProcesarServer, strPathProcesadasServer;

    // The pieces of the quotation text (each line ends with CR LF). generaDetalleCotizacion
    // gives the empty text for a product that does not exist and otherwise adds its amount to
    // dblMontoRenglon.
    QString generaDetalleCotizacion(int intProdId, int intCant, Currency& dblMontoRenglon);
    QString generaEncabezadoMensaje(const QString& nombre, const QString& ciudad, const QString& comentario);
    QString generaPieMensaje();
    QString generaEncabezadoDetalle();
    void actualizarListas();

    Q_INVOKABLE void initForm();
    void Command1_Click(); // Conectar
    void Command7_Click(); // Desconectar
    void Command6_Click(); // Descargar
    void Command2_Click(); // >
    void Command3_Click(); // <
    void cmdProcesar_Click();

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void listarArchivosFTP(ProgressDialog& progreso);
    void setCursorEspera();
    void setCursorNormal();
    void mostrarTab(int index);
    void setConectado(bool conectado);
    // Moves folder-from/name into folder-to; a file of the same name already there is kept and the
    // moved one takes a numbered name. False after telling the user why.
    bool moverArchivo(const QString& desde, const QString& hacia, const QString& name);

    std::unique_ptr<Ui::frmVentasImportarPedidosWeb> ui;
    std::unique_ptr<WebQuoteFtp> m_ftp;
    bool m_loaded = false;
};

} // namespace qv
