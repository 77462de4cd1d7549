#include "workshop/shell/TracelonHost.h"

#include "base/files/FileTypes.h"
#include "icons/Icons.h"
#include "widgets/services/Archive.h"
#include "workshop/core/display/Theme.h"
#include "workshop/core/files/Log.h"
#include "workshop/core/files/OpenUrl.h"
#include "workshop/core/frame/ModuleFrame.h"
#include "workshop/core/settings/HostSettings.h"
#include "workshop/core/settings/Keys.h"
#include "workshop/shell/HelpModels.h"
#include "workshop/shell/HostApplication.h"
#include "workshop/shell/ShellKeys.h"
#include "workshop/shell/StubFrame.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtGui/QAction>
#include <QtGui/QCloseEvent>
#include <QtGui/QFontMetrics>
#include <QtGui/QPainter>
#include <QtGui/QWindow>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QWhatsThis>

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace Workshop {

namespace {

constexpr int kModuleButtonHeight = 48;
constexpr int kModuleButtonMinWidth = 120;
constexpr int kToolButtonSize = 32;
constexpr int kModuleButtonFontPixels = 14; // "font: bold 14px" of the module button style
constexpr int kModuleButtonChrome = 2 * 8 + 2 + 12; // padding, border, icon spacing

QColor stubColour(int styleGroup)
{
    const Theme& t = theme();
    if (styleGroup >= 0 && styleGroup < kButtonStyleGroups && t.buttonGroupColors[size_t(styleGroup)].isValid())
        return t.buttonGroupColors[size_t(styleGroup)];
    return QColor(0x00, 0x64, 0xa7);
}

ModuleFactory stub(ModuleRole role, const char* name, const char* title, const char* description, int group, bool files)
{
    return { role, name, description, group, [=](QWidget* parent) -> ModuleFrame* {
                const QString caption = TracelonHost::tr(title);
                const QString text = TracelonHost::tr(description);
                if (files)
                    return new StubFileFrame(QString::fromLatin1(name), caption, text, stubColour(group), parent);
                return new StubFrame(QString::fromLatin1(name), caption, text, stubColour(group), parent);
            } };
}

// The style sheet's font and padding are not in the button's size hint: the widest caption line,
// the icon, the padding and the border make the width.
void fitButtonToCaption(QPushButton* button)
{
    QFont font = button->font();
    font.setPixelSize(kModuleButtonFontPixels);
    font.setBold(true);
    const QFontMetrics metrics(font);
    int widest = 0;
    for (const QString& line : button->text().split(QLatin1Char('\n')))
        widest = std::max(widest, metrics.horizontalAdvance(line));
    const int width = widest + button->iconSize().width() + kModuleButtonChrome;
    button->setMinimumWidth(std::max(kModuleButtonMinWidth, width));
}

// The help page shown the first time a module is shown.
QString welcomePage(const QString& moduleName)
{
    if (moduleName == QLatin1String(Keys::kModuleExplorer))
        return QStringLiteral(":/help/projecthome_welcome.html");
    QString page = moduleName.toLower();
    page.remove(QLatin1Char(' '));
    return QStringLiteral(":/help/") + page + QStringLiteral("_welcome.html");
}

// Moves every file of the unpacked tree into place below target, replacing files of the same
// name; a rename within one file system never leaves half a file.
bool moveTreeInto(const QString& source, const QString& target, QString* failed)
{
    namespace fs = std::filesystem;
    std::error_code error;
    const fs::path from = fs::path(QFile::encodeName(source).toStdString());
    const fs::path to = fs::path(QFile::encodeName(target).toStdString());
    for (auto it = fs::recursive_directory_iterator(from, error); !error && it != fs::recursive_directory_iterator();
         it.increment(error)) {
        const fs::path relative = it->path().lexically_relative(from);
        const fs::path destination = to / relative;
        if (it->is_directory(error)) {
            fs::create_directories(destination, error);
        }
        else if (it->is_regular_file(error)) {
            fs::rename(it->path(), destination, error);
        }
        if (error) {
            *failed = QString::fromStdString(relative.string());
            return false;
        }
    }
    if (error)
        *failed = source;
    return !error;
}

} // namespace

std::vector<ModuleFactory> defaultModuleFactories()
{
    return {
        stub(ModuleRole::Explorer, Keys::kModuleExplorer, QT_TRANSLATE_NOOP("Workshop::TracelonHost", "Zezadod Ozuz"),
            QT_TRANSLATE_NOOP("Workshop::TracelonHost", "Manage all your files."), 0, true),
        stub(ModuleRole::Draw, Keys::kModuleDraw, QT_TRANSLATE_NOOP("Workshop::TracelonHost", "Draw"),
            QT_TRANSLATE_NOOP("Workshop::TracelonHost", "Draw and edit shapes."), 1, true),
        stub(ModuleRole::Nest, Keys::kModuleNest, QT_TRANSLATE_NOOP("Workshop::TracelonHost", "Nest"),
            QT_TRANSLATE_NOOP("Workshop::TracelonHost", "Fit pieces on a slab."), 1, true),
        stub(ModuleRole::Quote, Keys::kModuleQuote, QT_TRANSLATE_NOOP("Workshop::TracelonHost", "Quote"),
            QT_TRANSLATE_NOOP("Workshop::TracelonHost", "Create a quote from a measurement, drawing or nesting."), 1,
            true),
        stub(ModuleRole::Measure, Keys::kModuleMeasure, QT_TRANSLATE_NOOP("Workshop::TracelonHost", "Measure"),
            QT_TRANSLATE_NOOP("Workshop::TracelonHost", "Measure with the Kelmor software."), 1, false),
        stub(ModuleRole::Library, Keys::kModuleLibrary, QT_TRANSLATE_NOOP("Workshop::TracelonHost", "Library"),
            QT_TRANSLATE_NOOP("Workshop::TracelonHost",
                "Manage your library and catalogue of cutouts, profiles and materials which will be used throughout "
                "this software and on the Tracelon."),
            2, false),
        stub(ModuleRole::SlabCreator, Keys::kModuleSlabCreator,
            QT_TRANSLATE_NOOP("Workshop::TracelonHost", "Slab Creator"),
            QT_TRANSLATE_NOOP("Workshop::TracelonHost", "Create, remove and edit your slabs."), 2, false),
    };
}

TracelonHost::TracelonHost(const QString& themeName, WorkshopHooks hooks, QWidget* parent)
    : QMainWindow(parent)
    , m_hooks(std::move(hooks))
{
    setObjectName(QStringLiteral("TracelonHost"));
    resize(1000, 700);
    setWindowTitle(QCoreApplication::applicationName());

    // Widgets.
    buildWidgets(themeName);

    // Geometry and state, and the update check.
    {
        HostSettings settings;
        restoreGeometry(settings.value(Keys::Shell::kMainGeometry).toByteArray());
        restoreState(settings.value(Keys::Shell::kMainState).toByteArray(), 0);
    }
    if (hostCheckForUpdatesOnStartup() && m_hooks.checkForUpdates)
        m_hooks.checkForUpdates();

    // The Measure host and the slab database.
    if (m_hooks.createMeasureHost) {
        m_hooks.createMeasureHost();
        m_measureHostAlive = true;
    }
    if (m_hooks.openSlabDatabase)
        m_hooks.openSlabDatabase();

    // The modules.
    const std::vector<ModuleFactory> factories = m_hooks.modules ? m_hooks.modules() : defaultModuleFactories();
    for (const ModuleFactory& factory : factories)
        addModule(factory);
    for (size_t i = 0; i < m_modules.size(); ++i) {
        ModuleEntry& entry = m_modules[i];
        connect(entry.frame, &ModuleFrame::updateWindowTitle, this, &TracelonHost::onUpdateWindowTitle);
        connect(entry.frame, &ModuleFrame::showHelp, this, [this](const QString& page) {
            if (m_hooks.showHelp)
                guarded([&] { m_hooks.showHelp(page); });
        });
        if (auto* fileFrame = qobject_cast<FileModuleFrame*>(entry.frame))
            connect(fileFrame, &FileModuleFrame::fileSaved, this, &TracelonHost::onFileSaved);
        m_stackedWidget->addWidget(entry.frame);
        connect(entry.button, &QPushButton::clicked, this, &TracelonHost::onModuleButtonClicked);
    }

    // Hand-overs between the modules that are built.
    if (m_hooks.wireModules)
        m_hooks.wireModules(*this);

    // The explorer's flash.
    if (!m_modules.empty())
        m_explorerFlash = std::make_unique<FlashButton>(m_modules.front().button);

    // Tool buttons.
    m_modulesLayout->addStretch();
    m_settingsButton = makeToolButton(
        QStringLiteral(":/images/mask_gear.png"), tr("Settings"), tr("Change the language, units or other settings."));
    m_settingsButton->setObjectName(QStringLiteral("settingsButton"));
    connect(m_settingsButton, &QToolButton::clicked, this, &TracelonHost::onShowSettings);
    m_helpButton = makeToolButton(QStringLiteral(":/images/mask_question.png"), tr("Help"),
        tr("View tutorials, manuals and information about this program."));
    m_helpButton->setObjectName(QStringLiteral("helpButton"));
    auto* helpMenu = new QMenu(m_helpButton);
    helpMenu->addAction(m_actionManual);
    helpMenu->addAction(m_actionWhatsThis);
    helpMenu->addAction(m_actionCheckForUpdates);
    m_helpButton->setMenu(helpMenu);
    m_helpButton->setPopupMode(QToolButton::InstantPopup);

    installEventFilter(this);

    // The initial data, once.
    if (!HostSettings().value(Keys::Shell::kInitData, false).toBool())
        unpackInitialData();

    // The welcome page and the first module's help page wait until the window is on the
    // screen (showStartPages): shown now, they would come up alone, under start-up's splash.
    if (!m_modules.empty()) {
        guarded([&] { m_modules.front().frame->activate(); });
        showModule(0);
    }
    m_built = true;
}

TracelonHost::~TracelonHost()
{
    if (m_measureHostAlive && m_hooks.destroyMeasureHost)
        m_hooks.destroyMeasureHost();
}

void TracelonHost::buildWidgets(const QString& themeName)
{
    m_central = new QWidget(this);
    m_central->setObjectName(QStringLiteral("centralWidget"));
    setCentralWidget(m_central);

    m_gridLayout = new QGridLayout(m_central);
    m_gridLayout->setObjectName(QStringLiteral("gridLayout"));
    m_gridLayout->setSpacing(0);
    m_gridLayout->setContentsMargins(0, 0, 0, 0);
    m_gridLayout->setColumnStretch(0, 1);

    m_modulesLayout = new QHBoxLayout();
    m_modulesLayout->setObjectName(QStringLiteral("modulesLayout"));
    m_modulesLayout->setSpacing(4);
    m_modulesLayout->setContentsMargins(4, 4, 4, 4);
    m_gridLayout->addLayout(m_modulesLayout, 0, 0);

    m_logosLayout = new QHBoxLayout();
    m_logosLayout->setObjectName(QStringLiteral("logosLayout"));
    m_gridLayout->addLayout(m_logosLayout, 0, 1);

    const QString webAddress = HostSettings().value(Keys::Shell::kMakerWebAddress).toString();
    m_logoButton = new QPushButton(m_central);
    m_logoButton->setObjectName(QStringLiteral("logoButton"));
    m_logoButton->setFixedSize(125, 56);
    m_logoButton->setCursor(Qt::PointingHandCursor);
    m_logoButton->setFocusPolicy(Qt::NoFocus);
    m_logoButton->setFlat(true);
    m_logoButton->setIcon(Tqn::Icons::icon(QStringLiteral(":/images/Tracelon.png")));
    m_logoButton->setIconSize(QSize(48, 48));
    m_logoButton->setToolTip(webAddress);
    m_logoButton->setWhatsThis(tr("Open the Dravik website in your webbrowser."));
    connect(m_logoButton, &QPushButton::clicked, this, &TracelonHost::on_logoButton_clicked);
    m_logosLayout->addWidget(m_logoButton);

    m_line = new QFrame(m_central);
    m_line->setObjectName(QStringLiteral("line"));
    m_line->setFrameShape(QFrame::HLine);
    m_line->setFrameShadow(QFrame::Sunken);
    m_gridLayout->addWidget(m_line, 1, 0, 1, 2);

    m_stackedWidget = new QStackedWidget(m_central);
    m_stackedWidget->setObjectName(QStringLiteral("stackedWidget"));
    m_gridLayout->addWidget(m_stackedWidget, 2, 0, 1, 2);

    m_actionManual = new QAction(tr("Manual"), this);
    m_actionManual->setObjectName(QStringLiteral("actionManual"));
    m_actionManual->setCheckable(true);
    m_actionManual->setEnabled(bool(m_hooks.showHelp));
    connect(m_actionManual, &QAction::triggered, this, &TracelonHost::on_actionManual_triggered);
    m_actionWhatsThis = new QAction(tr("Inline descriptions"), this);
    m_actionWhatsThis->setObjectName(QStringLiteral("actionWhatsThis"));
    m_actionWhatsThis->setShortcut(QKeySequence(Qt::Key_F1));
    m_actionWhatsThis->setShortcutContext(Qt::ApplicationShortcut);
    addAction(m_actionWhatsThis);
    connect(m_actionWhatsThis, &QAction::triggered, this, &TracelonHost::on_actionWhatsThis_triggered);
    m_actionCheckForUpdates = new QAction(tr("Check for updates\u2026"), this);
    m_actionCheckForUpdates->setObjectName(QStringLiteral("actionCheckForUpdates"));
    m_actionCheckForUpdates->setEnabled(bool(m_hooks.checkForUpdatesNow));
    connect(m_actionCheckForUpdates, &QAction::triggered, this, &TracelonHost::on_actionCheckForUpdates_triggered);

    // The partner theme's border line and logo.
    if (!themeName.isEmpty()) {
        m_line->setStyleSheet(QStringLiteral("border: 4px solid ") + theme().accentColor.name());
        const QPixmap logo = themeLogoPixmap();
        if (!logo.isNull()) {
            auto* label = new QLabel(m_central);
            label->setFixedSize(126, 56);
            label->setScaledContents(true);
            label->setPixmap(logo);
            m_logosLayout->insertWidget(0, label);
        }
    }
    else {
        m_line->hide();
    }

    m_central->setStyleSheet(
        QStringLiteral("#centralWidget { background: ") + theme().backgroundColor.name() + QStringLiteral("; }"));
}

QString TracelonHost::buttonCaption(const QString& title)
{
    QString caption = title;
    caption.replace(QLatin1Char(' '), QLatin1Char('\n'));
    return caption.toUpper();
}

QStringView TracelonHost::ownSuffix(ModuleRole role)
{
    switch (role) {
    case ModuleRole::Draw:
        return Tqn::Suffix::DrawingFile;
    case ModuleRole::Nest:
        return Tqn::Suffix::Nesting;
    case ModuleRole::Quote:
        return Tqn::Suffix::Quote;
    default:
        return {};
    }
}

void TracelonHost::addModule(const ModuleFactory& factory)
{
    ModuleFrame* frame = factory.create(this);
    auto* button = new QPushButton(m_central);
    button->setObjectName(QString::fromLatin1(factory.name) + QStringLiteral("Button"));
    button->setIcon(frame->icon());
    button->setText(buttonCaption(frame->windowTitle()));
    button->setFixedHeight(kModuleButtonHeight);
    button->setMinimumWidth(kModuleButtonMinWidth);
    button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    button->setFocusPolicy(Qt::NoFocus);
    button->setWhatsThis(tr(factory.description));
    button->setIconSize(QSize(kToolButtonSize, kToolButtonSize));
    button->setStyleSheet(moduleButtonStyleSheet(factory.styleGroup));
    button->setCheckable(true);
    m_modulesLayout->addWidget(button);
    m_modules.push_back({ frame, button, QString::fromLatin1(factory.name), factory.role });

    fitButtonToCaption(button);
    if (factory.role == ModuleRole::Draw) {
        const QString advanced = QStringLiteral(":/images/DrawAdvanced.png");
        if (QFile::exists(advanced))
            button->setIcon(QIcon(advanced));
        button->setText(buttonCaption(tr("Draw Advanced", "Module button text")));
        fitButtonToCaption(button);
    }
    else if (factory.role == ModuleRole::SlabCreator) {
        frame->setWindowTitle(tr("Slab Stock", "Module name"));
        button->setText(buttonCaption(frame->windowTitle()));
        fitButtonToCaption(button);
    }
}

QToolButton* TracelonHost::makeToolButton(const QString& maskImage, const QString& toolTip, const QString& whatsThis)
{
    auto tinted = [&](const QColor& colour) {
        QPixmap pixmap(maskImage);
        if (pixmap.isNull())
            return pixmap;
        QPainter painter(&pixmap);
        painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
        painter.fillRect(pixmap.rect(), colour);
        return pixmap;
    };
    QIcon icon;
    icon.addPixmap(tinted(theme().toolIconColor), QIcon::Normal, QIcon::Off);
    const QPixmap highlight = tinted(theme().highlightColor);
    icon.addPixmap(highlight, QIcon::Active, QIcon::Off);
    icon.addPixmap(highlight, QIcon::Normal, QIcon::On);

    auto* button = new QToolButton(m_central);
    button->setFocusPolicy(Qt::NoFocus);
    button->setToolTip(toolTip);
    button->setWhatsThis(whatsThis);
    button->setIcon(icon);
    button->setIconSize(QSize(kToolButtonSize, kToolButtonSize));
    button->setFixedSize(kToolButtonSize, kToolButtonSize);
    button->setCheckable(true);
    button->setAutoRaise(true);
    button->setStyleSheet(moduleButtonStyleSheet(3));
    m_modulesLayout->addWidget(button, 0, Qt::AlignTop);
    return button;
}

int TracelonHost::currentIndex() const
{
    return m_stackedWidget->currentIndex();
}

int TracelonHost::indexOf(ModuleRole role) const
{
    for (size_t i = 0; i < m_modules.size(); ++i) {
        if (m_modules[i].role == role)
            return int(i);
    }
    return -1;
}

ModuleFrame* TracelonHost::frameOf(ModuleRole role) const
{
    const int index = indexOf(role);
    return index < 0 ? nullptr : m_modules[size_t(index)].frame;
}

void TracelonHost::showModule(int index)
{
    if (index < 0 || index >= int(m_modules.size()))
        return;
    const int current = currentIndex();
    if (current >= 0 && current < int(m_modules.size()))
        m_modules[size_t(current)].button->setChecked(false);
    ModuleEntry& entry = m_modules[size_t(index)];
    entry.button->setChecked(true);
    m_stackedWidget->setCurrentIndex(index);

    if (m_built)
        showModuleWelcome(entry);
}

void TracelonHost::showModuleWelcome(const ModuleEntry& entry)
{
    // Without a help window, or without the module's page in the manual (the help window would
    // show its index instead), the flag stays unset, so the page shows once there is one.
    if (!m_hooks.showHelp)
        return;
    // The manual comes beside the program and is registered on first use.
    static_cast<void>(helpLanguage());
    const QString page = welcomePage(entry.name);
    if (!QFile::exists(page))
        return;
    HostSettings settings;
    settings.beginGroup(QString::fromLatin1(Keys::Shell::kModuleFirstShown));
    if (!settings.value(entry.name, false).toBool()) {
        settings.setValue(entry.name, true);
        guarded([&] { m_hooks.showHelp(page); });
    }
}

void TracelonHost::showStartPages()
{
    const int current = currentIndex();
    const bool hasCurrent = current >= 0 && current < int(m_modules.size());
    if (!HostSettings().value(Keys::Shell::kHasShownWelcome, false).toBool()) {
        showWelcome();
        // The welcome just introduced the program on its first page: a help window of that
        // module's own coming up behind it would be one the user did not ask for.
        if (hasCurrent && HostSettings().value(Keys::Shell::kHasShownWelcome, false).toBool()) {
            HostSettings settings;
            settings.beginGroup(QString::fromLatin1(Keys::Shell::kModuleFirstShown));
            settings.setValue(m_modules[size_t(current)].name, true);
            return;
        }
    }
    if (hasCurrent)
        showModuleWelcome(m_modules[size_t(current)]);
}

bool TracelonHost::deactivateCurrent()
{
    const int current = currentIndex();
    if (current < 0 || current >= int(m_modules.size()))
        return true;
    bool allowed = false;
    if (!guarded([&] { allowed = m_modules[size_t(current)].frame->deactivate(); }))
        return false;
    return allowed;
}

void TracelonHost::switchTo(int index)
{
    if (index < 0 || index >= int(m_modules.size()))
        return;
    if (index != currentIndex()) {
        if (!deactivateCurrent()) {
            m_modules[size_t(index)].button->setChecked(false);
            return;
        }
        if (!guarded([&] { m_modules[size_t(index)].frame->activate(); }))
            return;
    }
    showModule(index);
}

void TracelonHost::activateModule(int index)
{
    switchTo(index);
}

void TracelonHost::onModuleButtonClicked()
{
    for (size_t i = 0; i < m_modules.size(); ++i) {
        if (m_modules[i].button == sender()) {
            switchTo(int(i));
            return;
        }
    }
}

void TracelonHost::openIn(ModuleRole role, const ExplorerPath& path, const QByteArray& bytes)
{
    const int target = indexOf(role);
    if (target < 0)
        return;
    auto* frame = qobject_cast<FileModuleFrame*>(m_modules[size_t(target)].frame);
    if (!frame)
        return;
    const int current = currentIndex();
    if (!deactivateCurrent())
        return;
    // The module shown has answered for its document already; another one that holds a
    // changed document is asked before the file replaces it.
    bool mayReplace = true;
    if (target != current && !guarded([&] { mayReplace = frame->maybeSave(); }))
        return;
    if (!mayReplace) {
        if (current >= 0 && current < int(m_modules.size()))
            guarded([&] { m_modules[size_t(current)].frame->activate(); });
        return;
    }
    bool opened = false;
    const bool ownKind = Tqn::hasSuffix(path, ownSuffix(role));
    if (!guarded([&] { opened = ownKind ? frame->openFile(path, bytes) : frame->importFile(path, bytes); }))
        return;
    if (opened) {
        if (guarded([&] { frame->activate(); }))
            showModule(target);
        return;
    }
    if (current >= 0 && current < int(m_modules.size()))
        guarded([&] { m_modules[size_t(current)].frame->activate(); });
}

void TracelonHost::onOpenInDraw(const ExplorerPath& path, const QByteArray& bytes)
{
    openIn(ModuleRole::Draw, path, bytes);
}

void TracelonHost::onOpenInNest(const ExplorerPath& path, const QByteArray& bytes)
{
    openIn(ModuleRole::Nest, path, bytes);
}

void TracelonHost::onOpenInQuote(const ExplorerPath& path, const QByteArray& bytes)
{
    openIn(ModuleRole::Quote, path, bytes);
}

void TracelonHost::onOpenProjectList(const Tqn::LibraryId& slab)
{
    if (m_modules.empty() || m_modules.front().role != ModuleRole::Explorer)
        return;
    auto showProjects = [&] {
        if (m_hooks.showSlabProjects)
            guarded([&] { m_hooks.showSlabProjects(slab); });
    };
    if (currentIndex() != 0) {
        if (!deactivateCurrent()) {
            m_modules.front().button->setChecked(false);
            showProjects();
            return;
        }
        if (!guarded([&] { m_modules.front().frame->activate(); }))
            return;
        showModule(0);
    }
    showProjects();
}

void TracelonHost::onOpenSlabInventory(const ExplorerPath& path)
{
    const int target = indexOf(ModuleRole::SlabCreator);
    if (target < 0)
        return;
    auto filter = [&] {
        if (m_hooks.filterSlabList)
            guarded([&] { m_hooks.filterSlabList(path); });
    };
    if (currentIndex() != target) {
        if (!deactivateCurrent()) {
            m_modules[size_t(target)].button->setChecked(false);
            filter();
            return;
        }
        if (!guarded([&] { m_modules[size_t(target)].frame->activate(); }))
            return;
    }
    showModule(target);
    filter();
}

void TracelonHost::onFileSaved()
{
    if (m_explorerFlash)
        m_explorerFlash->restart();
}

void TracelonHost::onShowSettings()
{
    if (m_hooks.showSettings)
        guarded([&] { m_hooks.showSettings(this); });
    m_settingsButton->setChecked(false);
}

void TracelonHost::on_actionManual_triggered(bool checked)
{
    guarded([&] {
        if (checked && m_hooks.showHelp)
            m_hooks.showHelp(QString());
        else if (!checked && m_hooks.hideHelp)
            m_hooks.hideHelp();
    });
}

void TracelonHost::on_actionWhatsThis_triggered()
{
    QWhatsThis::hideText();
    QWhatsThis::enterWhatsThisMode();
    m_helpButton->setChecked(true);
    if (!m_hooks.showHintLabel)
        return;
    const QPoint corner = m_helpButton->mapTo(this, m_helpButton->rect().bottomRight());
    guarded([&] {
        m_hintLabel = m_hooks.showHintLabel(this, tr("Click on a button to view a description of its use."), corner);
        if (m_hintLabel)
            connect(m_helpButton, &QToolButton::toggled, m_hintLabel, &QWidget::close, Qt::SingleShotConnection);
    });
}

void TracelonHost::on_logoButton_clicked()
{
    const QString address = HostSettings().value(Keys::Shell::kMakerWebAddress).toString();
    if (!address.isEmpty())
        openUrl(QUrl(address));
}

void TracelonHost::onUpdateWindowTitle(const QString& text)
{
    const QString name = QCoreApplication::applicationName();
    setWindowTitle(text.isEmpty() ? name : text + QStringLiteral(" - ") + name);
}

void TracelonHost::on_actionCheckForUpdates_triggered()
{
    if (m_hooks.checkForUpdatesNow)
        guarded([&] { m_hooks.checkForUpdatesNow(this); });
}

void TracelonHost::onHelpClosed()
{
    m_actionManual->setChecked(false);
    HostSettings settings;
    if (settings.value(Keys::Shell::kHasFlashedHelp, false).toBool())
        return;
    settings.setValue(Keys::Shell::kHasFlashedHelp, true);
    if (!m_helpFlash)
        m_helpFlash = std::make_unique<FlashButton>(m_helpButton);
    m_helpFlash->restart();
    const QPoint at = m_helpButton->mapToGlobal(QPoint(m_helpButton->width() / 2, m_helpButton->height()));
    QWhatsThis::showText(at, tr("Click here to reopen the help window."), m_helpButton);
}

void TracelonHost::bringForward()
{
    setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    show();
    raise();
    activateWindow();
    emit broughtForward();
}

void TracelonHost::handOver(const QString& file)
{
    bringForward();
    if (!file.isEmpty())
        openHandedFile(file);
}

void TracelonHost::openHandedFile(const QString& file)
{
    if (m_hooks.openHandedFile)
        guarded([&] { m_hooks.openHandedFile(file); });
}

void TracelonHost::unpackInitialData()
{
    const QString folder
        = m_hooks.programFolder.isEmpty() ? QCoreApplication::applicationDirPath() : m_hooks.programFolder;
    const QString archive = QDir(folder).absoluteFilePath(QStringLiteral("Initial Data/AppData.zip"));
    if (QFile::exists(archive)) {
        const QString dataFolder = defaultDataPath();
        if (!QDir().mkpath(dataFolder)) {
            if (logLevel() >= kLogErrors)
                writeLogLine(QStringLiteral("Cannot create the data folder ") + dataFolder);
            return;
        }
        // Unpacked beside its destination first, so that a damaged archive leaves no half of itself.
        QTemporaryDir unpacked(QDir(dataFolder).absoluteFilePath(QStringLiteral(".initial-data-XXXXXX")));
        if (!unpacked.isValid()) {
            if (logLevel() >= kLogErrors)
                writeLogLine(QStringLiteral("Cannot create a folder for the initial data in ") + dataFolder);
            return;
        }
        const Tqn::ZipExtractResult result = Tqn::extractZipArchiveChecked(archive, QDir(unpacked.path()));
        QString failed = result.entry;
        if (!result.ok() || !moveTreeInto(unpacked.path(), dataFolder, &failed)) {
            if (logLevel() >= kLogErrors)
                writeLogLine(
                    QStringLiteral("Cannot unpack the initial data ") + archive + QStringLiteral(" at ") + failed);
            return;
        }
    }
    HostSettings().setValue(Keys::Shell::kInitData, true);
}

void TracelonHost::showWelcome()
{
    if (!m_hooks.runWelcome)
        return;
    if (guarded([&] { m_hooks.runWelcome(this, QStringLiteral(":/help/welcome.html")); }))
        HostSettings().setValue(Keys::Shell::kHasShownWelcome, true);
}

void TracelonHost::closeEvent(QCloseEvent* event)
{
    if (!deactivateCurrent()) {
        event->ignore();
        return;
    }
    // A module left with No keeps its changed document (Open in, another module's button): the
    // end of the program would drop it unasked. Each one is asked, in module order, as an open
    // in it would ask; Cancel anywhere keeps the window and the module that was shown.
    const int current = currentIndex();
    for (size_t i = 0; i < m_modules.size(); ++i) {
        auto* frame = qobject_cast<FileModuleFrame*>(m_modules[i].frame);
        if (!frame || int(i) == current)
            continue;
        bool mayClose = false;
        if (!guarded([&] { mayClose = frame->maybeSave(); }) || !mayClose) {
            if (current >= 0 && current < int(m_modules.size()))
                guarded([&] { m_modules[size_t(current)].frame->activate(); });
            event->ignore();
            return;
        }
    }
    {
        HostSettings settings;
        settings.setValue(Keys::Shell::kMainGeometry, saveGeometry());
        settings.setValue(Keys::Shell::kMainState, saveState(0));
    }
    for (ModuleEntry& entry : m_modules)
        guarded([&] { entry.frame->saveSettings(); });
    if (m_measureHostAlive && m_hooks.destroyMeasureHost) {
        m_measureHostAlive = false;
        guarded([&] { m_hooks.destroyMeasureHost(); });
    }
    QMainWindow::closeEvent(event);
    QCoreApplication::quit();
}

void TracelonHost::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    QWindow* handle = windowHandle();
    if (m_onScreen || handle == nullptr || m_watchedHandle == handle)
        return;
    m_watchedHandle = handle;
    handle->installEventFilter(this);
    if (handle->isExposed())
        cameOnScreen();
}

void TracelonHost::cameOnScreen()
{
    if (m_onScreen)
        return;
    m_onScreen = true;
    emit firstExposed();
    // Queued: a modal page run from inside the expose event would hold up the window's
    // first paint.
    QMetaObject::invokeMethod(this, &TracelonHost::showStartPages, Qt::QueuedConnection);
}

bool TracelonHost::eventFilter(QObject* object, QEvent* event)
{
    if (object == this && event->type() == QEvent::LeaveWhatsThisMode && m_helpButton)
        m_helpButton->setChecked(false);
    if (object == m_watchedHandle && event->type() == QEvent::Expose && m_watchedHandle->isExposed())
        cameOnScreen();
    return QMainWindow::eventFilter(object, event);
}

} // namespace Workshop
