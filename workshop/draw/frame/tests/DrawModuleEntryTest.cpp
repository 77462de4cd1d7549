// The Draw module in the main window: its frame in place of the stub, the explorer's reader
// of drawing files, and the hand-over of a saved drawing to a Nest module.

#include "workshop/draw/frame/DrawModuleEntry.h"
#include "FrameTestSupport.h"
#include "workshop/core/files/FileReaders.h"
#include "workshop/core/settings/Keys.h"
#include "workshop/draw/frame/DrawingFrame.h"
#include "workshop/explorer/ExplorerFrame.h"
#include "workshop/explorer/ExplorerModuleEntry.h"
#include "workshop/explorer/PropertyFiles.h"
#include "workshop/shell/TracelonHost.h"

#include <QtGui/QAction>
#include <QtWidgets/QToolButton>

namespace {
namespace draw_module_entry_test {

using namespace DrawFrameTest;

// A Nest module that records what it is handed.
class NestStand : public Workshop::FileModuleFrame {
public:
    explicit NestStand(QWidget* parent)
        : Workshop::FileModuleFrame(QString::fromLatin1(Workshop::Keys::kModuleNest), parent)
    {
        setWindowTitle(QStringLiteral("Nest"));
    }
    QIcon icon() const override { return {}; }
    bool importFile(const Workshop::ExplorerPath& path, const QByteArray& bytes) override
    {
        received.emplace_back(path, bytes);
        return true;
    }
    bool openFile(const Workshop::ExplorerPath& path, const QByteArray& bytes) override
    {
        received.emplace_back(path, bytes);
        return true;
    }
    // importFile and openFile both append here, so the size counts hand-overs by either route. The
    // path is kept as the explorer path given to the frame, not as a path on disk.
    std::vector<std::pair<QString, QByteArray>> received;
};

TEST(DrawModuleEntry, TakesTheStubsPlaceAndSendsSavedDrawings)
{
    TqnTest::TempDir dir;
    const QString root = qpath(dir.path() / "Jobs");
    QDir().mkpath(root + QStringLiteral("/kitchen"));
    // Settings and the shared root folders live outside the window, so they are put into a known
    // state before the host is built and reset again at the end.
    Workshop::HostSettings().clear();
    ExplorerModule::setSharedRootFolders({ root });

    // Filled in by the factory when the host creates its Nest frame. The lambdas hold it by
    // reference, and the window owns the widget, so the pointer is used only while the window
    // lives.
    NestStand* nest = nullptr;
    Workshop::WorkshopHooks hooks;
    // Starts from the default list and swaps only the creator of the Nest entry. The other modules
    // keep their default factory, which is why Quote is still a stub below.
    hooks.modules = [&nest] {
        std::vector<Workshop::ModuleFactory> list = Workshop::defaultModuleFactories();
        for (Workshop::ModuleFactory& factory : list) {
            if (factory.role == Workshop::ModuleRole::Nest)
                factory.create = [&nest](QWidget* parent) { return nest = new NestStand(parent); };
        }
        return list;
    };
    ExplorerModule::installExplorerModule(hooks);
    DrawingModule::installDrawModule(hooks);
    {
        // The inner block destroys the window before the file readers and root folders are
        // cleared, so no frame is alive while that shared state is taken away.
        Workshop::TracelonHost window(QString(), hooks);
        auto* draw = qobject_cast<DrawingModule::DrawingFrame*>(window.frameOf(Workshop::ModuleRole::Draw));
        ASSERT_NE(draw, nullptr);
        ASSERT_NE(nest, nullptr);
        // Only real modules get a send action; the Quote stub gets none.
        ASSERT_NE(draw->sendToNestAction(), nullptr);
        EXPECT_EQ(draw->sendToQuoteAction(), nullptr);
        EXPECT_EQ(draw->sendToNestAction()->toolTip(), QStringLiteral("Send drawing to Nest"));
        // The reader is looked up by file name alone: no a.tqnsketch exists. It shows that the
        // install registered the extension.
        EXPECT_TRUE(static_cast<bool>(Workshop::fileReaderFor(u"a.tqnsketch")));

        window.activateModule(window.indexOf(Workshop::ModuleRole::Draw));
        // The frame has to be built before drawings are added to it, and activating the module is
        // what gets it built here.
        ASSERT_TRUE(draw->isBuilt());
        draw->onAddDrawing();
        answerSave(QStringLiteral("Jobs/kitchen/"), QStringLiteral("Top"));
        draw->sendToNestAction()->trigger();
        ASSERT_EQ(nest->received.size(), 1u);
        // The explorer path begins with the name of the root folder. The root is <temp>/Jobs, so
        // the file <temp>/Jobs/kitchen/Top.tqnsketch is handed over as Jobs/kitchen/Top.tqnsketch.
        EXPECT_EQ(nest->received[0].first, QStringLiteral("Jobs/kitchen/Top.tqnsketch"));
        const QString file = root + QStringLiteral("/kitchen/Top.tqnsketch");
        EXPECT_EQ(nest->received[0].second, readBytes(file));
        // Sending also brings the receiving module to the front; Draw was the active one until the
        // trigger.
        EXPECT_EQ(window.currentIndex(), window.indexOf(Workshop::ModuleRole::Nest));

        // The explorer's reader gives the stored properties and a thumbnail.
        const auto read = Workshop::fileReaderFor(u"Top.tqnsketch")(file);
        ASSERT_TRUE(read);
        EXPECT_FALSE(read->preview.isNull());
        EXPECT_TRUE(ExplorerModule::propertiesFromBytes(read->properties));
        // A damaged drawing gives nothing, never an error.
        writeBytes(root + QStringLiteral("/kitchen/bad.tqnsketch"), readBytes(file).left(100));
        EXPECT_FALSE(DrawingModule::readDrawingFile(root + QStringLiteral("/kitchen/bad.tqnsketch")));
    }
    Workshop::clearFileReaders();
    ExplorerModule::setSharedRootFolders({});
    Workshop::HostSettings().clear();
}

// The explorer is given its publisher after the modules are wired (and may lose it): the bar's
// Publish button follows its action, not what it was at install.
TEST(DrawModuleEntry, PublishFollowsTheExplorersPublishActionAfterInstall)
{
    TqnTest::TempDir dir;
    Workshop::HostSettings().clear();
    ExplorerModule::setSharedRootFolders({ qpath(dir.path() / "Jobs") });
    Workshop::WorkshopHooks hooks;
    ExplorerModule::installExplorerModule(hooks);
    DrawingModule::installDrawModule(hooks);
    {
        Workshop::TracelonHost window(QString(), hooks);
        auto* explorer = qobject_cast<ExplorerModule::ExplorerFrame*>(window.frameOf(Workshop::ModuleRole::Explorer));
        auto* draw = qobject_cast<DrawingModule::DrawingFrame*>(window.frameOf(Workshop::ModuleRole::Draw));
        ASSERT_NE(explorer, nullptr);
        ASSERT_NE(draw, nullptr);
        window.activateModule(window.indexOf(Workshop::ModuleRole::Draw));
        ASSERT_TRUE(draw->isBuilt());
        ASSERT_FALSE(explorer->publishAction()->isVisible());
        // isHidden is asked instead of isVisible because the window is never shown: a child of an
        // unshown window is not visible whatever its own state, while isHidden tells whether the
        // button itself was hidden.
        EXPECT_TRUE(draw->publishButton()->isHidden());
        // The publisher does nothing, since only its presence matters: setting it must show the
        // button at once, and the empty function below must hide it again.
        explorer->setPublishFunction(
            [](QWidget*, ExplorerModule::ExplorerDatabase*, const std::vector<Workshop::ExplorerPath>&) {});
        EXPECT_FALSE(draw->publishButton()->isHidden());
        explorer->setPublishFunction({});
        EXPECT_TRUE(draw->publishButton()->isHidden());
    }
    Workshop::clearFileReaders();
    ExplorerModule::setSharedRootFolders({});
    Workshop::HostSettings().clear();
}

} // namespace draw_module_entry_test
} // namespace
