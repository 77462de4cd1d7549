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

#include <algorithm>
#include <filesystem>
#include <memory>

namespace {
namespace program_library_remove_test {

using namespace LibraryModule;
using LibraryTest::named;
using LibraryTest::qpath;

// The material carries just an id and a name. The finder is asked by id, so the id has to be the
// one the library gave on insert.
std::shared_ptr<Tqn::Material> materialOf(const Tqn::LibraryId& id, const char* name)
{
    auto material = std::make_shared<Tqn::Material>();
    material->id = id;
    material->name = name;
    return material;
}

// The fixture links the library's removal to the search of drawings: SetUp registers the finder,
// openProjects gives it projects to search, and the message hook stands in for the question box,
// recording the text and answering at once. A test writes its drawings, opens the projects,
// selects a row and triggers the removal, then reads messages and the materials table.
class ProgramLibraryRemove : public LibraryTest::EditingFrame {
protected:
    void SetUp() override
    {
        registerItemUsersFinder(Workshop::drawingsUsingMaterials);
        EditingFrame::SetUp();
    }
    void TearDown() override
    {
        // The roots belong to this class, so without the reset they would outlive the base's
        // TearDown and go with the fixture itself. The finder's registration is taken back last.
        roots.reset();
        EditingFrame::TearDown();
        registerItemUsersFinder(nullptr);
    }
    void adjustHooks(LibraryFrame::Hooks& hooks) override
    {
        // The hook captures this and reads answer when the question comes, so a test can change
        // its reply between two removals. A box that offers Ok gets Ok whatever answer holds.
        hooks.message = [this](QWidget*, QMessageBox::Icon, const QString& title, const QString& text,
                            QMessageBox::StandardButtons buttons, QMessageBox::StandardButton) {
            messages << title + QStringLiteral(": ") + text;
            return buttons.testFlag(QMessageBox::Ok) ? QMessageBox::Ok : answer;
        };
    }

    // A file of the same name is replaced, which the first test uses to mend its broken drawing.
    // The assertion ends this helper alone, not the test that called it.
    void writeDrawing(const char* project, const char* name, const DrawingModule::DrawingData& document)
    {
        std::filesystem::create_directories(projectsRoot / project);
        const QByteArray bytes = DrawingModule::writeDrawingDocument(document, {});
        ASSERT_FALSE(bytes.isEmpty());
        TqnTest::writeFileBytes(projectsRoot / project / name, bytes.constData(), static_cast<size_t>(bytes.size()));
    }
    // The finder takes no roots as an argument: this object must be alive for the projects to be
    // found. With watching off, a file written later has to be noticed by the search itself.
    void openProjects()
    {
        roots = std::make_unique<ExplorerModule::ExplorerRoots>(QStringList { qpath(projectsRoot) },
            ExplorerModule::ExplorerDatabase::Watching::Off, qpath(dir.file("cache")));
    }
    void select(const QString& name)
    {
        LibraryTabWidget* page = frame->tabWidget(0);
        // The tests insert materials straight into the database, so the page is refreshed before
        // its rows are searched by name.
        page->refresh();
        for (int row = 0; row < page->model()->rowCount(); ++row) {
            if (page->table().value(page->model()->recordId(row), FieldId::Name).toString() == name)
                page->tableView()->selectRow(row);
        }
    }

    // The directory comes from the base class, which is constructed first, so it can be used in
    // this initializer.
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
        // Top has no piece, so its own material is the one thing that can make it a user.
        top.drawings[0].write().sketch.write().material = materialOf(granite, "Granite");
        writeDrawing("Kitchen", "Top.tqnsketch", top);
        // A piece of granite on a drawing of no material.
        DrawingModule::DrawingData sill;
        sill.addEmptyDrawing("Sill");
        auto piece = std::make_shared<Tqn::Sketch>();
        piece->material = materialOf(granite, "Granite");
        // The reverse of Top: the drawing's material stays unset, and the piece alone leads to
        // granite.
        sill.addProductionPiece(piece, "Sill", 0);
        writeDrawing("Hall", "Sill.tqnsketch", sill);
        // Neither.
        DrawingModule::DrawingData bare;
        bare.addEmptyDrawing("Bare");
        writeDrawing("Hall", "Bare.tqnsketch", bare);
        // No drawing at all: it cannot be searched, so it may use either material.
        TqnTest::writeFileBytes(projectsRoot / "Hall" / "Broken.tqnsketch", "nonsense", 8);
    }
    openProjects();
    const std::vector<ItemUser> users = Workshop::drawingsUsingMaterials(ItemTable::Materials, { granite });
    // Top, Sill and Broken make three; Bare is left out. The finder is called directly first, so
    // that a wrong search is told apart from a wrong question.
    ASSERT_EQ(users.size(), 3U);
    // Found by its read flag rather than by position, so the order of the result is left open.
    const auto broken = std::find_if(users.begin(), users.end(), [](const ItemUser& u) { return !u.read; });
    ASSERT_NE(broken, users.end());
    EXPECT_TRUE(broken->file.endsWith(QStringLiteral("/Hall/Broken.tqnsketch"))) << broken->file.toStdString();
    // An unread file cannot say what it holds, so it is listed with the id that was asked about.
    EXPECT_EQ(broken->items, std::vector<Tqn::LibraryId> { granite });
    EXPECT_FALSE(broken->reason.isEmpty()) << "the reader's words";

    select(QStringLiteral("Granite"));
    frame->on_actionRemoveSelected_triggered();
    ASSERT_EQ(messages.size(), 1);
    // This refers into messages, so it must not be used once the list is cleared below.
    const QString& question = messages.front();
    EXPECT_TRUE(question.startsWith(QStringLiteral("Library: 'Granite' is used in:\n"))) << question.toStdString();
    // The heading divides the text: files known to use the material stand before it, unreadable
    // ones after it.
    const qsizetype unread = question.indexOf(QStringLiteral("These could not be read and may use it too:\n"));
    ASSERT_GT(unread, 0) << question.toStdString();
    EXPECT_LT(question.indexOf(QStringLiteral("/Kitchen/Top.tqnsketch")), unread);
    EXPECT_LT(question.indexOf(QStringLiteral("/Hall/Sill.tqnsketch")), unread);
    EXPECT_GT(question.indexOf(QStringLiteral("/Hall/Broken.tqnsketch: ")), unread) << question.toStdString();
    EXPECT_FALSE(question.contains(QStringLiteral("Bare"))) << question.toStdString();
    EXPECT_EQ(copyQuery("SELECT count(*) FROM materials WHERE _1 = 'Granite'"), "1") << "No keeps it";

    // Marble is in no drawing that was read, but the broken one may hold it: asked, No keeps it.
    messages.clear();
    select(QStringLiteral("Marble"));
    frame->on_actionRemoveSelected_triggered();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages.front().startsWith(
        QStringLiteral("Library: Whether 'Marble' is used is not known: these could not be read and may use it:\n - ")))
        << messages.front().toStdString();
    EXPECT_EQ(copyQuery("SELECT count(*) FROM materials WHERE _1 = 'Marble'"), "1") << "No keeps it";

    // Once that file is a drawing again, a material no drawing uses goes without a question.
    {
        DrawingModule::DrawingData mended;
        mended.addEmptyDrawing("Mended");
        // It takes the place of the unreadable file, so Marble now has neither a user nor a
        // doubtful file.
        writeDrawing("Hall", "Broken.tqnsketch", mended);
    }
    messages.clear();
    select(QStringLiteral("Marble"));
    // Had a question come up for Marble, it would be recorded in messages even though Yes lets the
    // removal through.
    answer = QMessageBox::Yes;
    frame->on_actionRemoveSelected_triggered();
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'\n').toStdString();
    // The names left are joined into one string, so this shows both that Marble went and that
    // Granite stayed.
    EXPECT_EQ(copyQuery("SELECT group_concat(_1) FROM materials"), "Granite");

    // Granite is still in Top and Sill; with the answer now Yes, its removal goes through and the
    // table is empty.
    select(QStringLiteral("Granite"));
    frame->on_actionRemoveSelected_triggered();
    EXPECT_EQ(copyQuery("SELECT count(*) FROM materials"), "0");
}

// A projects folder on a share that is away: its drawings are not searched (the cache still
// lists them), and the question names the folder, so that a material is never removed as unused
// while a drawing there holds it.
TEST_F(ProgramLibraryRemove, ARootThatCannotBeReachedIsNamedInTheQuestion)
{
    const Tqn::LibraryId granite = db->materials().insertItem(named(QStringLiteral("Granite")));
    ASSERT_GT(granite.item, 0);
    // A sibling of the projects folder, so it can serve as a second root and be moved away alone.
    const std::filesystem::path share = dir.file("Share");
    {
        DrawingModule::DrawingData top;
        top.addEmptyDrawing("Top");
        top.drawings[0].write().sketch.write().material = materialOf(granite, "Granite");
        // Written by hand because writeDrawing puts its files under projectsRoot.
        std::filesystem::create_directories(share / "Kitchen");
        const QByteArray bytes = DrawingModule::writeDrawingDocument(top, {});
        ASSERT_FALSE(bytes.isEmpty());
        TqnTest::writeFileBytes(
            share / "Kitchen" / "Top.tqnsketch", bytes.constData(), static_cast<size_t>(bytes.size()));
        DrawingModule::DrawingData bare;
        bare.addEmptyDrawing("Bare");
        writeDrawing("Hall", "Bare.tqnsketch", bare);
    }
    // openProjects opens a single root, and this test needs two.
    roots = std::make_unique<ExplorerModule::ExplorerRoots>(QStringList { qpath(projectsRoot), qpath(share) },
        ExplorerModule::ExplorerDatabase::Watching::Off, qpath(dir.file("cache")));
    ASSERT_EQ(Workshop::drawingsUsingMaterials(ItemTable::Materials, { granite }).size(), 1U) << "found while there";
    // The share goes away (unplugged).
    std::filesystem::rename(share, dir.file("Away"));

    const std::vector<ItemUser> users = Workshop::drawingsUsingMaterials(ItemTable::Materials, { granite });
    // The count is one before and after the move, but the entry differs: first the drawing Top,
    // now the folder itself, unread and named Share.
    ASSERT_EQ(users.size(), 1U);
    EXPECT_FALSE(users[0].read);
    EXPECT_EQ(users[0].file, QStringLiteral("Share"));
    EXPECT_EQ(users[0].items, std::vector<Tqn::LibraryId> { granite });

    select(QStringLiteral("Granite"));
    frame->on_actionRemoveSelected_triggered();
    ASSERT_EQ(messages.size(), 1);
    // The whole text is compared, with the middle taken from unreachableText, so a change to that
    // wording need not be repeated here.
    EXPECT_EQ(messages.front().toStdString(),
        (QStringLiteral("Library: Whether 'Granite' is used is not known: these could not be read and may use it:\n - ")
            + ExplorerModule::ExplorerDatabase::unreachableText(qpath(share), true)
            + QStringLiteral(
                "\n\nThose files keep it, but the library can no longer price it there. Remove it anyway?"))
            .toStdString());
    EXPECT_EQ(copyQuery("SELECT count(*) FROM materials WHERE _1 = 'Granite'"), "1") << "No keeps it";
}

} // namespace program_library_remove_test
} // namespace
