// Whole configurations to and from a USB disk: exported with their parts embedded, imported on
// another device with every part equal, the replace questions, damaged or incomplete files that
// change nothing, and names inside a configuration that would leave the store folders.

#include "settings/tests/InfoSettingsTestSupport.h"

#include "kit/BrowseDlg.h"
#include "kit/MsgBox.h"
#include "library/FieldKeys.h"
#include "projects/InfoConfigParts.h"

#include "report/PdfTemplate.h"
#include "report/PdfTemplateFile.h"

#include <QtCore/QDirIterator>
#include <QtCore/QFile>
#include <QtCore/QSettings>
#include <QtTest/QSignalSpy>

#include <memory>
#include <string>
#include <vector>

namespace {

using InfoSettingsTest::InfoDevice;
using InfoSettingsTest::ScriptedPage;
using InfoSettingsTest::text;
using InfoSettingsTest::utf16;
using SettingsTest::Answers;

// Makes a one-page report whose single item carries the title, so two calls with the same title
// give templates that compare equal. The tests can therefore build the expected report afresh
// instead of keeping the one they stored.
Tqn::PdfTemplate reportTemplate(const char16_t* title)
{
    Tqn::PdfTemplate report;
    Tqn::PdfPage reportPage(Tqn::PdfPage::Overview);
    Tqn::PdfOverview overview;
    overview.setTitle(title);
    reportPage.items().add(overview);
    report.pages().add(reportPage);
    return report;
}

// Reduces a definition list to its attribute names in stored order, so that two lists compare with
// one equality check. Types and flags do not take part: a Pieces definition that came back as a
// string would still match.
QStringList names(const TqnSD::MsrAttrDefList& list)
{
    QStringList result;
    for (int32_t i = 0; i < list.count(); ++i)
        result << text(list.get(i).name());
    return result;
}

// Plays both ends of a transfer: m_settingsDir is the device, m_usb the disk, and both lie in
// temporary folders. The page is made in SetUp but not loaded, because each test first writes the
// files that load() is to find.
class InfoTransfer : public InfoDevice {
protected:
    void SetUp() override
    {
        // The base class comes first because m_dir, used on the next line, is its member. A failed
        // ASSERT in SetUp makes GoogleTest skip the test body, so no test runs without the disk
        // folder.
        InfoDevice::SetUp();
        m_usb = m_dir.filePath(QStringLiteral("usb"));
        ASSERT_TRUE(QDir().mkpath(m_usb));
        page = std::make_unique<ScriptedPage>();
        page->usbFolder = m_usb;
    }
    void TearDown() override
    {
        // The page goes before the base class takes the device down, the reverse of SetUp, so its
        // destructor still runs with the device in place.
        page.reset();
        InfoDevice::TearDown();
    }
    // Alpha with a project template of its own fields, the built-in measurement template, a real
    // report template and a logo.
    void writeAlpha(bool withLogo = true)
    {
        // The parts are written as separate files and the configuration at the end only refers to
        // them by name. Templates are named without their extension (Shop for attrDef/Shop.tqad),
        // the logo with it (Shop.png).
        makeFolder(QStringLiteral("attrDef"));
        TqnSD::MsrAttrDefList project;
        (void)project.append(TqnSD::MsrAttrDefString(u"Customer", false));
        (void)project.append(TqnSD::MsrAttrDefInteger(u"Pieces", true));
        ASSERT_TRUE(TqnSD::MsrAttrDefList::save(project, settingsFile(QStringLiteral("attrDef/Shop.tqad"))));
        writeTemplate(QStringLiteral("Site"));
        makeFolder(QStringLiteral("pdfDef"));
        ASSERT_TRUE(reportTemplate(u"Quote").storeFile(settingsFile(QStringLiteral("pdfDef/Quote.pdfTmpl"))));
        if (withLogo)
            writeLogo(QStringLiteral("Shop.png"), QSize(30, 12));
        writeConfig(QStringLiteral("Alpha"), QStringLiteral("Shop"), QStringLiteral("Site"), QStringLiteral("Quote"),
            withLogo ? QStringLiteral("Shop.png") : QString());
        // Names Alpha as the device's choice. The tests call load() after this and then export the
        // current configuration, so the setting has to be there before the page is loaded.
        QSettings().setValue(QLatin1String(Field::Keys::kInfoConfiguration), QStringLiteral("Alpha"));
    }
    // Every file below the settings folder with its bytes.
    std::vector<std::pair<QString, QByteArray>> snapshot() const
    {
        std::vector<std::pair<QString, QByteArray>> files;
        // Only files are visited, and hidden ones are left out by this filter. An empty folder
        // created by an import would therefore not show up as a difference.
        QDirIterator it(m_settingsDir, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            QFile file(path);
            EXPECT_TRUE(file.open(QIODevice::ReadOnly));
            // Paths are kept relative to the settings folder, so an entry reads config/Alpha.iconf
            // wherever the temporary folder lies.
            files.emplace_back(QDir(m_settingsDir).relativeFilePath(path), file.readAll());
        }
        // QDirIterator promises no order, so without sorting two snapshots of the same files could
        // differ. The pairs sort by path, which is unique.
        std::sort(files.begin(), files.end());
        return files;
    }
    // Turns the fixture into a second, empty device: another settings folder, no stored settings
    // and a new page. m_usb is left alone, so a file exported before stays readable. The new page
    // has no usbFolder, and a test that needs the disk has to set it again.
    void useOtherDevice()
    {
        m_settingsDir = m_dir.filePath(QStringLiteral("other"));
        ASSERT_TRUE(QDir().mkpath(m_settingsDir));
        // Cleared before the new page is made, otherwise the first device's choice of Alpha would
        // still be stored for it.
        QSettings().clear();
        page = std::make_unique<ScriptedPage>();
    }
    QString usbFile(const QString& name) const { return QDir(m_usb).filePath(name); }

    QString m_usb;
    std::unique_ptr<ScriptedPage> page;
};

TEST_F(InfoTransfer, AnExportedConfigurationImportsOnAnEmptyDeviceWithEveryPartEqual)
{
    writeAlpha();
    // Read now, because after useOtherDevice() settingsFile() leads to the other device's folder
    // and the original picture could no longer be reached by it.
    const QImage logo(settingsFile(QStringLiteral("images/Shop.png")));
    page->load();
    {
        // The block ends this Answers before the next one is made, so the export's box cannot get
        // into the list that must be empty after the import.
        Answers answers;
        ASSERT_TRUE(page->exportCurrentConfig(QString()));
        EXPECT_EQ(answers.titles, std::vector<std::string> { "Export Completed" });
        EXPECT_EQ(answers.texts, std::vector<std::string> { "The configuration has been\nexported as: Alpha.iconf." });
        EXPECT_EQ(answers.buttons, std::vector<std::vector<std::string>> { { "Ok" } });
    }
    // The configuration on the device still only names its parts.
    EXPECT_EQ(page->currentConfig()->projectTemplate(), nullptr);
    EXPECT_EQ(storedConfig(QStringLiteral("Alpha"))->logo(), nullptr);
    // loadFile hands over a plain pointer that the caller owns, and a null one fails the check
    // below before anything is read through it.
    const std::unique_ptr<Tqn::InfoConfig> exported(Tqn::InfoConfig::loadFile(usbFile(QStringLiteral("Alpha.iconf"))));
    ASSERT_TRUE(exported);
    ASSERT_TRUE(
        exported->projectTemplate() && exported->measurementTemplate() && exported->pdfTemplate() && exported->logo());

    useOtherDevice();
    page->load();
    // The spy is attached after load(), so a signal sent while loading is not counted and the
    // single one expected below belongs to the import.
    QSignalSpy close(page.get(), &Field::AbstractSettingsWidget::showClose);
    Answers answers;
    // No answers are queued: nothing on this device has the name of a configuration or part in the
    // file, so the import has no reason to ask.
    ASSERT_TRUE(page->importConfigFile(usbFile(QStringLiteral("Alpha.iconf"))));
    EXPECT_TRUE(answers.titles.empty());
    EXPECT_EQ(close.count(), 1);
    ASSERT_NE(page->currentConfig(), nullptr);
    EXPECT_EQ(page->currentConfig()->name(), QStringLiteral("Alpha"));
    EXPECT_EQ(page->configCombo->currentText(), QStringLiteral("Alpha"));
    const auto project = FieldProjects::loadInfoTemplate(settingsFile(QStringLiteral("attrDef/Shop.tqad")));
    ASSERT_TRUE(project);
    EXPECT_EQ(names(*project), (QStringList { QStringLiteral("Customer"), QStringLiteral("Pieces") }));
    const auto measurement = FieldProjects::loadInfoTemplate(settingsFile(QStringLiteral("attrDef/Site.tqad")));
    ASSERT_TRUE(measurement);
    // writeAlpha() stored Site from the built-in definitions, so these serve as the expected
    // value.
    EXPECT_EQ(names(*measurement), names(*FieldProjects::builtInInfoDefinitions()));
    const auto pdf = Tqn::loadPdfTemplateFile(QFileInfo(settingsFile(QStringLiteral("pdfDef/Quote.pdfTmpl"))));
    ASSERT_TRUE(pdf);
    EXPECT_EQ(pdf->compare(reportTemplate(u"Quote")), 0);
    // Both pictures are brought to one pixel format first, since QImage treats images of different
    // formats as unequal even when they show the same. RGB32 carries no alpha, so a difference in
    // transparency alone would pass.
    EXPECT_EQ(QImage(settingsFile(QStringLiteral("images/Shop.png"))).convertToFormat(QImage::Format_RGB32),
        logo.convertToFormat(QImage::Format_RGB32));
    const auto stored = storedConfig(QStringLiteral("Alpha"));
    ASSERT_TRUE(stored);
    EXPECT_EQ(text(stored->projectTemplateName()), QStringLiteral("Shop"));
    EXPECT_EQ(text(stored->logoName()), QStringLiteral("Shop.png"));
    // The import takes the parts out again: they become files of their own, and the stored
    // configuration goes back to naming them, as on the first device.
    EXPECT_EQ(stored->projectTemplate(), nullptr);
    EXPECT_EQ(stored->logo(), nullptr);
    // Every reference is there, so the imported one can become the device's.
    EXPECT_TRUE(page->save());
    EXPECT_EQ(QSettings().value(QLatin1String(Field::Keys::kInfoConfiguration)).toString(), QStringLiteral("Alpha"));
}

TEST_F(InfoTransfer, ImportingOverTheSameConfigurationAsksAndNoKeepsTheStoredParts)
{
    writeAlpha();
    page->load();
    {
        Answers answers;
        ASSERT_TRUE(page->exportCurrentConfig(QString()));
    }
    // Taken after the export, which writes to the disk and not below the settings folder. Both
    // refusals below are measured against this one state.
    const auto before = snapshot();
    {
        // One answer is enough: No to the configuration ends the import before any part is asked
        // about, which the single title confirms.
        Answers answers({ Kit::MsgBox::No });
        EXPECT_FALSE(page->importConfigFile(usbFile(QStringLiteral("Alpha.iconf"))));
        EXPECT_EQ(answers.titles, std::vector<std::string> { "Configuration Exists" });
        EXPECT_EQ(answers.texts,
            std::vector<std::string> { "A Configuration with the name\n\"Alpha\" already exists.\nReplace it?" });
    }
    EXPECT_EQ(snapshot(), before);
    // Yes to the configuration, No to every part: the stored parts stay and are referred to.
    Answers answers({ Kit::MsgBox::Yes, Kit::MsgBox::No, Kit::MsgBox::No, Kit::MsgBox::No, Kit::MsgBox::No });
    EXPECT_TRUE(page->importConfigFile(usbFile(QStringLiteral("Alpha.iconf"))));
    EXPECT_EQ(answers.titles,
        (std::vector<std::string> {
            "Configuration Exists", "Import Template", "Import Template", "Import Template", "Import Logo" }));
    EXPECT_EQ(answers.texts[1], "A Project Template with the name\n\"Shop\" already exists.\nReplace it?");
    // The configuration may be written again here, yet its bytes come out the same, because it
    // names the same four parts as before.
    EXPECT_EQ(snapshot(), before);
    // Replacing must not add a second entry with the same name to the page's list.
    EXPECT_EQ(page->configs().size(), 1u);
    EXPECT_EQ(page->currentConfig()->name(), QStringLiteral("Alpha"));
}

// One file that the import has to refuse, with the single box expected for it. The content is a
// function, so it is built when the row's turn comes; name only labels a failure.
struct RefusedRow {
    const char* name;
    std::function<QByteArray()> bytes;
    const char* title;
    const char* message;
};

TEST_F(InfoTransfer, ConfigurationsThatCannotBeImportedChangeNothingOnTheDevice)
{
    writeAlpha();
    page->load();
    // Builds a configuration with its three templates embedded, where only the project template's
    // name varies. Site2 and Quote2 are not stored on the device, unlike Site and Quote, so no
    // replace question can come between the file and the expected error.
    const auto withParts = [](const char16_t* projectName) {
        Tqn::InfoConfig config;
        config.setProjectTemplateName(projectName);
        config.setMeasurementTemplateName(u"Site2");
        config.setPdfTemplateName(u"Quote2");
        config.setProjectTemplate(*FieldProjects::builtInInfoDefinitions());
        config.setMeasurementTemplate(*FieldProjects::builtInInfoDefinitions());
        config.setPdfTemplate(reportTemplate(u"Other"));
        QByteArray bytes;
        EXPECT_TRUE(config.toBytes(bytes));
        return bytes;
    };
    // The rows fail at two stages. Damaged or cut-off bytes cannot be read at all and give the
    // general message. The other three can be read but stop at the project template, the first
    // part handled, so nothing has been stored by then.
    const RefusedRow rows[] = {
        { "damaged", [] { return QByteArray("#/J<garbage"); }, "Import Failed", "File is inaccessible or corrupt." },
        { "truncated", [&withParts] { return withParts(u"Fresh").left(40); }, "Import Failed",
            "File is inaccessible or corrupt." },
        { "only names its parts",
            [] {
                // Fresh is neither embedded in the file nor stored on the device, so the import
                // has nowhere to take the template from.
                Tqn::InfoConfig config;
                config.setProjectTemplateName(u"Fresh");
                QByteArray bytes;
                EXPECT_TRUE(config.toBytes(bytes));
                return bytes;
            },
            "Import Template", "Could not import the Project Template." },
        { "a name leaving the folder", [&withParts] { return withParts(u"../../Escape"); }, "Import Template",
            "Could not import the Project Template." },
        { "a name with a separator", [&withParts] { return withParts(u"sub/Escape"); }, "Import Template",
            "Could not import the Project Template." },
    };
    const auto before = snapshot();
    for (const RefusedRow& row : rows) {
        // All rows use the same file, so it is truncated each time: a short row must not keep the
        // tail of a longer one before it.
        QFile file(usbFile(QStringLiteral("Beta.iconf")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(row.bytes());
        // Closing writes out the buffered bytes. Without it the page could read an empty or
        // partial file.
        file.close();
        Answers answers;
        EXPECT_FALSE(page->importConfigFile(usbFile(QStringLiteral("Beta.iconf")))) << row.name;
        EXPECT_EQ(answers.titles, std::vector<std::string> { row.title }) << row.name;
        EXPECT_EQ(answers.texts, std::vector<std::string> { row.message }) << row.name;
        EXPECT_EQ(snapshot(), before) << row.name;
        EXPECT_EQ(page->configs().size(), 1u) << row.name;
        // The snapshot covers only the settings folder, so an escape needs a check of its own.
        // From attrDef, the name ../../Escape climbs past the settings folder into the one that
        // holds it, where the template would appear as Escape.tqad.
        EXPECT_FALSE(QFileInfo::exists(m_dir.filePath(QStringLiteral("Escape.tqad")))) << row.name;
    }
}

TEST_F(InfoTransfer, ALogoThatIsNoPictureStopsTheImportAfterTheTemplates)
{
    // Built by hand because an export could not produce it: the templates are valid, and only the
    // logo's bytes cannot be decoded as a picture.
    Tqn::InfoConfig config;
    config.setProjectTemplateName(u"P");
    config.setMeasurementTemplateName(u"M");
    config.setPdfTemplateName(u"R");
    config.setLogoName(u"L.png");
    config.setProjectTemplate(*FieldProjects::builtInInfoDefinitions());
    config.setMeasurementTemplate(*FieldProjects::builtInInfoDefinitions());
    config.setPdfTemplate(reportTemplate(u"R"));
    // The length 8 counts the letters of the text without its closing zero.
    config.setLogo(Tqn::LogoData("nonsense", 8, u"png"));
    ASSERT_TRUE(config.storeFile(usbFile(QStringLiteral("Gamma.iconf"))));
    page->load();
    Answers answers;
    EXPECT_FALSE(page->importConfigFile(usbFile(QStringLiteral("Gamma.iconf"))));
    EXPECT_EQ(answers.texts, std::vector<std::string> { "Could not import the Logo." });
    // Parts are stored one after the other, and those already written are not taken back when a
    // later one fails. The configuration itself comes last, so what remains is two or more unused
    // templates but no configuration with a missing logo.
    EXPECT_TRUE(exists(QStringLiteral("attrDef/P.tqad")));
    EXPECT_TRUE(exists(QStringLiteral("pdfDef/R.pdfTmpl")));
    EXPECT_FALSE(exists(QStringLiteral("images/L.png")));
    EXPECT_FALSE(exists(QStringLiteral("config/Gamma.iconf")));
    EXPECT_TRUE(page->configs().empty());
}

TEST_F(InfoTransfer, ExportStopsAtAMissingPartBeforeTheDiskIsAskedFor)
{
    writeAlpha();
    // Removed after writeAlpha(), so Alpha still names a logo that is no longer there.
    ASSERT_TRUE(QFile::remove(settingsFile(QStringLiteral("images/Shop.png"))));
    page->load();
    Answers answers;
    EXPECT_FALSE(page->exportCurrentConfig(QString()));
    EXPECT_EQ(answers.titles, std::vector<std::string> { "Export Failed" });
    EXPECT_EQ(answers.texts, std::vector<std::string> { "Could not load the Logo." });
    // The fixture did provide a disk, so a count of zero shows that the parts are gathered before
    // the page looks for one. Nobody is asked to plug in a disk for an export that cannot succeed.
    EXPECT_EQ(page->usbQuestions, 0);
    EXPECT_FALSE(QFileInfo::exists(usbFile(QStringLiteral("Alpha.iconf"))));
}

TEST_F(InfoTransfer, ExportWithoutALogoWithoutADiskAndOverAnExistingFile)
{
    writeAlpha(false);
    page->load();
    {
        // No disk: the wait was given up, nothing is said.
        page->usbFolder.clear();
        Answers answers;
        // Giving up the wait returns false like a failure, but without a box. The counter shows
        // that the disk was asked for exactly once.
        EXPECT_FALSE(page->exportCurrentConfig(QString()));
        EXPECT_TRUE(answers.titles.empty());
        EXPECT_EQ(page->usbQuestions, 1);
    }
    page->usbFolder = m_usb;
    {
        Answers answers;
        ASSERT_TRUE(page->exportCurrentConfig(QString()));
        const std::unique_ptr<Tqn::InfoConfig> exported(
            Tqn::InfoConfig::loadFile(usbFile(QStringLiteral("Alpha.iconf"))));
        ASSERT_TRUE(exported);
        EXPECT_EQ(exported->logo(), nullptr);
        EXPECT_TRUE(exported->pdfTemplate());
    }
    QFile file(usbFile(QStringLiteral("Alpha.iconf")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // Known bytes that no export would write: finding them again at the end proves that No left
    // the file untouched.
    file.write("earlier");
    file.close();
    Answers answers({ Kit::MsgBox::No });
    EXPECT_FALSE(page->exportCurrentConfig(QString()));
    EXPECT_EQ(answers.titles, std::vector<std::string> { "Existing Configuration" });
    EXPECT_EQ(answers.texts,
        std::vector<std::string> { "Configuration file Alpha already exists on the USB disk.\nOk to overwrite?" });
    // The file is opened anew after the export attempt, so the bytes come from the disk as it is
    // now.
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("earlier"));
}

// A configuration without a logo goes the whole way as one with a logo does: exported, imported on
// another device from the disk it was exported to, where the browser opens, and taken as the
// device's default there and on the device it came from.
TEST_F(InfoTransfer, AConfigurationWithoutALogoIsExportedImportedAndTakenAsTheDefault)
{
    writeAlpha(false);
    page->load();
    {
        Answers answers;
        ASSERT_TRUE(page->exportCurrentConfig(QString()));
        EXPECT_EQ(answers.titles, std::vector<std::string> { "Export Completed" });
    }
    {
        Answers answers;
        EXPECT_TRUE(page->save());
        // The text after << is evaluated only when the check fails, so front() is not called on
        // the empty list of a passing run.
        EXPECT_TRUE(answers.titles.empty()) << answers.texts.front();
        EXPECT_EQ(
            QSettings().value(QLatin1String(Field::Keys::kInfoConfiguration)).toString(), QStringLiteral("Alpha"));
    }

    useOtherDevice();
    // useOtherDevice() made a page without a disk, so the disk has to be given again before the
    // import button is pressed.
    page->usbFolder = m_usb;
    page->load();
    // The browser starts where the other device's export wrote, though it opened elsewhere last.
    QSettings().setValue(QLatin1String(Kit::BrowseDlg::kLastOpenDirKey), m_projectDir);
    QString startedIn;
    // The hook stands in for the file dialog: it notes the folder the dialog would open in and
    // returns the chosen file.
    Kit::BrowseDlg::setFileDialogHook([&](const Kit::BrowseDlg::FileQuestion& question) {
        startedIn = question.startPath;
        return usbFile(QStringLiteral("Alpha.iconf"));
    });
    Answers answers;
    page->infoImportButton->click();
    // The hook refers to variables of this test, so it is removed as soon as the click is done.
    Kit::BrowseDlg::setFileDialogHook({});
    EXPECT_EQ(startedIn, m_usb);
    EXPECT_TRUE(answers.titles.empty()) << answers.texts.front();
    ASSERT_NE(page->currentConfig(), nullptr);
    EXPECT_EQ(page->currentConfig()->name(), QStringLiteral("Alpha"));
    // The same Answers still listens here, so the empty list below covers both the import and the
    // save.
    EXPECT_TRUE(page->save());
    EXPECT_TRUE(answers.titles.empty()) << answers.texts.front();
    EXPECT_EQ(QSettings().value(QLatin1String(Field::Keys::kInfoConfiguration)).toString(), QStringLiteral("Alpha"));
}

// Without a disk the browser opens where it opened last.
TEST_F(InfoTransfer, WithoutADiskImportOpensWhereItOpenedLast)
{
    writeAlpha();
    page->load();
    page->usbFolder.clear();
    QSettings().setValue(QLatin1String(Kit::BrowseDlg::kLastOpenDirKey), m_projectDir);
    QString startedIn;
    Kit::BrowseDlg::setFileDialogHook([&](const Kit::BrowseDlg::FileQuestion& question) {
        startedIn = question.startPath;
        // An empty path is a cancelled dialog; only the start folder matters in this test.
        return QString();
    });
    page->infoImportButton->click();
    Kit::BrowseDlg::setFileDialogHook({});
    EXPECT_EQ(startedIn, m_projectDir);
}

TEST_F(InfoTransfer, TheHandOverStoresThePartsWithoutQuestions)
{
    writeAlpha();
    page->load();
    {
        Answers answers;
        ASSERT_TRUE(page->exportCurrentConfig(QString()));
    }
    const std::unique_ptr<Tqn::InfoConfig> exported(Tqn::InfoConfig::loadFile(usbFile(QStringLiteral("Alpha.iconf"))));
    ASSERT_TRUE(exported);
    // The stored project template differs from the carried one and is replaced silently.
    writeTemplate(QStringLiteral("Shop"));
    Answers answers;
    // Called directly rather than through the page. The page asks before it replaces a stored
    // part, while this call overwrites it without a box. Shop held the built-in definitions just
    // before, so Customer and Pieces below can only come from the exported file.
    EXPECT_TRUE(FieldProjects::storeInfoConfigParts(*exported));
    EXPECT_TRUE(answers.titles.empty());
    const auto project = FieldProjects::loadInfoTemplate(settingsFile(QStringLiteral("attrDef/Shop.tqad")));
    ASSERT_TRUE(project);
    EXPECT_EQ(names(*project), (QStringList { QStringLiteral("Customer"), QStringLiteral("Pieces") }));
}

TEST_F(InfoTransfer, AFileChosenInTheConfigurationFolderOnlyRefreshesThePage)
{
    writeAlpha();
    page->load();
    // The chosen file is the stored Alpha itself. Treated as an ordinary import it would raise the
    // question whether to replace Alpha with its own file.
    Kit::BrowseDlg::setFileDialogHook(
        [this](const Kit::BrowseDlg::FileQuestion&) { return settingsFile(QStringLiteral("config/Alpha.iconf")); });
    const auto before = snapshot();
    Answers answers;
    page->infoImportButton->click();
    Kit::BrowseDlg::setFileDialogHook({});
    EXPECT_TRUE(answers.titles.empty());
    EXPECT_EQ(snapshot(), before);
    // Still one entry: the refresh reads the folder again and does not append the chosen file to
    // the list.
    EXPECT_EQ(page->configs().size(), 1u);
}

} // namespace
