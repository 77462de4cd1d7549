// "Process in" and opening files as the program is put together: a drawing made in Draw (a
// piece cut, then the material chosen on the Material tab, saved) opens in Quote at the piece's
// area without a second save; a drawing whose pieces have no material says so; and a file cut
// short, of every kind, is refused by every module that opens it with the words a shop reads,
// the document open there kept.

#include "measurement/MsrDataModel.h"
#include "measurement/MsrFile.h"
#include "sketch/ProfileStyle.h"
#include "sketch/Sketch.h"
#include "testsupport/TestSupport.h"
#include "widgets/db/PropertyTable.h"
#include "workshop/app/ProgramHooks.h"
#include "workshop/core/paths/ExplorerPath.h"
#include "workshop/core/settings/HostSettings.h"
#include "workshop/draw/editor/DrawingWidget.h"
#include "workshop/draw/frame/CreateProductionPieceDialog.h"
#include "workshop/draw/frame/DrawingFrame.h"
#include "workshop/draw/frame/tests/FrameTestSupport.h"
#include "workshop/draw/model/DrawingData.h"
#include "workshop/draw/model/DrawingStorage.h"
#include "workshop/explorer/ExplorerDialogs.h"
#include "workshop/explorer/ExplorerSettings.h"
#include "workshop/library/LibraryDatabase.h"
#include "workshop/library/LibraryModule.h"
#include "workshop/library/LibrarySettings.h"
#include "workshop/library/LibraryTable.h"
#include "workshop/library/SelectLibraryItemDialog.h"
#include "workshop/nest/NestingFrame.h"
#include "workshop/nesting/model/Nesting.h"
#include "workshop/nesting/model/NestingFile.h"
#include "workshop/quote/QuoteFrame.h"
#include "workshop/quote/model/QuoteData.h"
#include "workshop/quote/model/QuoteFile.h"
#include "workshop/shell/TracelonHost.h"
#include "workshop/slabs/SlabModule.h"
#include "workshop/slabs/db/tests/SlabDatabaseTestSupport.h"

#include <QtCore/QTimer>
#include <QtGui/QAction>
#include <QtGui/QColor>
#include <QtGui/QKeyEvent>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTreeView>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {
namespace program_process_in_test {

using DrawFrameTest::answerSave;
using DrawFrameTest::qpath;
using DrawFrameTest::readBytes;
using DrawFrameTest::whenModal;
using Workshop::ModuleRole;

// Every message box that comes up is read and closed; every save dialog is counted and refused
// unless a test answers it first.
class Boxes {
public:
    Boxes()
    {
        m_poll.setInterval(10);
        QObject::connect(&m_poll, &QTimer::timeout, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (auto* box = qobject_cast<QMessageBox*>(modal); box != nullptr && box->isVisible()) {
                texts << box->text();
                box->close();
            }
            else if (auto* save = qobject_cast<ExplorerModule::SaveFileDialog*>(modal);
                     save != nullptr && save->isVisible() && refuseSaves) {
                ++savesRefused;
                save->reject();
            }
        });
        m_poll.start();
    }
    QStringList texts;
    bool refuseSaves = false;
    int savesRefused = 0;

private:
    QTimer m_poll;
};

class ProgramProcessIn : public testing::Test {
protected:
    void SetUp() override
    {
        std::filesystem::create_directories(dir.path() / "Jobs" / "kitchen");
        std::filesystem::create_directories(dir.path() / "Slabs");
        Workshop::HostSettings().clear();
        ExplorerModule::setSharedRootFolders({ qpath(dir.path() / "Jobs") });
        SlabInventoryModule::Module& slabs = SlabInventoryModule::Module::create(qpath(dir.path() / "Slabs"));
        slabs.setJobRunner(SlabInventoryModule::runJobUnseen);
        ASSERT_TRUE(slabs.openDatabase(false));
        LibraryModule::Settings(QString()).remove(QString());
        LibraryModule::setSelectedCatalogId(LibraryModule::CatalogSelection::WholeLibrary);
        LibraryModule::Module::create(qpath(dir.path() / "Library"));
        {
            auto db = LibraryModule::Module::instance().database();
            ASSERT_TRUE(db);
            Tqn::RecordValues values;
            values.insert(QStringLiteral("_1"), QStringLiteral("Granite"));
            ASSERT_GT(db->materials().insertItem(values).item, 0);
        }
        Workshop::WorkshopHooks hooks = Workshop::workshopProgramHooks();
        hooks.createMeasureHost = {};
        hooks.destroyMeasureHost = {};
        hooks.checkForUpdates = {};
        hooks.runWelcome = {};
        window = std::make_unique<Workshop::TracelonHost>(QString(), hooks);
        window->resize(1200, 800);
        window->show();
        draw = qobject_cast<DrawingModule::DrawingFrame*>(window->frameOf(ModuleRole::Draw));
        quote = qobject_cast<QuoteModule::QuoteFrame*>(window->frameOf(ModuleRole::Quote));
        nest = qobject_cast<NestingModule::NestingFrame*>(window->frameOf(ModuleRole::Nest));
        ASSERT_NE(draw, nullptr);
        ASSERT_NE(quote, nullptr);
        ASSERT_NE(nest, nullptr);
        ASSERT_NE(draw->sendToQuoteAction(), nullptr);
    }
    void TearDown() override
    {
        window.reset();
        LibraryModule::Module::destroy();
        SlabInventoryModule::Module::destroy();
        ExplorerModule::setSharedRootFolders({});
        Workshop::HostSettings().clear();
    }

    bool showing(ModuleRole role) const { return window->currentIndex() == window->indexOf(role); }

    // In Draw, as a shop works: a new drawing, a 1000 x 600 top inserted, a piece cut from it
    // (made before any material was chosen), then, when asked, the material chosen on the
    // drawing's Material tab; saved into the project under the name.
    void makeDrawing(const QString& name, bool chooseMaterial)
    {
        window->activateModule(window->indexOf(ModuleRole::Draw));
        ASSERT_TRUE(showing(ModuleRole::Draw));
        draw->onNewFile();
        const std::vector<Tqn::Point2D> corners { { 0, 0 }, { 1000, 0 }, { 1000, 600 }, { 0, 600 } };
        draw->drawingWidget()->insertShape(Tqn::CompositeCurve2D::polyline(corners, true));
        ASSERT_TRUE(draw->drawingWidget()->hasSelection());
        // The piece of the top's contour (with its profiles, of which it has none).
        whenModal<DrawingModule::CreateProductionPieceDialog>([](DrawingModule::CreateProductionPieceDialog* dialog) {
            QTest::mouseClick(dialog->optionButton(1), Qt::LeftButton);
            dialog->on_okButton_clicked();
        });
        draw->onCreatePiece();
        ASSERT_EQ(draw->document()->productionPieces->elements.size(), 1u);
        ASSERT_EQ(draw->document()->productionPieces->elements[0].sketch->contours.size(), 1u);
        ASSERT_FALSE(draw->document()->productionPieces->elements[0].sketch->material);
        if (chooseMaterial) {
            whenModal<LibraryModule::SelectLibraryItemDialog>(
                [](LibraryModule::SelectLibraryItemDialog* dialog) { dialog->on_okButton_clicked(); });
            emit draw->drawingWidget()->changeMaterial(nullptr);
            ASSERT_TRUE(draw->document()->drawings[0]->sketch->material);
        }
        answerSave(QStringLiteral("Jobs/kitchen/"), name);
        ASSERT_TRUE(draw->onSaveFile());
    }

    // Draw's steps one by one, as a shop takes them: a top inserted (and selected), a piece cut
    // from what is selected, the drawing's material chosen on its Material tab, the library's
    // profile put on the selected edges with the profile button.
    void insertTop(double width, double depth)
    {
        const std::vector<Tqn::Point2D> corners { { 0, 0 }, { width, 0 }, { width, depth }, { 0, depth } };
        draw->drawingWidget()->insertShape(Tqn::CompositeCurve2D::polyline(corners, true));
        ASSERT_TRUE(draw->drawingWidget()->hasSelection());
    }
    // The Select tool, then Ctrl+A, as the shop selects everything of the tab again.
    void selectAll()
    {
        DrawingModule::DrawingWidget* widget = draw->drawingWidget();
        widget->actionSelect()->trigger();
        QKeyEvent keys(QEvent::KeyPress, Qt::Key_A, Qt::ControlModifier);
        QCoreApplication::sendEvent(widget->layersTreeView(), &keys);
        ASSERT_TRUE(widget->hasSelection());
    }
    void cutPiece()
    {
        const size_t before = draw->document()->productionPieces->elements.size();
        whenModal<DrawingModule::CreateProductionPieceDialog>([](DrawingModule::CreateProductionPieceDialog* dialog) {
            QTest::mouseClick(dialog->optionButton(1), Qt::LeftButton);
            dialog->on_okButton_clicked();
        });
        draw->onCreatePiece();
        ASSERT_EQ(draw->document()->productionPieces->elements.size(), before + 1);
    }
    void chooseMaterial()
    {
        whenModal<LibraryModule::SelectLibraryItemDialog>(
            [](LibraryModule::SelectLibraryItemDialog* dialog) { dialog->on_okButton_clicked(); });
        emit draw->drawingWidget()->changeMaterial(nullptr);
        const int tab = draw->drawingWidget()->currentDrawingIndex();
        ASSERT_TRUE(draw->document()->drawings[static_cast<size_t>(tab)]->sketch->material);
    }
    void applyProfile()
    {
        auto db = LibraryModule::Module::instance().database();
        Tqn::RecordValues values;
        values.insert(QStringLiteral("_1"), QStringLiteral("Bullnose"));
        values.insert(QStringLiteral("_102"), 0.045);
        const Tqn::LibraryId id = db->profiles().insertItem(values);
        ASSERT_GT(id.item, 0);
        ASSERT_TRUE(draw->drawingWidget()->hasSelection());
        draw->drawingWidget()->onApplyProfile(db->itemRecord(id), QColor(Qt::red), Tqn::ProfileStyle());
    }
    void save(const QString& name)
    {
        answerSave(QStringLiteral("Jobs/kitchen/"), name);
        ASSERT_TRUE(draw->onSaveFile());
    }
    // The quote's rows: each item's type and name.
    std::vector<std::string> quoteRows() const
    {
        std::vector<std::string> rows;
        for (const QuoteModule::QuoteItemHolder& item : quote->currentQuote().items)
            rows.push_back(item->typeDisplayText().toStdString() + " " + item->name);
        return rows;
    }

    TqnTest::TempDir dir;
    std::unique_ptr<Workshop::TracelonHost> window;
    DrawingModule::DrawingFrame* draw = nullptr;
    QuoteModule::QuoteFrame* quote = nullptr;
    NestingModule::NestingFrame* nest = nullptr;
};

TEST_F(ProgramProcessIn, TheMaterialChosenAfterThePieceReachesTheQuoteWithoutASecondSave)
{
    makeDrawing(QStringLiteral("Top"), true);
    Boxes boxes;
    boxes.refuseSaves = true;
    // Changed after the save, the drawing is saved into its file first, asking nothing, and
    // the quote opens.
    draw->onAddDrawing();
    draw->sendToQuoteAction()->trigger();
    EXPECT_EQ(boxes.savesRefused, 0);
    EXPECT_TRUE(boxes.texts.isEmpty()) << boxes.texts.join(u'|').toStdString();
    ASSERT_TRUE(showing(ModuleRole::Quote));
    EXPECT_FALSE(draw->history()->isModified());
    DrawingModule::DrawingData saved;
    ASSERT_TRUE(DrawingModule::readDrawingDocument(
        readBytes(qpath(dir.path() / "Jobs" / "kitchen" / "Top.tqnsketch")), &saved, nullptr));
    EXPECT_EQ(saved.drawings.size(), 2u);
    std::vector<const QuoteModule::QuoteItem*> materials;
    for (const QuoteModule::QuoteItemHolder& item : quote->currentQuote().items) {
        if (item->source == QuoteModule::QuoteItem::Material)
            materials.push_back(item.get());
    }
    ASSERT_EQ(materials.size(), 1u);
    EXPECT_EQ(materials[0]->name, "Granite");
    ASSERT_TRUE(materials[0]->areaData);
    EXPECT_NEAR(*materials[0]->areaData->shapeArea, 600'000.0, 1e-6);
    EXPECT_EQ(materials[0]->sourceFiles, std::vector<std::string> { "Jobs\\kitchen\\Top.tqnsketch" });
}

TEST_F(ProgramProcessIn, ADrawingWhosePiecesHaveNoMaterialSaysSo)
{
    makeDrawing(QStringLiteral("Bare"), false);
    Boxes boxes;
    draw->sendToQuoteAction()->trigger();
    EXPECT_EQ(boxes.texts,
        QStringList { QStringLiteral("The pieces in '%1' have no material.")
                          .arg(Workshop::toNativePath(QStringLiteral("Jobs/kitchen/Bare.tqnsketch"))) });
    EXPECT_TRUE(showing(ModuleRole::Draw));
    EXPECT_TRUE(quote->currentQuote().items.empty());
}

// A used piece not priced for want of a material is named when the quote takes the drawing
// in, also when other items of the drawing were added: a stone left out is a wrong total.
TEST_F(ProgramProcessIn, APieceWithoutMaterialBesideItsProfileIsNamed)
{
    window->activateModule(window->indexOf(ModuleRole::Draw));
    draw->onNewFile();
    insertTop(1000, 600);
    applyProfile();
    selectAll();
    cutPiece();
    save(QStringLiteral("Profiled"));
    Boxes boxes;
    draw->sendToQuoteAction()->trigger();
    ASSERT_TRUE(showing(ModuleRole::Quote));
    EXPECT_EQ(quoteRows(), std::vector<std::string> { "Profile Bullnose" });
    const QString piece = QString::fromStdString(draw->document()->productionPieces->elements[0].name);
    EXPECT_EQ(boxes.texts,
        QStringList { QStringLiteral("The piece '%1' in '%2' has no material; it is not priced.")
                          .arg(piece, Workshop::toNativePath(QStringLiteral("Jobs/kitchen/Profiled.tqnsketch"))) });
}

TEST_F(ProgramProcessIn, OfTwoTabsTheOneWithoutMaterialIsNamed)
{
    window->activateModule(window->indexOf(ModuleRole::Draw));
    draw->onNewFile();
    insertTop(1000, 600);
    cutPiece();
    chooseMaterial();
    draw->onAddDrawing();
    ASSERT_EQ(draw->drawingWidget()->currentDrawingIndex(), 1);
    insertTop(500, 600);
    cutPiece();
    save(QStringLiteral("Two tabs"));
    Boxes boxes;
    draw->sendToQuoteAction()->trigger();
    ASSERT_TRUE(showing(ModuleRole::Quote));
    EXPECT_EQ(quoteRows(), std::vector<std::string> { "Material Granite" });
    ASSERT_TRUE(quote->currentQuote().items[0]->areaData);
    EXPECT_NEAR(*quote->currentQuote().items[0]->areaData->shapeArea, 600'000.0, 1e-6);
    const QString second = QString::fromStdString(draw->document()->productionPieces->elements[1].name);
    EXPECT_EQ(boxes.texts,
        QStringList { QStringLiteral("The piece '%1' in '%2' has no material; it is not priced.")
                          .arg(second, Workshop::toNativePath(QStringLiteral("Jobs/kitchen/Two tabs.tqnsketch"))) });
}

// A profile put on the drawing's edges after the piece was cut is not on the piece: Draw warns
// on the piece, and Quote says it prices the piece as it was made rather than saying nothing.
TEST_F(ProgramProcessIn, AProfileAddedAfterThePieceWasMadeIsSaidInTheQuote)
{
    window->activateModule(window->indexOf(ModuleRole::Draw));
    draw->onNewFile();
    insertTop(1000, 600);
    cutPiece();
    chooseMaterial();
    selectAll();
    applyProfile();
    save(QStringLiteral("Later"));
    Boxes boxes;
    draw->sendToQuoteAction()->trigger();
    ASSERT_TRUE(showing(ModuleRole::Quote));
    EXPECT_EQ(quoteRows(), std::vector<std::string> { "Material Granite" });
    const DrawingModule::DrawingData& document = *draw->document();
    EXPECT_EQ(boxes.texts,
        QStringList {
            QStringLiteral("The drawing '%1' in '%2' was changed after the piece '%3' was made; the piece is priced "
                           "as it was made.")
                .arg(QString::fromStdString(document.drawings[0]->name),
                    Workshop::toNativePath(QStringLiteral("Jobs/kitchen/Later.tqnsketch")),
                    QString::fromStdString(document.productionPieces->elements[0].name)) });
}

// A file of each kind cut in half, through each module that opens it: the module's words, the
// line that says the file is damaged, and the reader's own text below; the file stays unopened
// and the document the module had open stays.
struct CutRow {
    const char* name;
    ModuleRole module;
    const char* file;
    std::function<QByteArray()> whole;
};

void PrintTo(const CutRow& row, std::ostream* os)
{
    *os << row.name;
}

QByteArray drawingBytes()
{
    DrawingModule::DrawingData document;
    document.addEmptyDrawing("Kitchen");
    auto top = std::make_shared<Tqn::Sketch>();
    for (int i = 0; i < 20; ++i) {
        const std::vector<Tqn::Point2D> corners { { 0, 0 }, { 1000.0 + i, 0 }, { 1000.0 + i, 600 }, { 0, 600 } };
        top->addContour("outline", Tqn::CompositeCurve2D::polyline(corners, true));
    }
    document.addProductionPiece(top, "Top", -1);
    return DrawingModule::writeDrawingDocument(document, {});
}

QByteArray measurementBytes()
{
    TqnSD::MsrDataModel model(u"SN-1", 1700000000, false);
    auto top = std::make_shared<Tqn::Sketch>();
    const std::vector<Tqn::Point2D> corners { { 0, 0 }, { 1000, 0 }, { 1000, 600 }, { 0, 600 } };
    top->addContour("outline", Tqn::CompositeCurve2D::polyline(corners, true));
    model.archiveSketches().add(top, "Top");
    return std::move(TqnSD::storeMsrDataModelToBytes(model)).valueOr({});
}

QByteArray nestingBytes()
{
    return std::move(NestingModule::writeNestingFile(Tqn::Nesting(), {}, {}, {})).valueOr({});
}

QByteArray quoteBytes()
{
    QuoteModule::QuoteData data;
    QuoteModule::QuoteItem item(QuoteModule::QuoteItem::User);
    item.name = "Delivery";
    data.append(item);
    return QuoteModule::writeQuoteFile(data, {}, {});
}

class CutFiles : public ProgramProcessIn, public testing::WithParamInterface<CutRow> { };

TEST_P(CutFiles, AreRefusedAsDamagedAndTheOpenDocumentStays)
{
    const CutRow& row = GetParam();
    // What the module has open: a file of its own kind that reads.
    struct Open {
        QString path;
        std::function<QByteArray()> bytes;
        std::function<QString()> shown;
    };
    const Open open = [&]() -> Open {
        switch (row.module) {
        case ModuleRole::Draw:
            return { QStringLiteral("Jobs/kitchen/good.tqnsketch"), drawingBytes, [this] { return draw->path(); } };
        case ModuleRole::Nest:
            return { QStringLiteral("Jobs/kitchen/good.dvnx"), nestingBytes, [this] { return nest->path(); } };
        default:
            return { QStringLiteral("Jobs/kitchen/good.dvq"), quoteBytes, [this] { return quote->path(); } };
        }
    }();
    Boxes boxes;
    window->openIn(row.module, open.path, open.bytes());
    ASSERT_TRUE(showing(row.module));
    ASSERT_EQ(open.shown(), open.path);
    boxes.texts.clear();

    const QByteArray whole = row.whole();
    ASSERT_GT(whole.size(), 40);
    const QString path = QStringLiteral("Jobs/kitchen/") + QString::fromLatin1(row.file);
    window->openIn(row.module, path, whole.left(whole.size() / 2));
    ASSERT_EQ(boxes.texts.size(), 1) << boxes.texts.join(u'|').toStdString();
    const QStringList lines = boxes.texts[0].split(u'\n');
    ASSERT_EQ(lines.size(), 2) << boxes.texts[0].toStdString();
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("Cannot open file"))) << lines[0].toStdString();
    EXPECT_TRUE(lines[0].contains(QString::fromLatin1(row.file))) << lines[0].toStdString();
    // What the reader found goes to the log, not to the shop.
    EXPECT_EQ(lines[1], QStringLiteral("The file is damaged or incomplete."));
    EXPECT_TRUE(showing(row.module));
    EXPECT_EQ(open.shown(), open.path);
}

INSTANTIATE_TEST_SUITE_P(ProgramProcessIn, CutFiles,
    testing::Values(CutRow { "DrawOpensADrawing", ModuleRole::Draw, "cut.tqnsketch", drawingBytes },
        CutRow { "DrawImportsAMeasurement", ModuleRole::Draw, "cut.tqn8", measurementBytes },
        CutRow { "NestOpensANesting", ModuleRole::Nest, "cut.dvnx", nestingBytes },
        CutRow { "QuoteOpensAQuote", ModuleRole::Quote, "cut.dvq", quoteBytes },
        CutRow { "QuoteTakesInADrawing", ModuleRole::Quote, "cut.tqnsketch", drawingBytes },
        CutRow { "QuoteTakesInANesting", ModuleRole::Quote, "cut.dvnx", nestingBytes },
        CutRow { "QuoteTakesInAMeasurement", ModuleRole::Quote, "cut.tqn8", measurementBytes }),
    [](const testing::TestParamInfo<CutRow>& row) { return std::string(row.param.name); });

} // namespace program_process_in_test
} // namespace
