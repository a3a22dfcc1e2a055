#pragma once
#include <QWidget>
#include <memory>

namespace Ui {
class frmVentasCargarNotaPedidoMovil;
}

namespace qv {

class FolderLists;
class clsAppVentasNotaPedido;

// "Cargar desde dispositivo movil": lists the ".xml" order files of the mobile module's folder
// (system parameter "PATH_IMPORT_XML_MOBILE", or one the user browses to) and hands each to the
// server, which creates the orders; each file is then moved into "procesados" in the program's
// folder and the server's answer is listed. A file is checked before it is sent: its name must
// begin with an existing customer's id and "_", and it must be a well-formed, size-capped XML
// document without a document type declaration.
class frmVentasCargarNotaPedidoMovil : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString vPathFile MEMBER vPathFile)
public:
    explicit frmVentasCargarNotaPedidoMovil(QWidget* parent = nullptr);
    ~frmVentasCargarNotaPedidoMovil() override;

    QString vPathFile;

    Q_INVOKABLE void initForm();
    Q_INVOKABLE void cmdImport_Click();
    // The file's text, each line ending in CR LF; empty when it cannot be read.
    QString ArchivoLeer(const QString& path);

protected:
    void showEvent(QShowEvent* e) override;

private:
    // The result line of one file; false when the file must stay where it is.
    QString importarArchivo(const QString& folder, const QString& name, bool& mover);

    std::unique_ptr<Ui::frmVentasCargarNotaPedidoMovil> ui;
    std::unique_ptr<clsAppVentasNotaPedido> m_pedido;
    FolderLists* m_lists = nullptr;
    bool m_loaded = false;
};

} // namespace qv
