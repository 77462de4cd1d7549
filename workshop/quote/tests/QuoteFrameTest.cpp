// The Quote frame in-process over a real explorer root and a real library file: the history
// with its saved index, the customer beside it, a nesting taken over and saved into its
// project, a damaged quote and a failed import refused with the quote kept, the price check's
// three answers on prices changed by the sqlite3 tool, and the dialog entries and settings
// pages that are plugged in.

#include <deque>
#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include <QtGui/QAction>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableView>

#include <gtest/gtest.h>

#include "measurement/MsrDataModel.h"
#include "measurement/MsrFile.h"
#include "sketch/CuttingTool.h"
#include "testsupport/TestSupport.h"
#include "workshop/core/files/FileReaders.h"
#include "workshop/core/paths/ExplorerPath.h"
#include "workshop/draw/frame/tests/FrameTestSupport.h"
#include "workshop/draw/model/DrawingData.h"
#include "workshop/draw/model/DrawingStorage.h"
#include "workshop/library/LibraryDatabase.h"
#include "workshop/nesting/model/Nesting.h"
#include "workshop/nesting/model/NestingFile.h"
#include "workshop/nesting/model/Slab.h"
#include "workshop/quote/EditQuoteItemDialog.h"
#include "workshop/quote/QuoteConditionsPage.h"
#include "workshop/quote/QuoteFrame.h"
#include "workshop/quote/QuoteModuleEntry.h"
#include "workshop/quote/QuoteSettingsPage.h"
#include "workshop/quote/model/LibraryPriceSource.h"
#include "workshop/quote/model/LibraryPricing.h"
#include "workshop/quote/model/QuoteFile.h"
#include "workshop/quote/model/QuoteSettings.h"
#include "workshop/quote/model/QuoteTableModel.h"
#include "workshop/quote/model/QuoteXml.h"

namespace {
namespace quote_frame_test {

using namespace DrawFrameTest;
using QuoteModule::hasCustomerInfo;
using QuoteModule::QuoteData;
using QuoteModule::QuoteFrame;
using QuoteModule::QuoteItem;

Tqn::LibraryId idOf(uint8_t library, int32_t item)
{
    Tqn::LibraryId id;
    id.library.fill(library);
    id.item = item;
    return id;
}

Tqn::CustomItem custom(const char* name, double price)
{
    Tqn::CustomItem item;
    item.id = idOf(4, 41);
    item.name = name;
    Tqn::Property p;
    p.fieldId = 101;
    p.type = Tqn::PropertyType::Number;
    p.value = Tqn::Value::fromDecimal(price);
    item.properties.push_back(p);
    return item;
}

Tqn::CompositeCurve2D rectangle(double x0, double y0, double x1, double y1)
{
    const std::vector<Tqn::Point2D> pts { { x0, y0 }, { x1, y0 }, { x1, y1 }, { x0, y1 } };
    return Tqn::CompositeCurve2D::polyline(pts, true);
}

// A nesting with one slab of the inventory and one custom item.
QByteArray nestingBytes()
{
    Tqn::Nesting n;
    Tqn::Slab s;
    s.id = idOf(7, 70);
    s.materialId = idOf(8, 80);
    s.name = "slab 70";
    s.contour = Tqn::SlabContour(rectangle(0, 0, 3000, 1500));
    s.workingArea = Tqn::SlabContour(rectangle(10, 10, 2990, 1490));
    n.addSlab(s);
    auto bytes = NestingModule::writeNestingFile(n, {}, {}, { custom("Sealing", 12.0) });
    EXPECT_TRUE(bytes.ok());
    return std::move(bytes).valueOr({});
}

std::vector<std::string> names(const QuoteData& quote)
{
    std::vector<std::string> list;
    for (const auto& item : quote.items)
        list.push_back(item->name);
    return list;
}

// Message boxes answered by table: a standard button, or the text of a button of the box's
// own; every text is recorded.
struct Messages {
    QStringList texts;
    std::deque<std::variant<QMessageBox::StandardButton, QString>> answers;

    int operator()(QMessageBox& box)
    {
        texts.push_back(box.text());
        if (answers.empty()) {
            ADD_FAILURE() << "unexpected message: " << box.text().toStdString();
            return QMessageBox::Cancel;
        }
        auto answer = answers.front();
        answers.pop_front();
        if (const auto* button = std::get_if<QMessageBox::StandardButton>(&answer))
            return *button;
        for (QAbstractButton* button : box.buttons()) {
            if (button->text() == std::get<QString>(answer))
                button->click();
        }
        return 0;
    }
};

struct Frame : ::testing::Test {
    ExplorerRoot explorer;
    std::shared_ptr<Messages> messages = std::make_shared<Messages>();
    std::vector<Tqn::CustomItem> automatic { custom("Delivery", 50.0) };
    std::unique_ptr<QuoteFrame> frame;
    std::optional<std::pair<int32_t, double>> currencyAnswer;

    void SetUp() override
    {
        frame = std::make_unique<QuoteFrame>();
        frame->setMessageExec([m = messages](QMessageBox& box) { return (*m)(box); });
        frame->setCustomItems(
            [this](bool automaticOnly) { return automaticOnly ? automatic : std::vector<Tqn::CustomItem> {}; });
        frame->setPriceSources([] { return std::unique_ptr<QuoteModule::PriceSource>(); });
        QuoteFrame::Dialogs dialogs;
        dialogs.currency = [this](QWidget*, int32_t) { return currencyAnswer; };
        dialogs.customer = [](QWidget*, const Workshop::CompanyInfo& customer) {
            std::vector<Tqn::Property> edited = customer.properties;
            edited.at(0).value = Tqn::makeTextValue(QStringLiteral("Smith"));
            return std::optional<std::vector<Tqn::Property>>(edited);
        };
        frame->setDialogs(dialogs);
    }

    // An edit of the history: the currency stays, the rate doubles.
    void edit()
    {
        currencyAnswer = std::make_pair(frame->currentQuote().currency, 2.0);
        frame->on_actionEditCurrency_triggered();
    }
    void open(const QString& path)
    {
        QuoteData quote;
        quote.append(QuoteItem(custom("Sealing", 12.0)));
        ASSERT_TRUE(frame->openFile(path, QuoteModule::writeQuoteFile(quote, {}, {})));
    }
};

TEST_F(Frame, ANewQuoteIsUntitledWithTheAutomaticItemsAndNoUndo)
{
    frame->activate();
    EXPECT_EQ(frame->titleText(), QStringLiteral("Untitled"));
    EXPECT_FALSE(frame->action("actionUndo")->isEnabled());
    EXPECT_FALSE(frame->action("actionRedo")->isEnabled());
    EXPECT_EQ(names(frame->currentQuote()), std::vector<std::string> { "Delivery" });
    EXPECT_EQ(frame->windowTitle(), QStringLiteral("Quote"));
    // Entries left empty leave their actions off.
    EXPECT_FALSE(frame->action("actionAddItem")->isEnabled());
    EXPECT_TRUE(frame->action("actionEditCurrency")->isEnabled());
    EXPECT_FALSE(frame->action("actionPublish")->isVisible());
    EXPECT_TRUE(frame->settingsPages(nullptr).isEmpty());
}

TEST_F(Frame, EditUndoSaveRedoIsModifiedAgain)
{
    open(QStringLiteral("Jobs/kitchen/offer.dvq"));
    EXPECT_EQ(frame->titleText(), QStringLiteral("offer"));
    edit();
    EXPECT_EQ(frame->titleText(), QStringLiteral("offer*"));
    EXPECT_DOUBLE_EQ(frame->currentQuote().exchangeRate, 2.0);
    frame->on_actionUndo_triggered();
    EXPECT_EQ(frame->titleText(), QStringLiteral("offer"));
    answerSave(QStringLiteral("Jobs/kitchen/"), QStringLiteral("offer"));
    ASSERT_TRUE(frame->on_actionSave_triggered());
    EXPECT_FALSE(frame->isModified());
    frame->on_actionRedo_triggered();
    EXPECT_EQ(frame->titleText(), QStringLiteral("offer*"));
    EXPECT_DOUBLE_EQ(frame->currentQuote().exchangeRate, 2.0);
}

TEST_F(Frame, AnEditAfterUndoingPastTheSavedIndexNeverClearsTheMark)
{
    open(QStringLiteral("Jobs/kitchen/offer.dvq"));
    edit();
    edit();
    answerSave(QStringLiteral("Jobs/kitchen/"), QStringLiteral("offer"));
    ASSERT_TRUE(frame->on_actionSave_triggered());
    frame->on_actionUndo_triggered();
    frame->on_actionUndo_triggered();
    EXPECT_TRUE(frame->isModified());
    edit();
    frame->on_actionUndo_triggered();
    EXPECT_EQ(frame->history().currentIndex(), 0u);
    EXPECT_EQ(frame->titleText(), QStringLiteral("offer*"));
}

TEST_F(Frame, TheCustomerMarksTheQuoteModifiedOutsideTheHistory)
{
    open(QStringLiteral("Jobs/kitchen/offer.dvq"));
    frame->on_actionCustomerInfo_triggered();
    EXPECT_EQ(frame->customer().properties.at(0).value.text(), "Smith");
    EXPECT_EQ(frame->history().size(), 1u);
    EXPECT_EQ(frame->titleText(), QStringLiteral("offer*"));
    // Undo has nothing to take back, and the customer's change stays unsaved.
    frame->on_actionUndo_triggered();
    EXPECT_TRUE(frame->isModified());
}

TEST_F(Frame, CurrencyTwiceMultipliesTheRatesAndARateOfZeroIsRefused)
{
    frame->activate();
    currencyAnswer = std::make_pair(3, 2.0);
    frame->on_actionEditCurrency_triggered();
    currencyAnswer = std::make_pair(4, 3.0);
    frame->on_actionEditCurrency_triggered();
    EXPECT_DOUBLE_EQ(frame->currentQuote().exchangeRate, 6.0);
    EXPECT_EQ(frame->currentQuote().currency, 4);
    messages->answers = { QMessageBox::Ok };
    currencyAnswer = std::make_pair(5, 0.0);
    frame->on_actionEditCurrency_triggered();
    EXPECT_EQ(messages->texts, QStringList { QStringLiteral("The exchange rate must be greater than 0.") });
    EXPECT_DOUBLE_EQ(frame->currentQuote().exchangeRate, 6.0);
    EXPECT_EQ(frame->history().size(), 3u);
}

TEST_F(Frame, ADamagedQuoteAndAFailedImportKeepTheQuoteThere)
{
    open(QStringLiteral("Jobs/kitchen/offer.dvq"));
    edit();
    messages->answers = { QMessageBox::Ok, QMessageBox::Ok };
    EXPECT_FALSE(frame->openFile(QStringLiteral("Jobs/kitchen/bad.dvq"), QByteArray("not a quote")));
    EXPECT_FALSE(frame->importFile(QStringLiteral("Jobs/kitchen/notes.txt"), QByteArray("text")));
    ASSERT_EQ(messages->texts.size(), 2);
    // The sentence, and below it that the file is damaged (what the reader found is logged).
    EXPECT_EQ(messages->texts[0].toStdString(),
        QStringLiteral("Cannot open file '%1'.\nThe file is damaged or incomplete.")
            .arg(Workshop::toNativePath(QStringLiteral("Jobs/kitchen/bad.dvq")))
            .toStdString());
    EXPECT_EQ(messages->texts[1], QStringLiteral("The file type is not supported."));
    EXPECT_EQ(frame->path(), QStringLiteral("Jobs/kitchen/offer.dvq"));
    EXPECT_EQ(frame->history().size(), 2u);
    EXPECT_EQ(frame->titleText(), QStringLiteral("offer*"));
}

// What the user types as the save dialog comes up replaces the offered name; the project list
// stays unfiltered.
TEST_F(Frame, TextTypedInTheSaveDialogIsTheName)
{
    open(QStringLiteral("Jobs/kitchen/offer.dvq"));
    QString filter;
    whenModal<ExplorerModule::SaveFileDialog>([&](ExplorerModule::SaveFileDialog* dialog) {
        QWidget* focus = QApplication::focusWidget() ? QApplication::focusWidget() : dialog->focusWidget();
        if (focus != nullptr)
            QTest::keyClicks(focus, QStringLiteral("island"));
        filter = dialog->browser()->filterEdit()->text();
        dialog->accept();
        if (dialog->result() != QDialog::Accepted)
            dialog->reject();
    });
    ASSERT_TRUE(frame->on_actionSave_triggered());
    EXPECT_TRUE(filter.isEmpty()) << filter.toStdString();
    EXPECT_EQ(frame->path(), QStringLiteral("Jobs/kitchen/island.dvq"));
}

TEST_F(Frame, PublishingAnEmptyQuoteSaysSo)
{
    automatic.clear();
    frame->activate();
    messages->answers = { QMessageBox::Ok };
    frame->on_actionPublish_triggered();
    EXPECT_EQ(
        messages->texts, QStringList { QStringLiteral("Nothing to publish...\nAdd stuff or open an existing quote.") });
}

TEST_F(Frame, ANestingBecomesAQuoteSavedInItsProjectAndReadBack)
{
    Workshop::clearFileReaders();
    QuoteModule::registerQuoteFileReader();
    const QString nesting = QStringLiteral("Jobs/kitchen/island.dvnx");
    writeBytes(explorer.file(QStringLiteral("kitchen/island.dvnx")), nestingBytes());
    // Without a slab inventory the slab counts as gone from it.
    messages->answers = { QMessageBox::Ok };
    ASSERT_TRUE(frame->importFile(nesting, nestingBytes()));
    ASSERT_TRUE(processUntil([this] { return messages->texts.size() == 1; }));
    EXPECT_EQ(messages->texts[0],
        QStringLiteral("The following items in this quotation have been removed from the library.\nslab 70 (Slab)"));
    EXPECT_EQ(frame->titleText(), QStringLiteral("island*"));
    EXPECT_EQ(frame->path(), nesting);
    const std::vector<std::string> items = names(frame->currentQuote());
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items.back(), "Delivery");
    EXPECT_EQ(frame->currentQuote().items[0]->source, QuoteItem::InventorySlab);

    // The save dialog starts in the nesting's project and is handed the slab's 20 bytes.
    QString project;
    whenModal<ExplorerModule::SaveFileDialog>([&project](ExplorerModule::SaveFileDialog* dialog) {
        project = dialog->browser()->currentProject();
        dialog->nameEdit()->setText(QStringLiteral("island"));
        dialog->accept();
        if (dialog->result() != QDialog::Accepted)
            dialog->reject();
    });
    ASSERT_TRUE(frame->on_actionSave_triggered());
    EXPECT_EQ(project, QStringLiteral("Jobs/kitchen/"));
    EXPECT_EQ(frame->path(), QStringLiteral("Jobs/kitchen/island.dvq"));
    EXPECT_FALSE(frame->isModified());
    const QuoteModule::QuoteFileContents contents
        = QuoteModule::quoteFileContents(frame->currentQuote(), frame->customer(), frame->fileProperties());
    ASSERT_EQ(contents.slabIds.size(), 1u);
    EXPECT_EQ(contents.slabIds[0], idOf(7, 70).toByteArray());
    EXPECT_EQ(contents.slabIds[0].size(), 20);

    // The file as the explorer reads it, and opened again.
    const QString stored = explorer.file(QStringLiteral("kitchen/island.dvq"));
    const auto details = QuoteModule::readQuoteFileForExplorer(stored);
    ASSERT_TRUE(details.ok());
    EXPECT_EQ(details.value().slabIds, contents.slabIds);
    QuoteFrame second;
    second.setCustomItems({});
    second.setPriceSources([] { return std::unique_ptr<QuoteModule::PriceSource>(); });
    ASSERT_TRUE(second.openFile(frame->path(), readBytes(stored)));
    EXPECT_EQ(names(second.currentQuote()), items);
    EXPECT_EQ(second.titleText(), QStringLiteral("island"));
    Workshop::clearFileReaders();
}

TEST_F(Frame, AFileHandedOverOnTheFirstActivationIsCheckedOnce)
{
    // The shell activates the frame (a new quote), then imports: one check, of the nesting.
    writeBytes(explorer.file(QStringLiteral("kitchen/island.dvnx")), nestingBytes());
    messages->answers = { QMessageBox::Ok };
    frame->activate();
    ASSERT_TRUE(frame->importFile(QStringLiteral("Jobs/kitchen/island.dvnx"), nestingBytes()));
    ASSERT_TRUE(processUntil([this] { return messages->texts.size() == 1; }));
    QCoreApplication::processEvents();
    EXPECT_EQ(messages->texts.size(), 1);
}

// A drawing of two tabs, each with a piece cut from it as Draw cuts one (its contours, no
// material of its own); only the first tab's material was chosen.
QByteArray twoTabDrawing()
{
    DrawingModule::DrawingData d;
    for (const char* name : { "Kitchen", "Island" }) {
        auto sketch = std::make_shared<Tqn::Sketch>();
        sketch->addContour("outline", rectangle(0, 0, 1000, 600));
        DrawingModule::DrawingData::Drawing drawing;
        drawing.name = name;
        drawing.sketch = Tqn::CopyOnWrite<Tqn::Sketch>(sketch);
        d.addDrawing(DrawingModule::DrawingData::DrawingPtr(std::move(drawing)));
    }
    for (int i = 0; i < 2; ++i) {
        auto piece = std::make_shared<Tqn::Sketch>();
        piece->contours = d.drawings[static_cast<size_t>(i)]->sketch->contours;
        d.addProductionPiece(piece, "Piece", i);
    }
    auto granite = std::make_shared<Tqn::Material>();
    granite->id = idOf(1, 10);
    granite->name = "Granite";
    d.drawings[0].write().sketch.write().material = granite;
    return DrawingModule::writeDrawingDocument(d, {});
}

// Prices as the library gave them to what Draw and the field program store: a granite of 5 a
// piece and 20 per m², a sink of 80.
std::shared_ptr<Tqn::Material> granite()
{
    auto material = std::make_shared<Tqn::Material>();
    material->id = idOf(1, 10);
    material->name = "Granite";
    Tqn::Property unit;
    unit.fieldId = 101;
    unit.type = Tqn::PropertyType::Number;
    unit.value = Tqn::Value::fromDecimal(5.0);
    Tqn::Property area = unit;
    area.fieldId = 102;
    area.value = Tqn::Value::fromDecimal(0.00002);
    material->properties = { unit, area };
    return material;
}

Tqn::CutoutPtr sink()
{
    auto info = std::make_shared<Tqn::CutoutInfo>();
    info->id = idOf(3, 30);
    info->name = "Sink";
    Tqn::Property price;
    price.fieldId = 101;
    price.type = Tqn::PropertyType::Number;
    price.value = Tqn::Value::fromDecimal(80.0);
    info->properties = { price };
    auto cutout = std::make_shared<Tqn::Cutout>();
    cutout->info = info;
    cutout->contours->push_back(
        Tqn::SketchContour("sink", rectangle(0, 0, 400, 300), std::make_shared<Tqn::SketchContour::DisplayInfo>()));
    return cutout;
}

// A nesting of one slab sold at 0.0001 per mm² of what lies on it: a 1000 x 600 top on it, a
// vanity with a sink left beside every slab.
QByteArray nestingWithAPieceOnNoSlab()
{
    Tqn::Nesting n;
    Tqn::Slab s;
    s.id = idOf(7, 70);
    s.materialId = idOf(8, 80);
    s.name = "slab 70";
    s.contour = Tqn::SlabContour(rectangle(0, 0, 3000, 1500));
    s.workingArea = Tqn::SlabContour(rectangle(10, 10, 2990, 1490));
    Tqn::Property price;
    price.fieldId = Tqn::SlabField::kAreaPrice;
    price.type = Tqn::PropertyType::Number;
    price.value = Tqn::Value::fromDecimal(0.0001);
    s.properties = { price };
    n.addSlab(s);
    const auto file = std::make_shared<const Tqn::NestingInputFile>(Tqn::NestingInputFile { "top.tqnsketch" });
    auto operation = std::make_shared<Tqn::CuttingOperation>();
    operation->tool = Tqn::CuttingTool::mill(3);
    Tqn::Sketch top;
    top.addContour("outline", rectangle(0, 0, 1000, 600));
    Tqn::Sketch vanity;
    vanity.addContour("outline", rectangle(0, 0, 500, 600));
    vanity.cutouts.push_back(sink());
    for (const auto& [name, sketch] : { std::make_pair("Top", top), std::make_pair("Vanity", vanity) })
        n.addItem(file, std::make_shared<const Tqn::NestingItemShape>(name, sketch),
            std::make_shared<const Tqn::NestingCuttingArea>(sketch, 0.0, operation, Tqn::OperationLookup()));
    n.setItemTransformation(0, Tqn::Transformation2D::translation({ 100, 100 }));
    n.setItemTransformation(1, Tqn::Transformation2D::translation({ 0, -5000 }));
    auto bytes = NestingModule::writeNestingFile(n, {}, {}, {});
    EXPECT_TRUE(bytes.ok());
    return std::move(bytes).valueOr({});
}

// A drawing whose tab has its material chosen and a custom item, and no piece switched to Use.
QByteArray drawingWithACustomItemAndNoUsedPiece()
{
    DrawingModule::DrawingData d;
    auto sketch = std::make_shared<Tqn::Sketch>();
    sketch->addContour("outline", rectangle(0, 0, 1000, 600));
    sketch->material = granite();
    DrawingModule::DrawingData::Drawing drawing;
    drawing.name = "Kitchen";
    drawing.sketch = Tqn::CopyOnWrite<Tqn::Sketch>(sketch);
    d.addDrawing(DrawingModule::DrawingData::DrawingPtr(std::move(drawing)));
    auto piece = std::make_shared<Tqn::Sketch>();
    piece->contours = sketch->contours;
    d.addProductionPiece(piece, "Piece", 0).flags = 3;
    Tqn::CustomItem sealing = custom("Sealing", 12.0);
    sealing.id = idOf(4, 42);
    d.customItems.write().push_back(DrawingModule::DrawingData::CustomItemPtr(sealing));
    return DrawingModule::writeDrawingDocument(d, {});
}

// A measurement whose captured top is a chain left open at its last corner, beside a closed
// 500 x 600 island, both of granite.
QByteArray measurementWithAnOpenTop()
{
    TqnSD::MsrDataModel model(u"SN-1", 1700000000, false);
    auto top = std::make_shared<Tqn::Sketch>();
    const std::vector<Tqn::Point2D> pts { { 0, 0 }, { 1000, 0 }, { 1000, 600 }, { 0, 600 }, { 0, 5 } };
    top->addContour("outline", Tqn::CompositeCurve2D::polyline(pts, false));
    top->material = granite();
    model.archiveSketches().add(top, "Top");
    auto island = std::make_shared<Tqn::Sketch>();
    island->addContour("outline", rectangle(0, 0, 500, 600));
    island->material = top->material;
    model.archiveSketches().add(island, "Island");
    auto bytes = TqnSD::storeMsrDataModelToBytes(model);
    EXPECT_TRUE(bytes.ok());
    return std::move(bytes).valueOr({});
}

struct TakeInRow {
    const char* name;
    bool addFile; // else Process in, as the explorer and Nest's Send to Quote hand a file over
    const char* path;
    QByteArray (*bytes)();
    const char* note; // %1 the path as shown
    std::vector<std::string> items; // as Process in gives them; Add File puts Delivery first
    double total; // what is priced, Delivery's 50 among it
};

void PrintTo(const TakeInRow& row, std::ostream* os)
{
    *os << row.name;
}

class TakeIn : public Frame, public ::testing::WithParamInterface<TakeInRow> { };

// Whichever way a file comes in, what it calls for is added, the stone it leaves out is named,
// the total is what the rows price, and the quote saved and opened again still says so.
TEST_P(TakeIn, TheStoneLeftOutIsNamedAndStaysNamed)
{
    const TakeInRow& row = GetParam();
    const QString path = QString::fromLatin1(row.path);
    const QByteArray bytes = row.bytes();
    ASSERT_FALSE(bytes.isEmpty());
    for (int i = 0; i < 6; ++i)
        messages->answers.push_back(QMessageBox::Ok);
    std::vector<std::string> items = row.items;
    if (row.addFile) {
        QuoteFrame::Dialogs dialogs = frame->dialogs();
        dialogs.sourceFile = [path, bytes](QWidget*) {
            return std::optional<std::pair<Workshop::ExplorerPath, QByteArray>>(std::make_pair(path, bytes));
        };
        frame->setDialogs(dialogs);
        frame->activate();
        frame->on_actionAddSourceFile_triggered();
        items.insert(items.begin(), items.back());
        items.pop_back();
    }
    else {
        ASSERT_TRUE(frame->importFile(path, bytes));
    }
    const QString note = QString::fromLatin1(row.note).arg(Workshop::toNativePath(path));
    ASSERT_FALSE(messages->texts.isEmpty());
    EXPECT_EQ(messages->texts[0], note);
    EXPECT_EQ(names(frame->currentQuote()), items);
    const QuoteModule::QuoteSums sums = QuoteModule::quoteSums(frame->currentQuote());
    EXPECT_NEAR(sums.taxable + sums.exempt, row.total, 1e-9);

    answerSave(QStringLiteral("Jobs/kitchen/"), QStringLiteral("offer"));
    ASSERT_TRUE(frame->on_actionSave_triggered());
    const QByteArray saved = readBytes(explorer.file(QStringLiteral("kitchen/offer.dvq")));
    ASSERT_FALSE(saved.isEmpty());
    auto reopened = std::make_shared<Messages>();
    reopened->answers = { QMessageBox::Ok, QMessageBox::Ok, QMessageBox::Ok };
    QuoteFrame second;
    second.setMessageExec([reopened](QMessageBox& box) { return (*reopened)(box); });
    second.setCustomItems({});
    second.setPriceSources([] { return std::unique_ptr<QuoteModule::PriceSource>(); });
    ASSERT_TRUE(second.openFile(QStringLiteral("Jobs/kitchen/offer.dvq"), saved));
    ASSERT_FALSE(reopened->texts.isEmpty());
    EXPECT_EQ(reopened->texts[0], note);
    EXPECT_EQ(names(second.currentQuote()), items);
}

INSTANTIATE_TEST_SUITE_P(QuoteFrame, TakeIn,
    testing::Values(
        TakeInRow { "ProcessIn", false, "Jobs/kitchen/top.tqnsketch", twoTabDrawing,
            "The piece 'Piece 2' in '%1' has no material; it is not priced.", { "Granite", "Delivery" }, 50.0 },
        TakeInRow { "AddFile", true, "Jobs/kitchen/top.tqnsketch", twoTabDrawing,
            "The piece 'Piece 2' in '%1' has no material; it is not priced.", { "Granite", "Delivery" }, 50.0 },
        // 600,000 mm² of the top at 0.0001 on the slab and the vanity's sink at 80.
        TakeInRow { "NestingPieceOnNoSlabProcessIn", false, "Jobs/kitchen/kitchen.dvnx", nestingWithAPieceOnNoSlab,
            "The piece 'Vanity' in '%1' lies on no slab; its stone is not priced.", { "Sink", "slab 70", "Delivery" },
            60.0 + 80.0 + 50.0 },
        TakeInRow { "NestingPieceOnNoSlabAddFile", true, "Jobs/kitchen/kitchen.dvnx", nestingWithAPieceOnNoSlab,
            "The piece 'Vanity' in '%1' lies on no slab; its stone is not priced.", { "Sink", "slab 70", "Delivery" },
            60.0 + 80.0 + 50.0 },
        TakeInRow { "DrawingWithACustomItemButNoUsedPieceProcessIn", false, "Jobs/kitchen/top.tqnsketch",
            drawingWithACustomItemAndNoUsedPiece, "The drawing '%1' has no production pieces in use.",
            { "Sealing", "Delivery" }, 12.0 + 50.0 },
        TakeInRow { "DrawingWithACustomItemButNoUsedPieceAddFile", true, "Jobs/kitchen/top.tqnsketch",
            drawingWithACustomItemAndNoUsedPiece, "The drawing '%1' has no production pieces in use.",
            { "Sealing", "Delivery" }, 12.0 + 50.0 },
        // The island's 300,000 mm² at 0.00002 and the material's 5 a piece.
        TakeInRow { "MeasurementWithAnOpenCapturedSketchProcessIn", false, "Jobs/kitchen/site.tqn8",
            measurementWithAnOpenTop, "The piece 'Top' in '%1' has no closed outline; its stone is not priced.",
            { "Granite", "Delivery" }, 6.0 + 5.0 + 50.0 },
        TakeInRow { "MeasurementWithAnOpenCapturedSketchAddFile", true, "Jobs/kitchen/site.tqn8",
            measurementWithAnOpenTop, "The piece 'Top' in '%1' has no closed outline; its stone is not priced.",
            { "Granite", "Delivery" }, 6.0 + 5.0 + 50.0 }),
    [](const testing::TestParamInfo<TakeInRow>& row) { return std::string(row.param.name); });

struct LeaveRow {
    const char* name;
    QMessageBox::StandardButton answer;
    bool leaves;
};

class Leave : public Frame, public ::testing::WithParamInterface<LeaveRow> { };

TEST_P(Leave, TheSaveQuestionDecides)
{
    open(QStringLiteral("Jobs/kitchen/offer.dvq"));
    edit();
    messages->answers = { GetParam().answer };
    EXPECT_EQ(frame->deactivate(), GetParam().leaves);
    // Leaving or not, the edit is still there.
    EXPECT_TRUE(frame->isModified());
    EXPECT_EQ(messages->texts,
        QStringList { QStringLiteral("Would you like to save the changes you have made to \"offer\"?") });
    messages->texts.clear();
    messages->answers = { QMessageBox::No };
    frame->on_actionNew_triggered();
    EXPECT_EQ(frame->path(), QStringLiteral("Jobs/kitchen/"));
    EXPECT_EQ(frame->titleText(), QStringLiteral("Untitled"));
}

INSTANTIATE_TEST_SUITE_P(QuoteFrame, Leave,
    ::testing::Values(LeaveRow { "no", QMessageBox::No, true }, LeaveRow { "cancel", QMessageBox::Cancel, false }),
    [](const ::testing::TestParamInfo<LeaveRow>& row) { return std::string(row.param.name); });

TEST_F(Frame, RemovingTheSelectedItemsLeavesAnEmptyQuoteAndViewSlabsFollowsTheSlabs)
{
    frame->activate();
    EXPECT_FALSE(frame->action("actionViewInSlabInventory")->isEnabled());
    EXPECT_FALSE(frame->action("actionRemoveItem")->isEnabled());
    frame->tableFrame()->tableView()->selectRow(0);
    EXPECT_TRUE(frame->action("actionRemoveItem")->isEnabled());
    frame->on_actionRemoveItem_triggered();
    EXPECT_TRUE(frame->currentQuote().items.empty());
    EXPECT_FALSE(frame->action("actionRemoveItem")->isEnabled());
    // A summary row selects no item.
    frame->tableFrame()->tableView()->selectRow(0);
    EXPECT_EQ(frame->tableFrame()->selectedItemIndex(), -1);
    frame->on_actionUndo_triggered();
    EXPECT_EQ(frame->currentQuote().items.size(), 1u);
}

TEST_F(Frame, PublishingWithoutCustomerAsksFirstAndPublishesTheSavedFile)
{
    open(QStringLiteral("Jobs/kitchen/offer.dvq"));
    QStringList published;
    QObject::connect(frame.get(), &QuoteFrame::publish, [&published](const QString& path) { published << path; });
    messages->answers = { QMessageBox::Cancel, QMessageBox::Yes };
    frame->on_actionPublish_triggered();
    EXPECT_TRUE(published.isEmpty());
    frame->on_actionPublish_triggered();
    EXPECT_EQ(published, QStringList { QStringLiteral("Jobs/kitchen/offer.dvq") });
    EXPECT_EQ(messages->texts.value(0), QStringLiteral("You have not specified any customer info.\nContinue anyway?"));
    // With a customer there is no question.
    frame->on_actionCustomerInfo_triggered();
    answerSave(QStringLiteral("Jobs/kitchen/"), QStringLiteral("offer"));
    frame->on_actionPublish_triggered();
    EXPECT_EQ(messages->texts.size(), 2);
    EXPECT_EQ(published.size(), 2);
}

// ---- dialogs that outlive their quote

// What runs while a dialog is open: another quote comes in (the explorer opens one, the Nest
// module hands a nesting over), and the dialog is then answered.
enum class Opened { EditItem, Currency, Customer };

struct OutlivedRow {
    const char* name;
    Opened dialog;
};

class Outlived : public Frame, public ::testing::WithParamInterface<OutlivedRow> {
protected:
    QByteArray other()
    {
        QuoteData quote;
        quote.append(QuoteItem(custom("Template", 30.0)));
        quote.append(QuoteItem(custom("Sink", 80.0)));
        return QuoteModule::writeQuoteFile(quote, {}, {});
    }
};

TEST_P(Outlived, TheAnswerDoesNotReachTheQuoteThatCameInMeanwhile)
{
    QuoteData first;
    first.append(QuoteItem(custom("Sealing", 12.0)));
    first.append(QuoteItem(custom("Delivery", 50.0)));
    ASSERT_TRUE(frame->openFile(QStringLiteral("Jobs/kitchen/offer.dvq"), QuoteModule::writeQuoteFile(first, {}, {})));
    frame->tableFrame()->tableView()->selectRow(1);
    ASSERT_EQ(frame->tableFrame()->selectedItemIndex(), 1);

    const auto openOther = [this] { ASSERT_TRUE(frame->openFile(QStringLiteral("Jobs/kitchen/other.dvq"), other())); };
    QuoteFrame::Dialogs dialogs = frame->dialogs();
    dialogs.editItem = [&](QWidget*, const QuoteItem& item, double, int32_t, const QuoteItem::Pricing&,
                           const QuoteModule::PriceSourceFactory&) {
        QuoteItem edited = item;
        openOther();
        edited.name = "Edited";
        return std::optional<QuoteItem>(edited);
    };
    dialogs.currency = [&](QWidget*, int32_t currency) {
        openOther();
        return std::optional<std::pair<int32_t, double>>(std::make_pair(currency, 2.0));
    };
    dialogs.customer = [&](QWidget*, const Workshop::CompanyInfo& customer) {
        std::vector<Tqn::Property> edited = customer.properties;
        openOther();
        edited.at(0).value = Tqn::makeTextValue(QStringLiteral("Smith"));
        return std::optional<std::vector<Tqn::Property>>(edited);
    };
    frame->setDialogs(dialogs);
    switch (GetParam().dialog) {
    case Opened::EditItem:
        frame->on_actionEditItem_triggered();
        break;
    case Opened::Currency:
        frame->on_actionEditCurrency_triggered();
        break;
    case Opened::Customer:
        frame->on_actionCustomerInfo_triggered();
        break;
    }
    EXPECT_EQ(frame->path(), QStringLiteral("Jobs/kitchen/other.dvq"));
    EXPECT_EQ(names(frame->currentQuote()), (std::vector<std::string> { "Template", "Sink" }));
    EXPECT_DOUBLE_EQ(frame->currentQuote().exchangeRate, 1.0);
    EXPECT_FALSE(hasCustomerInfo(frame->customer()));
    EXPECT_EQ(frame->history().size(), 1u);
    EXPECT_FALSE(frame->isModified());
}

INSTANTIATE_TEST_SUITE_P(QuoteFrame, Outlived,
    ::testing::Values(OutlivedRow { "editItem", Opened::EditItem }, OutlivedRow { "currency", Opened::Currency },
        OutlivedRow { "customer", Opened::Customer }),
    [](const ::testing::TestParamInfo<OutlivedRow>& row) { return std::string(row.param.name); });

TEST_F(Frame, AnItemEditedMeanwhileIsNotOverwrittenByAnOlderEdit)
{
    QuoteData first;
    first.append(QuoteItem(custom("Sealing", 12.0)));
    ASSERT_TRUE(frame->openFile(QStringLiteral("Jobs/kitchen/offer.dvq"), QuoteModule::writeQuoteFile(first, {}, {})));
    frame->tableFrame()->tableView()->selectRow(0);
    QuoteFrame::Dialogs dialogs = frame->dialogs();
    // The currency changes while the item dialog is open: the item is the same object still,
    // and the edit applies on top of the new rate.
    dialogs.editItem = [this](QWidget*, const QuoteItem& item, double, int32_t, const QuoteItem::Pricing&,
                           const QuoteModule::PriceSourceFactory&) {
        edit();
        QuoteItem edited = item;
        edited.name = "Edited";
        return std::optional<QuoteItem>(edited);
    };
    frame->setDialogs(dialogs);
    frame->on_actionEditItem_triggered();
    EXPECT_EQ(names(frame->currentQuote()), std::vector<std::string> { "Edited" });
    EXPECT_DOUBLE_EQ(frame->currentQuote().exchangeRate, 2.0);
    EXPECT_EQ(frame->history().size(), 3u);
}

// ---- the edit dialog's prices

// A slab inventory that holds one slab at the given prices.
class OneSlab : public QuoteModule::PriceSource {
public:
    OneSlab(Tqn::LibraryId id, double price, double areaPrice)
        : m_id(id.toByteArray())
        , m_price(price)
        , m_areaPrice(areaPrice)
    {
    }
    bool hasTable(QuoteModule::PriceTable table) const override { return table == QuoteModule::PriceTable::Slabs; }
    QuoteModule::PriceField field(QuoteModule::PriceTable table, const QByteArray& id, int32_t fieldId) override
    {
        if (table != QuoteModule::PriceTable::Slabs || id != m_id)
            return {};
        QuoteModule::PriceField f;
        f.state = QuoteModule::PriceField::Stored;
        if (fieldId == Tqn::SlabField::kSlabPrice)
            f.value = Tqn::Value::fromDecimal(m_price);
        else if (fieldId == Tqn::SlabField::kAreaPrice)
            f.value = Tqn::Value::fromDecimal(m_areaPrice);
        else
            f.state = QuoteModule::PriceField::NoField;
        return f;
    }
    std::optional<SlabCounts> slabStatusCounts(const QByteArray& id) override
    {
        return id == m_id ? std::optional<SlabCounts>(SlabCounts { 1, 0, 0 }) : std::nullopt;
    }

private:
    QByteArray m_id;
    double m_price;
    double m_areaPrice;
};

// The slab inventory seen through the combined source, as the program makes it.
struct SlabSource : QuoteModule::CombinedPriceSource {
    OneSlab slabs;
    SlabSource(Tqn::LibraryId id, double price, double areaPrice)
        : QuoteModule::CombinedPriceSource(nullptr, &slabs)
        , slabs(id, price, areaPrice)
    {
    }
};

TEST_F(Frame, TheItemDialogSeesTheSlabInventorysPrices)
{
    const Tqn::LibraryId slabId = idOf(7, 70);
    frame->setPriceSources([slabId]() -> std::unique_ptr<QuoteModule::PriceSource> {
        return std::make_unique<SlabSource>(slabId, 900.0, 0.0002);
    });
    QuoteData quote;
    QuoteItem slab(QuoteItem::InventorySlab);
    slab.id = slabId;
    slab.name = "slab 70";
    slab.pricing.unitPrice = 700.0;
    slab.pricing.areaPrice = 0.0001;
    quote.append(slab);
    messages->answers = { QString::fromLatin1("Ignore") };
    ASSERT_TRUE(frame->openFile(QStringLiteral("Jobs/kitchen/offer.dvq"), QuoteModule::writeQuoteFile(quote, {}, {})));
    ASSERT_TRUE(processUntil([this] { return messages->texts.size() == 1; }));
    frame->tableFrame()->tableView()->selectRow(0);

    // The entry is handed the slab's present pricing and sources that look slabs up.
    std::optional<QuoteItem::Pricing> handed;
    std::optional<QuoteItem::Pricing> lookedUp;
    QuoteFrame::Dialogs dialogs = frame->dialogs();
    dialogs.editItem = [&](QWidget*, const QuoteItem& item, double, int32_t, const QuoteItem::Pricing& library,
                           const QuoteModule::PriceSourceFactory& prices) {
        handed = library;
        if (std::unique_ptr<QuoteModule::PriceSource> source = prices ? prices() : nullptr)
            lookedUp = QuoteModule::lookUpLibraryPricing(*source, item);
        return std::optional<QuoteItem>();
    };
    frame->setDialogs(dialogs);
    frame->on_actionEditItem_triggered();
    ASSERT_TRUE(handed && lookedUp);
    EXPECT_DOUBLE_EQ(handed->unitPrice.value_or(0.0), 900.0);
    EXPECT_DOUBLE_EQ(lookedUp->unitPrice.value_or(0.0), 900.0);
    EXPECT_DOUBLE_EQ(lookedUp->areaPrice.value_or(0.0), 0.0002);

    // The program's dialog shows the slab's price beside the item's.
    dialogs.editItem = QuoteModule::moduleDialogs().editItem;
    frame->setDialogs(dialogs);
    QString shown;
    whenModal<QuoteModule::EditQuoteItemDlg>([&shown](QuoteModule::EditQuoteItemDlg* dialog) {
        shown = dialog->libraryPriceEdit()->isHidden() ? QString() : dialog->libraryPriceEdit()->text();
        dialog->reject();
    });
    frame->on_actionEditItem_triggered();
    EXPECT_EQ(shown, QStringLiteral("900.00"));
    EXPECT_EQ(frame->history().size(), 1u);
}

// ---- the price check

std::string sqlite3(const std::filesystem::path& file, const std::string& statement)
{
    const TqnTest::CheckerResult r = TqnTest::runChecker({ "sqlite3", file.string(), statement });
    EXPECT_EQ(r.exitCode, 0) << statement << ": " << r.output;
    return r.output;
}

struct PriceRow {
    const char* name;
    const char* answer;
    bool updated;
    bool columnShown;
};

class PriceCheck : public Frame, public ::testing::WithParamInterface<PriceRow> {
protected:
    TqnTest::TempDir dir;
    std::filesystem::path file = dir.path() / "library.db";
    std::unique_ptr<LibraryModule::LibraryDatabase> db;
    Tqn::LibraryId material;

    void openLibrary()
    {
        db = std::make_unique<LibraryModule::LibraryDatabase>(QString::fromStdString(file.string()), 0);
    }

    // A quote priced as the library is now: the material and a cutout the library lost.
    QByteArray pricedQuote()
    {
        openLibrary();
        Tqn::RecordValues values;
        values.insert(QStringLiteral("_1"), QStringLiteral("Carrara"));
        values.insert(QStringLiteral("_101"), 40.0);
        values.insert(QStringLiteral("_102"), 0.00005);
        material = db->materials().insertItem(values);
        QuoteData quote;
        QuoteItem item(QuoteItem::Material);
        item.id = material;
        item.name = "Carrara";
        {
            QuoteModule::LibraryPriceSource source(*db);
            item.pricing = QuoteModule::lookUpLibraryPricing(source, item).value();
        }
        quote.append(item);
        QuoteItem gone(QuoteItem::Cutout);
        gone.id = idOf(3, 999);
        gone.name = "Sink";
        gone.pricing.unitPrice = 80.0;
        quote.append(gone);
        db.reset();
        return QuoteModule::writeQuoteFile(quote, {}, {});
    }
};

TEST_P(PriceCheck, RemovedItemsAreListedAndTheAnswerDecides)
{
    const QByteArray saved = pricedQuote();
    sqlite3(file, "UPDATE materials SET _101 = 55 WHERE _1 = 'Carrara'");
    openLibrary();
    frame->setPriceSources([this]() -> std::unique_ptr<QuoteModule::PriceSource> {
        return std::make_unique<QuoteModule::LibraryPriceSource>(*db);
    });
    messages->answers = { QMessageBox::Ok, QString::fromLatin1(GetParam().answer) };
    ASSERT_TRUE(frame->openFile(QStringLiteral("Jobs/kitchen/offer.dvq"), saved));
    ASSERT_TRUE(processUntil([this] { return messages->texts.size() == 2; }));
    EXPECT_TRUE(messages->texts[0].startsWith(
        QStringLiteral("The following items in this quotation have been removed from the library.\nSink (")));
    EXPECT_TRUE(messages->texts[1].startsWith(QStringLiteral("One or more items in this quotation have a price")));
    const double price = frame->currentQuote().items[0]->pricing.unitPrice.value();
    EXPECT_DOUBLE_EQ(price, GetParam().updated ? 55.0 : 40.0);
    EXPECT_EQ(frame->isModified(), GetParam().updated);
    EXPECT_EQ(frame->titleText().endsWith(QLatin1Char('*')), GetParam().updated);
    EXPECT_EQ(!frame->tableFrame()->tableView()->isColumnHidden(QuoteModule::QuoteTableModel::LibraryTotalColumn),
        GetParam().columnShown);
    if (GetParam().updated) {
        // One history step: Undo gives the old prices back.
        frame->on_actionUndo_triggered();
        EXPECT_DOUBLE_EQ(frame->currentQuote().items[0]->pricing.unitPrice.value(), 40.0);
        EXPECT_FALSE(frame->isModified());
    }
    db.reset();
}

INSTANTIATE_TEST_SUITE_P(QuoteFrame, PriceCheck,
    ::testing::Values(PriceRow { "updateAll", "Update all", true, false },
        PriceRow { "updateManually", "Update manually", false, true }, PriceRow { "ignore", "Ignore", false, false }),
    [](const ::testing::TestParamInfo<PriceRow>& row) { return std::string(row.param.name); });

// ---- every row that came from the library

class LibraryRows : public Frame {
protected:
    TqnTest::TempDir dir;
    std::filesystem::path file = dir.path() / "library.db";
    std::unique_ptr<LibraryModule::LibraryDatabase> db;

    void SetUp() override
    {
        Frame::SetUp();
        openLibrary();
        frame->setPriceSources([this]() -> std::unique_ptr<QuoteModule::PriceSource> {
            return db ? std::make_unique<QuoteModule::LibraryPriceSource>(*db) : nullptr;
        });
    }
    void TearDown() override { db.reset(); }
    void openLibrary()
    {
        db = std::make_unique<LibraryModule::LibraryDatabase>(QString::fromStdString(file.string()), 0);
    }
    Tqn::LibraryId insert(LibraryModule::LibraryTable& table, const char* name, double first, double second = -1.0)
    {
        Tqn::RecordValues values;
        values.insert(QStringLiteral("_1"), QString::fromUtf8(name));
        // The library's profiles have no unit price field.
        if (first >= 0.0)
            values.insert(QStringLiteral("_101"), first);
        if (second >= 0.0)
            values.insert(QStringLiteral("_102"), second);
        return table.insertItem(values);
    }
    void edit(const std::string& statement)
    {
        db.reset();
        sqlite3(file, statement);
        openLibrary();
    }
    const QuoteItem* named(const std::string& name) const
    {
        for (const auto& item : frame->currentQuote().items) {
            if (item->name == name)
                return item.get();
        }
        return nullptr;
    }
};

// A custom item from the library ("Montage vor Ort", carried by a drawing or picked in Add
// Item) raised there from 149.90 to 159.90: the opened quote marks it, shows the library's
// total, and Update all takes its price; one the library no longer holds is named as removed.
// Before, its own old price counted as the library's: never marked, never updated.
TEST_F(LibraryRows, ALibraryCustomItemIsMarkedAndUpdated)
{
    const Tqn::LibraryId fitting = insert(db->miscellaneous(), "Montage vor Ort", 149.90);
    const Tqn::LibraryId sealing = insert(db->miscellaneous(), "Silikonfuge", 30.0);
    // Picked in Add Item: the row keeps the library's id.
    std::vector<QuoteItem> offered;
    QuoteFrame::Dialogs dialogs = frame->dialogs();
    dialogs.newItem = [&offered](QWidget*, const std::vector<QuoteItem>& choices, double, int32_t) {
        offered = choices;
        return std::optional<QuoteItem>(choices.at(0));
    };
    frame->setDialogs(dialogs);
    frame->setCustomItems([this](bool automaticOnly) {
        return automaticOnly ? std::vector<Tqn::CustomItem> {} : db->customItems(false);
    });
    frame->activate();
    frame->on_actionAddItem_triggered();
    ASSERT_EQ(frame->currentQuote().items.size(), 1u);
    EXPECT_EQ(frame->currentQuote().items[0]->id, fitting);
    QuoteData quote = frame->currentQuote();
    QuoteItem second(QuoteItem::User);
    second.id = sealing;
    second.name = "Silikonfuge";
    second.pricing.unitPrice = 30.0;
    quote.append(second);
    const QByteArray saved = QuoteModule::writeQuoteFile(quote, {}, {});

    edit("UPDATE miscellaneous SET _101 = 159.90 WHERE _1 = 'Montage vor Ort'");
    edit("DELETE FROM miscellaneous WHERE _1 = 'Silikonfuge'");
    messages->answers = { QMessageBox::Ok, QString::fromLatin1("Update manually"), QMessageBox::Ok,
        QString::fromLatin1("Update all") };
    ASSERT_TRUE(frame->openFile(QStringLiteral("Jobs/kitchen/offer.dvq"), saved));
    ASSERT_TRUE(processUntil([this] { return messages->texts.size() == 2; }));
    EXPECT_TRUE(messages->texts[0].startsWith(
        QStringLiteral("The following items in this quotation have been removed from the library.\nSilikonfuge (")));
    EXPECT_TRUE(messages->texts[1].startsWith(QStringLiteral("One or more items in this quotation have a price")));
    const QuoteModule::QuoteTableModel* model = frame->tableFrame()->model();
    EXPECT_EQ(model->data(model->index(0, QuoteModule::QuoteTableModel::RemarksColumn)).toString(),
        QStringLiteral("Different library price!"));
    EXPECT_EQ(model->data(model->index(0, QuoteModule::QuoteTableModel::LibraryTotalColumn)).toString(),
        QStringLiteral("159.90"));
    EXPECT_EQ(model->data(model->index(1, QuoteModule::QuoteTableModel::RemarksColumn)).toString(),
        QStringLiteral("Not in library!"));
    EXPECT_FALSE(frame->tableFrame()->tableView()->isColumnHidden(QuoteModule::QuoteTableModel::LibraryTotalColumn));

    ASSERT_TRUE(frame->openFile(QStringLiteral("Jobs/kitchen/offer.dvq"), saved));
    ASSERT_TRUE(processUntil([this] { return messages->texts.size() == 4; }));
    EXPECT_DOUBLE_EQ(named("Montage vor Ort")->pricing.unitPrice.value_or(0.0), 159.90);
    EXPECT_EQ(frame->titleText(), QStringLiteral("offer*"));
}

// A drawing saved with last month's granite (289.90 per m²) and profile prices, the library at
// 309.90 and its profile raised: Add File asks at once, and Update all prices the library's.
// Before, the question came only after Save and open.
TEST_F(LibraryRows, AddFileOffersTheLibrarysPricesAtOnce)
{
    const Tqn::LibraryId stone = insert(db->materials(), "Granit", 0.0, 0.0003099);
    ASSERT_NE(stone.item, 0);
    const Tqn::LibraryId edge = insert(db->profiles(), "Facette", -1.0, 0.03);
    ASSERT_NE(edge.item, 0);
    DrawingModule::DrawingData d;
    auto piece = std::make_shared<Tqn::Sketch>();
    auto info = std::make_shared<Tqn::SketchContour::DisplayInfo>();
    auto profile = std::make_shared<Tqn::Profile>();
    profile->id = edge;
    profile->name = "Facette";
    Tqn::Property lengthPrice;
    lengthPrice.fieldId = 102;
    lengthPrice.type = Tqn::PropertyType::Number;
    lengthPrice.value = Tqn::Value::fromDecimal(0.025);
    profile->properties = { lengthPrice };
    info->profile = profile;
    piece->contours.push_back(std::make_shared<Tqn::SketchContour>("outline", rectangle(0, 0, 2000, 600), info));
    auto material = granite();
    material->id = stone;
    material->name = "Granit";
    material->properties[0].value = Tqn::Value::fromDecimal(0.0);
    material->properties[1].value = Tqn::Value::fromDecimal(0.0002899);
    piece->material = material;
    d.addProductionPiece(piece, "Top", -1);
    const QByteArray drawing = DrawingModule::writeDrawingDocument(d, {});

    automatic.clear();
    QuoteFrame::Dialogs dialogs = frame->dialogs();
    dialogs.sourceFile = [drawing](QWidget*) {
        return std::optional<std::pair<Workshop::ExplorerPath, QByteArray>>(
            std::make_pair(QStringLiteral("Jobs/kitchen/top.tqnsketch"), drawing));
    };
    frame->setDialogs(dialogs);
    frame->activate();
    QCoreApplication::processEvents();
    messages->answers = { QString::fromLatin1("Update all") };
    frame->on_actionAddSourceFile_triggered();
    ASSERT_TRUE(processUntil([this] { return messages->texts.size() == 1; }))
        << messages->texts.join(u'|').toStdString();
    EXPECT_TRUE(messages->texts[0].startsWith(QStringLiteral("One or more items in this quotation have a price")));
    EXPECT_DOUBLE_EQ(named("Granit")->pricing.areaPrice.value_or(0.0), 0.0003099);
    EXPECT_DOUBLE_EQ(named("Facette")->pricing.lengthPrice.value_or(0.0), 0.03);
    // 1.2 m² at 309.90 and 5.2 m at 30.00.
    const QuoteModule::QuoteTableModel* model = frame->tableFrame()->model();
    EXPECT_EQ(
        model->data(model->index(0, QuoteModule::QuoteTableModel::TotalColumn)).toString(), QStringLiteral("371.88"));
    EXPECT_EQ(
        model->data(model->index(1, QuoteModule::QuoteTableModel::TotalColumn)).toString(), QStringLiteral("156.00"));
}

// A material renamed in the library: Update all gives the row its new name with its price.
TEST_F(LibraryRows, UpdateAllGivesTheRowTheLibrarysNewName)
{
    const Tqn::LibraryId stone = insert(db->materials(), "Nero Assoluto", 5.0, 0.0002);
    QuoteData quote;
    QuoteItem item(QuoteItem::Material);
    item.id = stone;
    item.name = "Nero Assoluto";
    item.pricing.unitPrice = 5.0;
    item.pricing.areaPrice = 0.0002;
    quote.append(item);
    const QByteArray saved = QuoteModule::writeQuoteFile(quote, {}, {});
    edit("UPDATE materials SET _1 = 'Nero Assoluto Zimbabwe', _102 = 0.00025 WHERE _1 = 'Nero Assoluto'");
    messages->answers = { QString::fromLatin1("Update all") };
    ASSERT_TRUE(frame->openFile(QStringLiteral("Jobs/kitchen/offer.dvq"), saved));
    ASSERT_TRUE(processUntil([this] { return messages->texts.size() == 1; }));
    EXPECT_EQ(frame->currentQuote().items[0]->name, "Nero Assoluto Zimbabwe");
    EXPECT_DOUBLE_EQ(frame->currentQuote().items[0]->pricing.areaPrice.value_or(0.0), 0.00025);
}

// A material renamed in the library, its prices as they were: the opened quote offers the
// update, marks the row, and Update all gives it the new name. Before, nothing was said.
TEST_F(LibraryRows, ARenameAloneIsOffered)
{
    const Tqn::LibraryId stone = insert(db->materials(), "Nero Assoluto", 5.0, 0.0002);
    QuoteData quote;
    QuoteItem item(QuoteItem::Material);
    item.id = stone;
    item.name = "Nero Assoluto";
    item.pricing.unitPrice = 5.0;
    item.pricing.areaPrice = 0.0002;
    item.areaData->type = QuoteItem::ShapeArea;
    item.areaData->shapeArea = 1.2e6;
    quote.append(item);
    const QByteArray saved = QuoteModule::writeQuoteFile(quote, {}, {});
    edit("UPDATE materials SET _1 = 'Nero Assoluto Zimbabwe' WHERE _1 = 'Nero Assoluto'");
    messages->answers = { QString::fromLatin1("Update manually") };
    ASSERT_TRUE(frame->openFile(QStringLiteral("Jobs/kitchen/offer.dvq"), saved));
    ASSERT_TRUE(processUntil([this] { return messages->texts.size() == 1; }));
    EXPECT_TRUE(messages->texts[0].startsWith(
        QStringLiteral("One or more items in this quotation have a price or a name that differs from the current "
                       "library.")));
    const QuoteModule::QuoteTableModel* model = frame->tableFrame()->model();
    EXPECT_EQ(model->data(model->index(0, QuoteModule::QuoteTableModel::RemarksColumn)).toString(),
        QStringLiteral("Different library name!"));
    EXPECT_EQ(frame->currentQuote().items[0]->name, "Nero Assoluto");

    messages->answers = { QString::fromLatin1("Update all") };
    ASSERT_TRUE(frame->openFile(QStringLiteral("Jobs/kitchen/offer.dvq"), saved));
    ASSERT_TRUE(processUntil([this] { return messages->texts.size() == 2; }));
    EXPECT_EQ(frame->currentQuote().items[0]->name, "Nero Assoluto Zimbabwe");
    EXPECT_DOUBLE_EQ(frame->currentQuote().items[0]->pricing.areaPrice.value_or(0.0), 0.0002);
    EXPECT_EQ(frame->titleText(), QStringLiteral("offer*"));
}

// ---- the quote's own tax

struct TaxRow {
    const char* name;
    QMessageBox::StandardButton answer;
    const char* taxes; // the label and the TOTAL the table shows after the answer
    const char* total;
    bool modified;
};

class QuoteTax : public Frame, public ::testing::WithParamInterface<TaxRow> {
protected:
    void SetUp() override
    {
        Frame::SetUp();
        QuoteModule::QuoteSettings().remove(QString());
    }
    void TearDown() override { QuoteModule::QuoteSettings().remove(QString()); }

    QString summaryText(int code, int column)
    {
        const QuoteModule::QuoteTableModel* model = frame->tableFrame()->model();
        for (int row = 0; row < model->rowCount(); ++row) {
            if (model->rowCode(row) == code)
                return model->data(model->index(row, column)).toString();
        }
        return QString();
    }
};

// A quote saved at 19 % and opened where the setting says 20 %: it is shown at its own 19 %,
// and says so and offers the 20 %; Yes takes it (a change, with its "*"), No keeps the quote as
// it was saved. Before, the quote took each PC's setting unsaid.
TEST_P(QuoteTax, AQuoteKeepsItsTaxAndIsOfferedTheSettings)
{
    QuoteModule::QuoteSettings().setValue(QStringLiteral("Tax"), 19.0);
    automatic.clear();
    frame->activate();
    ASSERT_TRUE(processUntil([this] { return frame->tableFrame()->model() != nullptr; }));
    QuoteData quote = frame->currentQuote();
    ASSERT_EQ(quote.taxRate, 19.0);
    QuoteItem typed(QuoteItem::User);
    typed.name = "Worktop";
    typed.pricing.unitPrice = 1000.0;
    quote.append(typed);
    const QByteArray saved = QuoteModule::writeQuoteFile(quote, {}, {});

    QuoteModule::QuoteSettings().setValue(QStringLiteral("Tax"), 20.0);
    messages->answers = { GetParam().answer };
    ASSERT_TRUE(frame->openFile(QStringLiteral("Jobs/kitchen/offer.dvq"), saved));
    // Shown at its own tax before anything is asked.
    EXPECT_EQ(summaryText(QuoteModule::QuoteTableModel::kTaxesRow, QuoteModule::QuoteTableModel::NameColumn),
        QStringLiteral("Taxes at 19%"));
    ASSERT_TRUE(processUntil([this] { return messages->texts.size() == 1; }));
    EXPECT_EQ(messages->texts[0],
        QStringLiteral("This quotation was made with taxes at 19%; the settings now say 20%.\n\nClick 'Yes' to use "
                       "20% for this quotation, 'No' to keep 19%."));
    EXPECT_EQ(summaryText(QuoteModule::QuoteTableModel::kTaxesRow, QuoteModule::QuoteTableModel::NameColumn),
        QString::fromLatin1(GetParam().taxes));
    EXPECT_EQ(summaryText(QuoteModule::QuoteTableModel::kTotalRow, QuoteModule::QuoteTableModel::TotalColumn),
        QString::fromLatin1(GetParam().total));
    EXPECT_EQ(frame->isModified(), GetParam().modified);
    EXPECT_EQ(frame->titleText(), GetParam().modified ? QStringLiteral("offer*") : QStringLiteral("offer"));
    // The setting changed meanwhile changes nothing on screen.
    QuoteModule::QuoteSettings().setValue(QStringLiteral("Tax"), 7.0);
    frame->activate();
    EXPECT_EQ(summaryText(QuoteModule::QuoteTableModel::kTotalRow, QuoteModule::QuoteTableModel::TotalColumn),
        QString::fromLatin1(GetParam().total));
    if (GetParam().modified) {
        frame->on_actionUndo_triggered();
        EXPECT_EQ(frame->currentQuote().taxRate, 19.0);
    }
}

INSTANTIATE_TEST_SUITE_P(QuoteFrame, QuoteTax,
    ::testing::Values(TaxRow { "yesTakesTheSettings", QMessageBox::Yes, "Taxes at 20%", "1200.00", true },
        TaxRow { "noKeepsItsOwn", QMessageBox::No, "Taxes at 19%", "1190.00", false }),
    [](const ::testing::TestParamInfo<TaxRow>& row) { return std::string(row.param.name); });

// A quote open while the tax setting changes (the settings dialog closed on the page, or the
// user coming back to it): the page shown again offers the new rate as an opened quote is
// offered it, once for each new setting; Yes takes it as an undoable change. Before, the
// open quote kept the old rate without a word.
TEST_F(QuoteTax, AnOpenQuoteIsOfferedAChangedSettingWhenShownAgain)
{
    automatic.clear();
    frame->activate();
    ASSERT_TRUE(processUntil([this] { return frame->tableFrame()->model() != nullptr; }));
    QuoteData quote = frame->currentQuote();
    ASSERT_EQ(quote.taxRate, 21.0);
    QuoteItem typed(QuoteItem::User);
    typed.name = "Worktop";
    typed.pricing.unitPrice = 1000.0;
    quote.append(typed);
    ASSERT_TRUE(frame->openFile(QStringLiteral("Jobs/kitchen/offer.dvq"), QuoteModule::writeQuoteFile(quote, {}, {})));
    QCoreApplication::processEvents();
    ASSERT_TRUE(messages->texts.isEmpty());

    QuoteModule::QuoteSettings().setValue(QStringLiteral("Tax"), 19.0);
    messages->answers = { QMessageBox::Yes };
    frame->activate();
    ASSERT_TRUE(processUntil([this] { return messages->texts.size() == 1; }));
    EXPECT_EQ(messages->texts[0],
        QStringLiteral("This quotation was made with taxes at 21%; the settings now say 19%.\n\nClick 'Yes' to use "
                       "19% for this quotation, 'No' to keep 21%."));
    EXPECT_EQ(summaryText(QuoteModule::QuoteTableModel::kTaxesRow, QuoteModule::QuoteTableModel::NameColumn),
        QStringLiteral("Taxes at 19%"));
    EXPECT_EQ(summaryText(QuoteModule::QuoteTableModel::kTotalRow, QuoteModule::QuoteTableModel::TotalColumn),
        QStringLiteral("1190.00"));
    EXPECT_EQ(frame->titleText(), QStringLiteral("offer*"));
    // Shown again at the same setting, nothing more is asked.
    frame->activate();
    QCoreApplication::processEvents();
    EXPECT_EQ(messages->texts.size(), 1);
    frame->on_actionUndo_triggered();
    EXPECT_EQ(frame->currentQuote().taxRate, 21.0);
    EXPECT_EQ(summaryText(QuoteModule::QuoteTableModel::kTotalRow, QuoteModule::QuoteTableModel::TotalColumn),
        QStringLiteral("1210.00"));
}

// A quote saved before quotes kept their tax takes the setting once, without a question, and
// keeps it: a change of the setting afterwards is offered as to any open quote and, declined,
// does not reach it, and its next save holds it.
TEST_F(QuoteTax, AnOlderQuoteTakesTheSettingOnceAndKeepsIt)
{
    QuoteModule::QuoteSettings().setValue(QStringLiteral("Tax"), 19.0);
    QuoteData older;
    QuoteItem typed(QuoteItem::User);
    typed.name = "Worktop";
    typed.pricing.unitPrice = 1000.0;
    older.append(typed);
    ASSERT_FALSE(older.taxRate);
    ASSERT_TRUE(frame->openFile(QStringLiteral("Jobs/kitchen/offer.dvq"), QuoteModule::writeQuoteFile(older, {}, {})));
    QCoreApplication::processEvents();
    EXPECT_TRUE(messages->texts.isEmpty());
    EXPECT_EQ(frame->currentQuote().taxRate, 19.0);
    EXPECT_FALSE(frame->isModified());
    QuoteModule::QuoteSettings().setValue(QStringLiteral("Tax"), 20.0);
    messages->answers = { QMessageBox::No };
    frame->activate();
    ASSERT_TRUE(processUntil([this] { return messages->texts.size() == 1; }));
    EXPECT_EQ(messages->texts[0],
        QStringLiteral("This quotation was made with taxes at 19%; the settings now say 20%.\n\nClick 'Yes' to use "
                       "20% for this quotation, 'No' to keep 19%."));
    EXPECT_EQ(summaryText(QuoteModule::QuoteTableModel::kTotalRow, QuoteModule::QuoteTableModel::TotalColumn),
        QStringLiteral("1190.00"));
    answerSave(QStringLiteral("Jobs/kitchen/"), QStringLiteral("offer"));
    ASSERT_TRUE(frame->on_actionSave_triggered());
    QuoteData back;
    ASSERT_TRUE(QuoteModule::readQuoteFile(
        readBytes(explorer.file(QStringLiteral("kitchen/offer.dvq"))), &back, nullptr, nullptr));
    EXPECT_EQ(back.taxRate, 19.0);
}

// A quote saved before quotes kept their tax, published as it lies in its folder, is priced as
// the frame shows it: the frame takes the setting as it opens the quote, the publisher reads
// the file as it is and takes the same setting for it, in the table its PDF prints and in the
// XML's tax.
TEST_F(QuoteTax, AnOlderQuotePublishedAgreesWithTheFrame)
{
    QuoteModule::QuoteSettings().setValue(QStringLiteral("Tax"), 19.0);
    QuoteData older;
    QuoteItem typed(QuoteItem::User);
    typed.name = "Worktop";
    typed.pricing.unitPrice = 1000.0;
    older.append(typed);
    const QByteArray bytes = QuoteModule::writeQuoteFile(older, {}, {});
    ASSERT_TRUE(frame->openFile(QStringLiteral("Jobs/kitchen/offer.dvq"), bytes));
    frame->activate();
    const QString taxes
        = summaryText(QuoteModule::QuoteTableModel::kTaxesRow, QuoteModule::QuoteTableModel::NameColumn);
    const QString total
        = summaryText(QuoteModule::QuoteTableModel::kTotalRow, QuoteModule::QuoteTableModel::TotalColumn);
    EXPECT_EQ(taxes, QStringLiteral("Taxes at 19%"));
    EXPECT_EQ(total, QStringLiteral("1190.00"));

    QuoteData published;
    ASSERT_TRUE(QuoteModule::readQuoteFile(bytes, &published, nullptr, nullptr));
    ASSERT_FALSE(published.taxRate);
    QuoteModule::QuoteTableModel printed(&published, QFont(), nullptr);
    const auto printedText = [&printed](int code, int column) {
        for (int row = 0; row < printed.rowCount(); ++row) {
            if (printed.rowCode(row) == code)
                return printed.data(printed.index(row, column)).toString();
        }
        return QString();
    };
    EXPECT_EQ(printedText(QuoteModule::QuoteTableModel::kTaxesRow, QuoteModule::QuoteTableModel::NameColumn), taxes);
    EXPECT_EQ(printedText(QuoteModule::QuoteTableModel::kTotalRow, QuoteModule::QuoteTableModel::TotalColumn), total);
    TqnTest::TempDir dir;
    const QString xml = QString::fromStdString((dir.path() / "offer.xml").string());
    ASSERT_EQ(QuoteModule::generateXml(published, xml), QString());
    EXPECT_EQ(
        TqnTest::runChecker({ "xmllint", "--xpath", "string(/Quote/Item/@TaxRate)", "-" }, readBytes(xml).toStdString())
            .output,
        "19\n");
}

// ---- notes that no longer hold

// The notes of what a file left unpriced come again at every open, with the offer to remove
// them once the stone is priced by hand: removed, they are gone from the quote (a change that
// Undo takes back) and from its file. Before, nothing could remove them.
TEST_F(Frame, NotesSaidAtOpenCanBeRemoved)
{
    QuoteData quote;
    quote.append(QuoteItem(custom("Sealing", 12.0)));
    quote.notes = { QStringLiteral("The piece 'Vanity' in 'Jobs\\kitchen\\top.tqnsketch' has no material; it is not "
                                   "priced.") };
    messages->answers = { QString::fromLatin1("Remove these notes") };
    ASSERT_TRUE(frame->openFile(QStringLiteral("Jobs/kitchen/offer.dvq"), QuoteModule::writeQuoteFile(quote, {}, {})));
    ASSERT_EQ(messages->texts, quote.notes);
    EXPECT_TRUE(frame->currentQuote().notes.isEmpty());
    EXPECT_EQ(frame->titleText(), QStringLiteral("offer*"));
    frame->on_actionUndo_triggered();
    EXPECT_EQ(frame->currentQuote().notes, quote.notes);
    frame->on_actionRedo_triggered();
    answerSave(QStringLiteral("Jobs/kitchen/"), QStringLiteral("offer"));
    ASSERT_TRUE(frame->on_actionSave_triggered());
    // Opened again: nothing to say.
    messages->texts.clear();
    ASSERT_TRUE(frame->openFile(
        QStringLiteral("Jobs/kitchen/offer.dvq"), readBytes(explorer.file(QStringLiteral("kitchen/offer.dvq")))));
    QCoreApplication::processEvents();
    EXPECT_TRUE(messages->texts.isEmpty()) << messages->texts.join(u'|').toStdString();
    // OK keeps them.
    messages->answers = { QMessageBox::Ok };
    ASSERT_TRUE(frame->openFile(QStringLiteral("Jobs/kitchen/offer.dvq"), QuoteModule::writeQuoteFile(quote, {}, {})));
    EXPECT_EQ(frame->currentQuote().notes, quote.notes);
    EXPECT_FALSE(frame->isModified());
}

// ---- a drawing taken in again

// A top of 2000 x 600 with a sink and an edge profile all round, in granite as the drawing's
// material; the sink and profile priced as Draw stored them.
QByteArray topDrawing(double length, double areaPrice = 0.00002)
{
    DrawingModule::DrawingData d;
    auto piece = std::make_shared<Tqn::Sketch>();
    auto info = std::make_shared<Tqn::SketchContour::DisplayInfo>();
    auto profile = std::make_shared<Tqn::Profile>();
    profile->id = idOf(2, 20);
    profile->name = "Facette";
    Tqn::Property price;
    price.fieldId = 102;
    price.type = Tqn::PropertyType::Number;
    price.value = Tqn::Value::fromDecimal(0.025);
    profile->properties = { price };
    info->profile = profile;
    piece->contours.push_back(std::make_shared<Tqn::SketchContour>("outline", rectangle(0, 0, length, 600), info));
    piece->cutouts.push_back(sink());
    auto material = granite();
    material->properties[1].value = Tqn::Value::fromDecimal(areaPrice);
    piece->material = material;
    d.addProductionPiece(piece, "Top", -1);
    return DrawingModule::writeDrawingDocument(d, {});
}

struct RetakeRow {
    const char* name;
    QMessageBox::StandardButton answer;
    double profileLength; // after the second take-in
    int sinks;
    size_t historySteps;
};

class Retake : public Frame, public ::testing::WithParamInterface<RetakeRow> { };

// A quote of two drawings; the left one changed in Draw (1925 long now) and taken in again with
// Add File: the quote asks whether to replace what came from it. Yes replaces exactly its
// stone, edges and sink and leaves the right drawing's and the typed row as they were; No adds
// it once more, as before the question; Cancel leaves the quote as it is.
TEST_P(Retake, ADrawingTheQuoteHoldsIsReplacedOrAddedAsTheUserSays)
{
    const RetakeRow& row = GetParam();
    automatic = { custom("Templating", 90.0) };
    std::pair<QString, QByteArray> chosen;
    QuoteFrame::Dialogs dialogs = frame->dialogs();
    dialogs.sourceFile
        = [&chosen](QWidget*) { return std::optional<std::pair<Workshop::ExplorerPath, QByteArray>>(chosen); };
    frame->setDialogs(dialogs);
    frame->activate();
    for (int i = 0; i < 8; ++i)
        messages->answers.push_back(QMessageBox::Ok);
    const QString left = QStringLiteral("Jobs/kitchen/left.tqnsketch");
    chosen = { left, topDrawing(2000) };
    frame->on_actionAddSourceFile_triggered();
    chosen = { QStringLiteral("Jobs/kitchen/right.tqnsketch"), topDrawing(1000) };
    frame->on_actionAddSourceFile_triggered();
    ASSERT_TRUE(processUntil([this] { return !frame->currentQuote().items.empty(); }));
    QCoreApplication::processEvents();
    const QuoteData before = frame->currentQuote();
    const size_t steps = frame->history().size();

    messages->texts.clear();
    messages->answers = { row.answer, QMessageBox::Ok, QMessageBox::Ok };
    chosen = { left, topDrawing(1925) };
    frame->on_actionAddSourceFile_triggered();
    ASSERT_FALSE(messages->texts.isEmpty());
    EXPECT_EQ(messages->texts[0],
        QStringLiteral("This quotation already holds items from '%1'.\n\nClick 'Yes' to replace what came from it "
                       "with what it holds now; the items of other files and the items typed in stay as they "
                       "are.\nClick 'No' to add its items once more.")
            .arg(Workshop::toNativePath(left)));
    const QuoteData& after = frame->currentQuote();
    EXPECT_EQ(frame->history().size(), steps + row.historySteps);
    const auto rowOf = [&after](QuoteItem::Source source) -> const QuoteItem* {
        for (const auto& item : after.items) {
            if (item->source == source)
                return item.get();
        }
        return nullptr;
    };
    ASSERT_NE(rowOf(QuoteItem::Profile), nullptr);
    EXPECT_NEAR(*rowOf(QuoteItem::Profile)->length, row.profileLength, 1e-6);
    ASSERT_NE(rowOf(QuoteItem::Cutout), nullptr);
    EXPECT_EQ(rowOf(QuoteItem::Cutout)->quantity, row.sinks);
    EXPECT_TRUE(after.items[0].sameObject(before.items[0])) << "the row typed in";
    if (row.answer == QMessageBox::Yes) {
        // As a quote of the two drawings as they are now, by hand: 1925 x 600 and 1000 x 600 of
        // granite at 20 per m², 5 a piece, two sinks at 80, the edges at 25 per m.
        const double stone = (1925.0 * 600 + 1000.0 * 600) * 0.00002 + 5.0;
        const double edges = (2 * (1925.0 + 600) + 2 * (1000.0 + 600)) * 0.025;
        double sum = 0.0;
        for (const auto& item : after.items)
            sum += item->total();
        EXPECT_NEAR(sum, 90.0 + stone + edges + 2 * 80.0, 1e-9);
    }
}

INSTANTIATE_TEST_SUITE_P(QuoteFrame, Retake,
    ::testing::Values(RetakeRow { "yesReplaces", QMessageBox::Yes, 2 * (1925.0 + 600) + 2 * (1000.0 + 600), 2, 1 },
        RetakeRow { "noAdds", QMessageBox::No, 2 * (2000.0 + 600) + 2 * (1000.0 + 600) + 2 * (1925.0 + 600), 3, 1 },
        RetakeRow { "cancelLeavesIt", QMessageBox::Cancel, 2 * (2000.0 + 600) + 2 * (1000.0 + 600), 2, 0 }),
    [](const ::testing::TestParamInfo<RetakeRow>& row) { return std::string(row.param.name); });

// The left drawing of two, its pieces deleted in Draw, taken in again with Yes: its stone,
// edges and sink go, the right drawing's stay, and the reason is said in the notes' box, one
// step that Undo takes back. Before, a critical box said it held nothing and the old rows
// stayed priced.
TEST_F(Frame, ADrawingWhosePiecesWereDeletedTakesItsRowsOut)
{
    automatic.clear();
    std::pair<QString, QByteArray> chosen;
    QuoteFrame::Dialogs dialogs = frame->dialogs();
    dialogs.sourceFile
        = [&chosen](QWidget*) { return std::optional<std::pair<Workshop::ExplorerPath, QByteArray>>(chosen); };
    frame->setDialogs(dialogs);
    frame->activate();
    // The rows are not in the test's library: each take-in's check names them.
    for (int i = 0; i < 8; ++i)
        messages->answers.push_back(QMessageBox::Ok);
    const QString left = QStringLiteral("Jobs/kitchen/left.tqnsketch");
    chosen = { left, topDrawing(2000) };
    frame->on_actionAddSourceFile_triggered();
    chosen = { QStringLiteral("Jobs/kitchen/right.tqnsketch"), topDrawing(1000) };
    frame->on_actionAddSourceFile_triggered();
    QCoreApplication::processEvents();
    ASSERT_EQ(frame->currentQuote().items.size(), 3u);
    const QuoteData before = frame->currentQuote();
    const size_t steps = frame->history().size();

    messages->texts.clear();
    messages->answers = { QMessageBox::Yes, QMessageBox::Ok, QMessageBox::Ok };
    chosen = { left, DrawingModule::writeDrawingDocument(DrawingModule::DrawingData(), {}) };
    frame->on_actionAddSourceFile_triggered();
    ASSERT_GE(messages->texts.size(), 2);
    EXPECT_EQ(messages->texts[1],
        QStringLiteral("The drawing '%1' has no production pieces in use.").arg(Workshop::toNativePath(left)));
    const QuoteData& after = frame->currentQuote();
    EXPECT_EQ(frame->history().size(), steps + 1);
    EXPECT_FALSE(after.holdsFile(left));
    ASSERT_EQ(after.items.size(), 3u);
    EXPECT_NEAR(*after.items[0]->areaData->shapeArea, 1000.0 * 600, 1e-6);
    EXPECT_EQ(after.items[1]->quantity, 1) << "the right drawing's sink";
    EXPECT_NEAR(*after.items[2]->length, 2 * (1000.0 + 600), 1e-6);
    frame->on_actionUndo_triggered();
    EXPECT_EQ(names(frame->currentQuote()), names(before));
    EXPECT_EQ(frame->currentQuote().items[1]->quantity, 2);
}

// The program's frame offers its own two pages: the general quote settings, then the
// conditions printed below a published quote.
TEST_F(Frame, TheProgramsSettingsPagesAreTheGeneralAndConditionsPages)
{
    frame->setDialogs(QuoteModule::moduleDialogs());
    QWidget parent;
    const Workshop::SettingsPageList pages = frame->settingsPages(&parent);
    ASSERT_EQ(pages.size(), 2);
    EXPECT_EQ(pages[0].second, QStringLiteral("General"));
    EXPECT_EQ(pages[1].second, QStringLiteral("Conditions"));
    EXPECT_NE(dynamic_cast<QuoteModule::QuoteSettingsWidget*>(pages[0].first), nullptr);
    EXPECT_NE(dynamic_cast<QuoteModule::ConditionsWidget*>(pages[1].first), nullptr);
    for (const auto& page : pages)
        EXPECT_EQ(page.first->parent(), &parent);
}

TEST_F(Frame, ASmallQuoteIsShownWithItsActionBar)
{
    automatic = { custom("Delivery", 50.0), custom("Sealing", 12.5) };
    frame->setPublishAvailable(true);
    frame->resize(1000, 360);
    frame->activate();
    frame->show();
    ASSERT_TRUE(processUntil([this] { return frame->isVisible(); }));
    EXPECT_EQ(frame->tableFrame()->model()->rowCount(), 5);
    EXPECT_TRUE(frame->action("actionPublish")->isVisible());
    const QImage picture = frame->grab().toImage();
    EXPECT_FALSE(picture.isNull());
    // A picture to look at, when asked for.
    const QByteArray shot = qgetenv("TQN_QUOTE_FRAME_SHOT");
    if (!shot.isEmpty()) {
        EXPECT_TRUE(picture.save(QString::fromLocal8Bit(shot)));
    }
}

} // namespace quote_frame_test
} // namespace
