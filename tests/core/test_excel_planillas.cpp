// Workbooks written by independent spreadsheet writers (tests/planillas/generar.py: openpyxl,
// XlsxWriter, xlwt and LibreOffice Calc) read back as their writers stored them: the prices of a
// supplier's list as numbers and as texts, a heading merged over a cover sheet, a date, a formula's
// result, codes with leading zeros and with Ñ, emptied text cells; a workbook saved with a password
// named as such;
// truncated and renamed files refused in Spanish.
#include "core/Error.h"
#include "core/ExcelConnection.h"
#include "core/Numbers.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace qv;

namespace {

QString planilla(const QString& name)
{
    return QString::fromLocal8Bit(qgetenv("QV_SOURCE_DIR")) + QStringLiteral("/tests/planillas/") + name;
}

// A price cell as the importers read it: a number as it is, a text as a sheet's amount.
QString importe(const QVariant& v)
{
    Currency c;
    if (v.typeId() == QMetaType::Double) return formatNumber(Currency::fromVariant(v), 2);
    if (v.typeId() == QMetaType::QString && parseSheetAmount(v.toString(), &c)) return formatNumber(c, 2);
    return QStringLiteral("?") + v.toString();
}

// What generar.py gave every writer for the supplier's list, as amounts.
const QStringList kCodigos{"L-01", "L-02", "L-03", "L-04", "L-05", "L-06", "L-07", "L-08", "00123", "Ñandú-1", "ZZ-99"};
const QStringList kPrecios{"12,50", "0,50", "1.234,00", "1.234,50", "987,65", "150,00", "99,99", "-5,00", "10,00", "7,25", "1,00"};

struct Escritor {
    const char* archivo;
    const char* hoja; // as the importers list it
};

class ListaDeEscritor : public ::testing::TestWithParam<Escritor> {};

} // namespace

TEST(PlanillaImporte, TextAmountsOfASheetReadTheirDecimalPointAndTheArgentineForms)
{
    const struct { const char* texto; const char* importe; } casos[] = {
        {"12.50", "12,50"},    {"0.5", "0,50"},        {"12.5", "12,50"},       {"3.14159", "3,1416"},
        {"1.234", "1.234,00"}, {"1.234.567", "1.234.567,00"}, {"1.234,50", "1.234,50"}, {"987,65", "987,65"},
        {" 150 ", "150,00"},   {"-12.50", "-12,50"},   {"+7.25", "7,25"},       {"12.", "12,00"},
    };
    for (const auto& c : casos) {
        Currency v;
        ASSERT_TRUE(parseSheetAmount(QString::fromUtf8(c.texto), &v)) << c.texto;
        EXPECT_EQ(formatNumber(v, 4).remove(QRegularExpression(QStringLiteral("0{1,2}$"))), QString::fromUtf8(c.importe))
            << c.texto;
    }
    for (const char* t : {"", "abc", "1,234.50", "12,5,0", ".5", "1 234"}) {
        Currency v;
        EXPECT_FALSE(parseSheetAmount(QString::fromUtf8(t), &v)) << t;
    }
    // The boxes a clerk types into keep the Argentine reading: a point is a thousands point.
    Currency v;
    ASSERT_TRUE(parseAmount(QStringLiteral("1.234"), &v));
    EXPECT_EQ(v, Currency(1234));
}

TEST_P(ListaDeEscritor, PricesCodesAndCoverSheetComeBackAsWritten)
{
    ExcelWorkbook wb;
    wb.open(planilla(QString::fromLatin1(GetParam().archivo)));
    const QString hoja = QString::fromUtf8(GetParam().hoja);
    ASSERT_TRUE(wb.sheetNames().contains(hoja)) << wb.sheetNames().join(QLatin1Char(' ')).toStdString();
    const ExcelWorkbook::Cells c = wb.readCells(hoja);
    ASSERT_EQ(c.lastRow(), kCodigos.size() + 1);
    EXPECT_EQ(c.text(1, 1), QStringLiteral("Codigo"));
    for (int i = 0; i < kCodigos.size(); ++i) {
        EXPECT_EQ(c.text(i + 2, 1), kCodigos[i]) << "fila " << i + 2;
        EXPECT_EQ(importe(c.cell(i + 2, 2)), kPrecios[i]) << "fila " << i + 2;
    }
    if (!wb.sheetNames().contains(QStringLiteral("Portada$"))) return; // the CSV saved by LibreOffice has one sheet
    // The cover: a heading merged over A1:D1 and a date, a day serial as the sheet stores it.
    const ExcelWorkbook::Cells portada = wb.readCells(QStringLiteral("Portada$"));
    EXPECT_EQ(portada.text(1, 1), QStringLiteral("LISTA DE PRECIOS - DISTRIBUIDORA ÑANDÚ S.R.L."));
    EXPECT_TRUE(portada.cell(1, 2).isNull());
    EXPECT_EQ(portada.cell(2, 1).toDouble(), toSerialDate(QDate(2026, 3, 15)));
}

INSTANTIATE_TEST_SUITE_P(Escritores, ListaDeEscritor,
                         ::testing::Values(Escritor{"lista_openpyxl.xlsx", "'Lista de precios$'"},
                                           Escritor{"lista_xlsxwriter.xlsx", "'Lista de precios$'"},
                                           Escritor{"lista_xlwt.xls", "'Lista de precios$'"},
                                           Escritor{"xlsx_renombrado.xls", "'Lista de precios$'"},
                                           Escritor{"lista_libreoffice.xlsx", "lista$"},
                                           Escritor{"lista_libreoffice.xls", "lista$"}));

TEST(PlanillaLibreOffice, AFormulaGivesTheResultLibreOfficeStored)
{
    for (const char* f : {"formula_libreoffice.xls", "formula_libreoffice.xlsx"}) {
        ExcelWorkbook wb;
        wb.open(planilla(QString::fromLatin1(f)));
        const ExcelWorkbook::Cells c = wb.readCells(QStringLiteral("Lista$"));
        EXPECT_EQ(c.text(4, 1), QStringLiteral("ab-10")) << f;
        EXPECT_EQ(c.cell(4, 2), QVariant(60.0)) << f;
    }
}

// LibreOffice writes a text cell that was emptied as an empty shared text: the workbook reads
// as the same agreement written by xlwt, where those cells are blank, each empty text an empty
// cell. A small workbook (the agreement) and a large one (a sheet of 1500 texts after it, whose
// shared texts run over several records).
TEST(PlanillaLibreOffice, EmptiedTextCellsReadAsEmptyCells)
{
    ExcelWorkbook xlwt;
    xlwt.open(planilla(QStringLiteral("acuerdo_xlwt.xls")));
    const ExcelWorkbook::Cells ref = xlwt.readCells(QStringLiteral("Acuerdo$"));
    for (const char* archivo : {"acuerdo_vacios_libreoffice.xls", "lista_vacios_libreoffice.xls"}) {
        SCOPED_TRACE(archivo);
        ExcelWorkbook vacios;
        vacios.open(planilla(QString::fromLatin1(archivo)));
        const bool grande = vacios.sheetNames().size() == 2;
        const ExcelWorkbook::Cells c = vacios.readCells(QStringLiteral("Acuerdo$"));
        ASSERT_EQ(c.lastRow(), ref.lastRow());
        for (int r = 1; r <= ref.lastRow(); ++r)
            for (int col = 1; col <= 6; ++col) {
                const QVariant v = c.cell(r, col), w = ref.cell(r, col);
                EXPECT_EQ(v.isNull(), w.isNull()) << "fila " << r << " columna " << col << ": " << v.toString().toStdString();
                if (!w.isNull()) EXPECT_EQ(v.toString(), w.toString()) << "fila " << r << " columna " << col;
            }
        EXPECT_EQ(c.text(3, 1), QStringLiteral("100"));
        EXPECT_TRUE(c.cell(2, 2).isNull());
        EXPECT_TRUE(c.cell(5, 1).isNull());
        if (QByteArray(archivo).startsWith("acuerdo")) {
            EXPECT_FALSE(grande);
            continue;
        }
        ASSERT_EQ(vacios.sheetNames(), (QStringList{QStringLiteral("Acuerdo$"), QStringLiteral("Lista$")}));
        const ExcelWorkbook::Cells l = vacios.readCells(QStringLiteral("Lista$"));
        ASSERT_EQ(l.lastRow(), 1500);
        for (int r = 1; r <= 1500; ++r) {
            if (r % 100 == 0) EXPECT_TRUE(l.cell(r, 1).isNull()) << r;
            else EXPECT_EQ(l.text(r, 1), QStringLiteral("Código-%1 ñandú").arg(r, 4, 10, QLatin1Char('0'))) << r;
            EXPECT_EQ(l.cell(r, 2), QVariant(double(r))) << r;
        }
    }
}

TEST(PlanillaRechazada, PasswordDamageAndRenamedTextAreToldApart)
{
    const struct { const char* archivo; int numero; const char* texto; } casos[] = {
        {"protegido_libreoffice.xls", 3031, "está protegido con contraseña y no puede leerse. Ábralo con su programa de "
                                            "planillas, guárdelo sin contraseña y vuelva a elegirlo."},
        {"protegido_libreoffice.xlsx", 3031, "está protegido con contraseña y no puede leerse. Ábralo con su programa de "
                                             "planillas, guárdelo sin contraseña y vuelva a elegirlo."},
        {"truncado.xlsx", 3274, "el archivo está dañado o no tiene el formato esperado."},
        {"texto_renombrado.xls", 3274, "no es un libro de Excel (.xls o .xlsx)."},
    };
    for (const auto& c : casos) {
        ExcelWorkbook wb;
        try {
            // A damaged package may open and fail at its first sheet.
            wb.open(planilla(QString::fromLatin1(c.archivo)));
            wb.readCells(wb.sheetNames().value(0));
            ADD_FAILURE() << c.archivo << " se leyó";
        } catch (const Error& e) {
            EXPECT_EQ(e.number(), c.numero) << c.archivo;
            EXPECT_TRUE(e.description().endsWith(QString::fromUtf8(c.texto))) << c.archivo << ": " << e.description().toStdString();
            EXPECT_FALSE(e.description().contains(QStringLiteral("gráficos"))) << c.archivo;
        }
    }
}
