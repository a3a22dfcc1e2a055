#pragma once
#include <QString>

namespace qv {

// The report catalogue: a report's description and file name by its id.
class clsAppHerramientas {
public:
    // "ifoDescripcion" of "getHerrInformesDescripByInformeId"; empty when there is no row.
    QString getDescripInforme(int informeId);
    // "ifoNombreArchivo" of the same procedure; empty when there is no row.
    QString getArchivoInforme(int informeId);

private:
    QString column(int informeId, const QString& name);
};

} // namespace qv
