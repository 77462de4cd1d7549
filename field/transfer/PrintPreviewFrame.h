#pragma once
// The print preview screen: the PDF report of the current measurement or of a door job, drawn by
// the report generator exactly as it would print, with a column of numbered page buttons and
// arrows that move the column. The main window's side panel fits the page to the screen or to
// the width and opens the profile-end settings.

#include <QtWidgets/QFrame>

#include <memory>
#include <vector>

#include "report/DoorMerge.h"
#include "report/PdfGenerator.h"

class QGridLayout;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

namespace TqnSD {
class MsrDataModel;
class Opening;
} // namespace TqnSD

namespace Tqn {
class PdfTemplate;
}

namespace FieldTransfer {

class PdfDataItem;
class PrintPreviewPdfWidget;

class PrintPreviewFrame : public QFrame {
    Q_OBJECT
public:
    explicit PrintPreviewFrame(QWidget* parent = nullptr);
    ~PrintPreviewFrame() override;

    // Builds the report of the measurement (the caller's; it must outlive the report or the
    // next call) with the current information configuration's template. A missing or unreadable
    // template is reported and leaves the preview empty.
    void showMeasurement(const TqnSD::MsrDataModel& measurement);
    // The same for a door job, with its door added to the report.
    void showDoorJob(const TqnSD::Opening& job);
    // Drops the report (the measurement it shows is going away).
    void clear();

    // Whole-page mode: the largest page that fits.
    void fitScreen();
    // The page as wide as the frame; scroll mode when it is then taller than the frame.
    void fitWidth();
    // Re-reads the profile-end marks into the generator and repaints.
    void applyProfileEndingSettings();
    // Whether a page drawn at the full available width is at least as tall as the frame.
    bool fitWidthUseful() const;

    Tqn::PdfGenerator* generator() const { return m_generator.get(); }
    const Tqn::PdfTemplate* reportTemplate() const { return m_template.get(); }
    const std::vector<QPushButton*>& pageButtons() const { return m_pageButtons; }
    int firstVisibleButton() const { return m_firstVisible; }
    // The number of 45-pixel places the column has for buttons and arrows, at least 3.
    int buttonSlots() const;
    // The paper's width and height in millimetres, turned for landscape.
    QSizeF paperSize() const;

    // The form ("PrintPreviewFrameClass").
    QGridLayout* gridLayout = nullptr;
    PrintPreviewPdfWidget* printPreviewWidget = nullptr;
    QScrollArea* pageScroll = nullptr;
    QWidget* pageScrollContents = nullptr;
    QVBoxLayout* pageColumn = nullptr;
    QPushButton* pageUpButton = nullptr;
    QPushButton* pageDownButton = nullptr;

signals:
    // fitWidthUseful after a report was built; the main window's fit-width button follows it.
    void fitWidthAvailable(bool available);

public slots:
    void showTopBorder(bool show);
    void showBottomBorder(bool show);
    void changePage(int page);
    void pageChanged(int page);
    void on_pageUpButton_clicked();
    void on_pageDownButton_clicked();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void setupUi();
    void showReport(const TqnSD::MsrDataModel& measurement, const TqnSD::Opening* job);
    bool loadTemplate();
    void rebuildPageButtons();
    void clearPageButtons();
    void updatePageButtons();
    int availableWidth() const;
    int availableHeight() const;

    std::vector<QPushButton*> m_pageButtons;
    int m_firstVisible = 0;
    // Destroyed in reverse order: the generator first, then what it reads.
    std::unique_ptr<Tqn::PdfTemplate> m_template;
    std::unique_ptr<PdfDataItem> m_item;
    const Tqn::DoorTexts m_doorTexts {};
    // Every section the template holds is drawn.
    const char m_sections[Tqn::PdfGenerator::kSwitchCount] = { 1, 1, 1, 1, 1, 1, 1 };
    std::unique_ptr<Tqn::PdfGenerator> m_generator;
};

} // namespace FieldTransfer
