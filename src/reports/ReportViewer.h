#pragma once
#include <QWidget>
#include <functional>
#include <memory>

class QPrinter;
class QResizeEvent;
class QShowEvent;
class QLabel;
class QToolButton;

namespace qv::reports {

class ReportDocument;
class ReportPageView;

// The report viewer of every report window: a page preview with a tool bar (print, save as
// PDF, pages, zoom). Its print button does not print by itself: it emits printRequested and
// the window decides (a list window runs the print step, the document window its checks).
class ReportViewer : public QWidget {
    Q_OBJECT
    // Shows or hides the tool bar's print button (openers that print through their own
    // buttons switch it off).
    Q_PROPERTY(bool EnablePrintButton READ EnablePrintButton WRITE setEnablePrintButton)
public:
    explicit ReportViewer(QWidget* parent = nullptr);
    ~ReportViewer() override;

    // Shows the report (nullptr empties the viewer). The viewer does not own it.
    void setDocument(const ReportDocument* doc);
    const ReportDocument* document() const { return m_doc; }

    bool EnablePrintButton() const { return m_printEnabled; }
    void setEnablePrintButton(bool on);

    // The print step: page set-up and print dialogs owned by `owner`, then the report on the
    // chosen printer. Returns false when the user cancelled or nothing was shown.
    bool printReport(QWidget* owner);
    // Asks a file name and writes the report as PDF; false when cancelled or it failed (shown).
    bool exportPdf();

    // Tests: who answers the print dialogs. The responder gets the printer set up for the
    // report and returns false to cancel; an empty responder restores the real dialogs.
    using PrintResponder = std::function<bool(QPrinter&)>;
    static void setPrintResponder(PrintResponder responder);

signals:
    void printRequested();

protected:
    void showEvent(QShowEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void updatePageLabel();
    void showStart();

    const ReportDocument* m_doc = nullptr;
    ReportPageView* m_preview = nullptr;
    QToolButton* m_print = nullptr;
    QLabel* m_pageLabel = nullptr;
    bool m_printEnabled = true;
    bool m_atStart = true; // no page or zoom chosen by the reader yet

};

} // namespace qv::reports
