#include <gtest/gtest.h>

#include <QtCore/QSettings>

#include "drawing/DrawingFrame.h"
#include "drawing/MeasurementSettings.h"

namespace {
namespace external_info_flag_test {

using namespace FieldDrawing;

// The main window sets the flag through the view; the settings readers must see that very flag.
TEST(ExternalInfoFlag, TheViewAndTheSettingsReadersShareOneFlag)
{
    QSettings().clear();
    FieldDrawing::setInfoConfigurationName(QStringLiteral("Shop"));
    resetExternalInfoConfigLoaded();
    EXPECT_EQ(FieldDrawing::infoConfigurationName(), QStringLiteral("Shop"));
    setExternalInfoConfigLoaded(true);
    EXPECT_TRUE(FieldDrawing::externalInfoConfigLoaded());
    EXPECT_NE(FieldDrawing::infoConfigurationName(), QStringLiteral("Shop"));
    resetExternalInfoConfigLoaded();
    EXPECT_FALSE(FieldDrawing::externalInfoConfigLoaded());
    EXPECT_EQ(FieldDrawing::infoConfigurationName(), QStringLiteral("Shop"));
    QSettings().clear();
}

} // namespace external_info_flag_test
} // namespace
