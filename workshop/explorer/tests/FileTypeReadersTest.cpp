/*
 * Tests the functions that turn a file into a preview and a list of properties, both directly and
 * through the process-wide list of readers. Files are built in a temporary folder or taken from
 * the test data, read, and compared with what went in. Shortened copies and files of another kind
 * show what a reader refuses. A test that registers readers must empty the list again, since later
 * tests in the process share it.
 */
#include "workshop/explorer/FileTypeReaders.h"

#include "ExplorerTestSupport.h"
#include "measurement/MsrAttrDef.h"
#include "measurement/MsrAttrList.h"
#include "measurement/MsrDataModel.h"
#include "measurement/MsrFile.h"
#include "workshop/core/measurement/MeasurementInfo.h"
#include "workshop/explorer/PropertyFiles.h"

#include <QtCore/QBuffer>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtGui/QImage>

using namespace ExplorerModule;
using ExplorerTest::qpath;

namespace {
namespace file_type_readers_test {

// A failed read, a read without properties and bytes that cannot be parsed all give an empty list.
// Callers therefore check the read itself, or the expected entries, before they draw anything from
// an empty result.
std::vector<Tqn::Property> propertiesOf(const Tqn::Result<Workshop::FileDetails>& read)
{
    if (!read || read->properties.isEmpty())
        return {};
    auto parsed = propertiesFromBytes(read->properties);
    return parsed ? *parsed : std::vector<Tqn::Property> {};
}

// Copies the first bytes of a file, at most as many as asked for; 0 gives an empty file. Both
// files close on return, so the copy is fully written before a reader opens it. The checks are
// EXPECT because ASSERT needs a function that returns void.
QString copyCut(const QString& from, const QString& to, qint64 keep)
{
    QFile in(from);
    EXPECT_TRUE(in.open(QIODevice::ReadOnly));
    QFile out(to);
    EXPECT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(in.read(keep));
    return to;
}

QString data(const char* name)
{
    return qpath(TqnTest::testData() / name);
}

// The explorer's readers in the process-wide list for as long as it lives.
struct Registered {
    Registered() { registerFileTypeReaders(nullptr, nullptr, nullptr, nullptr); }
    // Runs also when a failed ASSERT leaves the test early, so no reader stays behind for the next
    // test.
    ~Registered() { Workshop::clearFileReaders(); }
};

TEST(FileTypeReaders, MeasurementGivesItsVisibleAttributes)
{
    TqnTest::TempDir dir;
    TqnSD::MsrDataModel model(u"SN1", 0, false);
    TqnSD::MsrAttrDefList defs;
    defs.append(TqnSD::MsrAttrDefString(u"Customer", false));
    defs.append(TqnSD::MsrAttrDefInteger(u"Job", false));
    // The last argument hides the attribute: it gets a value below, yet only two of the three
    // attributes may come back.
    defs.append(TqnSD::MsrAttrDefString(u"Hidden", false, false));
    TqnSD::MsrAttrList attributes(defs);
    ASSERT_TRUE(attributes.set(0, u"Smith"));
    attributes.setInt(1, 42);
    ASSERT_TRUE(attributes.set(2, u"secret"));
    model.setAttrList(attributes);
    const QString path = qpath(dir.path() / "m.tqn8");
    QString error;
    const auto stored1 = TqnSD::storeMsrDataModel(model, path);
    error = stored1.message();
    ASSERT_TRUE(stored1) << error.toStdString();

    const auto read = readMeasurementFile(path);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->preview.size(), QSize(Workshop::kPreviewSize, Workshop::kPreviewSize));
    const auto properties = propertiesOf(read);
    // Must stop the test on a wrong count, because the lines below index both entries.
    ASSERT_EQ(properties.size(), 2u);
    EXPECT_EQ(properties[0].name, "Customer");
    EXPECT_EQ(properties[0].value.text(), "Smith");
    EXPECT_EQ(properties[1].name, "Job");
    EXPECT_EQ(properties[1].value.text(), "42");

    QFile whole(path);
    ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
    const qint64 size = whole.size();
    EXPECT_FALSE(readMeasurementFile(copyCut(path, qpath(dir.path() / "cut.tqn8"), size / 2)));
    EXPECT_FALSE(readMeasurementFile(copyCut(path, qpath(dir.path() / "empty.tqn8"), 0)));
    EXPECT_FALSE(readMeasurementFile(data("polyline.dxf")));
}

TEST(FileTypeReaders, OpeningReadsAndDamagedCopiesAreRefused)
{
    TqnTest::TempDir dir;
    EXPECT_TRUE(readOpeningFile(data("opening.tqno")));
    // The suffix is that of an opening, so the refusal has to come from the content.
    EXPECT_FALSE(readOpeningFile(data("project-not-opening.tqno")));
    EXPECT_FALSE(readOpeningFile(copyCut(data("opening.tqno"), qpath(dir.path() / "cut.tqno"), 40)));
}

TEST(FileTypeReaders, DxfGetsAPreviewAndADamagedOneNone)
{
    const auto read = readDxfFile(data("polyline.dxf"));
    ASSERT_TRUE(read);
    ASSERT_FALSE(read->preview.isNull());
    EXPECT_EQ(read->preview.size(), QSize(kPreviewSize, kPreviewSize));
    // Something was drawn in black on the white preview.
    bool drawn = false;
    // Both loops end at the first dark pixel; one is enough to tell a drawing from a blank
    // preview.
    for (int y = 0; y < read->preview.height() && !drawn; ++y) {
        for (int x = 0; x < read->preview.width() && !drawn; ++x)
            drawn = qGray(read->preview.pixel(x, y)) < 128;
    }
    EXPECT_TRUE(drawn);
    const auto damaged = readDxfFile(data("truncated.dxf"));
    // A damaged drawing may be refused, read without a preview, or shown as far as it could be
    // read. Only a preview of the wrong size fails.
    EXPECT_TRUE(!damaged || damaged->preview.isNull() || damaged->preview.size() == QSize(kPreviewSize, kPreviewSize));
}

// Loose lines, in no end-to-end order: a 10 x 5 rectangle at the origin and a line from (100, 100)
// to (120, 100). Each is drawn where it lies, as it lies, none joined to the one before.
TEST(FileTypeReaders, DxfLinesApartAreDrawnWhereTheyLie)
{
    const auto read = readDxfFile(data("lines-apart.dxf"));
    ASSERT_TRUE(read);
    ASSERT_EQ(read->preview.size(), QSize(kPreviewSize, kPreviewSize));
    const QImage& image = read->preview;
    // The ink of the upper and of the lower half of the picture.
    QRect upper;
    QRect lower;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qGray(image.pixel(x, y)) >= 160)
                continue;
            // Image rows count downwards, so the line at y = 100 lands in the upper half and the
            // rectangle at the origin in the lower one.
            QRect& box = y < kPreviewSize / 2 ? upper : lower;
            // A default QRect is null and united() then returns the other rectangle, so the first
            // dark pixel starts the box and later ones widen it.
            box = box.united(QRect(x, y, 1, 1));
        }
    }
    // The line apart: level, 20 units long at the top right.
    ASSERT_FALSE(upper.isEmpty());
    EXPECT_LE(upper.height(), 3);
    // The drawing is 120 units wide. Without a margin the line takes 20/120, a sixth of the width,
    // and starts at 100/120, five sixths across; the limits of an eighth and three quarters leave
    // room for a margin.
    EXPECT_GT(upper.width(), kPreviewSize / 8);
    EXPECT_GT(upper.left(), kPreviewSize * 3 / 4);
    // The rectangle at the bottom left, twice as wide as high (within the pen's width).
    ASSERT_FALSE(lower.isEmpty());
    // The rectangle ends at 10/120, a twelfth of the width, well inside the quarter allowed.
    EXPECT_LT(lower.right(), kPreviewSize / 4);
    EXPECT_GT(lower.bottom(), kPreviewSize * 3 / 4);
    // A pen p pixels wide adds p to both sides: 2h + p against 2(h + p) differ by p, so 3 allows
    // for a pen of up to 3 pixels.
    EXPECT_NEAR(lower.width(), 2 * lower.height(), 3);
}

TEST(FileTypeReaders, ImagesArePreviewedScaledAndDamagedOnesGetNone)
{
    TqnTest::TempDir dir;
    QImage big(1000, 500, QImage::Format_RGB32);
    big.fill(Qt::blue);
    const QString png = qpath(dir.path() / "photo.PNG");
    ASSERT_TRUE(big.save(png, "PNG"));
    const auto read = readImageFile(png);
    ASSERT_TRUE(read);
    // The longer side is fitted and the ratio kept: 1000 x 500 becomes the full preview size by
    // half of it.
    EXPECT_EQ(read->preview.size(), QSize(kPreviewSize, kPreviewSize / 2));

    // A header that announces 60000 x 60000 pixels is never decoded.
    QByteArray header;
    {
        // A real 1 x 1 picture is the base, so that everything but the announced size is genuine
        // PNG data.
        QImage tiny(1, 1, QImage::Format_RGB32);
        QBuffer buffer(&header);
        buffer.open(QIODevice::WriteOnly);
        tiny.save(&buffer, "PNG");
    }
    // IHDR width and height sit at bytes 16 to 23; the CRC no longer matches either.
    const char huge[8] = { 0, 0, char(0xEA), 0x60, 0, 0, char(0xEA), 0x60 };
    // The size is stored highest byte first: 0xEA60 is 234 * 256 + 96 = 60000. Eight bytes replace
    // eight, so the rest keeps its place, and the length is given because the first byte is a
    // zero, which would otherwise end the text.
    header.replace(16, 8, QByteArray(huge, 8));
    const QString bomb = qpath(dir.path() / "bomb.png");
    TqnTest::writeFileBytes(dir.path() / "bomb.png", header.constData(), static_cast<size_t>(header.size()));
    EXPECT_TRUE(imagePreview(bomb).isNull());
    // 40 bytes hold the signature and the whole IHDR chunk, 33 bytes together, but no pixels: the
    // size can be read and the picture cannot.
    EXPECT_TRUE(imagePreview(copyCut(png, qpath(dir.path() / "cut.png"), 40)).isNull());
    EXPECT_TRUE(imagePreview(data("polyline.dxf")).isNull());
}

// Gives the same "name: value" form as jobInformationShown(), so that one comparison covers names,
// values and their order.
QStringList shownAsText(const std::vector<Tqn::Property>& properties)
{
    QStringList shown;
    for (const Tqn::Property& p : properties)
        shown << QString::fromStdString(p.name) + QStringLiteral(": ") + QString::fromStdString(p.value.text());
    return shown;
}

enum class InformationKind { InformationFile, ProjectFile };

// One case: the kind selects how the file is written, the file name carries the suffix under test,
// and the name labels the case in the test's output.
struct InformationRow {
    const char* name;
    InformationKind kind;
    const char* fileName;
};

class ProjectInformation : public testing::TestWithParam<InformationRow> { };

// What the measuring device wrote of a job, in its information file or in its project file:
// every shown field with a value, names and values beyond ASCII as they were typed; a copy cut
// short, an empty one or a file of another kind under the name is refused with a reason.
TEST_P(ProjectInformation, GivesEveryShownFieldWithItsValue)
{
    const InformationRow& row = GetParam();
    TqnTest::TempDir dir;
    const QString path = qpath(dir.path() / row.fileName);
    if (row.kind == InformationKind::InformationFile)
        ASSERT_TRUE(TqnSD::MsrAttrList::save(ExplorerTest::jobInformation(), path));
    else
        ASSERT_TRUE(ExplorerTest::writeJobProjectFile(path));
    EXPECT_TRUE(isProjectInformationFile(QString::fromLatin1(row.fileName)));
    const auto read = readProjectInformationFile(path);
    ASSERT_TRUE(read) << read.message().toStdString();
    EXPECT_TRUE(read->preview.isNull());
    // Seven fields are defined and five expected: the one left empty and the hidden one, though it
    // has a value, must both be missing.
    EXPECT_EQ(shownAsText(propertiesOf(read)), ExplorerTest::jobInformationShown());
    Registered reader;
    ASSERT_TRUE(Workshop::fileReaderFor(QString::fromLatin1(row.fileName)));
    // The reader found by file name must give the same properties as the direct call.
    EXPECT_EQ(propertiesOf(Workshop::fileReaderFor(QString::fromLatin1(row.fileName))(path)), propertiesOf(read));

    const qint64 size = QFileInfo(path).size();
    const QString suffix = QFileInfo(path).suffix();
    // Nothing, half, and all but the last byte: a file of 1001 bytes is cut to 0, 500 and 1000.
    // Each round overwrites the same copy, as opening it for writing truncates it.
    for (const qint64 keep : { qint64(0), size / 2, size - 1 }) {
        const auto cut
            = readProjectInformationFile(copyCut(path, qpath(dir.path() / ("cut." + suffix.toStdString())), keep));
        EXPECT_FALSE(cut) << keep;
        EXPECT_FALSE(cut.message().isEmpty()) << keep;
    }
    const QString other = qpath(dir.path() / ("other." + suffix.toStdString()));
    QFile::copy(data("polyline.dxf"), other);
    EXPECT_FALSE(readProjectInformationFile(other));
    EXPECT_FALSE(readProjectInformationFile(qpath(dir.path() / ("missing." + suffix.toStdString()))));
}

// The row's name becomes part of the test's name, where only letters, digits and underscores are
// allowed; a file name with its dot could not serve. The row in capitals checks that the suffix is
// matched in any case.
INSTANTIATE_TEST_SUITE_P(Rows, ProjectInformation,
    testing::Values(InformationRow { "InformationFile", InformationKind::InformationFile, "Müller.tqnattr" },
        InformationRow { "InformationFileInCapitals", InformationKind::InformationFile, "JOB.TQNATTR" },
        InformationRow { "ProjectFile", InformationKind::ProjectFile, "Müller.tqnp" }),
    [](const testing::TestParamInfo<InformationRow>& row) { return std::string(row.param.name); });

TEST(FileTypeReaders, RegistrationCoversTheExplorersSuffixesInAnyCase)
{
    // Starts from an empty list, so that every reader found below comes from this registration.
    Workshop::clearFileReaders();
    registerFileTypeReaders(nullptr, nullptr, nullptr, nullptr);
    for (const char* name : { "a.tqn8", "a.TQNO", "a.jpg", "a.JPEG", "a.png", "a.Dxf", "a.tqnNote", "a.pdf", "a.MSG",
             "a.tqnattr", "a.TQNP" })
        EXPECT_TRUE(Workshop::fileReaderFor(QString::fromLatin1(name))) << name;
    EXPECT_FALSE(Workshop::fileReaderFor(u"a.gif"));
    Workshop::clearFileReaders();
}

} // namespace file_type_readers_test
} // namespace
