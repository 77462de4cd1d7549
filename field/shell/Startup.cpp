#include "shell/Startup.h"

#include "shell/Guarded.h"
#include "shell/HostedWidget.h"
#include "shell/Tracelon8_3D.h"

#include "commands/CommandStairsIdentify.h"
#include "commands/CommandStairsWalkline.h"
#include "modes/stairs/StairsCommandSupport.h"
#include "modes/stairs/StairsFrame.h"
#include "modes/stairs/StairsMeasurementState.h"
#include "modes/stairs/StairsParameters.h"
#include "modes/tube/TubeCheckFrame.h"
#include "modes/tube/TubeLayers.h"
#include "modes/tube/TubeMeasurementState.h"
#include "modes/tube/TubeSettings.h"

#include "base/files/ConfigurationInstall.h"
#include "base/files/LogFile.h"
#include "base/text/DisplayState.h"
#include "base/text/FieldAppKeys.h"
#include "base/text/Units.h"
#include "base/text/ValueFormatter.h"
#include "client/Proxies.h"
#include "client/ServiceClient.h"
#include "client/ServiceProxies.h"
#include "commands/TubeCommands.h"
#include "core/PageFrames.h"
#include "core/ProcessState.h"
#include "core/ProgramConstants.h"
#include "ipc/MessageIds.h"
#include "kit/IndexDlg.h"
#include "kit/MsgBox.h"
#include "kit/ProgramStart.h"
#include "kit/TracelonApp.h"
#include "kit/TracelonStyle.h"
#include "library/Library.h"
#include "measurement/TubeCheckData.h"
#include "measuring/ExternalDevicesController.h"
#include "settings/SetupFrame.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QPointer>
#include <QtCore/QSettings>
#include <QtCore/QTimer>
#include <QtCore/QTranslator>
#include <QtWidgets/QAbstractButton>

#include <cstring>
#include <exception>
#include <memory>
#include <string>

#include <unistd.h>

namespace FieldShell {

namespace {

constexpr char kAppNameArgument[] = "-appname";
// How often the running program looks whether its device host is still there.
constexpr int kHostWatchMs = 1000;

} // namespace

QString applicationNameFrom(int argc, const char* const* argv)
{
    QString name = QString::fromLatin1(Tqn::FieldAppKeys::kApplication);
    // The last argument cannot name one: it has nothing after it.
    for (int i = 1; i < argc - 1; ++i) {
        if (argv[i] && std::strcmp(argv[i], kAppNameArgument) == 0 && argv[i + 1] && argv[i + 1][0] != '\0')
            name = QString::fromLocal8Bit(argv[i + 1]);
    }
    return name;
}

FirstConfiguration installFirstConfiguration(
    const QString& sourceRoot, const QString& settingsFolder, QSettings& settings)
{
    using namespace Tqn::FieldAppKeys;
    for (const char* key : { kPrjAttrDefinitions, kMsrAttrDefinitions, kPdfDefinitions, kPdfExpLogo, kZUviLibLast }) {
        if (settings.contains(QLatin1String(key)))
            return FirstConfiguration::Present;
    }
    const QString standard = QDir(sourceRoot).filePath(QLatin1String(Tqn::kStandardConfiguration));
    const Tqn::ConfigurationInstallResult installed
        = sourceRoot.isEmpty() || settingsFolder.isEmpty() || !QFileInfo(standard).isDir()
        ? Tqn::ConfigurationInstallResult {}
        : Tqn::installConfigurationFolder(standard, standard, settingsFolder, settings);
    if (installed.ok)
        return FirstConfiguration::Installed;
    (void)Tqn::LogFile::instance().write(QStringLiteral("Install configuration failed"),
        standard + QStringLiteral(" -> ") + settingsFolder
            + (installed.kept.isEmpty() ? QString()
                                        : QStringLiteral(" (changed: ") + installed.kept.join(u',') + u')'));
    return FirstConfiguration::Failed;
}

void applyLengthUnit(int unit, bool euDate, const QString& currency)
{
    Tqn::setCurrentUnitIndex(unit);
    QString shown = currency;
    if (shown.isEmpty()) {
        const std::shared_ptr<Tqn::Library> library = Tqn::Library::openActiveLibrary();
        shown = library ? library->currency() : QString();
    }
    if (shown.isEmpty())
        shown = QStringLiteral("?");
    const Tqn::ValueFormatter formatter(euDate ? 0 : 1,
        Tqn::currentUnitIndex() >= Tqn::kFirstImperialUnit ? Tqn::UnitSystem::Inches : Tqn::UnitSystem::Metric,
        shown.toStdString());
    Tqn::ValueFormatter::setCurrent(formatter);
    Tqn::setDimensionFormatter(formatter);
}

// The stairs mode: the result screen inside the window's stairs frame, its questions and
// notices as message boxes, and the entries the stairs page buttons run.
void addStairsModeEntries(Tracelon8_3D& window)
{
    QPointer<FieldModes::StairsFrame> frame
        = hostedWidget<FieldModes::StairsFrame>(window.form().stairsFrame, "stairsResultFrame");
    if (frame) {
        FieldModes::StairsSolution& solution = frame->solution();
        QWidget* parent = &window;
        const auto yesNo = [parent](const QString& title, const QString& text) {
            return Kit::MsgBox::question(parent, title, text, Kit::MsgBox::Yes, Kit::MsgBox::No) == Kit::MsgBox::Yes;
        };
        solution.setQuestion(yesNo);
        solution.setReplaceQuestion(yesNo);
        // Cancel is the default and what closing the box means.
        solution.setLimitsQuestion([parent](const QString& title, const QString& text) {
            return Kit::MsgBox::warning(parent, title, text, QCoreApplication::translate("StairsFrame", "Cancel"),
                       QCoreApplication::translate("StairsFrame", "Proceed anyway"), QString(), 0, 0)
                == 1;
        });
        // Cancel is the default and what closing the box means; the measured going is offered
        // only where there is one to take.
        solution.setMarginQuestion([parent](const QString& title, const QString& text, bool offerGoing) {
            using Answer = FieldModes::StairsSolution::MarginAnswer;
            const QString cancel = QCoreApplication::translate("StairsFrame", "Cancel");
            const QString proceed = QCoreApplication::translate("StairsFrame", "Proceed anyway");
            if (!offerGoing)
                return Kit::MsgBox::warning(parent, title, text, cancel, proceed, QString(), 0, 0) == 1
                    ? Answer::Proceed
                    : Answer::Cancel;
            const int answer = Kit::MsgBox::warning(parent, title, text, cancel,
                QCoreApplication::translate("StairsFrame", "Use measured going"), proceed, 0, 0);
            return answer == 1 ? Answer::UseMeasuredGoing : answer == 2 ? Answer::Proceed : Answer::Cancel;
        });
        solution.setNotice([parent](const QString& title, const QString& text) {
            (void)Kit::MsgBox::warning(parent, title, text, Kit::MsgBox::Ok);
        });
        if (auto* b = window.findChild<QAbstractButton*>(QStringLiteral("stairsModelButton")))
            QObject::connect(b, &QAbstractButton::clicked, frame, &FieldModes::StairsFrame::showModelPage);
    }

    SpecialModeEntries entries = window.specialModes();
    if (frame) {
        entries.fitStairs
            = [frame](Tracelon8_3D&, TqnSD::MsrDataModel* measured) { return frame && frame->fitStairs(measured); };
        entries.fittedStairs = [frame](Tracelon8_3D&) { return frame ? frame->fittedModel() : nullptr; };
        entries.exchangeStairsModels = [frame](Tracelon8_3D&, std::unique_ptr<TqnSD::MsrDataModel> model) {
            return frame ? frame->exchangeModels(std::move(model)) : std::move(model);
        };
        entries.checkParameterLimits = [frame](Tracelon8_3D&) { return frame && frame->checkParameterLimits(); };
        entries.storeStepAttributes = [frame](Tracelon8_3D&) {
            if (frame)
                frame->storeStepAttributes();
        };
        entries.checkStoneMargins = [frame](Tracelon8_3D&) { return frame && frame->checkMargins(); };
        entries.buildTreadsAndRisers = [frame](Tracelon8_3D&) { return frame && frame->buildTreadsAndRisers(); };
        entries.generateStepSketches = [frame](Tracelon8_3D&) {
            if (frame)
                (void)frame->generateStepSketches();
        };
        entries.writeFittingReport = [frame](Tracelon8_3D&) {
            if (frame)
                (void)frame->writeFittingReport();
        };
        entries.showStairsModelPage = [frame](Tracelon8_3D&) {
            if (frame)
                frame->showModelPage();
        };
        entries.showStairsCheckPage = [frame](Tracelon8_3D&) {
            if (frame)
                frame->showCheckPage();
        };
        entries.stairsCheckTabShown = [frame](Tracelon8_3D&) { return frame && frame->checkPageShown(); };
    }
    entries.incrementStairsModCount = [](TqnSD::MsrDataModel& model) { FieldModes::incrementStairsModCount(model); };
    entries.makeStairsState = [](Tracelon8_3D& w, TqnSD::MsrDataModel& model, Tqn::Ipc::ServiceProxies* services) {
        return std::unique_ptr<FieldMeasuring::MeasurementState>(std::make_unique<FieldModes::StairsMeasurementState>(
            &model, w.form().drawingFrame, services, w.form().measureStairsPanel));
    };
    // The walk line command hides the stairs panel while it runs, when stairs measuring is on.
    entries.prepareWalklineCommand = [](Tracelon8_3D& w, FieldCommands::Command& command) {
        auto* walkline = dynamic_cast<FieldCommands::CommandStairsWalkline*>(&command);
        if (!walkline)
            return;
        FieldCommands::StairsCommandOps ops = FieldModes::stairsCommandOps();
        FieldMeasuring::ExternalDevicesController* controller = w.measuringController();
        if (controller && controller->findState<FieldModes::StairsMeasurementState>()) {
            QPointer<QWidget> panel = w.form().measureStairsPanel;
            ops.showStairsPanel = [panel](bool visible) {
                if (panel)
                    panel->setVisible(visible);
            };
        }
        walkline->setOps(std::move(ops));
    };
    window.setSpecialModes(std::move(entries));
    if (auto* identify = dynamic_cast<FieldCommands::CommandStairsIdentify*>(window.command("CommandStairsIdentify")))
        identify->setOps(FieldModes::stairsCommandOps());
}

FieldModes::TubeMeasurementState* tubeState(Tracelon8_3D& window)
{
    FieldMeasuring::ExternalDevicesController* controller = window.measuringController();
    return controller
        ? FieldMeasuring::findMeasurementState<FieldModes::TubeMeasurementState>(controller->currentState())
        : nullptr;
}

// The tube mode: its measuring state, the check screen inside the window's tube check frame,
// the Tube settings page and the rotation options read at start.
void addTubeModeEntries(Tracelon8_3D& window)
{
    FieldModes::applyTubeRotationSettings();
    QPointer<FieldModes::TubeCheckFrame> check = hostedWidget<FieldModes::TubeCheckFrame>(window.form().tubeCheckFrame);
    if (check) {
        if (auto* b = window.findChild<QAbstractButton*>(QStringLiteral("tubeCheckInspectButton")))
            QObject::connect(b, &QAbstractButton::clicked, check, &FieldModes::TubeCheckFrame::showInspectPage);
        if (auto* b = window.findChild<QAbstractButton*>(QStringLiteral("tubeCheckCompareButton")))
            QObject::connect(b, &QAbstractButton::clicked, check, &FieldModes::TubeCheckFrame::showComparePage);
    }
    if (Field::SetupFrame* setup = window.form().setupFrame) {
        const int index = Field::kTubeSettings;
        auto* page = new FieldModes::TubeSettingsWidget(setup->tabPages[std::size_t(index)]);
        page->setObjectName(QStringLiteral("tubeSettingsWdg"));
        delete setup->pages[std::size_t(index)];
        setup->pages[std::size_t(index)] = page;
        setup->tabLayouts[std::size_t(index)]->addWidget(page);
        page->setServiceProxies(setup->settingsWidget(Field::kGeneralSettings)
                ? setup->settingsWidget(Field::kGeneralSettings)->serviceProxies()
                : nullptr);
        QObject::connect(page, &Field::AbstractSettingsWidget::showClose, setup, &Field::SetupFrame::showClose);
        QObject::connect(page, &Field::AbstractSettingsWidget::showBack, setup, &Field::SetupFrame::showBack);
        QObject::connect(page, &Field::AbstractSettingsWidget::showPage, setup, &Field::SetupFrame::showPage);
        QObject::connect(page, &FieldModes::TubeSettingsWidget::rotationSettingsSaved, setup, [check] {
            if (check) {
                check->on_inspectionLraConfiguration_changed();
                check->updateComparison();
            }
        });
    }

    SpecialModeEntries entries = window.specialModes();
    entries.makeTubeState = [](Tracelon8_3D& w, TqnSD::MsrDataModel& model, Tqn::Ipc::ServiceProxies* services) {
        return std::unique_ptr<FieldMeasuring::MeasurementState>(std::make_unique<FieldModes::TubeMeasurementState>(
            &model, w.form().drawingFrame, services, w.form().measureTubePanel));
    };
    entries.isTubeState = [](Tracelon8_3D& w) { return tubeState(w) != nullptr; };
    entries.prepareTubeCommand = [](Tracelon8_3D& w, FieldCommands::Command& command) {
        if (auto* tube = dynamic_cast<FieldCommands::TubeStateCommand*>(&command))
            tube->setTubeState(tubeState(w));
    };
    entries.tubeNextSection = [](Tracelon8_3D& w) {
        FieldModes::TubeMeasurementState* state = tubeState(w);
        return state != nullptr && state->nextSection();
    };
    entries.updateTubeCheckData = [](Tracelon8_3D& w) {
        if (FieldModes::TubeMeasurementState* state = tubeState(w))
            state->prepareTubeCheck();
    };
    entries.showTubeCheck = [check](Tracelon8_3D& w, bool show) {
        if (!check)
            return 0;
        TqnSD::MsrDataModel* model = w.measurement();
        if (!show || model == nullptr) {
            check->setTubeCheckData(nullptr);
            check->updateComparison();
            return 0;
        }
        TqnSD::MsrTubeCheckData& data = FieldModes::tubeCheckData(*model);
        check->setTubeCheckData(&data);
        check->updateComparison();
        check->showInspectPage();
        return int(data.master.sectionCount());
    };
    window.setSpecialModes(std::move(entries));
}

int runField(int argc, char** argv, const FieldHooks& hooks)
{
    Kit::DeviceProgram program;
    program.logName = QStringLiteral("Tracelon");
    program.stderrName = QString::fromLatin1(Tqn::FieldAppKeys::kApplication);
    program.registration = [&program] {
        // Always under the program's own name, whatever "-appname" says.
        try {
            Tqn::Ipc::registerVersionAndLanguages(QString::fromLatin1(Tqn::FieldAppKeys::kApplication),
                QString::fromLatin1(FieldCore::Program::kVersion), QString::fromLatin1(FieldCore::Program::kRelease));
        }
        catch (const std::exception& e) {
            program.reportFailure(e.what());
            return kNoHostExitCode;
        }
        return 0;
    };
    program.identity = [argc, argv] {
        QCoreApplication::setOrganizationName(QString::fromLatin1(Tqn::FieldAppKeys::kOrganisation));
        QCoreApplication::setApplicationName(applicationNameFrom(argc, argv));
        QCoreApplication::setApplicationVersion(FieldCore::Program::versionText());
    };
    // The kit's pictures and translations are linked in as resource objects, registered before
    // main runs.
    program.style = [] { return new Kit::TracelonStyle; };
    program.run = [&program, &hooks](Kit::TracelonApplication::TracelonApp& app, Tqn::Ipc::ServiceProxies& services,
                      QTranslator& translator) {
        // Without an answer the program runs in English and in millimetres; the loader says why a
        // language it was given cannot be used.
        QString language;
        int32_t unit = 0;
        try {
            language = services.settings->getLanguage();
        }
        catch (const std::exception& e) {
            program.reportFailure(e.what());
        }
        (void)Kit::TracelonApplication::installLanguage(translator, language);
        QCoreApplication::processEvents();
        try {
            unit = Tqn::Ipc::requestInt(Tqn::Ipc::SettingsMsg::Unit);
        }
        catch (const std::exception& e) {
            program.reportFailure(e.what());
        }
        // The active library (its currency among what it gives) lies in the device's own "libs"
        // folder, below the settings folder the host names.
        Tqn::Library::setSettingsFolderSource([&services]() -> QString {
            try {
                return FieldCore::settingsFolderNamed(services.settings->getSettingsDir());
            }
            catch (const std::exception&) {
                return QString();
            }
        });
        // Started without the workshop program, a device still gets the configuration that
        // program installs before it starts this one.
        try {
            const QString source = hooks.configurationSource.isEmpty()
                ? QDir(QCoreApplication::applicationDirPath()).filePath(QLatin1String(Tqn::kConfigurationSourceFolder))
                : hooks.configurationSource;
            QSettings settings;
            (void)installFirstConfiguration(
                source, FieldCore::settingsFolderNamed(services.settings->getSettingsDir()), settings);
        }
        catch (const std::exception& e) {
            program.reportFailure(e.what());
        }
        applyLengthUnit(lengthUnitFromAnswer(unit));

        int code = 1;
        std::unique_ptr<Tracelon8_3D> window;
        // The device host starts the program as its child: a parent that changes is a host that
        // ended (a crash, a kill), which the program would otherwise learn only as a request's
        // time-out at the templater's next tap. The folders it named are kept for the last save.
        const pid_t host = ::getppid();
        FieldCore::DeviceBaseFolders lastFolders;
        const auto hostGone = [&] { return host > 1 && ::getppid() != host && lastFolders.projectDir; };
        if (guarded([&] {
                window = std::make_unique<Tracelon8_3D>(&services, &translator, hooks);
                addStairsModeEntries(*window);
                addTubeModeEntries(*window);
                addSurveyModeEntries(*window);
            })) {
            window->setWindowFlags(window->windowFlags() & ~Qt::WindowMinimizeButtonHint);
            try {
                lastFolders = { [project = FieldCore::deviceProjectDir()] { return project; },
                    [settings = FieldCore::deviceSettingsDir()] { return settings; } };
            }
            catch (const std::exception& e) {
                program.reportFailure(e.what());
            }
            QTimer hostWatch;
            hostWatch.setInterval(kHostWatchMs);
            QObject::connect(&hostWatch, &QTimer::timeout, window.get(), [&] {
                if (!hostGone())
                    return;
                hostWatch.stop();
                (void)guarded([&] { window->deviceHostStopped(lastFolders); });
            });
            if (host > 1 && lastFolders.projectDir)
                hostWatch.start();
            code = Kit::showAndRun(*window, [&] {
                // A calibration file of the arm that does not read is said as the program starts,
                // before anything is measured with what stands in for it; on the built-in defaults
                // no run will start. The box waits for the window on the screen, to stand over it.
                Kit::whenWindowShows(*window,
                    [&window, &services] { (void)Kit::IndexDlg::noticeCalibration(window.get(), &services, true); });
                if (hooks.mainWindowShown)
                    hooks.mainWindowShown(*window);
            });
        }
        // A request that met the stopped host before the watch did ended the run: the templater
        // learns the same, once.
        if (window && !window->hostStopped() && hostGone()) {
            (void)guarded([&] { window->deviceHostStopped(lastFolders); });
            code = 1;
        }
        // The services go with this run: nothing may ask them for the folder afterwards, and the
        // library's database closes while the application that holds its driver is there.
        Tqn::Library::setSettingsFolderSource({});
        Tqn::Library::replaceActiveLibrary(QString(), QString(), {});
        try {
            (void)services.encoders->resetEncoderState();
        }
        catch (const std::exception& e) {
            program.reportFailure(e.what());
        }
        // The window is still there behind the message. A run that ended with its host has said
        // so; what the requests met after it (time-outs) is no fault of its own.
        if (!app.m_errorText.isEmpty() && !(window && window->hostStopped())) {
            Kit::MsgBox::critical(nullptr, QCoreApplication::translate("TracelonApp", "Tracelon Error"),
                app.m_errorText, Kit::MsgBox::Ok);
        }
        return code;
    };
    return Kit::runDeviceProgram(argc, argv, program);
}

} // namespace FieldShell
