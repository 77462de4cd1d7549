// Adding records from the Library frame: one through the record dialog, a clone that keeps or
// drops its template's picture, many from picture and shape files with one units question,
// the files that cannot be loaded, and the units question box itself.

#include "FrameTestSupport.h"
#include "LibraryTestSupport.h"

#include "sketch/ShapeBytes.h"
#include "testsupport/ModalAnswer.h"
#include "widgets/db/SqlConnection.h"
#include "widgets/db/SqlStatements.h"
#include "widgets/forms/FieldsWidget.h"
#include "workshop/library/LibraryFrame.h"
#include "workshop/library/LibraryRecordActions.h"
#include "workshop/library/LibrarySettings.h"
#include "workshop/library/LibraryTabWidget.h"
#include "workshop/library/RecordDialogs.h"

#include <QtGui/QImage>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabBar>

#include <filesystem>
#include <fstream>
#include <memory>

namespace {
namespace library_record_actions_test {

using namespace LibraryModule;
using LibraryTest::named;
using LibraryTest::qpath;
using LibraryTest::sqlite3;
namespace fs = std::filesystem;

// A 10-unit square in the file's units, as the Draw module's import would give it.
class ScaledSquares : public ShapeEditingService {
public:
    // A file that does not exist gives nullopt before the units callback is reached, so it raises
    // no units question. Otherwise the result depends on the factor alone: the file's content and
    // form are not looked at, which lets the tests pass any small text file as a drawing.
    std::optional<QByteArray> loadShape(
        ShapeForm, const QString& fileName, const UnitsCallback& units, QWidget*) override
    {
        if (!fs::exists(fileName.toStdString()))
            return std::nullopt;
        // Without a callback the drawing counts as being in the target units. With the 25.4 that
        // the fixture answers, the side of 10 becomes 254, the width the test of many files looks
        // for.
        const double f = units ? units(QFileInfo(fileName)) : 1.0;
        std::vector<Tqn::VariantCurve2D> curves;
        // The first point is repeated at the end, so the lines built from neighbouring points
        // close the contour: four points give three lines, and the bounding box is 10 * f wide.
        const std::vector<Tqn::Point2D> p { { 0, 0 }, { 10 * f, 0 }, { 10 * f, 10 * f }, { 0, 0 } };
        for (size_t i = 1; i < p.size(); ++i)
            curves.push_back(Tqn::VariantCurve2D::line(p[i - 1], p[i]));
        return Tqn::writeContours({ Tqn::SketchContour(
            "A", Tqn::CompositeCurve2D::fromCurves(curves), std::make_shared<Tqn::SketchContour::DisplayInfo>()) });
    }
    bool editShape(ShapeForm, QByteArray&, QWidget*) override { return false; }
    bool editProfiles(LibraryDatabase*, QByteArray&, QWidget*) override { return false; }
};

// Unreadable bytes fail the test here but do not stop it, hence the 0.0 for an empty list: front()
// on an empty vector would be undefined.
double shapeWidth(const QByteArray& bytes)
{
    std::vector<Tqn::SketchContour> contours;
    EXPECT_TRUE(Tqn::readContours(bytes, contours));
    return contours.empty() ? 0.0 : contours.front().boundingBox().width();
}

// Runs the frame's actions without a user. An action reaches runDialog, which lets the test's fill
// change the dialog and then calls its OK handler; files and units come from the other two hooks.
// Tests set the members first, trigger the action, then look at the messages and at the working
// copy of the library.
class Records : public LibraryTest::EditingFrame {
protected:
    void SetUp() override
    {
        // Registered before the base set-up and withdrawn after the base tear-down, so the service
        // is there for as long as anything the base class makes.
        registerShapeEditing(std::make_shared<ScaledSquares>());
        EditingFrame::SetUp();
    }
    void TearDown() override
    {
        EditingFrame::TearDown();
        // The registration is not held by the fixture, so it has to be undone here or later tests
        // in the program would still meet this service.
        registerShapeEditing(nullptr);
    }
    void adjustHooks(LibraryFrame::Hooks& hooks) override
    {
        // Stands in for the modal loop. The OK handler is called directly and the dialog's own
        // result is returned, so a handler that does not accept its input counts as a dialog that
        // was not accepted.
        hooks.runDialog = [this](QDialog& dialog) {
            // The user gives up when the dialog comes up once more than the test allows.
            if (++shown > showings) {
                if (auto* add = qobject_cast<AddRecordDialog*>(&dialog)) {
                    QString message;
                    // Reads the name from the widget before the rejection, as this is the last
                    // moment at which the test can see what the dialog held.
                    shownAgain = add->fieldsWidget()->validateFieldValue(FieldId::Name, message).toString();
                }
                dialog.reject();
                return false;
            }
            if (fill)
                fill(dialog);
            if (auto* add = qobject_cast<AddRecordDialog*>(&dialog))
                add->on_okButton_clicked();
            else if (auto* common = qobject_cast<CommonPropertiesDialog*>(&dialog))
                common->on_okButton_clicked();
            return dialog.result() == QDialog::Accepted;
        };
        hooks.chooseFiles = [this](QWidget*, const QString&, const QString&, const QString& filter) {
            offeredFilter = filter;
            // An empty list is what a cancelled file dialog gives, so a test that leaves
            // chosenFiles alone plays a user who cancels.
            return chosenFiles;
        };
        hooks.askDrawingUnits = [this](QWidget*, const QString& fileName) {
            asked << fileName;
            // 25.4 is the factor for inches, and true applies it to the files that follow, so
            // further drawings of the same action raise no question.
            return DrawingUnitsAnswer { 25.4, true };
        };
    }
    // Writes a small valid PNG. The format is named explicitly, so the file's extension has no say
    // in what is written.
    QString picture(const char* name)
    {
        const fs::path file = dir.file(name);
        QImage image(6, 3, QImage::Format_RGB32);
        // A new QImage of a given size has uninitialised pixels, so it is filled before it is
        // saved.
        image.fill(Qt::blue);
        EXPECT_TRUE(image.save(qpath(file), "PNG"));
        return qpath(file);
    }
    // The same few bytes serve two purposes: under a drawing's name they pass, because
    // ScaledSquares asks just whether the file exists; under a picture's name they give an image
    // that cannot be loaded.
    QString textFile(const char* name)
    {
        const fs::path file = dir.file(name);
        // The temporary stream closes at the end of this statement, so the file is complete when
        // its path is handed out.
        std::ofstream(file) << "0\nSECTION\n";
        return qpath(file);
    }
    // A material with a picture, selected on the Materials tab.
    Tqn::LibraryId selectedMaterialWithPicture()
    {
        // The image is stored first because the material refers to it by number in column _51. The
        // scale belongs to the image, not to the material.
        const int32_t image = db->addImageFile(picture("granite.png"));
        EXPECT_GT(image, 0);
        db->setImageScale(image, 0.25);
        Tqn::RecordValues v = named(QStringLiteral("Granite"));
        v.insert(QStringLiteral("_51"), image);
        const Tqn::LibraryId id = db->materials().insertItem(v);
        frame->tabBar()->setCurrentIndex(0);
        // The material went straight into the database, so the page has to be refreshed before it
        // can select it.
        frame->currentTabWidget()->refreshAndSelect({ id });
        EXPECT_EQ(frame->currentTabWidget()->selectedId(), id);
        return id;
    }
    // Called before OK at each allowed showing. Left empty, the dialog is confirmed just as it
    // came up.
    std::function<void(QDialog&)> fill;
    int shown = 0;
    // High enough not to matter in ordinary tests, yet it ends a dialog that would otherwise keep
    // coming back for ever.
    int showings = 1000;
    // The name the record dialog held when it came up again.
    QString shownAgain;
    QStringList chosenFiles;
    QString offeredFilter;
    QStringList asked;
};

TEST_F(Records, ACloneWithItsPictureUnchangedSharesTheImage)
{
    selectedMaterialWithPicture();
    frame->on_actionCloneSelected_triggered();
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'\n').toStdString();
    EXPECT_EQ(copyQuery("SELECT COUNT(*), COUNT(DISTINCT _51) FROM materials WHERE _1 = 'Granite'"), "2|1");
    // The template's image is still the one row in the table: cloning stored no second copy of the
    // picture.
    EXPECT_EQ(copyQuery("SELECT COUNT(*) FROM images"), "1");
    EXPECT_TRUE(frame->action("actionSave")->isEnabled());
    EXPECT_NE(frame->currentTabWidget()->selectedId(), Tqn::LibraryId());
}

TEST_F(Records, ACloneWhosePictureWasRemovedHasNone)
{
    selectedMaterialWithPicture();
    // An empty file name is how the dialog reports a removed picture. The cast is unchecked, so it
    // relies on the clone action showing no dialog of another type.
    fill = [](QDialog& d) { static_cast<AddRecordDialog&>(d).onImageFileNameChanged(QString(), 1.0); };
    frame->on_actionCloneSelected_triggered();
    EXPECT_EQ(copyQuery("SELECT COUNT(*) FROM materials WHERE _1 = 'Granite' AND _51 IS NULL"), "1");
}

TEST_F(Records, AnAddedPictureThatCannotBeLoadedAddsNothingAndTheDialogComesBack)
{
    selectedMaterialWithPicture();
    const QString bad = textFile("bad.png");
    fill = [&](QDialog& d) { static_cast<AddRecordDialog&>(d).onImageFileNameChanged(bad, 0.5); };
    // The first showing is confirmed with the bad picture, the message follows, and the second
    // showing is cancelled.
    showings = 1;
    frame->on_actionCloneSelected_triggered();
    EXPECT_EQ(messages, QStringList { QStringLiteral("Clone Material: Cannot load image '%1'.").arg(bad) });
    EXPECT_EQ(shown, 2) << "the dialog comes up again after the message, and Cancel ends it";
    // The fill changed just the picture, so the name is the one the clone took from its template.
    EXPECT_EQ(shownAgain, QStringLiteral("Granite"));
    EXPECT_EQ(copyQuery("SELECT COUNT(*) FROM materials"), "1");
}

// A record the table refuses (here: the library's next number is one that an item holds, as
// a damaged file may store it) is said with the reason, and the dialog comes up again with
// what was typed; nothing is added.
TEST_F(Records, ARefusedRecordSaysWhyAndTheDialogKeepsWhatWasTyped)
{
    const Tqn::LibraryId granite = db->materials().insertItem(named(QStringLiteral("Granite")));
    ASSERT_GT(granite.item, 0);
    // The next number is set to Granite's own, so the coming insert would take a number that is
    // already held. Granite has to be inserted first, as its insertion supplies that number.
    ASSERT_TRUE(Tqn::execBoundQuery(db->connection(),
        QStringLiteral("UPDATE nextIndex SET next = ? WHERE tableName = 'materials'"), QVariant(granite.item))
                    .isActive());
    frame->tabBar()->setCurrentIndex(0);
    fill = [](QDialog& d) {
        static_cast<AddRecordDialog&>(d).fieldsWidget()->setFieldValue(FieldId::Name, QStringLiteral("Onyx"));
    };
    showings = 1;
    frame->on_actionAddOne_triggered();
    EXPECT_EQ(messages,
        QStringList { QStringLiteral("Add New Material: Cannot add record to database.\nThe next item number of this "
                                     "table is in use already: the library's numbering is damaged.") });
    EXPECT_EQ(shown, 2);
    EXPECT_EQ(shownAgain, QStringLiteral("Onyx"));
    EXPECT_EQ(copyQuery("SELECT group_concat(_1) FROM materials"), "Granite");
}

TEST_F(Records, AddOneInsertsWhatTheDialogGivesWithItsPictureScale)
{
    const QString png = picture("onyx.png");
    fill = [&](QDialog& d) {
        auto& dialog = static_cast<AddRecordDialog&>(d);
        dialog.fieldsWidget()->setFieldValue(FieldId::Name, QStringLiteral("Onyx"));
        dialog.onImageFileNameChanged(png, 0.5);
    };
    frame->on_actionAddOne_triggered();
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'\n').toStdString();
    const std::string image = copyQuery("SELECT _51 FROM materials WHERE _1 = 'Onyx'");
    // Stops the test here if the material has no image, since std::stoi throws on an empty text.
    ASSERT_FALSE(image.empty());
    EXPECT_DOUBLE_EQ(db->imageScale(std::stoi(image)), 0.5);
}

TEST_F(Records, AddManyReadsDrawingsWhateverTheirCaseWithOneUnitsQuestion)
{
    frame->tabBar()->setCurrentIndex(1);
    // The upper-case extension checks that names are matched without regard to case, although the
    // offered filter lists lower-case ones.
    chosenFiles = { textFile("a.DXF"), textFile("b.dxf"), textFile("c.tqn8") };
    // The cutouts' mandatory yes/no field, asked once for all.
    int32_t verified = 0;
    // The field is looked up by its name to get the number the dialog expects. The 0 from above
    // means not found, and the assertion below stops the test in that case.
    for (const Tqn::PropertyInfo& f : db->cutouts().fields()) {
        if (f.name == "Verified")
            verified = f.fieldId;
    }
    ASSERT_NE(verified, 0);
    fill = [verified](QDialog& d) {
        if (auto* common = qobject_cast<CommonPropertiesDialog*>(&d))
            common->fieldsWidget()->setFieldValue(verified, true);
    };
    frame->on_actionAddMany_triggered();
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'\n').toStdString();
    // The first file raises the question, and its answer covers the other two. The name is given
    // without its directory.
    EXPECT_EQ(asked, QStringList { QStringLiteral("a.DXF") });
    EXPECT_EQ(offeredFilter, QStringLiteral("Shape files (*.dxf *.tqn8)"));
    // The inner query sorts the names first, so that the joined text does not depend on the order
    // of the rows.
    EXPECT_EQ(copyQuery("SELECT group_concat(_1) FROM (SELECT _1 FROM cutouts ORDER BY _1)"), "a,b,c");
    // The side of 10 times 25.4 gives 254 for all the files, so the remembered answer was really
    // applied to those that raised no question.
    for (const Tqn::LibraryId& id : db->cutouts().itemIds({}))
        EXPECT_DOUBLE_EQ(shapeWidth(db->cutouts().value(id.toByteArray(), FieldId::Shape).toByteArray()), 254.0);
    // The callback is set for the length of the action. Left in place, it would carry the
    // remembered answer into later loads.
    EXPECT_EQ(db->cutoutShapeEditor().unitsCallback, nullptr);
    // What one action remembered goes with it.
    chosenFiles = { textFile("d.dxf") };
    frame->on_actionAddMany_triggered();
    EXPECT_EQ(asked.size(), 2);
}

TEST_F(Records, AddManyListsTheFilesThatCannotBeLoadedAndKeepsTheOthers)
{
    frame->tabBar()->setCurrentIndex(0);
    // One real picture with a second dot in its name, then a drawing and a text under a picture's
    // name, neither of which can be decoded as an image.
    chosenFiles = { picture("kitchen.front.png"), textFile("plan.dxf"), textFile("fake.jpg") };
    frame->on_actionAddMany_triggered();
    EXPECT_EQ(offeredFilter, QStringLiteral("Image files (*.bmp *.gif *.jpg *.jpeg *.png)"));
    // Failed files are listed by name without extension. Just the last suffix goes, as the stored
    // name kitchen.front below shows.
    EXPECT_EQ(messages,
        QStringList { QStringLiteral("Files not loaded: The following files cannot be loaded:\n\tplan\n\tfake") });
    EXPECT_EQ(copyQuery("SELECT _1, _51 > 0 FROM materials"), "kitchen.front|1");
    // Nothing reaches the own library file before Save.
    EXPECT_EQ(sqlite3(local / "library.db", "SELECT COUNT(*) FROM materials"), "0");
}

TEST_F(Records, AddManyCancelledInTheFileDialogStoresNothing)
{
    frame->tabBar()->setCurrentIndex(0);
    // chosenFiles is still empty, so this is the cancelled run; the second run below shows that
    // the directory is stored once files are chosen.
    frame->on_actionAddMany_triggered();
    EXPECT_FALSE(Settings(QStringLiteral("materials")).contains(QStringLiteral("lastBrowseDir")));
    EXPECT_EQ(copyQuery("SELECT COUNT(*) FROM materials"), "0");
    chosenFiles = { picture("x.png") };
    frame->on_actionAddMany_triggered();
    EXPECT_EQ(
        Settings(QStringLiteral("materials")).value(QStringLiteral("lastBrowseDir")).toString(), qpath(dir.path()));
}

TEST(UnitsQuestion, InchesWithApplyToAllIsRememberedForTheAction)
{
    // Plays an action that is already showing the wait cursor when the question comes up.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The handler has to be set up before the question is asked, because the box blocks until it
    // is answered.
    TqnTest::whenModal<QMessageBox>([](QMessageBox* box) {
        EXPECT_EQ(box->text(),
            QStringLiteral("Cannot read the units from file \"sink.dxf\".\nPlease select the units used by the DXF."));
        // The wait cursor is lifted while the box waits for the user; the checks at the end show
        // that it comes back afterwards.
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        box->findChild<QCheckBox*>()->click();
        ASSERT_TRUE(box->isVisible()) << "the check box does not close the box";
        for (QAbstractButton* b : box->buttons()) {
            if (b->text() == QStringLiteral("Inches"))
                b->click();
        }
    });
    int questions = 0;
    // The counter wraps the real box, so it tells a remembered answer from a second question with
    // the same answer.
    const ShapeEditor::UnitsCallback units = applyToAllUnitCallback(nullptr, [&](QWidget* parent, const QString& name) {
        ++questions;
        return askDrawingUnitsBox(parent, name);
    });
    EXPECT_DOUBLE_EQ(units(QFileInfo(QStringLiteral("/x/sink.dxf"))), 25.4);
    EXPECT_DOUBLE_EQ(units(QFileInfo(QStringLiteral("/x/hob.dxf"))), 25.4);
    EXPECT_EQ(questions, 1);
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    // Override cursors are kept on a stack for the whole application, so the one pushed at the
    // start is popped for the tests that follow.
    QApplication::restoreOverrideCursor();
}

} // namespace library_record_actions_test
} // namespace
