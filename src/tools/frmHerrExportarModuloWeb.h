#pragma once
#include "tools/ToolsForms.h"

#include <memory>

namespace Ui { class frmHerrExportarModuloWeb; }

namespace qv {

class clsAppStockProducto;
class WebQuoteFtp;

// "Exportar Datos Para WEB": the web shop brought up to date. Tab "Imágenes" (frame frmImagenes) exports every
// family picture of a selection into "STR_PATH_WEB"/IMG and uploads them by FTP to
// "STR_PATH_SERVER_IMG"; tab "Datos" dumps tables (as the report account), uploads the dumps by
// FTP to /exe/ and runs the shop's load script over SSH. Transfers and tools run on a worker
// thread with the buttons disabled; a failing step is shown naming it and stops what depends on
// it. SSH checks the server against the known-hosts file of Quelvorant.ini's [SSH] CONOCIDOS and
// logs in with [SSH] IDENTIDAD (a key), the agent, or the password "STR_PASS_SSH" via sshpass.
class frmHerrExportarModuloWeb : public ToolsDialog {
    Q_OBJECT
public:
    explicit frmHerrExportarModuloWeb(QWidget* parent = nullptr);
    ~frmHerrExportarModuloWeb() override;

protected:
    void initForm() override;
    // Refused while a step runs on the worker thread (it uses the window's objects).
    void closeEvent(QCloseEvent* e) override;
    void reject() override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    struct Ajustes {
        QString urlWeb, pathWeb, usrSsh, passFtp, serverFtp, userFtp, passSsh, portSsh, pathSrvExe, pathServerImg;
    };
    void elegirCategoria();
    void elegirSubCategoria();
    void exportarImagenes();
    void subirImagenes();
    void actualizarDatos();
    bool actualizarItem(int item, const QString& clave);
    void fila(const QString& clave, const QString& texto);
    void conectarFtp();
    void dump(const QString& archivo, const QStringList& tablas, const QString& where = {});
    void subir(const QString& local, const QString& remoto);
    void ssh(const QString& script);
    void ocupado(bool si);

    std::unique_ptr<Ui::frmHerrExportarModuloWeb> ui;
    std::unique_ptr<clsAppStockProducto> objProducto;
    std::unique_ptr<WebQuoteFtp> ftp;
    Ajustes m;
    bool m_ocupado = false;
};

} // namespace qv
