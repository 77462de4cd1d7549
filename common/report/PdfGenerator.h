#pragma once
// Renders one report template into one PDF file for one data item. The template gives
// pages by page type and items in percent of the page; the generator decides how many
// real pages each template page yields (one per sketch, one or two per door, one per
// table segment, ...), computes every item's rectangle in device pixels and draws it.
// Reports are drawn on the GUI thread, one at a time.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include <QtCore/QObject>
#include <QtCore/QRect>
#include <QtCore/QString>
#include <QtGui/QColor>

#include "report/DoorMerge.h"
#include "report/forward.h"

class QPainter;
class QPaintDevice;
class QPdfWriter;
class QSettings;

namespace TqnSD {
class MsrAttrList;
class MsrOutputTable;
} // namespace TqnSD

namespace Tqn {

class MergeFields;
class Sketch;
class SketchPainter;
class TextTable;

// Short marks where the edge profile changes along a contour.
struct ProfileEndingSettings {
    bool show = false;
    int32_t penStyle = 3; // Qt::DotLine
    QColor lineColor = QColor(Qt::blue);
    double lineLength = 5.0;

    static ProfileEndingSettings load(QSettings& settings);
    // Writes the four keys that load reads: the colour as its 32-bit ARGB value.
    void store(QSettings& settings) const;
    bool operator==(const ProfileEndingSettings&) const = default;
};

// One page of a split output table.
struct TableSegment {
    int32_t table = 0;
    int32_t firstRow = 0;
    bool repeatHeader = false;
    bool operator==(const TableSegment&) const = default;
};

// The pages of the tables under a line budget per page (none: one page per table).
std::vector<TableSegment> buildTableSegments(
    const std::vector<std::shared_ptr<const TqnSD::MsrOutputTable>>& tables, std::optional<int32_t> lineLimit);

// Process-wide while one report is drawn: whether the page scales use the portrait A4
// reference. Set for the time of drawing by PortraitScope and put back afterwards.
bool reportPortrait();
class PortraitScope {
public:
    explicit PortraitScope(bool portrait);
    ~PortraitScope();
    PortraitScope(const PortraitScope&) = delete;
    PortraitScope& operator=(const PortraitScope&) = delete;

private:
    bool m_previous;
};

class PdfGenerator : public QObject {
    Q_OBJECT
public:
    enum Switch : int { Sketches = 0, Measures, ProjectInfo, MeasurementInfo, Signature, ReportTexts, Doors };
    static constexpr int kSwitchCount = 7;
    static constexpr int kPageTypeCount = 7;

    // contentSwitches: seven bytes owned by the caller, read through the generator's life.
    PdfGenerator(AbstractPdfDataItem* item, PdfTemplate* tmpl, const QString& fileName, const char* contentSwitches,
        const DoorTexts& doorTexts, const ProfileEndingSettings& endings, QObject* parent = nullptr);
    ~PdfGenerator() override;

    int pageCount() const;
    // Plans the Overview page whatever the sketches ask for, so that the report always opens
    // with it (its picture or drawing, the project's and the shop's details): a published
    // report is never left out for want of a page.
    void planOverviewAlways();
    // Whether the Overview page has something of the measurement to show: its picture, the
    // sketches of the exploded view, or else a drawing of its layers. Without it the page
    // holds no more than its texts and frames.
    bool overviewHasDrawing() const;
    // Renders every page (a negative index) or the one page of that index, into the PDF file
    // (no painter) or into the caller's painter (a preview: each page is followed by a page
    // separator that moves the painter below it). An index past the last page renders
    // nothing and succeeds. The file is written beside its final name and renamed over it
    // when every page is drawn; on failure an existing file stays as it was, and a report
    // of no page at all is a failure into the file.
    bool generate(int page = -1, QPainter* painter = nullptr);
    // Moves the painter below the page just drawn (by the device's height and 20 after the
    // first page, 10 after a later one) and draws the gap's line in the paper colour.
    void drawPageSeparator(QPainter& painter, int pageIndex);
    // The template with every item in device units of that device.
    PdfTemplate scaledTemplate(QPaintDevice* device) const;
    // The profile-end marks of the pages drawn from now on.
    const ProfileEndingSettings& profileEndings() const { return m_endings; }
    void setProfileEndings(const ProfileEndingSettings& endings) { m_endings = endings; }
    const QColor& paperColor() const { return m_paperColor; }
    void setPaperColor(const QColor& colour) { m_paperColor = colour; }
    // The reason of the last failure of generate.
    const QString& errorString() const { return m_error; }

    // IndexOutOfBoundsException "PdfGenerator::getPdfTemplatePage" when no page holds it.
    const PdfPage* getPdfTemplatePage(const PdfTemplate& scaled, int pageIndex) const;
    // NullPointerException "PdfGenerator::calcDrawRect" for a null device.
    static void calcDrawRect(const PdfItem& item, QPaintDevice* device, QRect& out, const QSize* content = nullptr);
    void renderItem(QPainter& painter, const PdfPage& page, int pageIndex);

    static double widthScale(const QPaintDevice* device);
    // (height scale, width scale)
    static std::pair<double, double> pageScales(const QPaintDevice* device);
    static double toDeviceUnits(const QPaintDevice* device, double n);

    // Page plan: start and end of each page type's range.
    int rangeStart(int pageType) const { return m_ranges[static_cast<size_t>(pageType)]; }
    int rangeEnd(int pageType) const { return m_ranges[static_cast<size_t>(pageType + kPageTypeCount)]; }
    const std::vector<TableSegment>& tableSegments() const { return m_segments; }
    DoorUnits doorUnits() const { return m_doorUnits; }
    // The door merge fields of this report, in the length unit of its unit display.
    const DoorFieldMerger& doorFieldMerger() const { return *m_merger; }

    // (door index, active leaf) of a Door page.
    std::optional<std::pair<int, bool>> pageToDoor(int pageIndex) const;
    // The sketch entry of a Sketch page.
    const ReportSketchEntry* sketchEntryForPage(int pageIndex) const;

    QString expandMergeTexts(const QString& text, int pageIndex) const;
    static QString areaText(double area);

    // Item drawers.
    bool drawBorder(QPainter& painter, const PdfItem& item);
    int drawPageTitle(QPainter& painter, const PdfItem& item, const QString* text = nullptr);
    void drawLogo(QPainter& painter, const PdfItem& item);
    void drawOverview(QPainter& painter, const PdfItem& item);
    void drawSignature(QPainter& painter, const PdfItem& item);
    void drawInfo(QPainter& painter, const PdfItem& item, int pageIndex);
    void drawSketch(QPainter& painter, const PdfItem& item, int pageIndex);
    void drawExplodedView(QPainter& painter, const PdfItem& item);
    void drawDoor(QPainter& painter, const PdfItem& item, int pageIndex);
    void drawTable(QPainter& painter, const PdfItem& item, int pageIndex);
    void drawReportText(QPainter& painter, const PdfItem& item);

    void drawSketches(QPainter& painter, const std::vector<const ReportSketchEntry*>& entries, QRect rect,
        int32_t legendAlign, int32_t lineWidth);
    // Marks of half the configured length (in device pixels, as the last drawSketches
    // computed it) where the profile changes along a contour.
    void drawProfileEndings(SketchPainter& painter, const Sketch& sketch);

private:
    struct LegendData;
    struct OverviewContent;
    // What the Overview page shows, in the order drawOverview takes it.
    void collectOverview(OverviewContent& out) const;
    bool switchOn(Switch s) const { return m_switches && m_switches[s] != 0; }
    // The page plan for the template scaled to the paper.
    void planPages();
    void buildPagePlan(const PdfTemplate& scaled);
    void drawLegend(QPainter& painter, QRect& rect, const LegendData& data, int32_t align, int32_t lineWidth);
    int drawFrame(QPainter& painter, const PdfItem& item, QRect& rect);

    AbstractPdfDataItem* m_item;
    PdfTemplate* m_template;
    const DoorTexts* m_doorTexts;
    std::unique_ptr<DoorFieldMerger> m_merger;
    const char* m_switches;
    QString m_fileName;
    std::array<int32_t, 2 * kPageTypeCount> m_ranges {};
    std::vector<TableSegment> m_segments;
    ProfileEndingSettings m_endings;
    double m_endingHalfLength = 250.0;
    bool m_portrait = true;
    bool m_overviewAlways = false;
    DoorUnits m_doorUnits = DoorUnits::Mm;
    int32_t m_paperSize = 0;
    QColor m_paperColor = QColor(Qt::white);
    QString m_error;
};

} // namespace Tqn
