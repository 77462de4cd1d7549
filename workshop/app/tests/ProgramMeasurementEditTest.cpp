// Editing a drawing's measurement again, with the modules installed as the program installs
// them: the Measure module's editing reaches the Draw frame that the program's module list makes.

#include "measurement/MsrFile.h"
#include "workshop/app/ProgramHooks.h"
#include "workshop/core/frame/ModuleFrame.h"
#include "workshop/draw/frame/DrawingFrame.h"
#include "workshop/draw/model/DrawingHistory.h"
#include "workshop/draw/model/tests/DrawModelSamples.h"
#include "workshop/draw/tools/View3DDialog.h"

#include <QtTest/QTest>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>

#include <gtest/gtest.h>

#include <memory>

namespace {
namespace program_measurement_edit_test {

using DrawingModule::DrawingFrame;

// The Draw frame of the hooks' module list, shown and holding an imported measurement of
// two drawings (floor and wall).
std::unique_ptr<DrawingFrame> drawFrameWithMeasurement(const Workshop::WorkshopHooks& hooks)
{
    std::unique_ptr<DrawingFrame> frame;
    for (const Workshop::ModuleFactory& factory : hooks.modules()) {
        if (factory.role == Workshop::ModuleRole::Draw)
            frame.reset(qobject_cast<DrawingFrame*>(factory.create(nullptr)));
    }
    if (!frame)
        return frame;
    frame->resize(1200, 800);
    frame->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(frame.get()));
    frame->activate();
    const auto model = DrawSamples::floorAndWall(u"Kitchen");
    const QByteArray bytes = TqnSD::storeMsrDataModelToBytes(*model);
    EXPECT_TRUE(frame->importFile(QStringLiteral("Jobs/kitchen/Smith.tqn8"), bytes));
    return frame;
}

// The 3D window opened by its button, on the measurement's first drawing.
DrawingModule::View3DDialog* open3DView(DrawingFrame& frame)
{
    frame.view3DButton()->click();
    DrawingModule::View3DDialog* view = frame.view3DDialog();
    if (view)
        view->setCurrentDrawingIndex(0, true);
    return view;
}

TEST(ProgramMeasurementEdit, TheProgramsDrawFrameOffersTheMeasureModulesEditing)
{
    const Workshop::WorkshopHooks hooks = Workshop::workshopProgramHooks();
    ASSERT_TRUE(hooks.editMeasurement);
    const std::unique_ptr<DrawingFrame> frame = drawFrameWithMeasurement(hooks);
    ASSERT_NE(frame, nullptr);
    DrawingModule::View3DDialog* view = open3DView(*frame);
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->form().editMeasurementButton->isEnabled());
}

TEST(ProgramMeasurementEdit, AChangedModelFromTheFieldApplicationIsOneUndoStep)
{
    // The field application stands in: it gives the measurement back with one more contour.
    int edits = 0;
    Workshop::WorkshopHooks base;
    base.editMeasurement = [&edits](const TqnSD::MsrDataModel&, QWidget*) {
        ++edits;
        auto edited = DrawSamples::floorAndWall(u"Kitchen");
        DrawSamples::addLayer(*edited, u"Island")->append(DrawSamples::rectanglePoly(300, 200));
        return edited;
    };
    const Workshop::WorkshopHooks hooks = Workshop::workshopProgramHooks(base);
    const std::unique_ptr<DrawingFrame> frame = drawFrameWithMeasurement(hooks);
    ASSERT_NE(frame, nullptr);
    ASSERT_EQ(frame->document()->drawings.size(), 2u);
    const DrawingModule::DrawingData::Measurement* before = frame->document()->drawings[0]->measurement.get();
    ASSERT_NE(before, nullptr);
    const size_t steps = frame->history()->size();
    DrawingModule::View3DDialog* view = open3DView(*frame);
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(view->form().editMeasurementButton->isEnabled());
    view->form().editMeasurementButton->click();
    EXPECT_EQ(edits, 1);
    EXPECT_EQ(frame->history()->size(), steps + 1);
    // The drawings of the edited measurement replace the old ones.
    const DrawingModule::DrawingData& edited = *frame->document();
    ASSERT_FALSE(edited.drawings.empty());
    ASSERT_NE(edited.drawings[0]->measurement, nullptr);
    EXPECT_NE(edited.drawings[0]->measurement.get(), before);
    size_t contours = 0;
    for (const auto& drawing : edited.drawings)
        contours += drawing->sketch->contours.size();
    EXPECT_EQ(contours, 3u);
    // One step back is the measurement as it was.
    ASSERT_TRUE(frame->history()->undo());
    EXPECT_EQ(frame->document()->drawings[0]->measurement.get(), before);
}

} // namespace program_measurement_edit_test
} // namespace
