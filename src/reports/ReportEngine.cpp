/*
 * Turns a report definition and its data into laid-out pages, then paints them.
 * ReportDocument::run fetches the rows and hands the document to LayoutRun, which walks them once,
 * opening and closing groups and placing sections downwards; one vertical position, shared with
 * the subreports, decides the page breaks. Each page becomes a list of items in millimetres that
 * point back to the definition's objects. Fields of the main report's own rows are placed without
 * text, which is made when the page is first read, so those rows must outlive the layout. Painting
 * and text extraction come last, once the page count is known.
 */
#include "reports/ReportEngine.h"
#include "core/AppPaths.h"
#include "core/Currency.h"
#include "core/Error.h"
#include "core/Numbers.h"
#include "core/Session.h"
#include "reports/Barcode.h"
#include "reports/SelectionFormula.h"

#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <algorithm>
#include <unordered_map>

namespace qv::reports {

namespace {

// Matches one {...} reference without nested braces and captures what is between them; the
// expression is built once and shared by the query and text substitutions.
const QRegularExpression& referenceRe()
{
    static const QRegularExpression re(QStringLiteral("\\{([^{}]*)\\}"));
    return re;
}

// Names are compared exactly, letter case included; whatever is not Letter or Legal prints on A4.
QPageSize::PageSizeId pageSizeId(const QString& name)
{
    if (name == QLatin1String("Letter")) return QPageSize::Letter;
    if (name == QLatin1String("Legal")) return QPageSize::Legal;
    return QPageSize::A4;
}

// A running total of one total object.
struct Accumulator {
    Currency sum;
    int count = 0;
    Currency min, max;
    void reset() { *this = Accumulator(); }
    void add(const QVariant& v, TotalFunction f)
    {
        if (f == TotalFunction::Count) {
            if (!v.isNull()) ++count;
            return;
        }
        if (v.isNull()) return;
        const Currency c = Currency::fromVariant(v);
        // A zero count marks the first value, which seeds both extremes; without that test the
        // initial zero would win as the minimum of positive amounts.
        if (count == 0 || c < min) min = c;
        if (count == 0 || c > max) max = c;
        sum += c;
        ++count;
    }
    QVariant value(TotalFunction f) const
    {
        switch (f) {
        case TotalFunction::Sum: return QVariant::fromValue(sum);
        case TotalFunction::Count: return count;
        // With no values the average is zero instead of a division by zero.
        case TotalFunction::Average: return QVariant::fromValue(count ? sum / Currency(count) : Currency());
        case TotalFunction::Minimum: return QVariant::fromValue(min);
        case TotalFunction::Maximum: return QVariant::fromValue(max);
        }
        return {};
    }
};

} // namespace

// Lays out a report and its subreports on pages: page header and footer of the main report
// on every page, the report header on the first, groups, details and footers in between.
class LayoutRun {
public:
    explicit LayoutRun(ReportDocument& main) : m_main(main), m_mainSections(sectionsOf(main))
    {
        // Points become millimetres at 72 points and 25.4 mm to the inch, so 842 points are about
        // 297 mm. The page footer's height is taken off the bottom limit beforehand: 297 less a 10
        // mm margin and a 12 mm footer leaves bands room down to 275.
        const QPageLayout layout = main.pageLayout();
        const QRectF full = layout.fullRectPoints();
        m_pageHeight = full.height() * 25.4 / 72.0;
        m_top = main.m_def.marginTop;
        const ReportSection* pf = m_mainSections.pf;
        m_bottom = m_pageHeight - main.m_def.marginBottom - (pf ? pf->height : 0);
    }

    // The first page is opened before any row is read and the last one closed after the flow, so a
    // report without rows still gets its headers and footers. Row -1 stands for no row, and column
    // references then give null.
    void run()
    {
        m_main.m_pages.clear();
        startPage(0);
        flow(m_main, 0, true);
        endPage(m_main.m_rows.RecordCount() ? m_main.m_rows.RecordCount() - 1 : -1);
    }

    // Keyed by the object's address inside its definition, so the definitions must not change
    // during the run. It has to stay a node-based map: flow keeps pointers to the entries while
    // nested subreports insert more.
    std::map<const ReportObject*, Accumulator> totals;

private:
    // A document's sections, looked up once instead of by name on every row.
    struct Sections {
        const ReportSection *rh = nullptr, *ph = nullptr, *pf = nullptr, *detail = nullptr, *rf = nullptr;
        std::vector<const ReportSection*> gh, gf; // by group level, outermost first
    };
    // A section the definition lacks stays null and is skipped when bands are placed. Level g of
    // the groups is at index g - 1, in both the header and the footer list.
    static Sections sectionsOf(const ReportDocument& doc)
    {
        const ReportDefinition& def = doc.m_def;
        Sections s;
        s.rh = def.section(QStringLiteral("RH"));
        s.ph = def.section(QStringLiteral("PH"));
        s.pf = def.section(QStringLiteral("PF"));
        s.detail = def.section(QStringLiteral("D"));
        s.rf = def.section(QStringLiteral("RF"));
        for (int g = 1; g <= int(def.groups.size()); ++g) {
            s.gh.push_back(def.section(QStringLiteral("GH%1").arg(g)));
            s.gf.push_back(def.section(QStringLiteral("GF%1").arg(g)));
        }
        return s;
    }

    // Page totals (reset level -1) are cleared here, subreports' included, before the headers are
    // placed. The report header goes on the first page only, above the page header.
    void startPage(int row)
    {
        // A page holds about as many items as the one before it.
        const size_t previous = m_main.m_pages.empty() ? 0 : m_main.m_pages.back().items.size();
        m_main.m_pages.emplace_back();
        m_main.m_pages.back().items.reserve(previous + 8);
        m_y = m_top;
        for (auto& [obj, acc] : totals)
            if (obj->resetLevel == -1) acc.reset();
        if (m_main.m_pages.size() == 1) {
            if (const ReportSection* rh = m_mainSections.rh) place(m_main, *rh, row, 0);
        }
        if (const ReportSection* ph = m_mainSections.ph) place(m_main, *ph, row, 0);
    }

    void endPage(int row)
    {
        if (const ReportSection* pf = m_mainSections.pf) {
            // The footer sits at the bottom limit, in the space the constructor reserved, however
            // far down the bands reached.
            m_y = m_bottom;
            place(m_main, *pf, row, 0);
        }
    }

    // Places one band, starting a new page first when it does not fit.
    void band(ReportDocument& doc, const ReportSection& s, int row, double x)
    {
        // The small tolerance keeps rounding in the summed heights from pushing out a band that
        // fits exactly. With the limit at 275 and the position at 270, a 5 mm band stays and a 6
        // mm one moves on.
        const bool fits = m_y + s.height <= m_bottom + 1e-6;
        // A page holding only its headers is not broken again: a band taller than the page would
        // otherwise leave a blank page before it, and so would a section with newPageBefore that
        // comes first.
        const bool pageHasBody = m_y > m_bodyTop() + 1e-6;
        if ((!fits || s.newPageBefore) && pageHasBody) {
            endPage(row);
            startPage(row);
        }
        place(doc, s, row, x);
        // Subreports run after the whole section is placed, one below another, each starting where
        // the previous content ended.
        for (const ReportObject& o : s.objects)
            if (o.kind == ObjectKind::Subreport) runSubreport(doc, o, row, x);
    }

    // The height at which the headers end and bands begin. It must count the same sections as
    // startPage places, or band would misjudge whether the page is still empty.
    double m_bodyTop() const
    {
        double t = m_top;
        if (m_main.m_pages.size() == 1)
            if (const ReportSection* rh = m_mainSections.rh) t += rh->height;
        if (const ReportSection* ph = m_mainSections.ph) t += ph->height;
        return t;
    }

    // The column of the document's rows a field reads, found once per fetch of its rows (-1:
    // a parameter or special value, or a column the rows lack, which referenceValue reports).
    int columnOf(const ReportDocument& doc, const ReportObject& o)
    {
        auto it = m_columns.find(&o);
        // A -1 is remembered too, so an absent column is not searched for again on each row.
        if (it != m_columns.end()) return it->second;
        const QChar c = o.source.isEmpty() ? QChar() : o.source.at(0);
        const bool special = c == QLatin1Char('?') || c == QLatin1Char('#') || o.source == QLatin1String("@sesion");
        const int col = special ? -1 : doc.m_rows.fieldIndex(o.source);
        m_columns.emplace(&o, col);
        return col;
    }

    // The value of a field at a row: straight from its column when it has one.
    QVariant fieldValue(const ReportDocument& doc, const ReportObject& o, int row)
    {
        const int col = columnOf(doc, o);
        if (col >= 0) return row >= 0 && row < doc.m_rows.RecordCount() ? doc.m_rows.at(row, col) : QVariant();
        return doc.referenceValue(o.source, row);
    }

    // Adds the section's objects to the current page, shifted by x and the current position, then
    // moves the position down by the section's height. It does not check for room; band does that
    // first, while page headers and footers come here directly.
    void place(ReportDocument& doc, const ReportSection& s, int row, double x)
    {
        ReportPage& page = m_main.m_pages.back();
        const int pageNo = int(m_main.m_pages.size());
        for (const ReportObject& o : s.objects) {
            PlacedItem it;
            it.kind = o.kind;
            it.object = &o;
            it.rect = o.rect.translated(x, m_y);
            switch (o.kind) {
            case ObjectKind::Text:
                // The footer text set by decorate replaces the designed one as it is, without
                // expanding {...} references.
                it.text = &o == doc.m_footerObject ? doc.m_footerText : doc.evaluateText(o.text, row, pageNo);
                break;
            case ObjectKind::Field:
                if (o.source.startsWith(QLatin1Char('#'))) {
                    it.text = doc.referenceText(o.source, row, pageNo);
                } else if (&doc == &m_main && row >= 0 && row < doc.m_rows.RecordCount() && columnOf(doc, o) >= 0) {
                    // The report's own rows stay as they are: the text is made when the page is read.
                    it.row = row;
                    page.textsPending = true;
                } else {
                    it.text = doc.formatValue(fieldValue(doc, o, row), o.format);
                }
                break;
            case ObjectKind::Total: {
                // Shows the total as it stands at this moment, so the same total can print a
                // running figure in the detail and the final one in a footer.
                const Accumulator& acc = totals[&o];
                it.text = doc.formatValue(acc.value(o.function), o.format);
                break;
            }
            case ObjectKind::Barcode:
            case ObjectKind::QrCode:
                it.text = doc.referenceText(o.source, row, pageNo);
                break;
            case ObjectKind::Picture:
                it.image = picture(doc, o, row);
                break;
            case ObjectKind::Subreport:
                continue; // its bands follow the section
            default:
                break;
            }
            page.items.push_back(std::move(it));
        }
        m_y += s.height;
    }

    // The logo comes first, then an image held as bytes in a column or parameter, then a file. A
    // value that is not a byte array gives a null image, which paintPage skips.
    QImage picture(ReportDocument& doc, const ReportObject& o, int row)
    {
        if (&o == doc.m_logoObject && !doc.m_logo.isNull()) return doc.m_logo;
        if (!o.source.isEmpty()) {
            const QVariant v = doc.referenceValue(o.source, row);
            QImage img;
            if (v.metaType().id() == QMetaType::QByteArray) img.loadFromData(v.toByteArray());
            return img;
        }
        if (o.file.isEmpty()) return {};
        auto it = m_images.find(o.file);
        if (it != m_images.end()) return it->second;
        // Relative names are taken from the program's folder. The image is kept by name even when
        // loading failed, so a picture repeated in each detail band reads its file once.
        QImage img(QDir::isAbsolutePath(o.file) ? o.file : programPath(o.file));
        m_images[o.file] = img;
        return img;
    }

    // Runs the subreport for one parent row: parameters first, then its own fetch, then its bands
    // in the main document's pages. The nested document is reused between rows, so whatever
    // depends on its previous rows is cleared before the flow.
    void runSubreport(ReportDocument& parent, const ReportObject& o, int row, double x)
    {
        ReportDocument* sub = parent.subreport(o.file);
        // The shared parameters go in before the links, so a link that sets the same name wins.
        // Names the subreport does not declare are ignored, since setParameter just returns false
        // for them.
        for (const auto& [name, value] : m_main.m_subParams) sub->setParameter(name, value);
        // A link such as "id={cliNombre}" captures "id" as the subreport's parameter and
        // "cliNombre" as the parent's reference, whose value is taken at the current row.
        static const QRegularExpression linkRe(QStringLiteral("^\\s*([A-Za-z_][A-Za-z0-9_]*)\\s*=\\s*\\{([^}]*)\\}\\s*$"));
        for (const QString& link : o.links) {
            const auto m = linkRe.match(link);
            if (!m.hasMatch())
                throw Error(-1, QStringLiteral("%1, línea %2: vínculo de subinforme mal escrito «%3»")
                                    .arg(parent.m_def.fileName).arg(o.line).arg(link));
            sub->setParameter(m.captured(1), parent.referenceValue(m.captured(2), row));
        }
        sub->setSessionKey(m_main.m_session);
        sub->fetch(*m_main.m_source);
        // The flag climbs to the main document, so a preparation run by a nested subreport counts
        // as well.
        if (sub->m_usedPrepare) m_main.m_usedPrepare = true;
        for (const ReportSection& s : sub->m_def.sections)
            for (const ReportObject& so : s.objects) {
                if (so.kind == ObjectKind::Total) totals[&so].reset();
                m_columns.erase(&so); // its rows are new
            }
        // Only the object's left edge matters here: it adds to the parent's offset, while the
        // height comes from the shared position.
        flow(*sub, x + o.rect.x(), false);
    }

    // Report header (subreports only: the main one is placed by the first page), groups,
    // details, group footers and the report footer of one document.
    void flow(ReportDocument& doc, double x, bool isMain)
    {
        const ReportDefinition& def = doc.m_def;
        Recordset& rs = doc.m_rows;
        const int n = rs.RecordCount();
        const Sections sec = isMain ? m_mainSections : sectionsOf(doc);
        if (!isMain)
            if (const ReportSection* rh = sec.rh) band(doc, *rh, n ? 0 : -1, x);
        const ReportSection* detail = sec.detail;
        const int levels = int(def.groups.size());
        std::vector<int> groupCols;
        for (const QString& g : def.groups) {
            const int c = rs.fieldIndex(g);
            // A missing group column is an error only when there are rows; with none, the column
            // is not read.
            if (c < 0 && n)
                throw Error(-1, QStringLiteral("%1: la consulta no devuelve la columna de grupo %2").arg(def.fileName, g));
            groupCols.push_back(c);
        }
        std::vector<const ReportObject*> myTotals;
        for (const ReportSection& s : def.sections)
            for (const ReportObject& o : s.objects)
                if (o.kind == ObjectKind::Total) myTotals.push_back(&o);
        std::vector<int> totalCols;
        for (const ReportObject* t : myTotals) {
            const QString src = t->source;
            // A -1 here means the total adds up a parameter, because with rows present a missing
            // column has already thrown below.
            totalCols.push_back(src.startsWith(QLatin1Char('?')) ? -1 : rs.fieldIndex(src));
            if (n && !src.startsWith(QLatin1Char('?')) && totalCols.back() < 0)
                throw Error(-1, QStringLiteral("%1, línea %2: la consulta no devuelve la columna %3")
                                    .arg(def.fileName).arg(t->line).arg(src));
        }

        // Each total's running sum, found once (the map's entries stay where they are).
        std::vector<Accumulator*> myAccs;
        for (const ReportObject* t : myTotals) myAccs.push_back(&totals[t]);

        for (int r = 0; r < n; ++r) {
            // A change at one level also ends the levels inside it, even when their own values
            // repeat. With two levels, a new outer value gives 0 and prints GF2, GF1, GH1, GH2; a
            // new inner value alone gives 1 and prints GF2, GH2.
            int changed = levels; // first level whose value changed (0-based), levels = none
            if (r == 0) changed = 0;
            else
                for (int g = 0; g < levels; ++g)
                    if (rs.at(r, groupCols[g]) != rs.at(r - 1, groupCols[g])) { changed = g; break; }
            // Closes from the innermost group outwards, with the previous row and before the
            // resets below, so the footers show the finished totals.
            if (r > 0)
                for (int g = levels - 1; g >= changed; --g)
                    if (const ReportSection* gf = sec.gf[size_t(g)]) band(doc, *gf, r - 1, x);
            for (int g = changed; g < levels; ++g) {
                // Resets the totals of this level and of those inside it. Report totals (0) and
                // page totals (-1) do not reach the comparison value, which starts at 1.
                for (size_t k = 0; k < myTotals.size(); ++k)
                    if (myTotals[k]->resetLevel >= g + 1) myAccs[k]->reset();
                if (const ReportSection* gh = sec.gh[size_t(g)]) band(doc, *gh, r, x);
            }
            // The row is added before its detail band is placed, so a total in the detail includes
            // the current row. Group headers come earlier and do not include it.
            for (size_t k = 0; k < myTotals.size(); ++k)
                myAccs[k]->add(totalCols[k] >= 0 ? rs.at(r, totalCols[k]) : doc.referenceValue(myTotals[k]->source, r),
                               myTotals[k]->function);
            if (detail) band(doc, *detail, r, x);
        }
        // The last row has no following change to close its groups, so they are closed here.
        if (n > 0)
            for (int g = levels - 1; g >= 0; --g)
                if (const ReportSection* gf = sec.gf[size_t(g)]) band(doc, *gf, n - 1, x);
        if (const ReportSection* rf = sec.rf) band(doc, *rf, n ? n - 1 : -1, x);
    }

    ReportDocument& m_main;
    const Sections m_mainSections;
    std::unordered_map<const ReportObject*, int> m_columns;
    double m_pageHeight = 297;
    double m_top = 10;
    double m_bottom = 287;
    // Next free height on the page, in millimetres from its top: startPage sets it back, place
    // moves it down and endPage jumps to the footer.
    double m_y = 0;
    std::map<QString, QImage> m_images;
};

// Each declared parameter starts with its default, so a report can run without any call to
// setParameter.
ReportDocument::ReportDocument(ReportDefinition def) : m_def(std::move(def))
{
    for (const ReportParameter& p : m_def.parameters) m_params[p.name] = p.value;
}

// Returns false for a name the definition does not declare, leaving the parameters as they were;
// otherwise the value is converted to the declared type before it is kept.
bool ReportDocument::setParameter(const QString& name, const QVariant& value)
{
    const ReportParameter* p = m_def.parameter(name);
    if (!p) return false;
    m_params[name] = convertParameter(value, p->type);
    return true;
}

QVariant ReportDocument::parameter(const QString& name) const
{
    auto it = m_params.find(name);
    return it == m_params.end() ? QVariant() : it->second;
}

QString ReportDocument::selectionFormula() const { return combineSelection(m_def.selection, m_fragment); }

// Picks the objects to replace and keeps their new content; place copies it while laying out, so
// this has to be called before run. A picture in the page header takes the logo in preference to
// one in the report header, which counts only when reportHeader is set.
void ReportDocument::decorate(bool reportHeader, const QString& logoPath, const QString& footerText)
{
    m_logoObject = nullptr;
    m_footerObject = nullptr;
    auto lastOf = [this](const char* section, ObjectKind kind) -> const ReportObject* {
        const ReportSection* s = m_def.section(QString::fromLatin1(section));
        const ReportObject* found = nullptr;
        if (s)
            for (const ReportObject& o : s->objects)
                if (o.kind == kind) found = &o;
        return found;
    };
    if (reportHeader) m_logoObject = lastOf("RH", ObjectKind::Picture);
    if (const ReportObject* ph = lastOf("PH", ObjectKind::Picture)) m_logoObject = ph;
    m_footerObject = lastOf("PF", ObjectKind::Text);
    m_footerText = footerText;
    // A missing or unreadable logo is no failure: the picture keeps what it was designed with.
    m_logo = m_logoObject ? QImage(logoPath) : QImage();
}

// Keeps the folder part of the file name with its final slash, so "3\rptX.rpt" gives "3/" and a
// bare name gives nothing. Subreports are then looked up beside their parent in that folder.
void ReportDocument::setReportFolder(const QString& folder, const QString& file)
{
    m_byFolder = true;
    m_folder = folder;
    QString f = file;
    f.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const int slash = f.lastIndexOf(QLatin1Char('/'));
    m_fileDir = slash < 0 ? QString() : f.left(slash + 1);
}

// Loads a subreport on first use and keeps it by file name; this document owns it, so the returned
// pointer lasts as long as the entry. A file printed for many rows is parsed once.
ReportDocument* ReportDocument::subreport(const QString& file)
{
    auto it = m_subreports.find(file);
    if (it != m_subreports.end()) return it->second.get();
    // Without a report folder the name is relative to the definition's own file; with one,
    // resolveReportFile chooses the file, and its empty path is turned into an error.
    const QString path = !m_byFolder ? QFileInfo(m_def.fileName).dir().filePath(file)
                                            : resolveReportFile(m_folder, m_fileDir + file);
    if (path.isEmpty()) throw Error(kReportFileNotFound, QStringLiteral("Nombre de archivo de reporte no admitido: %1").arg(file));
    auto doc = std::make_unique<ReportDocument>(loadDefinition(path));
    // The nested document inherits the lookup rules, so subreports inside it resolve the same way.
    doc->m_byFolder = m_byFolder;
    doc->m_folder = m_folder;
    doc->m_fileDir = m_fileDir;
    ReportDocument* raw = doc.get();
    m_subreports[file] = std::move(doc);
    return raw;
}

// Preparation runs first because the query may read what it fills. A procedure takes precedence
// over a query, and a definition with neither leaves an empty set of rows, which prints as headers
// and footers only.
void ReportDocument::fetch(ReportDataSource& source)
{
    m_source = &source;
    // The amount format of these rows' texts: the decimals as they are now, also for the texts
    // made later, when their page is read.
    m_amountFormat = amountPattern();
    auto resolveArgs = [this](const QStringList& refs) {
        QVariantList args;
        // Row -1 because there are no rows yet: parameters, the session and the date resolve,
        // while a column name gives null.
        for (const QString& r : refs) args << referenceValue(r, -1);
        return args;
    };
    if (!m_def.prepare.isEmpty()) {
        source.prepare(m_def.prepare, resolveArgs(m_def.prepareArgs));
        m_usedPrepare = true;
    }
    if (!m_def.procedure.isEmpty()) {
        m_rows = source.procedure(m_def.procedure, resolveArgs(m_def.procedureArgs));
        return;
    }
    if (m_def.query.trimmed().isEmpty()) {
        m_rows = Recordset();
        return;
    }
    // The query's references become bound values, in the order they appear.
    QString sql;
    // For "a = {?x} and {selection}" the text becomes "a = ? and (...)", and the binds are x
    // followed by those of the selection. Text and binds must grow together, since they are
    // matched by position.
    QVariantList binds;
    int last = 0;
    const QString& q = m_def.query;
    auto it = referenceRe().globalMatch(q);
    bool hasSelection = false;
    QList<int> fromBinds, toBinds; // where the split's dates are bound
    while (it.hasNext()) {
        const auto m = it.next();
        sql += q.mid(last, m.capturedStart() - last);
        last = m.capturedEnd();
        const QString ref = m.captured(1).trimmed();
        if (ref == QLatin1String("selection")) {
            const SqlCondition c = translateSelection(selectionFormula(), m_def.tables,
                                                      [&source](const QString& t, const QString& col) { return source.columnExists(t, col); });
            sql += QLatin1Char('(') + c.sql + QLatin1Char(')');
            binds += c.binds;
            hasSelection = true;
        } else if (ref.startsWith(QLatin1Char('?')) || ref.startsWith(QLatin1Char('@'))) {
            if (ref.startsWith(QLatin1Char('?')) && !m_def.parameter(ref.mid(1)))
                throw Error(-1, QStringLiteral("%1: la consulta usa el parámetro no declarado %2").arg(m_def.fileName, ref.mid(1)));
            sql += QLatin1Char('?');
            // The position is noted before the value is appended, so it is the index that value is
            // about to take. A date used several times in the query is noted each time.
            if (ref.startsWith(QLatin1Char('?'))) {
                if (ref.mid(1) == m_def.splitFrom) fromBinds << int(binds.size());
                if (ref.mid(1) == m_def.splitTo) toBinds << int(binds.size());
            }
            binds << referenceValue(ref, -1);
        } else {
            throw Error(-1, QStringLiteral("%1: la consulta no admite {%2}").arg(m_def.fileName, ref));
        }
    }
    sql += q.mid(last);
    // Without this check the formula would be dropped silently and the report would print rows it
    // was meant to leave out.
    if (!hasSelection && !selectionFormula().trimmed().isEmpty())
        throw Error(-1, QStringLiteral("%1: el reporte tiene fórmula de selección y su consulta no tiene {selection}").arg(m_def.fileName));
    // Fewer than two spans means the query runs once with the original dates.
    const std::vector<QVariantList> spans = monthSpans(binds, fromBinds, toBinds);
    if (spans.size() < 2) {
        m_rows = source.query(sql, binds);
        return;
    }
    std::vector<Recordset> parts = source.queries(sql, spans);
    m_rows = Recordset();
    // The spans come back in date order, so appending them keeps the month-first sorting that the
    // grouping in flow relies on.
    for (const Recordset& part : parts) m_rows.appendRows(part);
    m_rows.MoveFirst();
}

// Divides the date range into consecutive spans, each a copy of the binds with its own dates. It
// returns nothing when there is no use in splitting: no split declared, dates not bound in the
// query, values that are not valid dates, a reversed range or a single month.
std::vector<QVariantList> ReportDocument::monthSpans(const QVariantList& binds, const QList<int>& fromBinds,
                                                     const QList<int>& toBinds) const
{
    if (m_def.splitFrom.isEmpty() || fromBinds.isEmpty() || toBinds.isEmpty()) return {};
    const QVariant fromValue = referenceValue(QLatin1Char('?') + m_def.splitFrom, -1);
    const QVariant toValue = referenceValue(QLatin1Char('?') + m_def.splitTo, -1);
    if (fromValue.metaType().id() != QMetaType::QDate || toValue.metaType().id() != QMetaType::QDate) return {};
    const QDate from = fromValue.toDate(), to = toValue.toDate();
    if (!from.isValid() || !to.isValid() || from > to) return {};
    // Counts calendar months touched, not full ones: 20 November to 5 February is 12 + 2 - 11 + 1
    // = 4.
    const int months = (to.year() - from.year()) * 12 + to.month() - from.month() + 1;
    if (months < 2) return {};
    // At most this many at once: enough for the server's cores to share a year, few enough to
    // leave them to the other workstations.
    constexpr int kSpans = 4;
    const int n = std::min(months, kSpans);
    std::vector<QVariantList> spans;
    QDate start = from;
    for (int i = 0; i < n; ++i) {
        // The remainder goes to the first spans, one month each. From 15 January to 20 November
        // there are 11 months, shared as 3, 3, 3 and 2: 15 January to 31 March, April to June,
        // July to September, and 1 October to 20 November.
        const int length = months / n + (i < months % n ? 1 : 0);
        const QDate firstOfLast = QDate(start.year(), start.month(), 1).addMonths(length - 1);
        const QDate end = i == n - 1 ? to : firstOfLast.addDays(firstOfLast.daysInMonth() - 1);
        QVariantList b = binds;
        for (int k : fromBinds) b[k] = start;
        for (int k : toBinds) b[k] = end;
        spans.push_back(std::move(b));
        // Starting the day after the previous end leaves no gap and no overlap, so no row is lost
        // or read twice.
        start = end.addDays(1);
    }
    return spans;
}

// Runs the bind lists one after another; the result at each position belongs to the list at that
// position, which is what fetch counts on when it joins them.
std::vector<Recordset> ReportDataSource::queries(const QString& sql, const std::vector<QVariantList>& bindsList)
{
    std::vector<Recordset> out;
    for (const QVariantList& b : bindsList) out.push_back(query(sql, b));
    return out;
}

void ReportDocument::run(ReportDataSource& source)
{
    // Cleared first because the fetches, including those of subreports during layout, only ever
    // set it.
    m_usedPrepare = false;
    fetch(source);
    LayoutRun layout(*this);
    layout.run();
}

// Resolves a reference by its prefix, and anything else as a column of the row. Page numbers are
// not known here, so #page and #pages have to go through referenceText.
QVariant ReportDocument::referenceValue(const QString& ref, int row) const
{
    if (ref.startsWith(QLatin1Char('?'))) {
        const QString name = ref.mid(1);
        if (!m_def.parameter(name))
            throw Error(-1, QStringLiteral("%1: el parámetro %2 no está declarado").arg(m_def.fileName, name));
        return parameter(name);
    }
    if (ref == QLatin1String("@sesion")) return m_session;
    if (ref == QLatin1String("#date")) return QDate::currentDate();
    // A row out of range gives null before the column is looked up, so a report without rows
    // prints blanks instead of failing on names.
    if (row < 0 || row >= m_rows.RecordCount()) return {};
    const int c = m_rows.fieldIndex(ref);
    if (c < 0) throw Error(-1, QStringLiteral("%1: la consulta no devuelve la columna %2").arg(m_def.fileName, ref));
    return m_rows.at(row, c);
}

QString ReportDocument::referenceText(const QString& ref, int row, int page) const
{
    if (ref == QLatin1String("#page")) return QString::number(page);
    // The page count is unknown until the layout ends, so the marker stays in the text and is
    // replaced when the page is painted or its texts are listed.
    if (ref == QLatin1String("#pages")) return QStringLiteral("{#pages}");
    return formatValue(referenceValue(ref, row), QString());
}

// On page 3, "{#page} / {#pages}" becomes "3 / {#pages}"; the literal parts between references are
// copied unchanged.
QString ReportDocument::evaluateText(const QString& text, int row, int page) const
{
    if (!text.contains(QLatin1Char('{'))) return text;
    QString out;
    int last = 0;
    auto it = referenceRe().globalMatch(text);
    while (it.hasNext()) {
        const auto m = it.next();
        out += text.mid(last, m.capturedStart() - last);
        out += referenceText(m.captured(1).trimmed(), row, page);
        last = m.capturedEnd();
    }
    out += text.mid(last);
    return out;
}

QString ReportDocument::formatValue(const QVariant& v, const QString& format) const
{
    // Null prints as nothing, so an empty column does not show as a zero.
    if (v.isNull()) return QString();
    const int type = v.metaType().id();
    if (type == QMetaType::QDate || type == QMetaType::QDateTime) {
        if (type == QMetaType::QDateTime) {
            const QDateTime dt = v.toDateTime();
            // Without a format the time of day is dropped and only the date is printed.
            return format.isEmpty() ? formatDate(dt.date()) : dt.toString(format);
        }
        return format.isEmpty() ? formatDate(v.toDate()) : v.toDate().toString(format);
    }
    if (format.isEmpty()) {
        if (v.metaType() == QMetaType::fromType<Currency>()) return formatNumber(v.value<Currency>(), 2);
        return CStr(v);
    }
    // Uses the pattern fixed at the last fetch, or works it out now if there has been none.
    if (format == QLatin1String("amount")) return Format(v, m_amountFormat.isEmpty() ? amountPattern() : m_amountFormat);
    return Format(v, format);
}

// The amount format: the report's "cant_decimales" parameter, or the session's decimals.
QString ReportDocument::amountPattern() const
{
    const int decimals = m_def.parameter(QStringLiteral("cant_decimales")) ? parameter(QStringLiteral("cant_decimales")).toInt()
                                                                           : SessionSettings().CANT_DECIMALES;
    // Three decimals give "#,##0.000"; a negative number counts as zero.
    return QStringLiteral("#,##0.") + QString(qMax(0, decimals), QLatin1Char('0'));
}

// Makes the pending texts on first access, so even this const call can write to the page. An index
// out of range throws from at().
const ReportPage& ReportDocument::page(int i) const
{
    ReportPage& p = m_pages.at(size_t(i));
    if (p.textsPending) makeTexts(p);
    return p;
}

void ReportDocument::makeTexts(ReportPage& page) const
{
    std::vector<std::pair<const ReportObject*, int>> columns; // the few fields of the detail
    for (PlacedItem& it : page.items) {
        // A row of -1 means the text is already there, as it is for literals, totals and subreport
        // items; fields are set to it once their text is made.
        if (it.row < 0) continue;
        auto c = std::find_if(columns.begin(), columns.end(), [&](const auto& e) { return e.first == it.object; });
        // Inserting can move the vector's storage, so the iterator is taken again from the result.
        if (c == columns.end()) c = columns.insert(columns.end(), {it.object, m_rows.fieldIndex(it.object->source)});
        it.text = formatValue(m_rows.at(it.row, c->second), it.object->format);
        it.row = -1;
    }
    page.textsPending = false;
}

QStringList ReportDocument::pageTexts(int i) const
{
    QStringList out;
    const QString pages = QString::number(pageCount());
    for (const PlacedItem& it : page(i).items)
        if (it.kind == ObjectKind::Text || it.kind == ObjectKind::Field || it.kind == ObjectKind::Total)
            out << QString(it.text).replace(QLatin1String("{#pages}"), pages);
    return out;
}

// The device gets no margins because LayoutRun already applies the top and bottom ones; setting
// them here as well would shift the content twice. The constructor takes the page height from this
// same layout, so landscape is taken into account.
QPageLayout ReportDocument::pageLayout() const
{
    return QPageLayout(QPageSize(pageSizeId(m_def.pageSize)), m_def.landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

void ReportDocument::paintPage(QPainter& p, int i) const
{
    QPaintDevice* dev = p.device();
    // Millimetres become device units by the device's resolution, so one layout serves screen and
    // paper: at 300 dpi, 25.4 mm are 300 units. Font sizes stay in points.
    const double kx = dev->logicalDpiX() / 25.4;
    const double ky = dev->logicalDpiY() / 25.4;
    auto px = [&](const QRectF& r) { return QRectF(r.x() * kx, r.y() * ky, r.width() * kx, r.height() * ky); };
    const QString pages = QString::number(pageCount());
    QFont font(QStringLiteral("DejaVu Sans"));
    p.save();
    // Items are drawn in the order they were placed, so a filled box covers whatever came before
    // it on the same spot.
    for (const PlacedItem& it : page(i).items) {
        const ReportObject& o = *it.object;
        switch (it.kind) {
        case ObjectKind::Text:
        case ObjectKind::Field:
        case ObjectKind::Total: {
            if (it.text.isEmpty()) break;
            // The font is shared by all items, so size and style are set again each time; a text
            // shrunk to fit does not affect the next one.
            font.setPointSizeF(o.fontSize);
            font.setBold(o.bold);
            font.setItalic(o.italic);
            QString t = it.text;
            if (t.contains(QLatin1Char('{'))) t.replace(QLatin1String("{#pages}"), pages);
            t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
            const QRectF r = px(it.rect);
            if (o.fit) {
                // Smaller until the widest line fits the object's width: the text is never cut.
                // Sizes do not scale the width exactly (glyph positions are rounded), so measure again.
                for (int k = 0; k < 8; ++k) {
                    p.setFont(font);
                    // Measured in a very wide rectangle without word wrap, so only the text's own
                    // line breaks count. A width of zero or less ends the loop before it becomes a
                    // divisor.
                    const double wide = p.fontMetrics().boundingRect(QRect(0, 0, 1 << 20, int(r.height()) + 1), Qt::AlignLeft, t).width();
                    if (wide <= r.width() || wide <= 0) break;
                    // Scales by the excess and a little more to allow for rounding: 10 points at
                    // 125 units wide in a 100 unit object give 10 * 100 / 125 * 0.98 = 7.84. It
                    // stops after eight rounds.
                    font.setPointSizeF(font.pointSizeF() * r.width() / wide * 0.98);
                }
            }
            p.setFont(font);
            p.setPen(Qt::black);
            p.drawText(r, int(o.align) | Qt::AlignVCenter, t);
            break;
        }
        case ObjectKind::Picture:
            if (!it.image.isNull()) p.drawImage(px(it.rect), it.image);
            break;
        case ObjectKind::Line:
            // At least one device unit wide: 0.2 mm is about 2.4 units at 300 dpi but only 0.76 at
            // 96, which is raised to 1.
            p.setPen(QPen(Qt::black, qMax(1.0, o.penWidth * kx)));
            // For a line the rectangle's width and height hold the end point, not a size, so the
            // end needs the same shift as the start. A line from 10,5 to 190,5 in a section at
            // height 40 starts at 10,45 and ends at 190 + 10 - 10 = 190 and 45 - 5 + 5 = 45.
            p.drawLine(QPointF(it.rect.x() * kx, it.rect.y() * ky),
                       QPointF((o.rect.width() + it.rect.x() - o.rect.x()) * kx, (it.rect.y() - o.rect.y() + o.rect.height()) * ky));
            break;
        case ObjectKind::Box:
            p.setPen(QPen(Qt::black, qMax(1.0, o.penWidth * kx)));
            p.setBrush(o.fill.isValid() ? QBrush(o.fill) : QBrush(Qt::NoBrush));
            p.drawRect(px(it.rect));
            // The brush is cleared so that the fill does not carry over to later items.
            p.setBrush(Qt::NoBrush);
            break;
        case ObjectKind::Barcode:
            if (o.productCode) drawProductCode(p, px(it.rect), it.text);
            else drawInterleaved2of5(p, px(it.rect), it.text);
            break;
        case ObjectKind::QrCode:
            drawQrCode(p, px(it.rect), it.text);
            break;
        default:
            break;
        }
    }
    p.restore();
}

// Pages are numbered from 1 and both ends are included; zero or less leaves that end open. From 2
// to 3 paints indexes 1 and 2, and an end past the last page is cut to it.
void ReportDocument::print(QPagedPaintDevice& device, int from, int to) const
{
    // The page layout is set before the painter begins, as the first page takes its size from it.
    device.setPageLayout(pageLayout());
    QPainter p;
    if (!p.begin(&device)) throw Error(-1, QStringLiteral("No se puede imprimir el reporte"));
    const int first = from > 0 ? from - 1 : 0;
    const int last = to > 0 ? qMin(to, pageCount()) - 1 : pageCount() - 1;
    for (int i = first; i <= last; ++i) {
        // Beginning to paint already opens the first page, so a new one is asked for only between
        // pages.
        if (i > first) device.newPage();
        paintPage(p, i);
    }
    p.end();
}

void ReportDocument::writePdf(const QString& path) const
{
    QPdfWriter pdf(path);
    if (!QFileInfo(path).absoluteDir().exists())
        throw Error(-1, QStringLiteral("No se puede escribir el archivo %1").arg(path));
    // Has to precede print, since paintPage reads the device's resolution to scale millimetres.
    pdf.setResolution(300);
    pdf.setCreator(QStringLiteral("Quelvorant"));
    pdf.setTitle(m_def.title);
    print(pdf);
}

} // namespace qv::reports
