#pragma once
// A supplier with products in pesos and in dollars, a customer, and the logins of the supplier
// price and agreement tests: an administrator and a login without any right. Workbooks are
// written with libxlsxwriter into a temporary folder.
#include "TestDb.h"
#include "core/modConect.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QTemporaryFile>

struct ListaFixture {
    int proveedor = 0, cliente = 0, marca = 0;
    QList<int> productos; // five products: codes P1..P5, supplier codes "ab-1", "100", "ab-10", "", "X5"
};

inline int listaInsert(const QString& sql, const QVariantList& args = {})
{
    qvtest::TestDb::admin().query(sql, args);
    return qvtest::TestDb::scalar(QStringLiteral("SELECT LAST_INSERT_ID()")).toInt();
}

inline ListaFixture prepareListas()
{
    using qvtest::TestDb;
    TestDb::reset();
    TestDb::createLogin(QStringLiteral("qvt_lp_admin"), QStringLiteral("clave"), {QStringLiteral("Administrador")});
    TestDb::createLogin(QStringLiteral("qvt_lp_nada"), QStringLiteral("clave"));
    ListaFixture f;
    f.proveedor = listaInsert(QStringLiteral("INSERT INTO vel_proveedores (proNombre) VALUES ('Distribuidora Norte')"));
    f.cliente = listaInsert(QStringLiteral("INSERT INTO vel_clientes (cliNombre, cliCuit) VALUES ('Cliente Acuerdo', '20-12345678-6')"));
    f.marca = listaInsert(QStringLiteral("INSERT INTO vel_marcas (marDescripcion) VALUES ('MARCA PRUEBA')"));
    const char* codigos[] = {"ab-1", "100", "ab-10", "", "X5"};
    for (int i = 0; i < 5; ++i) {
        const int id = listaInsert(QStringLiteral("INSERT INTO vel_productos (prdCodigo, prdNroCodigo, prdNombre, prdPrecio, prdCantVta, "
                                                  "prdRenta, prdIva, marMarcaId) VALUES ('P', ?, ?, 150, 1, 30, 2, ?)"),
                                   {i + 1, QStringLiteral("Producto %1 & cía").arg(i + 1), f.marca});
        f.productos << id;
        TestDb::admin().query(QStringLiteral("INSERT INTO vel_productoproveedor (prdProductoId, proProveedorId, prpCodigoProveedor, "
                                             "prpPrecio, prpDto, prpCantidadCompra, prpPrecioCosto, prpMonedaId) VALUES (?, ?, ?, 100, 10, 1, 90, NULLIF(?, 0))"),
                              {id, f.proveedor, QString::fromLatin1(codigos[i]), i == 4 ? 1 : 0});
    }
    return f;
}

// A workbook of one sheet with rows of cells (a QVariant double writes a number, a text a
// string, an invalid QVariant nothing), starting at A1; written by the helper program.
inline QString writeWorkbook(const QTemporaryDir& dir, const QString& sheet, const QList<QVariantList>& rows,
                             const QString& name = QStringLiteral("lista.xlsx"))
{
    const QString path = dir.filePath(name);
    QTemporaryFile spec;
    spec.open();
    QByteArray text = sheet.toUtf8() + '\n';
    for (const QVariantList& r : rows) {
        QStringList cells;
        for (const QVariant& v : r) {
            if (!v.isValid()) cells << QString();
            else if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Int) cells << QStringLiteral("n:") + QString::number(v.toDouble(), 'g', 17);
            else cells << QStringLiteral("s:") + v.toString();
        }
        text += cells.join(QLatin1Char('\t')).toUtf8() + '\n';
    }
    spec.write(text);
    spec.flush();
    QProcess::execute(QStringLiteral(QV_XLSX_HELPER), {path, spec.fileName()});
    return path;
}
