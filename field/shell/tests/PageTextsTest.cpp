// The pages of the main window at the device's screen size in the translations with the longest
// words: every label and button of the page, its button column and its panels shows its whole
// text.

#include "shell/Tracelon8_3D.h"
#include "shell/tests/BoxAnswers.h"
#include "shell/tests/HostAnswers.h"
#include "shell/tests/SettingsSnapshot.h"

#include "shell/Startup.h"

#include "client/tests/RecordingHost.h"
#include "core/DeviceFolders.h"
#include "core/PageId.h"
#include "core/ProcessState.h"
#include "core/TotalsPanel.h"
#include "drawing/DrawingFrame.h"
#include "kit/RootFrames.h"
#include "kit/TracelonApp.h"
#include "kit/tests/KitTestSupport.h"
#include "kit/tests/TextFit.h"
#include "measuring/MeasurePanels.h"
#include "measuring/MeasureTubeSettingsDlg.h"
#include "measuring/PenSettingsBar.h"
#include "measuring/ProjectionChoice.h"
#include "projects/NewFileFrame.h"
#include "projects/ProjectKeys.h"

#include "settings/GeneralSettingsWidget.h"
#include "settings/SetupFrame.h"

#include "base/text/Units.h"
#include "devicehost/config/AppConfig.h"
#include "ipc/PayloadCodec.h"

#include "measurement/MsrDataModel.h"
#include "measurement/MsrLayer.h"
#include "measurement/TubeCheckData.h"
#include "measurement/calibration/MsrCalib.h"
#include "measurement/calibration/MsrPen.h"

#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QSettings>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTranslator>
#include <QtTest/QTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QStyleOptionFrame>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {
namespace page_texts_test {

using FieldShell::Tracelon8_3D;

// A page as the templater comes to it: how the window gets there, and the parts of the window
// that are the page's (the top bar has its own test).
struct PageRow {
    const char* name;
    int page;
    const char* language;
    // After showPage: what the templater does on the page before it is looked at.
    std::function<void(Tracelon8_3D&)> then;
};

void PrintTo(const PageRow& row, std::ostream* out)
{
    *out << row.name << " in " << row.language;
}

std::unique_ptr<TqnSD::MsrDataModel> measurementWithATube()
{
    auto model = std::make_unique<TqnSD::MsrDataModel>(u"SN-1", 1700000000, false);
    (void)model->layers().addLayer(u"A");
    auto* data = new TqnSD::MsrTubeCheckData();
    data->master.addSection(Ulv::Vec3(0, 0, 0), Ulv::Vec3(100, 0, 0));
    data->master.addSection(Ulv::Vec3(120, 20, 0), Ulv::Vec3(120, 100, 0));
    data->measured = data->master;
    model->setTubeCheckData(data);
    return model;
}

// The program in a language of the test's choice, and back in English after it.
class Translated : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        FieldCore::setDeviceBaseFolders({ [this] { return m_dir.filePath(QStringLiteral("projects")); },
            [this] { return m_dir.filePath(QStringLiteral("settings")); } });
        m_font = QApplication::font();
        QCoreApplication::installTranslator(&m_translator);
    }
    void TearDown() override
    {
        (void)Kit::TracelonApplication::installLanguage(m_translator, QString());
        QCoreApplication::removeTranslator(&m_translator);
        // A window that outlives the test (the form tests share one) took the language on: it
        // goes back to English now, not whenever a later test happens to run the event loop.
        QCoreApplication::processEvents();
        QApplication::setFont(m_font);
        FieldCore::resetProcessState();
    }

    QTemporaryDir m_dir;
    QFont m_font;
    QTranslator m_translator;
};

class PageTexts : public Translated, public testing::WithParamInterface<PageRow> { };

TEST_P(PageTexts, AreWholeAt800x600)
{
    const PageRow& r = GetParam();
    ASSERT_TRUE(Kit::TracelonApplication::installLanguage(m_translator, QLatin1String(r.language)));
    ShellTest::BoxAnswers boxes;
    Tracelon8_3D w(nullptr, nullptr);
    FieldShell::addTubeModeEntries(w);
    w.setMeasurement(measurementWithATube());
    w.setGeometry(0, 0, 800, 600);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    w.showPage(r.page, true);
    if (r.then)
        r.then(w);
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    const FieldShell::Tracelon8_3DForm& f = w.form();
    // The drawing page is looked at through its panels, the pen settings bar with its warning.
    f.penSettingsBar->showSamplingToleranceExceeded(true);
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    const QString folder = qEnvironmentVariable("TQN_SCREENSHOT_DIR");
    if (!folder.isEmpty())
        w.grab().save(folder + QStringLiteral("/page-") + QLatin1String(r.name) + QLatin1Char('-')
            + QLatin1String(r.language) + QStringLiteral(".png"));
    std::vector<const QWidget*> parts { f.menuStack->currentWidget() };
    if (!f.mainStack->currentWidget()->isAncestorOf(f.drawingFrame))
        parts.push_back(f.mainStack->currentWidget());
    if (f.buttonCustomStack->isVisible())
        parts.push_back(f.buttonCustomStack->currentWidget());
    for (const QWidget* panel :
        std::initializer_list<const QWidget*> { f.totalsPanel, f.measureTubePanel, f.penSettingsBar })
        if (panel->isVisible())
            parts.push_back(panel);
    for (const QWidget* part : parts) {
        const std::vector<KitTest::CutText> cut = KitTest::cutTexts(*part);
        EXPECT_TRUE(cut.empty()) << part->objectName().toStdString() << ":\n" << KitTest::describe(cut);
    }
}

void compare(Tracelon8_3D& w)
{
    w.findChild<QAbstractButton*>(QStringLiteral("tubeCheckCompareButton"))->click();
}

void tubeSettings(Tracelon8_3D& w)
{
    (void)w.form().setupFrame->open(&w, Field::kTubeSettings);
}

std::vector<PageRow> pageRows()
{
    std::vector<PageRow> rows;
    for (const char* language : { "Russian", "Greek", "English" }) {
        rows.push_back({ "Open", FieldCore::kOpenFilePage, language, {} });
        rows.push_back({ "StandardMeasuring", FieldCore::kStandardMsrPage, language, {} });
        rows.push_back({ "TubeMeasuring", FieldCore::kTubeMsrPage, language, {} });
        rows.push_back({ "TubeCheck", FieldCore::kTubeCheckPage, language, {} });
        rows.push_back({ "TubeCompare", FieldCore::kTubeCheckPage, language, compare });
        rows.push_back({ "TubeSettings", FieldCore::kSetupPage, language, tubeSettings });
        rows.push_back({ "Agreement", FieldCore::kDisclaimerPage, language, {} });
    }
    return rows;
}

INSTANTIATE_TEST_SUITE_P(Pages, PageTexts, testing::ValuesIn(pageRows()),
    [](const testing::TestParamInfo<PageRow>& row) { return std::string(row.param.name) + "_" + row.param.language; });

// The New page at the device's screen size with its summary filled as the templater meets it: a
// pen, the longest projection there is (several planes through the first contour and its
// height), the compensation and the contour choice. Every label, button and summary field shows
// its whole text.
struct NewPageRow {
    const char* name;
    const char* language;
    int compensation; // as stored: 0 left, 1 none, 2 right
    bool closed;
};

void PrintTo(const NewPageRow& row, std::ostream* out)
{
    *out << row.name << " in " << row.language;
}

// The read-only fields of a page whose text is wider than the field shows.
std::vector<KitTest::CutText> cutFields(const QWidget& page)
{
    std::vector<KitTest::CutText> cut;
    for (const QLineEdit* edit : page.findChildren<QLineEdit*>()) {
        if (!edit->isVisibleTo(&page) || edit->text().isEmpty())
            continue;
        QStyleOptionFrame option;
        option.initFrom(edit);
        option.lineWidth
            = edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit) : 0;
        QRect room = edit->style()->subElementRect(QStyle::SE_LineEditContents, &option, edit);
        room = room.marginsRemoved(edit->textMargins());
        // The field keeps two pixels free on either side of its text.
        const int width = room.width() - 4;
        const int needed = edit->fontMetrics().horizontalAdvance(edit->text());
        if (needed > width)
            cut.push_back({ edit->objectName().toStdString(), edit->text().toStdString(), needed, width });
    }
    return cut;
}

class NewPageTexts : public Translated, public testing::WithParamInterface<NewPageRow> {
protected:
    ShellTest::SettingsSnapshot m_settings { ShellTest::kNewMeasurementKeys };
};

TEST_P(NewPageTexts, AreWholeAt800x600)
{
    const NewPageRow& r = GetParam();
    ASSERT_TRUE(Kit::TracelonApplication::installLanguage(m_translator, QLatin1String(r.language)));
    QSettings settings;
    settings.setValue(QLatin1String(FieldMeasuring::kProjectionModeKey),
        FieldMeasuring::encodeProjectionMode(FieldMeasuring::ProjectionKind::MultiplePlanes, TqnSD::PlaneMode1));
    settings.setValue(QLatin1String(FieldProjects::Keys::kPointerCompensation), r.compensation);
    settings.setValue(QLatin1String(FieldProjects::Keys::kClosePoly), r.closed);
    ASSERT_TRUE(QDir().mkpath(m_dir.filePath(QStringLiteral("projects/new/Kitchen Smith"))));
    ShellTest::BoxAnswers boxes;
    Tracelon8_3D w(nullptr, nullptr);
    auto calibration = std::make_shared<TqnSD::MsrCalib>();
    calibration->penList().add(TqnSD::MsrPen(3.0, 80, 335, 0, 0, true, u"Toucher", true, TqnSD::MsrPen::NoType));
    w.form().newFileFrame->setDevice(
        { [calibration] { return calibration; }, [] { return 0; }, {}, [] { return true; } });
    w.setGeometry(0, 0, 800, 600);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    w.findChild<QAbstractButton*>(QStringLiteral("fileNewButton"))->click();
    ASSERT_EQ(w.currentPage(), FieldCore::kNewFilePage);
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    const FieldProjects::NewFileFrame& page = *w.form().newFileFrame;
    EXPECT_EQ(page.projectionEdit->text(), FieldProjects::projectionText(false, TqnSD::PlaneMode1))
        << "the longest projection is shown";
    EXPECT_FALSE(page.penEdit->text().isEmpty());
    const QString folder = qEnvironmentVariable("TQN_SCREENSHOT_DIR");
    if (!folder.isEmpty())
        w.grab().save(folder + QStringLiteral("/new-") + QLatin1String(r.name) + QLatin1Char('-')
            + QLatin1String(r.language) + QStringLiteral(".png"));
    const FieldShell::Tracelon8_3DForm& f = w.form();
    for (const QWidget* part : { f.mainStack->currentWidget(), f.menuStack->currentWidget() }) {
        std::vector<KitTest::CutText> cut = KitTest::cutTexts(*part);
        const std::vector<KitTest::CutText> fields = cutFields(*part);
        cut.insert(cut.end(), fields.begin(), fields.end());
        EXPECT_TRUE(cut.empty()) << part->objectName().toStdString() << ":\n" << KitTest::describe(cut);
    }
    // Nothing of the page lies beyond the screen's right edge.
    EXPECT_LE(page.minimumSizeHint().width(), page.width());
}

std::vector<NewPageRow> newPageRows()
{
    std::vector<NewPageRow> rows;
    for (const char* language : { "Russian", "Greek", "English" }) {
        rows.push_back({ "LeftOff", language, 0, false });
        rows.push_back({ "NoneOn", language, 1, true });
        rows.push_back({ "RightOn", language, 2, true });
    }
    return rows;
}

INSTANTIATE_TEST_SUITE_P(
    Choices, NewPageTexts, testing::ValuesIn(newPageRows()), [](const testing::TestParamInfo<NewPageRow>& row) {
        return std::string(row.param.name) + "_" + row.param.language;
    });

// The end-user agreement speaks the program's language where it has a text in it, and English
// elsewhere; a language of its own set for it wins.
struct AgreementRow {
    const char* name;
    const char* language;
    const char* own; // "LanguageDisclaimer", or nothing
    const char* heading;
};

class AgreementTexts : public PageTexts { };

TEST_F(AgreementTexts, FollowTheProgramsLanguage)
{
    const AgreementRow rows[] = {
        { "Greek", "Greek", nullptr, "<h3>Συμφωνία τελικού χρήστη</h3>" },
        { "Russian", "Russian", nullptr, "<h3>Соглашение с конечным пользователем</h3>" },
        { "English", "English", nullptr, "<h3>End-user agreement</h3>" },
        { "ItsOwnLanguage", "Greek", "English", "<h3>End-user agreement</h3>" },
        { "ItsOwnRussian", "Greek", "Russian", "<h3>Соглашение с конечным пользователем</h3>" },
    };
    QSettings().setValue(QStringLiteral("DisclaimerOwner"), QStringLiteral("Λίθος & Co"));
    for (const AgreementRow& r : rows) {
        ASSERT_TRUE(Kit::TracelonApplication::installLanguage(m_translator, QLatin1String(r.language)));
        if (r.own)
            QSettings().setValue(QStringLiteral("LanguageDisclaimer"), QLatin1String(r.own));
        else
            QSettings().remove(QStringLiteral("LanguageDisclaimer"));
        Tracelon8_3D w(nullptr, nullptr);
        const QString html = w.disclaimerText();
        EXPECT_TRUE(html.contains(QString::fromUtf8(r.heading))) << r.name << ": " << html.toStdString();
        EXPECT_TRUE(html.contains(QStringLiteral("<b>Λίθος &amp; Co</b>"))) << r.name;
        EXPECT_FALSE(html.contains(QStringLiteral("%1"))) << r.name;
    }
    QSettings().remove(QStringLiteral("LanguageDisclaimer"));
    QSettings().remove(QStringLiteral("DisclaimerOwner"));
}

// The tube page's advanced settings over the window, with a table of three bends.
class TubeSettingsTexts : public PageTexts { };

TEST_P(TubeSettingsTexts, AreWholeAt800x600)
{
    const PageRow& r = GetParam();
    ASSERT_TRUE(Kit::TracelonApplication::installLanguage(m_translator, QLatin1String(r.language)));
    ShellTest::BoxAnswers boxes;
    Tracelon8_3D w(nullptr, nullptr);
    w.setGeometry(0, 0, 800, 600);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    w.showPage(r.page, true);
    FieldMeasuring::MeasureTubeSettingsDlg dialog(&w);
    dialog.m_straights = 4;
    dialog.m_bends.resize(3);
    std::vector<KitTest::CutText> cut;
    bool seen = false;
    KitTest::ModalDriver driver([&](QWidget* modal) {
        if (modal != &dialog)
            return;
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        const QString folder = qEnvironmentVariable("TQN_SCREENSHOT_DIR");
        if (!folder.isEmpty())
            dialog.grab().save(
                folder + QStringLiteral("/tube-settings-") + QLatin1String(r.language) + QStringLiteral(".png"));
        cut = KitTest::cutTexts(dialog);
        seen = true;
        dialog.reject();
    });
    (void)dialog.exec();
    ASSERT_TRUE(seen);
    EXPECT_FALSE(driver.timedOut);
    EXPECT_TRUE(cut.empty()) << KitTest::describe(cut);
    EXPECT_TRUE(w.frameGeometry().contains(dialog.frameGeometry()));
}

INSTANTIATE_TEST_SUITE_P(Languages, TubeSettingsTexts,
    testing::Values(PageRow { "TubeMeasuring", FieldCore::kTubeMsrPage, "Russian", {} },
        PageRow { "TubeMeasuring", FieldCore::kTubeMsrPage, "Greek", {} },
        PageRow { "TubeMeasuring", FieldCore::kTubeMsrPage, "English", {} }),
    [](const testing::TestParamInfo<PageRow>& row) { return std::string(row.param.language); });

// The tabs of the settings screen at the device's screen size, filled from a device host whose
// entry of the program offers its three languages and millimetres and inches, inches in force:
// nothing of a tab lies beyond the screen's right edge, every text is whole, and the unit and
// language choices speak the program's language.
struct SetupRow {
    const char* name;
    int tab;
    const char* language;
};

void PrintTo(const SetupRow& row, std::ostream* out)
{
    *out << row.name << " in " << row.language;
}

class SetupTexts : public ClientTest::ChannelFixture, public testing::WithParamInterface<SetupRow> {
protected:
    void SetUp() override
    {
        using Tqn::Ipc::PayloadWriter;
        using namespace ClientTest::Messages;
        ClientTest::ChannelFixture::SetUp();
        ASSERT_TRUE(m_dir.isValid());
        FieldCore::setDeviceBaseFolders({ [this] { return m_dir.filePath(QStringLiteral("projects")); },
            [this] { return m_dir.filePath(QStringLiteral("settings")); } });
        m_font = QApplication::font();
        m_unit = Tqn::currentUnitIndex();
        QCoreApplication::installTranslator(&m_translator);
        m_host = std::make_unique<ClientTest::RecordingHost>(ClientTest::fastOptions());
        m_host->recordAll();
        ShellTest::answerWindowStart(*m_host, m_dir);
        TqnSD::AppConfigList list;
        auto config = std::make_unique<TqnSD::AppConfig>(u"Tracelon", u"8.3");
        for (const char16_t* language : { u"English", u"Greek", u"Russian" })
            config->addLanguage(language);
        (void)config->setRunLangIdx(2);
        config->addUnit(0);
        config->addUnit(3);
        (void)config->setCurUnit(3);
        list.append(std::move(config));
        m_host->setAnswer(ProgramListMsg::OwnEntry, PayloadWriter().writeI32(0).take());
        m_host->setAnswer(
            ProgramListMsg::ConfigList, PayloadWriter().writeBool(true).writeByteArray(list.toBytes()).take());
        m_host->setAnswer(SoundMsg::Volume, PayloadWriter().writeI32(40).take());
        m_host->setAnswer(SoundMsg::IsEnabled, PayloadWriter().writeBool(true).take());
        m_host->setAnswer(EncoderMsg::MotionSensitivity, PayloadWriter().writeI32(3).writeI32(0).take());
        m_host->accept([&] { Tqn::Ipc::buildServiceProxies(m_proxies, ClientTest::fastOptions()); });
    }
    void TearDown() override
    {
        (void)Kit::TracelonApplication::installLanguage(m_translator, QString());
        QCoreApplication::removeTranslator(&m_translator);
        // A window that outlives the test (the form tests share one) took the language on: it
        // goes back to English now, not whenever a later test happens to run the event loop.
        QCoreApplication::processEvents();
        QApplication::setFont(m_font);
        Tqn::setCurrentUnitIndex(m_unit);
        FieldCore::resetProcessState();
        ClientTest::ChannelFixture::TearDown();
        m_host.reset();
    }

    QTemporaryDir m_dir;
    QFont m_font;
    int m_unit = 0;
    QTranslator m_translator;
    std::unique_ptr<ClientTest::RecordingHost> m_host;
    Tqn::Ipc::ServiceProxies m_proxies;
};

TEST_P(SetupTexts, AreWholeAt800x600)
{
    const SetupRow& r = GetParam();
    ASSERT_TRUE(Kit::TracelonApplication::installLanguage(m_translator, QLatin1String(r.language)));
    Tqn::setCurrentUnitIndex(3);
    ShellTest::BoxAnswers boxes;
    Tracelon8_3D w(&m_proxies, nullptr);
    // As the program's start-up adds them, with the pages of their own.
    FieldShell::addStairsModeEntries(w);
    FieldShell::addTubeModeEntries(w);
    FieldShell::addSurveyModeEntries(w);
    w.setGeometry(0, 0, 800, 600);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    w.showPage(FieldCore::kSetupPage, true);
    Field::SetupFrame* setup = w.form().setupFrame;
    ASSERT_EQ(setup->open(&w, r.tab), r.tab);
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    const QString folder = qEnvironmentVariable("TQN_SCREENSHOT_DIR");
    if (!folder.isEmpty())
        w.grab().save(folder + QStringLiteral("/setup-") + QLatin1String(r.name) + QLatin1Char('-')
            + QLatin1String(r.language) + QStringLiteral(".png"));
    const std::vector<KitTest::CutText> cut = KitTest::cutTexts(*setup);
    EXPECT_TRUE(cut.empty()) << KitTest::describe(cut);
    // A page given less room than it needs is squeezed over its own right edge.
    const QWidget* tab = setup->pageWidget(r.tab);
    EXPECT_LE(tab->minimumSizeHint().width(), tab->width());
    if (r.tab != Field::kGeneralSettings)
        return;
    auto* general = qobject_cast<Field::GeneralSettingsWidget*>(setup->settingsWidget(r.tab));
    ASSERT_NE(general, nullptr);
    const auto shown = [](const QComboBox* combo) {
        QStringList items;
        for (int i = 0; i < combo->count(); ++i)
            items << combo->itemText(i);
        return items;
    };
    const auto inLanguage = [&](const char* context, std::initializer_list<const char*> texts) {
        QStringList items;
        for (const char* text : texts)
            items << QCoreApplication::translate(context, text);
        return items;
    };
    EXPECT_EQ(shown(general->unitsCombo), inLanguage("Units", { "Millimeters", "Inches" }));
    EXPECT_EQ(general->unitsCombo->currentIndex(), 1);
    EXPECT_EQ(shown(general->languageCombo), inLanguage("GeneralSettingsWidget", { "English", "Greek", "Russian" }));
    EXPECT_EQ(general->languageCombo->currentIndex(), 2);
    if (std::string(r.language) == "English")
        return;
    for (const QString& item : shown(general->unitsCombo) + shown(general->languageCombo))
        EXPECT_NE(item.front().script(), QChar::Script_Latin) << item.toStdString();
}

std::vector<SetupRow> setupRows()
{
    std::vector<SetupRow> rows;
    for (const char* language : { "Russian", "Greek", "English" }) {
        rows.push_back({ "General", Field::kGeneralSettings, language });
        rows.push_back({ "Measure", Field::kMeasureSettings, language });
        rows.push_back({ "Info", Field::kInfoSettings, language });
        rows.push_back({ "Libraries", Field::kLibrarySettings, language });
        rows.push_back({ "Transfer", Field::kTransferSettings, language });
        rows.push_back({ "Door", Field::kDoorSettings, language });
        rows.push_back({ "Tube", Field::kTubeSettings, language });
        rows.push_back({ "Stairs", Field::kStairsSettings, language });
    }
    return rows;
}

INSTANTIATE_TEST_SUITE_P(Tabs, SetupTexts, testing::ValuesIn(setupRows()),
    [](const testing::TestParamInfo<SetupRow>& row) { return std::string(row.param.name) + "_" + row.param.language; });

} // namespace page_texts_test
} // namespace
