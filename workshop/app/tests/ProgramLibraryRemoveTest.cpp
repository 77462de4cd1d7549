// A material that the projects' drawings use, removed in the Library module as the program is
// put together: the drawings are found through the explorer's projects and named in the
// question (on the drawing's Material tab or on a piece), No keeps the material; a material no
// drawing uses goes without a question.

#include "testsupport/TestSupport.h"
#include "workshop/app/DrawingMaterialUsers.h"
#include "workshop/draw/model/DrawingData.h"
#include "workshop/draw/model/DrawingStorage.h"
#include "workshop/explorer/ExplorerRoots.h"
#include "workshop/library/LibraryTabWidget.h"
#include "workshop/library/tests/FrameTestSupport.h"

#include <QtCore/QFile>
#include <QtWidgets/QTableView>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace {
namespace program_library_remove_test {

using namespace LibraryModule;
using LibraryTest::named;
using LibraryTest::qpath;

std::shared_ptr<Tqn::Material> materialOf(const Tqn::LibraryId& id, const char* name)
{
    auto material = std::make_shared<Tqn::Material>();
    material->id = id;
    material->name = name;
    return material;
}

class ProgramLibraryRemove : public LibraryTest::EditingFrame {
protected:
    void SetUp() override
    {
        registerItemUsersFinder(Workshop::drawingsUsingMaterials);
        EditingFrame::SetUp();
    }
    void TearDown() override
    {
        roots.reset();
        EditingFrame::TearDown();
        registerItemUsersFinder(nullptr);
    }
    void adjustHooks(LibraryFrame::Hooks& hooks) override
    {
        hooks.message = [this](QWidget*, QMessageBox::Icon, const QString& title, const QString& text,
                            QMessageBox::StandardButtons buttons, QMessageBox::StandardButton) {
            messages << title + QStringLiteral(": ") + text;
            return buttons.testFlag(QMessageBox::Ok) ? QMessageBox::Ok : answer;
        };
    }

    void writeDrawing(const char* project, const char* name, const DrawingModule::DrawingData& document)
    {
        std::filesystem::create_directories(projectsRoot / project);
        const QByteArray bytes = DrawingModule::writeDrawingDocument(document, {});
        ASSERT_FALSE(bytes.isEmpty());
        TqnTest::writeFileBytes(projectsRoot / project / name, bytes.constData(), static_cast<size_t>(bytes.size()));
    }
    void openProjects()
    {
        roots = std::make_unique<ExplorerModule::ExplorerRoots>(QStringList { qpath(projectsRoot) },
            ExplorerModule::ExplorerDatabase::Watching::Off, qpath(dir.file("cache")));
    }
    void select(const QString& name)
    {
        LibraryTabWidget* page = frame->tabWidget(0);
        page->refresh();
        for (int row = 0; row < page->model()->rowCount(); ++row) {
            if (page->table().value(page->model()->recordId(row), FieldId::Name).toString() == name)
                page->tableView()->selectRow(row);
        }
    }

    std::filesystem::path projectsRoot = dir.file("Projects");
    std::unique_ptr<ExplorerModule::ExplorerRoots> roots;
    QMessageBox::StandardButton answer = QMessageBox::No;
};

TEST_F(ProgramLibraryRemove, TheDrawingsThatUseAMaterialAreNamedBeforeItGoes)
{
    const Tqn::LibraryId granite = db->materials().insertItem(named(QStringLiteral("Granite")));
    ASSERT_GT(granite.item, 0);
    ASSERT_GT(db->materials().insertItem(named(QStringLiteral("Marble"))).item, 0);
    {
        // The drawing's Material tab chose granite.
        DrawingModule::DrawingData top;
        top.addEmptyDrawing("Top");
        top.drawings[0].write().sketch.write().material = materialOf(granite, "Granite");
        writeDrawing("Kitchen", "Top.tqnsketch", top);
        // A piece of granite on a drawing of no material.
        DrawingModule::DrawingData sill;
        sill.addEmptyDrawing("Sill");
        auto piece = std::make_shared<Tqn::Sketch>();
        piece->material = materialOf(granite, "Granite");
        sill.addProductionPiece(piece, "Sill", 0);
        writeDrawing("Hall", "Sill.tqnsketch", sill);
        // Neither.
        DrawingModule::DrawingData bare;
        bare.addEmptyDrawing("Bare");
        writeDrawing("Hall", "Bare.tqnsketch", bare);
        // No drawing at all is passed over.
        TqnTest::writeFileBytes(projectsRoot / "Hall" / "Broken.tqnsketch", "nonsense", 8);
    }
    openProjects();
    const std::vector<ItemUser> users = Workshop::drawingsUsingMaterials(ItemTable::Materials, { granite });
    ASSERT_EQ(users.size(), 2U);

    select(QStringLiteral("Granite"));
    frame->on_actionRemoveSelected_triggered();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages.front().startsWith(QStringLiteral("Library: 'Granite' is used in:\n")))
        << messages.front().toStdString();
    EXPECT_TRUE(messages.front().contains(QStringLiteral("/Kitchen/Top.tqnsketch")));
    EXPECT_TRUE(messages.front().contains(QStringLiteral("/Hall/Sill.tqnsketch")));
    EXPECT_FALSE(messages.front().contains(QStringLiteral("Bare"))) << messages.front().toStdString();
    EXPECT_EQ(copyQuery("SELECT count(*) FROM materials WHERE _1 = 'Granite'"), "1") << "No keeps it";

    messages.clear();
    select(QStringLiteral("Marble"));
    frame->on_actionRemoveSelected_triggered();
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'\n').toStdString();
    EXPECT_EQ(copyQuery("SELECT group_concat(_1) FROM materials"), "Granite");

    answer = QMessageBox::Yes;
    select(QStringLiteral("Granite"));
    frame->on_actionRemoveSelected_triggered();
    EXPECT_EQ(copyQuery("SELECT count(*) FROM materials"), "0");
}

} // namespace program_library_remove_test
} // namespace
