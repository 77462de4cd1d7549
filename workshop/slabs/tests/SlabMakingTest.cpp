// The slab stock page making and changing slabs over a shared slab folder: a slab from its
// dimensions (the typed size its working area and area), a refusal that reopens the wizard as
// the user left it, slabs read back by another workstation (a 40-megapixel scan with its
// picture), clones that share their source's picture (and a mirror mirrored back), defects
// drawn and stored, edits refused while another workstation holds the slab, the handlers
// without a slab list, the leftovers of a nesting file turned into slabs, and clones and
// leftovers confirmed after the slab folder changed, which are not created.

#include "workshop/slabs/SlabInventoryFrame.h"

#include "SlabListTestSupport.h"
#include "SlabWizardUser.h"
#include "base/text/Units.h"
#include "base/text/ValueFormatter.h"
#include "sketch/Sketch.h"
#include "sketch/SketchContour.h"
#include "testsupport/ModalAnswer.h"
#include "testsupport/PermissionsBind.h"
#include "testsupport/SmallDisk.h"
#include "widgets/forms/FieldsWidget.h"
#include "workshop/explorer/BrowseWidgets.h"
#include "workshop/explorer/ExplorerRoots.h"
#include "workshop/nesting/model/Nesting.h"
#include "workshop/nesting/model/NestingFile.h"
#include "workshop/nesting/model/SawLayouts.h"
#include "workshop/slabs/SlabCloneDialogs.h"
#include "workshop/slabs/SlabLeftoverDialog.h"
#include "workshop/slabs/SlabListWidget.h"
#include "workshop/slabs/SlabPainter.h"
#include "workshop/slabs/SlabPreview.h"
#include "workshop/slabs/SlabPropertyEditing.h"
#include "workshop/slabs/creator/BrowseImageWidget.h"
#include "workshop/slabs/creator/CreateSlabDialog.h"
#include "workshop/slabs/creator/CreateWorkingAreaPage.h"
#include "workshop/slabs/creator/DrawSlabDefectsWidget.h"
#include "workshop/slabs/creator/SetSlabInfoPage.h"
#include "workshop/slabs/creator/SlabCreator.h"
#include "workshop/slabs/creator/SlabImagePages.h"
#include "workshop/slabs/creator/SlabShapePages.h"
#include "workshop/slabs/db/SlabCache.h"
#include "workshop/slabs/db/tests/PeerProcess.h"
#include "workshop/widgets/Shapes2DWidget.h"
#include "workshop/widgets/ViewTestDriver.h"

#include <QtCore/QBuffer>
#include <QtCore/QDir>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QTabWidget>

#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <optional>

namespace {
namespace SlabMakingTest {

using namespace SlabInventoryModule;
using SlabDatabaseTesting::namedSlab;

// Runs the slab stock page through its real dialogs and checks what ends up in the slab folder. A
// dialog holds the calling code in its own event loop, so a test registers an answer with
// whenModal() first, triggers the page's action, and registers answers to further windows from
// inside the first one. Results are read from the page's current slab, the database, the files in
// the folder and a separate reader process. SlabMaking adds the page to the module fixture; the
// fixtures built on it put a small disk under the folder or add leftover sources and nesting
// files. Teardown lifts a blocked folder before it removes page and module.
QByteArray jpegOf(int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG");
    return bytes;
}

// A closed outline through the four corners, starting at the first pair of coordinates. The values
// are neither ordered nor checked, which lets the outline test pass infinity and NaN through it.
Tqn::CompositeCurve2D box(double x1, double y1, double x2, double y2)
{
    return Tqn::CompositeCurve2D::polyline(
        std::vector<Tqn::Point2D> { { x1, y1 }, { x2, y1 }, { x2, y2 }, { x1, y2 } }, true);
}

// A box as a rectangle, for comparing.
QRectF rect(const Tqn::BoundingBox2D& b)
{
    // Qt compares QRectF values approximately, so outlines that went through a file or were
    // mirrored twice may differ by rounding.
    return QRectF(QPointF(b.xmin, b.ymin), QPointF(b.xmax, b.ymax));
}

// Finds the editor by field id, so the test does not depend on the order of the rows. Rows without
// field information are passed over, and a field the page does not have is left out without a
// failure here; it shows later in the stored slab. The field has to be one that is edited in a
// line edit.
void typeField(SetSlabInfoPage& page, int32_t fieldId, const QString& text)
{
    for (const auto& row : page.infoWidget()->fieldsWidget()->rows()) {
        if (row.info && row.info->fieldId == fieldId) {
            auto* edit = qobject_cast<QLineEdit*>(row.widget);
            edit->clear();
            // Key clicks make the line edit emit textEdited, which setText() does not, so code
            // that waits for the user's own typing runs as well.
            QTest::keyClicks(edit, text);
        }
    }
}

// Types into a field of the clone dialog, as the user does.
void typeCloneField(CloneSlabDialog& dialog, int32_t fieldId, const QString& text)
{
    for (const auto& row : dialog.infoWidget()->fieldsWidget()->rows()) {
        if (row.info && row.info->fieldId == fieldId) {
            auto* edit = qobject_cast<QLineEdit*>(row.widget);
            edit->clear();
            QTest::keyClicks(edit, text);
        }
    }
}

// The working area of offset mode, and what the default fields ask for.
void finishWizard(CreateSlabDialog& wizard, const QString& name)
{
    // Steps are counted from the end, so the helper serves wizards whose first steps differ: the
    // working area is the fourth from last and the information page the last.
    wizard.stepsListWidget()->setCurrentRow(wizard.stepCount() - 4);
    // Opening the step may have made a working area already, and that one is kept. Only without
    // one is the slab's outline used.
    if (!wizard.slabCreator()->hasWorkingArea())
        wizard.slabCreator()->setWorkingArea(wizard.slabCreator()->slab().contour.curve(), WorkingAreaSource::kOutline);
    wizard.stepsListWidget()->setCurrentRow(wizard.stepCount() - 1);
    auto& info = *qobject_cast<SetSlabInfoPage*>(wizard.page(wizard.stepCount() - 1));
    typeField(info, Tqn::SlabField::kName, name);
    typeField(info, Tqn::SlabField::kThickness, QStringLiteral("30"));
    typeField(info, Tqn::SlabField::kSlabPrice, QStringLiteral("450"));
    typeField(info, Tqn::SlabField::kAreaPrice, QStringLiteral("75"));
    // The material has a widget of its own beside the field rows, so typeField() does not reach
    // it.
    info.infoWidget()->materialWidget()->setMaterial(QStringLiteral("Marble"), {});
}

// Answers the next message box with OK and keeps its text (and its title).
void readMessage(QString& text, QString* title = nullptr)
{
    // Has to be called before the code that opens the box, since that code returns only once the
    // box is closed. The answer writes through the reference and the pointer later, so both
    // strings must still exist by then.
    TqnTest::whenModal<QMessageBox>([&text, title](QMessageBox* box) {
        text = box->text();
        if (title)
            *title = box->windowTitle();
        box->accept();
    });
}

// The windows that come up over an expected one while it runs: each is noted (its class and
// its text, for a message box) and closed, so that an unexpected question never holds a test.
class OtherWindows {
public:
    explicit OtherWindows(const QWidget* expected)
    {
        // Every 10 ms the timer looks at the topmost modal window. An unexpected dialog runs its
        // own event loop, in which the timer keeps firing, so the watch can close it while the
        // test's own code is held up. If closing one window uncovers another, a later tick deals
        // with that. The expected window is only compared by address.
        QObject::connect(&m_watch, &QTimer::timeout, [this, expected] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal || modal == expected)
                return;
            const auto* box = qobject_cast<QMessageBox*>(modal);
            // A message box is noted by its text, which tells a failed test what was asked; for
            // another window the class name has to do.
            seen << (box ? box->text() : QString::fromLatin1(modal->metaObject()->className()));
            modal->close();
        });
        m_watch.start(10);
    }

    QStringList seen;

private:
    // Declared after the list, so it is destroyed first: the timer and its connection are gone
    // before the strings the lambda writes to.
    QTimer m_watch;
};

// Puts the stock page on top of the module fixture. Its helpers set up what the tests share: a
// folder that refuses new files, a source slab with a picture, and a change to another slab folder
// while a dialog is open. The module must exist before the page, and the page must be gone before
// the module.
class SlabMaking : public SlabListTesting::ModuleOnSharedFolder {
protected:
    void SetUp() override
    {
        SlabListTesting::ModuleOnSharedFolder::SetUp();
        // Only the name is required, so that copies of bare test slabs pass the form.
        SlabFieldsFile definitions = database().beginEditFields();
        std::vector<SlabField> fields = definitions.fields();
        for (SlabField& field : fields)
            field.isMandatory = field.fieldId == Tqn::SlabField::kName;
        // The definitions are saved before the page is made, so the page and the dialogs opened
        // from it work with the relaxed fields from the start. The object from beginEditFields()
        // is moved back into saveFields(), which ends the edit.
        ASSERT_TRUE(definitions.setFields(std::move(fields)));
        database().saveFields(std::move(definitions));
        frame = std::make_unique<SlabInventoryFrame>();
        frame->resize(1000, 700);
        frame->activate();
        ASSERT_NE(frame->listWidget(), nullptr);
    }
    void TearDown() override
    {
        // A test that stopped at a failed assertion may have left the folder blocked. It is put
        // back first, so that page and module find it in its place while they are taken down.
        unblockFolder();
        frame.reset();
        SlabListTesting::ModuleOnSharedFolder::TearDown();
    }
    // The folder refuses new files: no write permission, or (for the superuser, whom no
    // permission binds) not there for the moment.
    void blockFolder()
    {
        // The effective user decides which way is taken. Both make the creation of a file fail,
        // but for different reasons: permission denied in one case, no such directory in the
        // other. blockedRefusal() makes the same distinction, so the two have to be changed
        // together.
        if (::geteuid() != 0)
            std::filesystem::permissions(
                folder.shared(), std::filesystem::perms::owner_write, std::filesystem::perm_options::remove);
        else
            std::filesystem::rename(folder.shared(), folder.root() / "away");
        // Set last: if changing the folder throws, the flag stays false and unblockFolder() does
        // not try to undo something that was not done.
        m_blocked = true;
    }
    void unblockFolder()
    {
        // Tests unblock the folder from inside their answers and TearDown calls this again, so a
        // second call must do nothing. Without the check the superuser's branch would rename a
        // folder that is already back.
        if (!m_blocked)
            return;
        m_blocked = false;
        if (::geteuid() != 0)
            std::filesystem::permissions(
                folder.shared(), std::filesystem::perms::owner_write, std::filesystem::perm_options::add);
        else
            std::filesystem::rename(folder.root() / "away", folder.shared());
    }
    // What a creation says while the folder is blocked: the words, then why, in the system's words.
    QString blockedRefusal(const QString& words)
    {
        // The path is taken from the database, not from the fixture, and written with the
        // platform's separators, as the message shows it. It has to be asked for while the
        // database of the blocked folder is still the open one.
        const QString shared = QDir::toNativeSeparators(database().folder().absolutePath());
        if (::geteuid() != 0)
            return words
                + QStringLiteral("\nThe slab folder \"%1\" is read-only.\nCannot create a file in \"%1\": ").arg(shared)
                + QStringLiteral("Permission denied (create)");
        return words
            + QStringLiteral("\nCannot create a file in \"%1\": No such file or directory (create)").arg(shared);
    }
    // Makes a source with all that a clone or a leftover may take over: two reference points, a
    // triangular defect and a picture. The bytes given to createSlab() are an encoded picture of
    // the same 300 x 200 pixels as the one in memory.
    Tqn::LibraryId addWithPicture(const std::string& name)
    {
        Tqn::Slab slab = namedSlab(name);
        slab.referencePoints = { { 100, 100 }, { 2900, 100 } };
        slab.defects.emplace_back(Tqn::CompositeCurve2D::polyline(
            std::vector<Tqn::Point2D> { { 500, 500 }, { 700, 500 }, { 700, 600 } }, true));
        auto picture = std::make_shared<QImage>(300, 200, QImage::Format_RGB32);
        // Ten millimetres a pixel, with the y axis turned over: pixel (0, 0) lands on (0, 2000)
        // and pixel (300, 200) on (3000, 0). The picture thus covers 3000 x 2000.
        slab.image = Tqn::PatternContour(slab.contour, picture, QTransform(10, 0, 0, -10, 0, 2000), false);
        return database().createSlab(slab, { 1, 0, 0 }, jpegOf(300, 200));
    }
    std::vector<Tqn::LibraryId> selected() const { return { frame->listWidget()->currentSlabId() }; }
    // The slab folder changed to another shared one, as the settings page applies it.
    QDir switchToAnotherFolder()
    {
        // The new folder lies under the same root as the shared one, so a test can look into both
        // afterwards. The database of the old folder goes with the change: a reference or pointer
        // taken from database() before this call must not be used after it, while a new call to
        // database() gives the new one.
        const std::filesystem::path other = folder.root() / "other";
        std::filesystem::create_directories(other);
        Module::instance().setDatabaseFolder(SlabDatabaseTesting::qpath(other));
        EXPECT_TRUE(Module::instance().openDatabase(true));
        return QDir(SlabDatabaseTesting::qpath(other));
    }
    // Lists the files themselves and not the cache, so a slab that was written without being
    // listed is counted as well.
    static QStringList slabFiles(const QDir& dir) { return dir.entryList({ QStringLiteral("*.slab") }, QDir::Files); }

    std::unique_ptr<SlabInventoryFrame> frame;

private:
    bool m_blocked = false;
};

// ---- creation

TEST_F(SlabMaking, ASlabFromDimensionsIsStoredWithoutPhotographAndSelected)
{
    // The answer comes before the trigger, because on_actionCreateFromDims_triggered() returns
    // only when the wizard has closed. By then the new slab is stored and is the page's current
    // one, which is how the test gets its id. The tests below follow the same order.
    TqnTest::whenModal<CreateSlabDialog>([](CreateSlabDialog* wizard) {
        auto* length = wizard->findChild<QLineEdit*>(QStringLiteral("lengthEdit"));
        length->setText(QStringLiteral("2500"));
        finishWizard(*wizard, QStringLiteral("Plain"));

        wizard->addSlabButton()->click();
    });
    frame->on_actionCreateFromDims_triggered();
    const Tqn::LibraryId id = frame->listWidget()->currentSlabId();
    ASSERT_NE(id.item, 0);
    const Tqn::Slab stored = database().readSlab(id);
    EXPECT_EQ(stored.name, "Plain");
    EXPECT_EQ(stored.contour.boundingBox().xmax, 2500.0);
    EXPECT_EQ(database().cache().imageId(id), 0) << "no photograph";
    EXPECT_EQ(database().readSlabStatus(id).counts.available, 1);
    EXPECT_TRUE(SlabInventorySettings().contains(QStringLiteral("CreateSlabDialog/lastDialogSize")))
        << "the size is remembered once a slab was added";
}

// The wizard run again for a slab already in the list asks before it makes a second slab of the
// name: No keeps the wizard open with what was entered and makes none, Yes makes it.
TEST_F(SlabMaking, ASecondSlabOfOneNameIsAskedAbout)
{
    // Runs the wizard up to the last page with the same length and name each time and leaves the
    // final press to the caller, who can so answer the question that the second slab brings up.
    const auto make = [this](std::function<void(CreateSlabDialog&)> finish) {
        TqnTest::whenModal<CreateSlabDialog>([finish](CreateSlabDialog* wizard) {
            wizard->findChild<QLineEdit*>(QStringLiteral("lengthEdit"))->setText(QStringLiteral("3200"));
            finishWizard(*wizard, QStringLiteral("B-2041"));
            finish(*wizard);
        });
        frame->on_actionCreateFromDims_triggered();
    };
    make([](CreateSlabDialog& wizard) { wizard.addSlabButton()->click(); });
    // Asks the cache by name at the moment of the call, so the same lambda gives the count before
    // and after the second slab.
    const auto named = [this] {
        return SlabInventoryModule::cachedSlabsNamed(database().cache().connection(), QStringLiteral("B-2041")).size();
    };
    ASSERT_EQ(named(), 1U);

    QStringList asked;
    bool stayed = false;
    make([&](CreateSlabDialog& wizard) {
        // Registered from inside the wizard's answer and before the press, since the question
        // opens during click() and holds it until it is answered.
        TqnTest::whenModal<QMessageBox>([&](QMessageBox* box) {
            asked << box->text();
            box->button(QMessageBox::No)->click();
        });
        wizard.addSlabButton()->click();
        // click() has returned, so the No has taken effect: the wizard must still be on screen and
        // must not have been accepted.
        stayed = wizard.isVisible() && wizard.result() != QDialog::Accepted;
        EXPECT_EQ(wizard.slabCreator()->slab().name, "B-2041");
        TqnTest::whenModal<QMessageBox>([&](QMessageBox* box) {
            asked << box->text();
            box->button(QMessageBox::Yes)->click();
        });
        wizard.addSlabButton()->click();
    });
    const QString question
        = QStringLiteral("The slab list already holds a slab named \"B-2041\".\nAdd another slab of that name?");
    // Two presses give the same question twice: the first No is not remembered as an answer for
    // the second press.
    EXPECT_EQ(asked, (QStringList { question, question }));
    EXPECT_TRUE(stayed);
    EXPECT_EQ(named(), 2U);
}

TEST_F(SlabMaking, ARefusedSlabReopensTheWizardWithWhatTheUserEntered)
{
    QString refusal;
    bool reopened = false;
    TqnTest::whenModal<CreateSlabDialog>([&](CreateSlabDialog* wizard) {
        wizard->findChild<QLineEdit*>(QStringLiteral("lengthEdit"))->setText(QStringLiteral("1234"));
        finishWizard(*wizard, QStringLiteral("Kept"));
        // Blocked only when the form is complete, so that the refusal comes from storing the slab
        // and not from opening or filling in the wizard.
        blockFolder();
        TqnTest::whenModal<QMessageBox>([&, wizard](QMessageBox* box) {
            refusal = box->text();
            EXPECT_EQ(box->windowTitle(), QStringLiteral("Add Slab"));
            unblockFolder();
            // Accepting the message brings the wizard up again, so its next answer has to be
            // registered before that. The folder is free again at this point, and the second press
            // must succeed with nothing typed anew.
            TqnTest::whenModal<CreateSlabDialog>([&, wizard](CreateSlabDialog* again) {
                reopened = true;
                // The same object comes back, not a new wizard filled in from the old one; what
                // the user entered is therefore still in its widgets and its creator.
                EXPECT_EQ(again, wizard);
                EXPECT_EQ(again->findChild<QLineEdit*>(QStringLiteral("lengthEdit"))->text(), QStringLiteral("1234"));
                EXPECT_EQ(again->slabCreator()->slab().name, "Kept");
                again->addSlabButton()->click();
            });
            box->accept();
        });
        wizard->addSlabButton()->click();
    });
    frame->on_actionCreateFromDims_triggered();
    EXPECT_EQ(refusal, blockedRefusal(QStringLiteral("Cannot create slab file.")));
    EXPECT_TRUE(reopened);
    const Tqn::LibraryId id = frame->listWidget()->currentSlabId();
    ASSERT_NE(id.item, 0);
    EXPECT_EQ(database().readSlab(id).name, "Kept");
}

// ---- what another workstation reads back

// The reader's lines by their first word; repeated words keep every line in order.
std::multimap<std::string, std::string> readBack(const SlabListTesting::ModuleOnSharedFolder& fixture,
    const SlabDatabaseTesting::Workstations& folder, const Tqn::LibraryId& id)
{
    (void)fixture;
    // A separate process with a cache of its own reads the slab, so nothing this process holds in
    // memory can stand in for what is in the shared folder. It gets the folder, its cache path and
    // the item number, and has a minute to finish.
    QProcess reader;
    reader.start(QStringLiteral(TQN_SLAB_READER),
        { folder.sharedDir().absolutePath(), folder.cachePath("reader"), QString::number(id.item) });
    EXPECT_TRUE(reader.waitForFinished(60000));
    std::multimap<std::string, std::string> lines;
    for (const QByteArray& line : reader.readAllStandardOutput().split('\n')) {
        const qsizetype blank = line.indexOf(' ');
        // A line is cut at its first blank: "field 3 400" becomes the key "field" with the value
        // "3 400". Empty lines and lines without a key are dropped.
        if (blank > 0)
            lines.emplace(line.left(blank).toStdString(), line.mid(blank + 1).toStdString());
    }
    EXPECT_EQ(lines.count("error"), 0U) << (lines.count("error") ? lines.find("error")->second : std::string());
    return lines;
}

// Gives the values of one key in the order the reader printed them, and an empty vector for a key
// that did not occur. Comparing with a list of one value therefore also checks that the line came
// exactly once.
std::vector<std::string> all(const std::multimap<std::string, std::string>& lines, const std::string& key)
{
    std::vector<std::string> found;
    for (auto [it, end] = lines.equal_range(key); it != end; ++it)
        found.push_back(it->second);
    return found;
}

// A file that cannot be opened fails the test, but the test goes on with empty bytes and so still
// reports its other checks.
QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll();
}

// The count is a check in itself: the slab must have brought exactly one picture file into the
// folder. Without a picture the path is empty, and the caller's fileBytes() reports it instead of
// front() being called on an empty list.
QString onlyImageFile(const SlabDatabaseTesting::Workstations& folder)
{
    const QStringList images = folder.sharedDir().entryList({ QStringLiteral("*.img") }, QDir::Files);
    EXPECT_EQ(images.size(), 1);
    return images.isEmpty() ? QString() : folder.sharedDir().absoluteFilePath(images.front());
}

TEST_F(SlabMaking, AScannedSlabIsReadBackWholeByAnotherWorkstation)
{
    QTemporaryDir dir;
    const QString scan = dir.filePath(QStringLiteral("scan.jpg"));
    {
        QImage image(600, 400, QImage::Format_RGB32);
        image.fill(Qt::gray);
        ASSERT_TRUE(image.save(scan, "JPG"));
    }
    TqnTest::whenModal<CreateSlabDialog>([&](CreateSlabDialog* wizard) {
        SlabCreator& creator = *wizard->slabCreator();
        auto* scanPage = qobject_cast<SelectScannedSlabImagePage*>(wizard->page(0));
        ASSERT_NE(scanPage, nullptr);
        // Calls the handler for an edited path directly; the form is expected to load the picture
        // at once, which the next check confirms before the creator is used.
        scanPage->form().browseWidget->onPathEditTextEdited(scan);
        ASSERT_TRUE(creator.hasImage());
        // The crop leaves out 50 pixels at the left and right and 40 at the top and bottom of the
        // 600 x 400 scan. It comes back as the outline "50 40 550 360", while the picture itself
        // stays whole.
        creator.setImageCrop(Tqn::BoundingBox2D(50, 40, 550, 360));
        wizard->stepsListWidget()->setCurrentRow(2);
        creator.setWorkingArea(box(100, 80, 500, 320), WorkingAreaSource::kDrawn);
        creator.addDefect(box(200, 150, 260, 190), kDrawnDefect);
        creator.setReferencePoints({ { 120, 100 }, { 480, 300 } }, kNoLayer);
        wizard->stepsListWidget()->setCurrentRow(wizard->stepCount() - 1);
        auto& info = *qobject_cast<SetSlabInfoPage*>(wizard->page(wizard->stepCount() - 1));
        typeField(info, Tqn::SlabField::kName, QStringLiteral("Scanned"));
        wizard->addSlabButton()->click();
    });
    frame->on_actionCreateFromImage_triggered();
    const Tqn::LibraryId id = frame->listWidget()->currentSlabId();
    ASSERT_NE(id.item, 0);
    const auto lines = readBack(*this, folder, id);
    EXPECT_EQ(all(lines, "name"), std::vector<std::string> { "Scanned" });
    EXPECT_EQ(all(lines, "contour"), std::vector<std::string> { "0 0 0 0" });
    EXPECT_EQ(all(lines, "working"), std::vector<std::string> { "100 80 500 320" });
    // A scanned slab has no outline of its own, so its contour reads as an empty box and the sizes
    // come from the working area: 500 - 100 = 400, 320 - 80 = 240, and 400 x 240 = 96000.
    EXPECT_EQ(all(lines, "field"), (std::vector<std::string> { "3 400", "4 240", "5 96000" }));
    EXPECT_EQ(all(lines, "defect"), std::vector<std::string> { "200 150 260 190" });
    EXPECT_EQ(all(lines, "reference"), (std::vector<std::string> { "120 100", "480 300" }));
    const std::vector<std::string> image = all(lines, "image");
    ASSERT_EQ(image.size(), 1U);
    // The picture lies at one unit a pixel with its y axis turned over and raised by its height of
    // 400: pixel row 0 comes to 400 and row 400 to 0.
    EXPECT_EQ(image[0], std::to_string(database().cache().imageId(id)) + " 1 0 0 -1 0 400 0");
    EXPECT_EQ(all(lines, "outline"), std::vector<std::string> { "50 40 550 360" });
    EXPECT_EQ(all(lines, "status"), std::vector<std::string> { "1 0 0" });
    EXPECT_EQ(all(lines, "picture"), std::vector<std::string> { "600 400" });
    EXPECT_EQ(fileBytes(onlyImageFile(folder)), fileBytes(scan)) << "the unchanged scan is stored as it is";
}

TEST_F(SlabMaking, ASizeTypedOnTheShapePageIsTheStoredSlabsSizeAndArea)
{
    // Formatter and unit belong to the whole process. The test sets them so that it can compare
    // exact texts, and puts the old ones back as soon as the wizard has closed, before a failed
    // assertion could end the test early.
    const Tqn::ValueFormatter formatter = Tqn::ValueFormatter::current();
    const int unit = Tqn::currentUnitIndex();
    Tqn::ValueFormatter::setCurrent(Tqn::ValueFormatter(0, 0, "EUR"));
    Tqn::setCurrentUnitIndex(0);
    QString length, width, area;
    TqnTest::whenModal<CreateSlabDialog>([&](CreateSlabDialog* wizard) {
        // WizardUser finds pages by type and steps by title and types into the fields, so this
        // test takes the user's way through the wizard instead of setting values on the creator.
        SlabWizardTest::WizardUser user(*wizard);
        user.open();
        auto& shape = user.page<CreateRectangularSlabPage>();
        user.type(shape.lengthEdit(), QStringLiteral("3000"));
        user.type(shape.widthEdit(), QStringLiteral("2000"));
        EXPECT_TRUE(user.isComplete(QStringLiteral("Define working area"))) << "nothing to trace by hand";
        user.goTo(QStringLiteral("Add information"));
        // The shown texts are copied while the wizard is open, since its fields can no longer be
        // asked after the action has returned.
        length = user.shownField(Tqn::SlabField::kLength);
        width = user.shownField(Tqn::SlabField::kWidth);
        area = user.shownField(Tqn::SlabField::kArea);
        user.typeField(Tqn::SlabField::kName, QStringLiteral("Typed"));
        user.click(wizard->addSlabButton());
    });
    frame->on_actionCreateFromDims_triggered();
    Tqn::ValueFormatter::setCurrent(formatter);
    Tqn::setCurrentUnitIndex(unit);
    EXPECT_EQ(length, QStringLiteral("3000.0 mm")) << "what the information page shows";
    EXPECT_EQ(width, QStringLiteral("2000.0 mm"));
    EXPECT_EQ(area, QStringLiteral("6.0000 m²"));
    const Tqn::LibraryId id = frame->listWidget()->currentSlabId();
    ASSERT_NE(id.item, 0);
    const Tqn::Slab stored = database().readSlab(id);
    // No one drew a working area: typing 3000 and 2000 on the shape page has to be enough for it
    // to cover the whole slab.
    EXPECT_EQ(rect(stored.workingArea.boundingBox()), QRectF(0, 0, 3000, 2000));
    const auto lines = readBack(*this, folder, id);
    EXPECT_EQ(all(lines, "working"), std::vector<std::string> { "0 0 3000 2000" });
    // Length and width in millimetres, the area in square millimetres: 6 m².
    EXPECT_EQ(all(lines, "field"), (std::vector<std::string> { "3 3000", "4 2000", "5 6000000" }));
}

TEST_F(SlabMaking, AFortyMegapixelScanReadsBackWithItsPictureInAFreshProcess)
{
    // 8000 x 5000 pixels take 160 MB decoded, more than Qt's own default of 128 MB.
    QTemporaryDir dir;
    const QString scan = dir.filePath(QStringLiteral("large.jpg"));
    {
        QImage image(8000, 5000, QImage::Format_RGB32);
        image.fill(QColor(150, 140, 130));
        // The painter is a temporary that ends with this statement, so nothing paints on the image
        // any longer when it is saved.
        QPainter(&image).fillRect(0, 0, 4000, 2500, QColor(70, 60, 50));
        ASSERT_TRUE(image.save(scan, "JPG"));
    }
    TqnTest::whenModal<CreateSlabDialog>([&](CreateSlabDialog* wizard) {
        SlabWizardTest::WizardUser user(*wizard);
        user.open();
        auto& page = user.page<SelectScannedSlabImagePage>();
        user.type(page.form().browseWidget->pathEdit(), scan);
        ASSERT_TRUE(wizard->slabCreator()->hasImage());
        user.goTo(QStringLiteral("Define working area"));
        // The rectangle button is enough to give the slab a working area here; nothing has to be
        // drawn on the large picture.
        user.click(user.page<CreateWorkingAreaPage>().rectangleButton());
        user.goTo(QStringLiteral("Add information"));
        user.typeField(Tqn::SlabField::kName, QStringLiteral("Large"));
        user.click(wizard->addSlabButton());
    });
    frame->on_actionCreateFromImage_triggered();
    const Tqn::LibraryId id = frame->listWidget()->currentSlabId();
    ASSERT_NE(id.item, 0);
    // Compared byte for byte: the folder must hold the chosen file as it was and not a picture
    // encoded anew from the decoded pixels.
    EXPECT_EQ(fileBytes(onlyImageFile(folder)), fileBytes(scan));
    // Another process starts as the program does and decodes nothing before.
    const auto lines = readBack(*this, folder, id);
    EXPECT_EQ(all(lines, "picture"), std::vector<std::string> { "8000 5000" });
    // And this workstation after a restart: a database of its own on the same folder.
    auto restarted = folder.open("restarted");
    const Tqn::Slab again = restarted->readSlab(id);
    // Asserted before the size is read, because a picture that could not be decoded would leave
    // the pointer empty.
    ASSERT_TRUE(again.image.picture);
    EXPECT_EQ(again.image.picture->size(), QSize(8000, 5000));
}

TEST_F(SlabMaking, APatternSlabIsReadBackWithItsPicturePlacement)
{
    QTemporaryDir dir;
    const QString pattern = dir.filePath(QStringLiteral("pattern.png"));
    {
        QImage image(400, 300, QImage::Format_RGB32);
        image.fill(Qt::darkGreen);
        ASSERT_TRUE(image.save(pattern, "PNG"));
    }
    TqnTest::whenModal<CreateSlabDialog>([&](CreateSlabDialog* wizard) {
        auto* page = qobject_cast<CreatePatternSlabPage*>(wizard->page(0));
        ASSERT_NE(page, nullptr);
        page->browseWidget()->onPathEditTextEdited(pattern);
        ASSERT_TRUE(wizard->slabCreator()->hasImage());
        // Goes straight to the last step, so the size of the slab and the place of the picture are
        // the wizard's defaults. They are what the lines below expect: a slab of 3000 x 2000 with
        // the working area over all of it.
        wizard->stepsListWidget()->setCurrentRow(wizard->stepCount() - 1);
        auto& info = *qobject_cast<SetSlabInfoPage*>(wizard->page(wizard->stepCount() - 1));
        typeField(info, Tqn::SlabField::kName, QStringLiteral("Terrazzo"));
        wizard->addSlabButton()->click();
    });
    frame->on_actionCreateFromPatternImage_triggered();
    const Tqn::LibraryId id = frame->listWidget()->currentSlabId();
    ASSERT_NE(id.item, 0);
    const auto lines = readBack(*this, folder, id);
    EXPECT_EQ(all(lines, "contour"), std::vector<std::string> { "0 0 3000 2000" });
    EXPECT_EQ(all(lines, "working"), std::vector<std::string> { "0 0 3000 2000" });
    // The 300 pixel rows fill the 2000 mm height, which gives 2000 / 300 = 6.6667 mm a pixel, and
    // the width takes the same factor. The y factor is negative and the offset 2000 because
    // picture rows run downwards.
    const std::vector<std::string> image = all(lines, "image");
    ASSERT_EQ(image.size(), 1U);
    // 0.15 pixels a millimetre: 2666.7 mm wide, centred with 166.7 mm either side.
    EXPECT_EQ(
        image[0], std::to_string(database().cache().imageId(id)) + " 6.666666667 0 0 -6.666666667 166.6666667 2000 0");
    EXPECT_EQ(fileBytes(onlyImageFile(folder)), fileBytes(pattern));
}

TEST_F(SlabMaking, ASlabFromDimensionsWithAPhotographStoresThePhotograph)
{
    const QByteArray photograph = jpegOf(320, 200);
    TqnTest::whenModal<CreateSlabDialog>([&](CreateSlabDialog* wizard) {
        SlabCreator& creator = *wizard->slabCreator();
        // What the photograph step gives once the four targets are marked: the picture on the
        // rectangle it was straightened onto.
        QImage picture;
        // Decoded from the very bytes that are handed over for storing, so the picture in the
        // wizard and the file in the folder show the same.
        picture.loadFromData(photograph);
        // At ten millimetres a pixel the 320 x 200 picture covers 3200 x 2000, wider than the
        // slab. The crop is the slab's own box, so the stored outline ends at 3000.
        creator.setImage(std::make_shared<const QImage>(picture), photograph, QTransform(10, 0, 0, -10, 0, 2000),
            creator.slab().contour.boundingBox(), false);
        finishWizard(*wizard, QStringLiteral("Photographed"));
        wizard->addSlabButton()->click();
    });
    frame->on_actionCreateFromDims_triggered();
    const Tqn::LibraryId id = frame->listWidget()->currentSlabId();
    ASSERT_NE(id.item, 0);
    EXPECT_NE(database().cache().imageId(id), 0);
    EXPECT_EQ(fileBytes(onlyImageFile(folder)), photograph);
    const auto lines = readBack(*this, folder, id);
    EXPECT_EQ(all(lines, "outline"), std::vector<std::string> { "0 0 3000 2000" });
}

// ---- leaving the wizard

const char kDiscardQuestion[] = "Discard the new slab?\nEverything entered and drawn for it will be lost.";

// The name becomes part of the test's name, so it has to be unique among the rows and may hold
// only characters that googletest accepts there.
struct ModeRow {
    const char* name;
    void (SlabInventoryFrame::*action)();
};

// googletest finds this function through the type of its argument and prints the name; without it
// a failed test would show the bytes of the structure.
void PrintTo(const ModeRow& row, std::ostream* os)
{
    *os << row.name;
}

class LeavingTheWizard : public SlabMaking, public testing::WithParamInterface<ModeRow> { };

// A wizard looked through, every step it offers opened and nothing made, closes on Cancel and
// on its close button without a question.
TEST_P(LeavingTheWizard, AsksNothingWhileNothingIsMade)
{
    // Both ways of leaving run one after the other on the same page, so the first round must also
    // leave nothing behind that would bring up a question in the second.
    for (const bool byCloseButton : { false, true }) {
        QStringList asked;
        bool closed = false;
        TqnTest::whenModal<CreateSlabDialog>([&](CreateSlabDialog* wizard) {
            SlabWizardTest::WizardUser user(*wizard);
            user.open();
            OtherWindows others(wizard);
            // Opening a step may fill in defaults, and those must not be taken for the user's
            // work. Steps that are disabled at the moment are passed over; whether a step is
            // enabled is asked anew each time, since an earlier step may have changed it.
            for (int i = 0; i < wizard->stepCount(); ++i)
                if (wizard->isStepEnabled(i))
                    user.goTo(wizard->stepText(i));
            if (byCloseButton)
                wizard->close();
            else
                user.click(wizard->cancelButton());
            asked = others.seen;
            closed = !wizard->isVisible();
            // A wizard that stayed open would keep the page's action from returning. It is ended
            // here, and the failure is reported by the check on closed below.
            if (!closed)
                wizard->reject();
        });
        (frame.get()->*GetParam().action)();
        EXPECT_TRUE(asked.isEmpty()) << asked.join(u' ').toStdString();
        EXPECT_TRUE(closed) << (byCloseButton ? "close button" : "Cancel");
    }
    // Looked for after both rounds in the folder itself: leaving must not have written a slab file
    // on the way.
    EXPECT_EQ(slabFiles(folder.sharedDir()).size(), 0);
}

// Makes one test for each way to create a slab, named after its row, such as
// Modes/LeavingTheWizard.AsksNothingWhileNothingIsMade/dimensions. A new creation mode needs a row
// here to be covered.
INSTANTIATE_TEST_SUITE_P(Modes, LeavingTheWizard,
    testing::Values(ModeRow { "dimensions", &SlabInventoryFrame::on_actionCreateFromDims_triggered },
        ModeRow { "measurement", &SlabInventoryFrame::on_actionCreateFromMsr_triggered },
        ModeRow { "setup", &SlabInventoryFrame::on_actionCreateFromSetup_triggered },
        ModeRow { "image", &SlabInventoryFrame::on_actionCreateFromImage_triggered },
        ModeRow { "pattern", &SlabInventoryFrame::on_actionCreateFromPatternImage_triggered }),
    [](const auto& row) { return std::string(row.param.name); });

// A scanned photograph corrected for its lens and its working area traced: Cancel and the close
// button ask first, No keeps all of it in the wizard, and Yes leaves with nothing stored.
TEST_F(SlabMaking, LeavingAWizardWithAPhotographCorrectedAndTracedAsksFirst)
{
    QTemporaryDir dir;
    const QString scan = dir.filePath(QStringLiteral("scan.png"));
    {
        QImage image(600, 400, QImage::Format_RGB32);
        image.fill(QColor(150, 140, 130));
        ASSERT_TRUE(image.save(scan, "PNG"));
    }
    QStringList asked;
    bool keptOnNo = false;
    bool keptOnClose = false;
    bool closedOnYes = false;
    TqnTest::whenModal<CreateSlabDialog>([&](CreateSlabDialog* wizard) {
        SlabWizardTest::WizardUser user(*wizard);
        user.open();
        auto& page = user.page<SelectScannedSlabImagePage>();
        BrowseImageWidget* browse = page.form().browseWidget;
        // Replaces the file dialog of the Browse button, so that the click goes on with the scan
        // without a window of the system.
        browse->setFileChooser([&](QWidget*, const QString&, const QString&, const QString&) { return scan; });
        // Taking the file opens the correction dialog within the click on Browse, so its answer
        // has to wait beforehand. Which lens is chosen does not matter, as long as the list has
        // one and the picture counts as corrected.
        TqnTest::whenModal<CorrectImageDialog>([](CorrectImageDialog* dialog) {
            auto* lenses = dialog->findChild<QComboBox*>(QStringLiteral("lensComboBox"));
            ASSERT_GT(lenses->count(), 0);
            SlabWizardTest::chooseInList(lenses, lenses->itemText(0));
            dialog->findChild<QPushButton*>(QStringLiteral("okButton"))->click();
        });
        user.click(browse->browseButton());
        ASSERT_TRUE(wizard->slabCreator()->hasImage());
        ASSERT_FALSE(browse->loadedImage().lensCorrection.lensName.isEmpty()) << "corrected";
        user.goTo(QStringLiteral("Define working area"));
        user.click(user.page<CreateWorkingAreaPage>().rectangleButton());
        ASSERT_TRUE(wizard->slabCreator()->hasWorkingArea());

        // The button is captured by value, because the box opens only after this helper has
        // returned; the list of questions belongs to the test and is captured by reference.
        const auto answer = [&](QMessageBox::StandardButton button) {
            TqnTest::whenModal<QMessageBox>([&asked, button](QMessageBox* box) {
                asked << box->text();
                EXPECT_EQ(box->windowTitle(), QStringLiteral("Add Slab"));
                box->button(button)->click();
            });
        };
        // Three tries in a row on one wizard: No on Cancel, No on the close button, Yes on Cancel.
        // Each must ask, and after each No picture and working area must still be there for the
        // next try.
        answer(QMessageBox::No);
        user.click(wizard->cancelButton());
        keptOnNo = wizard->isVisible() && wizard->slabCreator()->hasImage() && wizard->slabCreator()->hasWorkingArea();
        answer(QMessageBox::No);
        wizard->close();
        keptOnClose = wizard->isVisible() && wizard->slabCreator()->hasWorkingArea();
        answer(QMessageBox::Yes);
        user.click(wizard->cancelButton());
        closedOnYes = !wizard->isVisible();
        if (!closedOnYes)
            wizard->reject();
    });
    frame->on_actionCreateFromImage_triggered();
    ASSERT_EQ(asked.size(), 3) << asked.join(u'|').toStdString();
    // One text for both ways of leaving, and it is not shortened when the question comes again.
    for (const QString& question : asked)
        EXPECT_EQ(question.toStdString(), kDiscardQuestion);
    EXPECT_TRUE(keptOnNo) << "No on Cancel keeps the work";
    EXPECT_TRUE(keptOnClose) << "No on the close button keeps the work";
    EXPECT_TRUE(closedOnYes);
    EXPECT_TRUE(slabFiles(folder.sharedDir()).isEmpty());
}

// ---- clones

TEST_F(SlabMaking, ACloneSharesThePictureAndAMirrorMirroredBackIsTheSource)
{
    const Tqn::LibraryId source = addWithPicture("Granite");
    const int32_t picture = database().cache().imageId(source);
    ASSERT_NE(picture, 0);
    frame->listWidget()->selectSlabs({ source });
    ASSERT_TRUE(frame->action("actionCopy")->isEnabled());

    // Clones the slab that is selected at the moment. The page selects the new clone, so the
    // second call clones the first clone, and that is how the mirror gets mirrored back.
    const auto cloneMirrored = [this](bool mirror, int quantity) {
        TqnTest::whenModal<CloneSlabDialog>([mirror, quantity](CloneSlabDialog* dialog) {
            EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Clone slab"));
            if (mirror) {
                // The box is ticked, cleared and ticked again. The first tick makes the mirrored
                // slab, clearing it puts the plain copy back in the preview, and the third click
                // has to show the mirrored slab again. A mirrored slab has no reference points.
                dialog->mirrorSlabCheckBox()->click();
                ASSERT_NE(dialog->mirroredSlab(), nullptr);
                EXPECT_TRUE(dialog->mirroredSlab()->referencePoints.empty());
                dialog->mirrorSlabCheckBox()->click();
                EXPECT_EQ(dialog->previewFrame()->slab(), &dialog->slab()) << "back to the plain copy";
                dialog->mirrorSlabCheckBox()->click();
                EXPECT_EQ(dialog->previewFrame()->slab(), dialog->mirroredSlab()) << "the same mirror again";
            }
            // In this form the row of the status field takes the number of slabs; it becomes the
            // available count of the clone.
            for (const auto& row : dialog->infoWidget()->fieldsWidget()->rows())
                if (row.info && row.info->fieldId == Tqn::SlabField::kStatus)
                    qobject_cast<QLineEdit*>(row.widget)->setText(QString::number(quantity));
            // The quantities 3 and 1 give the names "Granite 3" and "Granite 1". With new names
            // the question about a name in use does not come up, and no answer is registered for
            // one.
            typeCloneField(*dialog, Tqn::SlabField::kName, QStringLiteral("Granite %1").arg(quantity));
            dialog->okButton()->click();
        });
        frame->on_actionCopy_triggered();
        return frame->listWidget()->currentSlabId();
    };
    const Tqn::LibraryId mirrored = cloneMirrored(true, 3);
    ASSERT_NE(mirrored, source);
    EXPECT_EQ(database().cache().imageId(mirrored), picture) << "the image file is shared";
    EXPECT_EQ(database().readSlabStatus(mirrored).counts.available, 3);
    const Tqn::Slab once = database().readSlab(mirrored);
    // The mirror runs along the y axis: the source's x from 0 to 3000 becomes -3000 to 0. Mirrored
    // again, it comes back to where it was, so the boxes below must equal the source's.
    EXPECT_EQ(once.contour.boundingBox().xmin, -3000.0);
    EXPECT_TRUE(once.referencePoints.empty());

    const Tqn::LibraryId back = cloneMirrored(true, 1);
    EXPECT_EQ(database().cache().imageId(back), picture);
    const Tqn::Slab twice = database().readSlab(back);
    const Tqn::Slab original = database().readSlab(source);
    EXPECT_EQ(rect(twice.contour.boundingBox()), rect(original.contour.boundingBox()));
    EXPECT_EQ(rect(twice.workingArea.boundingBox()), rect(original.workingArea.boundingBox()));
    ASSERT_EQ(twice.defects.size(), 1U);
    EXPECT_EQ(rect(twice.defects[0].boundingBox()), rect(original.defects[0].boundingBox()));
    EXPECT_EQ(rect(twice.image.contour.boundingBox()), rect(original.image.contour.boundingBox()));
    // Equal boxes would not tell a picture that lies the wrong way round within them. One point
    // off the centre, sent through both placements, does.
    EXPECT_EQ(twice.image.transformation.map(QPointF(30, 40)), original.image.transformation.map(QPointF(30, 40)));
    const QDir shared = folder.sharedDir();
    EXPECT_EQ(shared.entryList({ QStringLiteral("*.img") }, QDir::Files).size(), 1) << "never copied";
}

TEST_F(SlabMaking, ARefusedCloneReopensTheDialog)
{
    const Tqn::LibraryId source = addWithPicture("Basalt");
    frame->listWidget()->selectSlabs({ source });
    int runs = 0;
    QString refusal;
    TqnTest::whenModal<CloneSlabDialog>([&](CloneSlabDialog* dialog) {
        ++runs;
        typeCloneField(*dialog, Tqn::SlabField::kName, QStringLiteral("Basalt 2"));
        // Blocked while the dialog is open, so that the refusal comes from storing the clone.
        blockFolder();
        TqnTest::whenModal<QMessageBox>([&](QMessageBox* box) {
            refusal = box->text();
            EXPECT_EQ(box->windowTitle(), QStringLiteral("Clone slab"));
            unblockFolder();
            // The dialog only has to come back; rejecting it ends the action. Without this answer
            // the reopened dialog would wait for a user.
            TqnTest::whenModal<CloneSlabDialog>([&](CloneSlabDialog* again) {
                ++runs;
                again->reject();
            });
            box->accept();
        });
        dialog->okButton()->click();
    });
    frame->on_actionCopy_triggered();
    EXPECT_EQ(refusal, blockedRefusal(QStringLiteral("Cannot create slab file.")));
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(database().cache().fields().empty(), false);
}

// The clone dialog offers the source's name; slabs of one name are told apart only by their
// number, so that name (or another slab's) is asked about: No reopens the dialog, a new name
// passes, Yes keeps the name.
TEST_F(SlabMaking, ACloneUnderANameInUseIsAskedAboutFirst)
{
    const Tqn::LibraryId source = addWithPicture("Bundle 7");
    frame->listWidget()->selectSlabs({ source });
    int runs = 0;
    QString question;
    TqnTest::whenModal<CloneSlabDialog>([&](CloneSlabDialog* dialog) {
        ++runs;
        // The answers are nested in the order in which the windows appear: dialog, question, and
        // the dialog again after the No. Each is registered before the press that opens its
        // window.
        TqnTest::whenModal<QMessageBox>([&](QMessageBox* box) {
            question = box->text();
            // Return on the question must not make a second slab of the same name.
            EXPECT_EQ(box->defaultButton(), box->button(QMessageBox::No));
            TqnTest::whenModal<CloneSlabDialog>([&](CloneSlabDialog* again) {
                ++runs;
                typeCloneField(*again, Tqn::SlabField::kName, QStringLiteral("Bundle 7 / 2"));
                again->okButton()->click();
            });
            box->button(QMessageBox::No)->click();
        });
        dialog->okButton()->click();
    });
    frame->on_actionCopy_triggered();
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(question,
        QStringLiteral("The slab list already holds a slab named 'Bundle 7'.\nSlabs of one name can only be told apart "
                       "by their number.\n\nCreate the clone under this name anyway?"));
    const Tqn::LibraryId renamed = frame->listWidget()->currentSlabId();
    ASSERT_NE(renamed, source);
    EXPECT_EQ(database().readSlab(renamed).name, "Bundle 7 / 2");

    // The page stands on the renamed clone by now, so the source is selected again; otherwise the
    // dialog would offer the other name.
    frame->listWidget()->selectSlabs({ source });
    TqnTest::whenModal<CloneSlabDialog>([&](CloneSlabDialog* dialog) {
        TqnTest::whenModal<QMessageBox>([](QMessageBox* box) { box->button(QMessageBox::Yes)->click(); });
        dialog->okButton()->click();
    });
    frame->on_actionCopy_triggered();
    const Tqn::LibraryId sameName = frame->listWidget()->currentSlabId();
    ASSERT_NE(sameName, source);
    ASSERT_NE(sameName, renamed);
    EXPECT_EQ(database().readSlab(sameName).name, "Bundle 7");
    // The source, the renamed clone and the clone that kept the name; the No itself has stored
    // nothing.
    EXPECT_EQ(slabFiles(folder.sharedDir()).size(), 3);
}

TEST_F(SlabMaking, ACloneConfirmedAfterTheFolderChangedIsNotCreated)
{
    const Tqn::LibraryId source = addWithPicture("Granite");
    const int32_t picture = database().cache().imageId(source);
    ASSERT_NE(picture, 0);
    frame->listWidget()->selectSlabs({ source });
    QDir other;
    QString message, title;
    TqnTest::whenModal<CloneSlabDialog>([&](CloneSlabDialog* dialog) {
        // The folder changes under the open dialog, whose slab and picture number still belong to
        // the old one. The answer to the message is registered after the change, just before the
        // press that brings it up.
        other = switchToAnotherFolder();
        readMessage(message, &title);
        dialog->okButton()->click();
    });
    frame->on_actionCopy_triggered();
    EXPECT_EQ(message, QStringLiteral("The slab list has changed."));
    EXPECT_EQ(title, QStringLiteral("Clone slab"));
    // The clone would have named the old folder's picture by its number in the new one.
    EXPECT_TRUE(slabFiles(other).isEmpty()) << slabFiles(other).join(u' ').toStdString();
    // database() asks the module anew, so this is the folder the page works with now: the refusal
    // must not have led it back to the old one.
    EXPECT_EQ(database().folder().absolutePath(), other.absolutePath());
    EXPECT_EQ(slabFiles(folder.sharedDir()).size(), 1) << "nor in the old one";
}

// ---- defects and properties

TEST_F(SlabMaking, DrawnDefectsAreStoredWithANewThumbnail)
{
    const Tqn::LibraryId id = addWithPicture("Marble");
    frame->listWidget()->selectSlabs({ id });
    TqnTest::whenModal<EditSlabDefectsDialog>([](EditSlabDefectsDialog* dialog) {
        dialog->resize(1000, 800);
        // The view takes its share of the new size once the layout has run.
        QWidget* view = dialog->defectsWidget()->view();
        // Waits with the event loop running until the view has grown. Zooming before that would
        // fit the slab into the old size, and the drag below would miss its place.
        ASSERT_TRUE(QTest::qWaitFor([&] { return view->width() > 500 && view->height() > 400; }));
        dialog->defectsWidget()->view()->zoomToFit();
        Tqn::ViewTestDriver driver(*dialog->defectsWidget()->view());
        dialog->defectsWidget()->rectangleButton()->click();
        driver.drag({ 1000, 1000 }, { 1500, 1400 });
        // The triangle that addWithPicture() stores and the rectangle just drawn.
        ASSERT_EQ(dialog->defects().size(), 2U);
        QTest::keyClick(dialog, Qt::Key_Escape);
        EXPECT_TRUE(dialog->isVisible()) << "Escape never closes the dialog";
        // Closing the changed drawing asks what to do with it. Save must store the defects just as
        // a confirmed dialog would, which is read back from the database below.
        TqnTest::whenModal<QMessageBox>([](QMessageBox* box) { box->button(QMessageBox::Save)->click(); });
        dialog->close();
    });
    frame->onEditDefects();
    const Tqn::Slab stored = database().readSlab(id);
    ASSERT_EQ(stored.defects.size(), 2U);
    // The drag passes through whole screen pixels, so the drawn corners meet the given coordinates
    // only roughly; the check allows 20 either way.
    EXPECT_NEAR(stored.defects[1].boundingBox().xmin, 1000, 20);
    EXPECT_NEAR(stored.defects[1].boundingBox().ymax, 1400, 20);
}

TEST_F(SlabMaking, DefectsDiscardedOnClosingStayAsTheyWere)
{
    Tqn::Slab slab = namedSlab("Onyx");
    slab.defects.emplace_back(
        Tqn::CompositeCurve2D::polyline(std::vector<Tqn::Point2D> { { 5, 5 }, { 50, 5 }, { 50, 50 } }, true));
    // The dialog is tried without page or database, on a slab in memory. It keeps the drawn
    // defects in a list of its own, so the slab still has one defect while the dialog has two.
    EditSlabDefectsDialog dialog(&slab);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    dialog.defectsWidget()->view()->zoomToFit();
    Tqn::ViewTestDriver driver(*dialog.defectsWidget()->view());
    dialog.defectsWidget()->rectangleButton()->click();
    driver.drag({ 1000, 1000 }, { 1500, 1400 });
    ASSERT_EQ(dialog.defects().size(), 2U);
    // First Cancel, which must leave the dialog open with the drawing, then Discard, which closes
    // it as rejected. Each close() needs its own answer, registered before the call.
    TqnTest::whenModal<QMessageBox>([](QMessageBox* box) {
        EXPECT_EQ(box->text(), QStringLiteral("The defects have been modified.\nDo you want to save the changes?"));
        box->button(QMessageBox::Cancel)->click();
    });
    dialog.close();
    EXPECT_TRUE(dialog.isVisible()) << "Cancel keeps the drawing";
    TqnTest::whenModal<QMessageBox>([](QMessageBox* box) { box->button(QMessageBox::Discard)->click(); });
    dialog.close();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(slab.defects.size(), 1U);
}

TEST_F(SlabMaking, EditsWhileTheOtherWorkstationHoldsTheSlabChangeNothing)
{
    const Tqn::LibraryId id = addWithPicture("Held");
    frame->listWidget()->selectSlabs({ id });
    // The other workstation is a process of its own that opens the same folder with its own cache
    // and takes orders as lines of text. It lives until the end of the test, so the slab stays
    // held through both tries. The replies are checked, since without the hold the edits below
    // would open their dialogs.
    SlabTesting::Peer other(QStringLiteral(TQN_SLAB_DB_STATION), {});
    ASSERT_EQ(other.ask("open " + folder.shared().string() + " " + folder.cachePath("there").toStdString()), "state 3");
    ASSERT_EQ(other.ask("hold " + std::to_string(id.item)), "held");
    const QString slabFile = folder.sharedFile(QStringLiteral("%1.slab").arg(id.item, 6, 10, QLatin1Char('0')));
    // Puts the content of the slab files together in the folder's name order. The same is done
    // after the two tries, so a change in any of them shows in a single comparison.
    const QByteArray before = [&] {
        QDir dir = folder.sharedDir();
        QByteArray all;
        for (const QString& name : dir.entryList({ QStringLiteral("*.slab") }, QDir::Files)) {
            QFile f(dir.filePath(name));
            f.open(QIODevice::ReadOnly);
            all += f.readAll();
        }
        return all;
    }();
    // Both ways of editing have to meet the hold. Each brings one message, for which the answer is
    // registered anew in every round.
    for (const bool defects : { false, true }) {
        QString message;
        readMessage(message);
        if (defects)
            frame->onEditDefects();
        else
            frame->onEditProperties();
        EXPECT_FALSE(message.isEmpty());
        EXPECT_TRUE(message.contains(QStringLiteral("someone else"), Qt::CaseInsensitive)) << message.toStdString();
    }
    QDir dir = folder.sharedDir();
    QByteArray after;
    for (const QString& name : dir.entryList({ QStringLiteral("*.slab") }, QDir::Files)) {
        QFile f(dir.filePath(name));
        f.open(QIODevice::ReadOnly);
        after += f.readAll();
    }
    EXPECT_EQ(after, before);
    (void)slabFile;
}

// ---- saves the folder refuses

// How the slab folder refuses a write: a disk that is full, or a folder without write
// permission (the superuser's overriding rights dropped for the while).
enum class Limit { FullDisk, ReadOnlyFolder };

// One way of refusing with the name it gets in the test's name.
struct LimitRow {
    const char* name;
    Limit limit;
};

void PrintTo(const LimitRow& row, std::ostream* os)
{
    *os << row.name;
}

// Looks the editor up by field id each time, so it can be asked again once the dialog has come
// back. Gives null for a field the dialog does not show or edits with something other than a line
// edit.
QLineEdit* detailsEditor(const EditSlabPropertiesDialog& dialog, int32_t fieldId)
{
    for (const Tqn::FieldsWidget::Row& row : dialog.fieldsWidget()->rows()) {
        if (row.info && row.info->fieldId == fieldId)
            return qobject_cast<QLineEdit*>(row.widget);
    }
    return nullptr;
}

// The slab folder on a small disk of its own, which the test fills or makes read-only.
class SlabFolderAtItsLimit : public SlabMaking, public testing::WithParamInterface<LimitRow> {
protected:
    void SetUp() override
    {
        // The disk has to be in place before the base SetUp() opens the database, or the
        // database's files would not lie on it. Where the system gives no such disk the test is
        // skipped with the reason, and module and page are not set up.
        disk.emplace(folder.shared());
        if (!disk->mounted())
            GTEST_SKIP() << disk->why();
        SlabMaking::SetUp();
    }
    void TearDown() override
    {
        // The limit goes first, so that nothing is refused while the page and the module are taken
        // down. The disk goes last, because the database has its files on it until then.
        lift();
        SlabMaking::TearDown();
        disk.reset();
    }
    void impose(Limit limit)
    {
        // Noted before anything is changed, so that lift() also cleans up after a limit that was
        // imposed only in part.
        m_limit = limit;
        if (limit == Limit::FullDisk)
            ASSERT_TRUE(disk->fill());
        else {
            // Without an option permissions() replaces the whole set: reading and entering stay,
            // writing goes for everybody. Slabs already there can still be read, which the tests
            // need to compare their bytes.
            std::filesystem::permissions(folder.shared(),
                std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec
                    | std::filesystem::perms::group_read | std::filesystem::perms::group_exec
                    | std::filesystem::perms::others_read | std::filesystem::perms::others_exec);
            // Taken after the permissions are changed and given up before they are restored in
            // lift(). Without it the superuser would go on writing in spite of the missing write
            // bit, so the test insists that it holds.
            bind.emplace();
            ASSERT_TRUE(bind->held());
        }
    }
    void lift()
    {
        // Tests lift the limit from inside an answer and TearDown() calls this again, so without a
        // limit in force there is nothing to do.
        if (!m_limit)
            return;
        if (*m_limit == Limit::FullDisk)
            disk->free();
        else {
            bind.reset();
            std::filesystem::permissions(
                folder.shared(), std::filesystem::perms::owner_all, std::filesystem::perm_options::add);
        }
        m_limit.reset();
    }
    // Below the words of the refusal: a read-only folder named as such, then the system's reason
    // naming the file and the step, as a drawing's save says it.
    QString reasonOf(Limit limit, const QString& refusedWrite, const char* fullStep, const char* readOnlyStep) const
    {
        // A full disk still lets a file be created and fails when its content is written, while a
        // folder without write permission already fails at creating it. That is why the two cases
        // name different steps, and only the second has the line on the folder above.
        if (limit == Limit::FullDisk)
            return refusedWrite + QStringLiteral("No space left on device (%1)").arg(QLatin1String(fullStep));
        const QString shared = QDir::toNativeSeparators(Module::instance().database()->folder().absolutePath());
        return QStringLiteral("The slab folder \"%1\" is read-only.\n").arg(shared) + refusedWrite
            + QStringLiteral("Permission denied (%1)").arg(QLatin1String(readOnlyStep));
    }
    QByteArray slabBytes(const Tqn::LibraryId& id) const
    {
        // The file is named by the item number in hexadecimal, filled up to eight digits: item 26
        // has the file 0000001a.slab. A file that cannot be read gives empty bytes, so a test has
        // to make sure first that the bytes it compares with are not empty.
        QFile file(folder.sharedFile(QStringLiteral("%1.slab").arg(id.item, 8, 16, QLatin1Char('0'))));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    std::optional<TqnTest::SmallDisk> disk;
    std::optional<TqnTest::PermissionsBind> bind;

private:
    // Holds the limit in force and is empty without one; lift() learns from it what to undo.
    std::optional<Limit> m_limit;
};

// Edit details, OK where the folder takes nothing: the message names the file and the system's
// reason, the dialog comes back with what was typed, the slab file is as it was, and once the
// folder takes the file again OK stores what was typed.
TEST_P(SlabFolderAtItsLimit, ARefusedDetailsSaveKeepsTheDialogAndWhatWasTyped)
{
    const Tqn::LibraryId id = database().createSlab(namedSlab("Before"), { 1, 0, 0 }, QByteArray());
    frame->listWidget()->selectSlabs({ id });
    const QByteArray before = slabBytes(id);
    ASSERT_FALSE(before.isEmpty());
    QStringList messages;
    QString typedAgain;
    QString thicknessAgain;
    int shown = 0;
    TqnTest::whenModal<EditSlabPropertiesDialog>([&](EditSlabPropertiesDialog* dialog) {
        ++shown;
        QLineEdit* name = detailsEditor(*dialog, Tqn::SlabField::kName);
        name->clear();
        QTest::keyClicks(name, QStringLiteral("Nero Assoluto"));
        detailsEditor(*dialog, Tqn::SlabField::kThickness)->setText(QStringLiteral("30"));
        // Imposed with the dialog open and filled in, so that opening the edit succeeds and the
        // save is what fails.
        impose(GetParam().limit);
        TqnTest::whenModal<QMessageBox>([&, dialog](QMessageBox* box) {
            messages << box->text();
            // Registered before the message is accepted, because that is what brings the dialog
            // back. The limit is still in force when it reappears, so the file can be compared in
            // the state the refused save left it in; only then is it lifted.
            TqnTest::whenModal<EditSlabPropertiesDialog>([&, dialog](EditSlabPropertiesDialog* again) {
                ++shown;
                EXPECT_EQ(again, dialog);
                typedAgain = detailsEditor(*again, Tqn::SlabField::kName)->text();
                thicknessAgain = detailsEditor(*again, Tqn::SlabField::kThickness)->text();
                EXPECT_EQ(slabBytes(id), before) << "the slab file stays as it was";
                lift();
                again->okButton()->click();
            });
            box->accept();
        });
        dialog->okButton()->click();
    });
    frame->onEditProperties();
    // A dialog that did not come back leaves its answer waiting: it gives up within this test.
    EXPECT_TRUE(QTest::qWaitFor([&] { return shown >= 2; }, 11000));
    // Exactly one message: the refusal. The second OK must go through without another word. The
    // file is named by the same eight hexadecimal digits as in slabBytes().
    EXPECT_EQ(messages,
        QStringList { QStringLiteral("Cannot save the slab.\n")
            + reasonOf(GetParam().limit,
                QStringLiteral("File \"%1.slab\" could not be written: ").arg(id.item, 8, 16, QLatin1Char('0')),
                "write", "create") });
    EXPECT_EQ(shown, 2);
    EXPECT_EQ(typedAgain, QStringLiteral("Nero Assoluto"));
    EXPECT_EQ(thicknessAgain, QStringLiteral("30"));
    EXPECT_EQ(database().readSlab(id).name, "Nero Assoluto");
    EXPECT_NE(slabBytes(id), before);
    // The lock went with the save: the slab can be edited again.
    SlabFileEntry next = database().beginEdit(id, false);
    // beginEdit() works only if the refused save and the successful one left no lock behind, and
    // the entry it gives must already hold the new name.
    EXPECT_EQ(next.content.slab.name, "Nero Assoluto");
}

// A new slab the folder refuses: the message says why, and the wizard comes back with what
// the user entered.
TEST_P(SlabFolderAtItsLimit, ARefusedNewSlabSaysWhyAndReopensTheWizard)
{
    QString refusal;
    bool reopened = false;
    TqnTest::whenModal<CreateSlabDialog>([&](CreateSlabDialog* wizard) {
        wizard->findChild<QLineEdit*>(QStringLiteral("lengthEdit"))->setText(QStringLiteral("1234"));
        finishWizard(*wizard, QStringLiteral("Kept"));
        impose(GetParam().limit);
        TqnTest::whenModal<QMessageBox>([&, wizard](QMessageBox* box) {
            refusal = box->text();
            // The limit is lifted before the wizard returns, so that the second press on Add
            // stores the slab with the values that are still in the form.
            lift();
            TqnTest::whenModal<CreateSlabDialog>([&, wizard](CreateSlabDialog* again) {
                reopened = true;
                EXPECT_EQ(again, wizard);
                EXPECT_EQ(again->findChild<QLineEdit*>(QStringLiteral("lengthEdit"))->text(), QStringLiteral("1234"));
                again->addSlabButton()->click();
            });
            box->accept();
        });
        wizard->addSlabButton()->click();
    });
    frame->on_actionCreateFromDims_triggered();
    EXPECT_TRUE(QTest::qWaitFor([&] { return reopened; }, 11000));
    const QString shared = QDir::toNativeSeparators(database().folder().absolutePath());
    // A refused save names the slab's file; a refused creation names the folder in which no file
    // could be made. The step differs between full disk and read-only folder as in the test above.
    EXPECT_EQ(refusal,
        QStringLiteral("Cannot create slab file.\n")
            + reasonOf(
                GetParam().limit, QStringLiteral("Cannot create a file in \"%1\": ").arg(shared), "write", "create"));
    EXPECT_TRUE(reopened);
    const Tqn::LibraryId id = frame->listWidget()->currentSlabId();
    ASSERT_NE(id.item, 0);
    EXPECT_EQ(database().readSlab(id).name, "Kept");
}

INSTANTIATE_TEST_SUITE_P(Limits, SlabFolderAtItsLimit,
    testing::Values(LimitRow { "FullDisk", Limit::FullDisk }, LimitRow { "ReadOnlyFolder", Limit::ReadOnlyFolder }),
    [](const testing::TestParamInfo<LimitRow>& row) { return std::string(row.param.name); });

// Runs outside the rows of limits: no parameter is set, so these tests must not call GetParam().
// The disk itself is switched to read-only in place of impose(), and so has to be switched back by
// the test.
class SlabFolderMountedReadOnly : public SlabFolderAtItsLimit { };

// A slab folder on a share mounted read-only: Edit details says so, not that the slab was
// deleted, and the slab is there as it was.
TEST_F(SlabFolderMountedReadOnly, EditDetailsSaysTheFolderIsReadOnly)
{
    const Tqn::LibraryId id = database().createSlab(namedSlab("Held"), { 1, 0, 0 }, QByteArray());
    frame->listWidget()->selectSlabs({ id });
    ASSERT_TRUE(disk->setReadOnly(true)) << std::strerror(errno);
    QString message;
    readMessage(message);
    frame->onEditProperties();
    // Writable again before the results are checked, so that a failed check does not leave
    // teardown with a read-only disk.
    ASSERT_TRUE(disk->setReadOnly(false));
    EXPECT_EQ(message,
        QStringLiteral("Cannot edit slab. The slab folder \"%1\" is read-only.")
            .arg(QDir::toNativeSeparators(database().folder().absolutePath())));
    EXPECT_EQ(database().readSlab(id).name, "Held");
}

TEST(SlabMakingWithoutList, EveryHandlerSaysTheListIsNotOpen)
{
    // Neither module nor folder is set up and the page is not activated, so it has no list. Each
    // handler must notice that and answer with the message instead of opening its dialog.
    SlabInventoryFrame frame;
    for (const CreationMode mode : { CreationMode::Dimensions, CreationMode::Measurement, CreationMode::Setup,
             CreationMode::Image, CreationMode::Pattern }) {
        QString message;
        readMessage(message);
        frame.createSlab(mode);
        EXPECT_EQ(message, QStringLiteral("The slab list is not open.")) << static_cast<int>(mode);
    }
    // These four handlers need a selected slab or a database where createSlab() needs a mode, so
    // they are called through member pointers in a loop of their own. Each call gets its own
    // answer.
    for (void (SlabInventoryFrame::*handler)() :
        { &SlabInventoryFrame::on_actionCopy_triggered, &SlabInventoryFrame::on_actionAddLeftover_triggered,
            &SlabInventoryFrame::onEditDefects, &SlabInventoryFrame::onEditProperties }) {
        QString message;
        readMessage(message);
        (frame.*handler)();
        EXPECT_EQ(message, QStringLiteral("The slab list is not open."));
    }
}

// ---- leftovers

Tqn::SketchList::Element leftoverElement(
    const std::string& name, const Tqn::LibraryId& source, const std::string& sourceName, Tqn::CompositeCurve2D outline)
{
    // Builds what a nesting file holds for one leftover: a sketch with a single contour, whose
    // material carries the id and name of the slab it was cut from. An empty id plays a leftover
    // without a known source.
    Tqn::SketchList::Element element;
    auto sketch = std::make_shared<Tqn::Sketch>();
    auto material = std::make_shared<Tqn::Material>();
    material->id = source;
    material->name = sourceName;
    sketch->material = material;
    sketch->addContour("Leftover", outline);
    element.sketch = sketch;
    element.name = name;
    // By this flag the dialog tells leftovers from the saw layouts that stand in the same list.
    element.flags = NestingModule::kSlabLeftoverFlag;
    return element;
}

QByteArray nestingFile(const Tqn::SketchList& layouts)
{
    // Writes real file content with an empty nesting, since the dialog takes the leftovers from
    // the layouts. If writing fails, the test is marked as failed and goes on with empty bytes.
    auto bytes = NestingModule::writeNestingFile(Tqn::Nesting(), layouts, {}, {});
    EXPECT_TRUE(bytes.ok());
    return bytes.ok() ? bytes.value() : QByteArray();
}

class Leftovers : public SlabMaking {
protected:
    void SetUp() override
    {
        SlabMaking::SetUp();
        // Each source gets a picture of its own, so that the picture number of a leftover tells
        // which of the two it was made from.
        granite = addWithPicture("Granite A");
        basalt = addWithPicture("Granite B");
    }
    void open(AddSlabLeftoverDialog& dialog, const QString& path, const QByteArray& bytes)
    {
        // The reader hands out the given bytes for any path, so the file need not exist on disk;
        // the path still matters, because a wrong extension is refused. The bytes are captured by
        // value, since the dialog may read again after this call.
        dialog.setFileReader([bytes](const Workshop::ExplorerPath&) { return bytes; });
        dialog.browseWidget()->setPath(path);
        dialog.onPathChanged();
    }
    Tqn::SketchList twoLeftovers()
    {
        // Element 0 is a saw layout that the dialog has to pass over; the leftovers are elements 1
        // and 2, which other tests change or read by these positions. The second one lies away
        // from the origin and comes from the other source.
        Tqn::SketchList layouts;
        Tqn::SketchList::Element layout;
        layout.name = "Granite A";
        layout.flags = NestingModule::kSawLayoutFlag;
        layouts.elements.push_back(layout);
        layouts.elements.push_back(leftoverElement("First rest", granite, "Granite A", box(0, 0, 1000, 400)));
        layouts.elements.push_back(leftoverElement("Second rest", basalt, "Granite B", box(100, 50, 600, 250)));
        return layouts;
    }
    Tqn::LibraryId granite;
    Tqn::LibraryId basalt;
};

TEST_F(Leftovers, TwoLeftoversBecomeTwoSlabsSharingTheirSourcesPictures)
{
    AddSlabLeftoverDialog dialog(&database());
    open(dialog, QStringLiteral("Jobs/plan.DVNX"), nestingFile(twoLeftovers()));
    ASSERT_EQ(dialog.stackedWidget()->currentIndex(), 0);
    ASSERT_EQ(dialog.tabWidget()->count(), 2);
    EXPECT_EQ(dialog.tabWidget()->tabText(0), QStringLiteral("First rest"));
    EXPECT_EQ(dialog.tabWidget()->tabText(1), QStringLiteral("Second rest"));
    const Tqn::Slab& first = *dialog.pageSlab(0);
    EXPECT_EQ(first.name, "Granite A_leftover");
    EXPECT_EQ(dialog.pageSlab(1)->name, "Granite B_leftover");
    EXPECT_TRUE(first.contour.isEmpty());
    EXPECT_EQ(rect(first.workingArea.boundingBox()), rect(Tqn::BoundingBox2D(0, 0, 1000, 400)));
    // The picture reaches 50 beyond the leftover on every side: 0 - 50 = -50, 1000 + 50 = 1050 and
    // 400 + 50 = 450.
    EXPECT_EQ(rect(first.image.contour.boundingBox()), rect(Tqn::BoundingBox2D(-50, -50, 1050, 450)));
    EXPECT_EQ(dialog.pageImageId(0), database().cache().imageId(granite));
    EXPECT_EQ(dialog.pageImageId(1), database().cache().imageId(basalt));
    for (const auto& row : dialog.pageInfoWidget(0)->fieldsWidget()->rows())
        EXPECT_FALSE(row.info && row.info->fieldId == Tqn::SlabField::kStatus) << "no quantity";

    // OK only checks the pages and accepts the dialog. The slabs are made by createSlabs(), which
    // is called with the database afterwards.
    dialog.on_okButton_clicked();
    ASSERT_EQ(dialog.result(), QDialog::Accepted);
    const std::vector<Tqn::LibraryId> created = dialog.createSlabs(database());
    ASSERT_EQ(created.size(), 2U);
    EXPECT_EQ(database().cache().imageId(created[0]), database().cache().imageId(granite));
    EXPECT_EQ(database().cache().imageId(created[1]), database().cache().imageId(basalt));
    EXPECT_EQ(database().readSlabStatus(created[0]).counts.available, 1);
    EXPECT_EQ(database().readSlab(created[1]).name, "Granite B_leftover");
    // Still the two pictures of the two sources: the leftovers refer to them by number and bring
    // no files of their own.
    EXPECT_EQ(folder.sharedDir().entryList({ QStringLiteral("*.img") }, QDir::Files).size(), 2);
}

// A leftover is the stone of its outline: of its source's defects it carries the one that lies
// in it, not the one on the part cut away nor one drawn off the stone.
TEST_F(Leftovers, ALeftoverCarriesOnlyTheDefectsThatLieInIt)
{
    Tqn::Slab source = namedSlab("Granite C");
    // The leftover covers 0 to 1000 by 0 to 400. The first defect lies inside it, the second on
    // the part of the slab that is cut away, and the third at x = 3500, beyond the slab's 3000.
    source.defects.emplace_back(box(200, 100, 300, 200));
    source.defects.emplace_back(box(2500, 1500, 2600, 1600));
    source.defects.emplace_back(box(3500, 100, 3600, 200));
    const Tqn::LibraryId id = database().createSlab(source, { 0, 0, 1 }, QByteArray());
    Tqn::SketchList layouts;
    layouts.elements.push_back(leftoverElement("Rest", id, "Granite C", box(0, 0, 1000, 400)));
    AddSlabLeftoverDialog dialog(&database());
    open(dialog, QStringLiteral("Jobs/plan.dvnx"), nestingFile(layouts));
    ASSERT_EQ(dialog.tabWidget()->count(), 1);
    const Tqn::Slab& leftover = *dialog.pageSlab(0);
    ASSERT_EQ(leftover.defects.size(), 1U);
    EXPECT_EQ(rect(leftover.defects[0].boundingBox()), rect(Tqn::BoundingBox2D(200, 100, 300, 200)));
    dialog.on_okButton_clicked();
    ASSERT_EQ(dialog.result(), QDialog::Accepted);
    const std::vector<Tqn::LibraryId> created = dialog.createSlabs(database());
    ASSERT_EQ(created.size(), 1U);
    EXPECT_EQ(database().readSlab(created[0]).defects.size(), 1U);
}

// A leftover added once is not added again: the second run of the same file names it and
// makes no page for it; a new leftover of the same file beside it is still offered.
TEST_F(Leftovers, TheSameLeftoverIsAddedOnceAndNamedTheSecondTime)
{
    {
        AddSlabLeftoverDialog dialog(&database());
        open(dialog, QStringLiteral("Jobs/plan.dvnx"), nestingFile(twoLeftovers()));
        ASSERT_EQ(dialog.tabWidget()->count(), 2);
        EXPECT_TRUE(dialog.skippedLabel()->isHidden());
        dialog.on_okButton_clicked();
        ASSERT_EQ(dialog.result(), QDialog::Accepted);
        ASSERT_EQ(dialog.createSlabs(database()).size(), 2U);
    }
    {
        AddSlabLeftoverDialog again(&database());
        open(again, QStringLiteral("Jobs/plan.dvnx"), nestingFile(twoLeftovers()));
        // With nothing left to offer, the dialog shows its error page, and the names stand there.
        // When at least one leftover remains, as in the third run below, they stand in the label
        // beside the pages instead.
        EXPECT_EQ(again.tabWidget()->count(), 0);
        EXPECT_EQ(again.stackedWidget()->currentIndex(), 1);
        EXPECT_EQ(again.errorLabel()->text(),
            QStringLiteral("Left out, since the slab list holds them already: First rest, Second rest"));
        QString message;
        readMessage(message);
        again.on_okButton_clicked();
        EXPECT_EQ(message, QStringLiteral("Select a nesting file that contains slab leftovers."));
        EXPECT_NE(again.result(), QDialog::Accepted);
    }
    // The same file once the second rest was cut smaller, and a third rest: only those two.
    Tqn::SketchList layouts = twoLeftovers();
    // Only the outline changes, from a width of 500 to 400, while name and source stay. That makes
    // it another piece of stone, so it is offered, whereas the first rest is recognised again.
    layouts.elements[2] = leftoverElement("Second rest", basalt, "Granite B", box(100, 50, 500, 250));
    layouts.elements.push_back(leftoverElement("Third rest", granite, "Granite A", box(1200, 0, 1500, 300)));
    AddSlabLeftoverDialog third(&database());
    open(third, QStringLiteral("Jobs/plan.dvnx"), nestingFile(layouts));
    ASSERT_EQ(third.tabWidget()->count(), 2);
    EXPECT_EQ(third.tabWidget()->tabText(0), QStringLiteral("Second rest"));
    EXPECT_EQ(third.tabWidget()->tabText(1), QStringLiteral("Third rest"));
    EXPECT_FALSE(third.skippedLabel()->isHidden());
    EXPECT_EQ(
        third.skippedLabel()->text(), QStringLiteral("Left out, since the slab list holds them already: First rest"));
}

// The question Add asks about a leftover the stock may hold already, answered with the button.
struct AlikeAnswer {
    // The answer is given when the object is made. The texts collect in the list, so its size
    // tells how many questions came, and an empty list that none did.
    QMessageBox::StandardButton answer;
    QStringList asked;
    bool noIsTheDefault = false;

    void expect()
    {
        // Answers one box, so expect() is needed again for each press on OK. The answer keeps a
        // pointer to this object, which has to live until the box has come.
        TqnTest::whenModal<QMessageBox>([this](QMessageBox* box) {
            asked << box->text();
            // The null check is needed because button() gives null for a button the box lacks:
            // without it, a box with neither a default nor a No would pass as having No for its
            // default.
            noIsTheDefault = box->defaultButton() != nullptr && box->defaultButton() == box->button(QMessageBox::No);
            box->button(answer)->click();
        });
    }
};

QString alikeQuestion(const QString& stocked, const QString& leftover)
{
    // Both names are filled in by one call. Two arg() calls in a row could replace a marker that
    // happens to stand inside the first name.
    return QStringLiteral("The slab list holds a leftover \"%1\" with the outline, material and name of \"%2\", added "
                          "before leftovers named the slab they were cut from: it may be this leftover, or the rest of "
                          "another slab of the same bundle.\n\nIs it this leftover? Yes leaves \"%2\" out, No adds it.")
        .arg(stocked, leftover);
}

// A leftover stocked before leftover files named their source slab: the same outline of the
// same material under the name the leftover is given may be the same stone, or the rest of a
// clone of the source. Add asks, naming both: Yes leaves the leftover out, No adds it, Cancel
// stays in the dialog. Renamed, or of another outline, it is other stone and nothing is asked.
TEST_F(Leftovers, ALeftoverStockedWithoutItsSourceIsAskedAboutAtAdd)
{
    const Tqn::SketchList layouts = twoLeftovers();
    const Tqn::SketchList::Element& first = layouts.elements[1];
    // The stocked slab is made from the same element the file will offer, so outline, material and
    // name agree. It is stored through createSlab() without naming the slab it was cut from, and
    // that lack is what makes the dialog ask.
    const Tqn::Slab old = leftoverSlab(leftoverSource(database(), first), first);
    ASSERT_EQ(old.name, "Granite A_leftover");
    const Tqn::LibraryId stocked = database().createSlab(old, { 1, 0, 0 }, database().cache().imageId(granite));
    ASSERT_FALSE(database().readSlabFile(stocked, std::nullopt).entry->content.leftoverOf) << "as an older build";
    const qsizetype before = slabFiles(folder.sharedDir()).size();
    {
        AddSlabLeftoverDialog dialog(&database());
        open(dialog, QStringLiteral("Jobs/plan.dvnx"), nestingFile(layouts));
        ASSERT_EQ(dialog.tabWidget()->count(), 2) << "offered, not left out silently";
        EXPECT_TRUE(dialog.skippedLabel()->isHidden());
        AlikeAnswer cancel { QMessageBox::Cancel, {}, false };
        cancel.expect();
        dialog.on_okButton_clicked();
        EXPECT_EQ(cancel.asked,
            QStringList { alikeQuestion(QStringLiteral("Granite A_leftover"), QStringLiteral("First rest")) });
        EXPECT_TRUE(cancel.noIsTheDefault) << "a stone twice in the list shows; one left out does not";
        EXPECT_NE(dialog.result(), QDialog::Accepted) << "Cancel stays in the dialog";

        // The same dialog is confirmed once more and has to ask again, since Cancel decided
        // nothing. Yes now means that the stone is in stock already, so the dialog is accepted
        // with one slab less to make.
        AlikeAnswer same { QMessageBox::Yes, {}, false };
        same.expect();
        dialog.on_okButton_clicked();
        EXPECT_EQ(same.asked.size(), 1);
        ASSERT_EQ(dialog.result(), QDialog::Accepted);
        // The Yes concerned the first rest alone; the second was not asked about and is made as
        // usual.
        const std::vector<Tqn::LibraryId> created = dialog.createSlabs(database());
        ASSERT_EQ(created.size(), 1U) << "only the second rest";
        EXPECT_EQ(database().readSlab(created[0]).name, "Granite B_leftover");
    }
    EXPECT_EQ(slabFiles(folder.sharedDir()).size(), before + 1);
    // Renamed in the stock: no longer taken for it, and nothing asked.
    SlabInventoryModule::SlabFileEntry entry = database().beginEdit(stocked, false);
    entry.content.slab.name = "Kept for the hall";
    // save() is told by the flag that the name is what changed.
    entry.changeFlags |= SlabInventoryModule::SlabChange::kName;
    ASSERT_TRUE(database().save(std::move(entry)));
    AddSlabLeftoverDialog again(&database());
    open(again, QStringLiteral("Jobs/plan.dvnx"), nestingFile(layouts));
    // The second rest was stocked above together with its source and is left out for that reason.
    // The first rest is offered and, after the renaming, no longer resembles anything in stock.
    ASSERT_EQ(again.tabWidget()->count(), 1);
    EXPECT_EQ(again.tabWidget()->tabText(0), QStringLiteral("First rest"));
    // No answer is registered here, so a question would hold the test. The watch would close it
    // and keep its text for the failure message.
    OtherWindows others(&again);
    again.on_okButton_clicked();
    EXPECT_TRUE(others.seen.isEmpty()) << others.seen.join(u' ').toStdString();
    EXPECT_EQ(again.result(), QDialog::Accepted);
}

// Stocking a bundle: a slab (from its dimensions, without picture, or with a photograph) and
// its clone, the same piece cut from each at the same place, and in each saw layout a leftover
// drawn on the same outline (a rest beside the piece, or the whole working area). Each leftover
// is the rest of its own slab and goes into stock; the same file a second time adds nothing
// and names the leftover.
struct BundleRow {
    const char* name;
    bool photograph;
    // The leftover is the whole working area of the slab, not a rest of it.
    bool wholeSlab;
};

void PrintTo(const BundleRow& row, std::ostream* os)
{
    *os << row.name;
}

class LeftoversOfABundle : public Leftovers, public testing::WithParamInterface<BundleRow> {
protected:
    // The first slab of the bundle, selected, as the stock page makes it.
    Tqn::LibraryId firstSlab()
    {
        // The two ways differ in who selects the slab: one stored directly in the database has to
        // be selected by hand, while the page selects the one its wizard makes. cloneOfSelected()
        // relies on that selection.
        if (GetParam().photograph) {
            const Tqn::LibraryId id = addWithPicture("Bundle 7");
            frame->listWidget()->selectSlabs({ id });
            return id;
        }
        TqnTest::whenModal<CreateSlabDialog>([](CreateSlabDialog* wizard) {
            auto* length = wizard->findChild<QLineEdit*>(QStringLiteral("lengthEdit"));
            length->setText(QStringLiteral("2500"));
            finishWizard(*wizard, QStringLiteral("Bundle 7"));
            wizard->addSlabButton()->click();
        });
        frame->on_actionCreateFromDims_triggered();
        return frame->listWidget()->currentSlabId();
    }
    // Clone on the selected slab.
    Tqn::LibraryId cloneOfSelected()
    {
        // A bundle's slabs keep one name, which the clone is asked about.
        TqnTest::whenModal<CloneSlabDialog>([](CloneSlabDialog* dialog) {
            TqnTest::whenModal<QMessageBox>([](QMessageBox* box) { box->button(QMessageBox::Yes)->click(); });
            dialog->okButton()->click();
        });
        frame->on_actionCopy_triggered();
        return frame->listWidget()->currentSlabId();
    }
    // The nesting's saw layout of the slab, as Nest builds it, with the leftover drawn on it.
    QByteArray layoutWithLeftover(const Tqn::LibraryId& slabId, const Tqn::CompositeCurve2D& outline)
    {
        Tqn::Nesting nesting;
        // A nesting with this one slab gives one saw layout. The leftover takes id and name from
        // that layout's material, as a file made by nesting would have it, so the test first
        // checks that the material really names the slab.
        nesting.addSlab(database().readSlab(slabId));
        Tqn::SketchList layouts = NestingModule::buildSawLayouts(nesting, {});
        EXPECT_EQ(layouts.elements.size(), 1U);
        const std::shared_ptr<Tqn::Material> material = layouts.elements.at(0).sketch->material;
        EXPECT_TRUE(material && material->id == slabId);
        layouts.elements.push_back(leftoverElement("Leftover", material->id, material->name, outline));
        return nestingFile(layouts);
    }
    // Add leftover on the file: how many pages it offers, and the slab Add made of the one.
    std::pair<int, std::optional<Tqn::LibraryId>> addLeftoversOf(const QByteArray& file, QString* note = nullptr)
    {
        AddSlabLeftoverDialog dialog(&database());
        open(dialog, QStringLiteral("Jobs/bundle.dvnx"), file);
        const int pages = dialog.tabWidget()->count();
        // Read before the early return, because for a file that offers nothing this text is the
        // result. It must not be read later, as the dialog ends with this function.
        if (note)
            *note = dialog.errorLabel()->text();
        if (pages == 0)
            return { 0, std::nullopt };
        // Expects a file with one usable leftover and no question on the way: callers that look
        // for a question work the dialog themselves.
        dialog.on_okButton_clicked();
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        const std::vector<Tqn::LibraryId> created = dialog.createSlabs(database());
        EXPECT_EQ(created.size(), 1U);
        return { pages, created.empty() ? std::nullopt : std::optional(created.front()) };
    }
};

TEST_P(LeftoversOfABundle, EachSlabsLeftoverGoesIntoStockOnce)
{
    const Tqn::LibraryId first = firstSlab();
    ASSERT_NE(first.item, 0);
    const Tqn::LibraryId second = cloneOfSelected();
    ASSERT_NE(second.item, 0);
    ASSERT_NE(second, first);
    ASSERT_EQ(database().cache().imageId(second), database().cache().imageId(first)) << "a clone shares the picture";
    EXPECT_EQ(GetParam().photograph, database().cache().imageId(first) != 0);
    const Tqn::BoundingBox2D area = database().readSlab(first).workingArea.boundingBox();
    const Tqn::CompositeCurve2D outline
        = GetParam().wholeSlab ? box(0, 0, area.width(), area.height()) : box(0, 0, 1000, 400);
    // Both files are made before anything is stocked, so neither can be influenced by the
    // leftovers added below. The folder count taken next covers the two slabs of the bundle.
    const QByteArray ofFirst = layoutWithLeftover(first, outline);
    const QByteArray ofSecond = layoutWithLeftover(second, outline);
    const qsizetype before = slabFiles(folder.sharedDir()).size();

    // The two leftovers agree in outline, material, name and picture; the id of the slab they were
    // cut from is all that tells them apart. Taking the second for the first would give no page
    // here.
    const auto [firstPages, fromFirst] = addLeftoversOf(ofFirst);
    EXPECT_EQ(firstPages, 1) << "the leftover of the first slab";
    const auto [secondPages, fromSecond] = addLeftoversOf(ofSecond);
    EXPECT_EQ(secondPages, 1) << "the leftover of the second slab";
    ASSERT_TRUE(fromFirst && fromSecond);
    EXPECT_EQ(database().cache().imageId(*fromSecond), database().cache().imageId(second));
    EXPECT_EQ(rect(database().readSlab(*fromFirst).workingArea.boundingBox()),
        rect(database().readSlab(*fromSecond).workingArea.boundingBox()));
    // Another workstation reads which slab each was cut from.
    for (const auto& [leftover, source] : { std::pair(*fromFirst, first), std::pair(*fromSecond, second) }) {
        const SlabDatabase::SlabFileResult file = database().readSlabFile(leftover, std::nullopt);
        ASSERT_TRUE(file.entry);
        EXPECT_EQ(file.entry->content.leftoverOf, std::optional(source));
    }

    // The same two files once more: now each leftover's own source is on record, so both are
    // recognised and no page is made.
    for (const QByteArray& again : { ofFirst, ofSecond }) {
        QString note;
        EXPECT_EQ(addLeftoversOf(again, &note).first, 0);
        EXPECT_EQ(note, QStringLiteral("Left out, since the slab list holds them already: Leftover"));
    }
    EXPECT_EQ(slabFiles(folder.sharedDir()).size(), before + 2) << "one leftover of each slab";
}

// A bundle whose first slab's leftover an older build stocked, without naming its source: the
// second slab's leftover on the same outline is alike to it in all the stock keeps. It is not
// left out silently: Add asks, naming both, and No stocks it, naming its own source.
TEST_P(LeftoversOfABundle, TheOtherSlabsLeftoverBesideAnOlderOneIsAskedAbout)
{
    const Tqn::LibraryId first = firstSlab();
    ASSERT_NE(first.item, 0);
    const Tqn::LibraryId second = cloneOfSelected();
    ASSERT_NE(second.item, 0);
    const Tqn::BoundingBox2D area = database().readSlab(first).workingArea.boundingBox();
    const Tqn::CompositeCurve2D outline
        = GetParam().wholeSlab ? box(0, 0, area.width(), area.height()) : box(0, 0, 1000, 400);
    const Tqn::SketchList::Element ofFirst
        = leftoverElement("Leftover", first, database().readSlab(first).name, outline);
    // Stocks the first slab's leftover without its source, as in the test on a single leftover.
    // The second slab's leftover looks the same, although it is another piece of stone.
    const Tqn::LibraryId older = database().createSlab(
        leftoverSlab(leftoverSource(database(), ofFirst), ofFirst), { 1, 0, 0 }, database().cache().imageId(first));
    ASSERT_FALSE(database().readSlabFile(older, std::nullopt).entry->content.leftoverOf) << "as an older build";
    const qsizetype before = slabFiles(folder.sharedDir()).size();

    AddSlabLeftoverDialog dialog(&database());
    open(dialog, QStringLiteral("Jobs/bundle.dvnx"), layoutWithLeftover(second, outline));
    ASSERT_EQ(dialog.tabWidget()->count(), 1) << dialog.errorLabel()->text().toStdString();
    // No means that the stocked one is something else, so the leftover is added, and this time
    // with its source on record. A later run of the file can then tell without asking.
    AlikeAnswer another { QMessageBox::No, {}, false };
    another.expect();
    dialog.on_okButton_clicked();
    EXPECT_EQ(another.asked,
        QStringList {
            alikeQuestion(QString::fromStdString(database().readSlab(older).name), QStringLiteral("Leftover")) });
    ASSERT_EQ(dialog.result(), QDialog::Accepted);
    const std::vector<Tqn::LibraryId> created = dialog.createSlabs(database());
    ASSERT_EQ(created.size(), 1U);
    EXPECT_EQ(database().readSlabFile(created[0], std::nullopt).entry->content.leftoverOf, std::optional(second));
    EXPECT_EQ(database().cache().imageId(created[0]), database().cache().imageId(second));
    EXPECT_EQ(slabFiles(folder.sharedDir()).size(), before + 1) << "both leftovers in stock";

    // Named by its file now: the same file again adds nothing and asks nothing.
    QString note;
    EXPECT_EQ(addLeftoversOf(layoutWithLeftover(second, outline), &note).first, 0);
    EXPECT_EQ(note, QStringLiteral("Left out, since the slab list holds them already: Leftover"));
}

// The four rows are all combinations of with or without a photograph and part of the slab or all
// of it.
INSTANTIATE_TEST_SUITE_P(Rows, LeftoversOfABundle,
    testing::Values(BundleRow { "pictureLessSlabsFromDimensions", false, false },
        BundleRow { "slabsSharingOnePhotograph", true, false },
        BundleRow { "theWholeWorkingAreaOfAPictureLessSlab", false, true },
        BundleRow { "theWholeWorkingAreaOfAPhotographedSlab", true, true }),
    [](const auto& row) { return std::string(row.param.name); });

// The nesting file typed by its place on disk, as a shop copies it from a file manager: the
// file of the root folder there is read; a place outside every root says so.
TEST_F(Leftovers, AFileTypedByItsPlaceOnDiskIsRead)
{
    const std::filesystem::path root = folder.root() / "Jobs";
    std::filesystem::create_directories(root / "Smith");
    const QByteArray bytes = nestingFile(twoLeftovers());
    {
        // The inner block ends the file object, which writes out and closes the file before the
        // dialog reads it.
        QFile file(QString::fromStdString((root / "Smith" / "plan.dvnx").string()));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    // Registers the folder as a root for as long as the object lives, so it has to stay until the
    // last check. Watching is off, and the dialog gets no reader of its own: the bytes really come
    // from the disk.
    ExplorerModule::ExplorerRoots roots({ QString::fromStdString(root.string()) },
        ExplorerModule::ExplorerDatabase::Watching::Off, QString::fromStdString((folder.root() / "cache").string()));
    AddSlabLeftoverDialog dialog(&database());
    QLineEdit* edit = dialog.browseWidget()->lineEdit();
    QTest::keyClicks(edit, QString::fromStdString((root / "Smith" / "plan.dvnx").string()));
    // The path up to the root is replaced by the root folder's own name: what lies in Jobs/Smith
    // on disk becomes Jobs/Smith/plan.dvnx.
    EXPECT_EQ(dialog.browseWidget()->path(), QStringLiteral("Jobs/Smith/plan.dvnx"));
    ASSERT_EQ(dialog.stackedWidget()->currentIndex(), 0) << dialog.errorLabel()->text().toStdString();
    EXPECT_EQ(dialog.tabWidget()->count(), 2);

    // This file does not exist either, but the message has to name the real reason, that the place
    // is outside the roots. The pages of the file before must be gone as well.
    const QString outside = QString::fromStdString((folder.root() / "elsewhere" / "plan.dvnx").string());
    edit->clear();
    QTest::keyClicks(edit, outside);
    EXPECT_EQ(dialog.tabWidget()->count(), 0);
    EXPECT_EQ(dialog.stackedWidget()->currentIndex(), 1);
    EXPECT_EQ(dialog.errorLabel()->text(),
        QStringLiteral("\"%1\" is not in a root folder of the Zezadod Ozuz.").arg(outside));
}

// Return in the File field, as after typing or pasting a path, takes the path and opens no
// file browser: the dialog stays with the file's leftovers.
TEST_F(Leftovers, ReturnInTheFileFieldTakesThePathAndOpensNoBrowser)
{
    const QByteArray bytes = nestingFile(twoLeftovers());
    AddSlabLeftoverDialog dialog(&database());
    dialog.setFileReader([bytes](const Workshop::ExplorerPath&) { return bytes; });
    QStringList opened;
    int tabs = -1;
    bool open = false;
    TqnTest::whenModal<AddSlabLeftoverDialog>([&](AddSlabLeftoverDialog* shown) {
        // Any other window that comes up over the dialog is noted and closed.
        OtherWindows others(shown);
        QLineEdit* edit = shown->browseWidget()->lineEdit();
        edit->setFocus();
        QTest::keyClicks(edit, QStringLiteral("Jobs/Smith/plan.dvnx"));
        // A browser would run its own loop inside the key's handling, where the watch closes it.
        QTest::keyClick(edit, Qt::Key_Return);
        // The state is copied before the dialog is rejected. The reject() is needed, because
        // Return must leave the dialog open and exec() would otherwise not come back.
        tabs = shown->tabWidget()->count();
        open = shown->isVisible();
        opened = others.seen;
        shown->reject();
    });
    dialog.exec();
    EXPECT_TRUE(opened.isEmpty()) << opened.join(u' ').toStdString();
    EXPECT_TRUE(open) << "Return neither adds nor closes";
    EXPECT_EQ(tabs, 2);
}

struct FileCase {
    const char* path;
    int what; // 0 good file, 1 damaged bytes, 2 no leftovers, 3 only bad outlines, 4 good file, other name
    const char* message;
};

class LeftoverFiles : public Leftovers, public testing::WithParamInterface<FileCase> { };

TEST_P(LeftoverFiles, ShowWhyThereIsNothingToAdd)
{
    Tqn::SketchList layouts;
    // Case 4 has good content under a wrong extension, so the name alone is the reason for the
    // refusal. Case 2 leaves the list empty, which still makes a readable file.
    if (GetParam().what == 0 || GetParam().what == 4)
        layouts = twoLeftovers();
    if (GetParam().what == 3) {
        Tqn::CompositeCurve2D open
            = Tqn::CompositeCurve2D::polyline(std::vector<Tqn::Point2D> { { 0, 0 }, { 100, 0 }, { 100, 100 } }, false);
        layouts.elements.push_back(leftoverElement("Open", granite, "Granite A", open));
        // The corners are given crosswise: the first side and the third, from (100, 0) to (0,
        // 100), meet at (50, 50). The contour is closed, so the crossing is the only thing wrong
        // with it.
        layouts.elements.push_back(leftoverElement("Crossed", granite, "Granite A",
            Tqn::CompositeCurve2D::polyline(
                std::vector<Tqn::Point2D> { { 0, 0 }, { 100, 100 }, { 100, 0 }, { 0, 100 } }, true)));
    }
    QByteArray bytes = nestingFile(layouts);
    // Half a file keeps its beginning but ends in the middle, so it must be reported as a file
    // that cannot be loaded and not as one without leftovers.
    if (GetParam().what == 1)
        bytes = bytes.left(bytes.size() / 2);
    AddSlabLeftoverDialog dialog(&database());
    open(dialog, QString::fromLatin1(GetParam().path), bytes);
    if (GetParam().what == 0) {
        EXPECT_EQ(dialog.tabWidget()->count(), 2);
        EXPECT_EQ(dialog.stackedWidget()->currentIndex(), 0);
        return;
    }
    EXPECT_EQ(dialog.stackedWidget()->currentIndex(), 1);
    EXPECT_EQ(dialog.errorLabel()->text(), QString::fromLatin1(GetParam().message));
    EXPECT_EQ(dialog.tabWidget()->count(), 0);
}

// The second row shows that the extension is taken in capital letters too. The rows after it go
// from the file's name to its content and then to the outlines, each with its own message.
INSTANTIATE_TEST_SUITE_P(Rows, LeftoverFiles,
    testing::Values(FileCase { "a/plan.dvnx", 0, "" }, FileCase { "a/plan.DVNX", 0, "" },
        FileCase { "a/plan.txt", 4, "Select a nesting file." }, FileCase { "a/plan.dvnx", 1, "Cannot load file." },
        FileCase { "a/plan.dvnx", 2, "The file does not contain any slab leftovers." },
        FileCase { "a/plan.dvnx", 3,
            "Left out, since their outline is not one closed contour without self-crossing: Open, Crossed" }));

TEST_F(Leftovers, ALeftoverWithoutSourceKeepsItsPlaceAndLeavesTheMaterialOpen)
{
    Tqn::SketchList layouts;
    layouts.elements.push_back(leftoverElement("Orphan", Tqn::LibraryId(), "", box(100, 50, 600, 250)));
    // Two kinds of unknown source: this leftover has no material at all, while the next one names
    // a slab that the stock does not hold.
    layouts.elements.back().sketch->material.reset();
    layouts.elements.push_back(
        leftoverElement("Unknown", Tqn::LibraryId { granite.library, 999 }, "Gone", box(0, 0, 300, 200)));
    AddSlabLeftoverDialog dialog(&database());
    open(dialog, QStringLiteral("a/plan.dvnx"), nestingFile(layouts));
    ASSERT_EQ(dialog.tabWidget()->count(), 2);
    const Tqn::Slab& orphan = *dialog.pageSlab(0);
    // The name is the source's name with "_leftover" added, so an empty one leaves just the
    // ending. For the second leftover it comes from the file, since there is no slab to ask.
    // Without a source neither has a picture.
    EXPECT_EQ(orphan.name, "_leftover");
    EXPECT_EQ(orphan.materialId, Tqn::LibraryId());
    EXPECT_EQ(rect(orphan.workingArea.boundingBox()), rect(Tqn::BoundingBox2D(100, 50, 600, 250)));
    EXPECT_EQ(dialog.pageImageId(0), 0);
    EXPECT_EQ(dialog.pageInfoWidget(0)->materialWidget()->currentText(), QString()) << "for the user to choose";
    const Tqn::Slab& unknown = *dialog.pageSlab(1);
    EXPECT_EQ(unknown.name, "Gone_leftover");
    EXPECT_EQ(rect(unknown.workingArea.boundingBox()), rect(Tqn::BoundingBox2D(0, 0, 300, 200)));
    EXPECT_EQ(dialog.pageImageId(1), 0);
}

TEST_F(Leftovers, TheFrameOpensTheDialogAtTheNestingItsListIsSearchedBy)
{
    const QByteArray bytes = nestingFile(twoLeftovers());
    // Filtering the list by a file needs these queries. They find no slabs, because only the path
    // that the filter keeps matters here.
    frame->setProjectQueries(
        [](const Workshop::ExplorerPath&) { return std::vector<QByteArray>(); }, [](const QByteArray&) { return 0; });
    frame->setLeftoverFileReader([bytes](const Workshop::ExplorerPath&) { return bytes; });
    // The filter's path is handed on to the dialog, which is expected to have read the file
    // already when it appears: the tabs are counted without any path being set.
    frame->filterSlabList(QStringLiteral("Jobs/Smith/plan.dvnx"));
    ASSERT_EQ(frame->listWidget()->fileFilterPath(), QStringLiteral("Jobs/Smith/plan.dvnx"));
    int tabs = -1;
    QString shown;
    TqnTest::whenModal<AddSlabLeftoverDialog>([&](AddSlabLeftoverDialog* dialog) {
        tabs = dialog->tabWidget()->count();
        shown = dialog->browseWidget()->lineEdit()->text();
        dialog->reject();
    });
    frame->on_actionAddLeftover_triggered();
    EXPECT_EQ(tabs, 2);
    EXPECT_EQ(shown, QDir::toNativeSeparators(QStringLiteral("Jobs/Smith/plan.dvnx")));
}

TEST_F(Leftovers, LeftoversConfirmedAfterTheFolderChangedAreNotCreated)
{
    const QByteArray bytes = nestingFile(twoLeftovers());
    frame->setLeftoverFileReader([bytes](const Workshop::ExplorerPath&) { return bytes; });
    QDir other;
    QString message, title;
    TqnTest::whenModal<AddSlabLeftoverDialog>([&](AddSlabLeftoverDialog* dialog) {
        dialog->browseWidget()->setPath(QStringLiteral("Jobs/plan.dvnx"));
        dialog->onPathChanged();
        ASSERT_EQ(dialog->tabWidget()->count(), 2);
        ASSERT_NE(dialog->pageImageId(0), 0);
        // The pages were built with sources and picture numbers of the old folder. In the new one
        // the same numbers would stand for something else or for nothing, so OK has to refuse.
        other = switchToAnotherFolder();
        readMessage(message, &title);
        dialog->on_okButton_clicked();
    });
    frame->on_actionAddLeftover_triggered();
    EXPECT_EQ(message, QStringLiteral("The slab list has changed."));
    EXPECT_EQ(title, QStringLiteral("Add leftover"));
    EXPECT_TRUE(slabFiles(other).isEmpty()) << slabFiles(other).join(u' ').toStdString();
    EXPECT_EQ(slabFiles(folder.sharedDir()).size(), 2) << "only the two sources";
}

TEST_F(Leftovers, AFileChosenAfterTheFolderChangedReadsNoSourceFromTheNewFolder)
{
    AddSlabLeftoverDialog dialog(&database());
    // The database the dialog was opened on goes with the folder change.
    switchToAnotherFolder();
    // The ids in the file belong to slabs of the old folder. The dialog must notice the change
    // before it looks them up, and so shows its error page without making a page for either
    // leftover.
    open(dialog, QStringLiteral("a/plan.dvnx"), nestingFile(twoLeftovers()));
    EXPECT_EQ(dialog.stackedWidget()->currentIndex(), 1);
    EXPECT_EQ(dialog.errorLabel()->text(), QStringLiteral("The slab list has changed."));
    EXPECT_EQ(dialog.tabWidget()->count(), 0);
}

TEST(LeftoverOutline, OnlyOneClosedFiniteContourWithoutCrossingIsUsable)
{
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const Tqn::LibraryId none;
    // The elements name no source, so these checks rest on the outline alone. The infinite and the
    // undefined coordinate are closed boxes like the good one and must be refused for their
    // values.
    EXPECT_TRUE(isUsableLeftover(leftoverElement("a", none, "", box(0, 0, 100, 50))));
    EXPECT_FALSE(isUsableLeftover(leftoverElement("b", none, "", box(0, 0, inf, 50))));
    EXPECT_FALSE(isUsableLeftover(leftoverElement("c", none, "", box(0, nan, 100, 50))));
    Tqn::SketchList::Element element = leftoverElement("d", none, "", box(0, 0, 100, 50));
    // The sketch is shared through a pointer, so clearing it here empties the element's own
    // sketch, and the flag and name remain.
    element.sketch->contours.clear();
    EXPECT_FALSE(isUsableLeftover(element)) << "no contour";
}

TEST_F(Leftovers, ABadOutlineIsLeftOutAndNamedBesideTheGoodOnes)
{
    Tqn::SketchList layouts = twoLeftovers();
    layouts.elements.push_back(leftoverElement("Open", granite, "Granite A",
        Tqn::CompositeCurve2D::polyline(std::vector<Tqn::Point2D> { { 0, 0 }, { 100, 0 }, { 100, 100 } }, false)));
    AddSlabLeftoverDialog dialog(&database());
    open(dialog, QStringLiteral("a/plan.dvnx"), nestingFile(layouts));
    EXPECT_EQ(dialog.tabWidget()->count(), 2);
    // One bad outline does not spoil the file: the two good leftovers keep their pages, and the
    // bad one is named at the end of the label beside them.
    EXPECT_TRUE(dialog.skippedLabel()->text().endsWith(QStringLiteral(": Open")));
    // A cleared path removes the pages and keeps the page shown.
    open(dialog, QString(), QByteArray());
    EXPECT_EQ(dialog.tabWidget()->count(), 0);
    // An empty path is not an error, so the dialog does not turn to its error page. OK still has
    // to refuse, since there is nothing to add.
    EXPECT_EQ(dialog.stackedWidget()->currentIndex(), 0);
    QString message;
    readMessage(message);
    dialog.on_okButton_clicked();
    EXPECT_EQ(message, QStringLiteral("Select a nesting file that contains slab leftovers."));
}

TEST_F(Leftovers, ARefusalOnTheSecondSlabKeepsTheFirstAndTheFrameSelectsIt)
{
    const QByteArray bytes = nestingFile(twoLeftovers());
    frame->setLeftoverFileReader([bytes](const Workshop::ExplorerPath&) { return bytes; });
    int rendered = 0;
    // The renderer serves as a hook into the creation of a slab: it runs once for each, before
    // that slab's file is made. Blocking the folder in the second call therefore lets the first
    // slab through and refuses the second.
    Module::instance().setThumbnailRenderer([&](const Tqn::Slab& slab) {
        if (++rendered == 2)
            blockFolder();
        return makeSlabThumbnail(slab);
    });
    QString refusal;
    TqnTest::whenModal<AddSlabLeftoverDialog>([&](AddSlabLeftoverDialog* dialog) {
        dialog->browseWidget()->setPath(QStringLiteral("Jobs/plan.dvnx"));
        dialog->onPathChanged();
        TqnTest::whenModal<QMessageBox>([&](QMessageBox* box) {
            refusal = box->text();
            EXPECT_EQ(box->windowTitle(), QStringLiteral("Add leftover"));
            box->accept();
        });
        dialog->on_okButton_clicked();
    });
    frame->on_actionAddLeftover_triggered();
    // The answer to the message leaves the folder blocked, so it is freed here before the kept
    // slab is read. In blockedRefusal() the folder's path is the same either way.
    unblockFolder();
    EXPECT_EQ(refusal, blockedRefusal(QStringLiteral("Cannot create slab file.")));
    // The refusal must not take back what was already stored: the first leftover stays in the
    // folder, and the page selects it although the run as a whole did not finish.
    const Tqn::LibraryId kept = frame->listWidget()->currentSlabId();
    ASSERT_NE(kept.item, 0);
    EXPECT_EQ(database().readSlab(kept).name, "Granite A_leftover");
}

} // namespace SlabMakingTest
} // namespace
