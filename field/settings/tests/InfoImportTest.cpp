// Templates, report templates and logos brought into the settings folders from files: converted
// or copied, replaced only after a Yes and then whole, taken as they are from the store folder
// itself, and refused with the reason when they do not read.

#include "settings/tests/InfoSettingsTestSupport.h"

#include "kit/BrowseDlg.h"
#include "kit/MsgBox.h"

#include "report/PdfTemplate.h"
#include "report/PdfTemplateFile.h"

#include <QtCore/QSettings>
#include <QtGui/QImage>

#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace {

using InfoSettingsTest::InfoDevice;
using InfoSettingsTest::ScriptedPage;
using InfoSettingsTest::text;
using SettingsTest::Answers;

const QByteArray kProjectXml
    = "<?xml version=\"1.0\"?>\n<ProjectFields Version=\"1\">\n"
      "  <Field Name=\"Customer\" Type=\"Text\"/>\n  <Field Name=\"Pieces\" Type=\"Integer\"/>\n"
      "</ProjectFields>\n";

class InfoImport : public InfoDevice {
protected:
    void SetUp() override
    {
        InfoDevice::SetUp();
        ASSERT_TRUE(QDir().mkpath(outside(QString())));
        page = std::make_unique<ScriptedPage>();
    }
    void TearDown() override
    {
        Kit::BrowseDlg::setFileDialogHook({});
        page.reset();
        InfoDevice::TearDown();
    }
    // A place outside the settings folder, as a disk the templater browses.
    QString outside(const QString& name) const { return m_dir.filePath(QStringLiteral("disk/") + name); }
    void writeOutside(const QString& name, const QByteArray& content) const
    {
        QFile file(outside(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    static QByteArray readPath(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    void pictureOutside(const QString& name, QSize size) const
    {
        QImage image(size, QImage::Format_RGB32);
        image.fill(Qt::darkGreen);
        ASSERT_TRUE(image.save(outside(name)));
    }
    QByteArray reportTemplateBytes(const char16_t* title) const
    {
        Tqn::PdfTemplate report;
        Tqn::PdfPage reportPage(Tqn::PdfPage::Overview);
        Tqn::PdfOverview overview;
        overview.setTitle(title);
        reportPage.items().add(overview);
        report.pages().add(reportPage);
        const QString path = m_dir.filePath(QStringLiteral("scratch.pdfTmpl"));
        EXPECT_TRUE(report.storeFile(path));
        return readPath(path);
    }
    std::unique_ptr<ScriptedPage> page;
};

TEST_F(InfoImport, TemplatesFromTqadAndXmlFilesAreWrittenAsTemplates)
{
    const auto definitions = FieldProjects::builtInInfoDefinitions();
    ASSERT_TRUE(TqnSD::MsrAttrDefList::save(*definitions, outside(QStringLiteral("Shop.tqad"))));
    writeOutside(QStringLiteral("Site.xml"), kProjectXml);
    Answers answers;
    EXPECT_EQ(page->importTemplateFile(outside(QStringLiteral("Shop.tqad")), true), QStringLiteral("Shop.tqad"));
    EXPECT_EQ(page->importTemplateFile(outside(QStringLiteral("Site.xml")), true), QStringLiteral("Site.tqad"));
    EXPECT_TRUE(answers.texts.empty());
    const auto shop = FieldProjects::loadInfoTemplate(settingsFile(QStringLiteral("attrDef/Shop.tqad")));
    ASSERT_TRUE(shop);
    ASSERT_EQ(shop->count(), definitions->count());
    for (int32_t i = 0; i < shop->count(); ++i) {
        EXPECT_EQ(text(shop->get(i).name()), text(definitions->get(i).name()));
        EXPECT_EQ(shop->get(i).typeId(), definitions->get(i).typeId());
    }
    const auto site = FieldProjects::loadInfoTemplate(settingsFile(QStringLiteral("attrDef/Site.tqad")));
    ASSERT_TRUE(site);
    ASSERT_EQ(site->count(), 2);
    EXPECT_EQ(text(site->get(0).name()), QStringLiteral("Customer"));
    EXPECT_EQ(text(site->get(1).name()), QStringLiteral("Pieces"));
}

struct RefusedTemplateRow {
    const char* name;
    const char* file;
    QByteArray content;
    bool project;
    const char* title;
    const char* message;
};

TEST_F(InfoImport, TemplatesThatDoNotReadAreRefusedWithTheirReason)
{
    const RefusedTemplateRow rows[] = {
        { "capital extension", "Site.XML", kProjectXml, true, "Import Failed",
            "File extension \"XML\" is not supported." },
        { "damaged tqad", "Bad.tqad", "garbage", true, ".tqad Import Failed",
            "The file is not accessible or corrupt." },
        { "measurement root wanted", "Site.xml", kProjectXml, false, "XML Import Failed", nullptr },
        { "missing", nullptr, {}, true, "Import Failed", "The file does not exists." },
    };
    for (const RefusedTemplateRow& row : rows) {
        const QString name = row.file ? QLatin1String(row.file) : QStringLiteral("Nowhere.tqad");
        if (row.file)
            writeOutside(name, row.content);
        Answers answers;
        EXPECT_EQ(page->importTemplateFile(outside(name), row.project), QString()) << row.name;
        ASSERT_EQ(answers.titles.size(), 1u) << row.name;
        EXPECT_EQ(answers.titles[0], row.title) << row.name;
        if (row.message) {
            EXPECT_EQ(answers.texts[0], row.message) << row.name;
        }
        else {
            EXPECT_FALSE(answers.texts[0].empty()) << row.name;
        }
        EXPECT_TRUE(QDir(settingsFile(QStringLiteral("attrDef"))).entryList(QDir::Files).isEmpty()) << row.name;
    }
}

TEST_F(InfoImport, AStoredTemplateIsReplacedOnlyAfterYes)
{
    writeTemplate(QStringLiteral("Shop"));
    const QByteArray before = read(QStringLiteral("attrDef/Shop.tqad"));
    writeOutside(QStringLiteral("Shop.xml"), kProjectXml);
    {
        Answers answers({ Kit::MsgBox::No });
        EXPECT_EQ(page->importTemplateFile(outside(QStringLiteral("Shop.xml")), true), QString());
        ASSERT_EQ(answers.texts.size(), 1u);
        EXPECT_EQ(answers.titles[0], "Confirm overwrite");
        EXPECT_EQ(answers.texts[0], "Shop.tqad already exists.\nDo you want to replace it?");
        EXPECT_EQ(read(QStringLiteral("attrDef/Shop.tqad")), before);
    }
    Answers answers({ Kit::MsgBox::Yes });
    EXPECT_EQ(page->importTemplateFile(outside(QStringLiteral("Shop.xml")), true), QStringLiteral("Shop.tqad"));
    const auto stored = FieldProjects::loadInfoTemplate(settingsFile(QStringLiteral("attrDef/Shop.tqad")));
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->count(), 2);
}

TEST_F(InfoImport, FilesInTheStoreFoldersAreTakenAsTheyAre)
{
    writeTemplate(QStringLiteral("Shop"));
    writeFile(QStringLiteral("pdfDef/Quote.pdfTmpl"), "not even read");
    writeLogo(QStringLiteral("Big.png"), QSize(900, 300));
    const QByteArray logoBefore = read(QStringLiteral("images/Big.png"));
    Answers answers;
    EXPECT_EQ(
        page->importTemplateFile(settingsFile(QStringLiteral("attrDef/Shop.tqad")), true), QStringLiteral("Shop.tqad"));
    EXPECT_EQ(
        page->importPdfTemplateFile(settingsFile(QStringLiteral("pdfDef/Quote.pdfTmpl"))), QStringLiteral("Quote"));
    EXPECT_EQ(page->importLogoFile(settingsFile(QStringLiteral("images/Big.png"))), QStringLiteral("Big.png"));
    EXPECT_EQ(read(QStringLiteral("images/Big.png")), logoBefore);
    // An XML template lying there is converted beside itself without a question.
    writeFile(QStringLiteral("attrDef/Site.xml"), kProjectXml);
    EXPECT_EQ(
        page->importTemplateFile(settingsFile(QStringLiteral("attrDef/Site.xml")), true), QStringLiteral("Site.tqad"));
    EXPECT_TRUE(exists(QStringLiteral("attrDef/Site.tqad")));
    EXPECT_TRUE(answers.texts.empty());
}

TEST_F(InfoImport, ReportTemplatesAreCopiedOrConvertedAndRefusedByType)
{
    const QByteArray report = reportTemplateBytes(u"Overview");
    writeOutside(QStringLiteral("Quote.pdfTmpl"), report);
    writeOutside(QStringLiteral("Page.html"), "<p>Hello</p>");
    writeOutside(QStringLiteral("Page.XML"), "<x/>");
    writeOutside(QStringLiteral("Broken.pdfTmpl"), "garbage");
    Answers answers;
    EXPECT_EQ(page->importPdfTemplateFile(outside(QStringLiteral("Quote.pdfTmpl"))), QStringLiteral("Quote"));
    EXPECT_EQ(read(QStringLiteral("pdfDef/Quote.pdfTmpl")), report);
    EXPECT_EQ(page->importPdfTemplateFile(outside(QStringLiteral("Page.html"))), QStringLiteral("Page"));
    EXPECT_TRUE(Tqn::loadPdfTemplateFile(QFileInfo(settingsFile(QStringLiteral("pdfDef/Page.pdfTmpl")))));
    EXPECT_TRUE(answers.texts.empty());
    EXPECT_EQ(page->importPdfTemplateFile(outside(QStringLiteral("Page.XML"))), QString());
    EXPECT_EQ(page->importPdfTemplateFile(outside(QStringLiteral("Broken.pdfTmpl"))), QString());
    EXPECT_EQ(answers.texts,
        (std::vector<std::string> { "Invalid File Type: .XML", "Could not load the PDF Template File." }));
    EXPECT_FALSE(exists(QStringLiteral("pdfDef/Broken.pdfTmpl")));
}

TEST_F(InfoImport, AnHtmlReportTemplateAnsweredNoLeavesTheOldOne)
{
    writeFile(QStringLiteral("pdfDef/Page.pdfTmpl"), reportTemplateBytes(u"Old"));
    const QByteArray before = read(QStringLiteral("pdfDef/Page.pdfTmpl"));
    writeOutside(QStringLiteral("Page.html"), "<p>Hello</p>");
    Answers answers({ Kit::MsgBox::No });
    EXPECT_EQ(page->importPdfTemplateFile(outside(QStringLiteral("Page.html"))), QString());
    ASSERT_EQ(answers.titles.size(), 1u);
    EXPECT_EQ(answers.titles[0], "Confirm overwrite");
    EXPECT_EQ(answers.texts[0], "Page already exists.\nDo you want to replace it?");
    EXPECT_EQ(read(QStringLiteral("pdfDef/Page.pdfTmpl")), before);
}

struct LogoRow {
    const char* name;
    const char* file;
    QSize size;
    QSize stored;
};

TEST_F(InfoImport, LogosLongerThan500PixelsAreScaledAndOthersCopied)
{
    const LogoRow rows[] = {
        { "wide", "Wide.png", QSize(1200, 800), QSize(500, 333) },
        { "tall", "Tall.png", QSize(800, 1200), QSize(333, 500) },
        { "square at the limit", "Square.png", QSize(500, 500), QSize(500, 500) },
        { "small bitmap", "Small.bmp", QSize(400, 300), QSize(400, 300) },
    };
    for (const LogoRow& row : rows) {
        const QString name = QLatin1String(row.file);
        pictureOutside(name, row.size);
        Answers answers;
        EXPECT_EQ(page->importLogoFile(outside(name)), name) << row.name;
        EXPECT_TRUE(answers.texts.empty()) << row.name;
        const QImage stored(settingsFile(QStringLiteral("images/") + name));
        EXPECT_EQ(stored.size(), row.stored) << row.name;
        if (row.size == row.stored) {
            EXPECT_EQ(read(QStringLiteral("images/") + name), readPath(outside(name))) << row.name;
        }
    }
}

TEST_F(InfoImport, AnExistingLogoIsAskedAboutWhenCopiedButNotWhenScaled)
{
    writeLogo(QStringLiteral("Small.png"), QSize(10, 10));
    writeLogo(QStringLiteral("Wide.png"), QSize(10, 10));
    const QByteArray smallBefore = read(QStringLiteral("images/Small.png"));
    pictureOutside(QStringLiteral("Small.png"), QSize(40, 30));
    pictureOutside(QStringLiteral("Wide.png"), QSize(1000, 100));
    Answers answers({ Kit::MsgBox::No });
    EXPECT_EQ(page->importLogoFile(outside(QStringLiteral("Small.png"))), QString());
    EXPECT_EQ(read(QStringLiteral("images/Small.png")), smallBefore);
    EXPECT_EQ(page->importLogoFile(outside(QStringLiteral("Wide.png"))), QStringLiteral("Wide.png"));
    EXPECT_EQ(QImage(settingsFile(QStringLiteral("images/Wide.png"))).size(), QSize(500, 50));
    EXPECT_EQ(answers.titles, std::vector<std::string> { "Confirm overwrite" });
}

TEST_F(InfoImport, APictureThatDoesNotDecodeIsAnInvalidImage)
{
    writeOutside(QStringLiteral("Fake.png"), "not a picture");
    Answers answers;
    EXPECT_EQ(page->importLogoFile(outside(QStringLiteral("Fake.png"))), QString());
    ASSERT_EQ(answers.titles.size(), 1u);
    EXPECT_EQ(answers.titles[0], "Invalid Image");
    EXPECT_EQ(answers.texts[0],
        "Cannot load the image.\nPresumably the image is too large, try reducing its size on a computer.");
    EXPECT_FALSE(exists(QStringLiteral("images/Fake.png")));
}

TEST_F(InfoImport, BrowseInTheLogoComboImportsAndChoosesTheFile)
{
    writeCompleteConfig(QStringLiteral("Alpha"), QStringLiteral("A"));
    QSettings().setValue(QLatin1String(Field::Keys::kInfoConfiguration), QStringLiteral("Alpha"));
    pictureOutside(QStringLiteral("Shop.png"), QSize(60, 30));
    QString caption;
    Kit::BrowseDlg::setFileDialogHook([&caption, this](const Kit::BrowseDlg::FileQuestion& question) {
        caption = question.caption;
        return outside(QStringLiteral("Shop.png"));
    });
    page->load();
    page->logoCombo->setCurrentIndex(page->logoCombo->findData(int(Field::InfoSettingsWidget::kBrowseItem)));
    emit page->logoCombo->textActivated(QStringLiteral("Browse"));
    EXPECT_EQ(caption, QStringLiteral("Select Image"));
    EXPECT_TRUE(exists(QStringLiteral("images/Shop.png")));
    EXPECT_EQ(text(page->currentConfig()->logoName()), QStringLiteral("Shop.png"));
    EXPECT_EQ(page->logoCombo->currentText(), QStringLiteral("Shop.png"));
    EXPECT_FALSE(page->shownLogo().isNull());

    // A browser left without a choice changes nothing.
    Kit::BrowseDlg::setFileDialogHook([](const Kit::BrowseDlg::FileQuestion&) { return QString(); });
    page->prjTmplCombo->setCurrentIndex(page->prjTmplCombo->findData(int(Field::InfoSettingsWidget::kBrowseItem)));
    emit page->prjTmplCombo->textActivated(QStringLiteral("Browse"));
    EXPECT_EQ(text(page->currentConfig()->projectTemplateName()), QStringLiteral("APrj"));
    EXPECT_EQ(page->prjTmplCombo->currentText(), QStringLiteral("APrj"));
}

} // namespace
