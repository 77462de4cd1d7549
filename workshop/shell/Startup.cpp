#include "workshop/shell/Startup.h"

#include "base/Result.h"
#include "base/text/DisplayState.h"
#include "base/text/HostSettings.h"
#include "base/text/TypedText.h"
#include "base/text/Units.h"
#include "base/text/ValueFormatter.h"
#include "workshop/core/display/DisplayConstants.h"
#include "workshop/core/display/Theme.h"
#include "workshop/core/files/Log.h"
#include "workshop/core/settings/HostSettings.h"
#include "workshop/core/settings/Keys.h"
#include "workshop/core/settings/Translation.h"
#include "workshop/shell/HostApplication.h"
#include "workshop/shell/ShellKeys.h"
#include "workshop/shell/SingleInstance.h"
#include "workshop/shell/TracelonHost.h"

#include <QtCore/QDeadlineTimer>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QLibraryInfo>
#include <QtCore/QLocale>
#include <QtCore/QPointer>
#include <QtCore/QThread>
#include <QtCore/QTimer>
#include <QtCore/QTranslator>
#include <QtGui/QScreen>
#include <QtGui/QWindow>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QSplashScreen>
#include <QtWidgets/QWizard>

#include <cctype>
#include <charconv>
#include <cstdio>
#include <memory>
#include <utility>

namespace Workshop {

namespace {

constexpr std::string_view kLogLevelPrefix = "-loglevel=";
constexpr std::string_view kDemoNamePrefix = "-demoName=";
constexpr int kUnitMillimetres = 0;
constexpr int kUnitInches = 3;
constexpr int kLastCurrencyIndex = 37;
constexpr int kScreenshotDelayMs = 1500;
constexpr int kOnScreenWaitMs = 1000;
constexpr int kOnScreenPollMs = 5;

bool isBlank(char c)
{
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

// Pictures of the windows a start runs modally (the language question, the first-run wizard,
// the welcome), for looking at a first start without a screen: once a window has settled it is
// saved as "<prefix>-<object name>.png" (a wizard's pages as "<prefix>-<object name>-<page>.png")
// and the screen beside it as "<...>-screen.png", then answered with the first of the given
// texts ('|' between them) that names one of its visible, enabled buttons not yet checked, or
// closed. So "Next >|I accept the terms in the license agreement.|Finish" walks through the
// wizard.
class ModalPictures {
public:
    ModalPictures(QString prefix, const QString& answers)
        : m_prefix(std::move(prefix))
        , m_answers(answers.split(QLatin1Char('|'), Qt::SkipEmptyParts))
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] { tick(); });
        m_timer.start(kScreenshotDelayMs / 6);
    }

private:
    void tick()
    {
        QWidget* modal = QApplication::activeModalWidget();
        auto* wizard = qobject_cast<QWizard*>(modal);
        const int page = wizard != nullptr ? wizard->currentId() : -1;
        if (modal != m_seen || page != m_seenPage) {
            m_seen = modal;
            m_seenPage = page;
            m_ticks = 0;
            return;
        }
        if (modal == nullptr || ++m_ticks < 3)
            return;
        QString name = m_prefix + QLatin1Char('-') + modal->objectName();
        if (wizard != nullptr)
            name += QLatin1Char('-') + QString::number(page);
        static_cast<void>(modal->grab().save(name + QStringLiteral(".png")));
        // And the whole screen, to see what the window comes up over.
        if (QScreen* screen = modal->screen())
            static_cast<void>(screen->grabWindow(0).save(name + QStringLiteral("-screen.png")));
        m_seen = nullptr;
        const QList<QAbstractButton*> buttons = modal->findChildren<QAbstractButton*>();
        for (const QString& answer : m_answers) {
            for (QAbstractButton* button : buttons) {
                if (button->isVisible() && button->isEnabled() && !(button->isCheckable() && button->isChecked())
                    && QString(button->text()).remove(QLatin1Char('&')) == answer) {
                    button->click();
                    return;
                }
            }
        }
        modal->close();
    }

    QString m_prefix;
    QStringList m_answers;
    QTimer m_timer;
    QPointer<QWidget> m_seen;
    int m_seenPage = -1;
    int m_ticks = 0;
};

// Runs the events that bring a window on the screen (the window system's answer to its
// mapping) until it is there, for a bounded time, and paints it. Sockets wait: a later start's
// file is read once the main window is there to open it.
void putOnScreen(QWidget& widget)
{
    constexpr QEventLoop::ProcessEventsFlags kScreenOnly
        = QEventLoop::ExcludeUserInputEvents | QEventLoop::ExcludeSocketNotifiers;
    QWindow* window = widget.windowHandle();
    const QDeadlineTimer deadline(kOnScreenWaitMs);
    while (window != nullptr && !window->isExposed() && !deadline.hasExpired()) {
        QCoreApplication::processEvents(kScreenOnly, kOnScreenPollMs);
        if (!window->isExposed())
            QThread::msleep(kOnScreenPollMs);
    }
    widget.repaint();
    QCoreApplication::processEvents(kScreenOnly);
}

} // namespace

std::optional<long long> parseLogLevelArgument(std::string_view argument)
{
    if (!argument.starts_with(kLogLevelPrefix))
        return std::nullopt;
    std::string_view rest = argument.substr(kLogLevelPrefix.size());
    // As a scanf "%d" reads it: blanks skipped, a sign, digits; what follows is not looked at.
    while (!rest.empty() && isBlank(rest.front()))
        rest.remove_prefix(1);
    bool negative = false;
    if (!rest.empty() && (rest.front() == '+' || rest.front() == '-')) {
        negative = rest.front() == '-';
        rest.remove_prefix(1);
    }
    long long value = 0;
    const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), value);
    if (end == rest.data())
        return std::nullopt;
    if (error == std::errc::result_out_of_range)
        return negative ? -1 : kMaxLogLevel + 1; // outside the range either way
    return negative ? -value : value;
}

std::optional<QString> parseDemoNameArgument(std::string_view argument)
{
    if (!argument.starts_with(kDemoNamePrefix))
        return std::nullopt;
    std::string_view rest = argument.substr(kDemoNamePrefix.size());
    while (!rest.empty() && isBlank(rest.front()))
        rest.remove_prefix(1);
    size_t length = 0;
    while (length < rest.size() && !isBlank(rest[length]))
        ++length;
    if (length == 0 || length > size_t(kMaxDemoNameBytes))
        return std::nullopt;
    return QString::fromUtf8(rest.data(), qsizetype(length));
}

QString handedFileArgument(int argc, const char* const* argv)
{
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument(argv[i]);
        if (argument.empty() || argument.starts_with('-'))
            continue;
        return QFileInfo(QFile::decodeName(argv[i])).absoluteFilePath();
    }
    return {};
}

QString qtTranslationFolder()
{
    return QLibraryInfo::path(QLibraryInfo::TranslationsPath);
}

bool loadQtTranslation(QTranslator& qt, const QTranslator& program, const QString& folder)
{
    const QString language = program.language();
    if (language.isEmpty()) {
        static_cast<void>(qt.load(QString()));
        return true;
    }
    // qtbase holds every text of Qt's widgets; the "qt" catalogue would also ask for modules
    // the program does not use, and fail where one of them is not installed.
    if (qt.load(QLocale(language), QStringLiteral("qtbase"), QStringLiteral("_"), folder))
        return true;
    static_cast<void>(qt.load(QString()));
    return false;
}

char decimalSignOf(const QTranslator& translation)
{
    const QString language = translation.language();
    if (language.isEmpty())
        return '.';
    return QLocale(language).decimalPoint() == QStringLiteral(",") ? ',' : '.';
}

void applyDisplaySettings(const QTranslator& translation)
{
    const bool unitMm = hostUnitMm();
    Tqn::setCurrentUnitIndex(unitMm ? kUnitMillimetres : kUnitInches);
    int currency = hostCurrencyIndex();
    if (unsigned(currency) > unsigned(kLastCurrencyIndex))
        currency = kDefaultCurrencyIndex;
    Tqn::setCurrentCurrencyIndex(currency);

    const Tqn::ValueFormatter formatter(
        hostEuDateFormat() ? 0 : 1, unitMm ? 0 : 1, Tqn::currentCurrencyCode().toUtf8().toStdString());
    Tqn::ValueFormatter::setCurrent(formatter);
    // Draw's dimension texts are written with it (on screen, in the drawing PDF and DXF), and so
    // are the saw layout's lengths.
    Tqn::setDimensionFormatter(
        Tqn::dimensionFormatterFor(formatter, hostDimensionLengthDecimals(), hostDimensionAngleDecimals()));
    Tqn::setTypedDecimalSign(decimalSignOf(translation));

    Tqn::setHostDimensionColor(hostDimensionColor().rgba());
    Tqn::setDimensionFont(
        { QString::fromUtf16(Tqn::kDimensionFontFamily), hostDimensionFontSize(), Tqn::kBoldFontWeight, false });
}

void applyDisplaySettings()
{
    applyDisplaySettings(QTranslator());
}

int runWorkshop(int argc, char** argv, const WorkshopHooks& hooks)
{
    QCoreApplication::setOrganizationName(QString::fromLatin1(Keys::kOrganisation));
    QCoreApplication::setApplicationName(QString::fromLatin1(Keys::kApplication));
    QCoreApplication::setApplicationVersion(QString::fromLatin1(kVersionText));

    // The log level is checked now but the log is opened only once this process is the
    // running instance: a second start must not truncate the first one's log.
    int level = 0;
    for (int i = 1; i < argc; ++i) {
        const std::optional<long long> value = parseLogLevelArgument(argv[i]);
        if (!value)
            continue;
        if (*value < 0 || *value > kMaxLogLevel) {
            std::fputs("Invalid log level.\n", stderr);
            return 1;
        }
        level = int(*value);
    }

    for (int i = 1; i < argc; ++i) {
        if (const std::optional<QString> name = parseDemoNameArgument(argv[i]))
            QCoreApplication::setApplicationName(QString::fromLatin1(Keys::kApplication) + QLatin1Char(' ') + *name);
    }

    // The resources are linked in with the shell library.
    HostApplication app(argc, argv);

    SingleInstance instance(QCoreApplication::applicationName());
    // The running instance opens the file this start was given (a double-click, "Open with"):
    // by its absolute path, since that instance works in another folder.
    const QString handedFile = handedFileArgument(argc, argv);
    if (instance.start(handedFile) == SingleInstance::Outcome::HandedOver)
        return 0;

    // 2, in its mended place: the data folder is made first, a fresh user has none.
    if (level > 0) {
        const QString dataFolder = defaultDataPath();
        if (!QDir().mkpath(dataFolder)
            || !openLogFile(QDir(dataFolder).absoluteFilePath(QString::fromLatin1(kLogFileName)), level)) {
            std::fputs("Cannot open log file.\n", stderr);
            return 1;
        }
    }
    // What a damaged file's reader found stays out of the user's message: the log keeps it.
    Tqn::setReasonLog([](const QString& words, const QString& reason) {
        if (logLevel() >= kLogErrors)
            writeLogLine(words + QStringLiteral(" (") + reason + QLatin1Char(')'));
    });

    std::unique_ptr<ModalPictures> modalPictures;
    if (const QString prefix = qEnvironmentVariable("TRACELON_SCREENSHOT_MODALS"); !prefix.isEmpty())
        modalPictures = std::make_unique<ModalPictures>(prefix, qEnvironmentVariable("TRACELON_SCREENSHOT_ANSWER"));

    // Qt's texts first, so that the program's own win where both have one.
    QTranslator qtTranslator;
    QCoreApplication::installTranslator(&qtTranslator);
    QTranslator translator;
    QCoreApplication::installTranslator(&translator);
    const auto loadTranslations = [&] {
        static_cast<void>(loadTranslation(translator));
        static_cast<void>(loadQtTranslation(qtTranslator, translator));
    };

    if (!HostSettings().value(Keys::Shell::kInitLanguage, false).toBool() && hooks.chooseLanguage) {
        setHostLanguage(hooks.chooseLanguage(nullptr));
        HostSettings().setValue(Keys::Shell::kInitLanguage, true);
    }

    loadTranslations();

    if (!HostSettings().value(Keys::Shell::kInitBasicSettings, false).toBool() && hooks.runFirstRunWizard) {
        if (!hooks.runFirstRunWizard(nullptr))
            return 0;
        HostSettings().setValue(Keys::Shell::kInitBasicSettings, true);
        loadTranslations();
    }

    // The event types of the worker threads, among others.
    applyDisplaySettings(translator);
    registerEventTypes();

    const QString themeName = HostSettings().value(Keys::Shell::kColorTheme).toString();
    applyTheme(themeName);

    std::unique_ptr<QSplashScreen> splash;
    const QPixmap splashImage = splashPixmap();
    if (!splashImage.isNull()) {
        splash = std::make_unique<QSplashScreen>(splashImage);
        splash->show();
        splash->showMessage(
            QCoreApplication::applicationName() + QLatin1Char(' ') + QCoreApplication::applicationVersion(),
            Qt::AlignBottom | Qt::AlignHCenter, Qt::white);
        // The window is built before the event loop runs, and its explorer reads the projects
        // folder meanwhile (seconds, for a thousand projects): the splash is put on the screen
        // and painted first, or nothing at all shows until the window does.
        putOnScreen(*splash);
    }

    int code = 1;
    {
        std::unique_ptr<TracelonHost> window;
        if (guarded([&] { window = std::make_unique<TracelonHost>(themeName, hooks); })) {
            QObject::connect(&instance, &SingleInstance::messageReceived, window.get(), &TracelonHost::handOver);
            // The splash goes as the window comes on the screen, before the window's welcome
            // page: QSplashScreen::finish would run the event loop while waiting, and with it
            // the welcome under the splash.
            if (splash)
                QObject::connect(window.get(), &TracelonHost::firstExposed, splash.get(), &QWidget::close);
            window->show();
            if (hooks.mainWindowShown)
                hooks.mainWindowShown(*window);
            // Once the loop runs, so that its messages stand over the window on the screen.
            if (!handedFile.isEmpty())
                QTimer::singleShot(
                    0, window.get(), [target = window.get(), handedFile] { target->openHandedFile(handedFile); });
            // A picture of the window once it has settled, for looking at a run without a screen.
            const QString screenshot = qEnvironmentVariable("TRACELON_SCREENSHOT");
            if (!screenshot.isEmpty()) {
                // With TRACELON_SCREENSHOT_OPEN naming a file, the Draw module opens it first, as
                // the explorer's Open does, so that the picture shows a drawing at work.
                if (const QString open = qEnvironmentVariable("TRACELON_SCREENSHOT_OPEN"); !open.isEmpty()) {
                    QTimer::singleShot(kScreenshotDelayMs / 2, window.get(), [target = window.get(), open] {
                        QFile file(open);
                        if (file.open(QIODevice::ReadOnly))
                            target->onOpenInDraw(QDir::fromNativeSeparators(open), file.readAll());
                    });
                }
                // With TRACELON_SCREENSHOT_CLICK naming a button of the window, that button is
                // pressed first and the window it opens is pictured instead.
                const QString click = qEnvironmentVariable("TRACELON_SCREENSHOT_CLICK");
                if (auto* button = click.isEmpty() ? nullptr : window->findChild<QAbstractButton*>(click)) {
                    QTimer::singleShot(kScreenshotDelayMs, button, &QAbstractButton::click);
                    // A button that opens no window of its own (a module's page) gets the main
                    // window pictured as it shows after the click.
                    QTimer::singleShot(2 * kScreenshotDelayMs, window.get(), [target = window.get(), screenshot] {
                        QWidget* opened = QApplication::activeModalWidget();
                        static_cast<void>((opened ? opened : target)->grab().save(screenshot));
                        if (opened)
                            opened->close();
                    });
                }
                else {
                    QTimer::singleShot(kScreenshotDelayMs, window.get(),
                        [target = window.get(), screenshot] { static_cast<void>(target->grab().save(screenshot)); });
                }
            }

            code = QCoreApplication::exec();
        }
        splash.reset();

        // Also when the window could not be built.
        if (!app.errorText().isEmpty()) {
            if (hooks.showError)
                hooks.showError(QCoreApplication::applicationName(), app.errorText());
            else
                QMessageBox::critical(nullptr, QCoreApplication::applicationName(), app.errorText(), QMessageBox::Ok);
        }
    }
    closeLogFile();
    return code;
}

} // namespace Workshop
