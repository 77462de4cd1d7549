/*
 * Checks how a configuration's files and definition names reach the field program, at three
 * levels: installConfiguration called on a small made-up tree, the start action of
 * TracelonSDFrame, and the real Settings folder the build lays out. The fixtures set
 * XDG_CONFIG_HOME and clear the module's settings group before a test opens anything, because the
 * chosen and the installed configuration numbers are kept in settings. Frames are built with hooks
 * that collect dialog texts in lists, so a test can count questions and errors. Other tests use
 * the same frames to look at the page itself: logos, status text, actions and the settings page.
 */
#include "workshop/measure/ConfigurationInstall.h"
#include "MeasureTestSupport.h"
#include "base/text/FieldAppKeys.h"
#include "measurement/MsrAttrDef.h"
#include "report/PdfTemplate.h"
#include "report/PdfTemplateFile.h"
#include "workshop/core/display/Theme.h"
#include "workshop/core/settings/HostSettings.h"
#include "workshop/core/settings/Keys.h"
#include "workshop/measure/MeasureKeys.h"
#include "workshop/measure/MeasureNames.h"
#include "workshop/measure/TracelonSDFrame.h"
#include "workshop/measure/TracelonSettingsWidget.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QSettings>
#include <QtGui/QAction>
#include <QtGui/QImage>
#include <QtGui/QPixmap>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

#include <cmath>
#include <cstdio>
#include <memory>
#include <set>

namespace {
namespace configuration_install_test {

using namespace TracelonModule;
using MeasureTest::qpath;

// An output stream does not create folders, so the parents are made first. An existing file is
// truncated, which lets a test overwrite an installed file as a user would. The stream is a
// temporary and closes at the end of its statement, so the text can be read back at once.
void writeFile(const std::filesystem::path& path, const std::string& text)
{
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// A file that cannot be opened reads as an empty string, so comparing with a non-empty text also
// fails when the file is missing.
std::string readFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The configuration folders beside the program, and the field program's data folder.
class Configurations : public testing::Test {
protected:
    void SetUp() override
    {
        ::setenv("XDG_CONFIG_HOME", (m_dir.path() / "config").c_str(), 1);
        // The folders differ on purpose. StoneCT has an image, a table and a loose text file but
        // no report; GlassCT has a report but no measurement definition. The numbers used in the
        // tests pick among them: 0 installs Standard, 1 StoneCT and 2 GlassCT.
        const auto source = m_dir.path() / "Settings";
        writeFile(source / "Standard" / "attrDef" / "StdPrj.tqad", "standard project");
        writeFile(source / "Standard" / "attrDef" / "StdMsr.tqad", "standard measurement");
        writeFile(source / "Standard" / "pdfDef" / "Standard.pdfTmpl", "standard report");
        writeFile(source / "StoneCT" / "attrDef" / "StonePrj.tqad", "stone project");
        writeFile(source / "StoneCT" / "attrDef" / "StoneMsr.tqad", "stone measurement");
        writeFile(source / "StoneCT" / "images" / "stone.png", "png");
        writeFile(source / "StoneCT" / "libs" / "Stone.ctptbl", "table");
        writeFile(source / "StoneCT" / "notes.txt", "stone notes");
        writeFile(source / "GlassCT" / "attrDef" / "GlassPrj.tqad", "glass project");
        writeFile(source / "GlassCT" / "pdfDef" / "Glass.pdfTmpl", "glass report");
        writeFile(source / "TubeCheck" / "attrDef" / "TubePrj.tqad", "tube project");
    }
    QString source() const { return qpath(m_dir.path() / "Settings"); }
    // SetUp does not create this folder, so a successful install has to make it along with its
    // subfolders.
    QString destination() const { return qpath(m_dir.path() / "Tracelon"); }
    std::filesystem::path installed(const std::string& relative) const { return m_dir.path() / "Tracelon" / relative; }
    // Opens the settings anew for each lookup, under the same organisation and program names as
    // the field program. A key that was never written gives an invalid QVariant, one written as
    // empty text gives a valid one; toString() is empty for both, so a test that cares must ask
    // isValid().
    static QVariant fieldSetting(const char* key)
    {
        return QSettings(QLatin1String(Workshop::Keys::kOrganisation), QStringLiteral("Tracelon"))
            .value(QLatin1String(key));
    }

    TqnTest::TempDir m_dir;
};

// Definitions are stored by file name without extension, StonePrj.tqad as "StonePrj" and
// Stone.ctptbl as "Stone", while the logo keeps its extension as "stone.png". A change to this
// naming has to keep both forms.
TEST_F(Configurations, InstallCopiesTheTreeAndNamesItsDefinitionsInTheFieldSettings)
{
    // The first argument is the configuration installed before and the second the one wanted;
    // kNoConfiguration means there are no earlier files to take away.
    const InstallResult result = installConfiguration(kNoConfiguration, 1, source(), destination());
    ASSERT_TRUE(result.ok);
    EXPECT_EQ(readFile(installed("attrDef/StonePrj.tqad")), "stone project");
    EXPECT_EQ(readFile(installed("notes.txt")), "stone notes");
    EXPECT_EQ(fieldSetting(Tqn::FieldAppKeys::kPrjAttrDefinitions).toString(), QStringLiteral("StonePrj"));
    EXPECT_EQ(fieldSetting(Tqn::FieldAppKeys::kMsrAttrDefinitions).toString(), QStringLiteral("StoneMsr"));
    EXPECT_EQ(fieldSetting(Tqn::FieldAppKeys::kPdfExpLogo).toString(), QStringLiteral("stone.png"));
    EXPECT_EQ(fieldSetting(Tqn::FieldAppKeys::kZUviLibLast).toString(), QStringLiteral("Stone"));
    // StoneCT has nothing to name here, yet the key must exist with an empty value. Checking the
    // text alone would also pass if the key had never been written.
    EXPECT_TRUE(fieldSetting(Tqn::FieldAppKeys::kCutoutLast).isValid());
    EXPECT_TRUE(fieldSetting(Tqn::FieldAppKeys::kCutoutLast).toString().isEmpty());
    // The settings file of the field program itself, as that program opens it.
    EXPECT_TRUE(std::filesystem::exists(m_dir.path() / "config" / "Dravik" / "Tracelon.conf")
        || QFile::exists(
            QSettings(QLatin1String(Workshop::Keys::kOrganisation), QStringLiteral("Tracelon")).fileName()));
}

// An old file is removed when it still has the content that was installed. Here StonePrj.tqad,
// notes.txt and the table go, the edited StoneMsr.tqad stays and is reported, and mine.txt, which
// never belonged to the configuration, stays without a report.
TEST_F(Configurations, ChangingConfigurationRemovesTheOldFilesThenCopiesTheNew)
{
    ASSERT_TRUE(installConfiguration(kNoConfiguration, 1, source(), destination()).ok);
    // The user changed one installed file and added one of their own.
    writeFile(installed("attrDef/StoneMsr.tqad"), "my own fields");
    writeFile(installed("mine.txt"), "mine");
    const InstallResult result = installConfiguration(1, 2, source(), destination());
    ASSERT_TRUE(result.ok);
    EXPECT_FALSE(std::filesystem::exists(installed("attrDef/StonePrj.tqad")));
    EXPECT_FALSE(std::filesystem::exists(installed("notes.txt")));
    EXPECT_FALSE(std::filesystem::exists(installed("libs/Stone.ctptbl")));
    EXPECT_EQ(readFile(installed("attrDef/StoneMsr.tqad")), "my own fields");
    EXPECT_EQ(readFile(installed("mine.txt")), "mine");
    // Kept files are listed relative to the destination, with forward slashes. The list has a
    // single entry although two old files remain, because mine.txt is not an installed file that
    // was spared.
    EXPECT_EQ(result.kept, QStringList { QStringLiteral("attrDef/StoneMsr.tqad") });
    EXPECT_EQ(readFile(installed("attrDef/GlassPrj.tqad")), "glass project");
    EXPECT_EQ(fieldSetting(Tqn::FieldAppKeys::kPrjAttrDefinitions).toString(), QStringLiteral("GlassPrj"));
    EXPECT_EQ(fieldSetting(Tqn::FieldAppKeys::kPdfDefinitions).toString(), QStringLiteral("Glass"));
}

// Covers two ways of failing: the whole source folder is absent, or it exists but lacks the folder
// of the wanted configuration.
TEST_F(Configurations, AMissingSourceFolderFails)
{
    EXPECT_FALSE(installConfiguration(kNoConfiguration, 0, qpath(m_dir.path() / "none"), destination()).ok);
    std::filesystem::remove_all(m_dir.path() / "Settings" / "GlassCT");
    EXPECT_FALSE(installConfiguration(kNoConfiguration, 2, source(), destination()).ok);
}

// The page of the module, with the configuration sources and the field program's folder here.
class FrameConfigurations : public Configurations {
protected:
    // The base class goes first, so that the environment variable is set before HostSettings is
    // opened. Clearing the group keeps a configuration number stored by an earlier test from
    // steering this one; the failed copy test, for instance, expects to find none recorded as
    // installed.
    void SetUp() override
    {
        Configurations::SetUp();
        Workshop::HostSettings settings;
        settings.remove(QLatin1String(Workshop::Keys::Measure::kGroupTracelon));
    }
    // The frame gets no module, so there is no supervisor and a start ends in an error at the
    // latest. The hooks capture the fixture, so a frame must not outlive its test; the tests hold
    // it in a local pointer. They read "answer" at the time of the question, so a test can change
    // the reply after building the frame.
    std::unique_ptr<TracelonSDFrame> makeFrame()
    {
        TracelonSDFrame::Hooks hooks;
        hooks.showError = [this](QWidget*, const QString&, const QString& text) { errors << text; };
        hooks.askYesNo = [this](QWidget*, const QString&, const QString& text) {
            questions << text;
            return answer;
        };
        hooks.configurationSource = source();
        hooks.fieldDataFolder = destination();
        return std::make_unique<TracelonSDFrame>(nullptr, nullptr, hooks);
    }
    void TearDown() override
    {
        Workshop::HostSettings settings;
        settings.remove(QLatin1String(Workshop::Keys::Measure::kGroupTracelon));
    }
    QStringList errors;
    QStringList questions;
    // No is the default reply, so a question that a test did not expect stops the start instead of
    // passing unnoticed.
    bool answer = false;
};

// Seven is no configuration number, and the frame falls back to 0, Standard, for both the logo and
// the copy.
TEST_F(FrameConfigurations, AStoredSevenStartsWithStandardAndASecondStartCopiesNothing)
{
    storeConfiguration(7);
    std::unique_ptr<TracelonSDFrame> frame = makeFrame();
    frame->activate();
    // The expected picture is scaled just as the page's logo is, 250 wide with smoothing, because
    // the images are compared pixel by pixel.
    const QImage standard
        = QPixmap(QStringLiteral(":/images/DravikLarge.png")).scaledToWidth(250, Qt::SmoothTransformation).toImage();
    EXPECT_EQ(frame->logoLabel()->pixmap().toImage(), standard);
    EXPECT_EQ(frame->actionLocalImport()->text(), QStringLiteral("Add Local\nFolder"));

    frame->actionStartTracelon()->trigger();
    EXPECT_TRUE(questions.isEmpty());
    EXPECT_EQ(readFile(installed("attrDef/StdPrj.tqad")), "standard project");
    // The copy comes before the program is looked up, so the number is recorded even though the
    // start then fails with the error below.
    EXPECT_EQ(storedInstalledConfiguration(), 0);
    // No supervisor here: the program cannot be started.
    ASSERT_EQ(errors.size(), 1);
    EXPECT_EQ(errors[0], QStringLiteral("The Tracelon App is not installed."));

    // Whether to copy is decided by the recorded number and not by looking at the files. With 0
    // wanted and 0 recorded, the deleted file is not brought back.
    std::filesystem::remove(installed("attrDef/StdPrj.tqad"));
    frame->actionStartTracelon()->trigger();
    EXPECT_FALSE(std::filesystem::exists(installed("attrDef/StdPrj.tqad")));
    EXPECT_TRUE(questions.isEmpty());
}

// With the source tree gone the copy fails and the user is asked. No ends the start before the
// program is looked up, so there is no error and nothing is recorded, and the next start asks
// again. Yes records configuration 2 although no file was copied, and goes on to the lookup, which
// gives the single error.
TEST_F(FrameConfigurations, AFailedCopyAsksAndNoStopsTheStart)
{
    storeConfiguration(2);
    std::filesystem::remove_all(m_dir.path() / "Settings");
    std::unique_ptr<TracelonSDFrame> frame = makeFrame();
    frame->actionStartTracelon()->trigger();
    ASSERT_EQ(questions.size(), 1);
    EXPECT_EQ(questions[0], QStringLiteral("Cannot copy default configuration files for Zevev OR.\nContinue anyway?"));
    EXPECT_TRUE(errors.isEmpty());
    EXPECT_EQ(storedInstalledConfiguration(), kNoConfiguration);
    answer = true;
    frame->actionStartTracelon()->trigger();
    EXPECT_EQ(storedInstalledConfiguration(), 2);
    EXPECT_EQ(errors.size(), 1);
}

// Without a module the page says that the software cannot be started; with one, as in
// DaemonThreadTest.cpp, the same label asks the user to select a program. Triggering the disabled
// stop action must leave it disabled.
TEST_F(FrameConfigurations, TheActionBarAndStopFollowThePage)
{
    std::unique_ptr<TracelonSDFrame> frame = makeFrame();
    EXPECT_EQ(frame->windowTitle(), QStringLiteral("Measure"));
    EXPECT_FALSE(frame->actionStopAll()->isEnabled());
    EXPECT_FALSE(frame->actionStartTracelonDoor()->isVisible());
    frame->actionStopAll()->trigger();
    EXPECT_FALSE(frame->actionStopAll()->isEnabled());
    EXPECT_EQ(frame->updateLabel()->text(), QStringLiteral("The Tracelon software can not be started."));
}

// The opaque colours of a picture: a placeholder is one flat block, a drawing has its strokes
// and their smoothed edges.
int opaqueColours(const QImage& picture)
{
    // ARGB32 is not premultiplied, so the pixel values can be compared as they are. Partly
    // transparent pixels are left out, otherwise the soft rim of a one-coloured block would count
    // as many colours. A flat block gives 1 and a fully transparent picture 0.
    const QImage image = picture.convertToFormat(QImage::Format_ARGB32);
    std::set<QRgb> colours;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) == 255)
                colours.insert(image.pixel(x, y));
    return static_cast<int>(colours.size());
}

// Whichever configuration is chosen, the page shows its logo and the device manager's button a
// picture of its own, never a flat block.
TEST_F(FrameConfigurations, EveryLogoAndTheManagerButtonAreDrawn)
{
    for (int index = 0; index < kConfigurationCount; ++index) {
        SCOPED_TRACE(index);
        // Stored before the frame is built, because the logo is read right after construction,
        // without a call to activate().
        storeConfiguration(index);
        std::unique_ptr<TracelonSDFrame> frame = makeFrame();
        const QPixmap logo = frame->logoLabel()->pixmap();
        ASSERT_FALSE(logo.isNull());
        EXPECT_GE(opaqueColours(logo.toImage()), 8);
        // The manager's icon does not depend on the configuration, so one look at it is enough.
        if (index == 0) {
            const QPixmap manager = frame->actionStartManager()->icon().pixmap(32, 32);
            ASSERT_FALSE(manager.isNull());
            EXPECT_GE(opaqueColours(manager.toImage()), 8);
        }
    }
}

// The contrast ratio of two colours as the web's accessibility rules define it (1 to 21).
double contrast(QColor a, QColor b)
{
    const auto luminance = [](QColor c) {
        // Undoes the sRGB encoding of one channel, given as 0 to 1: linear near black, a power
        // curve above. Without this step the weighted sum on the next line would not be a
        // luminance.
        const auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
    };
    const double la = luminance(a), lb = luminance(b);
    // Taking the larger value on top makes the order of the arguments irrelevant. Black and white
    // give 1.05 / 0.05 = 21, two equal colours give 1.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The page stands on the main window's dark blue: its status text, drawn there at 1280 x 800,
// reads against it (at least the 4.5 : 1 of body text), as the module buttons' captions do.
TEST_F(FrameConfigurations, TheStatusTextReadsOnThePagesBlue)
{
    // A theme without a valid background colour falls back to a fixed blue. White on that blue has
    // a contrast of about 6.2, so light text can pass the 4.5 asked for below.
    const QColor blue
        = Workshop::theme().backgroundColor.isValid() ? Workshop::theme().backgroundColor : QColor(0x00, 0x64, 0xa7);
    QWidget window;
    window.setObjectName(QStringLiteral("centralWidget"));
    // The selector names the window's object name, so the blue is painted by this widget and not
    // set on its children.
    window.setStyleSheet(QStringLiteral("#centralWidget { background: ") + blue.name() + QStringLiteral("; }"));
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    // The layout makes the frame a child of the window while the pointer also owns it. Being
    // declared after the window, the frame is destroyed first and leaves its parent; in the
    // reverse order it would be deleted twice.
    std::unique_ptr<TracelonSDFrame> frame = makeFrame();
    layout->addWidget(frame.get());
    window.resize(1280, 800);
    window.show();
    ASSERT_FALSE(frame->updateLabel()->text().isEmpty());
    const QImage page = window.grab().toImage();
    // The label's place is converted to window coordinates because the picture was taken of the
    // whole window.
    const QRect text(frame->updateLabel()->mapTo(&window, QPoint(0, 0)), frame->updateLabel()->size());
    ASSERT_TRUE(page.rect().contains(text)) << text.x() << " " << text.y();
    // Background pixels have a contrast of 1 and the smoothed edges of letters often stay below
    // 4.5, so the test asks for a modest count of clear pixels and not for a share of the label.
    int readable = 0;
    for (int y = text.top(); y <= text.bottom(); ++y)
        for (int x = text.left(); x <= text.right(); ++x)
            readable += contrast(page.pixelColor(x, y), blue) >= 4.5 ? 1 : 0;
    EXPECT_GE(readable, 40) << "the label is " << text.width() << " x " << text.height();
}

// The combo box is sorted by name while each entry carries its configuration number as data, so
// row and number differ: Standard is number 0 but stands in row 1. Code that selects or reads an
// entry has to go through the data.
TEST_F(FrameConfigurations, TheSettingsPageListsByNameAndKeepsAStoredProjectFolderForAnEmptyOne)
{
    setHostProjectDir(QStringLiteral("/srv/projects"));
    setHostFlashDiskDir(QStringLiteral("/media/usb"));
    storeConfiguration(3);
    TracelonSettingsWidget page(TracelonSDFrame::configurationNames(), nullptr);
    ASSERT_EQ(page.configurationCombo()->count(), 4);
    QStringList names;
    for (int i = 0; i < 4; ++i)
        names << page.configurationCombo()->itemText(i);
    EXPECT_EQ(names,
        (QStringList { QStringLiteral("Ridid EV"), QStringLiteral("Standard"), QStringLiteral("TubeCheck"),
            QStringLiteral("Zevev OR") }));
    page.load();
    EXPECT_EQ(page.configurationCombo()->currentData().toInt(), 3);
    EXPECT_EQ(page.projectPathEdit()->text(), QStringLiteral("/srv/projects"));
    EXPECT_EQ(page.usbPathEdit()->text(), QStringLiteral("/media/usb"));
    // The page counts as modified straight after load(), before the user has touched it.
    EXPECT_TRUE(page.isModified());

    page.setChooseFolder([](QWidget*, const QString&, const QString&) { return QStringLiteral("/srv/usb2"); });
    page.usbPathButton()->click();
    // Blanks count as empty. On save the stored project folder is kept, while the USB folder
    // picked through the replaced chooser is written.
    page.projectPathEdit()->setText(QStringLiteral("  "));
    page.configurationCombo()->setCurrentIndex(page.configurationCombo()->findData(1));
    page.save();
    EXPECT_EQ(storedConfiguration(), 1);
    EXPECT_EQ(hostProjectDir(), QStringLiteral("/srv/projects"));
    EXPECT_EQ(hostFlashDiskDir(), QStringLiteral("/srv/usb2"));
}

// The Standard configuration as the build lays it out beside the programs, from where an install
// takes it: on a fresh home the first start of the field program copies it and asks nothing.
class ShippedConfiguration : public testing::Test {
protected:
    void SetUp() override
    {
        ::setenv("XDG_CONFIG_HOME", (m_home.path() / "config").c_str(), 1);
        clearModuleSettings();
    }
    void TearDown() override { clearModuleSettings(); }
    static void clearModuleSettings()
    {
        Workshop::HostSettings settings;
        settings.remove(QLatin1String(Workshop::Keys::Measure::kGroupTracelon));
    }
    // The field program's folder of a fresh home, beside the workshop's data folder; the tests'
    // own data location is shared by every run, so the folder is named here.
    QString fieldFolder() const { return qpath(m_home.path() / "data" / "Dravik" / "Tracelon"); }
    TqnTest::TempDir m_home;
};

TEST_F(ShippedConfiguration, AFreshHomesFirstStartCopiesStandardAndAsksNothing)
{
    // This is the folder from the build itself, so the test depends on the build having laid it
    // out.
    const QString shipped = QStringLiteral(TQN_BIN_DIR "/Settings");
    QStringList questions;
    QStringList errors;
    TracelonSDFrame::Hooks hooks;
    hooks.showError = [&](QWidget*, const QString&, const QString& text) { errors << text; };
    // Answering no means that a failed copy cannot slip through: the start would stop, and both
    // the recorded number and the expected error would be missing.
    hooks.askYesNo = [&](QWidget*, const QString&, const QString& text) {
        questions << text;
        return false;
    };
    // Where the program finds them: "Settings" beside it, as the build and the install put them.
    hooks.configurationSource = shipped;
    hooks.fieldDataFolder = fieldFolder();
    TracelonSDFrame frame(nullptr, nullptr, hooks);
    frame.actionStartTracelon()->trigger();
    EXPECT_TRUE(questions.isEmpty()) << questions.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(storedInstalledConfiguration(), 0);
    ASSERT_EQ(errors.size(), 1); // no supervisor here
    EXPECT_EQ(errors[0], QStringLiteral("The Tracelon App is not installed."));

    const QDir installed(fieldFolder());
    for (const char* name : { "attrDef/StandardPrj.tqad", "attrDef/StandardMsr.tqad", "pdfDef/Standard.pdfTmpl" })
        EXPECT_TRUE(QFileInfo(installed.filePath(QLatin1String(name))).isFile()) << name;
    const QSettings fieldSettings(QLatin1String(Workshop::Keys::kOrganisation), QStringLiteral("Tracelon"));
    EXPECT_EQ(fieldSettings.value(QLatin1String(Tqn::FieldAppKeys::kPrjAttrDefinitions)).toString(),
        QStringLiteral("StandardPrj"));
    EXPECT_EQ(fieldSettings.value(QLatin1String(Tqn::FieldAppKeys::kMsrAttrDefinitions)).toString(),
        QStringLiteral("StandardMsr"));
    EXPECT_EQ(
        fieldSettings.value(QLatin1String(Tqn::FieldAppKeys::kPdfDefinitions)).toString(), QStringLiteral("Standard"));

    // The copies read as what they are: the field program's own fields and a report template.
    const auto fieldNames = [&](const char* name) {
        // A file that does not open or does not load gives an empty list, which the comparisons
        // below report as a failure. The caller closes the file, since loading leaves it open, and
        // the names keep the order of the definitions.
        QStringList names;
        FILE* file = std::fopen(QFile::encodeName(installed.filePath(QLatin1String(name))).constData(), "rb");
        if (!file)
            return names;
        const std::unique_ptr<TqnSD::MsrAttrDefList> list = TqnSD::MsrAttrDefList::load(file);
        std::fclose(file);
        for (int32_t i = 0; list && i < list->count(); ++i)
            names << QString::fromUtf16((*list)[i].name());
        return names;
    };
    EXPECT_EQ(fieldNames("attrDef/StandardPrj.tqad"), (QStringList { "User", "Location" }));
    EXPECT_EQ(fieldNames("attrDef/StandardMsr.tqad"), (QStringList { "User", "Location", "Remarks" }));
    EXPECT_NE(
        Tqn::loadPdfTemplateFile(QFileInfo(installed.filePath(QStringLiteral("pdfDef/Standard.pdfTmpl")))), nullptr);

    // A second start finds them installed.
    frame.actionStartTracelon()->trigger();
    EXPECT_TRUE(questions.isEmpty());
}

// The program looks for the configurations in "Settings" beside itself.
TEST(ConfigurationSource, IsTheSettingsFolderBesideTheProgram)
{
    EXPECT_EQ(configurationSourceFolder(), QCoreApplication::applicationDirPath() + QStringLiteral("/Settings"));
}

} // namespace configuration_install_test
} // namespace
