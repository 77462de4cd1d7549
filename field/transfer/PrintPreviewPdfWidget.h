#pragma once
// The page area of the print preview: paints the report generator's pages onto itself, one page
// at a time (whole-page mode) or all pages one under the other as wide as the frame and moved by
// dragging (scroll mode).

#include <QtCore/QPoint>
#include <QtWidgets/QWidget>

namespace Tqn {
class PdfGenerator;
}

namespace FieldTransfer {

class PrintPreviewPdfWidget : public QWidget {
    Q_OBJECT
public:
    enum Mode : int { WholePage = 0, Scroll = 1 };

    explicit PrintPreviewPdfWidget(QWidget* parent = nullptr);
    ~PrintPreviewPdfWidget() override;

    // Not owned; null paints nothing. The pages shown are the first `pages` of the generator's
    // (all of them when negative); none shows that there is nothing to print.
    void setGenerator(Tqn::PdfGenerator* generator, int pages = -1);
    Tqn::PdfGenerator* generator() const { return m_generator; }
    // The pages shown; 0 without a generator.
    int pageCount() const;

    // Whole-page mode: the page drawn; scroll mode: that page moved to the top.
    void setPage(int page);

    int mode() const { return m_mode; }
    void setMode(int mode) { m_mode = mode; }
    int verticalOffset() const { return m_offset; }
    void setVerticalOffset(int offset) { m_offset = offset; }
    int currentPage() const { return m_currentPage; }
    // -1: every page one under the other.
    int pageToDraw() const { return m_pageToDraw; }
    void setPageToDraw(int page) { m_pageToDraw = page; }
    bool isDragging() const { return m_dragging; }

signals:
    void showTopBorder(bool show);
    void showBottomBorder(bool show);
    void pageEntered(int page);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    int parentHeight() const;

    Tqn::PdfGenerator* m_generator = nullptr;
    int m_pages = -1;
    int m_mode = WholePage;
    bool m_dragging = false;
    QPoint m_lastPosition;
    int m_offset = 0;
    int m_currentPage = 0;
    int m_pageToDraw = -1;
};

} // namespace FieldTransfer
