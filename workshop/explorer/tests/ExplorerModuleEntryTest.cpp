#include "workshop/explorer/ExplorerModuleEntry.h"

#include "ExplorerTestSupport.h"
#include "workshop/core/settings/HostSettings.h"
#include "workshop/core/settings/Keys.h"
#include "workshop/explorer/ExplorerFrame.h"
#include "workshop/explorer/ExplorerModels.h"
#include "workshop/explorer/ExplorerSettings.h"
#include "workshop/shell/TracelonHost.h"

#include <QtCore/QTimer>
#include <QtWidgets/QLineEdit>

using namespace ExplorerModule;
using ExplorerTest::qpath;
using ExplorerTest::writeText;

namespace {
namespace explorer_module_entry_test {

// A Draw module that takes every file it is handed and can report a save.
class DrawStand : public Workshop::FileModuleFrame {
public:
    explicit DrawStand(QWidget* parent)
        : Workshop::FileModuleFrame(QString::fromLatin1(Workshop::Keys::kModuleDraw), parent)
    {
    }
    QIcon icon() const override { return {}; }
    bool importFile(const Workshop::ExplorerPath& path, const QByteArray& bytes) override
    {
        // Keeps path and content together, so the test can tell that the file's bytes were handed
        // over and not just its name.
        imported.emplace_back(path, bytes);
        return true;
    }
    bool openFile(const Workshop::ExplorerPath& path, const QByteArray&) override
    {
        opened.push_back(path);
        return true;
    }
    void announceSaved(const Workshop::ExplorerPath& path) { emit fileSaved(path); }

    std::vector<std::pair<QString, QByteArray>> imported;
    std::vector<QString> opened;
};

TEST(ExplorerModuleEntry, TakesTheStubsPlaceAndCarriesTheHandOvers)
{
    TqnTest::TempDir dir;
    const QString root = qpath(dir.path() / "Jobs");
    writeText(root + QStringLiteral("/Smith/kitchen.tqn8"), "bytes");
    // The settings are emptied before the roots are set and again at the end, so that neither
    // earlier values nor this test's own root reach another test.
    Workshop::HostSettings().clear();
    setSharedRootFolders({ root });

    DrawStand* draw = nullptr;
    Workshop::WorkshopHooks hooks;
    // Only the factory with the Draw role is replaced; the other defaults stay. The factory stores
    // the new frame in the local pointer, which therefore stays null until the window creates its
    // modules, and which must outlive the hooks.
    hooks.modules = [&draw] {
        std::vector<Workshop::ModuleFactory> list = Workshop::defaultModuleFactories();
        for (Workshop::ModuleFactory& factory : list) {
            if (factory.role == Workshop::ModuleRole::Draw)
                factory.create = [&draw](QWidget* parent) { return draw = new DrawStand(parent); };
        }
        return list;
    };
    installExplorerModule(hooks);
    {
        Workshop::TracelonHost window(QString(), hooks);
        auto* explorer = qobject_cast<ExplorerFrame*>(window.frameOf(Workshop::ModuleRole::Explorer));
        ASSERT_NE(explorer, nullptr);
        ASSERT_NE(draw, nullptr);
        EXPECT_EQ(window.currentIndex(), 0);

        // The field application's "continue in Draw" reaches Draw's import.
        explorer->onOpenInDrawModule(QStringLiteral("Jobs/Smith/kitchen.tqn8"));
        ASSERT_EQ(draw->imported.size(), 1u);
        EXPECT_EQ(draw->imported[0].second, QByteArray("bytes"));
        EXPECT_EQ(window.currentIndex(), 1);

        // Draw's saves reach the explorer's lists at once.
        writeText(root + QStringLiteral("/Smith/top.tqnsketch"), "drawing");
        // The sketch is written to disk before the signal goes out, because selecting its path
        // right afterwards has to find a real file.
        draw->announceSaved(QStringLiteral("Jobs/Smith/top.tqnsketch"));
        EXPECT_TRUE(explorer->selectPath(QStringLiteral("Jobs/Smith/top.tqnsketch")));

        // The slab stock's request shows the explorer with the slab's projects.
        Tqn::LibraryId slab;
        slab.library.fill(0xab);
        slab.item = 7;
        window.onOpenProjectList(slab);
        EXPECT_EQ(window.currentIndex(), 0);
        EXPECT_EQ(explorer->searchEdit()->text(), slabFilterText(slab.toByteArray()));
    }
    setSharedRootFolders({});
    Workshop::HostSettings().clear();
}

} // namespace explorer_module_entry_test
} // namespace
