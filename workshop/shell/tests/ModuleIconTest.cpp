// The module buttons show the module's drawing; only a module without one keeps its initial.

#include "icons/Icons.h"
#include "workshop/core/frame/ModuleFrame.h"
#include "workshop/core/settings/Keys.h"
#include "workshop/shell/StubFrame.h"
#include "workshop/shell/WorkshopHooks.h"

#include <QtGui/QImage>
#include <QtGui/QPixmap>

#include <gtest/gtest.h>

#include <memory>

namespace {
namespace module_icon_test {

using namespace Workshop;

// Both sides are rendered at 32 by 32 pixels and brought to one format, because QImage's == also
// fails on images of different formats.
QImage imageOf(const QIcon& icon)
{
    return icon.pixmap(32, 32).toImage().convertToFormat(QImage::Format_ARGB32);
}

struct ModuleRow {
    const char* name;
    const char* module;
    const char* picture;
};

class ModuleButtonPicture : public testing::TestWithParam<ModuleRow> { };

// The stand-in page the default modules are built with carries the module's drawing.
TEST_P(ModuleButtonPicture, StubPageShowsTheModulesDrawing)
{
    const ModuleRow& row = GetParam();
    // Checked first, since a drawing that does not exist could give an empty picture on both sides
    // and the comparison would pass.
    ASSERT_TRUE(Tqn::Icons::exists(QString::fromLatin1(row.picture)));
    const QImage drawing = imageOf(Tqn::Icons::icon(QString::fromLatin1(row.picture)));
    for (const ModuleFactory& factory : defaultModuleFactories()) {
        if (QLatin1String(factory.name) != QLatin1String(row.module))
            continue;
        // Created without a parent, so the unique_ptr is the frame's only owner.
        std::unique_ptr<ModuleFrame> frame(factory.create(nullptr));
        EXPECT_EQ(imageOf(frame->icon()), drawing);
        // The first factory with the name decides; running out of factories ends in FAIL(), so a
        // module dropped from the defaults is noticed.
        return;
    }
    FAIL() << "no module " << row.module;
}

INSTANTIATE_TEST_SUITE_P(Modules, ModuleButtonPicture,
    testing::Values(ModuleRow { "Explorer", Keys::kModuleExplorer, ":/images/module_explorer.png" },
        ModuleRow { "Nest", Keys::kModuleNest, ":/images/module_nest.png" },
        ModuleRow { "Quote", Keys::kModuleQuote, ":/images/module_quote.png" },
        ModuleRow { "Library", Keys::kModuleLibrary, ":/images/module_library.png" },
        ModuleRow { "SlabStock", Keys::kModuleSlabCreator, ":/images/module_slab_stock.png" }),
    [](const testing::TestParamInfo<ModuleRow>& row) { return std::string(row.param.name); });

// Engraving has no drawing, so moduleIcon has to give the same picture as moduleInitialIcon in the
// same colour; any other fallback would differ in its pixels.
TEST(ModuleIcon, ModuleWithoutADrawingKeepsItsInitial)
{
    const QColor colour(0x00, 0x64, 0xa7);
    EXPECT_EQ(imageOf(moduleIcon(QStringLiteral("Engraving"), QStringLiteral("Engraving"), colour)),
        imageOf(moduleInitialIcon(QStringLiteral("Engraving"), colour)));
}

} // namespace module_icon_test
} // namespace
