// The information pages in the Draw frame, fed from a real library in a temporary folder: the
// areas, counts and lengths they show against sums worked out here from the sketch's
// geometry, and custom items added, re-counted and removed as one undo step each.

#include <gtest/gtest.h>

#include <QtSql/QSqlQuery>
#include <QtTest/QTest>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QToolButton>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "base/geometry/Contour.h"
#include "base/geometry/ElemLine.h"
#include "base/text/ValueFormatter.h"
#include "measurement/MsrFile.h"
#include "measurement/MsrLayer.h"
#include "measurement/MsrPoly.h"
#include "widgets/db/SqlConnection.h"
#include "widgets/forms/FieldsWidget.h"
#include "workshop/draw/editor/DrawingWidget.h"
#include "workshop/draw/editor/SketchInfoWidget.h"
#include "workshop/draw/frame/DrawingFrame.h"
#include "workshop/draw/frame/tests/FrameTestSupport.h"
#include "workshop/draw/model/DrawingHistory.h"
#include "workshop/draw/panels/MaterialInfoWidget.h"
#include "workshop/library/LibraryDatabase.h"
#include "workshop/library/LibraryModule.h"
#include "workshop/library/LibrarySettings.h"
#include "workshop/library/LibraryTable.h"
#include "workshop/library/SelectLibraryItemDialog.h"

namespace {
namespace sketch_pages_test {

using namespace DrawFrameTest;
using DrawingModule::DrawingData;

// Builds the four sides in the order bottom, right, top, left, so the index of a side is known to
// callers that give each side its own display record.
Tqn::CompositeCurve2D rectangle(double x0, double y0, double w, double h)
{
    Tqn::CompositeCurve2D c;
    const Tqn::Point2D p[] = { { x0, y0 }, { x0 + w, y0 }, { x0 + w, y0 + h }, { x0, y0 + h } };
    // The modulo closes the chain: at i = 3 the side runs from p[3] back to p[0].
    for (int i = 0; i < 4; ++i)
        c.append(Tqn::VariantCurve2D::line(p[i], p[(i + 1) % 4]));
    return c;
}

// Twice the signed area of a closed chain of lines, by the shoelace formula.
double shoelace(const Tqn::CompositeCurve2D& chain)
{
    // Adds one cross product per curve, taken from its end points alone, so the result holds for
    // straight sides; an arc would count as its chord.
    double twice = 0.0;
    for (const Tqn::VariantCurve2D& curve : chain.curves()) {
        const Tqn::Point2D a = curve.start;
        const Tqn::Point2D b = curve.endPoint();
        twice += a.x * b.y - b.x * a.y;
    }
    // Half the sum without its sign, so the direction of the chain doesn't matter. For the 200 x
    // 100 opening the products are 0, 20000, 20000 and 0, which gives 20000.
    return std::abs(twice) / 2.0;
}

// Formats with the current formatter, the one SetUp() installs, so an expected label text differs
// from the shown one only if the number or the words around it differ.
QString areaText(double area)
{
    return Tqn::formatValueText(
        Tqn::PropertyType::LargeArea, Tqn::Value::fromDecimal(area), true, Tqn::ValueFormatter::current());
}

// Gives each test a new library in its own temporary folder and, once open() has run, a shown
// frame whose information pages are filled. Tests insert library items first, then open a
// document, then read the pages through info().
class SketchPages : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fixed formatter makes literal expectations such as "250.50 EUR" independent of the
        // machine and of earlier tests. TearDown() puts the former one back.
        Tqn::ValueFormatter::setCurrent(Tqn::ValueFormatter(0, 0, "EUR"));
        LibraryModule::Settings(QString()).remove(QString());
        // The selection is state outside the fixture's members, so it is set again for each test.
        LibraryModule::setSelectedCatalogId(LibraryModule::CatalogSelection::WholeLibrary);
        // The module has to exist before instance() is asked for its database. Its folder lies
        // inside this test's temporary directory, so no library is shared between tests.
        LibraryModule::Module::create(qpath(dir.file("Library")));
        db = LibraryModule::Module::instance().database();
        // A fatal failure in SetUp() keeps GoogleTest from running the test body, so tests use db
        // without checking it.
        ASSERT_TRUE(db);
    }
    void TearDown() override
    {
        // Taken down in the reverse order of use: the frame that shows library data, then the
        // fixture's hold on the database, and last the module that handed it out.
        frame.reset();
        db.reset();
        LibraryModule::Module::destroy();
        Tqn::ValueFormatter::setCurrent(saved);
    }

    // Writes the name to column _1 and each further field to the column of its id, so { 101, 250.5
    // } lands in _101. A field that is not passed is left out of the record altogether, which is
    // not the same as passing zero; the price tests depend on that difference.
    Tqn::LibraryId insert(LibraryModule::LibraryTable& table, const char* name, std::map<int, QVariant> fields = {})
    {
        Tqn::RecordValues values;
        values.insert(QStringLiteral("_1"), QString::fromUtf8(name));
        for (const auto& [id, value] : fields)
            values.insert(QStringLiteral("_%1").arg(id), value);
        return table.insertItem(values);
    }

    // Stores the document and opens the result as a file, so the pages are fed the way a real file
    // feeds them. The frame then holds its own document: tests read frame->document() afterwards,
    // not the one passed in.
    void open(const DrawingData& doc)
    {
        frame = std::make_unique<DrawingModule::DrawingFrame>(nullptr, DrawingModule::DrawingFrame::EditMeasurement {});
        frame->resize(1200, 800);
        frame->show();
        ASSERT_TRUE(frame->openFile(
            QStringLiteral("Jobs/kitchen/pages.tqnsketch"), DrawingModule::writeDrawingDocument(doc, {})));
        // Reading a page before this point could see rows that are still to be filled.
        ASSERT_TRUE(pagesFilled());
    }

    // The pages are filled once a change is shown, after the event that made it.
    bool pagesFilled() const
    {
        return TqnTest::waitUntil([this] {
            // The filling is done from the event loop, which doesn't run by itself while the test
            // waits, so each check first processes what is pending.
            QCoreApplication::processEvents();
            return !info()->hasPendingPages();
        });
    }

    DrawingModule::SketchInfoWidget* info() const { return frame->drawingWidget()->sketchInfo(); }

    // Initialised when the fixture is constructed, before SetUp() replaces the formatter, so it
    // holds the value to go back to.
    const Tqn::ValueFormatter saved = Tqn::ValueFormatter::current();
    // Declared before db and frame, so it is destroyed after them and the folder outlives whatever
    // still uses the library in it.
    TqnTest::TempDir dir;
    std::shared_ptr<LibraryModule::LibraryDatabase> db;
    std::unique_ptr<DrawingModule::DrawingFrame> frame;
};

TEST_F(SketchPages, AreasCountsAndLengthsMatchTheSketchGeometry)
{
    // The granite has both a unit price and an area price. The hob and the ogee profile below are
    // given no price.
    const auto granite = insert(db->materials(), "Granite", { { 101, 250.5 }, { 102, 80.0 } });
    const auto sinkId = insert(db->cutouts(), "Sink", { { 101, 120.0 } });
    const auto hobId = insert(db->cutouts(), "Hob");
    const auto bullnoseId = insert(db->profiles(), "Bullnose", { { 102, 35.0 } });
    const auto ogeeId = insert(db->profiles(), "Ogee");

    auto sketch = std::make_shared<Tqn::Sketch>();
    sketch->material = std::make_shared<Tqn::Material>(db->itemById(granite));
    // Each call makes one separate display record. The record is filled while still mutable and
    // then handed out as a DisplayInfoPtr, which several sides and contours can share.
    const auto edge = [](Tqn::ProfilePtr profile, uint32_t color) {
        auto info = std::make_shared<Tqn::SketchContour::DisplayInfo>();
        info->profile = std::move(profile);
        info->color = color;
        return Tqn::SketchContour::DisplayInfoPtr(info);
    };
    const auto bullnose = edge(std::make_shared<Tqn::Profile>(db->itemRecord(bullnoseId)), 0xFFFF0000u);
    const auto ogee = edge(std::make_shared<Tqn::Profile>(db->itemRecord(ogeeId)), 0xFF00FF00u);
    // A record without a profile. Sides that carry it must not turn up on the profiles page, where
    // the loops below read the profile's name from every row.
    const auto plain = std::make_shared<const Tqn::SketchContour::DisplayInfo>();
    // A counter top 1000 x 600 with its front and back profiled, and a separate piece all round.
    const Tqn::CompositeCurve2D top = rectangle(0, 0, 1000, 600);
    const Tqn::CompositeCurve2D side = rectangle(2000, 0, 300, 200);
    auto front = std::make_shared<Tqn::SketchContour>("top", top, plain);
    // One record per side, in the order rectangle() appends them: bottom and top, each 1000 long,
    // get the bullnose, while the two 600 sides stay plain.
    front->mutableDisplayInfos() = { bullnose, plain, bullnose, plain };
    sketch->contours.push_back(front);
    sketch->contours.push_back(std::make_shared<Tqn::SketchContour>("side", side, ogee));
    // Two sinks and a hob, each a 200 x 100 opening with a bullnose edge all round.
    const Tqn::CompositeCurve2D opening = rectangle(0, 0, 200, 100);
    // Keeps the opening at the origin in the cutout's own coordinates and moves it by the
    // transformation. The openings end up at x 100 to 300, 400 to 600 and 700 to 900, y 250 to
    // 350: all inside the top and clear of each other, so each takes its full 20000 off the area.
    const auto place = [&](const Tqn::LibraryId& id, double x) {
        auto cutout = std::make_shared<Tqn::Cutout>();
        cutout->info = std::make_shared<const Tqn::CutoutInfo>(db->cutout(id));
        cutout->contours->push_back(Tqn::SketchContour("opening", opening, bullnose));
        cutout->transformation = Tqn::Transformation2D::translation({ x, 250 });
        sketch->cutouts.push_back(cutout);
    };
    // The same sink id is placed twice on purpose, so that the cutouts page has something to
    // count.
    place(sinkId, 100);
    place(hobId, 400);
    place(sinkId, 700);

    DrawingData doc;
    doc.addDrawing(DrawSamples::drawing("Kitchen", sketch));
    open(doc);

    // Sums worked out from the geometry, independent of the sketch's own area functions.
    const double shapeArea = shoelace(top) + shoelace(side) - 3 * shoelace(opening);
    // The box runs over both pieces and the gap between them: 2000 + 300 wide and 600 high,
    // 1380000 in all. The shape area is 600000 + 60000 - 3 * 20000 = 600000.
    const double boxArea = 2300.0 * 600.0;
    // Front and back of the top give 2000 and the three openings 600 each, 3800 together.
    const double bullnoseLength = 2 * 1000.0 + 3 * (2 * 200.0 + 2 * 100.0);
    const double ogeeLength = 2 * 300.0 + 2 * 200.0;

    DrawingModule::MaterialInfoWidget* material = info()->materialPage();
    ASSERT_NE(material, nullptr);
    // One material covers the whole sketch, so both pieces are summed in a single row.
    ASSERT_EQ(material->rows().size(), 1u);
    EXPECT_NEAR(material->rows()[0].areas.area, shapeArea, 1e-6);
    EXPECT_NEAR(material->rows()[0].areas.boundingArea, boxArea, 1e-6);
    EXPECT_EQ(material->row(0)->areaLabel()->text(),
        areaText(shapeArea) + QStringLiteral(" (shape)\n") + areaText(boxArea) + QStringLiteral(" (bounding box)"));
    // The texts of all labels in the row are collected, so the checks below depend on what is
    // shown and not on where in the row it stands.
    QStringList texts;
    for (const QLabel* label : material->row(0)->findChildren<QLabel*>())
        texts << label->text();
    EXPECT_TRUE(texts.contains(QStringLiteral("Granite")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Unit price:")));
    EXPECT_TRUE(texts.contains(QStringLiteral("250.50 EUR")));
    // A new library hides the area price column; the quote charges it all the same, so it shows.
    EXPECT_TRUE(texts.contains(QStringLiteral("Area price:"))) << texts.join(QLatin1Char('|')).toStdString();

    DrawingModule::CutoutInfoWidget* cutouts = info()->cutoutsPage();
    ASSERT_NE(cutouts, nullptr);
    // Three placed cutouts make two rows, since both sinks count in one. The hob is expected first
    // although a sink was placed first.
    ASSERT_EQ(cutouts->rows().size(), 2u);
    EXPECT_EQ(cutouts->rows()[0].first->name, "Hob");
    EXPECT_EQ(cutouts->rows()[0].second, 1);
    EXPECT_EQ(cutouts->rows()[1].first->name, "Sink");
    EXPECT_EQ(cutouts->row(1)->quantityLabel()->text(), QStringLiteral("2"));

    // Rows are per display record; the lengths of one profile add up over its rows.
    DrawingModule::ProfileInfoWidget* profiles = info()->profilesPage();
    ASSERT_NE(profiles, nullptr);
    // An entry starts at 0.0 when first named, so the lengths of several rows with one profile
    // simply add up.
    std::map<std::string, double> lengths;
    for (const DrawingModule::ProfileUsage& usage : profiles->rows())
        lengths[usage.displayInfo->profile->name] += usage.length;
    // Checked before the entries are read by name, because operator[] would add a missing one. Two
    // entries also show that the plain sides produced none.
    ASSERT_EQ(lengths.size(), 2u);
    EXPECT_NEAR(lengths["Bullnose"], bullnoseLength, 1e-6);
    EXPECT_NEAR(lengths["Ogee"], ogeeLength, 1e-6);

    // A commit that removes the side piece updates the rows in place.
    const QPointer<DrawingModule::MaterialItemInfoWidget> materialRow = material->row(0);
    // The change is made on a copy; the document sees it only through commitSketch(). The side
    // piece was added last, so pop_back() removes that one.
    Tqn::Sketch changed = *frame->document()->drawings[0]->sketch;
    changed.contours.pop_back();
    frame->drawingWidget()->commitSketch(changed);
    // The page is refilled after the commit, not within it, so the wait is needed again before the
    // rows are read.
    ASSERT_TRUE(pagesFilled());
    EXPECT_EQ(material->row(0), materialRow.data());
    // 600000 less the side piece's 300 x 200 leaves 540000.
    EXPECT_NEAR(material->rows()[0].areas.area, shapeArea - shoelace(side), 1e-6);
    lengths.clear();
    for (const DrawingModule::ProfileUsage& usage : profiles->rows())
        lengths[usage.displayInfo->profile->name] += usage.length;
    // The ogee was on the side piece alone, so its rows must be gone with it, not left standing
    // with a length of zero.
    EXPECT_EQ(lengths.count("Ogee"), 0u);
}

// A measured outline with a line drawn from one of its corners, each a polyline of its own as the
// field program keeps them, through Draw's own import: the outline keeps its area beside the line.
struct MeasuredLineRow {
    // Used as the last part of the test's name, so it must be made of letters and digits and
    // differ from the other rows' names.
    const char* name;
    Ulv::Vec3 lineStart;
    Ulv::Vec3 lineEnd;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of the
// type. Without it a failure would print the bytes of the row.
void PrintTo(const MeasuredLineRow& row, std::ostream* out)
{
    *out << row.name;
}

// Combines the fixture's library and frame with a parameter; SetUp() and TearDown() run for each
// row.
class MeasuredOutlineAndLine : public SketchPages, public ::testing::WithParamInterface<MeasuredLineRow> { };

TEST_P(MeasuredOutlineAndLine, TheAreaLineGivesTheClosedOutlinesArea)
{
    const MeasuredLineRow& row = GetParam();
    auto model = DrawSamples::emptyModel(u"top");
    TqnSD::MsrLayer* layer = DrawSamples::addLayer(*model, u"Top");
    // The outline goes into the layer before the line. The checks on contours[0] and contours[1]
    // below count on that order surviving the import.
    layer->append(DrawSamples::rectanglePoly(1000, 600));
    auto* line = new TqnSD::MsrPoly;
    auto* chain = new Ulv::Contour;
    chain->append(std::make_unique<Ulv::Elem_Line>(row.lineStart, row.lineEnd));
    chain->update();
    line->setContour(chain);
    layer->append(line);
    // Written out as a measurement file's bytes, so the import has to read the stored form as well
    // and not just convert a model in memory.
    auto stored = TqnSD::storeMsrDataModelToBytes(*model);
    ASSERT_TRUE(stored) << stored.message().toStdString();

    // The frame is set up here instead of by open(), because the content has to arrive through
    // importFile().
    frame = std::make_unique<DrawingModule::DrawingFrame>(nullptr, DrawingModule::DrawingFrame::EditMeasurement {});
    frame->resize(1200, 800);
    frame->show();
    // The stored bytes are moved out here, after the assertion above has checked them; nothing
    // uses them later.
    ASSERT_TRUE(frame->importFile(QStringLiteral("Jobs/kitchen/top.tqn8"), std::move(stored).valueOr({})));
    ASSERT_TRUE(pagesFilled());
    ASSERT_EQ(frame->document()->drawings.size(), 1u);
    const Tqn::Sketch& sketch = *frame->document()->drawings[0]->sketch;
    // The line touches a corner of the outline but must not be joined to it: four curves stay
    // closed in one contour and the single line stays open in another.
    ASSERT_EQ(sketch.contours.size(), 2u);
    EXPECT_TRUE(sketch.contours[0]->curve().isClosed());
    EXPECT_EQ(sketch.contours[0]->size(), 4u);
    EXPECT_NEAR(shoelace(sketch.contours[0]->curve()), 600000.0, 1e-6);
    EXPECT_FALSE(sketch.contours[1]->curve().isClosed());
    EXPECT_EQ(sketch.contours[1]->size(), 1u);

    DrawingModule::MaterialInfoWidget* material = info()->materialPage();
    ASSERT_NE(material, nullptr);
    ASSERT_EQ(material->rows().size(), 1u);
    // The open line encloses nothing and so must leave the 1000 x 600 area as it is.
    EXPECT_NEAR(material->rows()[0].areas.area, 600000.0, 1e-6);
    // Both rows give a box of the same size: the first spans x -300 to 1000 and y -200 to 600, the
    // second x 0 to 1300 and y 0 to 800. The line thus widens the box though it adds no area.
    const double box = 1300.0 * 800.0;
    EXPECT_EQ(material->row(0)->areaLabel()->text().toStdString(),
        (areaText(600000.0) + QStringLiteral(" (shape)\n") + areaText(box) + QStringLiteral(" (bounding box)"))
            .toStdString());
}

INSTANTIATE_TEST_SUITE_P(SketchPages, MeasuredOutlineAndLine,
    ::testing::Values(MeasuredLineRow { "LineFromTheFirstCorner", Ulv::Vec3(0, 0, 0), Ulv::Vec3(-300, -200, 0) },
        MeasuredLineRow { "LineFromAnotherCorner", Ulv::Vec3(1000, 600, 0), Ulv::Vec3(1300, 800, 0) }),
    [](const ::testing::TestParamInfo<MeasuredLineRow>& row) { return std::string(row.param.name); });

// Follows one custom item through adding, changing its count and removing it, checking the history
// size after each step, and then walks the same steps back with the undo button.
TEST_F(SketchPages, AddingRecountingAndRemovingAnItemAreOneUndoStepEach)
{
    // The only miscellaneous item in the library. The dialog handler below presses OK without
    // choosing, so this is the item it must return.
    const auto anchorId = insert(db->miscellaneous(), "Wall anchor", { { 101, 4.5 } });
    DrawingData doc;
    doc.addDrawing(DrawSamples::drawing("Kitchen", DrawSamples::rectangleSketch(0, 0, 100, 50)));
    open(doc);
    DrawingModule::DrawingHistory& history = *frame->history();
    // The opened document itself is the first entry, so each step below raises the size by exactly
    // one from here.
    ASSERT_EQ(history.size(), 1u);
    DrawingModule::MiscellaneousInfoWidget* page = info()->miscellaneousPage();
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->topLevelItemCount(), 0);

    // Has to be set up before the click: the dialog is modal and click() doesn't return until it
    // has been closed.
    whenModal<LibraryModule::SelectLibraryItemDialog>([](LibraryModule::SelectLibraryItemDialog* dialog) {
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Select miscellaneous item"));
        dialog->on_okButton_clicked();
    });
    page->addButton()->click();
    ASSERT_EQ(history.size(), 2u);
    ASSERT_EQ(frame->document()->customItems->size(), 1u);
    EXPECT_EQ((*frame->document()->customItems)[0]->id, anchorId);
    // A new item carries -1 for a quantity nobody has entered, and the box shows that as
    // "(default)" instead of a number.
    EXPECT_EQ((*frame->document()->customItems)[0]->quantity, -1);
    ASSERT_EQ(page->topLevelItemCount(), 1);
    DrawingModule::CustomItemInfoWidget* row = page->row(0);
    EXPECT_EQ(row->quantityBox()->text(), QStringLiteral("(default)"));

    // A cancelled dialog adds nothing.
    whenModal<LibraryModule::SelectLibraryItemDialog>(
        [](LibraryModule::SelectLibraryItemDialog* dialog) { dialog->reject(); });
    page->addButton()->click();
    // Still 2: cancelling must not leave an empty undo step behind.
    EXPECT_EQ(history.size(), 2u);

    // Setting the value acts like an entry by the user and is committed at once, as a step of its
    // own.
    row->quantityBox()->setValue(3);
    ASSERT_EQ(history.size(), 3u);
    EXPECT_EQ((*frame->document()->customItems)[0]->quantity, 3);
    EXPECT_EQ(page->row(0), row); // the row stays and shows the new item
    EXPECT_EQ(row->item()->quantity, 3);

    row->form().removeButton->click();
    ASSERT_EQ(history.size(), 4u);
    EXPECT_TRUE(frame->document()->customItems->empty());
    EXPECT_EQ(page->topLevelItemCount(), 0);
    // The list keeps one entry that is not an item; topLevelItemCount() leaves it out.
    EXPECT_EQ(page->listWidget()->count(), 1);

    // Each undo takes back one of the three steps.
    frame->undoButton()->click();
    ASSERT_EQ(page->topLevelItemCount(), 1);
    // The row is asked for again, because the widget held in row belonged to the item that was
    // removed above.
    EXPECT_EQ(page->row(0)->quantityBox()->value(), 3);
    frame->undoButton()->click();
    ASSERT_EQ(page->topLevelItemCount(), 1);
    EXPECT_EQ(page->row(0)->quantityBox()->text(), QStringLiteral("(default)"));
    frame->undoButton()->click();
    EXPECT_EQ(page->topLevelItemCount(), 0);
    // The entry made by opening the document is the bottom of the history and can't be undone.
    EXPECT_FALSE(history.canUndo());
}

// Compares two widgets on one library, one given its pages before the profiles have a field for
// the style and one after.
TEST_F(SketchPages, ProfilesWithoutAStyleFieldAreToldApartByTheirShapes)
{
    // A new library's profiles carry no line style.
    DrawingModule::SketchInfoWidget plain;
    // Asks for the profiles page alone. No frame is needed, as the widget finds the library
    // through the module that SetUp() created.
    plain.addPages(false, false, true, false, {});
    EXPECT_TRUE(plain.profilesPage()->showProfileShapes);

    // setFields() is given the complete list, so the new field is added to the present ones rather
    // than passed by itself.
    std::vector<Tqn::PropertyInfo> fields = db->profiles().fields();
    Tqn::PropertyInfo style;
    style.fieldId = LibraryModule::FieldId::Style;
    style.type = Tqn::PropertyType::Data;
    fields.push_back(style);
    ASSERT_TRUE(db->profiles().setFields(fields));
    // A new widget is used, so that its page is built with the changed fields in place.
    DrawingModule::SketchInfoWidget styled;
    styled.addPages(false, false, true, false, {});
    EXPECT_FALSE(styled.profilesPage()->showProfileShapes);
}

// A material as a shop enters it in a new library (whose area price column is hidden), chosen
// on the Material tab: the tab shows the prices the quote charges, each with its unit.
struct MaterialPriceRow {
    const char* name;
    // Field id to value, as insert() takes them. An id left out means the material has no such
    // price, while 0.0 means one was entered as zero.
    std::map<int, QVariant> fields;
    // Label and value of each price row; the value as the library's field type writes it.
    std::vector<std::pair<const char*, std::pair<int, double>>> prices;
};

void PrintTo(const MaterialPriceRow& row, std::ostream* os)
{
    *os << row.name;
}

// One test per row of prices. A unit price of zero is expected only when it is the sole price: {
// 101: 0.0 } shows it, { 101: 0.0, 102: 0.0002 } shows the area price alone, and a material
// without prices shows none.
class MaterialPrices : public SketchPages, public ::testing::WithParamInterface<MaterialPriceRow> { };

TEST_P(MaterialPrices, TheMaterialTabShowsThePriceTheMaterialHas)
{
    // The only material in the library, so accepting the dialog without a choice must pick it.
    insert(db->materials(), "Granite Black", GetParam().fields);
    DrawingData doc;
    // The sketch starts without a material, so whatever the tab shows later comes from the choice
    // made in the dialog.
    auto top = std::make_shared<Tqn::Sketch>();
    top->addContour("top", rectangle(0, 0, 160, 120));
    doc.addDrawing(DrawSamples::drawing("Kitchen", top));
    open(doc);
    // The dialog's pane shows the same prices as the tab does after the choice.
    std::vector<std::string> offered;
    whenModal<LibraryModule::SelectLibraryItemDialog>([&offered](LibraryModule::SelectLibraryItemDialog* dialog) {
        for (const Tqn::FieldsWidget::Row& row : dialog->detailsPane()->rows()) {
            // Rows without field information get id 0 and so fall out at the test below.
            const int id = row.info ? row.info->fieldId : 0;
            const auto* value = qobject_cast<const QLabel*>(row.widget);
            // A price counts as offered only if its caption is visible, since the pane may hold
            // rows that it hides. Reading must happen here, while the dialog is open.
            if ((id == 101 || id == 102) && row.caption && row.caption->isVisible() && value)
                offered.push_back(std::to_string(id) + " " + value->text().toStdString());
        }
        dialog->on_okButton_clicked();
    });
    // Raises the signal as the tab would. The dialog runs and is accepted within this statement,
    // so the next line can already look for the material.
    emit frame->drawingWidget()->changeMaterial(nullptr);
    ASSERT_TRUE(frame->document()->drawings[0]->sketch->material);
    ASSERT_TRUE(pagesFilled());
    DrawingModule::MaterialInfoWidget* material = info()->materialPage();
    ASSERT_NE(material, nullptr);
    ASSERT_EQ(material->rows().size(), 1u);
    const auto* grid = material->row(0)->findChild<QGridLayout*>(QStringLiteral("materialInfoGridLayout"));
    ASSERT_NE(grid, nullptr);
    std::vector<std::string> shown;
    // Reads the grid as the user sees it, caption in column 0 and value in column 1.
    // itemAtPosition() returns null for an empty cell, hence the checks, and the "Area:" row is
    // left out because it is not a price.
    for (int r = 1; r < grid->rowCount(); ++r) {
        const QLayoutItem* label = grid->itemAtPosition(r, 0);
        const QLayoutItem* value = grid->itemAtPosition(r, 1);
        const auto* labelText = label ? qobject_cast<const QLabel*>(label->widget()) : nullptr;
        const auto* valueText = value ? qobject_cast<const QLabel*>(value->widget()) : nullptr;
        if (labelText && valueText && labelText->text() != QStringLiteral("Area:"))
            shown.push_back((labelText->text() + QLatin1Char(' ') + valueText->text()).toStdString());
    }
    // Two lists are built from the same prices: the tab's lines begin with the caption, the
    // dialog's with the field id.
    std::vector<std::string> expected;
    std::vector<std::string> expectedOffered;
    for (const auto& [label, value] : GetParam().prices) {
        // The type chosen in the row decides the unit in the text, so an area price shown as a
        // plain price would fail.
        const std::string text = Tqn::formatValueText(
            value.first, Tqn::Value::fromDecimal(value.second), true, Tqn::ValueFormatter::current())
                                     .toStdString();
        expected.push_back(QString::fromLatin1(label).toStdString() + " " + text);
        expectedOffered.push_back((value.first == Tqn::PropertyType::PricePerArea ? "102 " : "101 ") + text);
    }
    EXPECT_EQ(shown, expected);
    // In the library's order of fields.
    std::sort(offered.begin(), offered.end());
    EXPECT_EQ(offered, expectedOffered) << "the Select material dialog shows what the tab shows";
}

// Prices per square millimetre, as the library keeps them: 0.0002 is 200 per square metre.
INSTANTIATE_TEST_SUITE_P(Rows, MaterialPrices,
    ::testing::Values(MaterialPriceRow { "PricedPerAreaBesideAZeroUnitPrice", { { 101, 0.0 }, { 102, 0.0002 } },
                          { { "Area price:", { Tqn::PropertyType::PricePerArea, 0.0002 } } } },
        MaterialPriceRow { "PricedPerAreaOnly", { { 102, 0.0002 } },
            { { "Area price:", { Tqn::PropertyType::PricePerArea, 0.0002 } } } },
        MaterialPriceRow {
            "PricedPerPiece", { { 101, 250.5 } }, { { "Unit price:", { Tqn::PropertyType::Price, 250.5 } } } },
        MaterialPriceRow { "PricedBothWays", { { 101, 250.5 }, { 102, 0.0002 } },
            { { "Unit price:", { Tqn::PropertyType::Price, 250.5 } },
                { "Area price:", { Tqn::PropertyType::PricePerArea, 0.0002 } } } },
        MaterialPriceRow {
            "AZeroUnitPriceAlone", { { 101, 0.0 } }, { { "Unit price:", { Tqn::PropertyType::Price, 0.0 } } } },
        MaterialPriceRow { "Unpriced", {}, {} }),
    [](const ::testing::TestParamInfo<MaterialPriceRow>& row) { return std::string(row.param.name); });

// A material chosen for a drawing and then changed in the library: the Material tab keeps the
// drawing's name and price and says, once Draw is shown again, what the library holds now.
// One statement on the library's materials, as another user's edit lands in the file.
void edit(LibraryModule::LibraryTable& materials, const QString& statement)
{
    // The %1 in the statement stands for the table's name. The SQL goes straight to the
    // connection, past the table's own methods, so the drawing is not told of the edit.
    QSqlQuery q = materials.connection().prepare(statement.arg(materials.tableName()), Tqn::Prepare::Fresh);
    ASSERT_TRUE(q.exec()) << statement.toStdString();
    // Exactly one row must change. A WHERE that matches nothing is no SQL error and would
    // otherwise let the test go on with an unchanged library.
    ASSERT_EQ(q.numRowsAffected(), 1) << statement.toStdString();
}

// One edit of the library and the lines the Material tab must show for it; an empty list means no
// mark at all.
struct LibraryChangeRow {
    const char* name;
    // Run after the material has been put into the drawing, so the drawing and the library differ
    // from then on.
    std::function<void(LibraryModule::LibraryTable& materials)> change;
    // The mark's lines; %1 the area price the library holds afterwards.
    QStringList expected;
};

void PrintTo(const LibraryChangeRow& row, std::ostream* os)
{
    *os << row.name;
}

// Uses the same fixture, so each edit starts from a new library with one unchanged material.
class MaterialChangedInTheLibrary : public SketchPages, public ::testing::WithParamInterface<LibraryChangeRow> { };

TEST_P(MaterialChangedInTheLibrary, IsMarkedOnTheMaterialTab)
{
    // The id must be a real one: with a failed insert there would be nothing for the dialog to
    // offer.
    ASSERT_GT(insert(db->materials(), "Nero Assoluto", { { 102, 0.00025 } }).item, 0);
    DrawingData doc;
    auto top = std::make_shared<Tqn::Sketch>();
    top->addContour("top", rectangle(0, 0, 160, 120));
    doc.addDrawing(DrawSamples::drawing("Kitchen", top));
    open(doc);
    whenModal<LibraryModule::SelectLibraryItemDialog>(
        [](LibraryModule::SelectLibraryItemDialog* dialog) { dialog->on_okButton_clicked(); });
    emit frame->drawingWidget()->changeMaterial(nullptr);
    ASSERT_TRUE(pagesFilled());
    DrawingModule::MaterialInfoWidget* material = info()->materialPage();
    ASSERT_EQ(material->rows().size(), 1u);
    // The mark starts hidden, so showing it later can only come from the edit.
    EXPECT_TRUE(material->row(0)->libraryChangedLabel()->isHidden()) << "as the library has it";

    GetParam().change(db->materials());
    // Away to another module and back.
    frame->hide();
    // Being shown again is what makes the tab compare the drawing's material with the library; the
    // edit by itself announces nothing.
    frame->show();
    // Lets pending events from hiding and showing run before the mark is read.
    QCoreApplication::processEvents();
    const QLabel* mark = material->row(0)->libraryChangedLabel();
    // Formatted by the type of the library's own field 102. The value 0.0003, or 300 per square
    // metre, is the one both repricing rows write.
    const QString price = Tqn::formatValueText(
        db->materials().field(102)->type, Tqn::Value::fromDecimal(0.0003), true, Tqn::ValueFormatter::current());
    QStringList expected;
    // Only lines with a place marker are filled in, because QString::arg() prints a warning when
    // it finds none.
    for (const QString& line : GetParam().expected)
        expected << (line.contains(u'%') ? line.arg(price) : line);
    EXPECT_EQ(mark->text(), expected.join(u'\n'));
    // An unchanged material expects an empty text and a hidden label, not an empty label that
    // still takes up room.
    EXPECT_EQ(mark->isHidden(), expected.isEmpty());
    // The drawing keeps what it was given.
    EXPECT_EQ(frame->document()->drawings[0]->sketch->material->name, "Nero Assoluto");
}

// In the statements %1 is the table's name, in the expected lines it is the price; the two are
// filled in at different places.
INSTANTIATE_TEST_SUITE_P(Rows, MaterialChangedInTheLibrary,
    ::testing::Values(LibraryChangeRow { "Unchanged", [](LibraryModule::LibraryTable&) {}, {} },
        LibraryChangeRow { "Renamed",
            [](LibraryModule::LibraryTable& materials) {
                // The WHERE names the material as the test inserted it; the new name is what the
                // mark has to quote.
                edit(materials,
                    QStringLiteral("UPDATE %1 SET _1 = 'Nero Assoluto Zimbabwe' WHERE _1 = 'Nero Assoluto'"));
            },
            { QStringLiteral("The library names it \"Nero Assoluto Zimbabwe\" now.") } },
        LibraryChangeRow { "AreaPriceRaised",
            [](LibraryModule::LibraryTable& materials) {
                edit(materials, QStringLiteral("UPDATE %1 SET _102 = 0.0003 WHERE _1 = 'Nero Assoluto'"));
            },
            { QStringLiteral("The library's area price is %1 now.") } },
        LibraryChangeRow { "RenamedAndRepriced",
            [](LibraryModule::LibraryTable& materials) {
                // Both columns change in one statement. After a separate rename, a second one
                // looking for the old name would match no row and fail in edit().
                edit(materials, QStringLiteral("UPDATE %1 SET _1 = 'Nero', _102 = 0.0003 WHERE _1 = 'Nero Assoluto'"));
            },
            { QStringLiteral("The library names it \"Nero\" now."),
                QStringLiteral("The library's area price is %1 now.") } },
        LibraryChangeRow { "Deleted",
            [](LibraryModule::LibraryTable& materials) {
                // With the row gone there is nothing to compare, so a single line replaces those
                // about name and price.
                edit(materials, QStringLiteral("DELETE FROM %1 WHERE _1 = 'Nero Assoluto'"));
            },
            { QStringLiteral("Not in the library (any more): the name and prices shown are the drawing's own.") } }),
    [](const ::testing::TestParamInfo<LibraryChangeRow>& row) { return std::string(row.param.name); });

} // namespace sketch_pages_test
} // namespace
