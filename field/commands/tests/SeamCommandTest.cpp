/*
 * Runs the seam command on an L-shaped countertop, from the choice of seam type through two picks
 * and an offset to the cut in the model. SeamRunner supplies the outline, the panel and a scripted
 * type dialog, and the tests drive it with taps, panel input and Done. The picks give a seam line
 * held by the command's calculator, the offset turns it into gap edges, and Done writes those into
 * the layer as one undo step. Further tests cover refusals, previews, interruption by a view
 * command, and rollback after an exception.
 */
#include <gtest/gtest.h>

#include <QtCore/QSettings>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QStackedWidget>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>
#include <string>

#include "DrawingRunner.h"
#include "base/geometry/ElemArc.h"
#include "commands/CommandCatalog.h"
#include "commands/CommandSeam.h"
#include "commands/SeamLineBuilders.h"
#include "commands/ViewCommands.h"
#include "drawing/SeamCalculator.h"
#include "drawing/SeamPromptPanel.h"
#include "kit/LineEdit.h"
#include "measurement/MsrCtProfile.h"
#include "measurement/MsrUndo.h"

namespace {
namespace seam_command_test {

using namespace CommandTest;
using FieldDrawing::SeamPromptPanel;

// An L-shaped countertop: a 200 x 100 base with a 100 x 100 leg on its left, the inner corner at
// (100, 100). The bottom is split at x = 100 and the left side at y = 102.
//   e0 (0,0)-(100,0)      e1 (100,0)-(200,0)      e2 (200,0)-(200,100)   e3 (200,100)-(100,100)
//   e4 (100,100)-(100,200) e5 (100,200)-(0,200)   e6 (0,200)-(0,102)      e7 (0,102)-(0,0)
DrawingTest::Elems lShape()
{
    // Each line starts where the one before it ends, which closes the outline counterclockwise.
    // Keep the order: other tests rely on it, taking index 7 for the lower left side and id 2 for
    // the second line.
    DrawingTest::Elems out;
    out.push_back(DrawingTest::line(0, 0, 100, 0));
    out.push_back(DrawingTest::line(100, 0, 200, 0));
    out.push_back(DrawingTest::line(200, 0, 200, 100));
    out.push_back(DrawingTest::line(200, 100, 100, 100));
    out.push_back(DrawingTest::line(100, 100, 100, 200));
    out.push_back(DrawingTest::line(100, 200, 0, 200));
    out.push_back(DrawingTest::line(0, 200, 0, 102));
    out.push_back(DrawingTest::line(0, 102, 0, 0));
    return out;
}

Ulv::Vec3 at(double x, double y)
{
    return Ulv::Vec3(x, y, 0);
}

struct SeamRunner : public DrawingRunner {
    explicit SeamRunner(SeamTypeChoice choice = {}, Tqn::Ipc::ServiceProxies* services = nullptr)
        : command(&stack, services)
    {
        useEmptyModel();
        TqnSD::MsrLayer& layer = DrawingTest::addLayer(*model);
        DrawingTest::addPoly(*model, layer, lShape());
        frame.setModel(model.get(), true);
        // Building the outline must not count as a change, so the undo stack and the changed flag
        // are cleared once the model is complete. Tests can then expect an undo depth of 0 before
        // the seam.
        model->undoStack().clear();
        model->clearChanged();
        command.setPanel(&seamPanel);
        setChoice(choice);
    }
    void setChoice(SeamTypeChoice choice)
    {
        // Answers for the type dialog. The choice is copied into the callback, while cancelDialog
        // is read at the time of the call, so a test can set it after construction. An empty
        // result means the dialog was cancelled, and dialogs counts both outcomes.
        command.setTypeSource([choice, this](QWidget*) -> std::optional<SeamTypeChoice> {
            ++dialogs;
            if (cancelDialog)
                return std::nullopt;
            return choice;
        });
    }
    QString prompt() { return seamPanel.form().promptLabel->text(); }
    int page() { return seamPanel.form().stackedWidget->currentIndex(); }
    // Types the offset and picks the direction, as the templater does.
    void setOffset(const QString& text, int32_t direction)
    {
        // The text goes in first so that the direction change finds the new offset. Choosing the
        // index the combo box already has emits no change signal, so in that case the panel's
        // signal is sent by hand. A direction missing from the combo box ends this helper, not the
        // calling test.
        auto& f = seamPanel.form();
        f.offsetEdit->setText(text);
        const int index = f.offsetDirectionCombo->findData(direction);
        ASSERT_GE(index, 0);
        if (f.offsetDirectionCombo->currentIndex() == index)
            emit seamPanel.offsetChanged();
        else
            f.offsetDirectionCombo->setCurrentIndex(index);
    }
    // Needs a calculator, which does not exist after a cancelled type dialog. The reference points
    // into the command's own data, so copy the contour if it is needed after Done or a new pick.
    const Ulv::Contour& seam() const { return command.calculator()->seamContour(); }

    // Declared before the command, which is given its address, so the panel is destroyed after the
    // command.
    SeamPromptPanel seamPanel;
    CommandSeam command;
    bool cancelDialog = false;
    int dialogs = 0;
};

// The plan distance of a point to a contour.
double distanceTo(const Ulv::Contour& c, const Ulv::Vec3& p)
{
    // Works in plan: z is left out of the query point. The sign of the returned distance is
    // dropped, so both sides of a contour count alike.
    Ulv::ContourPoint nearest;
    double d = 0.0;
    EXPECT_TRUE(const_cast<Ulv::Contour&>(c).nearestPoint(Ulv::Vec2(p.x, p.y), nearest, d));
    return std::fabs(d);
}

// The element's points at its ends and at quarters of its length.
std::vector<Ulv::Vec3> samples(const Ulv::Elem& e)
{
    std::vector<Ulv::Vec3> out;
    for (double f : { 0.0, 0.25, 0.5, 0.75, 1.0 }) {
        Ulv::Vec3 p;
        // The parameter runs from bPar over the element's length, so a line of 100 is sampled at
        // 0, 25, 50, 75 and 100 from its start.
        e.getPntAtPar(e.bPar() + f * e.length(), p);
        out.push_back(p);
    }
    return out;
}

// Direction counts: a line with the right ends but reversed fails. Heights are not compared.
void expectLine(const Ulv::Elem& e, const Ulv::Vec3& a, const Ulv::Vec3& b, const std::string& what)
{
    EXPECT_TRUE(e.isLine()) << what;
    EXPECT_NEAR(e.getStartPnt().x, a.x, 1e-6) << what;
    EXPECT_NEAR(e.getStartPnt().y, a.y, 1e-6) << what;
    EXPECT_NEAR(e.getEndPnt().x, b.x, 1e-6) << what;
    EXPECT_NEAR(e.getEndPnt().y, b.y, 1e-6) << what;
}

// The pointers belong to the contour and are good only while it is left unchanged. After a cut,
// gather them again.
std::vector<const Ulv::Elem*> elementsOfContour(const Ulv::Contour& c)
{
    std::vector<const Ulv::Elem*> out;
    auto& contour = const_cast<Ulv::Contour&>(c);
    for (auto it = contour.begin(); !it.atEnd(); it.next())
        out.push_back(it->get());
    return out;
}

// ------------------------------------------------------------------ the four types

struct TypeRow {
    const char* name;
    SeamTypeChoice choice;
    Ulv::Vec3 firstTap;
    Ulv::Vec3 secondTap;
    // The seam's vertices (an arc between two of them where arcAfter names its start vertex).
    std::vector<Ulv::Vec3> vertices;
    // Also the index of the arc within the path, because element i starts at vertex i. -1 means
    // that the path has straight lines only.
    int arcAfter = -1;
    Ulv::Vec2 arcCentre;
    int32_t direction = FieldDrawing::SeamDirectionNone;
    double offset = 0.0;
};

class SeamTypes : public ::testing::TestWithParam<TypeRow> { };

TEST_P(SeamTypes, LaysTheSeamCutsTheGapAndIsOneUndoStep)
{
    const TypeRow& row = GetParam();
    SeamRunner r(row.choice);
    // A copy of the outline as it was, because Done cuts the one in the model and the ends of the
    // gap edges are measured against the uncut shape.
    const Ulv::Contour outline(*r.model->layers()[0][0].contour());
    const QByteArray before = r.bytes();
    r.start(r.command);
    ASSERT_EQ(r.command.state(), CommandSeam::NothingPicked);
    r.tap(row.firstTap);
    ASSERT_EQ(r.command.state(), CommandSeam::StartPicked);
    r.tap(row.secondTap);
    // An empty title stands for no message box, so the second pick was accepted.
    ASSERT_EQ(r.takeBox().title, QString());
    ASSERT_EQ(r.command.state(), CommandSeam::SeamShown);
    EXPECT_EQ(r.page(), SeamPromptPanel::kOffsetPage);

    // The seam path, vertex by vertex.
    const std::vector<const Ulv::Elem*> path = elementsOfContour(r.seam());
    // An open path of n elements has n + 1 vertices. Stopping here on a mismatch keeps the indexes
    // in the loop within range.
    ASSERT_EQ(path.size() + 1, row.vertices.size());
    for (size_t i = 0; i < path.size(); ++i) {
        const std::string what = std::string(row.name) + " element " + std::to_string(i);
        if (static_cast<int>(i) == row.arcAfter) {
            ASSERT_TRUE(path[i]->isArc()) << what;
            // Ends alone would not tell an arc from another curve, so five points along it must
            // lie at the chosen radius from the expected centre.
            for (const Ulv::Vec3& p : samples(*path[i]))
                EXPECT_NEAR(std::hypot(p.x - row.arcCentre.x, p.y - row.arcCentre.y), row.choice.arcRadius, 1e-6)
                    << what;
            EXPECT_NEAR(path[i]->getStartPnt().x, row.vertices[i].x, 1e-6) << what;
            EXPECT_NEAR(path[i]->getStartPnt().y, row.vertices[i].y, 1e-6) << what;
            EXPECT_NEAR(path[i]->getEndPnt().x, row.vertices[i + 1].x, 1e-6) << what;
            EXPECT_NEAR(path[i]->getEndPnt().y, row.vertices[i + 1].y, 1e-6) << what;
        }
        else {
            expectLine(*path[i], row.vertices[i], row.vertices[i + 1], what);
        }
    }
    // Copied before Done, which ends the command, since the gap edges are measured against this
    // line afterwards.
    const Ulv::Contour seamLine(r.seam());

    r.setOffset(QString::number(row.offset), row.direction);
    ASSERT_EQ(r.takeBox().title, QString());
    const int32_t depth = r.depth();
    const int32_t polysBefore = r.model->layers()[0].count();
    r.seamPanel.form().doneButton->click();
    EXPECT_EQ(r.stack.levelCommand(0), nullptr) << "Done ends the command";
    EXPECT_TRUE(r.seamPanel.isHidden());
    r.expectOneStep(before, depth);

    // The gap edges: new polylines at their distance from the seam line (a one-sided gap keeps
    // the seam line itself as its other edge), their ends on the outline.
    const TqnSD::MsrLayer& layer = r.model->layers()[0];
    // The distances follow the order in which the edges are added to the layer. For an offset of
    // 4, Middle gives 2 and 2, a one-sided gap gives 4 and then 0 for the seam line itself, and no
    // direction gives a single edge at 0.
    std::vector<double> expected;
    if (row.direction == FieldDrawing::SeamDirectionMiddle)
        expected = { row.offset / 2.0, row.offset / 2.0 };
    else if (row.direction == FieldDrawing::SeamDirectionNone)
        expected = { 0.0 };
    else
        expected = { row.offset, 0.0 };
    ASSERT_EQ(layer.count() - polysBefore, static_cast<int32_t>(expected.size()));
    std::vector<const Ulv::Contour*> edges;
    // The cut appends its edges behind the existing polylines, so those from polysBefore on are
    // new.
    for (int32_t k = polysBefore; k < layer.count(); ++k) {
        const Ulv::Contour& edge = *layer[k].contour();
        edges.push_back(&edge);
        EXPECT_TRUE(layer[k].isContourOnly());
        const std::vector<const Ulv::Elem*> parts = elementsOfContour(edge);
        ASSERT_FALSE(parts.empty());
        // An edge lengthened at an end to reach the outline runs along the seam line's extension.
        const Ulv::Contour reach = FieldDrawing::extendedToMatch(seamLine, edge);
        EXPECT_NEAR(distanceTo(outline, parts.front()->getStartPnt()), 0.0, 1e-6)
            << "edge " << k << " starts on the outline";
        EXPECT_NEAR(distanceTo(outline, parts.back()->getEndPnt()), 0.0, 1e-6)
            << "edge " << k << " ends on the outline";
        for (const Ulv::Elem* e : parts) {
            for (const Ulv::Vec3& p : samples(*e)) {
                // Points off the outline lie at the edge's distance from the seam line.
                if (distanceTo(outline, p) > 1e-3) {
                    EXPECT_NEAR(distanceTo(reach, p), expected[k - polysBefore], 1e-6) << "edge " << k;
                }
            }
        }
    }
    // Nothing of the outline is left inside the gap: nearer than its width to both edges.
    if (row.direction != FieldDrawing::SeamDirectionNone) {
        for (int32_t k = 0; k < polysBefore; ++k) {
            for (const Ulv::Elem* e : elementsOfContour(*layer[k].contour())) {
                for (const Ulv::Vec3& p : samples(*e)) {
                    // A point within a gap of 4 is, say, 1 from one edge and 3 from the other, so
                    // both distances are below 4. A point on an edge has 0 and 4, and the small
                    // margin keeps it from counting as inside.
                    bool inside = true;
                    for (const Ulv::Contour* edge : edges)
                        inside = inside && distanceTo(*edge, p) < row.offset - 1e-6;
                    EXPECT_FALSE(inside) << "outline point (" << p.x << ", " << p.y << ") in the gap";
                }
            }
        }
    }
    ASSERT_TRUE(r.model->undoStack().undo());
    EXPECT_EQ(r.bytes(), before) << "undo restores every layer";
}

// Sine and cosine of 45 degrees; 20 * s45 is about 14.14. The miter with a starting line goes from
// (100, 100) to (85.86, 114.14), and its arc about (100, 128.28) ends at (80, 128.28) heading
// straight up. Without that line the arc about (114.14, 114.14) starts at the corner and ends at
// (94.14, 114.14).
const double s45 = std::sqrt(0.5);

// The taps land beside the vertices they mean, and the nearer end of the tapped element is taken:
// (110, 100) is 10 from the inner corner and 90 from the other end. For the first row the seam
// then carries the back edge on from (100, 100) to (0, 100), just below the split at y = 102.
INSTANTIATE_TEST_SUITE_P(Rows, SeamTypes,
    ::testing::Values(
        // From the inner corner along the back edge of the base to the leg's outer side.
        TypeRow { "ExtendLine", { FieldDrawing::SeamTypeExtendLine, 0, 0, {} }, at(110, 100), at(0, 50),
            { at(100, 100), at(0, 100) }, -1, {}, FieldDrawing::SeamDirectionRight, 4.0 },
        // From the bottom split upwards to the nearest crossing of the contour: the inner corner.
        TypeRow { "PerpendicularUpwards", { FieldDrawing::SeamTypePerpendicular, 0, 0, {} }, at(90, 0), at(150, 100),
            { at(100, 0), at(100, 100) }, -1, {}, FieldDrawing::SeamDirectionRight, 4.0 },
        // Starting line 20 at 45 degrees, an arc of 20 turning 45 degrees more, then up to the leg's top.
        TypeRow { "MiterLineArcLine", { FieldDrawing::SeamTypeEuroMiter, 20, 20, {} }, at(110, 100), at(50, 200),
            { at(100, 100), at(100 - 20 * s45, 100 + 20 * s45), at(80, 100 + 40 * s45), at(80, 200) }, 1,
            Ulv::Vec2(100, 100 + 40 * s45), FieldDrawing::SeamDirectionRight, 4.0 },
        // Without a starting line the arc starts at the corner.
        TypeRow { "MiterArcAtTheCorner", { FieldDrawing::SeamTypeEuroMiter, 0, 20, {} }, at(110, 100), at(50, 200),
            { at(100, 100), at(100 - 20 + 20 * s45, 100 + 20 * s45), at(100 - 20 + 20 * s45, 200) }, 0,
            Ulv::Vec2(100 + 20 * s45, 100 + 20 * s45), FieldDrawing::SeamDirectionRight, 4.0 },
        // Corner to corner: the inner corner to the bottom left.
        TypeRow { "PointToPoint", { FieldDrawing::SeamTypePointToPoint, 0, 0, {} }, at(110, 100), at(0, 10),
            { at(100, 100), at(0, 0) }, -1, {}, FieldDrawing::SeamDirectionMiddle, 4.0 }),
    [](const auto& row) { return std::string(row.param.name); });

// ------------------------------------------------------------------ prompts and picks

SeamTypeChoice typeOnly(int32_t type)
{
    SeamTypeChoice c;
    c.seamType = type;
    c.lineLength = 20;
    c.arcRadius = 20;
    return c;
}

class SeamPrompts : public ::testing::TestWithParam<int32_t> { };

TEST_P(SeamPrompts, PointsForPointToPointLinesOrArcsOtherwiseAndTheElementLitOnlyForLines)
{
    const int32_t type = GetParam();
    const bool points = type == FieldDrawing::SeamTypePointToPoint;
    SeamRunner r(typeOnly(type));
    r.start(r.command);
    EXPECT_EQ(r.dialogs, 1);
    EXPECT_EQ(r.command.seamType(), type);
    EXPECT_TRUE(r.panel.isHidden()) << "the stack's prompt panel gives way to the seam panel";
    EXPECT_FALSE(r.seamPanel.isHidden());
    EXPECT_EQ(r.page(), SeamPromptPanel::kPromptPage);
    EXPECT_EQ(r.prompt(),
        points ? QStringLiteral("Select the point from which the seam must be created.")
               : QStringLiteral("Select the line or arc from which the seam must be created."));
    EXPECT_FALSE(r.frame.m_showHover1);
    r.tap(at(110, 100));
    EXPECT_EQ(r.prompt(),
        points ? QStringLiteral("Select until which point the seam must be created.")
               : QStringLiteral("Select until which line or arc the seam must be created."));
    EXPECT_TRUE(r.frame.m_showHover1) << "the first pick's point is marked";
    // The tap was at x = 110, but the mark sits on the vertex at x = 100, from which the seam will
    // start.
    EXPECT_NEAR(r.frame.m_hoverPoint1.x, 100.0, 1e-9);
    EXPECT_NEAR(r.frame.m_hoverPoint1.y, 100.0, 1e-9);
    // A point pick marks the vertex alone; the other types also light the element, since the seam
    // takes its course from it.
    EXPECT_EQ(r.frame.m_highlight1.isSet(), !points);
    // Cancelling it (another command, Escape) takes the panel and the marks away.
    r.stack.cancelAll();
    EXPECT_EQ(r.stack.levelCommand(0), nullptr);
    EXPECT_TRUE(r.seamPanel.isHidden());
    EXPECT_FALSE(r.frame.m_showHover1);
    EXPECT_FALSE(r.frame.m_highlight1.isSet());
}

INSTANTIATE_TEST_SUITE_P(Types, SeamPrompts,
    ::testing::Values(FieldDrawing::SeamTypeExtendLine, FieldDrawing::SeamTypePerpendicular,
        FieldDrawing::SeamTypeEuroMiter, FieldDrawing::SeamTypePointToPoint));

TEST(SeamCommand, ACancelledTypeDialogEndsTheCommandAndChangesNothing)
{
    SeamRunner r;
    r.cancelDialog = true;
    const QByteArray before = r.bytes();
    // The type is asked for while the command starts, so a cancelled dialog ends it within this
    // call and no calculator is made.
    r.start(r.command);
    EXPECT_EQ(r.dialogs, 1);
    EXPECT_EQ(r.stack.levelCommand(0), nullptr);
    EXPECT_EQ(r.command.calculator(), nullptr);
    r.expectUntouched(before, 0);
}

TEST(SeamCommand, AMissBeepsAndKeepsWaiting)
{
    BeepHost host;
    SeamRunner r(typeOnly(FieldDrawing::SeamTypeExtendLine), host.services());
    r.start(r.command);
    // Reading the beeps also empties the list, so that the check below sees just the sound of the
    // miss.
    host.beeps();
    // Far to the right of the outline, beyond the pick radius.
    r.driver().click(QPoint(605, 205));
    EXPECT_EQ(host.beeps(), std::vector<Beep>({ { kWarnBeep, -1 } }));
    EXPECT_EQ(r.command.state(), CommandSeam::NothingPicked);
}

struct RefusalRow {
    const char* name;
    Ulv::Vec3 second;
    QString text;
};

class SeamRefusals : public ::testing::TestWithParam<RefusalRow> { };

TEST_P(SeamRefusals, ASecondPickThatCannotEndTheSeamIsRefusedAndTheFirstPickKept)
{
    const RefusalRow& row = GetParam();
    BeepHost host;
    SeamRunner r(typeOnly(FieldDrawing::SeamTypeExtendLine), host.services());
    // A contour of another plane (a layer 50 above) and one the seam line cannot reach.
    TqnSD::MsrLayer& raised
        = DrawingTest::addLayer(*r.model, u"Raised", Ulv::Trf3(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 50));
    DrawingTest::Elems upper;
    upper.push_back(DrawingTest::line(300, 0, 300, 100));
    DrawingTest::addPoly(*r.model, raised, std::move(upper));
    // The seam line runs left from (100, 100) at y = 100, so it never meets this square, which
    // stands at about y = 300.
    DrawingTest::addPoly(*r.model, r.model->layers()[0], DrawingTest::square(300, 300, 20));
    // The view got the model before these contours were added, so it is set again to make them
    // available for picking. The undo stack is cleared for the same reason as in the runner: setup
    // must not count as a step.
    r.frame.setModel(r.model.get(), true);
    r.model->undoStack().clear();
    const QByteArray before = r.bytes();

    r.start(r.command);
    r.tap(at(110, 100));
    ASSERT_EQ(r.command.state(), CommandSeam::StartPicked);
    // Kept as a copy to show that a refused second pick does not replace the first one.
    const TqnSD::MsrPickContResult first = r.command.firstPick();
    host.beeps();
    r.tap(row.second);
    const Seen box = r.takeBox();
    EXPECT_EQ(box.title, QStringLiteral("Invalid Selection"));
    EXPECT_EQ(box.text, row.text);
    EXPECT_EQ(host.beeps(), std::vector<Beep>({ { kWarnBeep, -1 } }));
    EXPECT_EQ(r.command.state(), CommandSeam::StartPicked);
    EXPECT_TRUE(sameElement(r.command.firstPick(), first));
    EXPECT_FALSE(r.command.calculator()->hasSeamLine());
    r.expectUntouched(before, 0);
}

// (150, 100) lies on the same back edge as the first tap at (110, 100). (300, 50) meets the line
// on the layer 50 higher, and (310, 300) meets the square that the seam line passes by.
INSTANTIATE_TEST_SUITE_P(Rows, SeamRefusals,
    ::testing::Values(
        RefusalRow { "SameElement", at(150, 100), QStringLiteral("You have selected the same element again.") },
        RefusalRow { "OtherPlane", at(300, 50), QStringLiteral("The elements must lie in the same plane.") },
        RefusalRow { "OutOfReach", at(310, 300), QStringLiteral("Cannot create a seam to the selected element.") }),
    [](const auto& row) { return std::string(row.param.name); });

// Type "Extend line" from the inner corner to the leg's outer side, shown.
void showExtendSeam(SeamRunner& r)
{
    // Leaves the runner with a seam from (100, 100) to (0, 100) and no gap yet. A failed state
    // check returns from this helper, while the calling test goes on.
    r.start(r.command);
    r.tap(at(110, 100));
    r.tap(at(0, 50));
    ASSERT_EQ(r.command.state(), CommandSeam::SeamShown);
}

TEST(SeamCommand, TheSeamLineReachesAContourOfAnotherLayerInThePlane)
{
    SeamRunner r(typeOnly(FieldDrawing::SeamTypeExtendLine));
    // A layer in the countertop's plane, its origin moved: its line stands at x = -50 in the
    // countertop's coordinates, beyond the leg's own side (which is not the picked contour).
    TqnSD::MsrLayer& shifted
        = DrawingTest::addLayer(*r.model, u"Shifted", Ulv::Trf3(1, 0, 0, 30, 0, 1, 0, -20, 0, 0, 1, 0));
    Ulv::Trf2 toTop;
    ASSERT_TRUE(r.model->layers()[0].composeTransform(shifted, toTop));
    Ulv::Vec2 a(-50, -50);
    Ulv::Vec2 b(-50, 250);
    // Turns the line's ends from countertop coordinates into those of the shifted layer, where the
    // line is stored. Without this it would stand away from x = -50 by the layer's own offset.
    toTop.apply(a);
    toTop.apply(b);
    DrawingTest::Elems line;
    line.push_back(DrawingTest::line(a.x, a.y, b.x, b.y));
    DrawingTest::addPoly(*r.model, shifted, std::move(line));
    r.frame.setModel(r.model.get(), true);
    r.start(r.command);
    r.tap(at(110, 100));
    r.tap(at(-50, 150));
    ASSERT_EQ(r.takeBox().title, QString());
    ASSERT_EQ(r.command.state(), CommandSeam::SeamShown);
    const std::vector<const Ulv::Elem*> path = elementsOfContour(r.seam());
    ASSERT_EQ(path.size(), 1u);
    // The result is given in the countertop's coordinates: 150 long, passing the leg's side at x =
    // 0 without stopping there, because the picked contour sets where the seam ends.
    expectLine(*path[0], at(100, 100), at(-50, 100), "seam into the other layer");
}

// Whether the view shows the seam preview's red within two pixels of the point.
bool redNear(SeamRunner& r, const Ulv::Vec3& p)
{
    // The view is rendered anew on each call, so the answer fits its present state. The five by
    // five pixel window allows for rounding to whole pixels, and the bounds check keeps pixelColor
    // inside the image.
    const QImage image = DrawingTest::render(r.frame);
    const QPoint c = r.driver().toScreen(p);
    for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx)
            if (image.rect().contains(c.x() + dx, c.y() + dy)
                && image.pixelColor(c.x() + dx, c.y() + dy) == QColor(Qt::red))
                return true;
    return false;
}

TEST(SeamCommand, TheShownSeamIsPreviewedAndGoneWhenPickingStartsOver)
{
    SeamRunner r(typeOnly(FieldDrawing::SeamTypeExtendLine));
    r.start(r.command);
    r.tap(at(110, 100));
    r.tap(at(0, 50));
    ASSERT_EQ(r.command.state(), CommandSeam::SeamShown);
    EXPECT_TRUE(redNear(r, at(50, 100))) << "the seam line is drawn";
    EXPECT_FALSE(redNear(r, at(50, 110)));
    // The seam runs towards -x, so its right side is +y and a gap of 10 puts the edge at y = 110.
    // The check before this one found no red there, so what shows now comes from the offset.
    r.setOffset(QStringLiteral("10"), FieldDrawing::SeamDirectionRight);
    EXPECT_TRUE(redNear(r, at(50, 110))) << "the gap edge is drawn";
    // One new pick has to remove both the seam line and the gap edge from the preview.
    r.tap(at(150, 0));
    EXPECT_FALSE(redNear(r, at(50, 100)));
    EXPECT_FALSE(redNear(r, at(50, 110)));
}

TEST(SeamCommand, AViewCommandOverItHidesThePanelAndTheSeamComesBackAfter)
{
    SeamRunner r(typeOnly(FieldDrawing::SeamTypePerpendicular));
    CommandPan pan(&r.stack);
    const QByteArray before = r.bytes();
    r.start(r.command);
    r.tap(at(90, 0));
    r.stack.startCommand(&pan, true);
    EXPECT_TRUE(r.seamPanel.isHidden());
    // Clears the marks while the pan is on top, so the highlight found afterwards can only have
    // been set again by the returning command.
    r.frame.clearHighlight();
    r.stack.finishTopCommand();
    EXPECT_EQ(r.stack.topCommand(), &r.command);
    EXPECT_FALSE(r.seamPanel.isHidden());
    EXPECT_TRUE(r.frame.m_highlight1.isSet()) << "the first pick is lit again";
    EXPECT_EQ(r.prompt(), QStringLiteral("Select until which line or arc the seam must be created."));

    r.tap(at(150, 100));
    ASSERT_EQ(r.command.state(), CommandSeam::SeamShown);
    // The same interruption with the seam already shown: the command must return to the offset
    // page with its seam kept, not to the prompts.
    r.stack.startCommand(&pan, true);
    r.stack.finishTopCommand();
    EXPECT_EQ(r.command.state(), CommandSeam::SeamShown);
    EXPECT_EQ(r.page(), SeamPromptPanel::kOffsetPage);
    r.setOffset(QStringLiteral("4"), FieldDrawing::SeamDirectionRight);
    r.seamPanel.form().doneButton->click();
    r.expectOneStep(before, 0);
}

TEST(SeamCommand, APressWhileTheSeamIsShownStartsOverWithANewFirstPick)
{
    SeamRunner r(typeOnly(FieldDrawing::SeamTypeExtendLine));
    showExtendSeam(r);
    r.tap(at(150, 0));
    EXPECT_EQ(r.command.state(), CommandSeam::StartPicked);
    EXPECT_FALSE(r.command.calculator()->hasSeamLine()) << "the shown seam is dropped";
    ASSERT_NE(r.command.firstPick().element(), nullptr);
    // The tap at (150, 0) is on the second line of the outline. The press that drops the seam
    // therefore also serves as the first pick, and no extra tap is needed.
    EXPECT_EQ(r.command.firstPick().element()->id(), 2);
    EXPECT_EQ(r.page(), SeamPromptPanel::kPromptPage);
    EXPECT_EQ(r.prompt(), QStringLiteral("Select until which line or arc the seam must be created."));
    EXPECT_EQ(r.depth(), 0);
}

TEST(SeamCommand, ARefusedOffsetKeepsTheSeamWithoutDirectionAndATinyOffsetHasNone)
{
    SeamRunner r(typeOnly(FieldDrawing::SeamTypeExtendLine));
    showExtendSeam(r);
    // Holds as long as the settings have no stored offset, because a stored one takes the place of
    // the default, as the next test shows.
    EXPECT_DOUBLE_EQ(r.seamPanel.offset(), CommandSeam::kDefaultOffset);
    // Below the seam the gap edge would run 100 along the base before it met the outline.
    r.setOffset(QStringLiteral("4"), FieldDrawing::SeamDirectionMiddle);
    const Seen box = r.takeBox();
    EXPECT_EQ(box.title, QStringLiteral("Invalid Offset"));
    EXPECT_EQ(box.text, QStringLiteral("Cannot offset the seam with the selected direction and length."));
    // After the refusal the combo box and the calculator agree again on no direction. The seam
    // line stays, so the user can try another offset without picking anew.
    EXPECT_EQ(r.seamPanel.form().offsetDirectionCombo->currentIndex(), 0);
    EXPECT_EQ(r.command.calculator()->direction(), FieldDrawing::SeamDirectionNone);
    EXPECT_TRUE(r.command.calculator()->hasSeamLine());
    EXPECT_TRUE(r.command.calculator()->offsetEdges().empty());
    EXPECT_EQ(r.command.state(), CommandSeam::SeamShown);

    // An offset this small is kept as a number, but the direction asked for is dropped, and no
    // message appears.
    r.setOffset(QStringLiteral("0.00005"), FieldDrawing::SeamDirectionLeft);
    EXPECT_EQ(r.takeBox().title, QString());
    EXPECT_EQ(r.command.calculator()->direction(), FieldDrawing::SeamDirectionNone);
    EXPECT_DOUBLE_EQ(r.command.calculator()->offset(), 0.00005);
    r.expectUntouched(r.bytes(), 0);
}

TEST(SeamCommand, DoneStoresTheOffsetAndTheNextRunAsksTheTypeAgainAndStartsWithIt)
{
    SeamRunner r(typeOnly(FieldDrawing::SeamTypeExtendLine));
    showExtendSeam(r);
    r.setOffset(QStringLiteral("4"), FieldDrawing::SeamDirectionRight);
    r.seamPanel.form().doneButton->click();
    EXPECT_EQ(r.depth(), 1);
    EXPECT_DOUBLE_EQ(QSettings().value(QStringLiteral("CommandSeam/Offset")).toDouble(), 4.0);
    EXPECT_GE(r.window.updates, 1);
    // Undo makes the outline whole again, so the same two taps can lay the seam a second time. The
    // type dialog is asked again on that start, while the offset of 4 comes from the settings.
    ASSERT_TRUE(r.model->undoStack().undo());
    showExtendSeam(r);
    EXPECT_EQ(r.dialogs, 2);
    EXPECT_DOUBLE_EQ(r.seamPanel.offset(), 4.0);
}

TEST(SeamCommand, DoneDropsTheDimensionsAndProfileEntriesThatNoLongerFitInTheSameStep)
{
    SeamRunner r(typeOnly(FieldDrawing::SeamTypeExtendLine));
    // Along the left side from (0, 102), a vertex the gap (y 100 to 104) takes away, to (0, 0).
    r.model->getDimList().append(std::make_unique<TqnSD::MsrDimLinear>(
        r.model.get(), 0, 0, 0, 0, Ulv::Vec2(0, 102), Ulv::Vec2(0, 0), Ulv::Vec2(-1, 0), Ulv::Vec2(-30, 50)));
    // A profile on that lower part of the left side, which the gap shortens.
    TqnSD::MsrCtProfile* profile = r.model->getCtProfileList().addProfile(nullptr);
    // Index 7 is the left side's lower piece, from (0, 102) to (0, 0). These pointers serve for
    // the setup alone, since the cut changes the contour.
    const std::vector<const Ulv::Elem*> before7 = elementsOfContour(*r.model->layers()[0][0].contour());
    ASSERT_EQ(before7.size(), 8u);
    ASSERT_TRUE(profile->addElement(0, 0, *before7[7]));
    r.model->undoStack().clear();
    const QByteArray before = r.bytes();
    showExtendSeam(r);
    r.setOffset(QStringLiteral("4"), FieldDrawing::SeamDirectionRight);
    r.seamPanel.form().doneButton->click();
    // The dimension hung on (0, 102), which lies within the gap from y = 100 to 104, so it has
    // lost its vertex and is removed.
    EXPECT_EQ(r.model->getDimList().count(), 0);

    // Every profile entry names an element the contour still has: the shortened piece.
    ASSERT_EQ(r.model->getCtProfileList().count(), 1);
    const TqnSD::MsrCtProfile& kept = r.model->getCtProfileList().get(0);
    ASSERT_GE(kept.elementCount(), 1);
    const std::vector<const Ulv::Elem*> after = elementsOfContour(*r.model->layers()[0][0].contour());
    for (int32_t i = 0; i < kept.elementCount(); ++i) {
        const bool fits
            = std::any_of(after.begin(), after.end(), [&](const Ulv::Elem* e) { return kept.element(i).matches(*e); });
        EXPECT_TRUE(fits) << "profile entry " << i << " names no element of the contour";
    }
    // The piece from (0, 102) to (0, 0) now starts at y = 100. The profile has to follow it to its
    // new length instead of being dropped with the dimension.
    const bool shortened = std::any_of(after.begin(), after.end(), [&](const Ulv::Elem* e) {
        return std::fabs(e->getStartPnt().y - 100.0) < 1e-6 && std::fabs(e->getEndPnt().y) < 1e-6
            && kept.hasElement(0, 0, *e);
    });
    EXPECT_TRUE(shortened) << "the piece below the gap keeps the profile";
    // The dimension, the profile and the contours change in a single step, so one undo brings them
    // all back together.
    r.expectOneStep(before, 0);
}

TEST(SeamCommand, APanicWhileCuttingPutsEverythingBackAndSaysSo)
{
    SeamRunner r(typeOnly(FieldDrawing::SeamTypeExtendLine));
    // The hook throws during the cut, not earlier: the picks and the offset below still succeed,
    // and the failure appears once Done is clicked.
    r.command.setFaultHookForTests([] { throw std::runtime_error("contour panic"); });
    const QByteArray before = r.bytes();
    showExtendSeam(r);
    r.setOffset(QStringLiteral("4"), FieldDrawing::SeamDirectionRight);
    r.seamPanel.form().doneButton->click();
    const Seen box = r.takeBox();
    EXPECT_EQ(box.title, QStringLiteral("Command Failed"));
    EXPECT_TRUE(box.text.contains(QStringLiteral("Cannot create a seam to the selected element.")))
        << box.text.toStdString();
    EXPECT_EQ(r.stack.levelCommand(0), nullptr);
    EXPECT_TRUE(r.seamPanel.isHidden());
    r.expectUntouched(before, 0);
    // The offset may be stored only after the cut has succeeded. Storing it first would leave the
    // value behind here.
    EXPECT_FALSE(QSettings().contains(QStringLiteral("CommandSeam/Offset"))) << "nothing stored for a seam not laid";
}

TEST(SeamCommand, TheCatalogMakesItForTheSeamButton)
{
    const CommandRow* row = findCommandRow("CommandSeam", -1);
    ASSERT_NE(row, nullptr);
    ASSERT_NE(row->make, nullptr);
    SeamRunner r;
    // Made on the runner's stack and declared after the runner, so the command is destroyed while
    // that stack still exists.
    const std::unique_ptr<Command> made = row->make(&r.stack, -1, nullptr);
    EXPECT_NE(dynamic_cast<CommandSeam*>(made.get()), nullptr);
    // Level 0 is where the other tests look for the running command through levelCommand(0).
    EXPECT_EQ(made->level(), 0);
    EXPECT_TRUE(made->clearsSelectionOnStart());
    EXPECT_FALSE(made->couplesBaseCommand());
}

} // namespace seam_command_test
} // namespace
