// The parts of an information configuration stored into a temporary device's settings folders:
// a handed-over configuration kept under the fixed names with its parts beside it, names from
// the bytes never used for a file, a configuration that cannot be written storing nothing, and
// the questions and messages the information settings page gets.

#include "projects/InfoConfigParts.h"
#include "projects/ProjectInfoFile.h"

#include "ProjectsTestSupport.h"

#include "core/DeviceFolders.h"

#include "base/persistence/Document.h"
#include "measurement/MsrAttrDef.h"
#include "measurement/MsrDataDef.h"
#include "report/InfoConfig.h"
#include "report/PdfTemplate.h"

#include <QtCore/QBuffer>
#include <QtCore/QDirIterator>
#include <QtGui/QImage>
#include <QtWidgets/QWidget>

#include <memory>
#include <string>

namespace {
namespace info_config_parts_test {

using ProjectsTest::DeviceFolders;

// Two fields of different types, named by the caller, so that lists can be told apart both by
// their names and by their saved bytes.
TqnSD::MsrAttrDefList fields(const char16_t* first, const char16_t* second)
{
    TqnSD::MsrAttrDefList list;
    (void)list.append(TqnSD::MsrAttrDefString(first, false));
    (void)list.append(TqnSD::MsrAttrDefInteger(second, true));
    // The list starts out unmodified, although it was just filled by the two appends.
    list.setChanged(false);
    return list;
}

// The smallest report used here: one overview page. The orientation is the only thing that varies,
// which lets a test tell a second template from the first.
Tqn::PdfTemplate reportTemplate(bool landscape = false)
{
    Tqn::PdfTemplate t;
    Tqn::PdfPage page(Tqn::PdfPage::Overview);
    Tqn::PdfOverview overview;
    overview.setTitle(u"Overview");
    page.items().add(overview);
    t.pages().add(page);
    t.setPaperOrientation(landscape ? Tqn::PdfTemplate::Landscape : Tqn::PdfTemplate::Portrait);
    return t;
}

// Neither the size nor the content is symmetric: 4 by 3 pixels with one odd pixel at (1, 2). A
// mirrored copy would have it at (2, 2) or (1, 0) and compare unequal.
QImage picture()
{
    QImage image(4, 3, QImage::Format_ARGB32);
    image.fill(QColor(200, 30, 40));
    image.setPixelColor(1, 2, QColor(10, 220, 90));
    return image;
}

// The tests pass only PNG and BMP, which keep these opaque pixels exactly; a lossy format would
// break the comparison with picture().
QByteArray encoded(const QImage& image, const char* format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// The label says JPEG whatever the bytes are, and the tests pass PNG, BMP and plain text. A store
// that went by the label instead of the bytes would fail on them.
Tqn::LogoData logo(const QByteArray& bytes)
{
    return Tqn::LogoData(bytes.constData(), int32_t(bytes.size()), u"JPEG");
}

// Every part named by the peer as it pleases; the device must keep them under its own names.
std::unique_ptr<Tqn::InfoConfig> peerConfig(const char16_t* partName, bool withLogo = true)
{
    // One name is used for all the parts, so a hostile path is tried on each of them at once.
    // Without a logo neither its name nor its bytes are set.
    auto config = std::make_unique<Tqn::InfoConfig>();
    config->setProjectTemplateName(partName);
    config->setMeasurementTemplateName(partName);
    config->setPdfTemplateName(partName);
    config->setProjectTemplate(fields(u"Room", u"Floor"));
    config->setMeasurementTemplate(fields(u"Worktop", u"Pieces"));
    config->setPdfTemplate(reportTemplate());
    if (withLogo) {
        config->setLogoName(partName);
        // Sent as a BMP: the device keeps a PNG, as its name says.
        config->setLogo(logo(encoded(picture(), "BMP")));
    }
    return config;
}

QByteArray bytesOf(Tqn::InfoConfig& config)
{
    // A non-fatal check, because the fatal ones can be used only in functions that return nothing.
    QByteArray bytes;
    EXPECT_TRUE(config.toBytes(bytes));
    return bytes;
}

std::string persisted(const TqnSD::MsrAttrDefList& list)
{
    // Saves a list to bytes so that two lists can be compared by what would be stored. A fresh
    // type definition is used each time, so one save does not influence the next.
    TqnSD::MsrDataDef types;
    return Ulv::saveMainBytes(types, list, nullptr).value_or(QByteArray()).toStdString();
}

class InfoParts : public DeviceFolders {
protected:
    // Every file below the settings folder, relative, sorted.
    QStringList settingsFiles() const
    {
        // Hidden and system entries are included so that a leftover temporary file or a broken
        // link shows up too. Folders are not listed: an empty folder created along the way does
        // not count as a change.
        QStringList files;
        QDirIterator it(m_settingsDir, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
        while (it.hasNext())
            files << QDir(m_settingsDir).relativeFilePath(it.next());
        // The iterator promises no order, so the list is sorted to be comparable.
        files.sort();
        return files;
    }
    QString settingsFile(const QString& relative) const { return QDir(m_settingsDir).filePath(relative); }
    void write(const QString& relative, const QByteArray& content) const
    {
        // A failed assertion leaves only this helper, not the calling test, which goes on with its
        // own checks.
        ASSERT_TRUE(QDir().mkpath(QFileInfo(settingsFile(relative)).absolutePath()));
        QFile file(settingsFile(relative));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    QByteArray read(const QString& relative) const
    {
        QFile file(settingsFile(relative));
        // A file that is missing or cannot be opened reads as empty, so an empty result does not
        // prove that the file exists.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
};

// Kept in the sorted order of settingsFiles(), as the two lists are compared entry by entry. It
// holds the configuration itself and its four parts.
const QStringList kHandedOverFiles = { QStringLiteral("attrDef/ExternalMsrInfoTemplate.tqad"),
    QStringLiteral("attrDef/ExternalPrjInfoTemplate.tqad"), QStringLiteral("config/ExternalInfoConfig.iconf"),
    QStringLiteral("images/ExternalPdfLogo.png"), QStringLiteral("pdfDef/ExternalPdfTemplate.pdfTmpl") };

struct PeerNameRow {
    const char* name;
    const char16_t* partName;
};

class PeerNames : public InfoParts, public testing::WithParamInterface<PeerNameRow> { };

TEST_P(PeerNames, AHandedOverConfigurationLandsUnderTheFixedNamesOnly)
{
    // The sent object is kept, since the stored parts are compared with it further down.
    std::unique_ptr<Tqn::InfoConfig> sent = peerConfig(GetParam().partName);
    const FieldProjects::ExternalInfoConfigResult result = FieldProjects::storeExternalInfoConfig(bytesOf(*sent));
    EXPECT_EQ(result.state, FieldProjects::ExternalInfoConfig::Stored);
    EXPECT_TRUE(result.partsStored);
    EXPECT_EQ(settingsFiles(), kHandedOverFiles) << "nothing under a name from the bytes, nothing outside";
    // settingsFiles() looks only below the settings folder; a name such as "../x" could climb out
    // of it, so the temporary folder is checked as well.
    EXPECT_FALSE(QFileInfo::exists(QDir(m_dir.path()).filePath(QStringLiteral("x.tqad"))));

    // The configuration keeps its parts and names them by the fixed names.
    const std::unique_ptr<Tqn::InfoConfig> kept(
        Tqn::InfoConfig::loadFile(settingsFile(QStringLiteral("config/ExternalInfoConfig.iconf"))));
    // Fatal, because the checks below use the pointer.
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(QString::fromUtf16(kept->projectTemplateName()), QStringLiteral("ExternalPrjInfoTemplate"));
    EXPECT_EQ(QString::fromUtf16(kept->measurementTemplateName()), QStringLiteral("ExternalMsrInfoTemplate"));
    EXPECT_EQ(QString::fromUtf16(kept->pdfTemplateName()), QStringLiteral("ExternalPdfTemplate"));
    EXPECT_EQ(QString::fromUtf16(kept->logoName()), QStringLiteral("ExternalPdfLogo.png"));
    ASSERT_NE(kept->projectTemplate(), nullptr);
    // Zero means equal: the template stays embedded in the kept configuration and is also written
    // to a file of its own.
    EXPECT_EQ(kept->projectTemplate()->compare(*sent->projectTemplate()), 0);

    // Each part file holds that part.
    const std::unique_ptr<TqnSD::MsrAttrDefList> project
        = FieldProjects::loadInfoTemplate(settingsFile(QStringLiteral("attrDef/ExternalPrjInfoTemplate.tqad")));
    ASSERT_NE(project, nullptr);
    EXPECT_EQ(persisted(*project), persisted(*sent->projectTemplate()));
    const std::unique_ptr<TqnSD::MsrAttrDefList> measurement
        = FieldProjects::loadInfoTemplate(settingsFile(QStringLiteral("attrDef/ExternalMsrInfoTemplate.tqad")));
    ASSERT_NE(measurement, nullptr);
    EXPECT_EQ(persisted(*measurement), persisted(*sent->measurementTemplate()));
    const std::unique_ptr<Tqn::PdfTemplate> report(
        Tqn::PdfTemplate::loadFile(settingsFile(QStringLiteral("pdfDef/ExternalPdfTemplate.pdfTmpl"))));
    ASSERT_NE(report, nullptr);
    EXPECT_EQ(report->compare(*sent->pdfTemplate()), 0);
    const QByteArray logoBytes = read(QStringLiteral("images/ExternalPdfLogo.png"));
    // The format is read from the bytes. The picture was sent as BMP and labelled JPEG, so finding
    // PNG proves that it was converted to suit the fixed file name.
    EXPECT_EQ(Tqn::LogoData::sniffFormat(logoBytes), QStringLiteral("PNG"));
    QImage stored;
    ASSERT_TRUE(stored.loadFromData(logoBytes));
    // The decoder may choose another pixel format, and images of different formats may compare
    // unequal even with the same colours, so both sides are brought to ARGB32.
    EXPECT_EQ(stored.convertToFormat(QImage::Format_ARGB32), picture());
}

// Apart from the plain name, each row tries a path: up, absolute, or into the folder and file name
// that the device itself uses for the configuration.
INSTANTIATE_TEST_SUITE_P(Rows, PeerNames,
    testing::Values(PeerNameRow { "Plain", u"Shop" }, PeerNameRow { "UpOneFolder", u"../x" },
        PeerNameRow { "UpOnly", u".." }, PeerNameRow { "Absolute", u"/tmp/x" },
        PeerNameRow { "SubFolder", u"config/ExternalInfoConfig" }),
    [](const testing::TestParamInfo<PeerNameRow>& row) { return std::string(row.param.name); });

TEST_F(InfoParts, AnotherHandOverReplacesTheEarlierPartsSilently)
{
    std::unique_ptr<Tqn::InfoConfig> first = peerConfig(u"Shop");
    ASSERT_EQ(FieldProjects::storeExternalInfoConfig(bytesOf(*first)).state, FieldProjects::ExternalInfoConfig::Stored);
    std::unique_ptr<Tqn::InfoConfig> second = peerConfig(u"Shop");
    // Only the orientation differs from the first hand-over, so reading Landscape below proves
    // that the file was replaced and not kept.
    second->setPdfTemplate(reportTemplate(true));
    const FieldProjects::ExternalInfoConfigResult result = FieldProjects::storeExternalInfoConfig(bytesOf(*second));
    EXPECT_TRUE(result.partsStored);
    const std::unique_ptr<Tqn::PdfTemplate> report(
        Tqn::PdfTemplate::loadFile(settingsFile(QStringLiteral("pdfDef/ExternalPdfTemplate.pdfTmpl"))));
    ASSERT_NE(report, nullptr);
    EXPECT_EQ(report->paperOrientation(), Tqn::PdfTemplate::Landscape);
    EXPECT_TRUE(texts.isEmpty()) << "nothing asked or shown without a page";
}

TEST_F(InfoParts, AConfigurationWithoutALogoNamesNoneAndLeavesAnEarlierOneAlone)
{
    // Stands for the logo left by an earlier hand-over; its bytes are read back first so that the
    // last check can show it was not touched.
    write(QStringLiteral("images/ExternalPdfLogo.png"), encoded(picture(), "PNG"));
    const QByteArray earlier = read(QStringLiteral("images/ExternalPdfLogo.png"));
    std::unique_ptr<Tqn::InfoConfig> sent = peerConfig(u"Shop", false);
    // Names a logo without carrying one. If the name were mapped to the fixed one, the kept
    // configuration would point at the earlier logo's file, which is still there.
    sent->setLogoName(u"../logo.png");
    const FieldProjects::ExternalInfoConfigResult result = FieldProjects::storeExternalInfoConfig(bytesOf(*sent));
    EXPECT_TRUE(result.partsStored);
    const std::unique_ptr<Tqn::InfoConfig> kept(
        Tqn::InfoConfig::loadFile(settingsFile(QStringLiteral("config/ExternalInfoConfig.iconf"))));
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->logoName(), nullptr) << "no logo of an earlier workshop in this one's reports";
    EXPECT_EQ(read(QStringLiteral("images/ExternalPdfLogo.png")), earlier);
}

TEST_F(InfoParts, APartThatIsOnlyNamedKeepsNoNameAndThePartsAfterItAreStored)
{
    Tqn::InfoConfig sent;
    // A name without a template. The measurement template has both, and the report template and
    // the logo have neither.
    sent.setProjectTemplateName(u"../Shop");
    sent.setMeasurementTemplateName(u"Shop");
    sent.setMeasurementTemplate(fields(u"Worktop", u"Pieces"));
    const FieldProjects::ExternalInfoConfigResult result = FieldProjects::storeExternalInfoConfig(bytesOf(sent));
    EXPECT_EQ(result.state, FieldProjects::ExternalInfoConfig::Stored);
    // A part that was not sent is passed over and does not count as a failure. This differs from
    // storeEmbeddedParts(), which stops at the first missing part.
    EXPECT_TRUE(result.partsStored);
    EXPECT_EQ(settingsFiles(),
        (QStringList { QStringLiteral("attrDef/ExternalMsrInfoTemplate.tqad"),
            QStringLiteral("config/ExternalInfoConfig.iconf") }));
    const std::unique_ptr<Tqn::InfoConfig> kept(
        Tqn::InfoConfig::loadFile(settingsFile(QStringLiteral("config/ExternalInfoConfig.iconf"))));
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->projectTemplateName(), nullptr);
    EXPECT_EQ(QString::fromUtf16(kept->measurementTemplateName()), QStringLiteral("ExternalMsrInfoTemplate"));
    EXPECT_EQ(kept->pdfTemplateName(), nullptr);
}

// Each value stops the writing at another place: creating the folder, replacing the target, or
// creating a file in the folder.
enum class Blocked { ConfigFolderIsAFile, TargetIsAFolder, ReadOnlyFolder };

struct BlockedRow {
    const char* name;
    Blocked how;
};

class UnwritableConfig : public InfoParts, public testing::WithParamInterface<BlockedRow> { };

TEST_P(UnwritableConfig, AConfigurationThatCannotBeWrittenStoresNoPart)
{
    const QString config = settingsFile(QStringLiteral("config"));
    switch (GetParam().how) {
    case Blocked::ConfigFolderIsAFile:
        // A plain file takes the folder's name, so no configuration file can be created below it.
        write(QStringLiteral("config"), "not a folder");
        break;
    case Blocked::TargetIsAFolder:
        // A folder sits where the configuration file should go, so writing fails although the
        // folder above it is writable.
        ASSERT_TRUE(QDir().mkpath(settingsFile(QStringLiteral("config/ExternalInfoConfig.iconf"))));
        break;
    case Blocked::ReadOnlyFolder:
        ASSERT_TRUE(QDir().mkpath(config));
        ASSERT_TRUE(QFile::setPermissions(config, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
        // The superuser can write in spite of the permissions, so the case cannot be produced; the
        // rights are restored before skipping.
        if (QFileInfo(config).isWritable()) {
            (void)QFile::setPermissions(
                config, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
            GTEST_SKIP() << "this user writes into read-only folders";
        }
        break;
    }
    // Taken after the blocking step, because that step may itself leave a file: in the first case
    // the list already holds "config".
    const QStringList before = settingsFiles();
    std::unique_ptr<Tqn::InfoConfig> sent = peerConfig(u"Shop");
    // The parts' own folders are not blocked, so they would appear if they were written before the
    // configuration or in spite of its failure. The permissions are given back right afterwards so
    // that the temporary folder can be removed.
    const FieldProjects::ExternalInfoConfigResult result = FieldProjects::storeExternalInfoConfig(bytesOf(*sent));
    (void)QFile::setPermissions(config, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    EXPECT_EQ(result.state, FieldProjects::ExternalInfoConfig::NotStored);
    EXPECT_FALSE(result.partsStored);
    EXPECT_EQ(settingsFiles(), before) << "no part, no half-written file, no temporary";
}

INSTANTIATE_TEST_SUITE_P(Rows, UnwritableConfig,
    testing::Values(BlockedRow { "ConfigFolderIsAFile", Blocked::ConfigFolderIsAFile },
        BlockedRow { "TargetIsAFolder", Blocked::TargetIsAFolder },
        BlockedRow { "ReadOnlyFolder", Blocked::ReadOnlyFolder }),
    [](const testing::TestParamInfo<BlockedRow>& row) { return std::string(row.param.name); });

TEST_F(InfoParts, BytesThatAreNoConfigurationChangeNothing)
{
    std::unique_ptr<Tqn::InfoConfig> sent = peerConfig(u"Shop");
    const QByteArray good = bytesOf(*sent);
    TqnSD::MsrAttrDefList other = fields(u"A", u"B");
    TqnSD::MsrDataDef types;
    // A well-formed saved object of another type, so the reader has to check what the object is
    // and not only that it can be read.
    const QByteArray anotherObject = Ulv::saveMainBytes(types, other, nullptr).value_or(QByteArray());
    // Nothing at all, plain text, a configuration cut in half, and a foreign object. Each must be
    // refused before the first file is written, so the folder stays empty through the whole loop.
    for (const QByteArray& bytes : { QByteArray(), QByteArray("junk"), good.left(good.size() / 2), anotherObject }) {
        const FieldProjects::ExternalInfoConfigResult result = FieldProjects::storeExternalInfoConfig(bytes);
        EXPECT_EQ(result.state, FieldProjects::ExternalInfoConfig::Unreadable) << bytes.size();
        EXPECT_TRUE(settingsFiles().isEmpty()) << bytes.size();
    }
}

TEST_F(InfoParts, PartsStopAtTheFirstMissingOne)
{
    Tqn::InfoConfig config;
    // storeEmbeddedParts() files the parts under the configuration's own names, not under the
    // fixed names of a hand-over, hence Shop.tqad below.
    config.setProjectTemplateName(u"Shop");
    config.setMeasurementTemplateName(u"Shop");
    config.setPdfTemplateName(u"Shop");
    config.setProjectTemplate(fields(u"Room", u"Floor"));
    // Present and valid, but its turn comes after the measurement template, which is named and
    // missing. It must therefore not be stored, while the project template before it stays on
    // disk.
    config.setPdfTemplate(reportTemplate());
    EXPECT_FALSE(FieldProjects::storeEmbeddedParts(nullptr, config));
    EXPECT_EQ(settingsFiles(), QStringList { QStringLiteral("attrDef/Shop.tqad") });
    EXPECT_TRUE(texts.isEmpty());
}

// The bytes and the file name vary independently: the bytes decide whether there is a picture, the
// name's extension which format is written.
struct LogoRow {
    const char* name;
    QByteArray bytes;
    const char16_t* fileName;
    bool stored;
};

class Logos : public InfoParts, public testing::WithParamInterface<LogoRow> { };

TEST_P(Logos, OnlyARealPictureIsKeptInTheFormatItsNameSays)
{
    const LogoRow& row = GetParam();
    const Tqn::LogoData data = logo(row.bytes);
    // No page is given, so a refusal is seen only in the result.
    EXPECT_EQ(FieldProjects::storeEmbeddedLogo(nullptr, &data, QString::fromUtf16(row.fileName)), row.stored);
    const QStringList files = settingsFiles();
    // A refused logo must leave no file behind, not even an empty one.
    EXPECT_EQ(files.size(), row.stored ? 1 : 0);
    if (row.stored) {
        QImage image;
        ASSERT_TRUE(image.loadFromData(read(files.front())));
        // The size is enough to show that the file decodes to the picture that was sent.
        EXPECT_EQ(image.size(), QSize(4, 3));
    }
}

// "NotAPicture" begins like a PNG but does not decode, so looking at the first bytes is not
// enough. The last three rows carry a good picture and are refused for the name alone: no
// extension, one that is no image format, and a path.
INSTANTIATE_TEST_SUITE_P(Rows, Logos,
    testing::Values(LogoRow { "PngAsPng", encoded(picture(), "PNG"), u"logo.png", true },
        LogoRow { "PngAsBmp", encoded(picture(), "PNG"), u"logo.bmp", true },
        LogoRow { "NotAPicture", QByteArray("\x89PNG not really", 15), u"logo.png", false },
        LogoRow { "NoBytes", QByteArray(), u"logo.png", false },
        LogoRow { "NoExtension", encoded(picture(), "PNG"), u"logo", false },
        LogoRow { "UnknownExtension", encoded(picture(), "PNG"), u"logo.exe", false },
        LogoRow { "PathName", encoded(picture(), "PNG"), u"../logo.png", false }),
    [](const testing::TestParamInfo<LogoRow>& row) { return std::string(row.param.name); });

// The information settings page asks before replacing and says what failed.
class PageParts : public InfoParts {
protected:
    // Takes the place of running a message box: its title and text are recorded and the code is
    // returned as the user's answer, so no test waits for a click. Calling it again replaces the
    // earlier answer.
    void answer(int code)
    {
        Kit::MsgBox::setExecHook([this, code](Kit::MsgBox& box) {
            titles << box.windowTitle();
            texts << box.textLabel->text();
            return code;
        });
    }
    // Passed as the page in place of null, which is what makes the store functions ask and report.
    QWidget m_page;
};

TEST_F(PageParts, AnExistingTemplateIsReplacedOnlyWhenTheUserSaysYes)
{
    const TqnSD::MsrAttrDefList sent = fields(u"Room", u"Floor");
    // Not a valid template on purpose: the question depends on the file being there, and the exact
    // bytes show later whether it was kept.
    write(QStringLiteral("attrDef/Shop.tqad"), "old");
    answer(Kit::MsgBox::No);
    // The last argument picks the wording, true for a project template and false for a measurement
    // template. The return value says whether the import may go on, not whether a file was
    // written, so No gives true.
    EXPECT_TRUE(FieldProjects::storeEmbeddedTemplate(&m_page, &sent, QStringLiteral("Shop"), true))
        << "No keeps the stored one and the import goes on";
    EXPECT_EQ(read(QStringLiteral("attrDef/Shop.tqad")), QByteArray("old"));
    ASSERT_EQ(texts.size(), 1);
    EXPECT_EQ(titles.front(), QStringLiteral("Import Template"));
    EXPECT_EQ(texts.front(), QStringLiteral("A Project Template with the name\n\"Shop\" already exists.\nReplace it?"));

    answer(Kit::MsgBox::Yes);
    // Uses the same name and so the same file as before, since both kinds of template lie in
    // attrDef; only the question's wording changes.
    EXPECT_TRUE(FieldProjects::storeEmbeddedTemplate(&m_page, &sent, QStringLiteral("Shop"), false));
    const std::unique_ptr<TqnSD::MsrAttrDefList> stored
        = FieldProjects::loadInfoTemplate(settingsFile(QStringLiteral("attrDef/Shop.tqad")));
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(persisted(*stored), persisted(sent));
    EXPECT_EQ(
        texts.last(), QStringLiteral("A Measurement Template with the name\n\"Shop\" already exists.\nReplace it?"));
}

struct FailureRow {
    const char* name;
    // 0 project template, 1 report template, 2 logo
    int part;
    // When false, a null part is passed, as for a configuration that does not carry it.
    bool present;
    const char* fileName;
    const char* title;
    const char* text;
};

class PageFailures : public PageParts, public testing::WithParamInterface<FailureRow> { };

TEST_P(PageFailures, AFailedPartIsReportedOverThePage)
{
    const FailureRow& row = GetParam();
    answer(Kit::MsgBox::Ok);
    const TqnSD::MsrAttrDefList definitions = fields(u"Room", u"Floor");
    const Tqn::PdfTemplate report = reportTemplate();
    // These bytes are no picture, so the logo fails even in the row where it is present.
    const Tqn::LogoData image = logo(QByteArray("no picture"));
    const QString name = QString::fromLatin1(row.fileName);
    // Starts as true so that the false expected below can come only from the store function.
    bool stored = true;
    switch (row.part) {
    case 0:
        stored = FieldProjects::storeEmbeddedTemplate(&m_page, row.present ? &definitions : nullptr, name, true);
        break;
    case 1:
        stored = FieldProjects::storeEmbeddedPdfTemplate(&m_page, row.present ? &report : nullptr, name);
        break;
    default:
        stored = FieldProjects::storeEmbeddedLogo(&m_page, row.present ? &image : nullptr, name);
        break;
    }
    EXPECT_FALSE(stored);
    // Exactly one box: a missing part is reported at once, without a question about replacing.
    // Being fatal, the check also guards the front() calls.
    ASSERT_EQ(texts.size(), 1);
    EXPECT_EQ(titles.front(), QString::fromLatin1(row.title));
    EXPECT_EQ(texts.front(), QString::fromUtf8(row.text));
    EXPECT_TRUE(settingsFiles().isEmpty());
}

// A missing part and an unusable name give the same message for the same kind of part. The title
// depends on the kind too: both templates use "Import Template", the logo has its own.
INSTANTIATE_TEST_SUITE_P(Rows, PageFailures,
    testing::Values(FailureRow { "NoProjectTemplate", 0, false, "Shop", "Import Template",
                        "Could not import the Project Template." },
        FailureRow {
            "TemplateNameWithAPath", 0, true, "../Shop", "Import Template", "Could not import the Project Template." },
        FailureRow { "NoReportTemplate", 1, false, "Shop", "Import Template", "Could not import the Pdf Template." },
        FailureRow {
            "ReportTemplateWithoutName", 1, true, "", "Import Template", "Could not import the Pdf Template." },
        FailureRow { "NoLogo", 2, false, "logo.png", "Import Logo", "Could not import the Logo." },
        FailureRow { "LogoNotAPicture", 2, true, "logo.png", "Import Logo", "Could not import the Logo." }),
    [](const testing::TestParamInfo<FailureRow>& row) { return std::string(row.param.name); });

TEST_F(PageParts, AWriteProtectedTemplateStaysAndTheUserLearnsWhy)
{
    write(QStringLiteral("pdfDef/Shop.pdfTmpl"), "old");
    // On Unix a file's own permissions do not prevent its removal from a writable folder, so the
    // refusal has to come from looking at the file and not from a failed removal.
    ASSERT_TRUE(QFile::setPermissions(settingsFile(QStringLiteral("pdfDef/Shop.pdfTmpl")), QFileDevice::ReadOwner));
    answer(Kit::MsgBox::Yes);
    const Tqn::PdfTemplate report = reportTemplate();
    EXPECT_FALSE(FieldProjects::storeEmbeddedPdfTemplate(&m_page, &report, QStringLiteral("Shop")));
    EXPECT_EQ(read(QStringLiteral("pdfDef/Shop.pdfTmpl")), QByteArray("old"));
    // The first box is the question about replacing, answered with Yes; the second gives the
    // reason why that was not possible.
    ASSERT_EQ(texts.size(), 2);
    EXPECT_EQ(titles.last(), QStringLiteral("Import Failed"));
    EXPECT_EQ(
        texts.last(), QStringLiteral("Cannot remove the current Pdf Template.\nReason: The file is write protected."));
    // Without a page the result is the same failure, but neither the question nor the reason is
    // shown.
    EXPECT_FALSE(FieldProjects::storeEmbeddedPdfTemplate(nullptr, &report, QStringLiteral("Shop")));
    EXPECT_EQ(texts.size(), 2) << "nothing shown without a page";
}

} // namespace info_config_parts_test
} // namespace
