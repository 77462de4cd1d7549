#include "MeasureTestSupport.h"
#include "measurement/MsrDataModel.h"
#include "measurement/MsrFile.h"
#include "measurement/MsrLayer.h"
#include "workshop/core/settings/HostSettings.h"
#include "workshop/explorer/ExplorerFrame.h"
#include "workshop/measure/EditData.h"
#include "workshop/measure/MeasureKeys.h"
#include "workshop/measure/TracelonSDFrame.h"

#include <QtCore/QFile>
#include <QtCore/QTimer>
#include <QtGui/QAction>
#include <QtGui/QImage>
#include <QtGui/QPixmap>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>

namespace {
namespace hand_over_test {

using namespace TracelonModule;
using MeasureTest::processUntil;
using MeasureTest::qpath;

QByteArray measurementBytes(const char16_t* name)
{
    TqnSD::MsrDataModel model(u"SN", 1700000000, false);
    model.setName(name);
    return TqnSD::storeMsrDataModelToBytes(model).valueOr({});
}

QByteArray fileBytes(const std::filesystem::path& path)
{
    QFile file(qpath(path));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The module with the explorer's save on a root "Root" with the project "Smith", both ways
// wired as the main window wires them.
class HandOver : public MeasureTest::MeasureFixture {
protected:
    void SetUp() override
    {
        MeasureFixture::SetUp();
        std::filesystem::create_directories(m_dir.path() / "Root" / "Smith");
        std::filesystem::create_directories(m_dir.path() / "cache");
        std::filesystem::create_directories(m_dir.path() / "tmp");
    }
    void TearDown() override
    {
        explorer.reset();
        MeasureFixture::TearDown();
    }

    Module& start(Module::Options o)
    {
        Module& module = makeModule(std::move(o));
        ExplorerModule::ExplorerFrame::Options eo;
        eo.rootFolders = QStringList { qpath(m_dir.path() / "Root") };
        eo.watching = ExplorerModule::ExplorerDatabase::Watching::Off;
        eo.cacheFolder = qpath(m_dir.path() / "cache");
        eo.temporaryFolder = qpath(m_dir.path() / "tmp");
        explorer = std::make_unique<ExplorerModule::ExplorerFrame>(eo, ExplorerModule::ExplorerFrame::Hooks {});
        QObject::connect(&module, &Module::saveMeasurement, explorer.get(),
            &ExplorerModule::ExplorerFrame::onSaveMeasurement, Qt::QueuedConnection);
        QObject::connect(explorer.get(), &ExplorerModule::ExplorerFrame::saveMeasurementResponse, &module,
            &Module::onSaveMeasurementResponse);
        return module;
    }

    // Runs an edit of Root/Smith/kitchen.tqn8 and gives the dialog's result.
    int editKitchen(Module::Options o, const QByteArray& bytes, const QIcon& icon = QIcon(),
        std::function<void(TracelonEditDialog&)> during = {})
    {
        int result = -1;
        o.runDialog = [&](TracelonEditDialog& dialog) {
            // A real timer, not a zero-timeout call: under the GLib dispatcher, a callback that pumps
            // events while it runs inside the delivery of a queued call at times does not get the
            // calls that the channel's reader thread queues meanwhile (the module's save request to
            // the explorer) until it returns, and the field program waits for its answer in vain.
            if (during)
                QTimer::singleShot(1, &dialog, [&] { during(dialog); });
            // A test that goes wrong ends instead of waiting for ever.
            QTimer::singleShot(60000, &dialog, &QDialog::reject);
            result = dialog.startEditor();
            lastActivations = dialog.activationsSent();
            return result;
        };
        Module& module = start(std::move(o));
        module.onEditMeasurement(QStringLiteral("Root/Smith/kitchen.tqn8"), bytes, {}, nullptr, icon, nullptr);
        return result;
    }

    std::unique_ptr<ExplorerModule::ExplorerFrame> explorer;
    int lastActivations = 0;
};

TEST_F(HandOver, TheFieldProgramGetsTheEditSavesItBackAndClosesNormally)
{
    // The program stays until the three activations the test expects (the dialog's showing and two
    // more) reached it, so a slow machine cannot end it before the last one arrives.
    installFieldProgram(
        { "ready", "setm", "save:../evil", "save:kitchen", "move:100:200", "event:714:20000:3", "wait:300" });
    const QByteArray bytes = measurementBytes(u"kitchen");
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::red);
    QPoint moved;
    int activations = 0;
    int activationsBefore = -1;
    const int result = editKitchen(options(), bytes, QIcon(pixmap), [&](TracelonEditDialog& dialog) {
        // Once the field program holds the edit, each activation of the window brings it forward.
        ASSERT_TRUE(processUntil([&] { return hasLineStarting("719 "); })) << dump();
        activationsBefore = dialog.activationsSent();
        QEvent first(QEvent::WindowActivate);
        QApplication::sendEvent(&dialog, &first);
        QEvent second(QEvent::WindowActivate);
        QApplication::sendEvent(&dialog, &second);
        activations = dialog.activationsSent();
        ASSERT_TRUE(processUntil([&] { return count("714") >= activations; })) << dump();
        ASSERT_TRUE(processUntil([&] { return dialog.pos() == QPoint(150, 250) || !dialog.isVisible(); })) << dump();
        moved = dialog.pos();
    });
    EXPECT_EQ(result, QDialog::Accepted) << dump();
    EXPECT_TRUE(shown.empty()) << shown.front().text.toStdString();
    // 723: the workshop's settings; the icon (a PNG above 52 bytes) came through a block.
    const std::string settings = lineStarting("723 ");
    EXPECT_NE(settings.find(" true  "), std::string::npos) << settings;
    ASSERT_GT(settings.size(), 6u);
    EXPECT_EQ(settings.substr(settings.size() - 4), " 0 0") << settings;
    EXPECT_NE(settings.substr(settings.size() - 6), " 0 0 0") << settings;
    EXPECT_EQ(lineStarting("722 "), "722 Smith kitchen " + std::to_string(bytes.size()) + " 0");
    // The settings come first, then the measurement.
    const std::vector<std::string> order = lines();
    const auto at = [&](const std::string& head) {
        return std::find_if(order.begin(), order.end(), [&](const std::string& l) { return l.rfind(head, 0) == 0; });
    };
    EXPECT_LT(at("723 "), at("722 "));
    EXPECT_EQ(count("719 true"), 1) << dump();
    // The name that climbs out of the project is refused with a reason; the good one is saved.
    const std::vector<std::string> all = lines();
    std::vector<std::string> responses;
    for (const std::string& l : all)
        if (l.rfind("721 ", 0) == 0)
            responses.push_back(l);
    ASSERT_EQ(responses.size(), 2u) << dump();
    EXPECT_GT(responses[0].size(), std::string("721 false ").size()) << responses[0];
    EXPECT_EQ(responses[1], "721 false ");
    EXPECT_EQ(fileBytes(m_dir.path() / "Root" / "Smith" / "kitchen.tqn8"), bytes);
    EXPECT_FALSE(std::filesystem::exists(m_dir.path() / "Root" / "evil.tqn8"));
    // Showing the dialog activates it too: one 714 for every activation.
    EXPECT_EQ(activations - activationsBefore, 2);
    // The window system activates the shown dialog as well; every 714 the program got was one
    // activation, and none went twice.
    EXPECT_GE(count("714"), activations) << dump();
    EXPECT_LE(count("714"), lastActivations) << dump();
    EXPECT_EQ(moved, QPoint(150, 250));
    EXPECT_FALSE(m_module->daemonThread()->isRunning());
}

TEST_F(HandOver, AFieldProgramThatEndsBeforeItTookTheEditIsReportedAndRejected)
{
    installFieldProgram({ "wait:1" });
    Module::Options o = options();
    o.dialog.loadTimeoutMs = 200;
    const int result = editKitchen(o, measurementBytes(u"kitchen"));
    EXPECT_EQ(result, QDialog::Rejected);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, QStringLiteral("The Tracelon Edit terminated unexpectedly."));
    EXPECT_FALSE(std::filesystem::exists(m_dir.path() / "Root" / "Smith" / "kitchen.tqn8"));
}

TEST_F(HandOver, OutsideAnEditTheMeasurementIsRefusedAndAStartedProgramBlocksAnother)
{
    installFieldProgram({ "setm", "wait:1000" });
    Module& module = start(options());
    DaemonThread& daemon = *module.daemonThread();
    std::vector<int> closed;
    QObject::connect(&daemon, &DaemonThread::appClosed, [&](int kind) { closed.push_back(kind); });
    ASSERT_TRUE(daemon.startApp(QStringLiteral("Tracelon"), nullptr));
    EXPECT_TRUE(daemon.isRunning());
    EXPECT_EQ(daemon.currentApp(), kKindTracelon);
    EXPECT_FALSE(daemon.startApp(QStringLiteral("Tracelon"), nullptr));
    ASSERT_TRUE(processUntil([&] { return !closed.empty(); })) << dump();
    EXPECT_EQ(closed, std::vector<int> { kKindTracelon });
    EXPECT_FALSE(daemon.isRunning());
    EXPECT_EQ(count("719 false"), 1) << dump();
}

TEST_F(HandOver, WithoutATracelonProcessTheCurrentProgramIsNone)
{
    installFieldProgram({ "wait:1500" }, false);
    TracelonModule::Module::Options o = options();
    // An empty process tree: other tests running beside this one may start a "Tracelon".
    std::filesystem::create_directories(file("proc"));
    o.daemon.procRoot = qpath(file("proc"));
    Module& module = start(o);
    DaemonThread& daemon = *module.daemonThread();
    ASSERT_TRUE(daemon.startApp(QStringLiteral("Tracelon"), nullptr));
    EXPECT_EQ(daemon.currentApp(), kKindNone);
    daemon.supervisor()->stopClient();
    EXPECT_FALSE(daemon.isRunning());
}

TEST_F(HandOver, ThePageStartsAndStopsTheFieldProgram)
{
    installFieldProgram({ "wait:20000" });
    Module& module = start(options());
    std::vector<QString> errors;
    TracelonSDFrame::Hooks hooks;
    hooks.showError
        = [&](QWidget*, const QString& title, const QString& text) { errors.push_back(title + ": " + text); };
    hooks.configurationSource = qpath(m_dir.path() / "Settings");
    std::filesystem::create_directories(m_dir.path() / "Settings" / "Standard");
    hooks.fieldDataFolder = qpath(m_dir.path() / "field");
    TracelonSDFrame frame(nullptr, &module, hooks);
    frame.actionStartTracelon()->trigger();
    ASSERT_TRUE(errors.empty()) << errors.front().toStdString();
    EXPECT_TRUE(frame.actionStopAll()->isEnabled());
    // The page says that no arm measures through it, and where the program's measurements go,
    // since the explorer shows no such folder.
    EXPECT_EQ(frame.updateLabel()->text(),
        QStringLiteral("The program is loaded in a separate window.\nNo measuring arm works through this page: "
                       "measuring needs the arm's own device host.\nMeasurements it saves are in '%1'.")
            .arg(QDir::toNativeSeparators(QDir(TracelonModule::hostProjectDir()).filePath(QStringLiteral("new")))));
    EXPECT_FALSE(frame.startApplication(kKindManager));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], QStringLiteral("Could not load Manager: Close the Tracelon App first."));

    frame.actionStopAll()->trigger();
    EXPECT_FALSE(frame.actionStopAll()->isEnabled());
    EXPECT_FALSE(module.daemonThread()->isRunning());
    EXPECT_EQ(frame.updateLabel()->text(), QStringLiteral("Select a program in \"Simulator\"."));
    Workshop::HostSettings().remove(QLatin1String(Workshop::Keys::Measure::kGroupTracelon));
}

// ---- the round trip through the field program's real main window

// The measurement of the kitchen, with a layer so that the edit can be told apart.
QByteArray kitchenBytes()
{
    TqnSD::MsrDataModel model(u"SN", 1700000000, false);
    model.setName(u"kitchen");
    (void)model.layers().addLayer(u"Top");
    return TqnSD::storeMsrDataModelToBytes(model).valueOr({});
}

std::unique_ptr<TqnSD::MsrDataModel> readModel(const QByteArray& bytes)
{
    return TqnSD::loadMsrDataModelFromBytes(bytes).valueOr(nullptr);
}

bool hasLayer(const TqnSD::MsrDataModel& model, const char16_t* name)
{
    return model.findLayer(name) != nullptr;
}

TEST_F(HandOver, TheWindowEditsSavesOverTheProjectsFileAndContinuesInDraw)
{
    installFieldWindow("save");
    const QByteArray bytes = kitchenBytes();
    const std::filesystem::path kitchen = m_dir.path() / "Root" / "Smith" / "kitchen.tqn8";
    {
        std::ofstream(kitchen, std::ios::binary) << bytes.toStdString();
    }
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::red);
    std::vector<QString> opened;
    Module::Options o = options();
    int result = -1;
    o.runDialog = [&](TracelonEditDialog& dialog) {
        QTimer::singleShot(120000, &dialog, &QDialog::reject);
        result = dialog.startEditor();
        return result;
    };
    Module& module = start(std::move(o));
    QObject::connect(
        &module, &Module::openInDrawModule, [&](const QVariant& path) { opened.push_back(path.toString()); });
    module.onEditMeasurement(QStringLiteral("Root/Smith/kitchen.tqn8"), bytes, {}, nullptr, QIcon(pixmap), nullptr);
    EXPECT_EQ(result, QDialog::Accepted) << dump();
    EXPECT_TRUE(shown.empty()) << shown.front().text.toStdString();
    // The settings, then the measurement: the edit page shows it under the workshop's names.
    EXPECT_EQ(count("field page edit"), 1) << dump();
    EXPECT_EQ(count("field measurement Smith/kitchen 1"), 1) << dump();
    EXPECT_EQ(count("field save allowed 1"), 1) << dump();
    EXPECT_EQ(count("field dialog Save Measurement | Smith/kitchen"), 1) << dump();
    // The file is there already: asked, and replaced after Overwrite.
    EXPECT_EQ(count("field box Save Measurement | File \"kitchen\" already exists. Do you want to replace it?"), 1)
        << dump();
    EXPECT_EQ(count("field box Save Measurement | The measurement has been saved."), 1) << dump();
    EXPECT_EQ(count("field saved 1"), 1) << dump();
    EXPECT_EQ(count("field modified 0"), 1) << dump();
    const std::unique_ptr<TqnSD::MsrDataModel> stored = readModel(fileBytes(kitchen));
    ASSERT_NE(stored, nullptr) << dump();
    EXPECT_TRUE(hasLayer(*stored, u"Edited")) << "the edited measurement replaced the old file";
    EXPECT_EQ(QString::fromUtf16(stored->name()), QStringLiteral("kitchen"));
    // "Continue in Draw" hands the name back and ends the program normally.
    ASSERT_EQ(opened.size(), 1u) << dump();
    EXPECT_EQ(opened[0], QStringLiteral("Root/Smith/kitchen.tqn8"));
    EXPECT_EQ(count("field exit 0"), 1) << dump();
    EXPECT_FALSE(m_module->daemonThread()->isRunning());
}

TEST_F(HandOver, AnEditInMemoryGetsTheBytesBackFromTheWindow)
{
    installFieldWindow("handback");
    Module::Options o = options();
    o.runDialog = [](TracelonEditDialog& dialog) {
        QTimer::singleShot(120000, &dialog, &QDialog::reject);
        return dialog.startEditor();
    };
    Module& module = start(std::move(o));
    const std::unique_ptr<TqnSD::MsrDataModel> original = readModel(kitchenBytes());
    ASSERT_NE(original, nullptr);
    const std::unique_ptr<TqnSD::MsrDataModel> edited = module.editModel(*original, nullptr);
    EXPECT_TRUE(shown.empty()) << shown.front().text.toStdString();
    EXPECT_EQ(count("field save allowed 0"), 1) << dump();
    EXPECT_EQ(count("field box Save Measurement | The measurement has been saved."), 1) << dump();
    EXPECT_EQ(count("field modified 0"), 1) << dump();
    EXPECT_EQ(count("field exit 0"), 1) << dump();
    ASSERT_NE(edited, nullptr) << dump();
    EXPECT_TRUE(hasLayer(*edited, u"Edited"));
    EXPECT_TRUE(hasLayer(*edited, u"Top"));
}

TEST_F(HandOver, UnreadableBytesAreToldInTheWindowAndNothingIsOpened)
{
    installFieldWindow("look");
    const QByteArray bytes("not a measurement");
    const std::filesystem::path kitchen = m_dir.path() / "Root" / "Smith" / "kitchen.tqn8";
    {
        std::ofstream(kitchen, std::ios::binary) << bytes.toStdString();
    }
    Module::Options o = options();
    int result = -1;
    o.runDialog = [&](TracelonEditDialog& dialog) {
        QTimer::singleShot(120000, &dialog, &QDialog::reject);
        result = dialog.startEditor();
        return result;
    };
    Module& module = start(std::move(o));
    module.onEditMeasurement(QStringLiteral("Root/Smith/kitchen.tqn8"), bytes, {}, nullptr, QIcon(), nullptr);
    EXPECT_EQ(result, QDialog::Accepted) << dump();
    EXPECT_EQ(count("field box Load Failed | Cannot open measurement 'kitchen'."), 1) << dump();
    EXPECT_EQ(count("field measurement none"), 1) << dump();
    EXPECT_EQ(count("field page edit"), 0) << dump();
    EXPECT_EQ(count("field exit 0"), 1) << dump();
    EXPECT_EQ(fileBytes(kitchen), bytes) << "nothing was saved over it";
}

} // namespace hand_over_test
} // namespace
