#pragma once
#include <QString>

class QTableView;

namespace qv {

// The information-regime exports of the tax agency: each of the four procedures returns the
// lines of one file, every field already as text of its final width; the grid shows them and
// exportFile writes one line per row, the fields joined with nothing between them.
class clsAppExport {
public:
    // Each fills a new in-memory table from its procedure (no arguments) and binds the grid.
    void regimenVenta(QTableView* grid);
    void regimenVentaDetalle(QTableView* grid);
    void regimenCompra(QTableView* grid);
    void regimenCompraDetalle(QTableView* grid);

    // Writes the rows of the table bound to the grid to strFilePath: Windows-1252 text, a null
    // field contributing nothing, each line ended by CR LF, no header. The file is written
    // beside the target and renamed into place, so a failed export leaves an existing file as
    // it was. On failure answers false with the reason in *error. The grid's current row ends
    // on the first row.
    bool exportFile(QTableView* grid, const QString& strFilePath, QString* error = nullptr);

    // The file's bytes for the table bound to the grid (what exportFile writes).
    static QByteArray fileBytes(QTableView* grid);

private:
    void load(QTableView* grid, const QString& caption, const QString& procedure);
};

} // namespace qv
