// Saw layouts in the Nest module: the stored settings and their page (each value round trip,
// the page's refusals, an unknown layer option), the first-time choices dialog (shown until
// confirmed; Cancel and a refused page store nothing), the editor's leftover, validation and
// document functions, and the frame: Create Saw Layout builds the layouts once, leftovers
// drawn in the editor are kept in the saved file, and a change of the nesting drops them with
// a notice at their flashing button.

#include <memory>
#include <string>
#include <vector>

#include <QtGui/QAction>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QToolButton>

#include <gtest/gtest.h>

#include "workshop/core/display/Theme.h"
#include "workshop/draw/editor/DrawingWidget.h"
#include "workshop/draw/frame/DrawingDialog.h"
#include "workshop/draw/frame/tests/FrameTestSupport.h"
#include "workshop/nest/CreateSawLayoutDialog.h"
#include "workshop/nest/NestKeys.h"
#include "workshop/nest/NestSettings.h"
#include "workshop/nest/NestingController.h"
#include "workshop/nest/NestingFrame.h"
#include "workshop/nest/SawLayout.h"
#include "workshop/nest/SawLayoutSettingsWidget.h"
#include "workshop/nesting/model/NestingFile.h"
#include "workshop/nesting/model/tests/NestTestSupport.h"
#include "workshop/slabs/db/SlabDatabase.h"
#include "workshop/slabs/db/tests/SlabDatabaseTestSupport.h"

namespace {
namespace saw_layout_test {

using namespace DrawFrameTest;
using DrawingModule::DrawingData;
using NestingModule::CreateSawLayoutDialog;
using NestingModule::SawLayoutOptions;
using NestingModule::SawLayoutSettingsWidget;
namespace SawLayout = NestingModule::SawLayout;
namespace Keys = Workshop::Keys::Nest;

// Every test starts from nothing stored.
void forgetSawLayoutSettings()
{
    // Both keys are also the group names that other tests hand to the Settings constructor, so
    // this takes away the page's values as well as the mark that the dialog was shown.
    NestingModule::Settings settings;
    settings.remove(QString::fromLatin1(Keys::kSawLayoutSettingsWidget));
    settings.remove(QString::fromLatin1(Keys::kCreateSawLayoutDialog));
}

// Settings outlive the test that writes them. Clearing before keeps values from elsewhere out of
// the checks on defaults; clearing after keeps a changed value, such as layer option 2, from
// reaching tests that don't use this fixture.
struct Stored : ::testing::Test {
    void SetUp() override { forgetSawLayoutSettings(); }
    void TearDown() override { forgetSawLayoutSettings(); }
};

TEST(SawLayoutNames, TheLayerNamesAreTheTextsNotTheirTranslatorsNote)
{
    // Without a translator the names come back as written; each one its own layer.
    const NestingModule::SawLayoutNames& names = SawLayout::contourNames();
    // The names are spelled out rather than taken from the module, so a translator's note that
    // slipped into a text would fail the comparison here.
    EXPECT_EQ(names.defects, "Defects");
    EXPECT_EQ(names.workingArea, "Working Area");
    EXPECT_EQ(names.reference, "Reference");
    EXPECT_EQ(names.centreLines, "Cut center lines");
}

TEST_F(Stored, DefaultsWhenNothingIsStoredAndEveryValueRoundTrips)
{
    // With an empty store this reads pure defaults: everything on except the cut centre lines,
    // layer option 0 and the layer name "0". Other tests below rely on these values after a load.
    const SawLayoutOptions defaults = SawLayout::storedOptions();
    EXPECT_TRUE(defaults.pieceContour);
    EXPECT_FALSE(defaults.cutCenterLines);
    EXPECT_TRUE(defaults.workingArea);
    EXPECT_TRUE(defaults.slabContour);
    EXPECT_TRUE(defaults.slabDefects);
    EXPECT_TRUE(defaults.referencePoints);
    EXPECT_EQ(defaults.layerOption, 0);
    EXPECT_EQ(SawLayout::layerName(), QStringLiteral("0"));

    // Every value is set to something other than its default, for instance layer option 2 instead
    // of 0. A value that was not stored would fall back to its default and fail its check.
    SawLayoutOptions changed;
    changed.pieceContour = false;
    changed.cutCenterLines = true;
    changed.workingArea = false;
    changed.slabContour = false;
    changed.slabDefects = false;
    changed.referencePoints = false;
    changed.layerOption = 2;
    // The umlaut takes more than one byte in UTF-8, so a conversion through Latin-1 on the way in
    // or out would come back as different text.
    changed.layerName = "Säge";
    SawLayout::storeOptions(changed);
    EXPECT_FALSE(SawLayout::usePieceContour());
    EXPECT_TRUE(SawLayout::useCutCenterLines());
    EXPECT_FALSE(SawLayout::useWorkingArea());
    EXPECT_FALSE(SawLayout::useSlabContour());
    EXPECT_FALSE(SawLayout::useSlabDefects());
    EXPECT_FALSE(SawLayout::useReferencePoints());
    EXPECT_EQ(SawLayout::layerOption(), 2);
    EXPECT_EQ(SawLayout::layerName(), QString::fromUtf8("Säge"));
    // The keys are those of the page's subgroup in the group "Nesting".
    NestingModule::Settings group(QString::fromLatin1(Keys::kSawLayoutSettingsWidget));
    // The key texts are literals on purpose of the check: a changed key would still round trip
    // through the module's own functions, but values already stored under the old key would no
    // longer be found.
    EXPECT_EQ(group.value(QStringLiteral("UseCutCenterLines")).toBool(), true);
    EXPECT_EQ(group.value(QStringLiteral("LayerOption")).toInt(), 2);
}

TEST_F(Stored, ThePageShowsWhatIsStoredAndWritesWhatItShows)
{
    SawLayoutSettingsWidget page;
    page.load();
    EXPECT_TRUE(page.pieceCheckBox()->isChecked());
    EXPECT_FALSE(page.cutCenterLinesCheckBox()->isChecked());
    EXPECT_TRUE(page.preserveLayersRadio()->isChecked());
    EXPECT_EQ(page.layerNameEdit()->text(), QStringLiteral("0"));
    // Filling the controls in load() must not count as a change; a page that matches the store is
    // unmodified.
    EXPECT_FALSE(page.isModified());

    page.cutCenterLinesCheckBox()->setChecked(true);
    page.slabDefectsCheckBox()->setChecked(false);
    // The three radio buttons stand for the stored layer option: 0 checks the preserve button, as
    // seen above, and this one is stored as 1.
    page.layerPerItemRadio()->setChecked(true);
    page.layerNameEdit()->setText(QStringLiteral("cuts"));
    EXPECT_TRUE(page.isModified());
    // An empty text from validate() means the page may be saved; any refusal is returned as the
    // message to show.
    EXPECT_TRUE(page.validate().isEmpty());
    page.save();
    EXPECT_FALSE(page.isModified());
    EXPECT_TRUE(SawLayout::useCutCenterLines());
    EXPECT_FALSE(SawLayout::useSlabDefects());
    EXPECT_EQ(SawLayout::layerOption(), 1);
    EXPECT_EQ(SawLayout::layerName(), QStringLiteral("cuts"));

    // A second page starts with its own controls, so what it shows after load() can only have come
    // through the settings and not from the first page.
    SawLayoutSettingsWidget again;
    again.load();
    EXPECT_TRUE(again.cutCenterLinesCheckBox()->isChecked());
    EXPECT_FALSE(again.slabDefectsCheckBox()->isChecked());
    EXPECT_TRUE(again.layerPerItemRadio()->isChecked());
    EXPECT_FALSE(again.isModified());
    // Each control alone makes the page differ.
    for (QAbstractButton* control : std::initializer_list<QAbstractButton*> { again.pieceCheckBox(),
             again.cutCenterLinesCheckBox(), again.slabCheckBox(), again.slabDefectsCheckBox(),
             again.workingAreaCheckBox(), again.referencePointsCheckBox() }) {
        // The control is toggled back after its check. Otherwise the first change would keep the
        // page modified and the checks of all later controls would pass without testing them.
        control->toggle();
        EXPECT_TRUE(again.isModified()) << control->objectName().toStdString();
        control->toggle();
    }
    // The stored option is 1 here, so checking another radio button is the one difference left
    // between page and store.
    again.forceOneLayerRadio()->setChecked(true);
    EXPECT_TRUE(again.isModified());
}

TEST_F(Stored, AStoredLayerOptionOutsideTheThreeChecksNoButtonAndReadsAsSingleLayer)
{
    // The value is written straight into the group, past the page and storeOptions(), because no
    // button of the page stands for 7.
    NestingModule::Settings(QString::fromLatin1(Keys::kSawLayoutSettingsWidget))
        .setValue(QString::fromLatin1(Keys::kLayerOption), 7);
    SawLayoutSettingsWidget page;
    // One button is checked beforehand so that load() has to clear it. On an untouched page the
    // checks below could pass without load() doing anything about the buttons.
    page.preserveLayersRadio()->setChecked(true);
    page.load();
    EXPECT_FALSE(page.preserveLayersRadio()->isChecked());
    EXPECT_FALSE(page.layerPerItemRadio()->isChecked());
    EXPECT_FALSE(page.forceOneLayerRadio()->isChecked());
    // With no button checked the page answers 2. That differs from the stored 7, so the page
    // counts as modified although nobody touched it.
    EXPECT_EQ(page.layerOptionOfPage(), 2);
    EXPECT_TRUE(page.isModified());
}

// One state of the page and the text validate() must return for it, where an empty message means
// the page is accepted. The name becomes part of the test's name, so it has to be unique and made
// of letters, digits or underscores.
struct RefusalRow {
    const char* name;
    bool piece, centreLines, slab, defects, workingArea, references;
    const char* layerName;
    const char* message;
};

// Stored already brings the ::testing::Test base, so the parameter comes in through
// WithParamInterface; TestWithParam would add that base a second time.
class PageRefusal : public Stored, public ::testing::WithParamInterface<RefusalRow> { };

TEST_P(PageRefusal, NamesWhatIsMissing)
{
    const RefusalRow& row = GetParam();
    SawLayoutSettingsWidget page;
    // Loading gives the defaults, most of them checked. All six boxes are then set from the row,
    // so no default can supply a choice the row leaves out.
    page.load();
    page.pieceCheckBox()->setChecked(row.piece);
    page.cutCenterLinesCheckBox()->setChecked(row.centreLines);
    page.slabCheckBox()->setChecked(row.slab);
    page.slabDefectsCheckBox()->setChecked(row.defects);
    page.workingAreaCheckBox()->setChecked(row.workingArea);
    page.referencePointsCheckBox()->setChecked(row.references);
    page.layerNameEdit()->setText(QString::fromUtf8(row.layerName));
    // The preserve button is checked in every row, which shows that an empty layer name is refused
    // even in that mode.
    page.preserveLayersRadio()->setChecked(true);
    EXPECT_EQ(page.validate(), QString::fromUtf8(row.message));
}

// Defects and reference points do not count as content: alone they are refused just like nothing
// at all. Centre lines, working area or slab are each enough alone. The piece row gets past that
// check too, since its message is about the empty layer name.
INSTANTIATE_TEST_SUITE_P(SawLayoutSettingsWidget, PageRefusal,
    ::testing::Values(RefusalRow { "defectsAndReferencesAlone", false, false, false, true, false, true, "0",
                          "Specify at least one option you want to use." },
        RefusalRow {
            "nothing", false, false, false, false, false, false, "0", "Specify at least one option you want to use." },
        RefusalRow {
            "emptyNameEvenWhenLayersArePreserved", true, false, false, false, false, false, "", "Enter a layer name." },
        RefusalRow { "centreLinesAlone", false, true, false, false, false, false, "x", "" },
        RefusalRow { "workingAreaAlone", false, false, false, false, true, false, "x", "" },
        RefusalRow { "slabAlone", false, false, true, false, false, false, "x", "" }),
    [](const auto& row) { return std::string(row.param.name); });

// ---- the first-time dialog

TEST_F(Stored, ConfirmingTheDialogStoresThePageAndThatItWasShown)
{
    EXPECT_FALSE(CreateSawLayoutDialog::hasBeenShown());
    CreateSawLayoutDialog dialog;
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Create Saw Layout"));
    // Nobody called load() on this page, so the checked box shows that the dialog fills its page
    // itself.
    EXPECT_TRUE(dialog.settingsWidget()->pieceCheckBox()->isChecked());
    dialog.settingsWidget()->cutCenterLinesCheckBox()->setChecked(true);
    // click() runs the button's handler before it returns, so the result and the stored values can
    // be read at once, without running the dialog modally.
    dialog.okButton()->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(CreateSawLayoutDialog::hasBeenShown());
    EXPECT_TRUE(SawLayout::useCutCenterLines());
}

TEST_F(Stored, ARefusedPageKeepsTheDialogOpenAndWritesNothing)
{
    CreateSawLayoutDialog dialog;
    // The dialog is shown first because a dialog that was never shown is not visible, and the
    // check below that it stayed open needs a visible one.
    dialog.show();
    SawLayoutSettingsWidget* page = dialog.settingsWidget();
    // These three are the counting choices that are on by default. Defects and reference points
    // stay checked, yet the page is refused, because they do not count alone.
    page->pieceCheckBox()->setChecked(false);
    page->slabCheckBox()->setChecked(false);
    page->workingAreaCheckBox()->setChecked(false);
    QStringList messages;
    // The answer has to be set up before the click: the message box is modal and comes up inside
    // it, so the next line would not be reached until the box is closed.
    answerMessage(&messages);
    dialog.okButton()->click();
    EXPECT_EQ(messages, QStringList { QStringLiteral("Specify at least one option you want to use.") });
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_FALSE(CreateSawLayoutDialog::hasBeenShown());
    // This is the default showing through, as the page itself has the box unchecked. Since a
    // stored true would read the same, the next check asks whether the key exists at all.
    EXPECT_TRUE(SawLayout::usePieceContour());
    EXPECT_FALSE(NestingModule::Settings(QString::fromLatin1(Keys::kSawLayoutSettingsWidget))
                     .contains(QString::fromLatin1(Keys::kUsePieceContour)));
}

// ---- the editor's functions

Tqn::Sketch sketchOfChains(std::vector<Tqn::CompositeCurve2D> chains)
{
    return NestTest::sketchOf(std::move(chains));
}

// Builds a document with the drawings in the given order, which matters because
// validateLeftovers() reports a failing drawing by its index. They all get the same name, as the
// checks here go by flags and contours.
DrawingData documentWith(const std::vector<std::pair<Tqn::Sketch, uint32_t>>& drawings)
{
    DrawingData document;
    for (const auto& [sketch, flags] : drawings) {
        DrawingData::Drawing drawing;
        drawing.sketch = Tqn::CopyOnWrite<Tqn::Sketch>(sketch);
        drawing.name = "d";
        drawing.flags = flags;
        document.addDrawing(DrawingData::DrawingPtr(std::move(drawing)));
    }
    return document;
}

// The contours of one leftover and the message expected for it; an empty message stands for a
// valid leftover.
struct LeftoverRow {
    const char* name;
    std::vector<Tqn::CompositeCurve2D> chains;
    const char* message;
};

class LeftoverCheck : public ::testing::TestWithParam<LeftoverRow> { };

TEST_P(LeftoverCheck, NamesTheFirstLeftoverThatFailsAndItsProblem)
{
    // A valid closed rectangle, placed before the leftover under test so that the check has to go
    // on past a good one instead of judging only the first.
    const Tqn::Sketch good = sketchOfChains({ NestTest::rectangleChain(0, 0, 10, 10) });
    // The saw layout itself (two contours) is never checked; the leftover under test comes
    // after a good one.
    const DrawingData document = documentWith(
        { { sketchOfChains({ NestTest::rectangleChain(0, 0, 50, 50), NestTest::rectangleChain(1, 1, 5, 5) }),
              NestingModule::kSawLayoutFlag },
            { good, NestingModule::kSlabLeftoverFlag },
            { sketchOfChains(GetParam().chains), NestingModule::kSlabLeftoverFlag } });
    // Starts at -1 so that a valid document, which must leave -1, can be told from one whose first
    // drawing fails with index 0.
    int index = -1;
    EXPECT_EQ(SawLayout::validateLeftovers(document, index), QString::fromUtf8(GetParam().message));
    // The saw layout is drawing 0, the good leftover 1 and the one under test 2, so a row with a
    // message expects 2 and the row without one expects -1.
    EXPECT_EQ(index, *GetParam().message ? 2 : -1);
}

Tqn::CompositeCurve2D polyline(std::vector<Tqn::Point2D> points, bool closed)
{
    return Tqn::CompositeCurve2D::polyline(points, closed);
}

// No contour at all gets the same message as two, since exactly one is required. The open polyline
// ends at (30, 20) and never returns to (0, 0). In the figure eight the sides (0, 0) to (20, 20)
// and (20, 0) to (0, 20) cross at (10, 10), so it is closed but intersects itself.
INSTANTIATE_TEST_SUITE_P(SawLayout, LeftoverCheck,
    ::testing::Values(LeftoverRow { "closed", { NestTest::rectangleChain(0, 0, 30, 20) }, "" },
        LeftoverRow { "twoClosedContours",
            { NestTest::rectangleChain(0, 0, 30, 20), NestTest::rectangleChain(40, 0, 60, 20) },
            "The slab leftover has to be a single continuous contour." },
        LeftoverRow { "none", {}, "The slab leftover has to be a single continuous contour." },
        LeftoverRow { "openPolyline", { polyline({ { 0, 0 }, { 30, 0 }, { 30, 20 } }, false) },
            "The slab leftover must be a closed contour." },
        LeftoverRow { "figureEight", { polyline({ { 0, 0 }, { 20, 20 }, { 20, 0 }, { 0, 20 } }, true) },
            "The slab leftover cannot be self-intersecting." }),
    [](const auto& row) { return std::string(row.param.name); });

TEST(SawLayout, ALeftoverNeedsAContourAndIsFlaggedAndNamed)
{
    try {
        (void)SawLayout::makeLeftover(Tqn::Sketch());
        // Reached only when nothing was thrown. Without it a missing error would skip the catch
        // block and the test would pass.
        ADD_FAILURE() << "no error for an empty selection";
    }
    catch (const DrawingData::Error& e) {
        EXPECT_EQ(e.message, QStringLiteral("Select the contour of the leftover piece."));
    }
    const DrawingData::DrawingPtr drawing
        = SawLayout::makeLeftover(sketchOfChains({ NestTest::rectangleChain(0, 0, 30, 20) }));
    EXPECT_EQ(drawing->name, "Leftover");
    // The flag is what makes a drawing a leftover for validateLeftovers(); the name is only what
    // is shown.
    EXPECT_EQ(drawing->flags, NestingModule::kSlabLeftoverFlag);
    EXPECT_EQ(drawing->sketch->contours.size(), 1u);
}

TEST(SawLayout, TheEditorDocumentCarriesNamesSketchesAndFlagsBothWays)
{
    Tqn::SketchList layouts;
    // Both layouts are added under the same name to see how equal names come out. The flag is set
    // through the element that add() returns.
    layouts.add(std::make_shared<Tqn::Sketch>(sketchOfChains({ NestTest::rectangleChain(0, 0, 5, 5) })), "Nero").flags
        = NestingModule::kSawLayoutFlag;
    // An empty sketch is allowed as a layout and must keep its place in the list.
    layouts.add(std::make_shared<Tqn::Sketch>(), "Nero").flags = NestingModule::kSawLayoutFlag;
    const DrawingData document = SawLayout::editorDocument(layouts);
    ASSERT_EQ(document.drawings.size(), 2u);
    EXPECT_EQ(document.drawings[0]->name, "Nero");
    EXPECT_EQ(document.drawings[1]->name, "Nero 2");
    EXPECT_EQ(document.drawings[0]->flags, NestingModule::kSawLayoutFlag);
    // A copy: editing the drawing leaves the list's sketch alone.
    EXPECT_NE(&*document.drawings[0]->sketch, layouts.elements[0].sketch.get());
    // The way back takes names and flags from the document, so the second layout is still "Nero 2"
    // and does not return to the name it was added with.
    const Tqn::SketchList back = SawLayout::layoutsOfDocument(document);
    ASSERT_EQ(back.elements.size(), 2u);
    EXPECT_EQ(back.elements[1].name, "Nero 2");
    EXPECT_EQ(back.elements[0].flags, NestingModule::kSawLayoutFlag);
    EXPECT_EQ(back.elements[0].sketch->contours.size(), 1u);
}

TEST(SawLayout, TheEditorHasTheSawLayoutSwitches)
{
    const DrawingModule::DrawingWidgetOptions options = SawLayout::editorOptions();
    // The indices of all switches that are on are collected and compared as a whole, so a switch
    // turned on by mistake fails as well as one that is missing.
    std::vector<size_t> on;
    for (size_t i = 0; i < DrawingModule::DrawingWidgetOptions::kCount; ++i)
        if (options.flag(i))
            on.push_back(i);
    EXPECT_EQ(on, (std::vector<size_t> { 1, 9, 10, 16, 18, 20, 21, 26 }));
}

// ---- the frame

struct FrameWithSlab : ::testing::Test {
    // Members are destroyed in reverse order, so the frame goes before the database it asks for
    // and the database before the workstations that opened it. Keep this order when adding
    // members.
    ExplorerRoot explorer;
    SlabDatabaseTesting::Workstations stations;
    std::unique_ptr<SlabInventoryModule::SlabDatabase> slabs = stations.open("a");
    // The function looks at slabs each time the frame calls it and hands out a plain pointer; the
    // fixture keeps ownership.
    NestingModule::NestingFrame frame { nullptr, [this] { return slabs.get(); } };
    QStringList messages;
    QStringList notices;
    int editorRuns = 0;
    int choiceRuns = 0;

    void SetUp() override
    {
        forgetSawLayoutSettings();
        // Notices are collected instead of shown, so a test can check their texts and how many
        // there were.
        frame.setNotice([this](const QPoint&, const QString& text) { notices.push_back(text); });
        const Tqn::LibraryId id = slabs->createSlab(SlabDatabaseTesting::namedSlab("Nero"), { 1, 0, 0 }, QByteArray());
        // Takes the place of the picker dialog. The slab is read back from the database, so it is
        // one of the slab list, which the Create Saw Layout action requires.
        frame.setSlabPicker([this, id](QWidget*) { return std::optional<Tqn::Slab>(slabs->readSlab(id)); });
    }
    void TearDown() override { forgetSawLayoutSettings(); }

    NestingModule::NestingController& c() { return *frame.controller(); }
    void addSlab() { frame.on_actionAddSlab_triggered(); }
    void edit()
    {
        // The snapshot is taken before the items are added; it is the state that undo goes back
        // to.
        c().pushSnapshot();
        c().addItems(std::make_shared<const Tqn::NestingInputFile>(Tqn::NestingInputFile { "b.tqnsketch" }),
            { { NestTest::shapeOf(NestTest::sketchOf({ NestTest::rectangleChain(0, 0, 100, 50) }), "b"),
                NestTest::areaOf(
                    NestTest::sketchOf({ NestTest::rectangleChain(0, 0, 100, 50) }), Tqn::CuttingTool::mill(2)) } });
    }
    // The choices dialog answered (confirmed or cancelled) when it comes.
    void answerChoices(bool confirm)
    {
        // Only registers the answer, so it has to be called before the action is triggered: the
        // modal dialog holds up the triggering call until it is closed. The counter rises only if
        // the dialog really came.
        whenModal<CreateSawLayoutDialog>([this, confirm](CreateSawLayoutDialog* dialog) {
            ++choiceRuns;
            if (confirm)
                dialog->okButton()->click();
            else
                dialog->cancelButton()->click();
        });
    }
    // The editor run by act, then closed.
    void inEditor(std::function<void(DrawingModule::DrawingDialog*)> act = {})
    {
        // act is captured by value because the handler runs later, when inEditor() has already
        // returned and its parameter is gone.
        whenModal<DrawingModule::DrawingDialog>([this, act](DrawingModule::DrawingDialog* editor) {
            ++editorRuns;
            if (act)
                act(editor);
            // Closing may bring up the question about saving, so act has to register an answer for
            // it if it changed anything in the editor.
            editor->close();
        });
    }
};

TEST_F(FrameWithSlab, CreateSawLayoutIsOfferedForSlabsOfTheSlabListOnly)
{
    QAction* create = frame.action("actionCreateSawLayout");
    ASSERT_NE(create, nullptr);
    EXPECT_EQ(create->text(), QStringLiteral("Create\nSaw Layout"));
    EXPECT_FALSE(create->isEnabled());
    // This slab goes directly into the controller and has not come from the slab list, so the
    // action stays disabled. Once a slab from the picker joins it, the action is enabled although
    // the other one is still there.
    c().addSlab(NestTest::slabOf(1000, 800));
    EXPECT_FALSE(create->isEnabled());
    addSlab();
    EXPECT_TRUE(create->isEnabled());
    // The page among the module's settings.
    const Workshop::SettingsPageList pages = frame.settingsPages(nullptr);
    ASSERT_EQ(pages.size(), 2);
    EXPECT_EQ(pages[1].second, QStringLiteral("Saw Layout"));
    EXPECT_NE(qobject_cast<SawLayoutSettingsWidget*>(pages[1].first), nullptr);
    // The pages were made without a parent, so the test owns them and has to delete them.
    for (const auto& page : pages)
        delete page.first;
}

TEST_F(FrameWithSlab, TheChoicesComeOnceAndCancelAsksAgainNextTime)
{
    addSlab();
    // Only the choices are answered here, because after Cancel no editor is expected.
    answerChoices(false);
    frame.on_actionCreateSawLayout_triggered();
    EXPECT_EQ(choiceRuns, 1);
    EXPECT_EQ(editorRuns, 0);
    EXPECT_TRUE(frame.sawLayouts().elements.empty());
    EXPECT_FALSE(CreateSawLayoutDialog::hasBeenShown());

    // Both handlers are registered before the one trigger, as the editor opens during the same
    // call, right after the choices are confirmed.
    answerChoices(true);
    inEditor();
    frame.on_actionCreateSawLayout_triggered();
    EXPECT_EQ(choiceRuns, 2);
    EXPECT_EQ(editorRuns, 1);
    // A first build stays even though the editor was closed without saving, and changes
    // nothing the title shows.
    ASSERT_EQ(frame.sawLayouts().elements.size(), 1u);
    EXPECT_EQ(frame.sawLayouts().elements[0].name, "Nero");
    EXPECT_EQ(frame.sawLayouts().elements[0].flags, NestingModule::kSawLayoutFlag);

    inEditor();
    frame.on_actionCreateSawLayout_triggered();
    // The choices were confirmed the time before, so this run goes straight to the editor and the
    // count stays at 2.
    EXPECT_EQ(choiceRuns, 2);
    EXPECT_EQ(editorRuns, 2);
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(FrameWithSlab, LeftoversDrawnInTheEditorAreSavedWithTheNestingAndDroppedByTheNextChange)
{
    addSlab();
    // Registered before onSave(), which asks for folder and name in a modal dialog as the nesting
    // has no file yet.
    answerSave(QStringLiteral("Jobs/kitchen/"), QStringLiteral("cut"));
    ASSERT_TRUE(frame.onSave());
    EXPECT_EQ(frame.windowTitleText(), QStringLiteral("cut"));
    // Marks the choices as already confirmed, so the trigger below opens the editor directly and
    // no handler for the choices is needed.
    NestingModule::Settings(QString::fromLatin1(Keys::kCreateSawLayoutDialog))
        .setValue(QString::fromLatin1(Keys::kHasBeenShown), true);

    QString title;
    inEditor([this, &title](DrawingModule::DrawingDialog* editor) {
        title = editor->windowTitle();
        DrawingModule::DrawingWidget* widget = editor->drawingWidget();
        // The slab's outline, the layout's first contour, becomes the leftover.
        widget->contourSelection().setSelected(0, true);
        // The command works on the selection, so the contour is selected first. It is found by its
        // text; if none matched, nothing would run and the count of two layouts below would fail.
        for (const auto& [text, run] : widget->toolContext().commands)
            if (text == QStringLiteral("Create slab leftover"))
                run();
        // Registered last, just before inEditor() closes the editor and the question about saving
        // appears.
        answerMessage(&messages, QMessageBox::Yes);
    });
    frame.on_actionCreateSawLayout_triggered();
    EXPECT_EQ(title, QStringLiteral("Create Saw Layout"));
    EXPECT_EQ(messages,
        QStringList { QStringLiteral("Would you like to save the changes you have made to \"Saw layouts of cut\"?") });
    ASSERT_EQ(frame.sawLayouts().elements.size(), 2u);
    EXPECT_EQ(frame.sawLayouts().elements[1].name, "Leftover");
    EXPECT_EQ(frame.sawLayouts().elements[1].flags, NestingModule::kSlabLeftoverFlag);
    // A saved leftover is a change to the nesting, hence the asterisk, whereas a first build alone
    // leaves the nesting unmodified.
    EXPECT_EQ(frame.windowTitleText(), QStringLiteral("cut*"));

    // The nesting is its file: saved there again without the dialog.
    QByteArray bytes;
    ASSERT_TRUE(frame.onSave(&bytes));
    EXPECT_EQ(frame.path(), QStringLiteral("Jobs/kitchen/cut.dvnx"));
    Tqn::SketchList back;
    ASSERT_TRUE(NestingModule::readNestingFile(bytes, {}, { nullptr, &back }));
    ASSERT_EQ(back.elements.size(), 2u);
    EXPECT_EQ(back.elements[0].flags, NestingModule::kSawLayoutFlag);
    EXPECT_EQ(back.elements[1].name, "Leftover");
    EXPECT_EQ(back.elements[1].flags, NestingModule::kSlabLeftoverFlag);
    ASSERT_EQ(back.elements[1].sketch->contours.size(), 1u);
    // The leftover has to come back from the file as a closed contour, the same condition
    // validateLeftovers() sets.
    EXPECT_TRUE(back.elements[1].sketch->contours[0]->curve().isClosed());

    // Opening the file installs them; the next change of the nesting drops them.
    ASSERT_TRUE(frame.openFile(QStringLiteral("Jobs/kitchen/cut.dvnx"), bytes));
    EXPECT_EQ(frame.sawLayouts().elements.size(), 2u);
    // No notice has come up to this point, neither from saving nor from opening, so the single one
    // expected below belongs to edit().
    EXPECT_TRUE(notices.isEmpty());
    edit();
    EXPECT_TRUE(frame.sawLayouts().elements.empty());
    EXPECT_EQ(notices, QStringList { QStringLiteral("Saw Layout of slabs removed because the nesting is modified.") });
    ASSERT_NE(frame.sawLayoutFlash(), nullptr);
    EXPECT_TRUE(frame.sawLayoutFlash()->isFlashing());
}

TEST_F(FrameWithSlab, AnInvalidLeftoverKeepsTheEditorOpenAndNotSavingKeepsTheLayoutsAsTheyWere)
{
    addSlab();
    NestingModule::Settings(QString::fromLatin1(Keys::kCreateSawLayoutDialog))
        .setValue(QString::fromLatin1(Keys::kHasBeenShown), true);
    // Both start as false, so the checks also fail if the editor never opened and the handler did
    // not run.
    bool stayedOpen = false;
    bool closedAtLast = false;
    inEditor([&](DrawingModule::DrawingDialog* editor) {
        DrawingModule::DrawingWidget* widget = editor->drawingWidget();
        // Outline and working area together: two contours are no leftover.
        widget->contourSelection().setSelected(0, true);
        widget->contourSelection().setSelected(1, true);
        for (const auto& [text, run] : widget->toolContext().commands)
            if (text == QStringLiteral("Create slab leftover"))
                run();
        // Yes to saving, then the refusal's message.
        whenModal<QMessageBox>([this](QMessageBox* question) {
            messages.push_back(question->text());
            // The answer to the refusal is registered before Yes is clicked, because saving runs
            // the validation and its message comes while close() is still under way.
            answerMessage(&messages);
            question->button(QMessageBox::Yes)->click();
        });
        // close() returns false when the window refuses to close, which is how the invalid
        // leftover shows itself here.
        stayedOpen = !editor->close();
        // The leftover is still unsaved, so the second attempt asks again. No discards it without
        // validation, and the editor closes.
        answerMessage(&messages, QMessageBox::No);
        closedAtLast = editor->close();
    });
    frame.on_actionCreateSawLayout_triggered();
    EXPECT_TRUE(stayedOpen);
    EXPECT_TRUE(closedAtLast);
    // The order matters: question, refusal, question again. "Untitled" stands in the text because
    // this nesting was never saved under a name.
    EXPECT_EQ(messages,
        (QStringList {
            QStringLiteral("Would you like to save the changes you have made to \"Saw layouts of Untitled\"?"),
            QStringLiteral("The slab leftover has to be a single continuous contour."),
            QStringLiteral("Would you like to save the changes you have made to \"Saw layouts of Untitled\"?") }));
    // The first build stays, without the refused leftover.
    ASSERT_EQ(frame.sawLayouts().elements.size(), 1u);
    EXPECT_EQ(frame.sawLayouts().elements[0].flags, NestingModule::kSawLayoutFlag);
}

TEST_F(FrameWithSlab, UndoRightAfterSavingDropsTheLayoutsTooAndNewClearsThem)
{
    addSlab();
    // Gives undo a step to take back; it comes before the layouts are built, since any change
    // after that would drop them.
    edit();
    NestingModule::Settings(QString::fromLatin1(Keys::kCreateSawLayoutDialog))
        .setValue(QString::fromLatin1(Keys::kHasBeenShown), true);
    inEditor();
    frame.on_actionCreateSawLayout_triggered();
    ASSERT_EQ(frame.sawLayouts().elements.size(), 1u);
    answerSave(QStringLiteral("Jobs/kitchen/"), QStringLiteral("undo"));
    ASSERT_TRUE(frame.onSave());
    // Saving is no change of the nesting, so the layouts stay.
    EXPECT_EQ(frame.sawLayouts().elements.size(), 1u);
    // Undo takes the nesting back to before the items were added. That counts as a change even
    // directly after saving, so the layouts go and exactly one notice appears.
    frame.on_actionUndo_triggered();
    EXPECT_TRUE(frame.sawLayouts().elements.empty());
    EXPECT_EQ(notices.size(), 1);

    // Redo restores the nesting as it was saved but not the layouts, so they are built anew.
    frame.on_actionRedo_triggered();
    inEditor();
    frame.on_actionCreateSawLayout_triggered();
    ASSERT_EQ(frame.sawLayouts().elements.size(), 1u);
    // The nesting equals its file again and a first build does not modify it, so New has no
    // changes to ask about.
    EXPECT_FALSE(frame.isModified());
    frame.on_actionNew_triggered();
    EXPECT_TRUE(frame.sawLayouts().elements.empty());
}

} // namespace saw_layout_test
} // namespace
