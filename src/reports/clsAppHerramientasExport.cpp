// The master-data files of the mobile and netbook modules: one table of fields per file, one
// writer for all of them.
#include "reports/clsAppHerramientas.h"
#include "core/Cp1252.h"
#include "core/Error.h"
#include "core/Numbers.h"
#include "core/clsMainFunctions.h"
#include "core/modConect.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <functional>
#include <vector>

namespace qv {

namespace {

// How a field's value becomes the element's text.
enum class Rule {
    Text,     // as it comes
    Point,    // as it comes, "," turned into "." (amounts with a decimal point)
    Trim,     // leading and trailing spaces removed
    FullCode, // trimmed prdCodigo + prdNroCodigo as "0000", trimmed again; Null prdCodigo gives ""
};

// One child element of a row: `element` is the tag written, `field` the column read from the
// procedure. They are kept apart because they can differ, as with catDescripcion, which is read
// from Expr1.
struct Field {
    const char* element;
    const char* field;
    Rule rule;
    bool orEmpty; // a Null value gives an empty element; otherwise Null is an error
};

// Describes one export completely, so a new file needs a new table and no new writing code.
// `fileName` may be nullptr when the caller passes a name to writeFile, as the product export by
// key does.
struct FileLayout {
    const char* folderParam;
    const char* fileName;
    const char* procedure;
    const char* root;
    const char* row;
    const char* skipNullField; // rows whose field is Null are left out; nullptr: every row
    std::vector<Field> fields;
};

const char* const kMobile = "PATH_EXPORT_XML_MOBILE";
const char* const kWeb = "PATH_EXPORT_XML_WEB";

// Strips the space character alone, at both ends. QString::trimmed() would also take tabs and line
// breaks, which stay in the value here.
QString trimSpaces(const QString& s)
{
    // [b, e) is the part kept; for a text of nothing but spaces b meets e and the result is empty.
    qsizetype b = 0, e = s.size();
    while (b < e && s.at(b) == QLatin1Char(' ')) ++b;
    while (e > b && s.at(e - 1) == QLatin1Char(' ')) --e;
    return s.mid(b, e - b);
}

// Character data: only the three markup characters are escaped (quotes stay as they are).
void appendEscaped(QString& out, const QString& value)
{
    for (QChar c : value) {
        switch (c.unicode()) {
        case '&': out += QLatin1String("&amp;"); break;
        case '<': out += QLatin1String("&lt;"); break;
        case '>': out += QLatin1String("&gt;"); break;
        default: out += c;
        }
    }
}

// The sign is set aside before padding so that the zeros come after it: 7 gives "0007", -7 gives
// "-0007". Four is a minimum width, so 12345 stays "12345".
QString padded4(const QVariant& v)
{
    const qlonglong n = v.toLongLong();
    const QString digits = QString::number(n < 0 ? -n : n).rightJustified(4, QLatin1Char('0'));
    return n < 0 ? QLatin1Char('-') + digits : digits;
}

// Resolves a column name to its index and throws when the result lacks it. Since writeFile calls
// it before looking at rows, a changed procedure is noticed even when it returns no rows, and
// before a file is touched.
int requiredColumn(const Recordset& rs, const char* procedure, const char* field)
{
    const int col = rs.fieldIndex(QString::fromLatin1(field));
    if (col < 0)
        throw Error(5, QStringLiteral("El procedimiento \"%1\" no devolvió el campo \"%2\".")
                           .arg(QString::fromLatin1(procedure), QString::fromLatin1(field)));
    return col;
}

// The folder of an export parameter: refused when unset (the lookup reads a missing parameter
// as 0) or not an existing folder.
QString exportFolder(const char* param)
{
    QString folder = CStr(MainFunctions().getValorParametro(QString::fromLatin1(param)));
    // On Unix a backslash is an ordinary character of a file name, so a path written with Windows
    // separators would not be found without this.
    folder.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (trimSpaces(folder).isEmpty() || folder == QLatin1String("0"))
        throw Error(76, QStringLiteral("No está configurada la carpeta de exportación (parámetro \"%1\").")
                            .arg(QString::fromLatin1(param)));
    if (!QFileInfo(folder).isDir())
        throw Error(76, QStringLiteral("No se encontró la carpeta de exportación \"%1\" (parámetro \"%2\").")
                            .arg(folder, QString::fromLatin1(param)));
    return folder;
}

// Writes bytes under a temporary name in the folder, lets `prepare` change that file (the
// encryption), and renames it over `target`.
void replaceFile(const QString& folder, const QString& target, const QByteArray& bytes,
                 const std::function<void(const QString&)>& prepare = {})
{
    // The temporary file has to lie in the target's own folder, because rename() cannot move a
    // file across file systems.
    QTemporaryFile tmp(QDir(folder).filePath(QStringLiteral(".exportando.XXXXXX")));
    if (!tmp.open())
        throw Error(75, QStringLiteral("No se pudo crear el archivo \"%1\": %2").arg(target, tmp.errorString()));
    // write() may only fill a buffer, so an error such as a full disk can first show at flush();
    // both are tested before the file may replace the earlier one.
    if (tmp.write(bytes) != bytes.size() || !tmp.flush())
        throw Error(61, QStringLiteral("No se pudo escribir el archivo \"%1\": %2").arg(target, tmp.errorString()));
    // Closed before `prepare`, which works on the file by its path. Closing does not delete it;
    // QTemporaryFile removes it on destruction, so an exception from `prepare` leaves nothing
    // behind.
    tmp.close();
    const QString tmpName = tmp.fileName();
    if (prepare) prepare(tmpName);
    // QTemporaryFile creates its file for the owner alone. The mode becomes 0644 before the
    // rename, so other accounts can read the export from the moment it has its final name.
    QFile::setPermissions(tmpName, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    // rename(2) replaces the earlier file in one step, read-only or not.
    if (std::rename(QFile::encodeName(tmpName).constData(), QFile::encodeName(target).constData()) != 0)
        throw Error(75, QStringLiteral("No se pudo reemplazar el archivo \"%1\": %2")
                            .arg(target, QString::fromLocal8Bit(std::strerror(errno))));
    // Auto-removal stays on until the rename has succeeded, so each throw above still deletes the
    // temporary file. From here on the file lives under the target's name and the temporary one no
    // longer exists.
    tmp.setAutoRemove(false);
}

// Runs one export from start to end: folder, procedure, columns, document, file. The whole
// document is built in memory and the disk is written last, so an error in the data throws before
// the folder is changed. An empty `fileName` means the name in the layout.
void writeFile(const FileLayout& f, const QVariantList& args = {}, const QString& fileName = {}, bool encrypt = false)
{
    // Checked first, so a missing folder is reported without running the procedure.
    const QString folder = exportFolder(f.folderParam);
    const QString target = QDir(folder).filePath(fileName.isEmpty() ? QString::fromLatin1(f.fileName) : fileName);

    Recordset rs = CallProcedureRecordset(QString::fromLatin1(f.procedure), args);
    // cols[i] belongs to f.fields[i]; the row loop relies on both having the same order and
    // length.
    std::vector<int> cols;
    int nroCol = -1;
    for (const Field& fd : f.fields) {
        cols.push_back(requiredColumn(rs, f.procedure, fd.field));
        // FullCode needs a second column that has no entry of its own in the field table, so its
        // index is kept apart.
        if (fd.rule == Rule::FullCode) nroCol = requiredColumn(rs, f.procedure, "prdNroCodigo");
    }
    const int skipCol = f.skipNullField ? requiredColumn(rs, f.procedure, f.skipNullField) : -1;

    const QString root = QString::fromLatin1(f.root), row = QString::fromLatin1(f.row);
    std::vector<QString> names;
    for (const Field& fd : f.fields) names.push_back(QString::fromLatin1(fd.element));

    QString doc;
    // A guess of 64 characters per field, which only saves reallocations: 100 rows of 7 fields
    // reserve 100 * 64 * 7 + 128 = 44928. The product is computed in qsizetype, as an int could
    // overflow on a large table.
    doc.reserve(qsizetype(rs.RecordCount()) * 64 * qsizetype(f.fields.size()) + 128);
    doc += QLatin1String("<?xml version='1.0' encoding='ascii'?>");
    // Remembers where the root element starts, so that it can be cut off and rewritten if no row
    // follows.
    const qsizetype rootAt = doc.size();
    bool anyRow = false;
    doc += QLatin1Char('<') + root + QLatin1Char('>');
    for (int r = 0; r < rs.RecordCount(); ++r) {
        // Comes before the Null check on the fields, so a row left out here cannot stop the export
        // even though its name is a required field.
        if (skipCol >= 0 && rs.at(r, skipCol).isNull()) continue;
        anyRow = true;
        doc += QLatin1Char('<') + row + QLatin1Char('>');
        for (size_t i = 0; i < f.fields.size(); ++i) {
            const Field& fd = f.fields[i];
            const QVariant v = rs.at(r, cols[i]);
            QString value;
            // Handled before the rules, so they see only non-null values; with `orEmpty` the value
            // stays empty and takes the self-closing form below.
            if (v.isNull()) {
                if (!fd.orEmpty)
                    throw Error(94, QStringLiteral("Uso no válido de Null: campo \"%1\" de \"%2\".")
                                        .arg(QString::fromLatin1(fd.field), QString::fromLatin1(f.procedure)));
            } else {
                switch (fd.rule) {
                case Rule::Text: value = CStr(v); break;
                case Rule::Point: value = CStr(v).replace(QLatin1Char(','), QLatin1Char('.')); break;
                case Rule::Trim: value = trimSpaces(CStr(v)); break;
                case Rule::FullCode: {
                    const QVariant nro = rs.at(r, nroCol);
                    // " AB " with number 7 gives "AB0007"; with a Null number it gives "AB". The
                    // outer trim matters when the code is blank and no number follows.
                    value = trimSpaces(trimSpaces(CStr(v)) + (nro.isNull() ? QString() : padded4(nro)));
                    break;
                }
                }
            }
            // Null, an empty text and a text trimmed down to nothing all end as the same
            // self-closing element, so a reader of the file cannot tell them apart.
            if (value.isEmpty()) {
                doc += QLatin1Char('<') + names[i] + QLatin1String("/>");
            } else {
                doc += QLatin1Char('<') + names[i] + QLatin1Char('>');
                appendEscaped(doc, value);
                doc += QLatin1String("</") + names[i] + QLatin1Char('>');
            }
        }
        doc += QLatin1String("</") + row + QLatin1Char('>');
    }
    doc += QLatin1String("</") + root + QLatin1Char('>');
    // Also true when the procedure did return rows but all of them were skipped. With root Marcas,
    // "<Marcas></Marcas>" is replaced by "<Marcas/>".
    if (!anyRow) { // an empty root, as the document serializes it
        doc.truncate(rootAt);
        doc += QLatin1Char('<') + root + QLatin1String("/>");
    }
    doc += QLatin1String("\r\n");

    // Both branches name std::function because the conditional operator needs one common type; the
    // empty one makes replaceFile skip the step. Encryption thus works on the temporary file,
    // after the code page conversion.
    replaceFile(folder, target, toCp1252(doc),
                encrypt ? std::function<void(const QString&)>([](const QString& path) { MainFunctions().DoEncrypt(path); })
                        : std::function<void(const QString&)>());
}

// Short names that keep the field tables below readable; FullCode is used once and is written out.
const Rule T = Rule::Text, P = Rule::Point, Tr = Rule::Trim;

} // namespace

QString clsAppHerramientas::getXMLProductos()
{
    // Built on the first call and kept for later ones; it holds nothing that depends on the call.
    // The last member of each field entry tells whether Null is accepted, and here one Null in any
    // column stops the export.
    static const FileLayout f{kMobile, "Productos.xml", "getHerrProductosToExport", "Productos", "Producto", nullptr,
                              {{"prdProductoId", "prdProductoId", T, false},
                               {"prdNombre", "prdNombre", T, false},
                               {"prdCodigo", "prdCodigo", T, false},
                               {"prdPrecio", "prdPrecio", P, false},
                               {"claClasificacionId", "claClasificacionId", T, false},
                               {"scaSubCategoriaId", "scaSubCategoriaId", T, false},
                               {"marMarcaId", "marMarcaId", T, false}}};
    writeFile(f);
    return QStringLiteral("Archivo de productos... generado");
}

QString clsAppHerramientas::getXMLClientes()
{
    // Address, zone, both telephones and prvNombre may be Null; a Null in one of the other columns
    // stops the whole file.
    static const FileLayout f{kMobile, "Clientes.xml", "getHerrClientesToExport", "Clientes", "Cliente", nullptr,
                              {{"cliClienteId", "cliClienteId", T, false},
                               {"cliNombre", "cliNombre", T, false},
                               {"cliDireccion", "cliDireccion", T, true},
                               {"cliLocalidad", "cliLocalidad", T, false},
                               {"zonNombre", "zonNombre", T, true},
                               {"cliTelefono1", "cliTelefono1", T, true},
                               {"cliTelefono2", "cliTelefono2", T, true},
                               {"cliCp", "cliCp", T, false},
                               {"cliBonif", "cliBonif", P, false},
                               {"prvNombre", "prvNombre", T, true}}};
    writeFile(f);
    return QStringLiteral("Archivo de clientes... generado");
}

QString clsAppHerramientas::getXMLMarcas()
{
    // The description is trimmed here, whereas the mobile tables write their texts with the
    // padding they come with.
    static const FileLayout f{kWeb, "Marcas.xml", "getMarcas", "Marcas", "Marca", nullptr,
                              {{"marMarcaId", "marMarcaId", T, false}, {"marDescripcion", "marDescripcion", Tr, false}}};
    writeFile(f);
    return QStringLiteral("Archivo de marcas... generado");
}

QString clsAppHerramientas::getXMLRubros()
{
    // The procedure returns the description under the column name Expr1; the element keeps the
    // name catDescripcion. Renaming that column in the procedure makes requiredColumn throw.
    static const FileLayout f{kWeb, "Categorias.xml", "getCategorias", "Categorias", "Categoria", nullptr,
                              {{"catCategoriaId", "catCategoriaId", T, false}, {"catDescripcion", "Expr1", Tr, false}}};
    writeFile(f);
    return QStringLiteral("Archivo de rubros... generado");
}

QString clsAppHerramientas::getXMLUnidades()
{
    static const FileLayout f{kWeb, "Unidades.xml", "getUnidades", "Unidades", "Unidad", nullptr,
                              {{"uniUnidadesId", "uniUnidadesId", T, false}, {"uniDescripcion", "uniDescripcion", T, false}}};
    writeFile(f);
    return QStringLiteral("Archivo de unidades... generado");
}

QString clsAppHerramientas::getXMLSubCategoria()
{
    static const FileLayout f{kWeb, "SubCategorias.xml", "getAllSubCategorias", "SubCategorias", "SubCategoria", nullptr,
                              {{"scaSubCategoriaId", "scaSubCategoriaId", T, false},
                               {"scaDescripcion", "scaDescripcion", Tr, false},
                               {"catCategoriaId", "catCategoriaId", T, false}}};
    writeFile(f);
    return QStringLiteral("Archivo de sub categorías... generado");
}

QString clsAppHerramientas::getXMLClasificacion()
{
    // The root is the plural Clasificaciones, while the file name and the row element are
    // singular.
    static const FileLayout f{kWeb, "Clasificacion.xml", "getAllClasificacion", "Clasificaciones", "Clasificacion", nullptr,
                              {{"claClasificacionId", "claClasificacionId", T, false},
                               {"claDescripcion", "claDescripcion", Tr, false},
                               {"scaSubCategoriaId", "scaSubCategoriaId", T, false}}};
    writeFile(f);
    return QStringLiteral("Archivo de sub clasificacion... generado");
}

QString clsAppHerramientas::getXMLClientesWEB()
{
    // Shares its file name with the mobile customer export, so only the two folder parameters keep
    // the files apart. Customers with a Null cliNombre are left out.
    static const FileLayout f{kWeb, "Clientes.xml", "getClientesALL", "Clientes", "Cliente", "cliNombre",
                              {{"cliClienteId", "cliClienteId", T, false},
                               {"cliNombre", "cliNombre", Tr, false},
                               {"cliDireccion", "cliDireccion", Tr, true},
                               {"cliTelefono", "cliTelefono", Tr, true},
                               {"venVendedorId", "venVendedorId", T, false}}};
    // The procedure takes one argument, passed here as 0.
    writeFile(f, {0});
    return QStringLiteral("Archivo de clientes... generado");
}

QString clsAppHerramientas::getXMLProductosWEB(const QString& letra)
{
    // The layout has no file name, since it depends on `letra`; writeFile must therefore get one.
    // Only the id and the name are required, and rows without a name are skipped, so a Null id in
    // a named row is what stops the file.
    static const FileLayout f{kWeb, nullptr, "getProductosAllToWEB", "Productos", "Producto", "prdNombre",
                              {{"prdProductoId", "prdProductoId", T, false},
                               {"prdNombre", "prdNombre", Tr, false},
                               {"prdComision", "prdComision", P, true},
                               {"uniUnidadesId", "uniUnidadesId", T, true},
                               {"prdCodigo", "prdCodigo", Rule::FullCode, true},
                               {"prdNota", "prdNota", Tr, true},
                               {"claClasificacionId", "claClasificacionId", T, true},
                               {"scaSubCategoriaId", "scaSubCategoriaId", T, true},
                               {"prdPrecio", "prdPrecio", P, true},
                               {"marMarcaId", "marMarcaId", T, true},
                               {"fliFamiliaId", "fliFamiliaId", T, true},
                               {"prdDesc", "prdDesc", Tr, true}}};
    // The key names the file: a key that would leave the folder is refused.
    if (letra.contains(QLatin1Char('/')) || letra.contains(QLatin1Char('\\')) || letra.contains(QLatin1String("..")))
        throw Error(5, QStringLiteral("La clave \"%1\" no puede formar parte de un nombre de archivo.").arg(letra));
    // The key serves twice, as the procedure's argument and in the name: "A" writes
    // Productos_A.xml. The fixed prefix keeps the name non-empty even for an empty key, so the
    // nullptr in the layout is never read.
    writeFile(f, {letra}, QStringLiteral("Productos_") + letra + QStringLiteral(".xml"));
    return QStringLiteral("Archivo de productos... generado");
}

QString clsAppHerramientas::getXMLVendedores()
{
    static const FileLayout f{kWeb, "Vendedores.xml", "getVendedores", "Vendedores", "Vendedor", nullptr,
                              {{"venVendedorId", "venVendedorId", T, false}, {"venNombre", "venNombre", T, false}}};
    writeFile(f);
    return QStringLiteral("Archivo de vendedores... generado");
}

QString clsAppHerramientas::getXMLTransporteNETBOOK()
{
    static const FileLayout f{kWeb, "Transporte.dat", "getTransporte", "Transportes", "Transporte", "traNombre",
                              {{"traTransporteId", "traTransporteId", T, false}, {"traNombre", "traNombre", Tr, false}}};
    // The two empty arguments mean no procedure arguments and the layout's own file name; `true`
    // turns on the encryption step.
    writeFile(f, {}, {}, true);
    return QStringLiteral("Archivo de transporte... generado");
}

} // namespace qv
