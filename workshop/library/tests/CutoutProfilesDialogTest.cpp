// The cutout profiles dialog on profiles of a real library, driven through its 2D view: which
// contour a click gives a profile, the shared display records, the remembered profile, origin
// moves, the save question on closing, and the same through the cutout editor.

#include "LibraryTestSupport.h"

#include "sketch/CompositeCurve2D.h"
#include "sketch/Profile.h"
#include "sketch/ShapeBytes.h"
#include "sketch/Sketch.h"
#include "sketch/SketchContour.h"
#include "sketch/VariantCurve2D.h"
#include "testsupport/ModalAnswer.h"
#include "workshop/library/CutoutProfilesDialog.h"
#include "workshop/library/LibrarySettings.h"
#include "workshop/library/ShapeEditor.h"
#include "workshop/widgets/Shapes2DWidget.h"
#include "workshop/widgets/ViewTestDriver.h"

#include <QtTest/QTest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QToolButton>

#include <optional>

namespace {
namespace cutout_profiles_test {

using namespace LibraryModule;
using LibraryTest::BoxAnswers;
using LibraryTest::qpath;

// The dialog shows one of these texts in each of its two modes, so the tests read the label to
// tell which mode is on.
const QString kOriginMessage = QStringLiteral("Select the reference point for the cutout.");
const QString kProfileMessage = QStringLiteral("Click a contour to apply the selected profile.");

// Joins neighbouring points, so n points give n - 1 lines and fewer than two give none. The
// outline is closed only if the last point repeats the first.
Tqn::CompositeCurve2D polyline(const std::vector<Tqn::Point2D>& points)
{
    std::vector<Tqn::VariantCurve2D> curves;
    for (size_t i = 1; i < points.size(); ++i)
        curves.push_back(Tqn::VariantCurve2D::line(points[i - 1], points[i]));
    return Tqn::CompositeCurve2D::fromCurves(curves);
}

// Five points for four edges: the start is repeated to close the outline. The bottom edge comes
// first.
Tqn::CompositeCurve2D rectangle(double x0, double y0, double x1, double y1)
{
    return polyline({ { x0, y0 }, { x1, y0 }, { x1, y1 }, { x0, y1 }, { x0, y0 } });
}

// Rectangle A (10, 10)-(110, 60), rectangle B (210, 10)-(310, 60), the open line C
// (10, 200)-(60, 200).
Tqn::Sketch cutoutSketch()
{
    Tqn::Sketch sketch;
    // The order matters, as the tests address contours by index: A is 0, B is 1 and C is 2.
    sketch.addContour("A", rectangle(10, 10, 110, 60));
    sketch.addContour("B", rectangle(210, 10, 310, 60));
    sketch.addContour("C", polyline({ { 10, 200 }, { 60, 200 } }));
    return sketch;
}

// Opens the settings afresh on each call, so it shows what the dialog has stored by then; a
// missing key gives an empty array.
QByteArray storedPreset()
{
    return Settings(QStringLiteral("CutoutProfilesDialog")).value(QStringLiteral("lastSelectedProfile")).toByteArray();
}

// An invalid QVariant removes the key, which is how a test asks for "nothing remembered" as
// opposed to a stored value that cannot be used.
void setStoredPreset(const QVariant& value)
{
    Settings settings(QStringLiteral("CutoutProfilesDialog"));
    if (value.isValid())
        settings.setValue(QStringLiteral("lastSelectedProfile"), value);
    else
        settings.remove(QStringLiteral("lastSelectedProfile"));
}

// Several rounds, because handling one event can post others that a single pass may leave waiting.
void processEvents()
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

// Runs the dialog on a sketch that the fixture owns. The dialog edits that sketch in place, so the
// tests look for the result of a click in the sketch and ask the dialog only for its state.
class CutoutProfiles : public testing::Test {
protected:
    // The remembered profile is kept in the settings and not in the temporary folder, so a pick
    // made by one test would otherwise preset the next.
    void SetUp() override { setStoredPreset({}); }

    // A profile of the library as the profile button hands it over.
    Tqn::Profile addProfile(const QString& name)
    {
        // Stored first and then read back by id, so the profile carries the id that the library
        // gave it.
        const Tqn::LibraryId id = db.profiles().insertItem(LibraryTest::named(name));
        EXPECT_GT(id.item, 0);
        return db.itemRecord(id);
    }

    // Anything a test wants in the sketch or the settings from the start has to be there before
    // this call. The view is fitted only once the dialog is shown and its events are handled, when
    // it has its real size; the driver then clicks at sketch coordinates.
    CutoutProfilesDialog& open(const ProfileButtonFactory& factory = {})
    {
        dialog = std::make_unique<CutoutProfilesDialog>(sketch, &db, nullptr, factory);
        dialog->show();
        processEvents();
        dialog->view()->zoomToFit();
        driver.emplace(*dialog->view());
        return *dialog;
    }

    // Goes through the sketch on each call, because the dialog may put a copy in place of a
    // contour; a reference kept across a click could be stale.
    const Tqn::SketchContour& contour(size_t i) const { return *sketch.contours[i]; }

    // Every curve of the contour carries that record.
    bool allCarry(size_t i, const Tqn::SketchContour::DisplayInfoPtr& info) const
    {
        // Compares pointers, not contents: the curves must share that very record. Passing nullptr
        // asks that no curve has one. An empty list passes too, so tests that expect a record also
        // check the first entry.
        for (const auto& carried : contour(i).displayInfos()) {
            if (carried != info)
                return false;
        }
        return true;
    }

    // The order of these members counts. They are destroyed from the bottom up: the driver before
    // the dialog whose view it drives, the dialog before the sketch and database it uses, and the
    // database before its folder.
    TqnTest::TempDir dir;
    LibraryDatabase db { qpath(dir.file("library.db")), 0 };
    Tqn::Sketch sketch = cutoutSketch();
    std::unique_ptr<CutoutProfilesDialog> dialog;
    std::optional<Tqn::ViewTestDriver> driver;
};

TEST_F(CutoutProfiles, StartsInOriginModeWithTheFormsTitle)
{
    open();
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Edit cutout profiles"));
    EXPECT_TRUE(dialog->originButton()->isChecked());
    EXPECT_FALSE(dialog->profileButton()->isChecked());
    EXPECT_EQ(dialog->messageLabel()->text(), kOriginMessage);
    EXPECT_FALSE(dialog->isModified());
}

TEST_F(CutoutProfiles, AClickOnAContourGivesEveryCurveTheProfile)
{
    const Tqn::Profile bullnose = addProfile(QStringLiteral("Bullnose"));
    open();
    Tqn::ProfileStyle dashed;
    dashed.lineWidth = 5;
    dashed.dashPattern = { 2.0, 1.0 };
    // Picking a profile switches the mode and stores its id at once, before any contour is
    // clicked.
    dialog->onProfileSelected(bullnose, QColor(200, 10, 20), dashed);
    EXPECT_TRUE(dialog->profileButton()->isChecked());
    EXPECT_FALSE(dialog->originButton()->isChecked());
    EXPECT_EQ(dialog->messageLabel()->text(), kProfileMessage);
    EXPECT_EQ(storedPreset(), bullnose.id.toByteArray());

    driver->click({ 60, 10 }); // on A's bottom edge
    EXPECT_TRUE(dialog->isModified());
    // The first curve's record is the reference that the other curves are compared with.
    const auto info = contour(0).displayInfo(0);
    ASSERT_NE(info, nullptr);
    EXPECT_TRUE(allCarry(0, info));
    EXPECT_EQ(info->color, QColor(200, 10, 20).rgb());
    EXPECT_EQ(info->lineWidth, 5);
    EXPECT_EQ(info->dashPattern, (std::vector<double> { 2.0, 1.0 }));
    ASSERT_NE(info->profile, nullptr);
    EXPECT_EQ(info->profile->name, "Bullnose");
    EXPECT_TRUE(allCarry(1, nullptr)) << "B was not clicked";
}

TEST_F(CutoutProfiles, AClickFartherThanTwentyPixelsChangesNothing)
{
    const Tqn::Profile bullnose = addProfile(QStringLiteral("Bullnose"));
    open();
    dialog->onProfileSelected(bullnose, Qt::red, {});
    // The distance is converted from pixels, so the test does not depend on the zoom. 21 and 18
    // pixels bracket the limit of twenty, and both clicks lie below A's bottom edge, outside the
    // rectangle.
    const double away = dialog->view()->pixelsToWorld(21.0);
    driver->click({ 60, 10 - away });
    EXPECT_FALSE(dialog->isModified());
    EXPECT_TRUE(allCarry(0, nullptr));
    driver->click({ 60, 10 - dialog->view()->pixelsToWorld(18.0) });
    EXPECT_TRUE(dialog->isModified()) << "within twenty pixels it is a hit";
}

// A profile already on a curve keeps its record: another contour shares it, with its colour
// and style rather than the ones just chosen, and a contour that has it already is unchanged.
TEST_F(CutoutProfiles, AProfileAlreadyInTheShapeSharesItsRecord)
{
    const Tqn::Profile bullnose = addProfile(QStringLiteral("Bullnose"));
    auto existing = std::make_shared<Tqn::SketchContour::DisplayInfo>();
    // Green and width 2 differ from the blue and width 9 picked below, so the final checks tell
    // which record was used.
    existing->color = 0xFF00FF00u;
    existing->lineWidth = 2;
    existing->profile = std::make_shared<const Tqn::Profile>(bullnose);
    for (auto& info : sketch.contours[0]->mutableDisplayInfos())
        info = existing;
    open();
    Tqn::ProfileStyle thick;
    thick.lineWidth = 9;
    dialog->onProfileSelected(bullnose, Qt::blue, thick);
    driver->click({ 60, 10 });
    EXPECT_FALSE(dialog->isModified()) << "A carries the record already";
    // B's bottom edge runs from x = 210 to 310, so this is its middle.
    driver->click({ 260, 10 });
    EXPECT_TRUE(dialog->isModified());
    EXPECT_TRUE(allCarry(1, existing));
    EXPECT_EQ(contour(1).displayInfo(0)->color, 0xFF00FF00u);
    EXPECT_EQ(contour(1).displayInfo(0)->lineWidth, 2);
}

TEST_F(CutoutProfiles, NoProfileClearsTheContourAndKeepsTheRememberedOne)
{
    const Tqn::Profile bullnose = addProfile(QStringLiteral("Bullnose"));
    open();
    dialog->onProfileSelected(bullnose, Qt::red, {});
    driver->click({ 60, 10 });
    ASSERT_NE(contour(0).displayInfo(0), nullptr);
    // A default-constructed profile stands for "no profile": the next click takes the record off
    // the contour, while the stored id stays that of the last real pick.
    dialog->onProfileSelected(Tqn::Profile {}, Qt::red, {});
    driver->click({ 60, 10 });
    EXPECT_TRUE(allCarry(0, nullptr));
    EXPECT_EQ(storedPreset(), bullnose.id.toByteArray());
}

TEST_F(CutoutProfiles, ASharedContourIsCopiedBeforeItChanges)
{
    const Tqn::Profile bullnose = addProfile(QStringLiteral("Bullnose"));
    // A second owner of the contour, as another sketch would be. The dialog has to replace its own
    // pointer with a changed copy instead of writing through the shared one.
    const Tqn::SketchContourPtr elsewhere = sketch.contours[0];
    open();
    dialog->onProfileSelected(bullnose, Qt::red, {});
    driver->click({ 60, 10 });
    EXPECT_NE(sketch.contours[0], elsewhere);
    EXPECT_NE(contour(0).displayInfo(0), nullptr);
    EXPECT_EQ(elsewhere->displayInfo(0), nullptr) << "the other holder sees no change";
}

// A stored setting and the item number the button should be preset with; 0 means no preset.
struct PresetRow {
    const char* name;
    QVariant stored;
    int32_t expectedItem;
};

class RememberedProfile : public CutoutProfiles, public testing::WithParamInterface<PresetRow> { };

TEST_P(RememberedProfile, PresetsTheProfileButton)
{
    // Stored before the dialog is opened, since the preset is handed to the button factory while
    // the dialog is being built.
    setStoredPreset(GetParam().stored);
    // Optional, so that a factory that was never called can be told from one called with an empty
    // id.
    std::optional<Tqn::LibraryId> preset;
    LibraryDatabase* offered = nullptr;
    open([&preset, &offered](QWidget* parent, LibraryDatabase* database, const Tqn::LibraryId& id, ProfileSelected) {
        preset = id;
        offered = database;
        return new QToolButton(parent);
    });
    ASSERT_TRUE(preset.has_value());
    EXPECT_EQ(offered, &db) << "the button offers the profiles of the dialog's library";
    EXPECT_EQ(preset->item, GetParam().expectedItem);
    // The factory returned a plain tool button, which is not checkable by default, so the name and
    // the checkable state come from the dialog.
    EXPECT_EQ(dialog->profileButton()->objectName(), QStringLiteral("profileButton"));
    EXPECT_TRUE(dialog->profileButton()->isCheckable());
}

// Sixteen bytes of library id and four of item number make the twenty bytes of a packed id.
QByteArray packedId(int32_t item)
{
    Tqn::LibraryId id;
    id.library.fill(0xAB);
    id.item = item;
    return id.toByteArray();
}

// Only the exact length is accepted: 7 bytes are too few, and with 21 the valid id at the front is
// not used either.
INSTANTIATE_TEST_SUITE_P(Rows, RememberedProfile,
    testing::Values(PresetRow { "none", QVariant(), 0 }, PresetRow { "twentyBytes", packedId(42), 42 },
        PresetRow { "sevenBytes", QByteArray("1234567"), 0 },
        PresetRow { "twentyOneBytes", packedId(42) + QByteArray("x"), 0 }),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(CutoutProfiles, TheButtonsPickGoesThroughTheSameSlot)
{
    const Tqn::Profile bullnose = addProfile(QStringLiteral("Bullnose"));
    ProfileSelected pick;
    open([&pick](QWidget* parent, LibraryDatabase*, const Tqn::LibraryId&, ProfileSelected selected) {
        // Keeps the callback that the dialog gives its button, so the test can call it as the
        // button would after a choice.
        pick = std::move(selected);
        return new QToolButton(parent);
    });
    ASSERT_TRUE(pick);
    // The new message and the click that takes effect show that this path leads to the same state
    // as calling onProfileSelected() directly.
    pick(bullnose, Qt::red, {});
    EXPECT_EQ(dialog->messageLabel()->text(), kProfileMessage);
    driver->click({ 60, 10 });
    EXPECT_TRUE(dialog->isModified());
}

// A click in sketch coordinates and whether it hits a marker. When it does, the whole sketch is
// shifted by the negated pickedPoint.
struct OriginRow {
    const char* name;
    Tqn::Point2D click;
    bool moves;
    Tqn::Point2D pickedPoint; // where the origin lands when it moves
};

class OriginPick : public CutoutProfiles, public testing::WithParamInterface<OriginRow> { };

TEST_P(OriginPick, MovesTheMarkedPointToTheOrigin)
{
    const OriginRow& row = GetParam();
    open();
    const Tqn::BoundingBox2D before = contour(0).boundingBox();
    driver->click(row.click);
    processEvents();
    EXPECT_EQ(dialog->isModified(), row.moves);
    const Tqn::BoundingBox2D after = contour(0).boundingBox();
    // For the corner (110, 60) the shift is (-110, -60): A's lower left goes from (10, 10) to
    // (-100, -50), and the first vertex of C from x = 10 to x = -100.
    const Tqn::Point2D shift = row.moves ? Tqn::Point2D { -row.pickedPoint.x, -row.pickedPoint.y } : Tqn::Point2D {};
    EXPECT_NEAR(after.xmin, before.xmin + shift.x, 1e-9);
    EXPECT_NEAR(after.ymin, before.ymin + shift.y, 1e-9);
    EXPECT_NEAR(contour(2).curve().vertex(0).x, 10 + shift.x, 1e-9) << "every contour moves";
    EXPECT_TRUE(dialog->originButton()->isChecked());
    EXPECT_EQ(dialog->messageLabel()->text(), kOriginMessage);
}

// Ends, corners and midpoints of lines are markers. The two misses are A's centre (60, 35) and the
// point a quarter along its bottom edge, (35, 10), which lies on the outline but on no marker.
INSTANTIATE_TEST_SUITE_P(Rows, OriginPick,
    testing::Values(OriginRow { "cornerOfA", { 110, 60 }, true, { 110, 60 } },
        OriginRow { "midpointOfAsBottom", { 60, 10 }, true, { 60, 10 } },
        OriginRow { "endOfTheOpenLine", { 60, 200 }, true, { 60, 200 } },
        OriginRow { "middleOfTheOpenLine", { 35, 200 }, true, { 35, 200 } },
        OriginRow { "insideAAwayFromEveryMarker", { 60, 35 }, false, {} },
        OriginRow { "onAnEdgeBetweenMarkers", { 35, 10 }, false, {} }),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(CutoutProfiles, PickingTheOriginAgainMovesNothingButCountsAsAChange)
{
    open();
    driver->click({ 110, 60 });
    processEvents();
    const Tqn::BoundingBox2D moved = contour(0).boundingBox();
    EXPECT_NEAR(moved.xmax, 0.0, 1e-9);
    EXPECT_NEAR(moved.ymax, 0.0, 1e-9);
    // The sketch has moved by (-110, -60), so the view is fitted again before the click at its new
    // origin, where the same corner of A now lies.
    dialog->view()->zoomToFit();
    driver->click({ 0, 0 });
    processEvents();
    EXPECT_NEAR(contour(0).boundingBox().xmax, 0.0, 1e-9);
    EXPECT_TRUE(dialog->isModified());
}

// The result counts only when the dialog closes, so the value in the row that stays open is not
// compared.
struct CloseRow {
    const char* name;
    bool change;
    std::optional<QMessageBox::StandardButton> answer; // none: no question expected
    bool staysOpen;
    int result;
};

class ClosingTheDialog : public CutoutProfiles, public testing::WithParamInterface<CloseRow> { };

TEST_P(ClosingTheDialog, AsksOnlyAfterAChange)
{
    const CloseRow& row = GetParam();
    open();
    if (row.change) {
        driver->click({ 110, 60 });
        processEvents();
    }
    // Taken after the change and before closing, so the last check shows that no answer, not even
    // No, undoes the edit. The caller learns from the dialog's result whether to keep it.
    const Tqn::BoundingBox2D box = contour(0).boundingBox();
    // With no answers queued the row expects no question, which the count of texts confirms.
    BoxAnswers answers(row.answer ? std::deque<QMessageBox::StandardButton> { *row.answer }
                                  : std::deque<QMessageBox::StandardButton> {});
    dialog->close();
    EXPECT_EQ(answers.texts.size(), row.answer ? 1 : 0);
    if (row.answer) {
        EXPECT_EQ(answers.texts.front(), QStringLiteral("Would you like to save the changes you have made?"));
        EXPECT_EQ(answers.titles.front(), QStringLiteral("Edit cutout profiles"));
    }
    EXPECT_EQ(dialog->isVisible(), row.staysOpen);
    if (!row.staysOpen) {
        EXPECT_EQ(dialog->result(), row.result);
    }
    EXPECT_NEAR(contour(0).boundingBox().xmin, box.xmin, 1e-9) << "the changes stay";
}

INSTANTIATE_TEST_SUITE_P(Rows, ClosingTheDialog,
    testing::Values(CloseRow { "unchanged", false, std::nullopt, false, QDialog::Rejected },
        CloseRow { "changedYes", true, QMessageBox::Yes, false, QDialog::Accepted },
        CloseRow { "changedNo", true, QMessageBox::No, false, QDialog::Rejected },
        CloseRow { "changedCancel", true, QMessageBox::Cancel, true, QDialog::Rejected }),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(CutoutProfiles, EscapeRejectsWithoutTheQuestion)
{
    open();
    driver->click({ 110, 60 });
    processEvents();
    ASSERT_TRUE(dialog->isModified());
    // Gets no answers because Escape must not bring up the question, although the sketch was
    // changed.
    BoxAnswers answers;
    QTest::keyClick(dialog.get(), Qt::Key_Escape);
    EXPECT_TRUE(answers.texts.isEmpty());
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
}

// The Draw module's part reduced to the dialog itself, as the cutout editor reaches it.
class ProfilesDialogService : public ShapeEditingService {
public:
    // Loading and editing a shape play no part in these tests, so both report that nothing was
    // done; only the profiles call reaches a dialog.
    std::optional<QByteArray> loadShape(ShapeForm, const QString&, const UnitsCallback&, QWidget*) override
    {
        return std::nullopt;
    }
    bool editShape(ShapeForm, QByteArray&, QWidget*) override { return false; }
    bool editProfiles(LibraryDatabase* database, QByteArray& shape, QWidget* parent) override
    {
        return editCutoutProfiles(shape, database, parent);
    }
};

struct EditorRow {
    const char* name;
    QMessageBox::StandardButton answer;
    bool edited;
};

class CutoutEditorProfiles : public CutoutProfiles, public testing::WithParamInterface<EditorRow> { };

TEST_P(CutoutEditorProfiles, StoreTheSketchOnlyWhenAccepted)
{
    // The angle brackets check that the name survives being written into the shape's bytes and
    // read back.
    const Tqn::Profile bullnose = addProfile(QStringLiteral("Bull<nose>"));
    registerShapeEditing(std::make_shared<ProfilesDialogService>());
    std::vector<Tqn::SketchContour> contours;
    for (const auto& c : cutoutSketch().contours)
        contours.push_back(*c);
    const QByteArray original = Tqn::writeContours(contours);
    QByteArray bytes = original;
    LibraryDatabase* usedDatabase = nullptr;
    // Set up before the editor is called, because editProfiles() does not return until the modal
    // dialog is closed. The answer object is alive around close(), where the question appears.
    TqnTest::whenModal<CutoutProfilesDialog>([&](CutoutProfilesDialog* shown) {
        shown->view()->zoomToFit();
        Tqn::ViewTestDriver drive(*shown->view());
        shown->onProfileSelected(bullnose, Qt::red, {});
        drive.click({ 60, 10 });
        // Set inside the callback, so a null pointer afterwards means that the dialog never came
        // up.
        usedDatabase = &db;
        BoxAnswers answers({ GetParam().answer });
        shown->close();
    });
    const bool edited = db.cutoutShapeEditor().editProfiles(bytes, nullptr);
    // The registration outlasts the test, so it is taken back here, before an assertion can leave
    // the function early.
    registerShapeEditing(nullptr);
    ASSERT_NE(usedDatabase, nullptr) << "the dialog was shown";
    EXPECT_EQ(edited, GetParam().edited);
    // Without acceptance the caller's bytes must stay identical, not merely describe an equal
    // shape.
    if (!GetParam().edited) {
        EXPECT_EQ(bytes, original);
        return;
    }
    std::vector<Tqn::SketchContour> stored;
    ASSERT_TRUE(Tqn::readContours(bytes, stored));
    ASSERT_EQ(stored.size(), 3u);
    ASSERT_NE(stored[0].displayInfo(0), nullptr);
    ASSERT_NE(stored[0].displayInfo(0)->profile, nullptr);
    EXPECT_EQ(stored[0].displayInfo(0)->profile->name, "Bull<nose>");
    // The id is stored along with the name, so the saved shape still points at the library's
    // profile. B, which was not clicked, has no record.
    EXPECT_EQ(stored[0].displayInfo(0)->profile->id, bullnose.id);
    EXPECT_EQ(stored[1].displayInfo(0), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Rows, CutoutEditorProfiles,
    testing::Values(
        EditorRow { "savedWithYes", QMessageBox::Yes, true }, EditorRow { "notSaved", QMessageBox::No, false }),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(CutoutProfiles, UnreadableBytesOpenAnEmptySketch)
{
    QByteArray bytes("not a shape");
    // Starts at a value the callback cannot produce, so the test also fails if the dialog is never
    // shown. The callback sets 0 for empty content and 1 for any other; it is a flag, not a count.
    size_t contours = 99;
    TqnTest::whenModal<CutoutProfilesDialog>([&](CutoutProfilesDialog* shown) {
        contours = shown->view()->state().contentBounds().isEmpty() ? 0 : 1;
        shown->close();
    });
    EXPECT_FALSE(editCutoutProfiles(bytes, &db, nullptr));
    EXPECT_EQ(contours, 0u);
    // Opening and closing must not replace bytes that could not be read with an empty shape.
    EXPECT_EQ(bytes, QByteArray("not a shape"));
}

} // namespace cutout_profiles_test
} // namespace
