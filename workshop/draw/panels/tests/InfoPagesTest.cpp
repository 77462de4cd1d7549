// The sketch information pages on their own: price rows, formatted areas and lengths, the
// rows kept, added and removed in sorted order, and the signals of the rows.

#include <gtest/gtest.h>

#include <QtCore/QPointer>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QToolTip>

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/text/ValueFormatter.h"
#include "workshop/draw/panels/ItemInfoWidgets.h"
#include "workshop/draw/panels/MaterialInfoWidget.h"
#include "workshop/draw/panels/MiscellaneousInfoWidget.h"
#include "workshop/draw/panels/ProfileInfoWidget.h"
#include "workshop/draw/panels/ToolbarButton.h"

namespace {
namespace info_pages_test {

using namespace DrawingModule;

// Metric units and euros for the test, the program's formatter restored after it.
class MetricFormatter {
public:
    // The formatter is program-wide state. The initializer list runs before the constructor body,
    // so m_saved takes the former one before the body replaces it.
    MetricFormatter()
        : m_saved(Tqn::ValueFormatter::current())
    {
        Tqn::ValueFormatter::setCurrent(Tqn::ValueFormatter(0, 0, "EUR"));
    }
    // Runs as well when a fatal assertion leaves the test early, because the fixture holding this
    // object is still destroyed. Later tests therefore find the formatter they had before.
    ~MetricFormatter() { Tqn::ValueFormatter::setCurrent(m_saved); }

private:
    // Held by value, so it does not depend on the program's formatter object, which setCurrent
    // changes in between.
    Tqn::ValueFormatter m_saved;
};

// GoogleTest builds a new fixture for each test. The member switches the formatter before the test
// body creates its first widget, and puts the old one back after the body's widgets are gone.
class InfoPages : public ::testing::Test {
    MetricFormatter metric;
};

// The tests use field 101 for the first price and 102 for the second. The visible flag decides
// what some rows and the tool tips show, so cases that depend on it pass false.
Tqn::Property price(int32_t fieldId, double value, bool visible = true)
{
    Tqn::Property p;
    p.fieldId = fieldId;
    p.type = Tqn::PropertyType::Price;
    p.isVisible = visible;
    p.value = Tqn::Value::fromDecimal(value);
    return p;
}

// The field is present but its value is default-constructed, which is a different case from a
// price of zero. The 0.0 passed here is overwritten two lines down.
Tqn::Property emptyPrice(int32_t fieldId)
{
    Tqn::Property p = price(fieldId, 0.0);
    p.value = Tqn::Value();
    return p;
}

// The texts of one column of a label grid, top to bottom.
QStringList column(const QWidget* row, const char* gridName, int col)
{
    // The grid is found by object name, so renaming a layout in a widget makes these tests fail.
    const auto* grid = row->findChild<QGridLayout*>(QString::fromLatin1(gridName));
    QStringList texts;
    // An unknown grid gives an empty list, so the caller's comparison fails with readable output
    // instead of the test crashing.
    if (grid == nullptr)
        return texts;
    for (int r = 0; r < grid->rowCount(); ++r) {
        // Empty cells are skipped, so an index into the result counts the filled cells of the
        // column and need not equal the grid row.
        const QLayoutItem* item = grid->itemAtPosition(r, col);
        if (item == nullptr)
            continue;
        // Labels and spin boxes add what they display; other widgets in the column add nothing. A
        // spin box at its special value therefore gives that text, such as "(default)", and not
        // the number.
        if (const auto* label = qobject_cast<const QLabel*>(item->widget()))
            texts << label->text();
        else if (const auto* box = qobject_cast<const QSpinBox*>(item->widget()))
            texts << box->text();
    }
    return texts;
}

// Expected prices go through the program's own formatting with the current formatter, so the tests
// do not fix the look of a currency amount. It has to be called while the metric formatter is set.
QString priceText(double value)
{
    return Tqn::formatValueText(
        Tqn::PropertyType::Price, Tqn::Value::fromDecimal(value), true, Tqn::ValueFormatter::current());
}

// Each call makes a new object, even for a name used before. Tests that hand over the same name
// twice thus show that pages match rows by name and not by pointer.
std::shared_ptr<const Tqn::Material> material(const std::string& name, std::vector<Tqn::Property> properties = {})
{
    auto m = std::make_shared<Tqn::Material>();
    m->name = name;
    m->properties = std::move(properties);
    return m;
}

// One set of properties with the labels expected from both kinds of row, since material and
// profile rows treat hidden and zero prices differently.
struct PriceCase {
    const char* name;
    std::vector<Tqn::Property> properties;
    QStringList materialLabels;
    QStringList profileLabels;
};

// Parameterised suites need their own fixture class, so the formatter switch is repeated here.
class PriceRows : public ::testing::TestWithParam<PriceCase> {
    MetricFormatter metric;
};

// Only the label column is compared. It shows which rows exist, in which order and under which
// wording; the values are tested separately.
TEST_P(PriceRows, MaterialAndProfileRowsLabelTheirPrices)
{
    const PriceCase& c = GetParam();
    const MaterialItemInfoWidget materialRow(material("Granite", c.properties));
    EXPECT_EQ(column(&materialRow, "materialInfoGridLayout", 0), c.materialLabels);

    auto profile = std::make_shared<Tqn::Profile>();
    profile->name = "Bullnose";
    profile->properties = c.properties;
    Tqn::SketchContour::DisplayInfo info;
    info.profile = profile;
    // Length zero, no select function and no shape picture: none of these affects the labels under
    // test.
    const ProfileItemInfoWidget profileRow(info, 0.0, nullptr, false);
    EXPECT_EQ(column(&profileRow, "profileInfoGridLayout", 0), c.profileLabels);
}

// The wording depends on which fields exist, not on which are shown. With both 101 and 102 present
// the labels are "Unit price:" and the area or length price; with one of them it is plain
// "Price:". In secondPriceHiddenShowsForTheMaterial the material lists both prices, while the
// profile drops the hidden 102 yet keeps "Unit price:". With two fields 101, the first is hidden:
// the profile shows no price, and the material shows that first one as "Price:".
INSTANTIATE_TEST_SUITE_P(InfoPages, PriceRows,
    ::testing::Values(PriceCase { "noPriceFields", {}, { "Material:", "Area:" }, { "Profile:", "Length:" } },
        PriceCase { "bothPrices", { price(101, 10.0), price(102, 20.0) },
            { "Material:", "Unit price:", "Area price:", "Area:" },
            { "Profile:", "Unit price:", "Length price:", "Length:" } },
        PriceCase { "unitPriceOnly", { price(101, 10.0) }, { "Material:", "Price:", "Area:" },
            { "Profile:", "Price:", "Length:" } },
        PriceCase { "secondPriceOnly", { price(102, 20.0) }, { "Material:", "Price:", "Area:" },
            { "Profile:", "Price:", "Length:" } },
        // The quote charges a material's prices whether or not the library shows their columns.
        PriceCase { "secondPriceHiddenShowsForTheMaterial", { price(101, 10.0), price(102, 20.0, false) },
            { "Material:", "Unit price:", "Area price:", "Area:" }, { "Profile:", "Unit price:", "Length:" } },
        PriceCase { "secondPriceEmptyKeepsTheUnitLabel", { price(101, 10.0), emptyPrice(102) },
            { "Material:", "Unit price:", "Area:" }, { "Profile:", "Unit price:", "Length:" } },
        PriceCase { "firstOfTwoEqualIdsCounts", { price(101, 10.0, false), price(101, 30.0) },
            { "Material:", "Price:", "Area:" }, { "Profile:", "Length:" } },
        PriceCase { "aZeroUnitPriceBesideAnAreaPriceIsLeftOut", { price(101, 0.0), price(102, 20.0, false) },
            { "Material:", "Area price:", "Area:" }, { "Profile:", "Unit price:", "Length:" } }),
    [](const ::testing::TestParamInfo<PriceCase>& row) { return std::string(row.param.name); });

TEST_F(InfoPages, MaterialRowShowsPricesAndBothAreasInSquareMetres)
{
    MaterialItemInfoWidget row(material("Granite", { price(101, 12.5), price(102, 99.0) }));
    // Shape area, bounding box area and number of closed outlines, in square millimetres.
    // 1,500,000 divided by 1,000,000 gives the 1.5000 expected below.
    row.setArea({ 1500000.0, 2000000.0, 1 });
    const QStringList values = column(&row, "materialInfoGridLayout", 1);
    // Name, unit price, area price and area. The count is asserted first because the next lines
    // index into the list.
    ASSERT_EQ(values.size(), 4);
    EXPECT_EQ(values[1], priceText(12.5));
    EXPECT_TRUE(values[1].contains(QStringLiteral("12.5"))) << values[1].toStdString();
    const QStringList lines = row.areaLabel()->text().split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 2);
    // The unit's text is taken from the formatter, so its spelling is not fixed here.
    const QString unit = QString::fromStdString(Tqn::ValueFormatter::current().unitText(Tqn::PropertyType::LargeArea));
    EXPECT_EQ(lines[0], QStringLiteral("1.5000 ") + unit + QStringLiteral(" (shape)"));
    EXPECT_EQ(lines[1], QStringLiteral("2.0000 ") + unit + QStringLiteral(" (bounding box)"));
    EXPECT_FALSE(row.infoButton()->isHidden());
    // Which area the quote prices: the shape's above has library sinks taken away, the quote's
    // not (it sells them as cutouts), and the row says so.
    const auto* quoted = row.findChild<QLabel*>(QStringLiteral("quotedAreaLabel"));
    ASSERT_NE(quoted, nullptr);
    EXPECT_EQ(quoted->text(),
        QStringLiteral("The quote prices the stone without taking away the openings of library cutouts (sinks, "
                       "hobs): it sells those as cutouts."));
    // A row without a material has nothing to price, so the sentence about the quote is not
    // created at all, rather than hidden.
    const MaterialItemInfoWidget none(nullptr);
    EXPECT_EQ(none.findChild<QLabel*>(QStringLiteral("quotedAreaLabel")), nullptr);
}

// One sum and one text for the Material tab's rows and View pieces' labels: a sketch without a
// closed outline is named below the area of the others instead of adding 0 to it.
struct AreaSumRow {
    const char* name;
    // Each sketch's shape area (nothing: no closed outline) and name; every bounding box is 1 m².
    std::vector<std::pair<std::optional<double>, std::string>> sketches;
    const char* suffix;
    // With "%1" for the unit of large areas.
    const char* text;
    // How many of the sketches have an area. It can be 0 although sketches were added, which is
    // what separates "only open pieces" from "nothing added".
    int withOutline;
};

// GoogleTest finds this overload through the parameter's namespace and prints the case name in
// place of the struct's raw bytes.
void PrintTo(const AreaSumRow& row, std::ostream* out)
{
    *out << row.name;
}

class AreaSums : public ::testing::TestWithParam<AreaSumRow> {
    MetricFormatter metric;
};

// Checks the sum, its text and the material row together, so that the three cannot drift apart.
TEST_P(AreaSums, NameTheSketchesWithoutAClosedOutlineBelowTheAreaOfTheOthers)
{
    const AreaSumRow& row = GetParam();
    ShapeAreaSum sum;
    // Each sketch adds its bounding box, with or without a closed outline. Four sketches of which
    // one is closed give withOutline 1 but a boundingArea of 4,000,000.
    for (const auto& [area, name] : row.sketches)
        sum.add(area, 1000000.0, name);
    EXPECT_EQ(sum.withOutline, row.withOutline);
    // Empty means that nothing was added. A single open piece leaves the area at 0 but the sum is
    // not empty, and this decides between "0.0000" and "No closed outline".
    EXPECT_EQ(sum.isEmpty(), row.sketches.empty());
    EXPECT_DOUBLE_EQ(sum.boundingArea, 1000000.0 * static_cast<double>(row.sketches.size()));
    const QString unit = QString::fromStdString(Tqn::ValueFormatter::current().unitText(Tqn::PropertyType::LargeArea));
    // The unit replaces "%1" in the expected text; cases that show no area have no "%1" and stay
    // as written.
    EXPECT_EQ(shapeAreaText(sum, QString::fromUtf8(row.suffix)), QString::fromUtf8(row.text).arg(unit));

    // The Material tab's row shows the same lines above the bounding box.
    MaterialItemInfoWidget materialRow(material("Granite", {}));
    // The row uses its own suffix " (shape)" whatever the case's suffix is. As every box is one
    // square metre, the number of sketches is also the expected bounding box area: four sketches
    // give "4.0000".
    materialRow.setArea(sum);
    EXPECT_EQ(materialRow.areaLabel()->text(),
        shapeAreaText(sum, QStringLiteral(" (shape)")) + QLatin1Char('\n')
            + QStringLiteral("%1.0000 ").arg(row.sketches.size()) + unit + QStringLiteral(" (bounding box)"));
}

// In the last case 1,000,000 becomes "1.0000", and the second line lists "Right, Sill": an unnamed
// open piece is passed over when others have names. When it is the only one, the line is just "No
// closed outline", without a colon. The suffix belongs to the area line and does not appear after
// the names.
INSTANTIATE_TEST_SUITE_P(InfoPages, AreaSums,
    ::testing::Values(AreaSumRow { "NothingAddedIsNoArea", {}, "", "0.0000 %1", 0 },
        AreaSumRow {
            "ClosedOutlinesAddUp", { { 1500000.0, "A" }, { 500000.0, "B" } }, " (shape)", "2.0000 %1 (shape)", 2 },
        AreaSumRow { "OnlyOpenPiecesAreNamedWithoutAZeroArea", { { std::nullopt, "Right" } }, "",
            "No closed outline: Right", 0 },
        AreaSumRow { "AnUnnamedOpenPieceIsStillSaid", { { std::nullopt, "" } }, " (shape)", "No closed outline", 0 },
        AreaSumRow { "OpenPiecesBelowTheAreaOfTheClosedOnes",
            { { 1000000.0, "Left" }, { std::nullopt, "Right" }, { std::nullopt, "" }, { std::nullopt, "Sill" } }, "",
            "1.0000 %1\nNo closed outline: Right, Sill", 1 }),
    [](const ::testing::TestParamInfo<AreaSumRow>& row) { return std::string(row.param.name); });

TEST_F(InfoPages, NamesAndValuesAreShownAsTextNotMarkup)
{
    const MaterialItemInfoWidget row(material("<b>Nero</b> & <i>", {}));
    // Row 0, column 1 holds the material's name beside its "Material:" label.
    const auto* name = qobject_cast<QLabel*>(
        row.findChild<QGridLayout*>(QStringLiteral("materialInfoGridLayout"))->itemAtPosition(0, 1)->widget());
    ASSERT_NE(name, nullptr);
    // A QLabel left at its default format guesses whether its text is rich text and would render
    // these tags, so the format itself is checked as well as the text.
    EXPECT_EQ(name->textFormat(), Qt::PlainText);
    EXPECT_EQ(name->text(), QStringLiteral("<b>Nero</b> & <i>"));
    // The tool tip is rich text, unlike the label, so here the name has to be escaped. Without
    // properties the empty name function is not needed.
    const QString tip = sketchToolTipText("<b>Nero</b>", {}, {}, QString(), true);
    EXPECT_FALSE(tip.contains(QStringLiteral("<b>Nero")));
    EXPECT_TRUE(tip.contains(QStringLiteral("&lt;b&gt;Nero")));
}

TEST_F(InfoPages, DetailsToolTipsEscapeLibraryTextsAndLeaveHiddenValuesOut)
{
    MaterialItemInfoWidget materialRow(material("<b>Nero</b>", { price(101, 12.5), price(102, 99.0, false) }));
    materialRow.show();
    // The click shows the tip directly, so its text can be read on the next line without waiting
    // for events.
    materialRow.infoButton()->click();
    QString tip = QToolTip::text();
    EXPECT_TRUE(tip.contains(QStringLiteral("&lt;b&gt;Nero&lt;/b&gt;"))) << tip.toStdString();
    // The expected price is escaped too, because the tip escapes its values and the formatted text
    // may hold characters that HTML treats specially.
    EXPECT_TRUE(tip.contains(priceText(12.5).toHtmlEscaped())) << tip.toStdString();
    // The hidden price stays out of the tip although the material row itself lists it: the row
    // follows the quote, the tip follows the visible flag.
    EXPECT_FALSE(tip.contains(priceText(99.0).toHtmlEscaped())) << tip.toStdString();
    QToolTip::hideText();

    // The row is given a pointer to this item. The item is declared first and so is destroyed
    // after the row.
    Tqn::CustomItem item;
    item.name = "Clips & <hooks>";
    item.properties = { price(101, 3.0) };
    CustomItemInfoWidget itemRow(&item);
    itemRow.show();
    itemRow.form().infoButton->click();
    tip = QToolTip::text();
    EXPECT_TRUE(tip.contains(QStringLiteral("Clips &amp; &lt;hooks&gt;"))) << tip.toStdString();
    EXPECT_TRUE(tip.contains(priceText(3.0).toHtmlEscaped())) << tip.toStdString();
    QToolTip::hideText();
}

TEST_F(InfoPages, MaterialPageSortsWithoutMaterialLastAndKeepsMatchingRows)
{
    MaterialInfoWidget page;
    QSignalSpy changed(&page, &MaterialInfoWidget::changeMaterial);
    const auto granite = material("granite");
    std::vector<MaterialUsage> first { { nullptr, { 1.0, 1.0, 1 } }, { material("Quartz"), { 2.0, 2.0, 1 } },
        { granite, { 3.0, 3.0, 1 } } };
    // The list is passed as a modifiable variable and comes back empty, so a caller must not read
    // it afterwards.
    page.setMaterials(first);
    EXPECT_TRUE(first.empty());
    ASSERT_EQ(page.listWidget()->count(), 3);
    // The order ignores letter case: by code units "Quartz" would come before "granite". The entry
    // without a material goes last although it was handed over first.
    EXPECT_EQ(page.row(0)->material(), granite.get());
    EXPECT_EQ(page.row(1)->material()->name, "Quartz");
    MaterialItemInfoWidget* none = page.row(2);
    EXPECT_EQ(none->material(), nullptr);
    EXPECT_TRUE(none->infoButton()->isHidden());
    EXPECT_EQ(column(none, "materialInfoGridLayout", 1).first(), QStringLiteral("(none)"));
    none->changeMaterialButton()->click();
    ASSERT_EQ(changed.count(), 1);
    // A null pointer is a valid argument of the signal and stands for the row without a material,
    // so receivers have to handle it.
    EXPECT_EQ(changed[0].at(0).value<const Tqn::Material*>(), nullptr);

    // Same names (one in other letter case) keep every row; a new name in the middle adds one.
    const QPointer<MaterialItemInfoWidget> kept[] = { page.row(0), page.row(1), page.row(2) };
    // Deliberately out of order and with new objects for Quartz: the page has to sort the list and
    // then pair it with the existing rows by name.
    std::vector<MaterialUsage> second { { material("QUARTZ"), { 5.0, 6.0, 1 } },
        { material("Marble"), { 1.0, 1.0, 1 } }, { nullptr, { 1.0, 1.0, 1 } }, { granite, { 3.0, 3.0, 1 } } };
    page.setMaterials(second);
    ASSERT_EQ(page.listWidget()->count(), 4);
    EXPECT_EQ(page.row(0), kept[0].data());
    EXPECT_EQ(page.row(1)->material()->name, "Marble");
    EXPECT_EQ(page.row(2), kept[1].data());
    EXPECT_EQ(page.row(3), kept[2].data());
    EXPECT_EQ(page.row(2)->material()->name, "Quartz"); // name stays as built
    // An area of 5 square millimetres is 0.000005 square metres and rounds to "0.0000", so the
    // text alone cannot show that the new value arrived. The next line reads the exact number from
    // the page's rows.
    EXPECT_TRUE(page.row(2)->areaLabel()->text().startsWith(QStringLiteral("0.0000")));
    EXPECT_DOUBLE_EQ(page.rows()[2].areas.area, 5.0);

    // Removed rows go after the current event.
    std::vector<MaterialUsage> last { { granite, { 3.0, 3.0, 1 } } };
    page.setMaterials(last);
    EXPECT_EQ(page.listWidget()->count(), 1);
    EXPECT_EQ(page.topLevelItemCount(), 1);
    // The list is already shorter, but the Quartz row lives on until the event loop runs. That
    // lets a row's own signal lead to its removal without destroying the sender in mid-call. The
    // wait processes events and ends as soon as the pointer clears.
    EXPECT_TRUE(QTest::qWaitFor([&] { return kept[1].isNull(); }, 5000));
    EXPECT_FALSE(kept[0].isNull());
}

// Returns a new display info each time, so one profile can appear in several usages with different
// colours.
Tqn::SketchContour::DisplayInfoPtr profiled(
    const std::shared_ptr<const Tqn::Profile>& profile, uint32_t color = 0xFF112233u)
{
    auto info = std::make_shared<Tqn::SketchContour::DisplayInfo>();
    info->profile = profile;
    info->color = color;
    return info;
}

std::shared_ptr<const Tqn::Profile> profileNamed(const std::string& name)
{
    auto p = std::make_shared<Tqn::Profile>();
    p->name = name;
    return p;
}

TEST_F(InfoPages, ProfilePageShowsLengthsInMetresAndSelectsThroughItsFunction)
{
    // Declared before the page because the page's function keeps a reference to it; it must
    // outlive the page.
    std::vector<const Tqn::Profile*> selected;
    ProfileInfoWidget page([&selected](const Tqn::Profile* p) { selected.push_back(p); });
    const auto ogee = profileNamed("Ogee");
    // Two colours of one profile make two rows of the same name.
    std::vector<ProfileUsage> usages { { profiled(ogee, 0xFFFF0000u), 2500.0 }, { profiled(ogee, 0xFF00FF00u), 10.0 },
        { profiled(profileNamed("Bevel")), 1.0 } };
    page.setProfiles(usages);
    ASSERT_EQ(page.listWidget()->count(), 3);
    EXPECT_EQ(page.row(0)->profile()->name, "Bevel");
    const QString unit
        = QString::fromStdString(Tqn::ValueFormatter::current().unitText(Tqn::PropertyType::LargeLength));
    // Both rows are named "Ogee" and the test relies on no order between them. Their texts are
    // joined, and 2,500 mm must appear as 2.5000 in one of them.
    const QString ogeeLengths
        = page.row(1)->lengthLabel()->text() + QLatin1Char('|') + page.row(2)->lengthLabel()->text();
    EXPECT_TRUE(ogeeLengths.contains(QStringLiteral("2.5000 ") + unit)) << ogeeLengths.toStdString();
    EXPECT_FALSE(page.row(1)->selectProfileButton()->isHidden());
    page.row(1)->selectProfileButton()->click();
    ASSERT_EQ(selected.size(), 1u);
    EXPECT_EQ(selected[0], ogee.get());

    const QPointer<ProfileItemInfoWidget> kept[] = { page.row(0), page.row(1), page.row(2) };
    // The colours differ from the first call and "BEVEL" differs in letter case, yet all three
    // rows stay. Two usages of the same name pair up with the two existing rows of that name, not
    // both with one.
    std::vector<ProfileUsage> again { { profiled(ogee), 1.0 }, { profiled(ogee), 2.0 },
        { profiled(profileNamed("BEVEL")), 3.0 } };
    page.setProfiles(again);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(page.row(i), kept[i].data());
    // 3 mm is 0.003 m. A kept row still takes its new length.
    EXPECT_EQ(page.row(0)->lengthLabel()->text(), QStringLiteral("0.0030 ") + unit);

    // An empty function means that profiles cannot be selected here, and the row hides the button
    // instead of offering one that does nothing.
    ProfileInfoWidget noSelect({});
    std::vector<ProfileUsage> one { { profiled(ogee), 1.0 } };
    noSelect.setProfiles(one);
    EXPECT_TRUE(noSelect.row(0)->selectProfileButton()->isHidden());
}

TEST_F(InfoPages, ProfileIconIsTheLineUnlessShapesAreAskedForAndPresent)
{
    auto shaped = std::make_shared<Tqn::Profile>();
    shaped->name = "Shaped";
    // An open outline of two lines, 20 wide and 30 high, is enough to make the shape differ from
    // the plain line.
    Tqn::CompositeCurve2D half;
    half.append(Tqn::VariantCurve2D::line({ 0, 0 }, { 20, 0 }));
    half.append(Tqn::VariantCurve2D::line({ 20, 0 }, { 20, 30 }));
    shaped->curves = { half };
    // All three rows use the same colour; otherwise the images could differ for that reason alone.
    const auto info = profiled(shaped, 0xFFFF0000u);
    const ProfileItemInfoWidget line(*info, 0.0, nullptr, false);
    const ProfileItemInfoWidget shape(*info, 0.0, nullptr, true);
    // Shapes are asked for, but the profile has no curves, so the picture falls back to the same
    // line as when they are not asked for.
    const ProfileItemInfoWidget noCurves(*profiled(profileNamed("Plain"), 0xFFFF0000u), 0.0, nullptr, true);
    const QImage lineImage = line.imageLabel()->pixmap().toImage();
    EXPECT_EQ(lineImage.size(), QSize(32, 32));
    EXPECT_NE(lineImage, shape.imageLabel()->pixmap().toImage());
    EXPECT_EQ(lineImage, noCurves.imageLabel()->pixmap().toImage());
}

TEST_F(InfoPages, CutoutListSortsByCodeUnitsAndUpdatesCountsInPlace)
{
    const auto named = [](const char* name, std::vector<Tqn::Property> properties = {}) {
        auto info = std::make_shared<Tqn::CutoutInfo>();
        info->name = name;
        info->properties = std::move(properties);
        return std::shared_ptr<const Tqn::CutoutInfo>(info);
    };
    CutoutInfoWidget page;
    const auto sink = named("sink", { price(101, 80.0) });
    const auto upper = named("Sink");
    page.setCutouts({ { sink, 2 }, { upper, 1 }, { named("Hob"), 4 } });
    ASSERT_EQ(page.listWidget()->count(), 3);
    // By code units "H" (72) comes before "S" (83) and "S" before "s" (115). Names that differ
    // only in case are separate cutouts here, unlike on the material and profile pages.
    EXPECT_EQ(page.rows()[0].first->name, "Hob");
    EXPECT_EQ(page.rows()[1].first, upper); // upper case first
    EXPECT_EQ(page.rows()[2].first, sink);
    // Cutout rows share their form with custom items, whose remove button has no use on this page.
    EXPECT_TRUE(page.row(2)->form().removeButton->isHidden());
    EXPECT_EQ(column(page.row(2), "itemInfoGridLayout", 0),
        (QStringList { QStringLiteral("Cutout:"), QStringLiteral("Price:"), QStringLiteral("Quantity:") }));
    EXPECT_EQ(column(page.row(2), "itemInfoGridLayout", 1),
        (QStringList { QStringLiteral("sink"), priceText(80.0), QStringLiteral("2") }));

    const QPointer<CutoutItemInfoWidget> kept[] = { page.row(0), page.row(1), page.row(2) };
    // New objects in another order, and the new "sink" carries no price. Rows are matched by exact
    // name and only the quantity is taken over, so the price checked below can only come from the
    // first build.
    page.setCutouts({ { named("sink"), 7 }, { named("Hob"), 1 }, { named("Sink"), 3 } });
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(page.row(i), kept[i].data());
    EXPECT_EQ(page.row(2)->quantityLabel()->text(), QStringLiteral("7"));
    EXPECT_EQ(column(page.row(2), "itemInfoGridLayout", 1)[1], priceText(80.0)); // as built

    page.setCutouts({});
    EXPECT_EQ(page.listWidget()->count(), 0);
    EXPECT_TRUE(page.rows().empty());
}

Tqn::CustomItem customItem(const char* name, int32_t quantity, std::vector<Tqn::Property> properties = {})
{
    Tqn::CustomItem item;
    item.name = name;
    // The id follows from the name and lies between 1 and 1000, never 0. The same spelling gives
    // the same id within a run; another letter case is hashed separately, so tests must not count
    // on an equal id there.
    item.id.item = static_cast<int32_t>(std::hash<std::string>()(name) % 1000 + 1);
    item.quantity = quantity;
    item.properties = std::move(properties);
    return item;
}

TEST_F(InfoPages, CustomItemRowShowsDefaultQuantityAndEmitsOnlyRealChanges)
{
    // A quantity of -1 means that none was set, and the spin box shows it as "(default)".
    const Tqn::CustomItem plain = customItem("Tap hole", -1);
    CustomItemInfoWidget row(&plain);
    EXPECT_EQ(row.quantityBox()->text(), QStringLiteral("(default)"));
    EXPECT_EQ(
        column(&row, "itemInfoGridLayout", 0), (QStringList { QStringLiteral("Item:"), QStringLiteral("Quantity:") }));
    QSignalSpy changes(&row, &CustomItemInfoWidget::changeQuantity);
    QSignalSpy removes(&row, &CustomItemInfoWidget::remove);
    // Each new value is compared with the quantity stored in the item, still -1, and not with the
    // last value sent. So 3 and 4 are both reported and the return to -1 is not.
    row.quantityBox()->setValue(3);
    row.quantityBox()->setValue(4); // the caller has not updated the item yet: both count
    row.quantityBox()->setValue(-1); // back to the stored quantity: nothing
    ASSERT_EQ(changes.count(), 2);
    EXPECT_EQ(changes[0].at(1).toInt(), 3);
    EXPECT_EQ(changes[1].at(1).toInt(), 4);
    // The signal carries the item as it was, with its old quantity; the new one travels only in
    // the second argument. The receiver can thus find the item by comparison.
    EXPECT_EQ(changes[1].at(0).value<Tqn::CustomItem>(), plain);
    row.form().removeButton->click();
    ASSERT_EQ(removes.count(), 1);
    EXPECT_EQ(removes[0].at(0).value<Tqn::CustomItem>(), plain);

    const Tqn::CustomItem priced = customItem("Polish", 2, { price(101, 15.0) });
    const CustomItemInfoWidget pricedRow(&priced);
    EXPECT_EQ(column(&pricedRow, "itemInfoGridLayout", 0),
        (QStringList { QStringLiteral("Item:"), QStringLiteral("Price:"), QStringLiteral("Quantity:") }));
    EXPECT_EQ(column(&pricedRow, "itemInfoGridLayout", 1)[1], priceText(15.0));
    // A hidden price leaves only the name and quantity rows, as with profiles and unlike
    // materials.
    const Tqn::CustomItem hidden = customItem("Hidden", 2, { price(101, 15.0, false) });
    const CustomItemInfoWidget hiddenRow(&hidden);
    EXPECT_EQ(column(&hiddenRow, "itemInfoGridLayout", 0).size(), 2);
}

// Copies each item into its own shared object. Callers keep the result in a variable because
// setCustomItems empties the list it is given.
std::vector<MiscellaneousInfoWidget::ItemPtr> items(const std::vector<Tqn::CustomItem>& list)
{
    std::vector<MiscellaneousInfoWidget::ItemPtr> out;
    for (const Tqn::CustomItem& item : list)
        out.push_back(std::make_shared<const Tqn::CustomItem>(item));
    return out;
}

TEST_F(InfoPages, MiscellaneousPageKeepsRowsOnQuantityChangesAndTheAddRowLast)
{
    MiscellaneousInfoWidget page;
    ASSERT_EQ(page.listWidget()->count(), 1); // only the add row
    // The list widget counts the add row, while topLevelItemCount counts items only. The two
    // differ by one throughout this test.
    EXPECT_EQ(page.topLevelItemCount(), 0);
    EXPECT_EQ(page.addButton()->toolTip(), QStringLiteral("Add new item"));
    QSignalSpy changes(&page, &MiscellaneousInfoWidget::changeCustomItemQuantity);
    QSignalSpy removes(&page, &MiscellaneousInfoWidget::removeCustomItem);

    auto first = items({ customItem("Polish", 1), customItem("anchor", -1), customItem("Edge", 2) });
    page.setCustomItems(first);
    EXPECT_TRUE(first.empty());
    ASSERT_EQ(page.listWidget()->count(), 4);
    // Sorted without regard to case: anchor, Edge, Polish.
    EXPECT_EQ(page.row(0)->item()->name, "anchor");
    EXPECT_EQ(page.row(0)->quantityBox()->text(), QStringLiteral("(default)"));
    EXPECT_EQ(page.row(2)->item()->name, "Polish");
    EXPECT_EQ(page.listWidget()->itemWidget(page.listWidget()->item(3))->findChild<QPushButton*>(), page.addButton());

    // Only a quantity changed (and the letter case of a name): every row stays, no signal.
    const QPointer<CustomItemInfoWidget> kept[] = { page.row(0), page.row(1), page.row(2) };
    auto second = items({ customItem("ANCHOR", 5), customItem("Edge", 2), customItem("Polish", 1) });
    page.setCustomItems(second);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(page.row(i), kept[i].data());
    EXPECT_EQ(page.row(0)->quantityBox()->value(), 5);
    // The row now refers to the new item, not only its spin box. Otherwise the next edit would be
    // compared with the old quantity of -1.
    EXPECT_EQ(page.row(0)->item()->quantity, 5);
    // Filling the spin box from the sketch must not look like an edit by the user, or every
    // refresh would ask for another change of the sketch.
    EXPECT_EQ(changes.count(), 0);

    // A row's signals reach the page.
    page.row(1)->quantityBox()->setValue(9);
    ASSERT_EQ(changes.count(), 1);
    EXPECT_EQ(changes[0].at(0).value<Tqn::CustomItem>().name, "Edge");
    // The click only emits the request. The test then hands the page a list without that item, as
    // the owner of the sketch would.
    page.row(1)->form().removeButton->click();
    EXPECT_EQ(removes.count(), 1);

    // Removing the middle item removes exactly its row.
    auto third = items({ customItem("ANCHOR", 5), customItem("Polish", 1) });
    page.setCustomItems(third);
    // Two items and the add row.
    ASSERT_EQ(page.listWidget()->count(), 3);
    EXPECT_EQ(page.row(0), kept[0].data());
    // Polish moved up one place but is still the same widget, so only the row of Edge was taken
    // out.
    EXPECT_EQ(page.row(1), kept[2].data());
    EXPECT_EQ(page.listWidget()->itemWidget(page.listWidget()->item(2))->findChild<QPushButton*>(), page.addButton());
}

} // namespace info_pages_test
} // namespace
