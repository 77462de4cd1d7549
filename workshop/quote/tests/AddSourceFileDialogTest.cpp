// The add-source-file dialog over a real explorer root: the preview rows of a nesting in the
// order the import makes them, a folder or a file without items on the error page with the
// loader's reason, OK's refusals, the start folder kept for the next dialog, and the frame adding what it previews
// as one undo step.

#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QTableWidget>

#include <gtest/gtest.h>

#include "sketch/Sketch.h"
#include "workshop/core/paths/ExplorerPath.h"
#include "workshop/draw/frame/tests/FrameTestSupport.h"
#include "workshop/draw/model/DrawingData.h"
#include "workshop/draw/model/DrawingStorage.h"
#include "workshop/explorer/BrowseWidgets.h"
#include "workshop/nesting/model/NestingFile.h"
#include "workshop/quote/AddSourceFileDialog.h"
#include "workshop/quote/QuoteFrame.h"

namespace {
namespace add_source_file_dialog_test {

using namespace DrawFrameTest;
using QuoteModule::AddSourceFileDialog;

// Makes the bytes of a nesting file whose only content is two custom items, so every row in the
// preview comes from them. Both share a library id and differ in the item number. Only the first
// has a type text, which the preview shows in its first column. If writing fails, the failure is
// recorded and empty bytes are returned.
QByteArray nestingWithCustomItems()
{
    Tqn::CustomItem first;
    first.id.library.fill(4);
    first.id.item = 41;
    first.name = "Sealing";
    Tqn::Property type;
    type.fieldId = 102;
    type.type = Tqn::PropertyType::Text;
    type.value = Tqn::makeTextValue(QStringLiteral("Service"));
    first.properties.push_back(type);
    Tqn::CustomItem second;
    second.id.library.fill(4);
    second.id.item = 42;
    second.name = "Delivery";
    auto bytes = NestingModule::writeNestingFile(Tqn::Nesting(), {}, {}, { first, second });
    EXPECT_TRUE(bytes.ok());
    return std::move(bytes).valueOr({});
}

// Puts three files under a temporary explorer root: a nesting with items, bytes that are no
// nesting, and a drawing whose piece has no material. The tests name them by explorer path, so the
// file made here as kitchen/island.dvnx is chosen as Jobs/kitchen/island.dvnx. The texts of
// message boxes gather in messages once hook has been called on a dialog.
struct Dialog : ::testing::Test {
    ExplorerRoot explorer;
    QStringList messages;

    void SetUp() override
    {
        writeBytes(explorer.file(QStringLiteral("kitchen/island.dvnx")), nestingWithCustomItems());
        writeBytes(explorer.file(QStringLiteral("kitchen/notes.dvnx")), QByteArray("not a nesting"));
        // A drawing that reads and holds a used piece, of no material.
        DrawingModule::DrawingData drawing;
        auto top = std::make_shared<Tqn::Sketch>();
        // A closed rectangle of 1000 by 600, so the piece has a real outline and the missing
        // material is what the refusal is about.
        const std::vector<Tqn::Point2D> corners { { 0, 0 }, { 1000, 0 }, { 1000, 600 }, { 0, 600 } };
        top->addContour("outline", Tqn::CompositeCurve2D::polyline(corners, true));
        drawing.addProductionPiece(top, "Top", -1);
        writeBytes(
            explorer.file(QStringLiteral("kitchen/top.tqnsketch")), DrawingModule::writeDrawingDocument(drawing, {}));
    }
    // Chooses a path as a user would. The handler is called directly, so the page, table and error
    // text are up to date on return and can be checked at once.
    void choose(AddSourceFileDialog& dialog, const QString& path)
    {
        dialog.browseWidget()->setPath(path);
        dialog.onPathChanged();
    }
    // Replaces the running of message boxes: the text is recorded and OK answered, so no modal box
    // waits for a click. Call it before pressing OK in a test that expects a refusal. The callback
    // holds the fixture, which outlives the dialogs because they are locals of the test bodies.
    void hook(AddSourceFileDialog& dialog)
    {
        dialog.setMessageExec([this](QMessageBox& box) {
            messages.push_back(box.text());
            return int(QMessageBox::Ok);
        });
    }
};

TEST_F(Dialog, ANestingShowsItsItemsInImportOrder)
{
    AddSourceFileDialog dialog;
    choose(dialog, QStringLiteral("Jobs/kitchen/island.dvnx"));
    // Page 0 holds the preview table and page 1 the error text; the refusal tests below rely on
    // the same numbers.
    EXPECT_EQ(dialog.stackedWidget()->currentIndex(), 0);
    ASSERT_EQ(dialog.tableWidget()->rowCount(), 2);
    EXPECT_EQ(dialog.tableWidget()->item(0, 1)->text(), QStringLiteral("Sealing"));
    // Column 0 is the item's type and column 1 its name.
    EXPECT_EQ(dialog.tableWidget()->item(0, 0)->text(), QStringLiteral("Service"));
    EXPECT_EQ(dialog.tableWidget()->item(1, 1)->text(), QStringLiteral("Delivery"));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Add source file"));
}

// One path that OK must refuse, with the text of the message box and that of the error page. They
// are kept apart because they can differ: for a folder the page also says that the file may be
// unreadable, while the box only says that it has no items.
struct RefusedRow {
    const char* name;
    const char* path;
    bool errorPage;
    const char* message; // %1 the path as the modules write it
    // What the error page says.
    const char* page;
};

// Puts the path into an expected text in its native form. Texts without %1 are returned unchanged,
// since QString::arg warns when there is no marker to replace.
QString withPath(const char* text, const char* path)
{
    const QString words = QString::fromUtf8(text);
    return words.contains(QLatin1String("%1")) ? words.arg(Workshop::toNativePath(QString::fromLatin1(path))) : words;
}

// Takes the parameter through WithParamInterface because Dialog is already a Test; TestWithParam
// would bring in a second Test base.
class Refused : public Dialog, public ::testing::WithParamInterface<RefusedRow> { };

TEST_P(Refused, OkSaysWhy)
{
    AddSourceFileDialog dialog;
    hook(dialog);
    choose(dialog, QString::fromLatin1(GetParam().path));
    EXPECT_EQ(dialog.stackedWidget()->currentIndex() == 1, GetParam().errorPage);
    EXPECT_EQ(dialog.errorText()->toPlainText(), withPath(GetParam().page, GetParam().path));
    dialog.on_okButton_clicked();
    // Comparing the whole list also proves that exactly one box appeared, not just that the right
    // text was among several.
    EXPECT_EQ(messages, QStringList { withPath(GetParam().message, GetParam().path) });
    EXPECT_NE(dialog.result(), QDialog::Accepted);
}

// A file that does not read says why in the reader's words; one that reads and gives nothing
// says what it lacks instead of blaming the file.
INSTANTIATE_TEST_SUITE_P(AddSourceFileDialog, Refused,
    ::testing::Values(RefusedRow { "folder", "Jobs/kitchen/", true, "The file does not contain any items.",
                          "File cannot be read or does not contain any items." },
        RefusedRow { "damaged", "Jobs/kitchen/notes.dvnx", true,
            "Cannot open file '%1'.\nThe file is damaged or incomplete.",
            "Cannot open file '%1'.\nThe file is damaged or incomplete." },
        RefusedRow { "pieceWithoutMaterial", "Jobs/kitchen/top.tqnsketch", true, "The pieces in '%1' have no material.",
            "The pieces in '%1' have no material." },
        RefusedRow { "empty", "", true, "Select a valid file.", "File cannot be read or does not contain any items." }),
    [](const ::testing::TestParamInfo<RefusedRow>& row) { return std::string(row.param.name); });

// The first dialog lives in its own block, so it is gone before the second is made. The second is
// given no path or folder, so the folder it shows can only come from what the accepted one left
// behind.
TEST_F(Dialog, AnAcceptedFileGivesTheNextDialogItsFolder)
{
    {
        AddSourceFileDialog dialog;
        choose(dialog, QStringLiteral("Jobs/kitchen/island.dvnx"));
        dialog.browseWidget()->setBrowseFolder(QStringLiteral("Jobs/kitchen/"));
        dialog.on_okButton_clicked();
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
    }
    AddSourceFileDialog next;
    EXPECT_EQ(next.browseWidget()->browseFolder(), QStringLiteral("Jobs/kitchen/"));
}

TEST_F(Dialog, TheFrameAddsTheFileAsOneUndoStep)
{
    QuoteModule::QuoteFrame frame;
    frame.setCustomItems({});
    // The factory hands out a null price source, so the items are added without any price lookup.
    frame.setPriceSources([] { return std::unique_ptr<QuoteModule::PriceSource>(); });
    QuoteModule::QuoteFrame::Dialogs dialogs;
    // Stands in for the dialog and returns what it would: the explorer path together with the
    // file's bytes, read here from the real location on disk.
    dialogs.sourceFile = [this](QWidget*) {
        return std::make_optional(std::make_pair(QStringLiteral("Jobs/kitchen/island.dvnx"),
            readBytes(explorer.file(QStringLiteral("kitchen/island.dvnx")))));
    };
    frame.setDialogs(dialogs);
    frame.activate();
    frame.on_actionAddSourceFile_triggered();
    EXPECT_EQ(frame.currentQuote().items.size(), 2u);
    EXPECT_EQ(frame.titleText(), QStringLiteral("Untitled*"));
    // A single undo has to empty the quote. Had each of the two items been a step of its own, one
    // would still be there.
    frame.on_actionUndo_triggered();
    EXPECT_TRUE(frame.currentQuote().items.empty());
}

} // namespace add_source_file_dialog_test
} // namespace
