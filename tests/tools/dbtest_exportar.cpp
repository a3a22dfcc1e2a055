// The master-data files of the mobile and netbook modules against the real server: each file's
// bytes for a small fixture, the encrypted carriers file, the refusals, and the two export
// windows opened through their menu codes.
#include "MessageRecorder.h"
#include "TestDb.h"
#include "core/AppPaths.h"
#include "core/Error.h"
#include "core/Cp1252.h"
#include "core/Session.h"
#include "core/WindowRegistry.h"
#include "core/clsCrypto.h"
#include "core/modConect.h"
#include "reports/clsAppHerramientas.h"
#include "shell/MenuDispatcher.h"
#include "tools/ToolsWindows.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <iostream>
#include <gtest/gtest.h>

using namespace qv;
using qvtest::TestDb;

namespace {

// The login is created with this password once for the suite and connected with it again in SetUp,
// so both uses must share the one constant.
const QString kPass = QStringLiteral("clave");
const QString kExportPassword = QStringLiteral("clave-netbook");
// The declaration is followed directly by the root element, with no line break; the tests add a
// single CRLF after the root's closing tag.
const QByteArray kDecl = "<?xml version='1.0' encoding='ascii'?>";

// An unreadable file gives a marker text instead of an empty array, so a missing export shows up
// in a failed comparison as what it is and not as an empty file.
QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<no se pudo leer>");
}

// ASSERT_TRUE needs a function returning void, and on failure it leaves this helper, not the
// calling test. The file is flushed and closed when f goes out of scope, so the bytes are on disk
// before the code under test runs.
void writeFile(const QString& path, const QByteArray& data)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(data);
}

// LAST_INSERT_ID() belongs to the connection that did the insert, so the id has to be asked for at
// once, before another insert replaces it.
int insert(const QString& sql, const QVariantList& args = {})
{
    TestDb::admin().query(sql, args);
    return TestDb::scalar(QStringLiteral("SELECT LAST_INSERT_ID()")).toInt();
}

// This is an UPDATE, so the parameter row must exist already; a misspelt name changes no row and
// raises nothing here.
void setParam(const char* name, const QString& value)
{
    TestDb::admin().query(QStringLiteral("UPDATE vel_parametros SET parValor = ? WHERE parNombre = ?"),
                          {value, QString::fromLatin1(name)});
}

// Qt reports the class with its namespace; taking the last part after "::" gives the bare name,
// for example "frmHerrExportarModuloMovil", and a name without a namespace comes back whole.
QString className(QWidget* w) { return QString::fromLatin1(w->metaObject()->className()).section(QStringLiteral("::"), -1); }

// Reads the status lines of the window's result list. A window without that list gives an empty
// result, since the loop condition tests the pointer first.
QStringList items(QWidget* w)
{
    QStringList out;
    auto* l = w->findChild<QListWidget*>(QStringLiteral("lstResultado"));
    for (int i = 0; l && i < l->count(); ++i) out << l->item(i)->text();
    return out;
}

// The button is looked up by object name and pressed with a simulated mouse click, so its signal
// handlers run as for a user. A missing button fails the test and is reported by name, but the
// caller goes on.
void click(QWidget* w, const char* name)
{
    auto* b = w->findChild<QAbstractButton*>(QString::fromLatin1(name));
    ASSERT_NE(b, nullptr) << name;
    QTest::mouseClick(b, Qt::LeftButton);
}

// The database rows are made once and shared by the tests, while the temporary folders, the ini
// file, the two path parameters and the message recorder are made anew for each test. A test that
// adds rows must therefore delete them, because the exact file comparisons count on these rows
// alone.
class Exportar : public ::testing::Test {
protected:
    // Rows go in from parent to child, as each later insert uses ids kept from earlier ones:
    // category, subcategory, classification, then family and product.
    static void SetUpTestSuite()
    {
        TestDb::reset();
        TestDb::createLogin(QStringLiteral("qvt_exporta"), kPass);
        Connection& a = TestDb::admin();
        // The seed customer is left out of both customer lists.
        a.query(QStringLiteral("UPDATE vel_clientes SET cliDeshabilitar = 1 WHERE cliClienteId = 1"));
        // The outer blanks and the ampersand are deliberate: the brand must come out trimmed and
        // escaped, as "Acme &amp; Hijos".
        s_marca = insert(QStringLiteral("INSERT INTO vel_marcas (marDescripcion) VALUES (' Acme & Hijos ')"));
        s_cat = insert(QStringLiteral("INSERT INTO vel_categoria (catDescripcion, catServicio) VALUES (' Iluminación ', 1)"));
        s_sca = insert(QStringLiteral("INSERT INTO vel_subcategoria (catCategoriaId, scaDescripcion) VALUES (?, 'Lámparas ')"), {s_cat});
        s_cla = insert(QStringLiteral("INSERT INTO vel_clasificacion (scaSubCategoriaId, claDescripcion) VALUES (?, 'LED <E27>')"), {s_sca});
        // Units keep their blanks in the export, unlike brands and categories, and the leading
        // blank puts this one ahead of "CAJA" although its id is not the lowest.
        s_uni = insert(QStringLiteral("INSERT INTO vel_unidades (uniDescripcion) VALUES (' Caja x 10 ')"));
        // The family joins the same subcategory, classification and brand as the first product,
        // which is how that product gets this id as fliFamiliaId in Productos_L.xml.
        s_fli = insert(QStringLiteral("INSERT INTO vel_familiaproducto (scaSubCategoriaId, claClasificacionId, marMarcaId) VALUES (?, ?, ?)"),
                       {s_sca, s_cla, s_marca});
        // Code " AB " with number 7 must become "AB0007": trimmed, and the number padded to four
        // digits. The Greek letter has no place in Windows-1252 and is expected as "?", while the
        // double quotes stay unescaped.
        s_prd1 = insert(QStringLiteral("INSERT INTO vel_productos (prdCodigo, prdNroCodigo, prdNombre, prdPrecio, prdComision, "
                                       "scaSubCategoriaId, claClasificacionId, marMarcaId, uniUnidadesId, prdDesc) "
                                       "VALUES (' AB ', 7, 'Lámpara \"Fría\" Ω 12W', 12.5, 3.75, ?, ?, ?, ?, ' 220 V ')"),
                        {s_sca, s_cla, s_marca, s_uni});
        // A product with no brand, subcategory or classification exports those ids as 0. Its
        // number 12345 is longer than the four-digit padding and must not be cut: "CD12345".
        s_prd2 = insert(QStringLiteral("INSERT INTO vel_productos (prdCodigo, prdNroCodigo, prdNombre, prdPrecio) "
                                       "VALUES ('CD', 12345, 'Zócalo', 100)"));
        // A disabled product, which must not appear in the product files.
        insert(QStringLiteral("INSERT INTO vel_productos (prdCodigo, prdNroCodigo, prdNombre, prdDeshabilitar) VALUES ('EF', 1, 'Baja', 1)"));
        s_zona = insert(QStringLiteral("INSERT INTO vel_zonas (zonNombre) VALUES ('Sur')"));
        // The address has outer blanks because the two customer files differ there: the mobile one
        // keeps " Mitre 10 " and the netbook one writes "Mitre 10".
        s_cli1 = insert(QStringLiteral("INSERT INTO vel_clientes (cliNombre, cliDireccion, cliLocalidad, cliCp, cliBonif, zonZonaId, "
                                       "prvProvinciaId, cliTelefono, cliTelefono1, venVendedorId) "
                                       "VALUES ('Pérez & Cía', ' Mitre 10 ', 'Rosario', '2000', 7.25, ?, ?, ' 341-555 ', '341-555', 1)"),
                        {s_zona, TestDb::scalar(QStringLiteral("SELECT MIN(prvProvinciaId) FROM vel_provincias"))});
        // With nothing but a name, this customer shows how missing values are written: empty
        // elements for texts, 0 for the discount and the salesman.
        s_cli2 = insert(QStringLiteral("INSERT INTO vel_clientes (cliNombre) VALUES ('Sin datos')"));
        // The province with the lowest id, the same one the first customer was given through
        // MIN(prvProvinciaId).
        s_prvNombre = TestDb::scalar(QStringLiteral("SELECT prvNombre FROM vel_provincias ORDER BY prvProvinciaId LIMIT 1")).toString();
        s_tra = insert(QStringLiteral("INSERT INTO vel_transportes (traNombre) VALUES (' Expreso <Norte> ')"));
        WindowRegistry::instance().clear();
        registerToolsWindows();
    }
    // The program folder is global and points into a temporary folder that is already gone by now,
    // so it is reset for whatever suite runs next.
    static void TearDownTestSuite()
    {
        WindowRegistry::instance().clear();
        setProgramFolder(QString());
    }
    // The order matters: the program folder must exist and be set before the ini is written there,
    // and the ini must be there before setExportPassword rewrites it. The path parameters are set
    // again for each test because some tests change them.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        QDir(dir.path()).mkpath(QStringLiteral("movil"));
        QDir(dir.path()).mkpath(QStringLiteral("web"));
        QDir(dir.path()).mkpath(QStringLiteral("programa"));
        setProgramFolder(dir.filePath(QStringLiteral("programa")));
        TestDb::writeIni(programFolder());
        setExportPassword(kExportPassword);
        TestDb::connectAs(QStringLiteral("qvt_exporta"), kPass);
        setParam("PATH_EXPORT_XML_MOBILE", dir.filePath(QStringLiteral("movil")));
        // Written as a Windows folder would be, with a backslash before the file name.
        setParam("PATH_EXPORT_XML_WEB", dir.filePath(QStringLiteral("web")));
        messages = std::make_unique<qvtest::MessageRecorder>();
    }
    // The modal runner refers to objects of the finished test, so it is removed before they could
    // be used again.
    void TearDown() override
    {
        WindowRegistry::instance().setModalRunner({});
        messages.reset();
    }
    // Cuts the ini text at "[Export]" and appends a new section, so repeated calls do not pile up.
    // Whatever follows that heading is lost, so the section has to be the last one. An empty
    // password leaves no section at all.
    void setExportPassword(const QString& password)
    {
        const QString ini = QDir(programFolder()).filePath(QStringLiteral("Quelvorant.ini"));
        QByteArray text = readFile(ini);
        text = text.left(text.indexOf("[Export]") < 0 ? text.size() : text.indexOf("[Export]"));
        if (!password.isEmpty()) text += "[Export]\nExportFilePassword=" + password.toUtf8() + "\n";
        writeFile(ini, text);
    }
    // The subfolder names here and in web() must match the ones SetUp creates and stores in the
    // two export parameters.
    QString movil(const char* name) const { return dir.filePath(QStringLiteral("movil/") + QString::fromLatin1(name)); }
    QString web(const char* name) const { return dir.filePath(QStringLiteral("web/") + QString::fromLatin1(name)); }
    // Opens a window as the menu does, but hands it to drive where a modal loop would block.
    // Deferred deletions are then carried out by hand, because no event loop is running to do it.
    void run(const QString& code, const std::function<void(QWidget*)>& drive)
    {
        WindowRegistry::instance().setModalRunner([&](QWidget* w) { drive(w); });
        ExecuteMenuCode(code);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    QStringList shownTexts() const
    {
        QStringList out;
        for (const auto& m : messages->shown) out << m.text;
        return out;
    }
    static QByteArray id(int v) { return QByteArray::number(v); }

    // GoogleTest builds a new fixture object for every test, so each one starts with an empty
    // folder, which is removed together with the object.
    QTemporaryDir dir;
    std::unique_ptr<qvtest::MessageRecorder> messages;
    // These are static because the fixture object is rebuilt for each test while the rows are
    // inserted once; they are filled in SetUpTestSuite.
    static inline int s_marca, s_cat, s_sca, s_cla, s_uni, s_fli, s_prd1, s_prd2, s_zona, s_cli1, s_cli2, s_tra;
    static inline QString s_prvNombre;
};

// --- The files --------------------------------------------------------------------------------

TEST_F(Exportar, EachFileByteForByte)
{
    clsAppHerramientas h;
    // The files are compared as Windows-1252 bytes, so a province name with an accent needs the
    // same conversion before it is joined to the expected text.
    const QByteArray prv = toCp1252(s_prvNombre);
    // body leaves out the declaration and the final CRLF, which the loop adds, since they are the
    // same for every file.
    struct Case {
        std::function<QString()> write;
        QString path;
        QString status;
        QByteArray body;
    };
    // Some literals are split, as in "\xed" "a", because a hex escape takes in every hex digit
    // that follows: unsplit, the "a" would become part of the escape. "\xe1mpara" needs no split,
    // as "m" is not a hex digit.
    const std::vector<Case> cases = {
        {[&] { return h.getXMLProductos(); }, movil("Productos.xml"), QStringLiteral("Archivo de productos... generado"),
         "<Productos><Producto><prdProductoId>" + id(s_prd1) + "</prdProductoId><prdNombre>L\xe1mpara \"Fr\xed" "a\" ? 12W</prdNombre>"
         "<prdCodigo>AB0007</prdCodigo><prdPrecio>12.5</prdPrecio><claClasificacionId>" + id(s_cla) + "</claClasificacionId>"
         "<scaSubCategoriaId>" + id(s_sca) + "</scaSubCategoriaId><marMarcaId>" + id(s_marca) + "</marMarcaId></Producto>"
         "<Producto><prdProductoId>" + id(s_prd2) + "</prdProductoId><prdNombre>Z\xf3" "calo</prdNombre><prdCodigo>CD12345</prdCodigo>"
         "<prdPrecio>100</prdPrecio><claClasificacionId>0</claClasificacionId><scaSubCategoriaId>0</scaSubCategoriaId>"
         "<marMarcaId>0</marMarcaId></Producto></Productos>"},
        {[&] { return h.getXMLClientes(); }, movil("Clientes.xml"), QStringLiteral("Archivo de clientes... generado"),
         "<Clientes><Cliente><cliClienteId>" + id(s_cli1) + "</cliClienteId><cliNombre>P\xe9rez &amp; C\xed" "a</cliNombre>"
         "<cliDireccion> Mitre 10 </cliDireccion><cliLocalidad>Rosario</cliLocalidad><zonNombre>Sur</zonNombre>"
         "<cliTelefono1>341-555</cliTelefono1><cliTelefono2/><cliCp>2000</cliCp><cliBonif>7.25</cliBonif>"
         "<prvNombre>" + prv + "</prvNombre></Cliente>"
         "<Cliente><cliClienteId>" + id(s_cli2) + "</cliClienteId><cliNombre>Sin datos</cliNombre><cliDireccion/>"
         "<cliLocalidad/><zonNombre/><cliTelefono1/><cliTelefono2/><cliCp/><cliBonif>0</cliBonif><prvNombre/></Cliente></Clientes>"},
        {[&] { return h.getXMLMarcas(); }, web("Marcas.xml"), QStringLiteral("Archivo de marcas... generado"),
         "<Marcas><Marca><marMarcaId>" + id(s_marca) + "</marMarcaId><marDescripcion>Acme &amp; Hijos</marDescripcion></Marca></Marcas>"},
        {[&] { return h.getXMLRubros(); }, web("Categorias.xml"), QStringLiteral("Archivo de rubros... generado"),
         "<Categorias><Categoria><catCategoriaId>" + id(s_cat) + "</catCategoriaId><catDescripcion>Iluminaci\xf3n</catDescripcion>"
         "</Categoria></Categorias>"},
        {[&] { return h.getXMLUnidades(); }, web("Unidades.xml"), QStringLiteral("Archivo de unidades... generado"),
         "<Unidades><Unidad><uniUnidadesId>" + id(s_uni) + "</uniUnidadesId><uniDescripcion> Caja x 10 </uniDescripcion></Unidad>"
         "<Unidad><uniUnidadesId>6</uniUnidadesId><uniDescripcion>CAJA</uniDescripcion></Unidad>"
         "<Unidad><uniUnidadesId>3</uniUnidadesId><uniDescripcion>KILOGRAMO</uniDescripcion></Unidad>"
         "<Unidad><uniUnidadesId>4</uniUnidadesId><uniDescripcion>LITRO</uniDescripcion></Unidad>"
         "<Unidad><uniUnidadesId>2</uniUnidadesId><uniDescripcion>METRO</uniDescripcion></Unidad>"
         "<Unidad><uniUnidadesId>7</uniUnidadesId><uniDescripcion>PAR</uniDescripcion></Unidad>"
         "<Unidad><uniUnidadesId>5</uniUnidadesId><uniDescripcion>ROLLO</uniDescripcion></Unidad>"
         "<Unidad><uniUnidadesId>1</uniUnidadesId><uniDescripcion>UNIDAD</uniDescripcion></Unidad></Unidades>"},
        {[&] { return h.getXMLSubCategoria(); }, web("SubCategorias.xml"), QStringLiteral("Archivo de sub categorías... generado"),
         "<SubCategorias><SubCategoria><scaSubCategoriaId>" + id(s_sca) + "</scaSubCategoriaId><scaDescripcion>L\xe1mparas"
         "</scaDescripcion><catCategoriaId>" + id(s_cat) + "</catCategoriaId></SubCategoria></SubCategorias>"},
        {[&] { return h.getXMLClasificacion(); }, web("Clasificacion.xml"), QStringLiteral("Archivo de sub clasificacion... generado"),
         "<Clasificaciones><Clasificacion><claClasificacionId>" + id(s_cla) + "</claClasificacionId><claDescripcion>LED &lt;E27&gt;"
         "</claDescripcion><scaSubCategoriaId>" + id(s_sca) + "</scaSubCategoriaId></Clasificacion></Clasificaciones>"},
        {[&] { return h.getXMLClientesWEB(); }, web("Clientes.xml"), QStringLiteral("Archivo de clientes... generado"),
         "<Clientes><Cliente><cliClienteId>" + id(s_cli1) + "</cliClienteId><cliNombre>P\xe9rez &amp; C\xed" "a</cliNombre>"
         "<cliDireccion>Mitre 10</cliDireccion><cliTelefono>341-555</cliTelefono><venVendedorId>1</venVendedorId></Cliente>"
         "<Cliente><cliClienteId>" + id(s_cli2) + "</cliClienteId><cliNombre>Sin datos</cliNombre><cliDireccion/><cliTelefono/>"
         "<venVendedorId>0</venVendedorId></Cliente></Clientes>"},
        {[&] { return h.getXMLVendedores(); }, web("Vendedores.xml"), QStringLiteral("Archivo de vendedores... generado"),
         "<Vendedores><Vendedor><venVendedorId>1</venVendedorId><venNombre>OFICINA</venNombre></Vendedor>"
         "<Vendedor><venVendedorId>2</venVendedorId><venNombre>SIN VENDEDOR</venNombre></Vendedor></Vendedores>"},
        {[&] { return h.getXMLProductosWEB(QStringLiteral("L")); }, web("Productos_L.xml"), QStringLiteral("Archivo de productos... generado"),
         "<Productos><Producto><prdProductoId>" + id(s_prd1) + "</prdProductoId><prdNombre>L\xe1mpara \"Fr\xed" "a\" ? 12W</prdNombre>"
         "<prdComision>3.75</prdComision><uniUnidadesId>" + id(s_uni) + "</uniUnidadesId><prdCodigo>AB0007</prdCodigo><prdNota/>"
         "<claClasificacionId>" + id(s_cla) + "</claClasificacionId><scaSubCategoriaId>" + id(s_sca) + "</scaSubCategoriaId>"
         "<prdPrecio>12.5</prdPrecio><marMarcaId>" + id(s_marca) + "</marMarcaId><fliFamiliaId>" + id(s_fli) + "</fliFamiliaId>"
         "<prdDesc>220 V</prdDesc></Producto></Productos>"},
        {[&] { return h.getXMLProductosWEB(QStringLiteral("Q")); }, web("Productos_Q.xml"), QStringLiteral("Archivo de productos... generado"),
         "<Productos/>"},
    };
    // The file planted first is longer than some of the new ones, so text left over from it would
    // show as extra bytes at the end. After the loop nine files are expected in the web folder,
    // hidden ones counted, and the two mobile files lie elsewhere.
    for (const Case& c : cases) {
        writeFile(c.path, "un archivo anterior, mucho mas largo que el nuevo ............................................................"
                          "..................................................................................................");
        QFile::setPermissions(c.path, QFile::ReadOwner); // a read-only file is replaced too
        EXPECT_EQ(c.write(), c.status) << c.path.toStdString();
        EXPECT_EQ(readFile(c.path), kDecl + c.body + "\r\n") << c.path.toStdString();
    }
    // Nothing but the files: no temporary file stays behind.
    EXPECT_EQ(QDir(dir.filePath(QStringLiteral("web"))).entryList(QDir::Files | QDir::Hidden).size(), 9);
}

// The expected XML is built by hand, then the file is decrypted here and its inner layout checked
// piece by piece, so a change in the key, the header or the text shows up separately.
TEST_F(Exportar, TransporteIsWrittenEncrypted)
{
    clsAppHerramientas h;
    EXPECT_EQ(h.getXMLTransporteNETBOOK(), QStringLiteral("Archivo de transporte... generado"));
    // "getTransporte" orders by name: the carrier with a leading space comes first.
    const QByteArray plainXml = kDecl + "<Transportes><Transporte><traTransporteId>" + id(s_tra) + "</traTransporteId>"
                                        "<traNombre>Expreso &lt;Norte&gt;</traNombre></Transporte><Transporte><traTransporteId>2"
                                        "</traTransporteId><traNombre>RETIRA EL CLIENTE</traNombre></Transporte><Transporte>"
                                        "<traTransporteId>1</traTransporteId><traNombre>TRANSPORTE PROPIO</traNombre></Transporte>"
                                        "</Transportes>\r\n";
    const QByteArray cipher = readFile(web("Transporte.dat"));
    // A tag name readable in the file would mean that it was written as plain text.
    EXPECT_FALSE(cipher.contains("Transporte"));
    QByteArray plain;
    QString error;
    // The key comes from the password's Windows-1252 bytes, and the initial vector has eight
    // bytes, the block size of RC2. The checks below read plain, so the test stops here if
    // decryption fails.
    ASSERT_TRUE(rc2Cbc(false, rc2KeyFromPassword(toCp1252(kExportPassword)), Rc2EffectiveBits, QByteArray(8, '\0'), cipher,
                       &plain, &error)) << error.toStdString();
    // Before the text stand two digits with the length of the hash, then the hash itself: 2 + 16 =
    // 18, where the XML starts. The hash is the MD5 of the whole XML, including its final CRLF.
    EXPECT_EQ(plain.left(2), QByteArray("16"));
    EXPECT_EQ(plain.mid(2, 16), QCryptographicHash::hash(plainXml, QCryptographicHash::Md5));
    EXPECT_EQ(plain.mid(18), plainXml);
}

TEST_F(Exportar, RefusalsLeaveTheEarlierFile)
{
    clsAppHerramientas h;
    // Turns a thrown Error into its description. If nothing is thrown the result is "<sin error>",
    // which matches none of the expected messages, so a refusal that does not come fails the
    // check.
    auto failure = [](const std::function<void()>& f) {
        try { f(); } catch (const Error& e) { return e.description(); }
        return QStringLiteral("<sin error>");
    };
    // No export password: the carriers file is not replaced and no plain text is left.
    writeFile(web("Transporte.dat"), "anterior");
    setExportPassword(QString());
    EXPECT_TRUE(failure([&] { h.getXMLTransporteNETBOOK(); }).contains(QStringLiteral("ExportFilePassword")));
    EXPECT_EQ(readFile(web("Transporte.dat")), QByteArray("anterior"));
    // Hidden files are listed too, so a temporary file with the unencrypted XML would make this
    // list longer than its one expected name.
    EXPECT_EQ(QDir(dir.filePath(QStringLiteral("web"))).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("Transporte.dat")});

    // An unset folder is refused rather than written to a relative "0".
    setParam("PATH_EXPORT_XML_MOBILE", QString());
    EXPECT_EQ(failure([&] { h.getXMLProductos(); }),
              QStringLiteral("No está configurada la carpeta de exportación (parámetro \"PATH_EXPORT_XML_MOBILE\")."));
    // A folder that is configured but does not exist has its own message, different from the one
    // for an unset parameter.
    setParam("PATH_EXPORT_XML_MOBILE", dir.filePath(QStringLiteral("no-existe")));
    EXPECT_TRUE(failure([&] { h.getXMLClientes(); }).startsWith(QStringLiteral("No se encontró la carpeta de exportación")));
    // A key that would name a file outside the folder.
    EXPECT_TRUE(failure([&] { h.getXMLProductosWEB(QStringLiteral("../x")); }).contains(QStringLiteral("nombre de archivo")));
}

// --- The windows ------------------------------------------------------------------------------

TEST_F(Exportar, MobileWindowWritesItsTwoFiles)
{
    // A customer kept with a city (as the customer window stores it) goes with the city's name.
    const int ciudad = insert(QStringLiteral("INSERT INTO vel_ciudades (cddDesc, cddCodigo, prvProvinciaId) "
                                             "SELECT 'Villa Gobernador Gálvez', '2124', MIN(prvProvinciaId) FROM vel_provincias"));
    // This customer has a city id but no cliLocalidad text, so the city name expected in
    // <cliLocalidad> can come only from the linked city.
    const int conCiudad = insert(QStringLiteral("INSERT INTO vel_clientes (cliNombre, cddCiudadId) VALUES ('Con ciudad', ?)"), {ciudad});
    // The second round opens the window again and expects the same six lines, not twelve: the list
    // belongs to one opening and starts empty.
    for (int vez = 0; vez < 2; ++vez) {
        run(QStringLiteral("mnOpcionesMovilExportar"), [&](QWidget* w) {
            EXPECT_EQ(className(w), QStringLiteral("frmHerrExportarModuloMovil"));
            EXPECT_EQ(w->windowTitle(), QStringLiteral("Exportar Datos Para Módulo Mobil")); // never a doubled suffix
            // Two clicks in one opening add to the list without clearing it, which gives the three
            // lines twice.
            click(w, "cmdImport");
            click(w, "cmdImport");
            const QStringList serie = {QStringLiteral("Archivo de productos... generado"),
                                       QStringLiteral("Archivo de clientes... generado"), QStringLiteral("Finalizado...")};
            EXPECT_EQ(items(w), serie + serie);
        });
    }
    EXPECT_TRUE(QFile::exists(movil("Productos.xml")));
    EXPECT_TRUE(QFile::exists(movil("Clientes.xml")));
    EXPECT_TRUE(readFile(movil("Clientes.xml")).contains("<cliClienteId>" + id(conCiudad) + "</cliClienteId><cliNombre>Con ciudad</cliNombre>"
                                                         "<cliDireccion/><cliLocalidad>Villa Gobernador G\xe1lvez</cliLocalidad>"))
        << readFile(movil("Clientes.xml")).toStdString();
    EXPECT_TRUE(QDir(dir.filePath(QStringLiteral("web"))).isEmpty());
    EXPECT_TRUE(shownTexts().isEmpty());
    // The customer is removed because the database is shared by the suite and EachFileByteForByte
    // expects exactly two customers.
    TestDb::admin().query(QStringLiteral("DELETE FROM vel_clientes WHERE cliClienteId = ?"), {conCiudad});
}

TEST_F(Exportar, NetbookDataWindowWritesSevenFilesWithoutCarriers)
{
    run(QStringLiteral("mnOpcionesNetbookExportar"), [&](QWidget* w) {
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Exportar Datos Para Módulo NetBook"));
        click(w, "cmdImport");
        // The list shows the order in which the writers ran, one line for each of the seven files
        // and then the closing line.
        EXPECT_EQ(items(w), (QStringList{QStringLiteral("Archivo de marcas... generado"), QStringLiteral("Archivo de rubros... generado"),
                                         QStringLiteral("Archivo de unidades... generado"),
                                         QStringLiteral("Archivo de sub categorías... generado"),
                                         QStringLiteral("Archivo de sub clasificacion... generado"),
                                         QStringLiteral("Archivo de clientes... generado"),
                                         QStringLiteral("Archivo de vendedores... generado"), QStringLiteral("Finalizado...")}));
    });
    // Sorted by name, so the comparison does not depend on the order of writing. Neither
    // Transporte.dat nor a product file may be among them.
    QStringList files = QDir(dir.filePath(QStringLiteral("web"))).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    EXPECT_EQ(files, (QStringList{QStringLiteral("Categorias.xml"), QStringLiteral("Clasificacion.xml"), QStringLiteral("Clientes.xml"),
                                  QStringLiteral("Marcas.xml"), QStringLiteral("SubCategorias.xml"), QStringLiteral("Unidades.xml"),
                                  QStringLiteral("Vendedores.xml")}));
}

TEST_F(Exportar, FailingWriterStopsTheSeriesWithItsMessage)
{
    // The parameter still names the folder, so the first writer of the series already fails.
    QDir(dir.filePath(QStringLiteral("web"))).removeRecursively();
    run(QStringLiteral("mnOpcionesNetbookExportar"), [&](QWidget* w) {
        click(w, "cmdImport");
        EXPECT_TRUE(items(w).isEmpty()); // no "Finalizado..."
    });
    // An assertion and not an expectation, as the lines below index the first message. A single
    // message also shows that the later writers were not tried.
    ASSERT_EQ(messages->shown.size(), 1u);
    // The sentence alone, with no error code in front of it.
    EXPECT_TRUE(messages->shown[0].text.startsWith(QStringLiteral("No se encontró la carpeta de exportación"))) << messages->shown[0].text.toStdString();
    EXPECT_EQ(messages->shown[0].icon, int(vbCritical));
}

TEST_F(Exportar, NetbookExportWindowWritesEightFilesSilently)
{
    run(QStringLiteral("mnExportarModuloNetbook"), [&](QWidget* w) {
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Exportar"));
        click(w, "Command1"); // writes nothing
        EXPECT_TRUE(QDir(dir.filePath(QStringLiteral("web"))).isEmpty());
        // This series includes the encrypted carriers file, so it needs the export password that
        // SetUp puts in the ini.
        click(w, "Command2");
    });
    // Eight files: one more than the data window writes, with Transporte.dat among them.
    EXPECT_EQ(QDir(dir.filePath(QStringLiteral("web"))).entryList(QDir::Files | QDir::Hidden).size(), 8);
    EXPECT_TRUE(QFile::exists(web("Transporte.dat")));
    EXPECT_TRUE(shownTexts().isEmpty());
}

// Writing "Productos.xml" for 10,000 products more: every one of them is in the file.
TEST_F(Exportar, TenThousandProducts)
{
    // seq_1_to_10000 is a virtual table of MariaDB's Sequence engine, which makes the rows in one
    // statement. Names carry an accent and an ampersand, and prices such as 1 / 8 = 0.125 have
    // decimals, so conversion and escaping run on each row.
    TestDb::admin().executeStatement(QStringLiteral(
        "INSERT INTO vel_productos (prdCodigo, prdNroCodigo, prdNombre, prdPrecio) "
        "SELECT 'BX', seq, CONCAT('Producto de prueba número ', seq, ' & cía'), seq / 8 FROM seq_1_to_10000"));
    clsAppHerramientas h;
    h.getXMLProductos();
    // The rows are deleted before the check, so a failed count does not leave them behind for
    // other tests.
    TestDb::admin().executeStatement(QStringLiteral("DELETE FROM vel_productos WHERE prdCodigo = 'BX'"));
    // The 10,000 new products and the two enabled ones of the fixture; the disabled one is not
    // counted. The closing bracket keeps the root tag "<Productos>" out of the count.
    EXPECT_EQ(readFile(movil("Productos.xml")).count("<Producto>"), 10002);
}

} // namespace
