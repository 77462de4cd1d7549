// The profile slot on its own, with no tool set or a stand-in entry: the pooled record goes
// onto the selected elements as one step (none when nothing changes), the selection is
// cleared, a second choice of the same profile reuses the record, the empty profile removes,
// and the tool set's entry receives the record and the names.

#include <gtest/gtest.h>

#include <QtGui/QAction>

#include <memory>
#include <utility>
#include <vector>

#include "workshop/draw/editor/DrawingModuleState.h"
#include "workshop/draw/editor/tests/EditorFixture.h"

namespace {
namespace profile_slot_test {

using namespace DrawEditorTest;
using InfoPtr = Tqn::SketchContour::DisplayInfoPtr;

DrawingModule::DrawingWidgetOptions profileOptions()
{
    DrawingModule::DrawingWidgetOptions o = DrawingModule::DrawingWidgetOptions::all();
    o.profiles = false; // no library: the slot alone
    return o;
}

Tqn::Profile profile(int32_t item, const char* name)
{
    Tqn::Profile p;
    p.id.library.fill(7);
    p.id.item = item;
    p.name = name;
    return p;
}

InfoPtr infoAt(const Editor& e, size_t contour, size_t element)
{
    const Tqn::SketchContour& c = *e.widget->currentSketch()->contours[contour];
    return element < c.displayInfos().size() ? c.displayInfo(element) : InfoPtr();
}

void select(Editor& e, int32_t contour, int32_t element)
{
    e.widget->contourSelection().setSubSelected(contour, element, true);
    e.widget->onSelectionChanged();
}

TEST(ProfileSlot, AppliesThePooledRecordToTheSelectionInOneStep)
{
    Editor e(documentOf({ { "A", fixtureSketch() } }), profileOptions());
    Tqn::ProfileStyle style;
    style.lineWidth = 5;
    style.dashPattern = { 4.0, 2.0 };
    select(e, 0, 1);
    select(e, 1, 3);
    e.widget->onApplyProfile(profile(3, "Bullnose"), QColor(10, 20, 30), style);
    settle();
    ASSERT_EQ(e.history.size(), 2u);
    const InfoPtr info = infoAt(e, 0, 1);
    ASSERT_TRUE(info && info->profile);
    EXPECT_EQ(info->profile->name, "Bullnose");
    EXPECT_EQ(info->color & 0x00FFFFFFu, 0x000A141Eu);
    EXPECT_EQ(info->lineWidth, 5);
    EXPECT_EQ(info->dashPattern, (std::vector<double> { 4.0, 2.0 }));
    EXPECT_EQ(infoAt(e, 1, 3), info);
    EXPECT_FALSE(infoAt(e, 0, 0));
    EXPECT_FALSE(e.widget->hasSelection());

    // The same profile again, with another look: the pooled record, unchanged.
    select(e, 2, 0);
    e.widget->onApplyProfile(profile(3, "Bullnose"), QColor(Qt::red), Tqn::ProfileStyle());
    settle();
    EXPECT_EQ(e.history.size(), 3u);
    EXPECT_EQ(infoAt(e, 2, 0), info);
    EXPECT_EQ(e.widget->displayInfoRegistry().entries().size(), 1u);

    // Already there: no step.
    select(e, 2, 0);
    e.widget->onApplyProfile(profile(3, "Bullnose"), QColor(Qt::red), Tqn::ProfileStyle());
    EXPECT_EQ(e.history.size(), 3u);

    // The empty profile removes; nothing selected changes nothing.
    select(e, 0, 1);
    e.widget->onApplyProfile(Tqn::Profile(), QColor(), Tqn::ProfileStyle());
    EXPECT_EQ(e.history.size(), 4u);
    EXPECT_FALSE(infoAt(e, 0, 1));
    EXPECT_EQ(infoAt(e, 1, 3), info);
    e.widget->onApplyProfile(Tqn::Profile(), QColor(), Tqn::ProfileStyle());
    EXPECT_EQ(e.history.size(), 4u);
    // Undo gives the removed record back.
    ASSERT_TRUE(e.history.undo());
    EXPECT_EQ(e.history.current().drawings[0]->sketch->contours[0]->displayInfo(1), info);
}

TEST(ProfileSlot, TheToolEntryReceivesTheRecordAndTheNames)
{
    DrawingModule::ToolSet tools;
    std::vector<InfoPtr> received;
    tools.makeInsertProfile = [&received](DrawingModule::DrawingModuleState& current,
                                  const std::array<QString, DrawingModule::ToolNameCount>& names,
                                  InfoPtr info) -> DrawingModule::ToolStatePtr {
        EXPECT_EQ(names[DrawingModule::ApplyProfileName], QStringLiteral("Apply profile"));
        EXPECT_EQ(names[DrawingModule::RemoveProfileName], QStringLiteral("Remove profile"));
        received.push_back(info);
        return std::make_unique<DrawingModule::DrawingModuleState>(current, names[DrawingModule::ApplyProfileName]);
    };
    Editor e(documentOf({ { "A", fixtureSketch() } }), profileOptions(), std::move(tools));
    e.widget->onApplyProfile(profile(9, "Ogee"), QColor(Qt::blue), Tqn::ProfileStyle());
    e.widget->onApplyProfile(Tqn::Profile(), QColor(), Tqn::ProfileStyle());
    ASSERT_EQ(received.size(), 2u);
    ASSERT_TRUE(received[0]);
    EXPECT_EQ(received[0]->profile->name, "Ogee");
    EXPECT_FALSE(received[1]);
    ASSERT_NE(e.widget->currentTool(), nullptr);
    EXPECT_EQ(e.widget->currentTool()->toolName(), QStringLiteral("Apply profile"));
    EXPECT_EQ(e.history.size(), 1u);
}

TEST(ProfileSlot, WithoutADrawingNothingHappens)
{
    DrawingModule::ToolSet tools;
    int calls = 0;
    tools.makeInsertProfile
        = [&calls](DrawingModule::DrawingModuleState&, const std::array<QString, DrawingModule::ToolNameCount>&,
              InfoPtr) -> DrawingModule::ToolStatePtr {
        ++calls;
        return nullptr;
    };
    Editor e(DrawingModule::DrawingData(), profileOptions(), std::move(tools));
    e.widget->onApplyProfile(profile(9, "Ogee"), QColor(Qt::blue), Tqn::ProfileStyle());
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(e.history.size(), 1u);
    EXPECT_TRUE(e.widget->displayInfoRegistry().entries().empty());
}

} // namespace profile_slot_test
} // namespace
