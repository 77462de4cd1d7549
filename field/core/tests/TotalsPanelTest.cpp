// The totals panel: the coordinate in the program's unit with its decimals, the measurement's
// counts, and the origin choice kept in "OriginTrfMode".

#include "core/TotalsPanel.h"

#include "base/text/Units.h"
#include "measurement/MsrDataModel.h"
#include "measurement/MsrLayer.h"
#include "measurement/MsrPoly.h"
#include "measurement/calibration/MsrPen.h"

#include <gtest/gtest.h>

#include <QtCore/QSettings>
#include <QtTest/QSignalSpy>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

#include <string>

namespace {
namespace totals_panel_test {

using FieldCore::TotalsPanel;

// x, y and z are in millimetres whatever the unit is; ex, ey and ez are the texts expected for
// them.
struct CoordinateRow {
    const char* name;
    int unit;
    double x, y, z;
    const char *ex, *ey, *ez;
};

class TotalsCoordinate : public testing::TestWithParam<CoordinateRow> { };

// The limit is 10000 in millimetres and 100 in inches, and only a value above it counts: 10000
// still shows as "10000.0". Once x is beyond it, all three texts lose a decimal, so 10000.5, 1 and
// 2 give "10001", "1" and "2". A y of -20000 doesn't count as beyond.
TEST_P(TotalsCoordinate, ShowsTheUnitWithOneDecimalLessBeyondTheLimit)
{
    const CoordinateRow& r = GetParam();
    const auto texts = TotalsPanel::coordinateTexts(Ulv::Vec3(r.x, r.y, r.z), r.unit);
    EXPECT_EQ(texts[0].toStdString(), r.ex);
    EXPECT_EQ(texts[1].toStdString(), r.ey);
    EXPECT_EQ(texts[2].toStdString(), r.ez);
}

// Units 1, 3 and 7 all turn 25.4 into "1.00", so these indexes share the inch display. In the inch
// row for small negatives, -0.2 is about -0.008 inch, which rounds to -0.01 and keeps its sign.
INSTANTIATE_TEST_SUITE_P(Rows, TotalsCoordinate,
    testing::Values(CoordinateRow { "Millimetres", 0, 1234.56, -20000, 5, "1234.6", "-20000.0", "5.0" },
        CoordinateRow { "MillimetresBeyondTheLimit", 0, 10000.5, 1, 2, "10001", "1", "2" },
        CoordinateRow { "MillimetresAtTheLimit", 0, 10000, 1, 2, "10000.0", "1.0", "2.0" },
        CoordinateRow { "Inch", 3, 2540, 0, 0, "100.00", "0.00", "0.00" },
        CoordinateRow { "InchBeyondTheLimit", 3, 2540.1, 0, 0, "100.0", "0.0", "0.0" },
        CoordinateRow { "FeetAndInchesAsInches", 7, 25.4, 0, 0, "1.00", "0.00", "0.00" },
        CoordinateRow { "CentimetresAsInches", 1, 25.4, 0, 0, "1.00", "0.00", "0.00" },
        // A hair below zero shows as zero, not as "-0.0"; a value that rounds to one does keep its sign.
        CoordinateRow { "NegativeHairIsZero", 0, -1e-12, -0.04, -0.06, "0.0", "0.0", "-0.1" },
        CoordinateRow { "NegativeHairInInches", 3, -0.001, -0.2, 0, "0.00", "-0.01", "0.00" },
        CoordinateRow { "NegativeZeroBeyondTheLimit", 0, 20000, -0.4, -0.0, "20000", "0", "0" }),
    [](const testing::TestParamInfo<CoordinateRow>& row) { return std::string(row.param.name); });

// The panel reads the origin setting when it is built, so the key is removed before each test as
// well as after it. The unit index is shared by the whole process and goes back to 0 for the next
// test.
class TotalsPanelFields : public testing::Test {
protected:
    void SetUp() override { QSettings().remove(QStringLiteral("OriginTrfMode")); }
    void TearDown() override
    {
        QSettings().remove(QStringLiteral("OriginTrfMode"));
        Tqn::setCurrentUnitIndex(0);
    }
};

TEST_F(TotalsPanelFields, ShowTheLastLayerItsContoursAndTheLastContoursPoints)
{
    TqnSD::MsrDataModel model(u"SN-1", 1700000000, false);
    model.setName(u"Kitchen");
    model.setSinglePlane(false);
    model.setOffsetDirection(2);
    model.layers().addLayer(u"Base");
    model.layers().addLayer(u"Middle");
    TqnSD::MsrLayer* top = model.layers().addLayer(u"Top");
    // Both contours go into the last layer, and only the second gets points. The panel must
    // therefore show 2 contours and 17 points, and nothing of the two empty layers below.
    top->addPoly(nullptr, 0, 0.1, false, 1000.0, 0.0, false, false);
    TqnSD::MsrPoly* second = top->addPoly(nullptr, 0, 0.1, false, 1000.0, 0.0, false, false);
    for (int i = 0; i < 17; ++i)
        second->append(Ulv::Vec3(i, 0, 0), -1);
    // The count is one past the last valid index, so it names no pen.
    model.setPenIndex(int16_t(model.pens().count()));

    TotalsPanel panel;
    panel.updateFields(&model);
    const auto& f = panel.form();
    EXPECT_EQ(f.fileEdit->text(), QStringLiteral("Kitchen"));
    // The number is how many layers there are, and the name is that of the last one.
    EXPECT_EQ(f.layerEdit->text(), QStringLiteral("3: Top"));
    EXPECT_EQ(f.contourEdit->text(), QStringLiteral("2"));
    EXPECT_EQ(f.pointEdit->text(), QStringLiteral("17"));
    EXPECT_EQ(f.penEdit->text(), QString()) << "a pen index outside the list shows nothing";
    EXPECT_EQ(f.compensationEdit->text(), QStringLiteral("Right"));
    EXPECT_EQ(f.xEdit->text(), QStringLiteral("0.0"));
    EXPECT_TRUE(f.originLayerButton->isEnabled());

    panel.updateFields(nullptr);
    EXPECT_EQ(f.fileEdit->text(), QString());
    // Without a model the box shows a bare "0", while a model without layers shows "0: " with the
    // separator.
    EXPECT_EQ(f.layerEdit->text(), QStringLiteral("0"));
    EXPECT_EQ(f.pointEdit->text(), QStringLiteral("0"));
    EXPECT_EQ(f.compensationEdit->text(), QString());
}

// A pen made in the device manager's pen editor has a name and no object name: the box shows
// the name, as it does for the built-in pens.
TEST_F(TotalsPanelFields, ThePenBoxShowsThePensName)
{
    TqnSD::MsrDataModel model(u"SN-1", 1700000000, false);
    TqnSD::MsrPen made(0, 250.0, 0, 0, 0, false, nullptr, true, TqnSD::MsrPen::Ipt);
    made.setName(u"IPT 1");
    model.pens().add(made);
    // The new pen is added at the end, so its index is one less than the count after adding.
    model.setPenIndex(int16_t(model.pens().count() - 1));
    TotalsPanel panel;
    panel.updateFields(&model);
    EXPECT_EQ(panel.form().penEdit->text(), QStringLiteral("IPT 1"));
    model.setPenIndex(0);
    panel.updateFields(&model);
    EXPECT_EQ(panel.form().penEdit->text(), QString::fromUtf16(model.pens()[0].penName()));
}

TEST_F(TotalsPanelFields, AMeasurementWithoutLayersShowsTheCountAndTheSeparator)
{
    TqnSD::MsrDataModel model(u"SN-1", 1700000000, false);
    TotalsPanel panel;
    panel.updateFields(&model);
    // With no layer there is no name to follow the separator, so the text ends in a space.
    EXPECT_EQ(panel.form().layerEdit->text(), QStringLiteral("0: "));
    EXPECT_EQ(panel.form().contourEdit->text(), QStringLiteral("0"));
    EXPECT_EQ(panel.form().compensationEdit->text(), QStringLiteral("None"));
}

struct OriginRow {
    const char* name;
    int stored; // -1: absent
    bool layerChecked;
};

// The fixture already derives from testing::Test, so only the parameter interface is added.
// TestWithParam would bring in that base a second time.
class TotalsOrigin : public TotalsPanelFields, public testing::WithParamInterface<OriginRow> { };

TEST_P(TotalsOrigin, ComesFromTheSettingAndOnlyOneMeansTheLayer)
{
    // For -1 nothing is stored, and the key stays absent because SetUp() removed it.
    if (GetParam().stored >= 0)
        QSettings().setValue(QStringLiteral("OriginTrfMode"), GetParam().stored);
    TotalsPanel panel;
    EXPECT_EQ(panel.form().originLayerButton->isChecked(), GetParam().layerChecked);
    EXPECT_EQ(panel.form().originMsrButton->isChecked(), !GetParam().layerChecked);
    // isHidden() tells that the button was hidden on purpose. A test for visibility would prove
    // nothing, since the panel itself is never shown.
    EXPECT_TRUE(panel.form().originMsrButton->isHidden());
}

// Only 1 selects the layer. An absent key, 0 and the unknown value 2 all fall back to the
// measurement.
INSTANTIATE_TEST_SUITE_P(Rows, TotalsOrigin,
    testing::Values(OriginRow { "Absent", -1, false }, OriginRow { "Measurement", 0, false },
        OriginRow { "Layer", 1, true }, OriginRow { "OtherValue", 2, false }),
    [](const testing::TestParamInfo<OriginRow>& row) { return std::string(row.param.name); });

TEST_F(TotalsPanelFields, ASinglePlaneMeasurementTakesTheMeasurementOriginAndSaysSo)
{
    QSettings().setValue(QStringLiteral("OriginTrfMode"), 1);
    TotalsPanel panel;
    // The spy is attached after construction, so it counts only what updateFields() emits.
    QSignalSpy changed(&panel, &TotalsPanel::originTrfChanged);
    TqnSD::MsrDataModel model(u"SN-1", 1700000000, false);
    model.setSinglePlane(true);
    panel.updateFields(&model);
    // The stored choice is the layer, which a single-plane measurement doesn't allow. The panel
    // must announce the change once, with 0 as its argument, and write 0 back to the setting.
    // Ending the test on a wrong count also protects the access to the first emission below.
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.front().front().toInt(), 0);
    EXPECT_EQ(QSettings().value(QStringLiteral("OriginTrfMode")).toInt(), 0);
    EXPECT_FALSE(panel.form().originLayerButton->isEnabled());
}

} // namespace totals_panel_test
} // namespace
