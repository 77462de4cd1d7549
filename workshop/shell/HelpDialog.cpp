#include "workshop/shell/HelpDialog.h"

#include "workshop/core/settings/HostSettings.h"
#include "workshop/core/settings/Keys.h"
#include "workshop/shell/HelpModels.h"
#include "workshop/shell/ShellKeys.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QSignalBlocker>
#include <QtCore/QTimer>
#include <QtGui/QAction>
#include <QtGui/QGuiApplication>
#include <QtWidgets/QApplication>
#include <QtWidgets/QFrame>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSplitter>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QStyle>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QTextBrowser>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QTreeView>
#include <QtWidgets/QVBoxLayout>

namespace Workshop {

namespace {

constexpr int kHintMilliseconds = 5000;
constexpr char kDefaultSplitterSizes[] = "250,545";

template <class T> T* helpNamed(T* object, const char* name)
{
    object->setObjectName(QLatin1String(name));
    return object;
}

// Resource names (":/help/...") become "qrc:" addresses; a manual in a plain folder (tests) is
// opened as local files.
QUrl pageUrl(const QString& name)
{
    return name.startsWith(QLatin1Char(':')) ? QUrl(QStringLiteral("qrc") + name) : QUrl::fromLocalFile(name);
}

} // namespace

HelpDialog::HelpDialog(QWidget* parent, const QString& root, const QString& language)
    : QDialog(parent,
        Qt::Dialog | Qt::WindowTitleHint | Qt::WindowMaximizeButtonHint | Qt::CustomizeWindowHint
            | Qt::WindowCloseButtonHint)
    , m_root(root)
{
    setObjectName(QLatin1String(Keys::Shell::kHelpDialog));
    setWindowTitle(tr("Help"));
    resize(800, 600);

    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    m_verticalTabs = helpNamed(new QTabBar(this), "verticalTabBar");
    m_verticalTabs->setShape(QTabBar::RoundedWest);
    m_verticalTabs->setExpanding(false);
    m_verticalTabs->setStyleSheet(QStringLiteral("QTabBar::tab::last { border: 0px solid red; }"));
    outer->addWidget(m_verticalTabs, 0, Qt::AlignTop);

    m_splitter = new QSplitter(Qt::Horizontal, this);
    m_splitter->setObjectName(QLatin1String(Keys::kSplitter));
    m_splitter->setChildrenCollapsible(false);
    outer->addWidget(m_splitter, 1);

    m_sidePane = helpNamed(new QWidget(m_splitter), "gridLayoutWidget");
    auto* side = new QVBoxLayout(m_sidePane);
    side->setContentsMargins(0, 0, 0, 0);
    side->setSpacing(0);
    auto* border = helpNamed(new QFrame(m_sidePane), "borderFrame");
    border->setStyleSheet(
        QStringLiteral("#borderFrame {\nborder: 0px solid red;\nborder-bottom: 1px solid rgb(160, 160, 160);\n}"));
    auto* borderLayout = new QHBoxLayout(border);
    borderLayout->setContentsMargins(0, 0, 0, 0);
    m_horizontalTabs = helpNamed(new QTabBar(border), "horizontalTabBar");
    m_horizontalTabs->setExpanding(false);
    borderLayout->addWidget(m_horizontalTabs);
    borderLayout->addStretch();
    auto* close = helpNamed(new QToolButton(border), "closePaneButton");
    close->setIcon(style()->standardIcon(QStyle::SP_TitleBarCloseButton));
    close->setAutoRaise(true);
    borderLayout->addWidget(close);
    side->addWidget(border);

    auto* stack = helpNamed(new QStackedWidget(m_sidePane), "stackedWidget");
    stack->setStyleSheet(QStringLiteral("#stackedWidget { background: white; }"));
    auto* contentsPage = helpNamed(new QWidget(stack), "contentsPage");
    auto* contentsLayout = new QVBoxLayout(contentsPage);
    contentsLayout->setContentsMargins(0, 0, 0, 0);
    m_contentsView = helpNamed(new QTreeView(contentsPage), "contentsTreeView");
    m_contentsView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_contentsView->setIndentation(12);
    m_contentsView->setUniformRowHeights(true);
    m_contentsView->setHeaderHidden(true);
    contentsLayout->addWidget(m_contentsView);
    auto* searchPage = helpNamed(new QWidget(stack), "searchPage");
    auto* searchLayout = new QVBoxLayout(searchPage);
    auto* searchRow = new QHBoxLayout;
    m_searchEdit = helpNamed(new QLineEdit(searchPage), "searchEdit");
    m_searchEdit->setPlaceholderText(tr("Enter search phrase"));
    m_searchButton = helpNamed(new QPushButton(searchPage), "searchButton");
    m_searchButton->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    m_searchButton->setAutoDefault(false);
    searchRow->addWidget(m_searchEdit);
    searchRow->addWidget(m_searchButton);
    searchLayout->addLayout(searchRow);
    m_searchLabel = helpNamed(new QLabel(searchPage), "searchLabel");
    m_searchLabel->setWordWrap(true);
    m_searchLabel->hide();
    searchLayout->addWidget(m_searchLabel);
    m_resultsView = helpNamed(new QTreeView(searchPage), "searchResultsTreeView");
    m_resultsView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_resultsView->setSelectionMode(QAbstractItemView::SingleSelection);
    m_resultsView->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_resultsView->setRootIsDecorated(false);
    m_resultsView->setItemsExpandable(false);
    m_resultsView->setUniformRowHeights(true);
    searchLayout->addWidget(m_resultsView);
    stack->addWidget(contentsPage);
    stack->addWidget(searchPage);
    side->addWidget(stack);
    connect(m_horizontalTabs, &QTabBar::currentChanged, stack, &QStackedWidget::setCurrentIndex);
    connect(m_searchEdit, &QLineEdit::returnPressed, m_searchButton, &QPushButton::click);

    auto* browserPane = helpNamed(new QWidget(m_splitter), "verticalLayoutWidget");
    auto* browserLayout = new QVBoxLayout(browserPane);
    browserLayout->setContentsMargins(0, 0, 0, 0);
    browserLayout->setSpacing(0);
    auto* toolBar = helpNamed(new QToolBar(browserPane), "toolBar");
    toolBar->setFloatable(false);
    m_back = helpNamed(new QAction(style()->standardIcon(QStyle::SP_ArrowBack), tr("Back"), this), "actionBack");
    m_back->setShortcut(QKeySequence::Back);
    m_back->setEnabled(false);
    m_forward
        = helpNamed(new QAction(style()->standardIcon(QStyle::SP_ArrowForward), tr("Forward"), this), "actionForward");
    m_forward->setShortcut(QKeySequence::Forward);
    m_forward->setEnabled(false);
    m_home = helpNamed(new QAction(style()->standardIcon(QStyle::SP_DirHomeIcon), tr("Home"), this), "actionHome");
    toolBar->addAction(m_back);
    toolBar->addAction(m_forward);
    toolBar->addAction(m_home);
    browserLayout->addWidget(toolBar);
    m_languageWarning = helpNamed(new QLabel(browserPane), "languageWarningLabel");
    m_languageWarning->setStyleSheet(QStringLiteral("background-color: orange"));
    m_languageWarning->setMargin(6);
    browserLayout->addWidget(m_languageWarning);
    m_browser = helpNamed(new QTextBrowser(browserPane), "textBrowser");
    m_browser->setFrameShape(QFrame::NoFrame);
    m_browser->setOpenExternalLinks(true);
    browserLayout->addWidget(m_browser, 1);
    m_splitter->setStretchFactor(1, 1);

    setTabOrder(m_contentsView, m_searchEdit);
    setTabOrder(m_searchEdit, m_searchButton);
    setTabOrder(m_searchButton, m_resultsView);
    setTabOrder(m_resultsView, m_browser);
    setTabOrder(m_browser, close);

    connect(m_back, &QAction::triggered, m_browser, &QTextBrowser::backward);
    connect(m_forward, &QAction::triggered, m_browser, &QTextBrowser::forward);
    connect(m_browser, &QTextBrowser::backwardAvailable, m_back, &QAction::setEnabled);
    connect(m_browser, &QTextBrowser::forwardAvailable, m_forward, &QAction::setEnabled);
    QMetaObject::connectSlotsByName(this);

    const QString uiLanguage = hostLanguage();
    if (language == uiLanguage) {
        m_languageWarning->hide();
    }
    else if (!language.isEmpty()) {
        m_languageWarning->setText(tr("Warning: No help pages for %1 found, using English instead.").arg(uiLanguage));
    }
    else {
        m_languageWarning->setText(tr("No help available."));
        m_browser->setEnabled(false);
        m_home->setEnabled(false);
    }

    const HostSettings settings(QString::fromLatin1(Keys::Shell::kHelpDialog));
    QFile contentsFile(QDir(m_root).filePath(QStringLiteral("contents.xml")));
    if (contentsFile.exists() && contentsFile.open(QIODevice::ReadOnly)) {
        m_contents = std::make_unique<HelpContentsItemModel>(contentsFile.readAll());
    }
    if (m_contents && m_contents->isValid()) {
        m_contentsView->setModel(m_contents.get());
        m_contentsView->expandAll();
        connect(m_contentsView->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &HelpDialog::onContentsSelectionChanged);
        m_results = std::make_unique<HelpSearchResultsTableModel>(m_contents.get(), nullptr, m_root);
        m_resultsView->setModel(m_results.get());
        m_resultsView->header()->setDefaultAlignment(Qt::AlignLeft);
        m_resultsView->setSortingEnabled(true);
        m_resultsView->header()->setSortIndicator(1, Qt::AscendingOrder);
        connect(m_resultsView->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &HelpDialog::onSearchResultsSelectionChanged);
        for (QTabBar* bar : { m_verticalTabs, m_horizontalTabs }) {
            const QSignalBlocker blocker(bar);
            bar->addTab(tr("Contents"));
            bar->addTab(tr("Search"));
        }
        {
            const QSignalBlocker blocker(m_verticalTabs);
            m_verticalTabs->addTab(QString());
        }
        m_splitterSizes
            = intListFromVariant(settings.value(Keys::kSplitterSizes, QLatin1String(kDefaultSplitterSizes)));
        m_splitter->setSizes(m_splitterSizes);
        if (settings.value(Keys::Shell::kShowContents, false).toBool()) {
            m_horizontalTabs->setCurrentIndex(0);
            m_sidePane->show();
            m_verticalTabs->hide();
        }
        else {
            const QSignalBlocker blocker(m_verticalTabs);
            m_verticalTabs->setCurrentIndex(m_verticalTabs->count() - 1);
            m_sidePane->hide();
            m_verticalTabs->show();
        }
    }
    else {
        // No usable contents: neither contents nor search are offered.
        m_contents.reset();
        m_sidePane->hide();
        m_verticalTabs->hide();
    }
    restoreGeometry(settings.value(Keys::Shell::kHelpGeometry).toByteArray());
}

HelpDialog::~HelpDialog()
{
    saveState();
    // The views must let go of the models before these are destroyed.
    m_contentsView->setModel(nullptr);
    m_resultsView->setModel(nullptr);
}

void HelpDialog::saveState()
{
    HostSettings settings(QString::fromLatin1(Keys::Shell::kHelpDialog));
    settings.setValue(Keys::Shell::kHelpGeometry, saveGeometry());
    if (!m_contents)
        return;
    const bool open = m_sidePane->isVisibleTo(this);
    if (open)
        m_splitterSizes = m_splitter->sizes();
    settings.setValue(Keys::kSplitterSizes, intListToString(m_splitterSizes));
    settings.setValue(Keys::Shell::kShowContents, open);
}

void HelpDialog::showPage(const QString& name)
{
    if (!name.isEmpty() && QFileInfo(name).isFile())
        m_browser->setSource(pageUrl(name));
    else
        on_actionHome_triggered();
}

void HelpDialog::show(const QString& page)
{
    if (m_browser->isEnabled())
        showPage(page);
    QDialog::show();
    raise();
}

void HelpDialog::show()
{
    show(QString());
}

void HelpDialog::on_actionHome_triggered()
{
    m_browser->setSource(pageUrl(m_root + QStringLiteral("/index.html")));
}

void HelpDialog::on_textBrowser_sourceChanged(const QUrl& url)
{
    const QString page = QFileInfo(url.path()).fileName();
    if (m_contents) {
        const QModelIndex index = m_contents->indexOfPage(page);
        const QSignalBlocker blocker(m_contentsView->selectionModel());
        if (index.isValid())
            m_contentsView->selectionModel()->select(index, QItemSelectionModel::ClearAndSelect);
        else
            m_contentsView->selectionModel()->clearSelection();
    }
    if (m_results) {
        const QModelIndex index = m_results->indexOfPage(page);
        const QSignalBlocker blocker(m_resultsView->selectionModel());
        if (index.isValid())
            m_resultsView->selectionModel()->select(
                index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        else
            m_resultsView->selectionModel()->clearSelection();
    }
}

void HelpDialog::onContentsSelectionChanged(const QItemSelection& selected)
{
    if (selected.isEmpty() || !m_contents)
        return;
    const QString page = m_contents->pageAt(selected.first().topLeft());
    if (!page.isEmpty())
        showPage(m_root + QLatin1Char('/') + page);
}

void HelpDialog::onSearchResultsSelectionChanged(const QItemSelection& selected)
{
    if (selected.isEmpty() || !m_results)
        return;
    const int row = selected.first().topLeft().row();
    if (row >= 0 && row < m_results->results().size())
        showPage(m_root + QLatin1Char('/') + m_results->results()[row].page);
}

void HelpDialog::on_searchButton_clicked()
{
    if (!m_results)
        return;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const QString phrase = m_searchEdit->text().simplified();
    if (m_results->search(phrase)) {
        m_searchLabel->setText(tr("Search results for \"%1\":").arg(phrase));
        m_searchLabel->show();
        m_results->sort(m_resultsView->header()->sortIndicatorSection(), m_resultsView->header()->sortIndicatorOrder());
    }
    QGuiApplication::restoreOverrideCursor();
}

void HelpDialog::on_closePaneButton_clicked()
{
    m_splitterSizes = m_splitter->sizes();
    {
        const QSignalBlocker blocker(m_verticalTabs);
        m_verticalTabs->setCurrentIndex(m_verticalTabs->count() - 1);
    }
    m_sidePane->hide();
    m_verticalTabs->show();
}

void HelpDialog::on_verticalTabBar_currentChanged()
{
    const int index = m_verticalTabs->currentIndex();
    if (index < 0 || index > 1)
        return;
    m_horizontalTabs->setCurrentIndex(index);
    m_sidePane->show();
    m_verticalTabs->hide();
    m_splitter->setSizes(m_splitterSizes);
}

QLabel* showHintLabel(const QString& text, QWidget* widget)
{
    auto* label = new QLabel(text, widget);
    label->setAttribute(Qt::WA_DeleteOnClose);
    const QPalette palette = widget->palette();
    label->setStyleSheet(QStringLiteral("background: ") + palette.color(QPalette::ToolTipBase).name()
        + QStringLiteral("; border: 1px solid ") + palette.color(QPalette::ToolTipText).name() + QStringLiteral("; "));
    label->setMargin(6);
    label->adjustSize();
    label->show();
    QTimer::singleShot(kHintMilliseconds, label, &QLabel::close);
    return label;
}

} // namespace Workshop
