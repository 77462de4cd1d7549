// Slab pictures exported from a real slab folder: the size rules, the names made safe for a
// folder, the pictures compared with their photographs by PIL, and the questions of the job
// answered in the message boxes over the wait dialog (Yes to All, No to All, Skip, Abort, and
// Retry after a failed encoding).

#include "workshop/slabs/SlabOutputJobs.h"
#include "workshop/slabs/SlabOutputRuns.h"

#include "testsupport/ModalAnswer.h"
#include "testsupport/TestSupport.h"
#include "workshop/slabs/tests/SlabListTestSupport.h"

#include <QtCore/QBuffer>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtGui/QPainter>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
namespace slab_image_export_test {

using namespace SlabInventoryModule;
using SlabDatabaseTesting::namedSlab;

// A slab of w by h millimetres and the picture size in pixels expected for it.
struct SizeCase {
    const char* name;
    // With the flag set, the second value is the scale in millimetres per pixel; with it clear,
    // the last two are the box the picture must fit into.
    ImageSize size;
    double w;
    double h;
    int64_t width;
    int64_t height;
};

class ImageSizes : public ::testing::TestWithParam<SizeCase> { };

TEST_P(ImageSizes, FitTheBox)
{
    const SizeCase& c = GetParam();
    const std::array<int64_t, 2> pixels = c.size.pixels(c.w, c.h);
    EXPECT_EQ(pixels[0], c.width);
    EXPECT_EQ(pixels[1], c.height);
}

// In the box the smaller factor decides: 1920 / 3000 = 0.64 and 1080 / 2000 = 0.54, so 3000 x 2000
// becomes 1620 x 1080. At a fixed scale of 2, 3001 gives 1500.5 and rounds up to 1501. A slab
// without extent gives 0 x 0 and no division by zero.
INSTANTIATE_TEST_SUITE_P(Cases, ImageSizes,
    ::testing::Values(SizeCase { "FixedSizeKeepsTheAspect", { false, 1, 1920, 1080 }, 3000, 2000, 1620, 1080 },
        SizeCase { "FixedSizeOfATallSlab", { false, 1, 1920, 1080 }, 1000, 3000, 360, 1080 },
        SizeCase { "FixedScale", { true, 2, 0, 0 }, 3000, 2000, 1500, 1000 },
        SizeCase { "HalvesRoundUp", { true, 2, 0, 0 }, 3001, 1999, 1501, 1000 },
        SizeCase { "NoBoxNoPicture", { false, 1, 1920, 1080 }, 0, 0, 0, 0 }),
    [](const ::testing::TestParamInfo<SizeCase>& row) { return std::string(row.param.name); });

struct NameCase {
    const char* name;
    QString slab;
    QString expected;
};

class ImageFileNames : public ::testing::TestWithParam<NameCase> { };

TEST_P(ImageFileNames, StayInsideTheFolder)
{
    const QString made = slabImageFileName(GetParam().slab, 7, QStringLiteral(".png"));
    EXPECT_EQ(made, GetParam().expected);
    // A separator or a parent step left in the name would give a different parent folder here,
    // even if the expected text had been written wrongly.
    EXPECT_EQ(QFileInfo(QDir(QStringLiteral("/out")).absoluteFilePath(made)).absolutePath(), QStringLiteral("/out"));
}

// Each unsuitable character becomes one underscore, and the number follows after another: nine
// forbidden signs give ten underscores before the 7. Only a leading dot is replaced, so "../x"
// keeps its second dot and becomes "_._x". An empty name still yields a file name, thanks to the
// number.
INSTANTIATE_TEST_SUITE_P(Cases, ImageFileNames,
    ::testing::Values(NameCase { "Slash", QStringLiteral("A/B 1"), QStringLiteral("A_B 1_7.png") },
        NameCase { "ColonAndQuestionMark", QStringLiteral("c:x?"), QStringLiteral("c_x__7.png") },
        NameCase { "EveryForbiddenSign", QStringLiteral("\\/:*?\"<>|"), QStringLiteral("__________7.png") },
        NameCase { "ControlCharacters", QStringLiteral("a\nb\tc") + QChar(0x7F), QStringLiteral("a_b_c__7.png") },
        NameCase { "LeadingDotsCannotClimb", QStringLiteral("../x"), QStringLiteral("_._x_7.png") },
        NameCase { "HiddenName", QStringLiteral(".slab"), QStringLiteral("_slab_7.png") },
        NameCase { "Empty", QString(), QStringLiteral("_7.png") }),
    [](const ::testing::TestParamInfo<NameCase>& row) { return std::string(row.param.name); });

// Four quadrants of different colours: a picture shown mirrored or upside down differs.
QImage quadrants(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    QPainter p(&image);
    p.fillRect(0, 0, width / 2, height / 2, QColor(220, 30, 30));
    // Subtracting the left half, and not halving again, gives the extra column of an odd width to
    // this side, so no pixel stays unpainted.
    p.fillRect(width / 2, 0, width - width / 2, height / 2, QColor(30, 200, 30));
    p.fillRect(0, height / 2, width / 2, height - height / 2, QColor(30, 30, 220));
    p.fillRect(width / 2, height / 2, width - width / 2, height - height / 2, QColor(240, 240, 40));
    return image;
}

class SlabImageExport : public SlabListTesting::FolderWithDatabase {
protected:
    // A slab of 3000 x 2000 mm whose photograph of 300 x 200 pixels covers it upright.
    Tqn::LibraryId addWithPicture(const std::string& name)
    {
        Tqn::Slab slab = namedSlab(name);
        QTransform t;
        // Maps pixels to millimetres, scaling first and then moving: pixel (0, 0) goes to (0,
        // 2000), the upper left corner, and (300, 200) to (3000, 0). The negative scale turns the
        // downward pixel rows into the slab's upward y.
        t.translate(0, 2000);
        t.scale(10, -10);
        slab.image = Tqn::PatternContour(slab.contour, nullptr, t, false);
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        // PNG keeps the colours exactly, so any difference found later comes from the export and
        // not from the stored photograph.
        picture.save(&buffer, "PNG");
        return database->createSlab(slab, { 1, 0, 0 }, png);
    }
    // The defaults shared by the export tests. The request refers back to this fixture for reading
    // photographs, so it must not outlive the test.
    ImageExportRequest request(ImageSize size, const QString& suffix = QStringLiteral(".png"))
    {
        ImageExportRequest r;
        r.cachePath = database->cachePath();
        r.folder = folder();
        r.suffix = suffix;
        r.size = size;
        r.readImage = [this](int32_t number) { return database->readImageFile(number); };
        return r;
    }
    QString folder() const { return QString::fromStdString(out.path().string()); }
    QString file(const QString& name) const { return QDir(folder()).absoluteFilePath(name); }
    // Hidden files are listed too, so an unexpected leftover with a leading dot would fail the
    // comparison.
    QStringList files() const { return QDir(folder()).entryList(QDir::Files | QDir::Hidden, QDir::Name); }

    QImage picture = quadrants(300, 200);
    TqnTest::TempDir out;
};

TEST_F(SlabImageExport, PicturesAreThePhotographsAtTheChosenSize)
{
    const Tqn::LibraryId a = addWithPicture("alpha");
    // Has no photograph: it should give no file but still count in the progress.
    const Tqn::LibraryId plain = database->createSlab(namedSlab("plain"), { 1, 0, 0 }, QByteArray());
    std::atomic<int32_t> state { JobState::kRunning };
    std::vector<int32_t> progress;
    // The slab is 3000 x 2000, so a box of 600 x 600 is limited by the width and gives 600 x 400.
    exportSlabImages(request({ false, 1, 600, 600 }), state, {}, [&](int32_t done) { progress.push_back(done); });
    EXPECT_EQ(state.load(), JobState::kRunning) << "the job leaves the outcome to its runner";
    // One step for each slab, including the one that yields no picture.
    EXPECT_EQ(progress, (std::vector<int32_t> { 1, 2 }));
    const QString name = QStringLiteral("alpha_%1.png").arg(a.item);
    EXPECT_EQ(files(), QStringList { name }) << "a slab without a photograph gives no file";
    (void)plain;
    // Written only after the folder listing was checked, because it goes into the same folder as
    // the exported pictures.
    const std::filesystem::path reference = out.path() / "reference.png";
    picture.save(QString::fromStdString(reference.string()));
    EXPECT_TRUE(TqnTest::pythonCheck(TqnTest::sourceRoot() / "workshop/slabs/tests/slab_image_check.py",
        { file(name).toStdString(), reference.string(), "600", "400" }));

    // At 20 mm per pixel the slab gives 150 x 100. The empty progress callback shows that the job
    // can run without one.
    exportSlabImages(request({ true, 20, 0, 0 }, QStringLiteral(".jpg")), state, {}, {});
    EXPECT_TRUE(TqnTest::pythonCheck(TqnTest::sourceRoot() / "workshop/slabs/tests/slab_image_check.py",
        { file(QStringLiteral("alpha_%1.jpg").arg(a.item)).toStdString(), reference.string(), "150", "100" }));
}

TEST_F(SlabImageExport, APictureTooLargeIsSkippedWithAMessageNamingIt)
{
    addWithPicture("huge");
    addWithPicture("also");
    std::atomic<int32_t> state { JobState::kRunning };
    QStringList messages;
    ImageExportQuestions questions;
    questions.skipped = [&](const QString& message) { messages << message; };
    // At 0.01 mm per pixel the picture would be 300000 x 200000 pixels, which the job refuses.
    // Both slabs are reported, so the first refusal does not end the run.
    exportSlabImages(request({ true, 0.01, 0, 0 }), state, questions, {});
    EXPECT_TRUE(files().isEmpty());
    ASSERT_EQ(messages.size(), 2);
    EXPECT_TRUE(messages.front().contains(QStringLiteral("\"huge\""))) << messages.front().toStdString();
}

// Answers every question of the run with the button of that text, noting the file asked about.
void answerEach(const std::vector<QString>& buttons, QStringList& asked, size_t at = 0)
{
    if (at >= buttons.size())
        return;
    // The list is captured by value because the handler runs after this call has returned. The
    // record of questions is held by reference and must outlive the run.
    TqnTest::whenModal<QMessageBox>([buttons, &asked, at](QMessageBox* box) {
        asked << box->text();
        // The next answer is set up before the click, since the click lets the job go on and the
        // next box may open at once.
        answerEach(buttons, asked, at + 1);
        for (QAbstractButton* b : box->buttons())
            if (b->text().remove(u'&') == buttons[at]) {
                // The mnemonic sign is removed from a copy of the text, so the button itself is
                // unchanged. Nothing more is done with the box after the click.
                b->click();
                return;
            }
        ADD_FAILURE() << "no button " << buttons[at].toStdString() << " in " << box->text().toStdString();
    });
}

// One run over four slabs: the answers given in turn, and what should be on disk afterwards.
struct QuestionCase {
    const char* name;
    std::vector<QString> answers;
    // Number of boxes that should have appeared; a question too many or too few fails even if the
    // files come out right.
    int questions;
    int32_t state;
    std::vector<bool> rewritten; // of the three old files, in name order
    // Whether the fourth slab, which has no old file, got its picture.
    bool newFileWritten;
};

class ImageExportQuestionsOverTheWaitDialog : public SlabImageExport,
                                              public ::testing::WithParamInterface<QuestionCase> { };

TEST_P(ImageExportQuestionsOverTheWaitDialog, DecideWhatIsWritten)
{
    const QuestionCase& c = GetParam();
    std::vector<Tqn::LibraryId> ids;
    for (const char* name : { "a", "b", "c", "d" })
        ids.push_back(addWithPicture(name));
    const QByteArray old("old picture");
    // Only a, b and c get an old file. Slab d has none, so nothing is asked about it and it shows
    // whether the run got to its end.
    for (int i = 0; i < 3; ++i) {
        QFile f(file(QStringLiteral("%1_%2.png").arg(QChar(u'a' + i)).arg(ids[size_t(i)].item)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(old);
    }
    QStringList asked;
    // Must come before the export, which returns only when the job is over; by then the boxes
    // would have been waiting for an answer.
    answerEach(c.answers, asked);
    QWidget parent;
    const int32_t state = runImageExport(&parent, QStringLiteral("Export Slab Images"), request({ true, 20, 0, 0 }), 4);
    EXPECT_EQ(state, c.state);
    EXPECT_EQ(asked.size(), c.questions) << asked.join(u'|').toStdString();
    std::vector<bool> rewritten;
    for (int i = 0; i < 3; ++i) {
        QFile f(file(QStringLiteral("%1_%2.png").arg(QChar(u'a' + i)).arg(ids[size_t(i)].item)));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        // Any content other than the old bytes counts as rewritten; whether the picture is right
        // is checked in the other tests.
        rewritten.push_back(f.readAll() != old);
    }
    EXPECT_EQ(rewritten, c.rewritten);
    EXPECT_EQ(QFileInfo::exists(file(QStringLiteral("d_%1.png").arg(ids[3].item))), c.newFileWritten);
    // With no question recorded, front() would have nothing to return; the count above has already
    // failed by then.
    if (!asked.isEmpty()) {
        EXPECT_EQ(asked.front(), QStringLiteral("Do you want to overwrite \"a_%1.png\"?").arg(ids[0].item));
    }
}

// "No to All" covers old files only, so d is still written. With "Yes" then "Abort", a is already
// replaced when the question about b stops the run: b and c keep their old bytes, d is missing and
// the state is kFailed. The other cases end with kRunning, even when files were declined.
INSTANTIATE_TEST_SUITE_P(Cases, ImageExportQuestionsOverTheWaitDialog,
    ::testing::Values(QuestionCase { "YesToAllAsksOnce", { QStringLiteral("Yes to All") }, 1, JobState::kRunning,
                          { true, true, true }, true },
        QuestionCase { "NoToAllSkipsEveryOldFileButWritesNewOnes", { QStringLiteral("No to All") }, 1,
            JobState::kRunning, { false, false, false }, true },
        QuestionCase { "YesNoYes", { QStringLiteral("Yes"), QStringLiteral("No"), QStringLiteral("Yes") }, 3,
            JobState::kRunning, { true, false, true }, true },
        QuestionCase { "AbortStopsAtOnce", { QStringLiteral("Yes"), QStringLiteral("Abort") }, 2, JobState::kFailed,
            { true, false, false }, false }),
    [](const ::testing::TestParamInfo<QuestionCase>& row) { return std::string(row.param.name); });

TEST_F(SlabImageExport, AFileThatCannotBeWrittenIsRetriedOrSkipped)
{
    const Tqn::LibraryId a = addWithPicture("a");
    const Tqn::LibraryId b = addWithPicture("b");
    // A folder in the picture's place: the export can neither replace nor remove it.
    ASSERT_TRUE(QDir(folder()).mkdir(QStringLiteral("a_%1.png").arg(a.item)));
    QStringList asked;
    // The folder makes the name look taken, so the overwrite question comes first. After "Yes" the
    // write fails, "Retry" meets the same folder and fails again, and "Skip" goes on to slab b.
    answerEach({ QStringLiteral("Yes"), QStringLiteral("Retry"), QStringLiteral("Skip") }, asked);
    QWidget parent;
    const int32_t state = runImageExport(&parent, QStringLiteral("Export"), request({ true, 20, 0, 0 }), 2);
    // A skipped file does not make the run a failure.
    EXPECT_EQ(state, JobState::kRunning);
    // Stops here on a wrong count, because the questions are read by index next.
    ASSERT_EQ(asked.size(), 3);
    EXPECT_EQ(asked[1], QStringLiteral("Cannot write file \"a_%1.png\".\nRetry?").arg(a.item));
    EXPECT_EQ(asked[2], asked[1]) << "a retry that fails again asks again";
    EXPECT_TRUE(QFileInfo(file(QStringLiteral("b_%1.png").arg(b.item))).isFile()) << "the next slab is written";
}

TEST_F(SlabImageExport, RetryAfterAFailedEncodingEncodesAgainAndWrites)
{
    const Tqn::LibraryId a = addWithPicture("a");
    // At 10 mm per pixel the export has the photograph's own 300 x 200 pixels.
    ImageExportRequest r = request({ true, 10, 0, 0 });
    int encodings = 0;
    // The first encoding fails (the encoder out of memory, say), the second works.
    r.encode = [&encodings](const QImage& image, const char* format, QByteArray& bytes) {
        // On the first call the comparison is false, so the real encoder is not run and the bytes
        // stay untouched.
        return ++encodings > 1 && encodeSlabImage(image, format, bytes);
    };
    QStringList asked;
    // A single answer is enough: no file of that name exists yet, so no overwrite question comes
    // before the failure.
    answerEach({ QStringLiteral("Retry") }, asked);
    QWidget parent;
    const int32_t state = runImageExport(&parent, QStringLiteral("Export"), r, 1);
    EXPECT_EQ(state, JobState::kRunning) << "the job ran to its end";
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked[0], QStringLiteral("Cannot write file \"a_%1.png\".\nRetry?").arg(a.item));
    // A retry must go back to the encoding. Repeating only the write would have no encoded picture
    // to store, and the count would stay at one.
    EXPECT_EQ(encodings, 2);
    const std::filesystem::path reference = out.path() / "reference.png";
    picture.save(QString::fromStdString(reference.string()));
    // Success in the state and the count is not enough; the file is also compared with the
    // photograph, so a bad picture written by the retry would show.
    EXPECT_TRUE(TqnTest::pythonCheck(TqnTest::sourceRoot() / "workshop/slabs/tests/slab_image_check.py",
        { file(QStringLiteral("a_%1.png").arg(a.item)).toStdString(), reference.string(), "300", "200" }));
}

} // namespace slab_image_export_test
} // namespace
