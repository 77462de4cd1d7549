// The report a finished survey stores: the target deviation table, the sketch of the
// "Reference" layers with numbered targets, and the question that guards other tables and
// sketches.

#include "modes/survey/SurveyReport.h"

#include "base/geometry/Contour.h"
#include "base/geometry/ElemLine.h"
#include "kit/MsgBox.h"
#include "measurement/MsrDataModel.h"
#include "measurement/MsrLayer.h"
#include "measurement/MsrOutputTable.h"
#include "measurement/MsrPoly.h"
#include "modes/survey/SurveyReferenceLayers.h"
#include "modes/survey/SurveyReportQuestion.h"
#include "sketch/SketchList.h"

#include <gtest/gtest.h>

#include <QtWidgets/QLabel>

#include <memory>
#include <string>
#include <vector>

namespace {
namespace survey_report_test {

using FieldModes::createSurveyReport;
using TqnSD::MsrDataModel;

// A 1000 x 500 rectangle on the floor.
std::unique_ptr<MsrDataModel> design()
{
    // The index (k + 1) % 4 leads the fourth line from (0, 500) back to (0, 0), so the four lines
    // form a closed outline.
    auto model = std::make_unique<MsrDataModel>(u"TQ-0002", 0, false);
    TqnSD::MsrLayer& layer = *model->layers().addLayer(u"design");
    TqnSD::MsrPoly* poly = layer.addPoly(nullptr, 0, 0.1, false, 0.0, 0.0, false, true);
    auto contour = std::make_unique<Ulv::Contour>();
    const Ulv::Vec3 c[] = { { 0, 0, 0 }, { 1000, 0, 0 }, { 1000, 500, 0 }, { 0, 500, 0 } };
    for (int k = 0; k < 4; ++k)
        contour->appendElement(Ulv::Elem_Line(c[k], c[(k + 1) % 4]));
    poly->setContour(contour.release(), false);
    return model;
}

// The design is a temporary that is destroyed right after the import, so the reference layers have
// to hold copies of its contours. With "Layer 1" as the sole layer, the reference lands in front
// of it.
std::unique_ptr<MsrDataModel> site(bool withReference)
{
    auto m = std::make_unique<MsrDataModel>(u"TQ-0001", 0, false);
    m->layers().addLayer(u"Layer 1");
    if (withReference)
        FieldModes::importReferenceLayers(*m, *design());
    return m;
}

// The second target is measured at x = 901 instead of 900, so the two lists differ by one unit
// there and agree at the first target.
const std::vector<TqnSD::MsrSurveyTarget> kTargets = { { { 100, 100, 0 }, {} }, { { 900, 400, 0 }, {} } };
const std::vector<TqnSD::SurveyPoint> kMeasured = { { 100, 100, 0, 0 }, { 901, 400, 0, 0 } };

std::vector<std::u16string> tableNames(const MsrDataModel& m)
{
    std::vector<std::u16string> out;
    for (int32_t i = 0; i < m.outputTables().count(); ++i)
        out.emplace_back(m.outputTables().get(i)->objectName());
    return out;
}

// Names come in archive order, so the comparisons below also pin where the new sketch ends up.
std::vector<std::string> sketchNames(const MsrDataModel& m)
{
    std::vector<std::string> out;
    for (const auto& e : m.archiveSketches().elements)
        out.push_back(e.name);
    return out;
}

struct Text {
    std::string text;
    double x, y;
};

// Passes over empty feature slots and features that are not text, so the result holds just the
// target numbers, in the order they were put into the sketch.
std::vector<Text> texts(const Tqn::Sketch& sketch)
{
    std::vector<Text> out;
    for (const auto& f : sketch.features)
        if (const Tqn::SketchText* t = f ? f->textData() : nullptr)
            out.push_back({ t->text, t->position.x, t->position.y });
    return out;
}

// The table is handed over as a raw pointer and nothing here deletes it.
void addTable(MsrDataModel& m, const char16_t* name)
{
    m.outputTables().append(new TqnSD::MsrOutputTable(name));
}

TEST(SurveyReport, StoresTheTableAndTheNumberedSketch)
{
    struct Row {
        const char* name;
        Ulv::Trf3 user;
        std::vector<Text> expected;
    };
    // Each number on its target in the sketch's plane coordinates (the rectangle's own), the
    // target taken into the plane by the inverse user transformation.
    const Row rows[] = {
        { "not referenced", Ulv::Trf3(), { { "1", 100, 100 }, { "2", 900, 400 } } },
        { "referenced (shift 10, 20)", Ulv::Trf3(1, 0, 0, 10, 0, 1, 0, 20, 0, 0, 1, 0),
            { { "1", 90, 80 }, { "2", 890, 380 } } },
    };
    for (const Row& r : rows) {
        const auto m = site(true);
        // Set after the reference layers were imported, so it moves the targets and not the
        // contours. With the shift (10, 20), target 1 goes from (100, 100) to (100 - 10, 100 - 20)
        // = (90, 80), and target 2 from (900, 400) to (890, 380).
        m->setUserTransformation(r.user);
        bool asked = false;
        // The callback records that it was called and agrees. A measurement with no tables or
        // sketches of its own must not lead to the question.
        createSurveyReport(*m, kMeasured, kTargets, [&](const QStringList&) { return asked = true; });
        EXPECT_FALSE(asked) << r.name;
        ASSERT_EQ(tableNames(*m), std::vector<std::u16string> { u"Target Point Deviations" }) << r.name;
        // One row more than there are targets.
        EXPECT_EQ(m->outputTables().get(0)->rows().size(), 3u) << r.name;
        ASSERT_EQ(sketchNames(*m), std::vector<std::string> { "1" }) << r.name;
        const Tqn::SketchList::Element& e = m->archiveSketches().elements[0];
        EXPECT_EQ(e.flags, 2u) << r.name;
        // The four lines of the rectangle arrive as one contour, not as four.
        EXPECT_EQ(e.sketch->contours.size(), 1u) << r.name;
        const std::vector<Text> got = texts(*e.sketch);
        // Stops here on a mismatch, because the loop below indexes both lists by the same k.
        ASSERT_EQ(got.size(), r.expected.size()) << r.name;
        for (size_t k = 0; k < got.size(); ++k) {
            EXPECT_EQ(got[k].text, r.expected[k].text) << r.name;
            // The positions have gone through an inverted transformation, so they are compared
            // with a tolerance.
            EXPECT_NEAR(got[k].x, r.expected[k].x, 1e-9) << r.name << " " << k;
            EXPECT_NEAR(got[k].y, r.expected[k].y, 1e-9) << r.name << " " << k;
        }
    }
}

TEST(SurveyReport, ANumberSitsOnItsTargetBesideTheContour)
{
    // Targets on two corners of the rectangle: their numbers lie on the sketch's vertices.
    const std::vector<TqnSD::MsrSurveyTarget> corners = { { { 0, 500, 0 }, {} }, { { 1000, 0, 0 }, {} } };
    const auto m = site(true);
    // No measured points are passed, yet both numbers are expected: they depend on the targets
    // alone. The callback is left empty, as there is nothing to ask about.
    createSurveyReport(*m, {}, corners, {});
    ASSERT_EQ(m->archiveSketches().elements.size(), 1u);
    const Tqn::Sketch& sketch = *m->archiveSketches().elements[0].sketch;
    const std::vector<Text> got = texts(sketch);
    ASSERT_EQ(got.size(), 2u);
    for (const Text& t : got)
        EXPECT_TRUE(sketch.hasVertexAt({ t.x, t.y })) << t.text << " at " << t.x << ", " << t.y;
}

TEST(SurveyReport, AnEarlierReportIsReplacedNotAdded)
{
    // A table named "Reference Point Deviations" counts as the report's own: it disappears without
    // a question, just like the table and sketch of the first report when the second one is
    // stored.
    const auto m = site(true);
    addTable(*m, u"Reference Point Deviations");
    createSurveyReport(*m, kMeasured, kTargets, {});
    createSurveyReport(*m, kMeasured, kTargets, [](const QStringList&) {
        ADD_FAILURE() << "nothing of another's to ask about";
        return true;
    });
    EXPECT_EQ(tableNames(*m), std::vector<std::u16string> { u"Target Point Deviations" });
    EXPECT_EQ(sketchNames(*m), std::vector<std::string> { "1" });
}

TEST(SurveyReport, WithoutReferenceLayersOnlyTheTable)
{
    // Without a "Reference" layer there is no outline to draw, so no sketch is stored and the
    // archive is left alone. The callback would agree to a removal, and "kitchen" must survive
    // even so.
    const auto m = site(false);
    m->archiveSketches().add(std::make_shared<Tqn::Sketch>(), "kitchen");
    QStringList seen;
    createSurveyReport(*m, kMeasured, kTargets, [&](const QStringList& others) {
        seen = others;
        return true;
    });
    // The sketches stay, so they are not asked about.
    EXPECT_TRUE(seen.isEmpty());
    EXPECT_EQ(tableNames(*m), std::vector<std::u16string> { u"Target Point Deviations" });
    EXPECT_EQ(sketchNames(*m), std::vector<std::string> { "kitchen" });
}

// The answer decides about the others' entries, not about the report: with No it is stored beside
// them, with Yes it is all that remains.
TEST(SurveyReport, OthersAreNamedFirstAndNoKeepsThem)
{
    struct Row {
        const char* name;
        bool answer;
        std::vector<std::u16string> tables;
        std::vector<std::string> sketches;
    };
    // In both rows the report's own names appear once, although the measurement already holds an
    // entry under each of them. The old ones are replaced whatever the answer is.
    const Row rows[] = {
        { "No", false, { u"Tube check", u"Target Point Deviations" }, { "kitchen", "1" } },
        { "Yes", true, { u"Target Point Deviations" }, { "1" } },
    };
    for (const Row& r : rows) {
        const auto m = site(true);
        addTable(*m, u"Tube check");
        addTable(*m, u"Target Point Deviations");
        m->archiveSketches().add(std::make_shared<Tqn::Sketch>(), "kitchen");
        m->archiveSketches().add(std::make_shared<Tqn::Sketch>(), "1");
        QStringList seen;
        // Receives the others' entries, tables before sketches, each with a prefix for its kind.
        // The report's own earlier table and sketch "1" must not be listed.
        createSurveyReport(*m, kMeasured, kTargets, [&](const QStringList& others) {
            seen = others;
            return r.answer;
        });
        EXPECT_EQ(seen, QStringList({ QStringLiteral("Table: Tube check"), QStringLiteral("Sketch: kitchen") }))
            << r.name;
        EXPECT_EQ(tableNames(*m), r.tables) << r.name;
        EXPECT_EQ(sketchNames(*m), r.sketches) << r.name;
        // The report's own sketch is the new one, with its numbers.
        EXPECT_EQ(texts(*m->archiveSketches().elements.back().sketch).size(), 2u) << r.name;
    }
}

TEST(SurveyReport, TheBoxDefaultsToNo)
{
    struct Row {
        int pressed;
        bool expected;
    };
    // The pressed value is an index into the box's buttons, and -1 stands for leaving the box with
    // Escape. The first button is the one that agrees; the second and Escape both count as No.
    const Row rows[] = { { 0, true }, { 1, false }, { -1, false } };
    for (const Row& r : rows) {
        QString title, text;
        // Answers the box in place of a user and keeps its title and text for the checks. It has
        // to be set before the question is asked below.
        Kit::MsgBox::setExecHook([&](Kit::MsgBox& box) {
            title = box.windowTitle();
            text = box.textLabel->text();
            return r.pressed < 0 ? box.m_escapeResult : box.buttonCodes[r.pressed];
        });
        const bool answer
            = FieldModes::surveyReportQuestionBox(nullptr)(QStringList { QStringLiteral("Table: Tube check") });
        // The hook is shared by all message boxes and refers to locals of this loop pass, so it is
        // cleared before they go out of scope.
        Kit::MsgBox::setExecHook({});
        EXPECT_EQ(answer, r.expected) << r.pressed;
        EXPECT_EQ(title, QStringLiteral("Survey report"));
        // The user must see by name what a Yes would remove.
        EXPECT_TRUE(text.contains(QStringLiteral("Table: Tube check"))) << text.toStdString();
    }
}

} // namespace survey_report_test
} // namespace
