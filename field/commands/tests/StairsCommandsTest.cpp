#include <gtest/gtest.h>

#include <QtCore/QRegularExpression>

#include <deque>

#include "EditCommandSamples.h"
#include "commands/CmdStack.h"
#include "commands/CommandStairsIdentify.h"
#include "commands/CommandStairsWalkline.h"

#include "drawing/SelectionModel.h"
#include <QtCore/QSettings>

namespace {
namespace stairs_commands_test {

using namespace CommandTest;
using DrawingTest::line;
using FieldCommands::StairsCommandOps;
using FieldCommands::StairsElementId;

constexpr uint32_t kSideColour = 0xff00aa00u;

// The stairs mode's operations as the commands see them: the layer names, the side colour, the
// counter, and a dialog that answers from a queue and records what it was preselected with.
struct FakeStairs {
    std::deque<std::optional<StairsElementId>> answers;
    std::vector<StairsElementId> preselected;
    int32_t counter = 0;
    int32_t highlightedWhileAsked = -1;
    FieldDrawing::SelectionModel* selection = nullptr;

    StairsCommandOps ops()
    {
        StairsCommandOps o;
        o.stepName = [](int32_t kind, int64_t index) {
            if (kind == 1)
                return index == 0 ? QString("Stairs Side A")
                    : index == 1  ? QString("Stairs Side B")
                                  : QString("Walkline");
            if (kind == 2 || kind == 3)
                return QString("Step %1 %2").arg(index + 1).arg(kind == 2 ? "front" : "top");
            return QString();
        };
        o.identifyLayer = [](const TqnSD::MsrLayer& layer) {
            const QString name = QString::fromUtf16(layer.objectName());
            if (name == "Stairs Side A")
                return StairsElementId { 1, 0 };
            if (name == "Stairs Side B")
                return StairsElementId { 1, 1 };
            if (name == "Walkline")
                return StairsElementId { 1, 2 };
            const QRegularExpressionMatch m = QRegularExpression("^Step (\\d+) (front|top)$").match(name);
            if (m.hasMatch())
                return StairsElementId { m.captured(2) == "front" ? 2 : 3, m.captured(1).toLongLong() - 1 };
            return StairsElementId { 0, -1 };
        };
        o.colorSideLayer = [](TqnSD::MsrLayer& layer) {
            const QString name = QString::fromUtf16(layer.objectName());
            if (name.startsWith("Stairs Side") || name == "Walkline")
                layer.setColor(kSideColour);
        };
        o.incrementStairsModCount = [this](TqnSD::MsrDataModel&) { ++counter; };
        o.askElement = [this](QWidget*, const StairsElementId& pre) {
            preselected.push_back(pre);
            if (selection)
                highlightedWhileAsked = selection->contCount();
            std::optional<StairsElementId> a;
            if (!answers.empty()) {
                a = answers.front();
                answers.pop_front();
            }
            return a;
        };
        return o;
    }
};

// Layer by layer: its name and, per poly, the start x of each element.
std::string layersOf(TqnSD::MsrDataModel& m)
{
    std::string out;
    for (int32_t i = 0; i < m.layers().count(); ++i) {
        TqnSD::MsrLayer& l = m.layers()[i];
        out += QString::fromUtf16(l.objectName()).toStdString() + ":";
        for (int32_t k = 0; k < l.count(); ++k) {
            out += "[";
            if (Ulv::Contour* c = l[k].contour())
                for (auto it = c->begin(); !it.atEnd(); it.next())
                    out += QString::number((*it)->getStartPnt().x).toStdString() + " ";
            out += "]";
        }
        out += ";";
    }
    return out;
}

// Layers by name, each with polys of lines starting at the given x (a poly of two numbers holds
// two elements).
struct LayerSpec {
    const char16_t* name;
    std::vector<std::vector<double>> polys;
};

void useLayers(DrawingRunner& r, const std::vector<LayerSpec>& specs)
{
    r.useEmptyModel();
    for (const LayerSpec& spec : specs) {
        TqnSD::MsrLayer& layer = DrawingTest::addLayer(*r.model, spec.name, Ulv::Trf3(), TqnSD::PlaneMode5);
        for (const std::vector<double>& xs : spec.polys) {
            DrawingTest::Elems e;
            for (double x : xs)
                e.push_back(line(x, 0, x, 50));
            DrawingTest::addPoly(*r.model, layer, std::move(e));
        }
    }
    r.frame.setModel(r.model.get(), true);
    r.frame.display().resetView();
    r.model->undoStack().clear();
    r.model->clearChanged();
}

TqnSD::MsrPickContResult pickOf(DrawingRunner& r, int32_t layer, int32_t poly, int32_t kind, int32_t element = 0)
{
    TqnSD::MsrPickContResult::Position at = r.model->layers()[layer][poly].contour()->begin();
    for (int32_t i = 0; i < element; ++i)
        at.next();
    TqnSD::MsrPickContResult pick(r.model.get(), layer, poly, at);
    pick.setKind(kind);
    return pick;
}

constexpr int32_t kLayer = TqnSD::MsrAbstractPickResult::LayerKind;
constexpr int32_t kPoly = TqnSD::MsrAbstractPickResult::PolyKind;
constexpr int32_t kElement = TqnSD::MsrAbstractPickResult::ElementKind;

struct PreselectionRow {
    const char* name;
    std::vector<const char16_t*> layers;
    StairsElementId expected;
};

class PreselectionRows : public ::testing::TestWithParam<PreselectionRow> { };

TEST_P(PreselectionRows, CommonElementOrNone)
{
    FakeStairs fake;
    const StairsCommandOps ops = fake.ops();
    std::vector<std::unique_ptr<TqnSD::MsrLayer>> owned;
    std::vector<const TqnSD::MsrLayer*> layers;
    for (const char16_t* name : GetParam().layers) {
        owned.push_back(std::make_unique<TqnSD::MsrLayer>(name));
        layers.push_back(owned.back().get());
    }
    EXPECT_EQ(FieldCommands::CommandStairsIdentify::preselection(ops, layers), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Rows, PreselectionRows,
    ::testing::Values(PreselectionRow { "SameKindOtherSteps", { u"Step 2 front", u"Step 3 front" }, { 2, -1 } },
        PreselectionRow { "FrontAndTopNone", { u"Step 2 front", u"Step 2 top" }, { 4, -1 } },
        PreselectionRow { "OneElement", { u"Step 4 top" }, { 3, 3 } },
        PreselectionRow { "SideB", { u"Stairs Side B" }, { 1, 1 } },
        PreselectionRow { "NoElementNone", { u"Step 2 front", u"Plan" }, { 4, -1 } }),
    [](const auto& row) { return std::string(row.param.name); });

struct IdentifyRow {
    const char* name;
    std::vector<LayerSpec> layers;
    // The selection: (layer, poly, kind, element).
    std::vector<std::array<int32_t, 4>> picks;
    StairsElementId answer;
    std::string after;
    int32_t counterRise;
};

class IdentifyRows : public ::testing::TestWithParam<IdentifyRow> { };

TEST_P(IdentifyRows, TheSelectionIsIdentifiedInOneStep)
{
    const IdentifyRow& row = GetParam();
    BeepHost host;
    DrawingRunner r;
    useLayers(r, row.layers);
    for (const auto& p : row.picks)
        r.selection().addOrRemove(pickOf(r, p[0], p[1], p[2], p[3]));
    FakeStairs fake;
    fake.answers.push_back(row.answer);
    FieldCommands::CommandStairsIdentify command(&r.stack, host.services());
    command.setOps(fake.ops());
    const std::string before = layersOf(*r.model);
    r.stack.startBaseCommand(&command);
    ASSERT_EQ(fake.preselected.size(), 1u);
    EXPECT_EQ(layersOf(*r.model), row.after);
    EXPECT_EQ(fake.counter, row.counterRise);
    EXPECT_EQ(r.selection().contCount(), 0);
    EXPECT_EQ(r.stack.baseCommand(), &command);
    if (row.counterRise == 0) {
        EXPECT_EQ(r.depth(), 0);
        return;
    }
    ASSERT_EQ(r.depth(), 1);
    ASSERT_TRUE(r.model->undoStack().undo());
    EXPECT_EQ(layersOf(*r.model), before);
    ASSERT_TRUE(r.model->undoStack().redo());
    EXPECT_EQ(layersOf(*r.model), row.after);
    // Undo and redo raise the counter too: no treads model of either state passes for the other.
    EXPECT_EQ(fake.counter, row.counterRise + 2);
}

INSTANTIATE_TEST_SUITE_P(Rows, IdentifyRows,
    ::testing::Values(IdentifyRow { "LayerRenamed", { { u"Plan", { { 10 } } } }, { { 0, 0, kLayer, 0 } }, { 3, 3 },
                          "Step 4 top:[10 ];", 1 },
        IdentifyRow { "LayerMergedIntoTheExistingOne", { { u"Plan", { { 10 } } }, { u"Step 4 top", { { 20 } } } },
            { { 0, 0, kLayer, 0 } }, { 3, 3 }, "Step 4 top:[20 ][10 ];", 1 },
        IdentifyRow { "OnePolyOfTwoMoves", { { u"Plan", { { 10 }, { 20 } } } }, { { 0, 1, kPoly, 0 } }, { 2, 0 },
            "Plan:[10 ];Step 1 front:[20 ];", 1 },
        IdentifyRow { "LonePolyRenamesItsLayer", { { u"Plan", { { 10 } } } }, { { 0, 0, kPoly, 0 } }, { 1, 1 },
            "Stairs Side B:[10 ];", 1 },
        IdentifyRow { "ElementOfALongerContourIsCopied", { { u"Plan", { { 10, 30 } } } }, { { 0, 0, kElement, 1 } },
            { 2, 1 }, "Plan:[10 30 ];Step 2 front:[30 ];", 1 },
        IdentifyRow { "LoneElementMovesItsPoly", { { u"Plan", { { 10 }, { 20 } } } }, { { 0, 0, kElement, 0 } },
            { 2, 1 }, "Plan:[20 ];Step 2 front:[10 ];", 1 },
        IdentifyRow { "AlreadyThatElementOnlyRecoloured", { { u"Stairs Side A", { { 10 } } } }, { { 0, 0, kLayer, 0 } },
            { 1, 0 }, "Stairs Side A:[10 ];", 0 },
        // Highest layer first, and within a layer poly 1 before poly 0: the moved polys arrive in
        // that order.
        IdentifyRow { "OrderHighestLayerAndPolyFirst",
            { { u"A", { { 1 } } }, { u"B", { { 10 }, { 11 }, { 12 } } }, { u"C", { { 20 } } },
                { u"D", { { 30 }, { 31 } } } },
            { { 1, 0, kPoly, 0 }, { 3, 0, kPoly, 0 }, { 1, 1, kPoly, 0 } }, { 3, 0 },
            "A:[1 ];B:[12 ];C:[20 ];D:[31 ];Step 1 top:[30 ][11 ][10 ];", 3 }),
    [](const auto& row) { return std::string(row.param.name); });

TEST(StairsIdentifyCommand, ThePreselectionOfTheSelectionAndACancelChangesNothing)
{
    BeepHost host;
    DrawingRunner r;
    useLayers(r, { { u"Step 2 front", { { 10 }, { 20 } } }, { u"Step 3 front", { { 30 } } } });
    r.selection().addOrRemove(pickOf(r, 0, 0, kPoly));
    r.selection().addOrRemove(pickOf(r, 0, 1, kPoly));
    r.selection().addOrRemove(pickOf(r, 1, 0, kPoly));
    FakeStairs fake;
    fake.answers.push_back(std::nullopt);
    FieldCommands::CommandStairsIdentify command(&r.stack, host.services());
    command.setOps(fake.ops());
    const QByteArray before = r.bytes();
    r.stack.startBaseCommand(&command);
    ASSERT_EQ(fake.preselected.size(), 1u);
    EXPECT_EQ(fake.preselected[0], (StairsElementId { 2, -1 }));
    EXPECT_EQ(r.selection().contCount(), 0);
    r.expectUntouched(before, 0);
    EXPECT_EQ(fake.counter, 0);
}

TEST(StairsIdentifyCommand, EachPickIsAskedAboutHighlightedAndIdentified)
{
    BeepHost host;
    DrawingRunner r;
    useLayers(r, { { u"Step 1 top", { { 10 } } }, { u"Plan", { { 20 } } } });
    FakeStairs fake;
    fake.selection = &r.selection();
    FieldCommands::CommandStairsIdentify command(&r.stack, host.services());
    command.setOps(fake.ops());
    r.stack.startBaseCommand(&command);
    EXPECT_TRUE(fake.preselected.empty());
    fake.answers.push_back(StairsElementId { 3, 1 });
    command.processPick(&static_cast<const TqnSD::MsrPickContResult&>(pickOf(r, 0, 0, kLayer)));
    ASSERT_EQ(fake.preselected.size(), 1u);
    EXPECT_EQ(fake.preselected[0], (StairsElementId { 3, 0 }));
    EXPECT_EQ(fake.highlightedWhileAsked, 1);
    EXPECT_EQ(r.selection().contCount(), 0);
    EXPECT_EQ(layersOf(*r.model), "Step 2 top:[10 ];Plan:[20 ];");
    EXPECT_EQ(r.depth(), 1);
    // A raw point pick is no contour: nothing is asked.
    TqnSD::MsrPickResult raw(r.model.get());
    command.processPick(&raw);
    EXPECT_EQ(fake.preselected.size(), 1u);
}

TEST(StairsIdentifyCommand, WithoutTheStairsOperationsItEndsAtOnce)
{
    BeepHost host;
    DrawingRunner r;
    FieldCommands::CommandStairsIdentify command(&r.stack, host.services());
    r.stack.startBaseCommand(&command);
    EXPECT_NE(r.stack.baseCommand(), &command);
}

} // namespace stairs_commands_test
} // namespace

namespace {
namespace stairs_walkline_test {

using namespace CommandTest;
using stairs_commands_test::FakeStairs;
using stairs_commands_test::layersOf;

StairsCommandOps walklineOps(FakeStairs& fake, std::vector<bool>* panelShown = nullptr)
{
    StairsCommandOps o = fake.ops();
    o.makeContinuousContour = [](const TqnSD::MsrLayer& layer) {
        auto out = std::make_unique<Ulv::Contour>();
        for (int32_t k = 0; k < layer.count(); ++k)
            if (const Ulv::Contour* c = layer[k].contour())
                for (auto it = const_cast<Ulv::Contour*>(c)->begin(); !it.atEnd(); it.next())
                    out->appendClone(it->get());
        return out;
    };
    if (panelShown)
        o.showStairsPanel = [panelShown](bool visible) { panelShown->push_back(visible); };
    return o;
}

// An upright wall drawn from bottom to top at x = 0 (one line of y 0 to 200).
void useWall(DrawingRunner& r)
{
    r.useEmptyModel();
    TqnSD::MsrLayer& layer = DrawingTest::addLayer(*r.model, u"Stairs Side A", Ulv::Trf3(), TqnSD::PlaneMode5);
    DrawingTest::Elems e;
    e.push_back(DrawingTest::line(0, 0, 0, 200));
    DrawingTest::addPoly(*r.model, layer, std::move(e));
    r.frame.setModel(r.model.get(), true);
    r.frame.display().resetView();
    r.model->undoStack().clear();
    r.model->clearChanged();
}

// The x of the walk line's (upright) element, or NaN without a line.
double lineX(const FieldCommands::CommandStairsWalkline& command)
{
    const Ulv::Contour* c = command.walkLine();
    if (!c || c->isEmpty())
        return std::nan("");
    auto it = const_cast<Ulv::Contour*>(c)->begin();
    return (*it)->getStartPnt().x;
}

struct SideRow {
    const char* name;
    double tapX;
    double offset;
    double x;
};

class SideRows : public ::testing::TestWithParam<SideRow> { };

TEST_P(SideRows, TheTappedSideGivesTheSignAndATypedValueKeepsIt)
{
    const SideRow& row = GetParam();
    QSettings().remove("StairsParameters/walklineOffset");
    BeepHost host;
    DrawingRunner r;
    useWall(r);
    FakeStairs fake;
    std::vector<bool> panelShown;
    FieldCommands::CommandStairsWalkline command(&r.stack, host.services());
    command.setOps(walklineOps(fake, &panelShown));
    r.start(command);
    EXPECT_EQ(panelShown, std::vector<bool> { false });
    EXPECT_EQ(r.message(), "Select the inside wall.");
    EXPECT_EQ(r.panel.getCmdEdit(0)->text(), "300.0");
    EXPECT_FALSE(r.panel.form().pushButton->isEnabled());
    r.tap({ 0, 0, 0 });
    EXPECT_EQ(r.message(), "Indicate in which direction to offset.");
    r.tap({ row.tapX, 100, 0 });
    EXPECT_EQ(r.message(), "Adjust the offset or press 'Done' to finish.");
    EXPECT_TRUE(r.panel.form().pushButton->isEnabled());
    EXPECT_EQ(command.offset(), row.offset);
    EXPECT_NEAR(lineX(command), row.x, 1e-9);
    r.type("100");
    emit r.panel.editingFinished();
    EXPECT_EQ(command.offset(), row.offset / 3.0);
    EXPECT_NEAR(lineX(command), row.x / 3.0, 1e-9);
    EXPECT_EQ(host.beeps(), std::vector<Beep> {});
    // Cancelled after a line was shown: nothing stored in the measurement, the value kept.
    const QByteArray before = r.bytes();
    r.stack.cancelAll();
    r.expectUntouched(before, 0);
    EXPECT_EQ(QSettings().value("StairsParameters/walklineOffset").toDouble(), 100.0);
    EXPECT_EQ(panelShown, (std::vector<bool> { false, true }));
}

INSTANTIATE_TEST_SUITE_P(Rows, SideRows,
    ::testing::Values(SideRow { "LeftIsPositive", -50, 300, -300 }, SideRow { "RightIsNegative", 50, -300, 300 }),
    [](const auto& row) { return std::string(row.param.name); });

TEST(StairsWalklineCommand, DoneTwiceInTwoRunsLeavesOnePolyTheSecondLineEachOneStep)
{
    QSettings().remove("StairsParameters/walklineOffset");
    BeepHost host;
    DrawingRunner r;
    useWall(r);
    FakeStairs fake;
    FieldCommands::CommandStairsWalkline command(&r.stack, host.services());
    command.setOps(walklineOps(fake));
    const QByteArray start = r.bytes();
    for (const char* typed : { "300", "150" }) {
        r.start(command);
        r.tap({ 0, 0, 0 });
        r.tap({ -50, 100, 0 });
        r.type(typed);
        emit r.panel.editingFinished();
        r.clickButton();
        EXPECT_EQ(r.stack.topCommand(), nullptr);
    }
    EXPECT_EQ(layersOf(*r.model), "Stairs Side A:[0 ];Walkline:[-150 ];");
    EXPECT_TRUE(r.model->layers()[1][0].isContourOnly());
    EXPECT_TRUE(r.model->layers()[1][0].isContourModified());
    EXPECT_EQ(r.model->layers()[1].color(), stairs_commands_test::kSideColour);
    EXPECT_EQ(fake.counter, 2);
    ASSERT_EQ(r.depth(), 2);
    ASSERT_TRUE(r.model->undoStack().undo());
    EXPECT_EQ(layersOf(*r.model), "Stairs Side A:[0 ];Walkline:[-300 ];");
    ASSERT_TRUE(r.model->undoStack().undo());
    EXPECT_EQ(layersOf(*r.model), "Stairs Side A:[0 ];");
    ASSERT_TRUE(r.model->undoStack().redo());
    EXPECT_EQ(layersOf(*r.model), "Stairs Side A:[0 ];Walkline:[-300 ];");
    (void)start;
}

TEST(StairsWalklineCommand, ZeroOffsetShowsNoLineAndDoneDoesNothing)
{
    BeepHost host;
    DrawingRunner r;
    useWall(r);
    FakeStairs fake;
    FieldCommands::CommandStairsWalkline command(&r.stack, host.services());
    command.setOps(walklineOps(fake));
    r.start(command);
    r.type("0");
    emit r.panel.editingFinished();
    r.tap({ 0, 0, 0 });
    r.tap({ -50, 100, 0 });
    EXPECT_EQ(command.walkLine(), nullptr);
    const QByteArray before = r.bytes();
    r.clickButton();
    r.expectUntouched(before, 0);
    EXPECT_EQ(r.stack.topCommand(), &command);
}

TEST(StairsWalklineCommand, InchesAreTypedAndMillimetresStored)
{
    BeepHost host;
    DrawingRunner r;
    useWall(r);
    Tqn::setCurrentUnitIndex(3);
    FakeStairs fake;
    FieldCommands::CommandStairsWalkline command(&r.stack, host.services());
    command.setOps(walklineOps(fake));
    r.start(command);
    r.tap({ 0, 0, 0 });
    r.tap({ 50, 100, 0 });
    r.type("12");
    emit r.panel.editingFinished();
    EXPECT_NEAR(lineX(command), 304.8, 1e-9);
    r.stack.cancelAll();
    EXPECT_NEAR(QSettings().value("StairsParameters/walklineOffset").toDouble(), 304.8, 1e-9);
}

TEST(StairsWalklineCommand, AMissedWallSoundsTheErrorBeep)
{
    BeepHost host;
    DrawingRunner r;
    useWall(r);
    FakeStairs fake;
    FieldCommands::CommandStairsWalkline command(&r.stack, host.services());
    command.setOps(walklineOps(fake));
    r.start(command);
    r.tap({ 900, 100, 0 });
    EXPECT_EQ(host.beeps(), (std::vector<Beep> { { kErrorBeep, 0 } }));
    EXPECT_EQ(r.message(), "Select the inside wall.");
}

} // namespace stairs_walkline_test
} // namespace
