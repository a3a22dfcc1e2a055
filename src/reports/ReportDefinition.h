#pragma once
#include <QColor>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <vector>

// A report definition: the plain-text file that describes one report (reportes/README.md gives
// the format with a complete example). Parsing it gives this structure; a file that does not
// parse is a qv::Error naming the file and the line.
namespace qv::reports {

// Kinds of report objects. The numbers of text, subreport and picture are the ones the report
// windows look for when they decorate a report (2 text, 5 subreport, 6 picture).
enum class ObjectKind { Text = 2, Field = 3, Total = 4, Subreport = 5, Picture = 6, Line = 7, Box = 8, Barcode = 9, QrCode = 10 };

enum class TotalFunction { Sum, Count, Average, Minimum, Maximum };

// A value of a report: a data column ({column}), a parameter ({?name}) or a special value
// ({#page}, {#pages}, {#date}, {@sesion}). Texts may hold several of them between literal text.
struct ReportObject {
    ObjectKind kind = ObjectKind::Text;
    int line = 0;              // line of the file, for messages
    QString name;
    QRectF rect;               // millimetres from the section's top left; a line: x1,y1 to x2,y2
    QString text;              // text: the literal text with its {...} references
    QString source;            // field, total, barcode: the reference ("cliNombre", "?barcode")
    QString format;            // number or date pattern, "amount" for the amount format
    QString file;              // picture or subreport file
    QStringList links;         // subreport: "parameter={column}"
    TotalFunction function = TotalFunction::Sum;
    int resetLevel = 0;        // totals: 0 report, -1 page, n the group of level n
    double fontSize = 9;
    bool bold = false;
    bool italic = false;
    Qt::Alignment align = Qt::AlignLeft;
    double penWidth = 0.2;     // millimetres
    QColor fill;               // boxes; invalid = none
    bool productCode = false;  // barcode: a product's code in its own symbology, not Interleaved 2 of 5
    bool fit = false;          // texts and fields: a text wider than the object is printed smaller, never cut
};

// Section names as the report windows know them: "RH", "PH", "GH1".."GHn", "D", "GFn".."GF1",
// "RF", "PF".
struct ReportSection {
    QString name;
    int line = 0;
    double height = 0;         // millimetres
    bool newPageBefore = false;
    std::vector<ReportObject> objects;
};

struct ReportParameter {
    QString name;              // matched by exact name, letter case included
    QString type;              // text, int, double, currency, date, bool
    QVariant value;            // the default from the file, converted to the type
};

struct ReportDefinition {
    QString fileName;          // full path it was read from
    QString title;
    // Page: size name (A4, Letter, Legal), orientation and margins in millimetres.
    QString pageSize = QStringLiteral("A4");
    bool landscape = false;
    double marginLeft = 10, marginTop = 10, marginRight = 10, marginBottom = 10;
    QStringList tables;        // the report's own tables (a selection formula may name only these)
    QString query;             // data source: a query with {selection}, {?param} and {@sesion}
    QString procedure;         // or: a stored procedure returning the rows ...
    QStringList procedureArgs; // ... called with these references
    QString prepare;           // preparation procedure filling work tables, run before the query
    QStringList prepareArgs;
    QString selection;         // the stored record selection formula
    // `split months FROM TO`: the query's rows are sorted by month first and each month's rows
    // come from that month's dates only, so the range of the date parameters FROM..TO may be
    // read in spans of whole months at once, on connections of their own, and the spans' rows
    // put one after another (ReportDataSource::queries).
    QString splitFrom, splitTo;
    QStringList groups;        // group columns, outermost first
    std::vector<ReportParameter> parameters;
    std::vector<ReportSection> sections; // in the order of the file

    const ReportParameter* parameter(const QString& name) const;
    ReportSection* section(const QString& name);
    const ReportSection* section(const QString& name) const;
};

// Reads a definition file. Throws qv::Error: 0x80043AC3 (the report file cannot be opened)
// when the file is missing or unreadable; -1 with "file, line n: what is wrong" when it does
// not parse.
ReportDefinition loadDefinition(const QString& path);
// Parses a definition held in memory; `fileName` is used in messages.
ReportDefinition parseDefinition(const QString& text, const QString& fileName);

// The error code with which a missing report file is reported.
constexpr int kReportFileNotFound = int(0x80043AC3);

// The folder of the shipped definitions, next to the program. A branch's folder
// ("reportes<branch id>/") holds only the definitions the firm changed for that branch.
QString shippedReportFolder();

// The full path of a report file below a report folder of the program folder ("reportes2/",
// "rptX.rpt" or "3\rptX.rpt"; a "\" is a folder separator): the folder's own definition when it
// has one, else the shipped one, so a new branch prints from its first day. A name that would
// leave the report folders (absolute, a drive, a ".." step) gives an empty path: no file.
QString resolveReportFile(const QString& folder, const QString& file);

// Converts a value to a parameter type ("text", "int", ...). Dates accept QDate, "yyyymmdd"
// and "dd/mm/yyyy" texts.
QVariant convertParameter(const QVariant& v, const QString& type);

} // namespace qv::reports
