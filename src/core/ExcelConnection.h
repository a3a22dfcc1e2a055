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

    // A sheet's cells by position, for readers that address cells as the sheet numbers them
    // (A1 is row 1, column 1). Empty cells read as null; lastRow() is the last row holding a value
    // (0 for an empty sheet). The sheet name is taken as readSheet takes it.
    struct SheetCells {
        std::map<int, std::map<int, QVariant>> cells; // 0-based row -> 0-based column -> value
        QVariant value(int row, int col) const;
        int lastRow() const { return cells.empty() ? 0 : cells.rbegin()->first + 1; }
    };
    SheetCells readCells(const QString& sheet) const;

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
