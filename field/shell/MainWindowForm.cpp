/*
 * Builds the widget tree of the main window: a top bar across both grid columns, a stack of pages
 * below it on the left and a column of button pages on the right. setupUi runs the three parts in
 * turn, then sets the texts, picks the starting pages and connects slots by name, so the widgets
 * exist before anything looks them up. Button pages come from the tables menuPages, viewPages and
 * customPages: buildButtonPage and buildCell turn them into widgets, and translateCells later
 * walks the same tables to find each button by object name. A page's index in its stack is the
 * order in which it was added, and the starting indexes in setupUi rely on that.
 */
#include "shell/MainWindowForm.h"

#include "commands/PromptPanel.h"
#include "core/AboutFrame.h"
#include "core/DeviceFolders.h"
#include "core/PageFrames.h"
#include "core/TotalsPanel.h"
#include "drawing/DrawingFrame.h"
#include "drawing/ReportSketchFrame.h"
#include "drawing/SeamPromptPanel.h"
#include "kit/PopupMenu.h"
#include "kit/RootFrames.h"
#include "kit/TouchWidgets.h"
#include "measuring/ChangeLayerFrame.h"
#include "measuring/ConnectLeapFrame.h"
#include "measuring/LeapFrame.h"
#include "measuring/LeapPickFrames.h"
#include "measuring/MeasurePanels.h"
#include "measuring/MsrDoorFrame.h"
#include "measuring/NewLeapFrame.h"
#include "measuring/NewMsrFrame.h"
#include "measuring/PenSettingsBar.h"
#include "projects/NewFileFrame.h"
#include "projects/OpenFileFrame.h"
#include "settings/SetupFrame.h"
#include "shell/ViewModeFrame.h"
#include "transfer/PrintPreviewFrame.h"
#include "transfer/ReportInfoFrame.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QEvent>
#include <QtGui/QIcon>
#include <QtGui/QPainter>
#include <QtGui/QPixmap>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpacerItem>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QStyle>
#include <QtWidgets/QTreeWidget>

#include <algorithm>

namespace FieldShell {

namespace {

// Besides the height of buttons, this is the least width of a tool cell and the greatest width of
// showLayerListButton.
constexpr int kButtonHeight = 48;
constexpr int kIconSize = 32;

// The context string is part of the lookup key: a translation filed under another context is not
// found, and the source text is then returned unchanged.
QString formText(const char* text)
{
    return QCoreApplication::translate("Tracelon8_3DClass", text);
}

// The parent owns the result. The object name is more than a label: translateCells finds buttons
// by it and connectSlotsByName matches slots against it, so a changed name silently loses its text
// or its slot.
template <class W> W* named(QWidget* parent, const char* name)
{
    auto* widget = new W(parent);
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

// The page title of the top bar. On the narrow screen a long title (a translation, or with the
// Bluetooth button shown) would squeeze the clock and the buttons beside it below their size; the
// title gives way instead, down to an ellipsis, and shows its beginning.
class TitleLabel : public QLabel {
public:
    using QLabel::QLabel;

    // Lowers only the minimum; sizeHint stays QLabel's, so the layout still grants the full width
    // where there is room. With a text 200 wide and an ellipsis 12 wide the minimum is 12; an
    // empty text needs no width at all. The height is left as QLabel computes it, so the bar does
    // not change height with the cut.
    QSize minimumSizeHint() const override
    {
        const QSize whole = QLabel::minimumSizeHint();
        return { text().isEmpty() ? 0 : std::min(whole.width(), ellipsisWidth()), whole.height() };
    }

protected:
    // Text that fits is left to QLabel. Otherwise the label draws the shortened text itself,
    // through the style and with the label's own palette, enabled state and alignment, so that a
    // cut title looks like a whole one. text() keeps the full title; the cut exists only in the
    // painting.
    void paintEvent(QPaintEvent* event) override
    {
        const QRect room = contentsRect();
        if (fontMetrics().horizontalAdvance(text()) <= room.width()) {
            QLabel::paintEvent(event);
            return;
        }
        QPainter painter(this);
        style()->drawItemText(&painter, room, int(alignment()), palette(), isEnabled(),
            fontMetrics().elidedText(text(), Qt::ElideRight, room.width()), foregroundRole());
    }

private:
    int ellipsisWidth() const { return fontMetrics().horizontalAdvance(QChar(0x2026)); }
};

// The battery bar is 160 wide where the top bar has room. On the narrow screen it gives way
// before the page's title does, down to a width that still shows its percentage, so that a long
// translated title ("Tracelon:Διαμόρφωση") is read whole; only a title longer still is cut.
class TopBarFit : public QObject {
public:
    // The same 160 that setupTopBar gives the bar before the first fit.
    static constexpr int kWidest = 160;
    // Lower bound even when the computed room is negative; from there on the title is what
    // shrinks.
    static constexpr int kNarrowest = 80;

    // The bar is the parent, so this object goes when the bar goes and needs no delete. The
    // pointers are borrowed: row, title and battery have to live as long as the bar, which holds
    // because they are the bar's own layout and children.
    TopBarFit(QWidget* bar, QHBoxLayout* row, QLabel* title, QProgressBar* battery)
        : QObject(bar)
        , m_bar(bar)
        , m_row(row)
        , m_title(title)
        , m_battery(battery)
    {
        bar->installEventFilter(this);
    }

    // Resize covers a change of the bar's width; LayoutRequest covers a change within it, such as
    // a new title or a button shown or hidden. The event is only observed and goes on to the bar.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_bar && (event->type() == QEvent::Resize || event->type() == QEvent::LayoutRequest))
            fit();
        return QObject::eventFilter(watched, event);
    }

private:
    // Adds up what the row needs apart from the battery and gives the battery the rest, within its
    // limits. With a bar 800 wide and 480 for the others, a title of 200 leaves 120, which is used
    // as it is; a title of 100 leaves 220, cut to 160; a title of 300 leaves 20, raised to 80, and
    // the title loses the missing 60.
    void fit()
    {
        const QMargins margins = m_row->contentsMargins();
        int others = margins.left() + margins.right();
        int shown = 0;
        for (int i = 0; i < m_row->count(); ++i) {
            QLayoutItem* item = m_row->itemAt(i);
            if (item == nullptr)
                continue;
            // A spacer counts as empty, and takes its room all the same.
            if (item->spacerItem() != nullptr) {
                // The two expanding gaps hint at width 0 and so add nothing; the fixed gap before
                // the logo button adds its 6. Spacers are not counted in shown.
                others += item->sizeHint().width();
                continue;
            }
            // A hidden widget's item is empty. Skipping it gives its room back to the battery, for
            // instance while the Bluetooth button is not shown.
            if (item->isEmpty())
                continue;
            // Counted before the title and battery are set aside, because they have spacing around
            // them like the other widgets.
            ++shown;
            QWidget* widget = item->widget();
            // The title is subtracted separately below, and the battery's width is the result:
            // adding its present width here would make each fit depend on the one before.
            if (widget == m_title || widget == m_battery)
                continue;
            // The widget's own hint, not the item's: that one may still be the one before a change.
            others += widget != nullptr
                ? widget->sizeHint().expandedTo(widget->minimumSize()).boundedTo(widget->maximumSize()).width()
                : item->sizeHint().width();
        }
        // Several shown widgets have one gap fewer than their number. The two lower bounds cover
        // an empty row and a negative spacing.
        others += std::max(0, shown - 1) * std::max(0, m_row->spacing());
        // Uses the title's full hint, not its minimum. With the minimum, which is only an ellipsis
        // wide, the battery would stay at 160 and the title would be cut first.
        const int room = m_bar->contentsRect().width() - others - m_title->sizeHint().width();
        const int width = std::clamp(room, kNarrowest, kWidest);
        // Setting the width makes the layout ask for a new pass, which comes back here as a
        // LayoutRequest. Writing only on a real change is what ends that circle.
        if (m_battery->minimumWidth() != width || m_battery->maximumWidth() != width)
            m_battery->setFixedWidth(width);
    }

    QWidget* m_bar;
    QHBoxLayout* m_row;
    QLabel* m_title;
    QProgressBar* m_battery;
};

// Installs the layout on the page, which then owns it. With defaultSpacing the style decides the
// gap between widgets; the margins are zero either way.
QVBoxLayout* fillingLayout(QWidget* page, const char* name, bool defaultSpacing = false)
{
    auto* layout = new QVBoxLayout(page);
    layout->setObjectName(QString::fromLatin1(name));
    if (!defaultSpacing)
        layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    return layout;
}

// The tests run in order and the first match wins, so a cell carrying several of these flags gets
// the policy tested earliest. With none of them set the caller's fallback applies.
QSizePolicy policyOf(uint32_t flags, QSizePolicy fallback)
{
    if (flags & kExpandingFixed)
        return { QSizePolicy::Expanding, QSizePolicy::Fixed };
    if (flags & kExpandingExpanding)
        return { QSizePolicy::Expanding, QSizePolicy::Expanding };
    if (flags & kExpandingPreferred)
        return { QSizePolicy::Expanding, QSizePolicy::Preferred };
    if (flags & kPreferredFixed)
        return { QSizePolicy::Preferred, QSizePolicy::Fixed };
    return fallback;
}

// Expects cell.icon to be set; buildCell checks that first. The grey picture is used for the
// disabled state only: without a flag for the unchecked button, with kGreyOn for the checked one,
// with kGreyBoth for both. Without a grey picture Qt derives the disabled look from the normal
// one.
QIcon cellIcon(const CellSpec& cell)
{
    QIcon icon;
    icon.addFile(QString::fromLatin1(cell.icon), QSize(), QIcon::Normal, QIcon::Off);
    if (cell.grey) {
        const QString grey = QString::fromLatin1(cell.grey);
        if (cell.flags & (kGreyOn | kGreyBoth))
            icon.addFile(grey, QSize(), QIcon::Disabled, QIcon::On);
        // kGreyOn alone suppresses this entry, so kGreyOn wins if a cell has both flags.
        if (!(cell.flags & kGreyOn))
            icon.addFile(grey, QSize(), QIcon::Disabled, QIcon::Off);
    }
    return icon;
}

// Creates the widget as a child of page but does not place it; buildButtonPage does that. Text is
// not set here either: translateCells adds it later by the cell's name, so that a change of
// language can repeat the step.
QWidget* buildCell(const CellSpec& cell, QWidget* page, int textPolicy)
{
    switch (cell.kind) {
    case CellKind::ToolFiller: {
        auto* filler = named<Kit::ButtonFiller>(page, cell.name);
        // Same limits as a tool button, at least 48 each way and no higher than 48, so a gap in a
        // tool row keeps the row's dimensions.
        filler->setAutoFillBackground(true);
        filler->setMinimumSize(kButtonHeight, kButtonHeight);
        filler->setMaximumHeight(kButtonHeight);
        filler->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        return filler;
    }
    case CellKind::Filler: {
        auto* filler = named<Kit::ButtonFiller>(page, cell.name);
        filler->setAutoFillBackground(true);
        // Unless flags say otherwise a filler grows in height and takes up the space the page's
        // buttons leave.
        filler->setSizePolicy(policyOf(cell.flags, { QSizePolicy::Preferred, QSizePolicy::Expanding }));
        if (cell.flags & kMinimumHeight48)
            filler->setMinimumHeight(kButtonHeight);
        return filler;
    }
    default:
        break;
    }
    const bool popup = cell.kind == CellKind::PopupTool || cell.kind == CellKind::PopupText;
    QPushButton* button = popup ? named<Kit::PopupButton>(page, cell.name) : named<QPushButton>(page, cell.name);
    // Must come before setChecked, because a button that is not checkable ignores being checked.
    button->setCheckable(cell.flags & kCheckable);
    // Exclusive among siblings, and the page is the parent: checking one button releases the other
    // exclusive ones on the same page, not those on other pages.
    button->setAutoExclusive(cell.flags & kAutoExclusive);
    button->setChecked(cell.flags & kStartsChecked);
    // Takes the keyboard focus by click but is left out of the Tab order; buttons without the flag
    // keep the toolkit's default.
    if (cell.flags & kClickFocus)
        button->setFocusPolicy(Qt::ClickFocus);
    const bool tool = cell.kind == CellKind::ToolButton || cell.kind == CellKind::PopupTool;
    if (tool) {
        button->setMinimumSize(kButtonHeight, kButtonHeight);
        button->setMaximumHeight(kButtonHeight);
        button->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        button->setIconSize(QSize(kIconSize, kIconSize));
    }
    else {
        // Indexed directly by the page's textPolicy, so that value has to be 0 (Expanding), 1
        // (Preferred) or 2 (Minimum). A policy flag on the cell overrides it.
        static const QSizePolicy::Policy horizontal[]
            = { QSizePolicy::Expanding, QSizePolicy::Preferred, QSizePolicy::Minimum };
        button->setSizePolicy(policyOf(cell.flags, { horizontal[textPolicy], QSizePolicy::Fixed }));
        button->setMinimumHeight(kButtonHeight);
        // With kMinimumHeightOnly there is no upper limit, so a button whose own hint exceeds 48
        // may become higher; the others stay at exactly 48.
        if (!(cell.flags & kMinimumHeightOnly))
            button->setMaximumHeight(kButtonHeight);
    }
    if (cell.icon) {
        button->setIcon(cellIcon(cell));
        // Which picture a button shows, for whoever looks the button up by name.
        button->setProperty("iconFile", QString::fromLatin1(cell.icon));
    }
    return button;
}

// Turns one table entry into a page. The cells go in table order into a column or row, or into a
// grid at their own row, column and span. The page has no parent yet: the caller has to add it to
// a stack, which takes ownership and fixes its index.
QWidget* buildButtonPage(const ButtonPageSpec& spec)
{
    auto* page = new QWidget;
    page->setObjectName(QString::fromLatin1(spec.name));
    QLayout* layout = nullptr;
    QGridLayout* grid = nullptr;
    QBoxLayout* box = nullptr;
    QGridLayout* nested = nullptr;
    // Exactly one of grid and box is set afterwards, and the loop chooses by grid. A layout value
    // other than Grid or Vertical gives a horizontal row.
    if (spec.layout == PageLayout::Grid)
        layout = grid = new QGridLayout(page);
    else if (spec.layout == PageLayout::Vertical)
        layout = box = new QVBoxLayout(page);
    else
        layout = box = new QHBoxLayout(page);
    layout->setObjectName(QString::fromLatin1(spec.layoutName));
    layout->setSpacing(spec.spacing);
    // Only the bottom margin comes from the table; the other sides are flush with the page.
    layout->setContentsMargins(0, 0, 0, spec.bottomMargin);
    for (const CellSpec& cell : spec.cells) {
        QWidget* widget = buildCell(cell, page, spec.textPolicy);
        if (grid) {
            grid->addWidget(widget, cell.row, cell.column, 1, cell.span);
        }
        else if (cell.kind == CellKind::ToolButton || cell.kind == CellKind::ToolFiller) {
            // A row of tool cells inside a column page.
            if (!nested) {
                // Made at the first tool cell, so the row stands where that cell stands in the
                // column. Later tool cells join the same row even if other cells lie between them:
                // text, tool, tool, text gives three entries in the box, the middle one holding
                // two buttons.
                nested = new QGridLayout;
                nested->setObjectName(QStringLiteral("gridLayout_3"));
                nested->setSpacing(2);
                box->addLayout(nested);
            }
            // Tool cells here share one row and differ by column only; cell.row and cell.span are
            // used in grid pages alone.
            nested->addWidget(widget, 1, cell.column);
        }
        else {
            box->addWidget(widget);
        }
    }
    return page;
}

// Finds each button by name anywhere below root, so it works only once the pages are in their
// stacks. findChild returns the first match: button names must be unique across the tables, or a
// second button of the same name keeps no text. Cells without text and names that find no button
// are passed over.
void translateCells(QWidget* root, std::span<const ButtonPageSpec> pages)
{
    for (const ButtonPageSpec& page : pages) {
        for (const CellSpec& cell : page.cells) {
            if (!cell.text)
                continue;
            if (auto* button = root->findChild<QPushButton*>(QString::fromLatin1(cell.name)))
                button->setText(formText(cell.text));
        }
    }
}

QPushButton* flatButton(QWidget* parent, const char* name, const char* icon, QSize iconSize)
{
    auto* button = named<QPushButton>(parent, name);
    button->setFlat(true);
    button->setIcon(QIcon(QString::fromLatin1(icon)));
    button->setIconSize(iconSize);
    return button;
}

// How a frame stands on its page.
enum PageOption : unsigned {
    kExpands = 1u << 0, // size policy Expanding both ways
    kDefaultSpacing = 1u << 1, // the layout keeps the toolkit's spacing
    kRaised = 1u << 2, // a raised styled panel
    kHorizontal = 1u << 3, // a horizontal layout
};

// Makes a page that holds one frame, appends it to the stack and returns the frame for the form to
// keep. The stack owns the page and the page owns the frame. Each call takes the next free index,
// so the order of calls is part of the result.
template <class F>
F* framePage(
    QStackedWidget* stack, const char* pageName, const char* layoutName, const char* frameName, unsigned options)
{
    auto* page = new QWidget;
    page->setObjectName(QString::fromLatin1(pageName));
    QBoxLayout* layout = nullptr;
    if (options & kHorizontal) {
        // kDefaultSpacing has no effect on this branch; the spacing is zero here.
        layout = new QHBoxLayout(page);
        layout->setObjectName(QString::fromLatin1(layoutName));
        layout->setSpacing(0);
        layout->setContentsMargins(0, 0, 0, 0);
    }
    else {
        layout = fillingLayout(page, layoutName, options & kDefaultSpacing);
    }
    auto* frame = named<F>(page, frameName);
    if (options & kExpands)
        frame->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // Decided at compile time, because a frame class that does not derive from QFrame lacks these
    // setters. For such a class kRaised is accepted and does nothing.
    if constexpr (std::is_base_of_v<QFrame, F>) {
        if (options & kRaised) {
            frame->setFrameShape(QFrame::StyledPanel);
            frame->setFrameShadow(QFrame::Raised);
        }
    }
    layout->addWidget(frame);
    stack->addWidget(page);
    return frame;
}

} // namespace

// Called once for a window. The top bar takes row 0 of the grid, the page stack and the button
// column share row 1.
void Tracelon8_3DForm::setupUi(QMainWindow* window)
{
    // A name the window already has is kept.
    if (window->objectName().isEmpty())
        window->setObjectName(QString::fromLatin1(kFormContext));
    window->resize(800, 600);
    // An explicit minimum keeps the window from adopting the minimum size of its contents, so it
    // can be made as small as a narrow screen needs.
    window->setMinimumSize(48, 48);
    window->setContextMenuPolicy(Qt::NoContextMenu);
    centralWidget = named<QWidget>(window, "centralWidget");
    centralWidget->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    gridLayout = new QGridLayout(centralWidget);
    gridLayout->setObjectName(QStringLiteral("gridLayout"));
    gridLayout->setSpacing(0);
    gridLayout->setContentsMargins(0, 0, 0, 0);

    setupTopBar();
    setupPages();
    setupButtonColumn();

    window->setCentralWidget(centralWidget);
    // Has to follow the three setup calls: it dereferences widgets they create and searches the
    // finished tree for the buttons.
    retranslateUi(window);
    // Index 3 is the drawing page, after the start, about and disclaimer pages (0, 1 and 2). The
    // three indexes below count entries of the button tables in the same way, so reordering a
    // table changes what is shown at start. QStackedWidget ignores an index it does not have.
    mainStack->setCurrentIndex(3);
    menuStack->setCurrentIndex(3);
    buttonViewStack->setCurrentIndex(2);
    buttonCustomStack->setCurrentIndex(6);
    // Connects slots called on_name_signal to the children with those object names, so it needs
    // the complete tree. Standing last, it also keeps the page changes above from reaching those
    // slots.
    QMetaObject::connectSlotsByName(window);
}

// Fills the row from left to right: command labels, battery between two gaps, buttons, clock and
// logo button. TopBarFit then keeps the battery's width in step with the room.
void Tracelon8_3DForm::setupTopBar()
{
    topBar = named<Kit::TopRootFrame>(centralWidget, "topBar");
    topBar->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // Replaces the minimum that the row's contents would ask for, so that the bar does not stop
    // the window from becoming narrow.
    topBar->setMinimumWidth(100);
    topBar->setFrameShape(QFrame::NoFrame);
    topBar->setFrameShadow(QFrame::Raised);
    auto* row = new QHBoxLayout(topBar);
    row->setObjectName(QStringLiteral("hboxLayout"));
    row->setSpacing(0);
    row->setContentsMargins(0, 0, 0, 0);

    QFont bold;
    bold.setBold(true);
    curMainCmdLabel = named<QLabel>(topBar, "curMainCmdLabel");
    curMainCmdLabel->setFont(bold);
    curMainCmdLabel->setText(QStringLiteral("MainLabel:"));
    // Only this label can shrink to an ellipsis; the plain label before it keeps the whole width
    // of its text.
    curSubCmdLabel = named<TitleLabel>(topBar, "curSubCmdLabel");
    curSubCmdLabel->setFont(bold);
    curSubCmdLabel->setText(QStringLiteral("SubLabel"));
    row->addWidget(curMainCmdLabel);
    row->addWidget(curSubCmdLabel);
    // The two gaps take only the room left over: on a narrow screen they close before the title
    // gives way.
    row->addItem(new QSpacerItem(0, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));

    batteryBar = named<QProgressBar>(topBar, "batteryBar");
    batteryBar->setOrientation(Qt::Horizontal);
    batteryBar->setValue(100);
    batteryBar->setMinimumWidth(160);
    batteryBar->setMaximumWidth(160);
    batteryBar->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    QFont small = batteryBar->font();
    small.setPointSize(10);
    batteryBar->setFont(small);
    batteryBar->setAutoFillBackground(false);
    QPalette barPalette = batteryBar->palette();
    // Highlight is the colour many styles fill a progress bar with. Active and Inactive get the
    // same orange, so the bar does not change when the window loses focus; a disabled bar turns
    // blue.
    barPalette.setColor(QPalette::Active, QPalette::Highlight, QColor(246, 138, 57));
    barPalette.setColor(QPalette::Inactive, QPalette::Highlight, QColor(246, 138, 57));
    barPalette.setColor(QPalette::Disabled, QPalette::Highlight, QColor(49, 106, 197));
    batteryBar->setPalette(barPalette);
    row->addWidget(batteryBar);
    row->addItem(new QSpacerItem(0, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));

    blueToothButton = flatButton(topBar, "blueToothButton", ":/images/BlueTooth.png", QSize(24, 24));
    blueToothButton->setMaximumHeight(28);
    row->addWidget(blueToothButton);
    mainSettingsButton = flatButton(topBar, "mainSettingsButton", ":/images/Wrench.png", QSize(54, 18));
    mainSettingsButton->setCheckable(true);
    row->addWidget(mainSettingsButton);
    dateTimeField = named<Kit::DateTimeField>(topBar, "dateTimeField");
    dateTimeField->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    row->addWidget(dateTimeField);
    row->addItem(new QSpacerItem(6, 20, QSizePolicy::Fixed, QSizePolicy::Minimum));
    flipScreenButton = flatButton(topBar, "flipScreenButton", ":/images/TracelonTitle.png", QSize(146, 30));
    flipScreenButton->setAutoDefault(false);
    // As large as its icon, so the picture fills the button.
    flipScreenButton->setFixedSize(146, 30);
    row->addWidget(flipScreenButton);
    // Not stored, because topBar owns it. It reads the row anew on each event, so widgets added to
    // the row later are counted too.
    new TopBarFit(topBar, row, curSubCmdLabel, batteryBar);
    gridLayout->addWidget(topBar, 0, 0, 1, 2);
}

// The order of the addWidget and framePage calls is the numbering of the pages, from 0 for the
// start screen to 22 for the survey page. A page inserted in between shifts the ones behind it,
// including index 3 that setupUi selects; new pages are least disturbing at the end.
void Tracelon8_3DForm::setupPages()
{
    mainStack = named<Kit::MainRootFrame>(centralWidget, "mainStack");
    mainStack->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    mainStack->setAutoFillBackground(true);
    mainStack->setLineWidth(0);

    // 0: the start screen with the maker's logo, centred, and the disclaimer link at the right.
    auto* splash = new QWidget;
    splash->setObjectName(QStringLiteral("splashPage"));
    auto* splashLayout = new QVBoxLayout(splash);
    splashLayout->setObjectName(QStringLiteral("verticalLayout_3"));
    // This spacer and its twin below the logo share the spare height equally, which centres the
    // logo between them. The last spacer has a fixed height and keeps the link near the lower
    // edge.
    splashLayout->addItem(new QSpacerItem(20, 10, QSizePolicy::Minimum, QSizePolicy::MinimumExpanding));
    auto* logoRow = new QHBoxLayout;
    logoRow->setObjectName(QStringLiteral("hboxLayout1"));
    logoRow->setSpacing(6);
    logoRow->setContentsMargins(0, 0, 0, 0);
    logoRow->addItem(new QSpacerItem(10, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    logoLabel = named<QLabel>(splash, "logoLabel");
    const QPixmap logo = FieldCore::defaultCompanyLogo();
    logoLabel->setPixmap(logo);
    logoLabel->setScaledContents(true);
    // A missing logo leaves the label without a fixed size instead of pinning it to 0 by 0. With
    // one, the label is as large as the picture, and scaled contents make a picture set later fit
    // the same area.
    if (!logo.isNull())
        logoLabel->setFixedSize(logo.size());
    logoRow->addWidget(logoLabel);
    logoRow->addItem(new QSpacerItem(10, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    splashLayout->addLayout(logoRow);
    splashLayout->addItem(new QSpacerItem(20, 10, QSizePolicy::Minimum, QSizePolicy::MinimumExpanding));
    auto* linkRow = new QHBoxLayout;
    linkRow->setObjectName(QStringLiteral("horizontalLayout"));
    linkRow->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    disclaimerLabel = named<QLabel>(splash, "disclaimerLabel");
    linkRow->addWidget(disclaimerLabel);
    splashLayout->addLayout(linkRow);
    splashLayout->addItem(new QSpacerItem(20, 10, QSizePolicy::Minimum, QSizePolicy::Fixed));
    mainStack->addWidget(splash);

    aboutFrame = framePage<FieldCore::AboutFrame>(mainStack, "aboutPage", "vboxLayout", "aboutFrame", kExpands);
    {
        auto* page = new QWidget;
        page->setObjectName(QStringLiteral("disclaimerPage"));
        auto* layout = fillingLayout(page, "verticalLayout_2", true);
        disclaimerFrame = named<Kit::DisclaimerFrame>(page, "disclaimerFrame");
        layout->addWidget(disclaimerFrame);
        mainStack->addWidget(page);
    }
    // Must remain the fourth page added, see the start index in setupUi.
    mainStack->addWidget(setupDrawingPage());
    newFileFrame
        = framePage<FieldProjects::NewFileFrame>(mainStack, "newFilePage", "vboxLayout1", "newFileFrame", kExpands);
    newMsrFrame = framePage<FieldMeasuring::NewMsrFrame>(
        mainStack, "newMsrPage", "vboxLayout2", "newMsrFrame", kExpands | kRaised);
    leapFrame = framePage<FieldMeasuring::LeapFrame>(mainStack, "leapPage", "vboxLayout3", "leapFrame", kExpands);
    newLeapFrame
        = framePage<FieldMeasuring::NewLeapFrame>(mainStack, "newLeapPage", "vboxLayout4", "newLeapFrame", kExpands);
    newLeapPickFrame = framePage<FieldMeasuring::NewLeapPickFrame>(
        mainStack, "newLeapPickPage", "horizontalLayout_7", "newLeapPickFrame", kHorizontal);
    connectLeapFrame = framePage<FieldMeasuring::ConnectLeapFrame>(
        mainStack, "connectLeapPage", "vboxLayout5", "connectLeapFrame", kExpands);
    connectLeapPickFrame = framePage<FieldMeasuring::ConnectLeapPickFrame>(
        mainStack, "connectLeapPickPage", "horizontalLayout_8", "connectLeapPickFrame", kHorizontal);
    openFileFrame
        = framePage<FieldProjects::OpenFileFrame>(mainStack, "openFilePage", "vboxLayout6", "openFileFrame", kExpands);
    transferFileFrame
        = framePage<FieldCore::TransferFileFrame>(mainStack, "transferPage", "vboxLayout7", "transferFileFrame", 0);
    // A stack's minimum is as large as the largest among its pages, shown or not. Ignoring this
    // frame's hints keeps it from enlarging the whole window; it takes whatever room the stack
    // has.
    transferFileFrame->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    setupFrame = framePage<Field::SetupFrame>(mainStack, "setupPage", "vboxLayout8", "setupFrame", kExpands);
    viewModeFrame = framePage<ViewModeFrame>(mainStack, "viewModePage", "vboxLayout9", "viewModeFrame", kExpands);
    changeLayerFrame = framePage<FieldMeasuring::ChangeLayerFrame>(
        mainStack, "layerPage", "vboxLayout10", "changeLayerFrame", kRaised);
    reportSketchFrame = framePage<FieldDrawing::ReportSketchFrame>(
        mainStack, "reportSketchPage", "verticalLayout_21", "reportSketchFrame", kDefaultSpacing);
    reportInfoFrame = framePage<FieldTransfer::ReportInfoFrame>(
        mainStack, "reportInfoPage", "verticalLayout_22", "reportInfoFrame", kDefaultSpacing);
    printPreviewFrame = framePage<FieldTransfer::PrintPreviewFrame>(
        mainStack, "printPreviewPage", "verticalLayout_11", "printPreviewFrame", 0);
    msrDoorFrame = framePage<FieldMeasuring::MsrDoorFrame>(
        mainStack, "doorModulePage", "horizontalLayout_3", "msrDoorFrame", kHorizontal | kRaised);
    tubeCheckFrame = framePage<FieldCore::TubeCheckFrame>(
        mainStack, "tubeCheckPage", "verticalLayout_16", "tubeCheckFrame", kRaised);
    stairsFrame = framePage<FieldCore::StairsFrame>(
        mainStack, "stairsPage", "verticalLayout_4", "stairsFrame", kDefaultSpacing | kRaised);
    surveyFrame = framePage<FieldCore::SurveyFrame>(
        mainStack, "surveyPage", "verticalLayout_71", "surveyFrame", kDefaultSpacing | kRaised);
    gridLayout->addWidget(mainStack, 1, 0, 1, 1);
}

// Stacks warnings and pen settings above the drawing row and the prompt and totals panels below
// it. The drawing expands while the panels only want their preferred height, so the drawing takes
// what they leave and grows back when one is hidden. The caller adds the returned page to the
// stack.
QWidget* Tracelon8_3DForm::setupDrawingPage()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("drwFramePage"));
    auto* layout = fillingLayout(page, "verticalLayout_19");

    cannotMeasureWarningLabel = named<QLabel>(page, "cannotMeasureWarningLabel");
    QFont bold = cannotMeasureWarningLabel->font();
    bold.setBold(true);
    cannotMeasureWarningLabel->setFont(bold);
    cannotMeasureWarningLabel->setAutoFillBackground(true);
    cannotMeasureWarningLabel->setAlignment(Qt::AlignCenter);
    cannotMeasureWarningLabel->setMargin(6);
    layout->addWidget(cannotMeasureWarningLabel);
    planesMirroredWarningWidget
        = named<FieldMeasuring::PlanesMirroredWarningWidget>(page, "planesMirroredWarningWidget");
    layout->addWidget(planesMirroredWarningWidget);
    penSettingsBar = named<FieldMeasuring::PenSettingsBarWidget>(page, "penSettingsBar");
    penSettingsBar->setAutoFillBackground(true);
    layout->addWidget(penSettingsBar);

    auto* row = new QHBoxLayout;
    row->setObjectName(QStringLiteral("horizontalLayout_11"));
    row->setSpacing(0);
    auto* column = new QVBoxLayout;
    column->setObjectName(QStringLiteral("verticalLayout_20"));
    column->setSpacing(0);
    activeLayerTreeWidget = named<QTreeWidget>(page, "activeLayerTreeWidget");
    activeLayerTreeWidget->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    activeLayerTreeWidget->setFrameShape(QFrame::NoFrame);
    // The list shows layers without a selection, and a double click does not open or close an
    // entry.
    activeLayerTreeWidget->setSelectionMode(QAbstractItemView::NoSelection);
    activeLayerTreeWidget->setIconSize(QSize(32, 32));
    activeLayerTreeWidget->setRootIsDecorated(false);
    // Lets the view measure one row and assume the rest, so the entries must all have the same
    // height.
    activeLayerTreeWidget->setUniformRowHeights(true);
    activeLayerTreeWidget->setExpandsOnDoubleClick(false);
    column->addWidget(activeLayerTreeWidget);
    activeLayerButtonsGroupBox = named<QGroupBox>(page, "activeLayerButtonsGroupBox");
    auto* groupRow = new QHBoxLayout(activeLayerButtonsGroupBox);
    groupRow->setObjectName(QStringLiteral("horizontalLayout_13"));
    groupRow->setContentsMargins(6, 6, 6, 6);
    changeLayerVisibilityButton = named<QPushButton>(activeLayerButtonsGroupBox, "changeLayerVisibilityButton");
    changeLayerVisibilityButton->setMinimumHeight(kButtonHeight);
    changeLayerVisibilityButton->setMaximumHeight(kButtonHeight);
    changeLayerVisibilityButton->setText(QStringLiteral("Deactivate all"));
    groupRow->addWidget(changeLayerVisibilityButton);
    column->addWidget(activeLayerButtonsGroupBox);
    row->addLayout(column);
    // The tool-bar button class of the command set stands here once it exists.
    showLayerListButton = named<QPushButton>(page, "showLayerListButton");
    // A narrow upright strip between list and drawing: at most 48 wide and as high as the row.
    showLayerListButton->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    showLayerListButton->setMaximumWidth(kButtonHeight);
    QFont buttonFont = showLayerListButton->font();
    buttonFont.setBold(true);
    showLayerListButton->setFont(buttonFont);
    showLayerListButton->setFlat(false);
    showLayerListButton->setText(QStringLiteral(">>"));
    row->addWidget(showLayerListButton);
    drawingFrame = named<FieldDrawing::DrawingFrame>(page, "drawingFrame");
    drawingFrame->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    drawingFrame->setFrameShape(QFrame::StyledPanel);
    drawingFrame->setFrameShadow(QFrame::Raised);
    drawingFrame->setLineWidth(0);
    row->addWidget(drawingFrame);
    layout->addLayout(row);

    const QSizePolicy panelPolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    seamPromptPanel = named<FieldDrawing::SeamPromptPanel>(page, "seamPromptPanel");
    insertCutoutPanel = named<FieldCore::InsertCutoutPanel>(page, "insertCutoutPanel");
    insertFilePanel = named<FieldCore::InsertFilePanel>(page, "insertFilePanel");
    promptPanel = named<FieldCommands::PromptPanel>(page, "promptPanel");
    surveyPromptPanel = named<FieldCore::SurveyPromptPanel>(page, "surveyPromptPanel");
    // The casts give the list one common element type. The order in the list is the order on the
    // page from top to bottom.
    for (QWidget* panel : { static_cast<QWidget*>(seamPromptPanel), static_cast<QWidget*>(insertCutoutPanel),
             static_cast<QWidget*>(insertFilePanel), static_cast<QWidget*>(promptPanel),
             static_cast<QWidget*>(surveyPromptPanel) }) {
        panel->setSizePolicy(panelPolicy);
        layout->addWidget(panel);
    }
    totalsPanel = named<FieldCore::TotalsPanel>(page, "totalsPanel");
    measureTubePanel = named<FieldMeasuring::MeasureTubePanel>(page, "measureTubePanel");
    measureStairsPanel = named<FieldMeasuring::MeasureStairsPanel>(page, "measureStairsPanel");
    // Listed as QFrame, not QWidget, because the frame setters below are needed; a panel added
    // here has to derive from QFrame.
    for (QFrame* panel : { static_cast<QFrame*>(totalsPanel), static_cast<QFrame*>(measureTubePanel),
             static_cast<QFrame*>(measureStairsPanel) }) {
        panel->setSizePolicy(panelPolicy);
        panel->setAutoFillBackground(true);
        panel->setFrameShape(QFrame::NoFrame);
        panel->setFrameShadow(QFrame::Raised);
        layout->addWidget(panel);
    }
    return page;
}

// Two stacks one above the other: the view buttons and, below them, the buttons that change with
// the task at hand. Each is filled in table order, which gives the indexes used in setupUi.
QWidget* Tracelon8_3DForm::setupMeasuringMenuPage()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("msrMenuPage"));
    auto* layout = new QVBoxLayout(page);
    layout->setObjectName(QStringLiteral("verticalLayout_6"));
    layout->setSpacing(2);
    layout->setContentsMargins(0, 0, 0, 0);
    buttonViewStack = named<QStackedWidget>(page, "buttonViewStack");
    // Maximum height means no more than the view buttons need; the lower stack expands and gets
    // the rest of the column.
    buttonViewStack->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    for (const ButtonPageSpec& spec : viewPages()) {
        QWidget* viewPage = buildButtonPage(spec);
        // Recognised by the object name that buildButtonPage took from the table, so renaming the
        // page there would drop this policy.
        if (viewPage->objectName() == QLatin1String("emptyBtnViewPage"))
            viewPage->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        buttonViewStack->addWidget(viewPage);
    }
    buttonCustomStack = named<QStackedWidget>(page, "buttonCustomStack");
    buttonCustomStack->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    for (const ButtonPageSpec& spec : customPages()) {
        // An entry without cells marks the place of the hand-built preview page and keeps its
        // index in the table's order. There should be one such entry at most, since
        // setupOpenPreviewPage stores its label in a single member.
        if (spec.cells.empty())
            buttonCustomStack->addWidget(setupOpenPreviewPage());
        else
            buttonCustomStack->addWidget(buildButtonPage(spec));
    }
    layout->addWidget(buttonViewStack);
    layout->addWidget(buttonCustomStack);
    return page;
}

// Places a fixed 150 by 150 preview near the bottom of the column, surrounded by fillers that
// paint the background where no button stands.
QWidget* Tracelon8_3DForm::setupOpenPreviewPage()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("openBtnCustPage"));
    auto* layout = fillingLayout(page, "verticalLayout_5");
    const auto filler = [page](const char* name, QSizePolicy::Policy h, QSizePolicy::Policy v, int minimum) {
        auto* f = named<Kit::ButtonFiller>(page, name);
        f->setAutoFillBackground(true);
        f->setSizePolicy(h, v);
        f->setMinimumSize(minimum, minimum);
        return f;
    };
    // The only part that expands in height, so it pushes the preview down towards the bottom
    // strip.
    layout->addWidget(filler("widget_3", QSizePolicy::Preferred, QSizePolicy::Expanding, 0));
    auto* row = new QHBoxLayout;
    row->setObjectName(QStringLiteral("horizontalLayout_2"));
    row->setSpacing(0);
    // The left and right borders have the same policy and minimum, which keeps the preview centred
    // in a wider column.
    row->addWidget(filler("previewBorderLeft", QSizePolicy::Expanding, QSizePolicy::Preferred, 10));
    previewLabel = named<QLabel>(page, "previewLabel");
    previewLabel->setFixedSize(150, 150);
    previewLabel->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    row->addWidget(previewLabel);
    row->addWidget(filler("previewBorderRight", QSizePolicy::Expanding, QSizePolicy::Preferred, 10));
    layout->addLayout(row);
    layout->addWidget(filler("widget_14", QSizePolicy::Preferred, QSizePolicy::Fixed, 10));
    return page;
}

void Tracelon8_3DForm::setupButtonColumn()
{
    buttonsFrame = named<Kit::ButtonRootFrame>(centralWidget, "buttonsFrame");
    // Keeps the column no wider than its buttons ask for; the page stack beside it expands into
    // the remaining width.
    buttonsFrame->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
    buttonsFrame->setAutoFillBackground(true);
    QFont bold = buttonsFrame->font();
    bold.setBold(true);
    // Set on the frame because child widgets inherit its font: the buttons of the pages become
    // bold without being set one by one.
    buttonsFrame->setFont(bold);
    auto* grid = new QGridLayout(buttonsFrame);
    grid->setObjectName(QStringLiteral("gridLayout1"));
    grid->setSpacing(2);
    grid->setContentsMargins(0, 0, 0, 0);
    menuStack = named<QStackedWidget>(buttonsFrame, "menuStack");
    menuStack->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    for (const ButtonPageSpec& spec : menuPages()) {
        // In this table an entry without cells stands for the measuring page, whereas in
        // customPages it stands for the preview. One such entry at most, as the page's two stacks
        // are kept in single members.
        if (spec.cells.empty())
            menuStack->addWidget(setupMeasuringMenuPage());
        else
            menuStack->addWidget(buildButtonPage(spec));
    }
    grid->addWidget(menuStack, 0, 0);
    gridLayout->addWidget(buttonsFrame, 1, 1, 1, 1);
}

// Can be called again after a change of language, since it only sets texts and creates nothing.
// Texts given directly in the setup methods, such as those of the command labels and
// changeLayerVisibilityButton, are not touched here. The window argument is not used.
void Tracelon8_3DForm::retranslateUi(QMainWindow*)
{
    activeLayerTreeWidget->headerItem()->setText(0, formText("Layers"));
    cannotMeasureWarningLabel->setText(formText("Measuring disabled!"));
    dateTimeField->setText(formText("2006-09-18 11:47"));
    // The search starts at centralWidget, which holds the nested stacks as well, so buttons on
    // pages not currently shown get their text too.
    translateCells(centralWidget, menuPages());
    translateCells(centralWidget, viewPages());
    translateCells(centralWidget, customPages());
}

} // namespace FieldShell
