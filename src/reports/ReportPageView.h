#pragma once
#include <QAbstractScrollArea>
#include <QSizeF>

namespace qv::reports {

class ReportDocument;

// The pages of the report viewer, one under the other on a grey ground. A page is painted from
// the laid-out report only while it is in sight, so a report of thousands of pages shows its
// first page as soon as one of a single page (the page count is known: the layout is done).
class ReportPageView : public QAbstractScrollArea {
    Q_OBJECT
public:
    enum ZoomMode { CustomZoom, FitToWidth };

    explicit ReportPageView(QWidget* parent = nullptr);

    // The report whose pages are shown (nullptr: none). The view does not own it.
    void setDocument(const ReportDocument* doc);

    int pageCount() const;
    // The page across the middle of the view (1-based; 0 without pages).
    int currentPage() const;
    // Brings the top of page `page` (clamped to the pages there are) to the top of the view.
    void setCurrentPage(int page);

    ZoomMode zoomMode() const { return m_mode; }
    double zoomFactor() const { return m_zoom; }
    void zoomIn();
    void zoomOut();
    // As wide as the view, again on every resize until another zoom is chosen.
    void fitToWidth();

signals:
    // The current page, the page count or the zoom changed.
    void pagesChanged();

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    double pixelsPerMm() const;        // at the current zoom
    QSizeF pageSizePixels() const;     // one page at the current zoom
    double pageStride() const;         // from one page's top to the next one's
    void setZoom(double zoom, ZoomMode mode);
    void updateScrollBars();

    const ReportDocument* m_doc = nullptr;
    QSizeF m_pageMm;                   // the report's page, in millimetres
    double m_zoom = 1.0;               // 1 = the page at its real size on this screen
    ZoomMode m_mode = FitToWidth;
};

} // namespace qv::reports
