/*
 * Builds the report of a measurement or door job and shows it in a page widget beside a column of
 * page buttons. showReport drops the old report, loads the template, creates the data item and the
 * generator on top of them, hands the generator to the page widget and only then makes the
 * buttons, whose number it takes from that widget. Clicks go through changePage to the page
 * widget, whose pageEntered signal comes back to pageChanged and checks the button; dragging the
 * pages takes the same way back. The fit methods size the page widget and choose its mode, and a
 * resize runs them again.
 */
#include "transfer/PrintPreviewFrame.h"

#include "transfer/PdfDataItem.h"
#include "transfer/PrintPreviewPdfWidget.h"
#include "transfer/ReportPlan.h"

#include "base/text/ValueFormatter.h"
#include "kit/MsgBox.h"
#include "measurement/MsrDataModel.h"
#include "measurement/doors/Opening.h"
#include "projects/ProjectInfoFile.h"
#include "report/DoorFieldMerger.h"
#include "report/PdfTemplate.h"

#include <QtCore/QFileInfo>
#include <QtCore/QMetaObject>
#include <QtCore/QSettings>
#include <QtGui/QIcon>
#include <QtGui/QResizeEvent>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QSpacerItem>

#include <algorithm>

namespace FieldTransfer {

namespace {
namespace print_preview {

constexpr int kBorder = 10;
constexpr int kColumnWidth = 50;
constexpr int kButtonSize = 45;
constexpr int kIconSize = 32;
// With both arrows shown, three places still leave one for a page button.
constexpr int kMinimumSlots = 3;
// What the page widget leaves beside the page column, and above and below the page.
constexpr int kWidthReserve = 30;
constexpr int kHeightReserve = 20;

QPushButton* columnButton(QWidget* parent)
{
    auto* button = new QPushButton(parent);
    button->setFixedSize(kButtonSize, kButtonSize);
    button->setFlat(true);
    return button;
}

QPushButton* arrowButton(QWidget* parent, const char* name, const char* icon)
{
    QPushButton* button = columnButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setIcon(QIcon(QLatin1String(icon)));
    button->setIconSize(QSize(kIconSize, kIconSize));
    return button;
}

QString text16(const char16_t* text)
{
    return text ? QString::fromUtf16(text) : QString();
}

} // namespace print_preview
} // namespace

PrintPreviewFrame::PrintPreviewFrame(QWidget* parent)
    : QFrame(parent)
{
    setupUi();
    // Connected after setupUi, which creates the page widget.
    connect(printPreviewWidget, &PrintPreviewPdfWidget::showTopBorder, this, &PrintPreviewFrame::showTopBorder);
    connect(printPreviewWidget, &PrintPreviewPdfWidget::showBottomBorder, this, &PrintPreviewFrame::showBottomBorder);
    connect(printPreviewWidget, &PrintPreviewPdfWidget::pageEntered, this, &PrintPreviewFrame::pageChanged);
}

PrintPreviewFrame::~PrintPreviewFrame()
{
    // The page widget must not paint through a generator that is going.
    printPreviewWidget->setGenerator(nullptr);
}

void PrintPreviewFrame::setupUi()
{
    using namespace print_preview;
    setObjectName(QStringLiteral("PrintPreviewFrameClass"));
    // A page taller than the screen in scroll mode must not make the window grow.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    setContentsMargins(kBorder, kBorder, kBorder, kBorder);
    gridLayout = new QGridLayout(this);
    gridLayout->setObjectName(QStringLiteral("gridLayout"));
    gridLayout->setSpacing(0);
    gridLayout->setContentsMargins(0, 0, 0, 0);
    // This spacer and its twin in column 2 grow equally and so keep the page centred between them.
    gridLayout->addItem(new QSpacerItem(kBorder, kBorder, QSizePolicy::Expanding, QSizePolicy::Minimum), 1, 0);
    printPreviewWidget = new PrintPreviewPdfWidget(this);
    printPreviewWidget->setObjectName(QStringLiteral("printPreviewWidget"));
    gridLayout->addWidget(printPreviewWidget, 1, 1, Qt::AlignTop);
    gridLayout->addItem(new QSpacerItem(kBorder, kBorder, QSizePolicy::Expanding, QSizePolicy::Minimum), 1, 2);

    pageScroll = new QScrollArea(this);
    pageScroll->setObjectName(QStringLiteral("pageScroll"));
    pageScroll->setFixedWidth(kColumnWidth);
    pageScroll->setFrameShape(QFrame::NoFrame);
    pageScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    pageScroll->setWidgetResizable(true);
    pageScrollContents = new QWidget();
    pageScrollContents->setObjectName(QStringLiteral("pageScrollContents"));
    pageColumn = new QVBoxLayout(pageScrollContents);
    pageColumn->setObjectName(QStringLiteral("pageColumn"));
    pageColumn->setContentsMargins(0, 0, 0, 0);
    pageUpButton = arrowButton(pageScrollContents, "pageUpButton", ":/images/ScrollUp.png");
    pageDownButton = arrowButton(pageScrollContents, "pageDownButton", ":/images/ScrollDown.png");
    pageColumn->addWidget(pageUpButton);
    pageColumn->addWidget(pageDownButton);
    pageColumn->addStretch(1);
    pageScroll->setWidget(pageScrollContents);
    gridLayout->addWidget(pageScroll, 0, 4, 3, 1);
    pageUpButton->hide();
    pageDownButton->hide();
    // Finds the two on_..._clicked slots by object name, so it has to run once the arrows are
    // named and sit below this frame through the scroll area. The page buttons come later and are
    // connected by hand.
    QMetaObject::connectSlotsByName(this);
}

// The order matters: the page widget lets go of its raw pointer first, then the generator goes,
// and last the template and the item it was built on. The page buttons stay; showReport replaces
// or removes them itself.
void PrintPreviewFrame::clear()
{
    printPreviewWidget->setGenerator(nullptr);
    m_generator.reset();
    m_template.reset();
    m_item.reset();
}

bool PrintPreviewFrame::loadTemplate()
{
    const QString path = FieldProjects::reportTemplatePath();
    if (path.isEmpty() || !QFileInfo(path).isFile()) {
        Kit::MsgBox::critical(this, tr("Template Error"), tr("Please import a PDF Template."), Kit::MsgBox::Ok);
        return false;
    }
    // The loaded template is owned from here on; a null result means that loading failed.
    m_template.reset(Tqn::PdfTemplate::loadFile(path));
    if (!m_template) {
        Kit::MsgBox::critical(this, tr("Template Error"), tr("Could not load the PDF Template."), Kit::MsgBox::Ok);
        return false;
    }
    return true;
}

void PrintPreviewFrame::showMeasurement(const TqnSD::MsrDataModel& measurement)
{
    showReport(measurement, nullptr);
}

void PrintPreviewFrame::showDoorJob(const TqnSD::Opening& job)
{
    showReport(job.model(), &job);
}

// Serves both public show methods; job is null for a plain measurement.
void PrintPreviewFrame::showReport(const TqnSD::MsrDataModel& measurement, const TqnSD::Opening* job)
{
    using print_preview::text16;
    clear();
    if (!loadTemplate()) {
        // Nothing of an earlier report stays: no page buttons that would page through nothing.
        clearPageButtons();
        updatePageButtons();
        emit fitWidthAvailable(false);
        return;
    }
    // Passing this frame as parent starts the search for the project information here and leads it
    // up to the windows above.
    m_item
        = std::make_unique<PdfDataItem>(this, text16(measurement.project()), text16(measurement.name()), &measurement);
    if (job)
        m_item->addDoor(Tqn::OpeningReportDoor(*job));
    // The dates read as the device is set, as on the report a transfer writes.
    m_template->setEuFormat(Tqn::ValueFormatter::current().dateFormat != 1);
    QSettings settings;
    const Tqn::ProfileEndingSettings endings = Tqn::ProfileEndingSettings::load(settings);
    m_generator = std::make_unique<Tqn::PdfGenerator>(
        m_item.get(), m_template.get(), QString(), m_sections, m_doorTexts, endings);
    m_generator->setPaperColor(QColor(90, 90, 90));
    // The pages the transfer writes of it: the overview as well, and none where it writes none.
    printPreviewWidget->setGenerator(
        m_generator.get(), planMeasurementReport(*m_generator) == ReportPlan::Pages ? m_generator->pageCount() : 0);
    rebuildPageButtons();
    // Follows the making of the buttons, because the pageEntered signal it sends checks the first
    // of them.
    printPreviewWidget->setPage(0);
    fitScreen();
    emit fitWidthAvailable(fitWidthUseful());
}

// A4 upright is the answer without a template and for a size other than A3 and Letter. Landscape
// swaps the sides: 210 x 297 becomes 297 x 210.
QSizeF PrintPreviewFrame::paperSize() const
{
    QSizeF paper(210.0, 297.0);
    if (m_template) {
        if (m_template->paperSize() == Tqn::PdfTemplate::A3)
            paper = QSizeF(297.0, 420.0);
        else if (m_template->paperSize() == Tqn::PdfTemplate::Letter)
            paper = QSizeF(216.0, 279.0);
        if (m_template->paperOrientation() == Tqn::PdfTemplate::Landscape)
            paper.transpose();
    }
    return paper;
}

// A frame 800 wide leaves 800 - 50 - 30 = 720. A very narrow frame gives a negative result, which
// fitScreen and fitWidth raise to 1.
int PrintPreviewFrame::availableWidth() const
{
    return width() - pageScroll->width() - print_preview::kWidthReserve;
}

int PrintPreviewFrame::availableHeight() const
{
    return height() - print_preview::kHeightReserve;
}

bool PrintPreviewFrame::fitWidthUseful() const
{
    if (!m_generator)
        return false;
    const QSizeF paper = paperSize();
    // Compared with the full frame height, as the mode choice in fitWidth is. With A4 upright and
    // 720 available, the page would be 1018 tall: useful in a frame 900 high, not in one 1100
    // high.
    return int(availableWidth() * paper.height() / paper.width()) >= height();
}

void PrintPreviewFrame::fitScreen()
{
    if (!m_generator || !m_template)
        return;
    // The side that runs out first decides. A frame of 800 x 900 leaves 720 x 880, a ratio of
    // 0.82; A4 upright has 0.71, so the height limits and the page becomes 622 x 880.
    const QSizeF paper = paperSize();
    const double ratio = paper.width() / paper.height();
    const int width = std::max(availableWidth(), 1);
    const int height = std::max(availableHeight(), 1);
    if (ratio <= double(width) / height)
        printPreviewWidget->setFixedSize(int(height * ratio), height);
    else
        printPreviewWidget->setFixedSize(width, int(width / ratio));
    // Leaving scroll mode drops the scrolled offset, which would otherwise still shift the
    // painting. With every page drawn from offset 0 in a widget one page tall, the first page is
    // what shows.
    if (printPreviewWidget->mode() == PrintPreviewPdfWidget::Scroll) {
        printPreviewWidget->setMode(PrintPreviewPdfWidget::WholePage);
        printPreviewWidget->setPageToDraw(-1);
        printPreviewWidget->setVerticalOffset(0);
    }
    showTopBorder(true);
    showBottomBorder(true);
}

void PrintPreviewFrame::fitWidth()
{
    if (!m_generator)
        return;
    const QSizeF paper = paperSize();
    const int width = std::max(availableWidth(), 1);
    const int pageHeight = int(width * paper.height() / paper.width());
    printPreviewWidget->setFixedSize(width, pageHeight);
    const int mode = height() < pageHeight ? PrintPreviewPdfWidget::Scroll : PrintPreviewPdfWidget::WholePage;
    // Has to be compared before setMode below overwrites the old mode. Coming from whole-page
    // mode, -1 puts the pages under each other, which dragging relies on.
    if (mode != printPreviewWidget->mode()) {
        printPreviewWidget->setVerticalOffset(0);
        printPreviewWidget->setPageToDraw(-1);
    }
    printPreviewWidget->setMode(mode);
    showTopBorder(true);
    showBottomBorder(false);
}

void PrintPreviewFrame::applyProfileEndingSettings()
{
    if (!m_generator)
        return;
    QSettings settings;
    // The generator is kept and only its endings change, so the page shown and the scroll position
    // stay as they are.
    m_generator->setProfileEndings(Tqn::ProfileEndingSettings::load(settings));
    printPreviewWidget->update();
}

void PrintPreviewFrame::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    // Changed borders send a resize of the same size; only a new size fits the page again.
    if (event->size() == event->oldSize())
        return;
    // The mode in use is kept, except that fitWidth falls back to whole-page mode once the page no
    // longer exceeds the frame; later resizes then go to fitScreen.
    if (printPreviewWidget->mode() == PrintPreviewPdfWidget::Scroll)
        fitWidth();
    else
        fitScreen();
    // The number of button places depends on the frame's height.
    updatePageButtons();
    printPreviewWidget->update();
}

void PrintPreviewFrame::showTopBorder(bool show)
{
    using print_preview::kBorder;
    QMargins margins = contentsMargins();
    margins.setTop(show ? kBorder : 0);
    setContentsMargins(margins);
    // The column keeps its place on the screen whatever the frame's top border.
    QMargins column = pageColumn->contentsMargins();
    // The two top margins add up to 10 either way: 10 + 0 with the border, 0 + 10 without it.
    column.setTop(show ? 0 : kBorder);
    pageColumn->setContentsMargins(column);
}

void PrintPreviewFrame::showBottomBorder(bool show)
{
    QMargins margins = contentsMargins();
    margins.setBottom(show ? print_preview::kBorder : 0);
    setContentsMargins(margins);
}

void PrintPreviewFrame::changePage(int page)
{
    // The number of buttons equals the number of pages shown, so it serves as the range of valid
    // pages.
    if (page >= 0 && page < int(m_pageButtons.size()))
        printPreviewWidget->setPage(page);
}

void PrintPreviewFrame::pageChanged(int page)
{
    // Checking a button from code sends no clicked signal, so this does not lead back into
    // changePage.
    if (page >= 0 && page < int(m_pageButtons.size()))
        m_pageButtons[size_t(page)]->setChecked(true);
}

void PrintPreviewFrame::clearPageButtons()
{
    // Deleting a button also takes it out of the layout and its parent. The delete is immediate,
    // so this must not be reached from a click of one of these buttons.
    for (QPushButton* button : m_pageButtons)
        delete button;
    m_pageButtons.clear();
    m_firstVisible = 0;
}

void PrintPreviewFrame::rebuildPageButtons()
{
    clearPageButtons();
    const int pages = printPreviewWidget->pageCount();
    for (int i = 0; i < pages; ++i) {
        QPushButton* button = print_preview::columnButton(pageScrollContents);
        button->setObjectName(QStringLiteral("pageButton%1").arg(i + 1));
        button->setCheckable(true);
        // Checking one button unchecks its siblings, which is why pageChanged does not have to
        // clear the old one.
        button->setAutoExclusive(true);
        button->setText(QString::number(i + 1));
        // Between the up arrow (item 0) and the down arrow.
        pageColumn->insertWidget(i + 1, button);
        connect(button, &QPushButton::clicked, this, [this, i] { changePage(i); });
        m_pageButtons.push_back(button);
    }
    m_firstVisible = 0;
    updatePageButtons();
}

int PrintPreviewFrame::buttonSlots() const
{
    using namespace print_preview;
    const int spacing = std::max(pageColumn->spacing(), 0);
    // A height of 600 with a spacing of 6 gives 580 / 51 = 11 places.
    return std::max((height() - kHeightReserve) / (spacing + kButtonSize), kMinimumSlots);
}

// Arrows and page buttons share the places, so each arrow shown costs one button. With 30 pages
// and 11 places the start shows buttons 0 to 9 and the down arrow; from button 10 on, both arrows
// leave room for 10 to 18.
void PrintPreviewFrame::updatePageButtons()
{
    const int count = int(m_pageButtons.size());
    int places = buttonSlots();
    if (m_firstVisible < 0)
        m_firstVisible = 0;
    if (m_firstVisible > 0) {
        const int remaining = places - 1;
        // Keeps the end of the column filled: with 30 pages and 11 places, one of them the up
        // arrow's, the first button is at most 20. This also pulls the column back after the frame
        // has grown.
        if (m_firstVisible > count - remaining)
            m_firstVisible = std::max(count - remaining, 0);
        // Hiding just the first button would save nothing, since the up arrow would take its
        // place.
        if (m_firstVisible == 1)
            m_firstVisible = 0;
    }
    const bool up = m_firstVisible > 0;
    if (up)
        --places;
    // The last button if no down arrow were needed; if pages remain after it, it gives its place
    // to that arrow.
    int last = m_firstVisible + places - 1;
    const bool down = last < count - 1;
    if (down)
        --last;
    else
        last = count - 1;
    pageUpButton->setVisible(up);
    pageDownButton->setVisible(down);
    for (int i = 0; i < count; ++i)
        m_pageButtons[size_t(i)]->setVisible(i >= m_firstVisible && i <= last);
}

// Moves so that the button before the first visible one becomes the last visible. With 30 pages,
// 11 places and first button 20, the step is 10 and the result 10; as the column then shows both
// arrows, one more is added, and 11 to 19 appear. A result below 1 goes to the start, where no up
// arrow takes a place.
void PrintPreviewFrame::on_pageUpButton_clicked()
{
    int step = buttonSlots();
    if (step < int(m_pageButtons.size()))
        --step;
    const int first = m_firstVisible - step;
    m_firstVisible = first >= 1 ? first + 1 : 0;
    updatePageButtons();
}

// The step is the number of buttons now visible, so the first hidden one comes to the top: with 30
// pages and 11 places, 0 goes to 10 and then to 19. From 19 the step of 10 gives 29, which
// updatePageButtons pulls back to 20.
void PrintPreviewFrame::on_pageDownButton_clicked()
{
    int step = buttonSlots();
    if (m_firstVisible > 0)
        --step;
    if (m_firstVisible + step < int(m_pageButtons.size()) - 1)
        --step;
    m_firstVisible += step;
    updatePageButtons();
}

} // namespace FieldTransfer
