#pragma once
#include "core/Recordset.h"
#include "reports/ReportDefinition.h"

#include <QHash>
#include <QImage>
#include <QPageLayout>
#include <QString>
#include <QVariant>
#include <map>
#include <memory>
#include <vector>

class QPainter;
class QPagedPaintDevice;
class QPrinter;

namespace qv::reports {

// Where a report's rows come from. The program's source reads queries through the report
// account's own connection and calls procedures on the main connection; tests may give
// rows of their own.
class ReportDataSource {
public:
    virtual ~ReportDataSource() = default;
    virtual Recordset query(const QString& sql, const QVariantList& binds) = 0;
    virtual Recordset procedure(const QString& name, const QVariantList& args) = 0;
    virtual void prepare(const QString& name, const QVariantList& args) = 0;
    // Whether a table has a column, for the selection formula's check (true when unknown).
    virtual bool columnExists(const QString& table, const QString& column) = 0;
    // One query with each list of bound values, the answers in the same order (a report split
    // by months, `split months`). Here one after another; a source may run them at once.
    virtual std::vector<Recordset> queries(const QString& sql, const std::vector<QVariantList>& bindsList);
};

// One item placed on a page, in millimetres from the page's top left.
struct PlacedItem {
    ObjectKind kind = ObjectKind::Text;
    QRectF rect;
    QString text;              // texts and fields: what is printed ({#pages} resolved at paint)
    const ReportObject* object = nullptr;
    QImage image;              // pictures
    int row = -1;              // a field of the report's own rows whose text is still to be made
};

// A page's field texts are made when the page is first read (painted, printed, its texts
// asked for): laying out a report of thousands of pages only places them.
struct ReportPage {
    std::vector<PlacedItem> items;
    bool textsPending = false;
};

// A report ready to run: its definition, the values of its parameters, the selection fragment
// of the window and the decoration; run() reads the rows and lays out every page, which can
// then be painted on a preview, a printer or a PDF file.
class ReportDocument {
public:
    explicit ReportDocument(ReportDefinition def);

    const ReportDefinition& definition() const { return m_def; }

    // Fills a declared parameter whose name is exactly `name` (letter case included) with a
    // value converted to the parameter's type. Returns false, changing nothing, when the
    // report declares no such parameter.
    bool setParameter(const QString& name, const QVariant& value);
    QVariant parameter(const QString& name) const;

    // Values for every subreport's parameters (exact names), applied before its links.
    void setSubreportParameters(const std::vector<std::pair<QString, QVariant>>& values) { m_subParams = values; }

    // The formula the report runs with: the stored one followed by this fragment.
    void setSelectionFragment(const QString& fragment) { m_fragment = fragment; }
    QString selectionFormula() const;

    // The report folder and file name it was opened by ("reportes2/", "3\\rptX.rpt"): its
    // subreports are looked for beside it by the same rule (the folder's own, else the shipped).
    void setReportFolder(const QString& folder, const QString& file);

    // The session key that keys the rows of work tables (made by the runtime).
    void setSessionKey(const QString& key) { m_session = key; }
    const QString& sessionKey() const { return m_session; }
    bool usesWorkTables() const { return m_usedPrepare; }

    // Decoration: the logo goes into the last picture of "RH" or, when "PH" holds one, the last
    // picture of "PH" (only "PH" when reportHeader is false); the footer text into the last text
    // of "PF". A logo that cannot be read leaves the picture as designed.
    void decorate(bool reportHeader, const QString& logoPath, const QString& footerText);
    const ReportObject* logoObject() const { return m_logoObject; }
    const ReportObject* footerObject() const { return m_footerObject; }

    // Reads the rows (preparation procedure, then query or procedure) and lays out the pages.
    // Throws qv::Error (a refused formula, a database failure, a definition error).
    void run(ReportDataSource& source);

    int pageCount() const { return int(m_pages.size()); }
    const ReportPage& page(int i) const;
    // Every text placed on a page, in order (tests and searches).
    QStringList pageTexts(int i) const;
    QPageLayout pageLayout() const;
    // Rows the main data source returned.
    int rowCount() const { return m_rows.RecordCount(); }

    // Paints page i (0-based) on a painter whose device is a page of this report's size.
    void paintPage(QPainter& painter, int i) const;
    // Paints every page on a printer or PDF writer (new page between pages). `from`/`to`
    // are 1-based and inclusive; 0 for all.
    void print(QPagedPaintDevice& device, int from = 0, int to = 0) const;
    // Writes the report as a PDF file; throws qv::Error when the file cannot be written.
    void writePdf(const QString& path) const;

private:
    friend class LayoutRun;
    void fetch(ReportDataSource& source);
    // With `split months` and a range of two months or more: the bound values of each span of
    // whole months (the first from the range's first day, the last to its last day).
    std::vector<QVariantList> monthSpans(const QVariantList& binds, const QList<int>& fromBinds, const QList<int>& toBinds) const;
    QString evaluateText(const QString& text, int row, int page) const;
    QString referenceText(const QString& ref, int row, int page) const;
    QVariant referenceValue(const QString& ref, int row) const;
    QString formatValue(const QVariant& v, const QString& format) const;
    QString amountPattern() const;
    void makeTexts(ReportPage& page) const;
    ReportDocument* subreport(const QString& file);

    ReportDefinition m_def;
    std::map<QString, QVariant> m_params;
    QString m_amountFormat; // the "amount" format's pattern for the rows fetched
    std::vector<std::pair<QString, QVariant>> m_subParams;
    QString m_fragment;
    bool m_byFolder = false;     // set by setReportFolder; else subreports beside the file read
    QString m_folder, m_fileDir;
    QString m_session;
    bool m_usedPrepare = false;
    const ReportObject* m_logoObject = nullptr;
    const ReportObject* m_footerObject = nullptr;
    QImage m_logo;
    QString m_footerText;
    Recordset m_rows;
    mutable std::vector<ReportPage> m_pages; // texts made on first reading
    std::map<QString, std::unique_ptr<ReportDocument>> m_subreports;
    ReportDataSource* m_source = nullptr;
};

} // namespace qv::reports
