#pragma once
#include "tools/ToolsForms.h"

#include <memory>

namespace Ui { class frmHerrExportarModuloMovil; class frmHerrExportarModuloNetbook; }

namespace qv {

class clsAppHerramientas;

// "Exportar Datos": the master-data files of the mobile module (origin 1: products and
// customers) or of the netbook module (origin 3, or 2: brands, categories, units,
// sub-categories, classifications, customers, salesmen). Each status text is listed as its
// file is written, then "Finalizado..."; a failing writer stops the series with its message.
// Released when it closes, so each opening starts from the design caption.
class frmHerrExportarModuloMovil : public ToolsDialog {
    Q_OBJECT
public:
    explicit frmHerrExportarModuloMovil(QWidget* parent = nullptr);
    ~frmHerrExportarModuloMovil() override;

    Q_INVOKABLE void setOrigen(int origen) { m_origen = origen; }
    int getOrigen() const { return m_origen; }

protected:
    void initForm() override;

private:
    void exportar();

    std::unique_ptr<Ui::frmHerrExportarModuloMovil> ui;
    std::unique_ptr<clsAppHerramientas> objHerr;
    int m_origen = 0;
};

// "Exportar": the netbook module's eight files, the encrypted carriers file included, with no
// text on success ("Exportar Archivo de Datos"); "Exportar Imágenes" writes nothing.
class frmHerrExportarModuloNetbook : public ToolsDialog {
    Q_OBJECT
public:
    explicit frmHerrExportarModuloNetbook(QWidget* parent = nullptr);
    ~frmHerrExportarModuloNetbook() override;

protected:
    void initForm() override;

private:
    void exportar();

    std::unique_ptr<Ui::frmHerrExportarModuloNetbook> ui;
    std::unique_ptr<clsAppHerramientas> objHerr;
};

} // namespace qv
