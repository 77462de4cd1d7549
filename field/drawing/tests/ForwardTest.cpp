// The forward declarations agree with the library's own: a mismatch fails to compile here.
#include "drawing/forward.h"

#include <gtest/gtest.h>

#include <type_traits>

#include "drawing/ConnectedChain.h"
#include "drawing/DrawingFrame.h"
#include "drawing/DrwMarkList.h"
#include "drawing/ModelPreview.h"
#include "drawing/SeamCalculator.h"
#include "drawing/SeamPromptPanel.h"
#include "drawing/SelectPopupMenu.h"
#include "drawing/SelectSeamTypeDialog.h"
#include "drawing/SelectionModel.h"
#include "drawing/ViewCommand.h"

TEST(DrawingForward, TheEnumsKeepTheirStoredWidths)
{
    EXPECT_TRUE((std::is_same_v<std::underlying_type_t<FieldDrawing::SeamDirection>, int32_t>));
    EXPECT_TRUE((std::is_same_v<std::underlying_type_t<FieldDrawing::SeamType>, int>));
    EXPECT_TRUE((std::is_base_of_v<FieldDrawing::SeamView, FieldDrawing::DrawingFrame>));
}
