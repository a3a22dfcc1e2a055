#pragma once
#include "core/Recordset.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <map>
#include <memory>

namespace qv {

// A workbook read as tables: each sheet is a table whose first row holds the column names.
// Reads .xls (Excel 97-2003) and .xlsx files. Sheets are named as importers query them:
// the sheet's name followed by "$" ("Hoja1$"), within single quotes when the name holds
// blanks or other characters that are not letters, digits or "_" ("'Lista de precios$'").
class ExcelWorkbook {
public:
    ExcelWorkbook();
    ~ExcelWorkbook();
    // Throws qv::Error with a description in Spanish when the file cannot be read as a workbook.
    void open(const QString& path);
    void close();
    bool isOpen() const;
    QString path() const;

    QStringList sheetNames() const;
    // The sheet as a table; the name may be given as listed by sheetNames(), within square
    // brackets, or plain. Values: numbers as double, texts as QString, booleans as bool,
    // empty cells as null. Columns without a caption are named F1, F2... by position.
    Recordset readSheet(const QString& sheet) const;
    // The simple queries importers make: "SELECT * FROM [Hoja1$]" (a column list instead of
    // "*" picks those columns by caption). Throws qv::Error for anything else.
    Recordset execute(const QString& sql) const;

    // A sheet read by cell position, as the count and price-list readers walk it: row 1 and
    // column 1 are the cell A1. Nothing is written back to the workbook.
    class Cells {
    public:
        // Number (double), text (QString), boolean, or null for an empty cell or one outside
        // the sheet; formulas give their stored result.
        QVariant cell(int row, int column) const;
        // The cell as a code or a typed value: a whole number without ".0" ("7790001234567"),
        // a fraction with a decimal point, a text as it stands, an empty cell as "".
        QString text(int row, int column) const;
        // The last row that holds a value (0 for an empty sheet).
        int lastRow() const;

    private:
        friend class ExcelWorkbook;
        std::shared_ptr<const void> m_grid;
    };
    // The sheet named as sheetNames() lists it ("'Lista de precios$'", "Datos#2024$"), within
    // brackets, or plain; Error 3011 when the workbook has no such sheet.
    Cells readCells(const QString& sheet) const;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

// The short-lived workbook connection of the importers: open, query, close.
// OpenExcelConnection shows the error description in a message box and returns normally
// when the file is not a workbook (the connection then stays closed).
void OpenExcelConnection(const QVariant& path);
ExcelWorkbook& ExcelConnection();
void CloseExcelConnection();

} // namespace qv
