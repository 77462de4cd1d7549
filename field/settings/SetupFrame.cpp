/*
 * Builds eight tabs from two tables that run in step, kTabs for names and titles and the factories
 * for the pages. A newly shown tab goes through on_tabWidget_currentChanged, which records it in
 * m_activePage and loads its page. Before a tab change, tabChangeRequest settles the edits of that
 * recorded page and ignores the event to hold the tab. OK, Close and closeWithWindow work on the
 * page shown instead, and leave() gives control back to the window passed to open().
 */
#include "settings/SetupFrame.h"

#include "settings/AbstractSettingsWidget.h"
#include "settings/DoorSettingsWidget.h"
#include "settings/GeneralSettingsWidget.h"
#include "settings/InfoSettingsWidget.h"
#include "settings/LibrarySettingsWidget.h"
#include "settings/MsrSettingsWidget.h"
#include "settings/PlaceholderSettingsWidget.h"
#include "settings/StairsSettingsWidget.h"

#include "core/FieldWindow.h"
#include "kit/MsgBox.h"
#include "kit/TabWidget.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QEvent>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpacerItem>
#include <QtWidgets/QTabBar>

namespace Field {

namespace {
namespace setup_frame {

constexpr int kButtonMinimumWidth = 120;
constexpr int kButtonHeight = 48;
constexpr int kTabMargin = 4;
// The tab titles shrink to no less than this share of the frame's font, then scroll.
constexpr double kSmallestTabFont = 0.5;
// In points, like the size fitTabTitles reads from the font.
constexpr double kTabFontStep = 0.5;

enum class Box { Horizontal, Vertical, Grid };

// One tab of the screen: its page and layout, the settings page's object name and the title.
struct TabRow {
    const char* tab;
    const char* layout;
    Box box;
    const char* page;
    const char* title;
};

// Row i describes the tab of SettingsPageIndex i and is paired with factories[i], so a new order
// here needs the same order in both. The titles are only marked for translation; retranslateUi
// looks them up, which lets them follow a language change.
constexpr TabRow kTabs[kSettingsPageCount] = {
    { "tabGeneral", "horizontalLayout", Box::Horizontal, "generalSettingsWdg",
        QT_TRANSLATE_NOOP("SetupFrameClass", "General") },
    { "tabMsr", "gridLayout_7", Box::Grid, "msrSettingsWdg", QT_TRANSLATE_NOOP("SetupFrameClass", "Measure") },
    { "tabInfo", "verticalLayout_6", Box::Vertical, "infoSettingsWdg", QT_TRANSLATE_NOOP("SetupFrameClass", "Info") },
    { "tabLib", "horizontalLayout_4", Box::Horizontal, "libSettingsWdg",
        QT_TRANSLATE_NOOP("SetupFrameClass", "Libraries") },
    { "tabTransfer", "horizontalLayout_2", Box::Horizontal, "transferSettingsWdg",
        QT_TRANSLATE_NOOP("SetupFrameClass", "Transfer") },
    { "tabDoor", "gridLayout_6", Box::Grid, "doorSettingsWdg", QT_TRANSLATE_NOOP("SetupFrameClass", "Door") },
    { "tabTube", "verticalLayout", Box::Vertical, "tubeSettingsWdg", QT_TRANSLATE_NOOP("SetupFrameClass", "Tube") },
    { "tabStairs", "verticalLayout_3", Box::Vertical, "stairsSettingsWdg",
        QT_TRANSLATE_NOOP("SetupFrameClass", "Stairs") },
};

QString uiText(const char* text)
{
    return QCoreApplication::translate("SetupFrameClass", text);
}

QPushButton* rowButton(QWidget* parent, const char* name)
{
    auto* button = new QPushButton(parent);
    button->setObjectName(QLatin1String(name));
    // Only the height is fixed: a long translated text can still widen the button.
    button->setMinimumWidth(kButtonMinimumWidth);
    button->setFixedHeight(kButtonHeight);
    return button;
}

template <class Page> AbstractSettingsWidget* make(QWidget* parent)
{
    return new Page(parent);
}

// Set once by the program before its window is built; read in the GUI thread only.
SettingsPageFactories& programFactories()
{
    // Starts as eight empty functions; an empty entry means that settingsPageFactories keeps its
    // built-in page for that tab.
    static SettingsPageFactories factories;
    return factories;
}

} // namespace setup_frame
} // namespace

SettingsPageFactories settingsPageFactories()
{
    using setup_frame::make;
    SettingsPageFactories factories = {
        make<GeneralSettingsWidget>, // General
        make<MsrSettingsWidget>, // Measure
        make<InfoSettingsWidget>, // Info
        make<LibrarySettingsWidget>, // Libraries
        make<PlaceholderSettingsWidget>, // Transfer
        make<DoorSettingsWidget>, // Door
        make<PlaceholderSettingsWidget>, // Tube
        make<StairsSettingsWidget>, // Stairs
    };
    // Entries set by the program replace the built-in ones one by one. The result is a copy, so a
    // factory set later reaches only frames built after it.
    const SettingsPageFactories& set = setup_frame::programFactories();
    for (std::size_t i = 0; i < factories.size(); ++i) {
        if (set[i])
            factories[i] = set[i];
    }
    return factories;
}

void setSettingsPageFactory(SettingsPageIndex index, SettingsPageFactory factory)
{
    // kNoSettingsPage is 8, equal to the page count, so it is turned away here as well.
    if (index < 0 || index >= kSettingsPageCount)
        return;
    setup_frame::programFactories()[std::size_t(index)] = std::move(factory);
}

SetupFrame::SetupFrame(QWidget* parent)
    : SetupFrame(parent, settingsPageFactories())
{
}

SetupFrame::SetupFrame(QWidget* parent, const SettingsPageFactories& factories)
    : QFrame(parent)
{
    // Fills the pointers used below. No entry of pages is null afterwards, so the loop can connect
    // each one without a test.
    setupUi(factories);
    retranslateUi();
    // This signal comes as a question before the change, while currentChanged reports a change
    // already made; saving or dropping edits belongs to the first, loading to the second.
    connect(tabWidget, &Kit::TabWidget::tabChangeRequest, this, &SetupFrame::tabChangeRequest);
    for (AbstractSettingsWidget* page : pages) {
        connect(page, &AbstractSettingsWidget::showClose, this, &SetupFrame::showClose);
        connect(page, &AbstractSettingsWidget::showBack, this, &SetupFrame::showBack);
        connect(page, &AbstractSettingsWidget::showPage, this, &SetupFrame::showPage);
    }
    // Connected by hand rather than by name: a page's own widgets may share these names. After the
    // tabs exist, so that adding them loads no page.
    connect(tabWidget, &QTabWidget::currentChanged, this, &SetupFrame::on_tabWidget_currentChanged);
    connect(okButton, &QPushButton::clicked, this, &SetupFrame::on_okButton_clicked);
    connect(closeButton, &QPushButton::clicked, this, &SetupFrame::on_closeButton_clicked);
    connect(backButton, &QPushButton::clicked, this, &SetupFrame::on_backButton_clicked);
    tabWidget->installEventFilter(this);
}

SetupFrame::~SetupFrame() = default;

void SetupFrame::setupUi(const SettingsPageFactories& factories)
{
    using namespace setup_frame;
    setObjectName(QStringLiteral("SetupFrameClass"));
    resize(713, 595);
    setAutoFillBackground(false);
    verticalLayout_2 = new QVBoxLayout(this);
    verticalLayout_2->setObjectName(QStringLiteral("verticalLayout_2"));
    verticalLayout_2->setContentsMargins(6, 6, 6, 6);

    tabGroup = new QGroupBox(this);
    tabGroup->setObjectName(QStringLiteral("tabGroup"));
    horizontalLayout_5 = new QHBoxLayout(tabGroup);
    horizontalLayout_5->setObjectName(QStringLiteral("horizontalLayout_5"));
    horizontalLayout_5->setSpacing(0);
    horizontalLayout_5->setContentsMargins(0, 0, 0, 0);
    tabWidget = new Kit::TabWidget(tabGroup);
    tabWidget->setObjectName(QStringLiteral("tabWidget"));
    tabWidget->setAutoFillBackground(false);
    for (int i = 0; i < kSettingsPageCount; ++i) {
        const TabRow& row = kTabs[i];
        // Made without a parent; addTab below hands it to the tab widget, which then owns it
        // together with the page and layout inside.
        auto* tab = new QWidget();
        tab->setObjectName(QLatin1String(row.tab));
        QLayout* layout = nullptr;
        if (row.box == Box::Grid)
            layout = new QGridLayout(tab);
        else if (row.box == Box::Horizontal)
            layout = new QHBoxLayout(tab);
        else
            layout = new QVBoxLayout(tab);
        layout->setObjectName(QLatin1String(row.layout));
        layout->setContentsMargins(kTabMargin, kTabMargin, kTabMargin, kTabMargin);
        // Calling an empty std::function throws, so it is tested first. An empty factory and one
        // that returns null both end in the placeholder.
        AbstractSettingsWidget* page = factories[std::size_t(i)] ? factories[std::size_t(i)](tab) : nullptr;
        if (!page)
            page = new PlaceholderSettingsWidget(tab);
        page->setObjectName(QLatin1String(row.page));
        layout->addWidget(page);
        // The title stays empty until retranslateUi sets it.
        tabWidget->addTab(tab, QString());
        tabPages[std::size_t(i)] = tab;
        tabLayouts[std::size_t(i)] = layout;
        pages[std::size_t(i)] = page;
    }
    horizontalLayout_5->addWidget(tabWidget);
    verticalLayout_2->addWidget(tabGroup);

    settingsGroup = new QGroupBox(this);
    settingsGroup->setObjectName(QStringLiteral("settingsGroup"));
    horizontalLayout_3 = new QHBoxLayout(settingsGroup);
    horizontalLayout_3->setObjectName(QStringLiteral("horizontalLayout_3"));
    horizontalLayout_3->setContentsMargins(0, 0, 0, 0);
    horizontalLayout_3->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    backButton = rowButton(settingsGroup, "backButton");
    okButton = rowButton(settingsGroup, "okButton");
    closeButton = rowButton(settingsGroup, "closeButton");
    horizontalLayout_3->addWidget(backButton);
    horizontalLayout_3->addWidget(okButton);
    horizontalLayout_3->addWidget(closeButton);
    verticalLayout_2->addWidget(settingsGroup);
    // Back shows only while a page has a sub-page open.
    backButton->hide();
    tabWidget->setCurrentIndex(0);
}

void SetupFrame::retranslateUi()
{
    // The tab is looked up by its widget, so the title follows the page wherever it stands in the
    // bar.
    for (int i = 0; i < kSettingsPageCount; ++i)
        tabWidget->setTabText(
            tabWidget->indexOf(tabPages[std::size_t(i)]), setup_frame::uiText(setup_frame::kTabs[i].title));
    backButton->setText(setup_frame::uiText("Back"));
    okButton->setText(setup_frame::uiText("OK"));
    setCloseText();
}

void SetupFrame::setCloseText()
{
    // Taken from m_closeMode each time, so a language change keeps the wording the page has asked
    // for.
    closeButton->setText(m_closeMode ? setup_frame::uiText("Close") : setup_frame::uiText("Cancel"));
}

void SetupFrame::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    QFrame::changeEvent(event);
    // New texts or a new font change the width of the titles, so they are fitted after both have
    // taken effect. The fit sets the font of the tab bar alone and so sends no FontChange back to
    // this frame.
    if (event->type() == QEvent::LanguageChange || event->type() == QEvent::FontChange)
        fitTabTitles();
}

bool SetupFrame::eventFilter(QObject* watched, QEvent* event)
{
    // The event is only watched, not consumed: the tab widget still handles its own resize.
    if (watched == tabWidget && event->type() == QEvent::Resize)
        fitTabTitles();
    return QFrame::eventFilter(watched, event);
}

void SetupFrame::fitTabTitles()
{
    QTabBar* bar = tabWidget->tabBar();
    // Read from the tab widget, whose font the fit leaves alone, and not from the bar, which may
    // still carry a reduced size.
    QFont font = tabWidget->font();
    const double full = font.pointSizeF();
    const auto titlesWidth = [bar] {
        const int last = bar->count() - 1;
        // QRect::right() is the last pixel inside, hence the 1: titles from pixel 0 to pixel 99
        // are 100 wide. An empty bar counts as 0.
        return last < 0 ? 0 : bar->tabRect(last).right() - bar->tabRect(0).left() + 1;
    };
    // Back to full size before measuring, so that titles made small earlier grow again when there
    // is room.
    bar->setFont(font);
    // A font given in pixels is left as it is.
    if (full <= 0)
        return;
    const int room = tabWidget->contentsRect().width();
    // Each pass measures the titles in the size set last and goes one step down only if they are
    // still too wide. With a 12 point font the sizes tried are 11.5, 11 and so on to 6; 5.5 is
    // below half of 12 and ends the loop even if the titles do not fit.
    for (double size = full - setup_frame::kTabFontStep;
         size >= full * setup_frame::kSmallestTabFont && titlesWidth() > room; size -= setup_frame::kTabFontStep) {
        font.setPointSizeF(size);
        bar->setFont(font);
    }
}

void SetupFrame::setServices(Tqn::Ipc::ServiceProxies* proxies)
{
    for (AbstractSettingsWidget* page : pages)
        page->setServiceProxies(proxies);
}

int SetupFrame::open(FieldCore::FieldWindow* owner, int index)
{
    m_activePage = kNoSettingsPage;
    m_owner = owner;
    QWidget* tab = pageWidget(index);
    // An index without a tab, such as 8 or -1, opens the General page. The tab widget emits no
    // currentChanged when the index stays the same, which is why the slot is called directly in
    // that case.
    const int tabIndex = tabWidget->indexOf(tab ? tab : tabPages[kGeneralSettings]);
    // Opening on the tab already shown still fills it afresh.
    if (tabIndex == tabWidget->currentIndex())
        on_tabWidget_currentChanged(tabIndex);
    else
        tabWidget->setCurrentIndex(tabIndex);
    m_activePage = currentPageIndex();
    return m_activePage;
}

int SetupFrame::currentPageIndex() const
{
    const QWidget* shown = tabWidget->currentWidget();
    for (int i = 0; i < kSettingsPageCount; ++i) {
        if (shown && shown == tabPages[std::size_t(i)])
            return i;
    }
    return kNoSettingsPage;
}

AbstractSettingsWidget* SetupFrame::settingsWidget(int index) const
{
    // kNoSettingsPage stands for the page shown. If none of the eight is shown, the index is still
    // 8 after this and the range test answers null.
    if (index == kNoSettingsPage)
        index = currentPageIndex();
    if (index < 0 || index >= kSettingsPageCount)
        return nullptr;
    return pages[std::size_t(index)];
}

QWidget* SetupFrame::pageWidget(int index) const
{
    if (index < 0 || index >= kSettingsPageCount)
        return nullptr;
    return tabPages[std::size_t(index)];
}

void SetupFrame::showClose(bool on)
{
    m_closeMode = on;
    setCloseText();
}

void SetupFrame::showBack(bool on)
{
    // Back takes the place of the other two buttons, so the screen cannot be left by OK or Close
    // while a sub-page is open.
    backButton->setVisible(on);
    okButton->setVisible(!on);
    closeButton->setVisible(!on);
}

void SetupFrame::showPage(int index)
{
    QWidget* tab = pageWidget(index);
    if (!tab)
        return;
    // A page's own request goes through the same question as a touched tab. The event is not sent
    // anywhere; it only carries the answer, accepted unless tabChangeRequest ignores it.
    QEvent request(QEvent::User);
    request.accept();
    tabChangeRequest(&request);
    if (!request.isAccepted())
        return;
    // A page that asks for itself is filled afresh as well, so that dropped edits leave it.
    if (tabWidget->currentWidget() == tab)
        on_tabWidget_currentChanged(tabWidget->currentIndex());
    else
        tabWidget->setCurrentWidget(tab);
}

SetupFrame::PageEdits SetupFrame::settlePageEdits(AbstractSettingsWidget* page, const QString& question)
{
    if (!page || !page->isModified())
        return PageEdits::None;
    const int answer = Kit::MsgBox::warning(
        this, tr("Settings modified"), question, Kit::MsgBox::Yes, Kit::MsgBox::No, Kit::MsgBox::Cancel);
    // A save that fails counts as Stays, so the edits remain on a page that is still shown.
    if (answer == Kit::MsgBox::Yes)
        return page->save() ? PageEdits::Saved : PageEdits::Stays;
    // Tested as "not No", so that an answer other than Yes or No also keeps the page and its
    // edits.
    if (answer != Kit::MsgBox::No)
        return PageEdits::Stays;
    page->resetPage();
    return PageEdits::Dropped;
}

void SetupFrame::tabChangeRequest(QEvent* event)
{
    // Uses the page recorded at the last load, which is the one being left. Saved, Dropped and
    // None leave the event as it came, and the change goes ahead.
    if (settlePageEdits(settingsWidget(m_activePage), tr("Save changes?")) == PageEdits::Stays)
        event->ignore();
}

void SetupFrame::on_tabWidget_currentChanged(int)
{
    // The buttons go back to Cancel and OK before load runs, so that a page which emits showClose
    // or showBack while loading is not overruled. A mode left by the previous tab ends here too.
    m_closeMode = false;
    setCloseText();
    showBack(false);
    m_activePage = currentPageIndex();
    if (AbstractSettingsWidget* page = settingsWidget(m_activePage))
        page->load();
}

void SetupFrame::on_okButton_clicked()
{
    // Only the page shown was loaded, and it is written only when it holds edits.
    AbstractSettingsWidget* page = settingsWidget(kNoSettingsPage);
    // An unmodified page leaves without a save; a refused save keeps the screen open.
    if (page && page->isModified() && !page->save())
        return;
    leave();
}

void SetupFrame::on_closeButton_clicked()
{
    AbstractSettingsWidget* page = settingsWidget(kNoSettingsPage);
    if (!page)
        return;
    // Only Close asks about edits; with Cancel on the button, pressing it already means dropping
    // them, and they are reset below without a question.
    if (m_closeMode && page->isModified()) {
        const int answer = Kit::MsgBox::warning(
            this, tr("Settings modified"), tr("Save changes before closing?"), Kit::MsgBox::Yes, Kit::MsgBox::No);
        if (answer == Kit::MsgBox::Yes) {
            if (!page->save())
                return;
            leave();
            return;
        }
    }
    // Reached by Cancel, by Close without edits and by any answer but Yes. The Yes path returns
    // earlier, so a page just saved is not reset.
    page->resetPage();
    leave();
}

bool SetupFrame::closeWithWindow()
{
    // The page shown is asked about, and leave() is not called: the window itself is closing, so
    // there is no page to return to.
    AbstractSettingsWidget* page = settingsWidget(kNoSettingsPage);
    switch (settlePageEdits(page, tr("Save changes before closing?"))) {
    case PageEdits::Stays:
        return false;
    case PageEdits::Dropped:
        // The closing may still be cancelled by a later question: the page then shows what is stored.
        page->load();
        return true;
    case PageEdits::None:
    case PageEdits::Saved:
        break;
    }
    return true;
}

void SetupFrame::on_backButton_clicked()
{
    // The page decides what going back means; the button row changes only when it emits showBack.
    if (AbstractSettingsWidget* page = settingsWidget(kNoSettingsPage))
        page->onBackButtonClicked();
}

void SetupFrame::leave()
{
    // There is no owner before open() has run, and the buttons then save or reset the page without
    // leaving the screen.
    if (!m_owner)
        return;
    // The previous page is brought back first, so that the edit buttons are updated with it in
    // place.
    m_owner->returnToPreviousPage();
    m_owner->updateEditButtons();
}

} // namespace Field
