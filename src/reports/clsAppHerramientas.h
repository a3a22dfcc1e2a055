#pragma once
#include <QString>

namespace qv {

// The tools' business object: the report catalogue lookups, the master-data files of the mobile
// and netbook modules (clsAppHerramientasExport.cpp) and the database backup and restore.
// It keeps no state between calls.
//
// Every export writes one file in the folder of "PATH_EXPORT_XML_MOBILE" or "PATH_EXPORT_XML_WEB":
// the declaration "<?xml version='1.0' encoding='ascii'?>", the document on one line (a root,
// one element per row, one child per field, no attributes), CR LF; Windows-1252 bytes, "?" for
// a character the code page lacks. The file is written under a temporary name in its folder and
// renamed over the earlier one, so a failure leaves the earlier file whole. A failure (an unset
// or missing folder, a server error, a Null where a value is required) throws qv::Error and
// returns no status text.
class clsAppHerramientas {
public:
    // "ifoDescripcion" of "getHerrInformesDescripByInformeId"; empty when there is no row.
    QString getDescripInforme(int informeId);
    // "ifoNombreArchivo" of the same procedure; empty when there is no row.
    QString getArchivoInforme(int informeId);

    // Mobile module: "Productos.xml" and "Clientes.xml".
    QString getXMLProductos();
    QString getXMLClientes();
    // Netbook module.
    QString getXMLMarcas();
    QString getXMLRubros();
    QString getXMLUnidades();
    QString getXMLSubCategoria();
    QString getXMLClasificacion();
    QString getXMLClientesWEB();
    QString getXMLProductosWEB(const QString& letra);
    QString getXMLVendedores();
    // "Transporte.dat": the carriers' XML encrypted with DoEncrypt before it takes the name, so
    // the plain text never lies under it. An unset export password stops it with the earlier
    // file untouched.
    QString getXMLTransporteNETBOOK();

    // Backup and restore (clsAppHerramientasRespaldo.cpp), run on the workstation as the
    // maintenance account "mantenimiento" (its password the secret parameter
    // "STR_PASS_MANTENIMIENTO", which only administrators read; it never reaches a command line).
    //
    // The base tables and their rows (routines and triggers belong to the program) dumped into
    // "<base>_<yyyyMMdd_HHmmss>.bak" in `carpeta` (empty: the folder of "PATH_BACKUP_DATABASE"),
    // mode 0600, named so only after the dump ended cleanly. Returns the file's name.
    QString crearBackup(const QString& carpeta = QString());
    // Restores a backup file (its full path) without ever leaving a half-restored database: the
    // file is loaded into "<base>_restauracion" and checked (complete, every table, the program's
    // migrations), and only then does the server swap every table in at once; before it, the
    // live database is untouched. Other logins are locked out meanwhile; with any still
    // connected it stops and names them. Throws qv::Error naming the failed step. Returns what
    // was done to each login's account, a line each ("login: ...").
    QString restaurarBackup(const QString& file);

private:
    QString column(int informeId, const QString& name);
};

} // namespace qv
