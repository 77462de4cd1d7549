// The Nest frame's two preview actions: each makes its dialog once, shows and hides it with
// the action's text following, closing a dialog by its window button unchecks the action, and
// the open previews come back after a module switch; a refused save question keeps them.

#include <memory>

#include <QtGui/QAction>
#include <QtWidgets/QDialog>
#include <QtWidgets/QMessageBox>

#include <gtest/gtest.h>

#include "workshop/draw/frame/tests/FrameTestSupport.h"
#include "workshop/nest/NestKeys.h"
#include "workshop/nest/NestSettings.h"
#include "workshop/nest/NestingController.h"
#include "workshop/nest/NestingFrame.h"
#include "workshop/nest/NestingPreviewDialog.h"
#include "workshop/nesting/model/tests/NestTestSupport.h"

namespace {
namespace nesting_preview_frame_test {

using NestingModule::NestingFrame;

struct PreviewActions : ::testing::Test {
    DrawFrameTest::ExplorerRoot explorer;
    NestingFrame frame { nullptr, []() -> SlabInventoryModule::SlabDatabase* { return nullptr; } };
    QAction* preview = frame.action("actionShowPreview");
};

TEST_F(PreviewActions, ShowAndHideTheDialogMadeOnce)
{
    ASSERT_NE(preview, nullptr);
    EXPECT_TRUE(preview->isCheckable());
    EXPECT_EQ(preview->text(), QStringLiteral("Show\nDesign"));
    EXPECT_EQ(frame.action("actionShowPreview3D")->text(), QStringLiteral("Show\n3D Design"));
    EXPECT_EQ(frame.previewDialog(), nullptr);

    preview->setChecked(true);
    QDialog* dialog = frame.previewDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_NE(dynamic_cast<NestingModule::NestingPreviewDialog*>(dialog), nullptr);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(preview->text(), QStringLiteral("Hide\nDesign"));

    preview->setChecked(false);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(preview->text(), QStringLiteral("Show\nDesign"));
    preview->setChecked(true);
    EXPECT_EQ(frame.previewDialog(), dialog);

    // The window button: the dialog rejects itself, and the action follows.
    dialog->reject();
    EXPECT_FALSE(preview->isChecked());
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(preview->text(), QStringLiteral("Show\nDesign"));
}

TEST_F(PreviewActions, AnOpenPreviewComesBackAfterAModuleSwitch)
{
    preview->setChecked(true);
    ASSERT_TRUE(frame.deactivate());
    EXPECT_FALSE(preview->isChecked());
    EXPECT_FALSE(frame.previewDialog()->isVisible());
    EXPECT_TRUE(NestingModule::Settings().value(QLatin1String(Workshop::Keys::Nest::kShowPreviewDialog)).toBool());
    EXPECT_FALSE(NestingModule::Settings().value(QLatin1String(Workshop::Keys::Nest::kShowPreview3DDialog)).toBool());

    frame.activate();
    EXPECT_TRUE(preview->isChecked());
    EXPECT_TRUE(frame.previewDialog()->isVisible());
    EXPECT_FALSE(frame.action("actionShowPreview3D")->isChecked());
    EXPECT_EQ(frame.preview3DDialog(), nullptr);
}

TEST_F(PreviewActions, ARefusedSaveQuestionKeepsThePreviewOpen)
{
    preview->setChecked(true);
    frame.controller()->pushSnapshot();
    frame.controller()->addSlab(NestTest::slabOf(1000, 800));
    QStringList messages;
    DrawFrameTest::answerMessage(&messages, QMessageBox::Cancel);
    EXPECT_FALSE(frame.deactivate());
    EXPECT_TRUE(preview->isChecked());
    EXPECT_TRUE(frame.previewDialog()->isVisible());
}

} // namespace nesting_preview_frame_test
} // namespace
