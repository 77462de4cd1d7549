// Choosing a drawing's material from a real library: one undo step, the same choice again
// none.

#include "FrameTestSupport.h"
#include "widgets/db/PropertyTable.h"
#include "workshop/draw/editor/DrawingWidget.h"
#include "workshop/draw/frame/DrawingFrame.h"
#include "workshop/draw/model/DrawingHistory.h"
#include "workshop/library/LibraryDatabase.h"
#include "workshop/library/LibraryModule.h"
#include "workshop/library/LibrarySettings.h"
#include "workshop/library/LibraryTable.h"
#include "workshop/library/SelectLibraryItemDialog.h"

#include <QtTest/QTest>

namespace {
namespace material_test {

using namespace DrawFrameTest;

// Runs a drawing frame against a library holding one material, "Granite", and emits the canvas
// widget's material request three times, each time with an answer for the selection dialog already
// armed. The checks follow the undo history: it grows by a step for the first drawing, stays as it
// is for the same choice again, and grows once more for the second drawing. The library module has
// to exist before the frame opens its document and is destroyed after the frame's block has ended.
TEST(DrawingFrameMaterial, TheChosenMaterialIsSharedAndChosenOnce)
{
    TqnTest::TempDir dir;
    LibraryModule::Settings(QString()).remove(QString());
    LibraryModule::setSelectedCatalogId(LibraryModule::CatalogSelection::WholeLibrary);
    LibraryModule::Module::create(qpath(dir.file("Library")));
    {
        auto db = LibraryModule::Module::instance().database();
        ASSERT_TRUE(db);
        Tqn::RecordValues values;
        values.insert(QStringLiteral("_1"), QStringLiteral("Granite"));
        ASSERT_GT(db->materials().insertItem(values).item, 0);
    }
    {
        DrawingModule::DrawingFrame frame(nullptr, {});
        frame.resize(1200, 800);
        frame.show();
        ASSERT_TRUE(frame.openFile(QStringLiteral("Jobs/kitchen/m.tqnsketch"),
            DrawingModule::writeDrawingDocument(namedDocument({ "Kitchen", "Bath" }), {})));
        const auto choose = [] {
            whenModal<LibraryModule::SelectLibraryItemDialog>(
                [](LibraryModule::SelectLibraryItemDialog* dialog) { dialog->on_okButton_clicked(); });
        };
        // The answer is armed before the signal because the dialog runs its own modal loop inside
        // the emit; armed afterwards, it would come too late to press OK.
        choose();
        emit frame.drawingWidget()->changeMaterial(nullptr);
        // The opened document is the first entry in the history, so one change makes two.
        ASSERT_EQ(frame.history()->size(), 2u);
        const auto& chosen = frame.document()->drawings[0]->sketch->material;
        ASSERT_TRUE(chosen);
        EXPECT_EQ(chosen->name, "Granite");
        EXPECT_FALSE(frame.document()->drawings[1]->sketch->material);

        // The same material again makes no step.
        choose();
        emit frame.drawingWidget()->changeMaterial(chosen.get());
        EXPECT_EQ(frame.history()->size(), 2u);
        // The second drawing shares the object the first one has.
        frame.drawingWidget()->setCurrentDrawingIndex(1, true);
        choose();
        emit frame.drawingWidget()->changeMaterial(nullptr);
        ASSERT_EQ(frame.history()->size(), 3u);
        // Equal pointers are expected here, not just equal names.
        EXPECT_EQ(frame.document()->drawings[1]->sketch->material, frame.document()->drawings[0]->sketch->material);
    }
    LibraryModule::Module::destroy();
}

} // namespace material_test
} // namespace
