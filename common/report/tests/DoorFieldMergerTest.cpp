/*
 * Checks how a door opening becomes the merge field texts of a report, and how those texts reach
 * the pages of a PDF. Builder functions make openings of several kinds with measured outlines and
 * points as layers; a parameterised test runs them through DoorFieldMerger in millimetres and
 * inches and compares the whole field table. Single-rule tests then change one property and look
 * at the fields it touches. The last tests wrap openings in OpeningReportDoor and read generated
 * PDFs back with pdftotext and qpdf. The current unit and installed translators are process-wide,
 * so tests that change them put them back.
 */
#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <memory>
#include <string>

#include <QtCore/QCoreApplication>
#include <QtCore/QDateTime>
#include <QtCore/QFile>
#include <QtCore/QSet>
#include <QtCore/QTranslator>

#include "base/Exceptions.h"
#include "base/geometry/Contour.h"
#include "base/geometry/ElemLine.h"
#include "base/text/Units.h"
#include "measurement/MsrDataModel.h"
#include "measurement/MsrLayer.h"
#include "measurement/MsrPoly.h"
#include "measurement/doors/DoorOpening.h"
#include "measurement/doors/DoorProject.h"
#include "report/DoorFieldMerger.h"
#include "report/PdfGenerator.h"
#include "report/PdfTemplate.h"
#include "testsupport/TestSupport.h"

namespace {
namespace door_field_merger_test {

namespace {

using namespace TqnSD;
using Tqn::DoorFieldMerger;
using Tqn::DoorTexts;
using Tqn::DoorUnits;

// --- fixture openings -----------------------------------------------------------------

// An object whose contour runs through the points (and that holds them as measured).
MsrPoly* contourObject(const std::vector<Ulv::Vec3>& points)
{
    auto* poly = new MsrPoly;
    for (const Ulv::Vec3& p : points)
        poly->append(p, 0);
    auto* contour = new Ulv::Contour;
    // Points make one line fewer than their number, so a closed outline has to repeat its first
    // point at the end. Writing i + 1 < size() keeps an empty list from wrapping around, as size()
    // - 1 would.
    for (size_t i = 0; i + 1 < points.size(); ++i)
        contour->append(std::make_unique<Ulv::Elem_Line>(points[i], points[i + 1]));
    contour->update();
    poly->setContour(contour);
    return poly;
}

// A leaf outline listed clockwise from its lower left corner.
MsrPoly* rectangle(double x0, double y0, double x1, double y1)
{
    // The order is lower left, upper left, upper right, lower right and back. Hinge and lock
    // positions depend on the start at the lower left: an outline starting elsewhere gives none,
    // as a test below shows.
    return contourObject({ { x0, y0, 0 }, { x0, y1, 0 }, { x1, y1, 0 }, { x1, y0, 0 }, { x0, y0, 0 } });
}

// A hinge or lock: one measured point, its contour starting there.
MsrPoly* pointObject(double x, double y)
{
    // The second point merely gives the contour a line to consist of. Both points share y, so the
    // height is the same whichever of them is read.
    return contourObject({ { x, y, 0 }, { x + 1, y, 0 } });
}

// Layers 0 to 5 of a door measurement, each holding the given objects.
void setLayers(Opening& o, std::vector<std::vector<MsrPoly*>> layers)
{
    MsrLayerList& list = o.model().layers();
    for (size_t i = 0; i < layers.size(); ++i) {
        // The index carries the meaning. In these fixtures 0 and 1 are the outlines of the active
        // and passive leaf, 3 and 4 their hinges and 5 the locks. An empty list still makes a
        // layer, so that the later ones keep their index.
        auto* layer = new MsrLayer(u"Layer");
        for (MsrPoly* p : layers[i])
            layer->append(p);
        list.insert(list.count(), layer);
    }
}

int64_t localSeconds(int y, int m, int d, int hh, int mm, int ss)
{
    // Built in local time, so the expected 14:07:09 holds in whatever time zone the tests run.
    return QDateTime(QDate(y, m, d), QTime(hh, mm, ss)).toSecsSinceEpoch();
}

std::unique_ptr<Opening> singleDoor()
{
    // The fullest fixture. Its sizes are round in inches, 812.8 mm being 32 and 2032 mm being 80,
    // which makes the inch column easy to check by hand.
    auto o = std::make_unique<OpeningInterior>();
    o->setName(u"Back <1>");
    o->setStyle(u"Shaker");
    o->setThickness(u"1 3/4");
    o->setRemark(u"Line1\nLine2");
    o->setMsrDateTime(localSeconds(2024, 3, 5, 14, 7, 9));
    o->setFrameCheckTolerance(2.0);
    o->setHingeSide(0);
    o->setHanding(1);
    o->setFloorRef(u"Finished floor");
    o->setReveal(3.0);
    o->setTopReveal(4.0);
    o->setFloorReveal(12.7);
    o->setFloorOffset(0.0);
    o->setOpeningTol(2.0);
    o->setOpeningTopTol(25.4);
    o->setDoorTol(1.0);
    // Approvals last: setting a tolerance withdraws them.
    o->setOpeningApproved(true);
    o->setDoorApproved(false);
    o->leaf(true).blank.reset(new LibDefBlankDoor(u"B", 812.8, 2032.0));
    o->leaf(true).blankMin.reset(new LibDefBlankDoor(u"Bmin", 762.0, 2000.0));
    auto* dev = new DoorDeviation;
    dev->left = 1.5;
    dev->minLeft = -0.5;
    dev->right = 2.5;
    dev->top = 0.8;
    // These two lie on either side of what counts as unset. The table expects no text for
    // -9999.0005, while -9998.99 is a real value and shows as -9999.0 after rounding.
    dev->minTop = -9999.0005;
    dev->bottom = -9998.99;
    dev->minBottom = 0.0;
    o->leaf(true).deviation.reset(dev);
    o->hinges()->qty = 3;
    o->hinges()->type.set(u"Butt");
    o->hinges()->backset.set(u"2 3/8");
    o->locks()->qty = 1;
    o->locks()->type.set(u"Knob");
    // The table expects Knob alone as the lock type, so this third type must not leak into the
    // field.
    o->locks()->type3.set(u"Dummy");
    o->locks()->backset.set(u"60");
    o->panel()->present = 1;
    o->panel()->height = 300.0;
    o->panel()->offset = 50.0;
    o->setPanelSuggestion(new LibDefBlankDoor(u"P", 400.0, 500.0));
    auto* production = new OpeningProduction;
    production->active()->machineConfig.set(u"M1");
    production->active()->name.set(u"Prof");
    production->active()->type.set(u"T");
    production->active()->cycliNames().append(u"A");
    production->active()->cycliNames().append(u"B");
    production->active()->cycliTypes().append(u"T1");
    production->active()->cycliTypes().append(u"T2");
    production->panel()->name.set(u"Panel profile"); // no machine: nothing shown
    o->setProduction(production);
    // The counts fit the layers below: four corners, three hinges and one lock.
    o->setForcedOpeningPntReq(4);
    o->setForcedHingePntReq(3);
    o->setForcedLockPntReq(1);
    // Positions are measured here from the bottom and reported from the top. The lock at 914.4 in
    // a leaf 2032 high gives the 1117.6 in parentheses of MsrLockPositions, and the hinge at
    // 1828.8 gives 203.2, the first one listed.
    setLayers(*o,
        { { rectangle(0, 0, 812.8, 2032.0) }, {}, {},
            { pointObject(0, 1828.8), pointObject(0, 1016.0), pointObject(0, 203.2) }, {},
            { pointObject(812.8, 914.4) } });
    return o;
}

std::unique_ptr<Opening> doubleDoor()
{
    // The leaves meet at x = 900: the active one spans 0 to 900 and the passive one 900 to 1500.
    // Their different widths, 900 and 600, show at once when the wrong leaf was read.
    auto o = std::make_unique<OpeningExteriorDbl>();
    o->setName(u"Front");
    o->setActiveSide(0);
    o->setDoubleType(0);
    o->setDoubleSwing(0);
    o->setSplit(900.0);
    // A split height of zero is expected to show as an empty field, not as 0.0.
    o->setSplitHeight(0.0);
    o->setAstragal(12.7);
    o->setHanding(0);
    o->setActiveDoorApproved(true);
    o->setPassiveDoorApproved(false);
    o->leaf(true).blank.reset(new LibDefBlankDoor(u"A", 900.0, 2100.0));
    o->leaf(false).blank.reset(new LibDefBlankDoor(u"P", 600.0, 2100.0));
    auto* dev = new DoorDeviation;
    // The other deviations keep their initial values, which count as unset and show nothing.
    dev->top = 1.0;
    o->leaf(true).deviation.reset(dev);
    o->panel()->height = 250.0;
    o->setForcedOpeningPntReq(4);
    o->setForcedHingePntReq(1);
    // With one hinge and no lock asked for, the table expects MsrHingePositions but no
    // MsrLockPositions, although layer 5 holds a lock. The hinge at 1900 of 2100 reads 200.0, the
    // passive one at 1800 reads 300.0.
    o->setForcedLockPntReq(0);
    setLayers(*o,
        { { rectangle(0, 0, 900, 2100) }, { rectangle(900, 0, 1500, 2100) }, {}, { pointObject(0, 1900) },
            { pointObject(1500, 1800) }, { pointObject(900, 1000) } });
    return o;
}

std::unique_ptr<Opening> prehung()
{
    // There is no measurement here: the entered width and height supply the door size, the blank
    // and the smallest blank alike, while MsrWidth and MsrHeight stay empty.
    auto o = std::make_unique<OpeningPrehung>();
    o->setName(u"Hall");
    o->setWidth(812.8);
    o->setHeight(2032.0);
    o->setJambSize(u"4 9/16");
    o->setHanding(1);
    return o;
}

std::unique_ptr<Opening> bypass()
{
    auto o = std::make_unique<OpeningBypass>();
    o->setName(u"Closet");
    // The deduction is shown in a field of its own and not taken off: the blank height expected
    // for this door is still the measured 2000.
    o->setDeductionHeight(10.0);
    o->setTypeOfTrack(u"Top");
    o->setTypeOfPull(u"Round");
    o->setDoorQty(2);
    o->setForcedOpeningPntReq(4);
    setLayers(*o, { { rectangle(0, 0, 1524, 2000) } });
    return o;
}

std::unique_ptr<Opening> bifold()
{
    // Has the same outline as the bypass door, so the missing sizes come from the failed state and
    // not from a lack of points.
    auto o = std::make_unique<OpeningBifold>();
    o->setName(u"Pantry");
    o->setDeductionWidth(5.0);
    o->setDeductionHeight(6.0);
    o->setTypeOfTrack(u"Bottom");
    o->setDoorQty(4);
    o->setHanding(0);
    o->setFailed(true); // no measured size then
    o->setForcedOpeningPntReq(4);
    setLayers(*o, { { rectangle(0, 0, 1524, 2000) } });
    return o;
}

std::unique_ptr<Opening> freeForm()
{
    // Just a name is set, so what the table lists for this kind is what an opening shows without
    // any data of its own.
    auto o = std::make_unique<OpeningFreeForm>();
    o->setName(u"Arch");
    return o;
}

DoorTexts namedTexts()
{
    DoorTexts t;
    // Each text carries its own index, so an expected value such as K3 tells which entry the
    // merger looked up, whatever the real names are.
    for (size_t i = 0; i < t.kindNames.size(); ++i)
        t.kindNames[i] = QStringLiteral("K%1").arg(i);
    t.handingNames = { "H0", "H1", "H2" };
    t.doubleTypeNames = { "T0", "T1", "T2", "T3" };
    t.doubleSwingNames = { "S0", "S1", "S2" };
    t.leafNames = { "Active", "Passive", "L2", "L3" };
    return t;
}

// The two deprecated fields hold this note in place of a value, word for word, for each kind and
// unit in the table.
const char* const kCycliNote = "This mergefield is deprecated use 'MsrProductionCustomMacro' instead.";
const char* const kCycliPanelNote = "This mergefield is deprecated use 'MsrProductionCustomMacroPanel' instead.";

// --- the field table over every kind ----------------------------------------------------

enum Fixture { Single, DoubleActive, DoublePassive, Prehung, Bypass, Bifold, FreeForm };

// One row of the table: a field and its text in millimetres and in inches. Texts without a length,
// such as names and counts, leave the inch column null.
struct Expected {
    const char* field;
    const char* mm;
    const char* inch = nullptr; // null: the same text in inches
};

// One leaf with the fields it is expected to fill. Leaving a field out is itself a check, since
// the test then demands an empty text.
struct KindCase {
    const char* name;
    Fixture fixture;
    std::vector<Expected> values; // every field not listed is empty
};

std::unique_ptr<Opening> make(Fixture f)
{
    switch (f) {
    case Single:
        return singleDoor();
    case DoubleActive:
    // Both leaves come from the same door; the test picks the leaf by the argument it gives to
    // fillFieldValues.
    case DoublePassive:
        return doubleDoor();
    case Prehung:
        return prehung();
    case Bypass:
        return bypass();
    case Bifold:
        return bifold();
    case FreeForm:
        return freeForm();
    }
    // Reached just by a value outside the enum; it also keeps the compiler from warning about a
    // missing return.
    return nullptr;
}

// The fields every kind shows.
std::vector<Expected> common(std::vector<Expected> rows)
{
    // The rows arrive by value, so the notes are added to this case's own list.
    rows.push_back({ "MsrProductionCustomCycli", kCycliNote });
    rows.push_back({ "MsrProductionCustomCycliPanel", kCycliPanelNote });
    return rows;
}

const std::vector<KindCase>& kindCases()
{
    // Inch texts are the unrounded millimetres divided by 25.4 and shown with three decimals: 2.0
    // gives 0.0787 and reads 0.079. Converting the rounded text instead could differ in the last
    // digit, as with -9998.99, which reads -393.661.
    static const std::vector<KindCase> cases = {
        { "SingleDoor", Single,
            common({ { "MsrName", "Back <1>" }, { "MsrType", "K0" }, { "MsrPart", "Active" }, { "MsrStyle", "Shaker" },
                { "MsrHanding", "H1" }, { "MsrDate", "05-03-2024" }, { "MsrTime", "14:07:09" },
                { "MsrMsrFrom", "Finished floor" }, { "MsrRemarks", "Line1\nLine2" },
                { "MsrFrameTolerance", "2.0", "0.079" }, { "MsrOpeningApproved", "Yes" },
                { "MsrOpTol", "2.0", "0.079" }, { "MsrOpTolTop", "25.4", "1.000" }, { "MsrDoorApproved", "No" },
                { "MsrDoorTol", "1.0", "0.039" }, { "MsrBlankWidth", "812.8", "32.000" },
                { "MsrBlankHeight", "2032.0", "80.000" }, { "MsrThickness", "1 3/4" },
                { "MsrWidth", "812.8", "32.000" }, { "MsrHeight", "2032.0", "80.000" },
                { "MsrBlankWidthMin", "762.0", "30.000" }, { "MsrBlankHeightMin", "2000.0", "78.740" },
                // Hinges on the left: the hinge side reads Left, the lock side Right.
                { "MsrMaxDoorDevHingeSide", "1.5", "0.059" }, { "MsrMaxDoorDevLockSide", "2.5", "0.098" },
                { "MsrMaxDoorDevTopSide", "0.8", "0.031" }, { "MsrMaxDoorDevBottomSide", "-9999.0", "-393.661" },
                { "MsrMinDoorDevHingeSide", "-0.5", "-0.020" }, { "MsrMinDoorDevBottomSide", "0.0", "0.000" },
                { "MsrReveal", "3.0", "0.118" }, { "MsrRevealTop", "4.0", "0.157" },
                { "MsrRevealFloor", "12.7", "0.500" }, { "MsrFloorOffset", "0.0", "0.000" },
                { "MsrBlankPanelWidth", "400.0", "15.748" }, { "MsrBlankPanelHeight", "500.0", "19.685" },
                { "MsrPanelHeight", "300.0", "11.811" }, { "MsrPanelOffset", "50.0", "1.969" }, { "MsrHingeQty", "3" },
                { "MsrHingePositions", "203.2, 1016.0, 1828.8", "8.000, 40.000, 72.000" }, { "MsrHingeType", "Butt" },
                { "MsrHingeBackset", "2 3/8" }, { "MsrLockQty", "1" },
                { "MsrLockPositions", "914.4 (1117.6)", "36.000 (44.000)" }, { "MsrLockType", "Knob" },
                { "MsrLockBackset", "60" }, { "MsrProductionMachine", "M1" }, { "MsrProductionProfile", "Prof (T)" },
                { "MsrProductionCustomMacro", "A (T1), B (T2)" } }) },
        { "DoubleDoorActiveLeaf", DoubleActive,
            common({ { "MsrName", "Front" }, { "MsrType", "K3" }, { "MsrPart", "Active" }, { "MsrHanding", "H0" },
                { "MsrFrameTolerance", "5.0", "0.197" }, { "MsrOpeningApproved", "No" }, { "MsrDoorApproved", "Yes" },
                { "MsrBlankWidth", "900.0", "35.433" }, { "MsrBlankHeight", "2100.0", "82.677" },
                { "MsrWidth", "900.0", "35.433" }, { "MsrHeight", "2100.0", "82.677" },
                { "MsrMaxDoorDevTopSide", "1.0", "0.039" }, { "MsrDblSwing", "S0" }, { "MsrDblSwingType", "T0" },
                { "MsrDblSwingAstragal", "12.7", "0.500" }, { "MsrDblSwingSplit", "900.0", "35.433" },
                { "MsrReveal", "0.0", "0.000" }, { "MsrRevealTop", "0.0", "0.000" },
                { "MsrRevealFloor", "0.0", "0.000" }, { "MsrFloorOffset", "0.0", "0.000" },
                { "MsrPanelHeight", "250.0", "9.843" }, { "MsrPanelOffset", "0.0", "0.000" }, { "MsrHingeQty", "0" },
                { "MsrHingePositions", "200.0", "7.874" }, { "MsrLockQty", "0" } }) },
        // The passive leaf: its own blank, outline, hinges and approval; the handing of
        // the other side; none of the fields of the door as a whole.
        { "DoubleDoorPassiveLeaf", DoublePassive,
            common({ { "MsrName", "Front" }, { "MsrType", "K3" }, { "MsrPart", "Passive" }, { "MsrHanding", "H1" },
                { "MsrFrameTolerance", "5.0", "0.197" }, { "MsrOpeningApproved", "No" }, { "MsrDoorApproved", "No" },
                { "MsrBlankWidth", "600.0", "23.622" }, { "MsrBlankHeight", "2100.0", "82.677" },
                { "MsrWidth", "600.0", "23.622" }, { "MsrHeight", "2100.0", "82.677" }, { "MsrReveal", "0.0", "0.000" },
                { "MsrRevealTop", "0.0", "0.000" }, { "MsrRevealFloor", "0.0", "0.000" },
                { "MsrFloorOffset", "0.0", "0.000" }, { "MsrHingeQty", "0" },
                { "MsrHingePositions", "300.0", "11.811" }, { "MsrLockQty", "0" } }) },
        { "Prehung", Prehung,
            common({ { "MsrName", "Hall" }, { "MsrType", "K4" }, { "MsrPart", "Active" }, { "MsrHanding", "H1" },
                { "MsrFrameTolerance", "5.0", "0.197" }, { "MsrOpeningApproved", "Yes" }, { "MsrDoorApproved", "Yes" },
                { "MsrBlankWidth", "812.8", "32.000" }, { "MsrBlankHeight", "2032.0", "80.000" },
                { "MsrBlankWidthMin", "812.8", "32.000" }, { "MsrBlankHeightMin", "2032.0", "80.000" },
                { "MsrDoorWidth", "812.8", "32.000" }, { "MsrDoorHeight", "2032.0", "80.000" },
                { "MsrJambSize", "4 9/16" } }) },
        // The blank of a bypass door is its measured opening.
        { "Bypass", Bypass,
            common({ { "MsrName", "Closet" }, { "MsrType", "K6" }, { "MsrPart", "Active" }, { "MsrHanding", "H2" },
                { "MsrFrameTolerance", "5.0", "0.197" }, { "MsrOpeningApproved", "Yes" }, { "MsrDoorApproved", "Yes" },
                { "MsrBlankWidth", "1524.0", "60.000" }, { "MsrBlankHeight", "2000.0", "78.740" },
                { "MsrWidth", "1524.0", "60.000" }, { "MsrHeight", "2000.0", "78.740" },
                { "MsrBlankWidthMin", "1524.0", "60.000" }, { "MsrBlankHeightMin", "2000.0", "78.740" },
                { "MsrDeductionHeight", "10.0", "0.394" }, { "MsrQtyDoors", "2" }, { "MsrTrack", "Top" },
                { "MsrPull", "Round" } }) },
        // A failed measurement shows no measured size.
        { "FailedBifold", Bifold,
            common({ { "MsrName", "Pantry" }, { "MsrType", "K5" }, { "MsrPart", "Active" }, { "MsrHanding", "H0" },
                { "MsrFrameTolerance", "5.0", "0.197" }, { "MsrOpeningApproved", "Yes" }, { "MsrDoorApproved", "Yes" },
                { "MsrDeductionWidth", "5.0", "0.197" }, { "MsrDeductionHeight", "6.0", "0.236" },
                { "MsrQtyDoors", "4" }, { "MsrTrack", "Bottom" } }) },
        { "FreeForm", FreeForm,
            common({ { "MsrName", "Arch" }, { "MsrType", "K7" }, { "MsrPart", "Active" }, { "MsrHanding", "H2" },
                { "MsrFrameTolerance", "5.0", "0.197" }, { "MsrOpeningApproved", "Yes" },
                { "MsrDoorApproved", "Yes" } }) },
    };
    return cases;
}

// The parameters are one leaf of the table and a length unit index, 0 for millimetres or 3 for
// inches.
class DoorFieldKinds : public ::testing::TestWithParam<std::tuple<KindCase, int>> { };

TEST_P(DoorFieldKinds, EveryFieldOfTheLeaf)
{
    const auto& [c, unit] = GetParam();
    const std::unique_ptr<Opening> opening = make(c.fixture);
    const DoorFieldMerger merger(true, unit, namedTexts());
    QHash<QString, QString> values;
    // The last argument chooses the leaf. It is false for the passive leaf alone; single doors and
    // the other kinds are read as active.
    merger.fillFieldValues(values, *opening, c.fixture != DoublePassive);
    // The map holds an entry for each field even when its text is empty, so a missing key is an
    // error and not an empty value.
    ASSERT_EQ(values.size(), 73);
    std::map<QString, QString> expected;
    // The inch text is used for unit 3 when the row has one; otherwise the millimetre text stands
    // for both units.
    for (const Expected& e : c.values)
        expected[QString::fromUtf8(e.field)] = QString::fromUtf8(unit == 3 && e.inch ? e.inch : e.mm);
    // Goes through the merger's names rather than the table's, so a field that wrongly gets a
    // value is noticed too.
    for (const QString& name : merger.openingFieldNames()) {
        ASSERT_TRUE(values.contains(name)) << name.toStdString();
        const auto found = expected.find(name);
        const QString want = found == expected.end() ? QString() : found->second;
        EXPECT_EQ(values.value(name), want) << c.name << " " << name.toStdString();
    }
    // The opposite direction: a misspelt field in the table would match no name above and so go
    // uncompared.
    for (const auto& [name, value] : expected)
        EXPECT_TRUE(merger.openingFieldNames().contains(name)) << "no field " << name.toStdString();
}

// Seven leaves in two units make 14 tests. The suffix keeps their names unique, as gtest requires,
// for example Prehung_Mm and Prehung_Inch.
INSTANTIATE_TEST_SUITE_P(Rows, DoorFieldKinds,
    ::testing::Combine(::testing::ValuesIn(kindCases()), ::testing::Values(0, 3)), [](const auto& row) {
        return std::string(std::get<0>(row.param).name) + (std::get<1>(row.param) == 3 ? "_Inch" : "_Mm");
    });

// --- single rules ------------------------------------------------------------------------

QHash<QString, QString> fill(
    const Opening& o, bool active = true, int unit = 0, bool eu = true, const DoorTexts& texts = namedTexts())
{
    // Each call builds a new merger and starts with an empty map, so nothing carries over between
    // two calls in one test. The defaults are the active leaf, millimetres, the European date
    // order and the numbered texts.
    const DoorFieldMerger merger(eu, unit, texts);
    QHash<QString, QString> values;
    merger.fillFieldValues(values, o, active);
    return values;
}

TEST(DoorFieldMerger, TableOrderAndDescriptions)
{
    const DoorFieldMerger merger(true, 0, DoorTexts());
    const QStringList names = merger.openingFieldNames();
    ASSERT_EQ(names.size(), DoorFieldMerger::kOpeningFieldCount);
    // The spot checks at both ends and at places 16 and 60 notice a field that was inserted,
    // dropped or moved, since the following ones would shift.
    EXPECT_EQ(names.first(), "MsrName");
    EXPECT_EQ(names[16], "MsrOpTolBotom");
    EXPECT_EQ(names[60], "MsrProductionCustomCycli");
    EXPECT_EQ(names.last(), "MsrJambSize");
    // A set drops duplicates, so its full size shows that no name occurs twice. A duplicate would
    // overwrite another field's value in the map.
    EXPECT_EQ(QSet<QString>(names.begin(), names.end()).size(), 73) << "names are unique";
    const QStringList descriptions = merger.openingFieldDescriptions();
    // These two are easy to swap: MsrDblSwing takes its text from the swing code and
    // MsrDblSwingType from the double type code.
    EXPECT_EQ(descriptions[names.indexOf("MsrDblSwing")], "Double door type");
    EXPECT_EQ(descriptions[names.indexOf("MsrDblSwingType")], "Double door split");
    EXPECT_EQ(descriptions[names.indexOf("MsrDoorWidth")], "Prehung width");
    EXPECT_EQ(merger.projectFieldNames(),
        QStringList({ "PrjName", "PrjAuthor", "PrjDateTime", "PrjLibVersion", "PrjRemark" }));
    EXPECT_EQ(merger.projectFieldDescriptions()[2], "Measurement date");
}

TEST(DoorFieldMerger, ProjectFieldsAreTheProjectTextsUnchanged)
{
    Project project;
    project.setName(u"Smith & Sons");
    project.setAuthor(u"Kim");
    project.setDateTime(u"2024-03-05 14:07");
    project.setRemark(u"Call <first>");
    // The unit is inches, yet the project texts pass through as entered. Characters such as & and
    // < stay unescaped at this stage; escaping happens when the report puts values into HTML.
    const DoorFieldMerger merger(true, 3, DoorTexts());
    QHash<QString, QString> values;
    merger.fillProjectValues(values, project);
    ASSERT_EQ(values.size(), 5);
    EXPECT_EQ(values["PrjName"], "Smith & Sons");
    EXPECT_EQ(values["PrjAuthor"], "Kim");
    EXPECT_EQ(values["PrjDateTime"], "2024-03-05 14:07");
    EXPECT_EQ(values["PrjLibVersion"], project.libVersion().toQString());
    EXPECT_EQ(values["PrjRemark"], "Call <first>");
}

TEST(DoorFieldMerger, EmptyTextsOfTheSystemsCallersGiveEmptyNames)
{
    const auto o = doubleDoor();
    // The numbered texts are replaced by a default DoorTexts, so the codes of the door are valid
    // but have no name to show.
    const QHash<QString, QString> values = fill(*o, true, 0, true, DoorTexts());
    for (const char* f : { "MsrType", "MsrPart", "MsrHanding", "MsrDblSwing", "MsrDblSwingType" })
        EXPECT_TRUE(values.value(f).isEmpty()) << f;
}

TEST(DoorFieldMerger, CodesOutsideTheTextsShowNothing)
{
    auto o = std::make_unique<OpeningInteriorDbl>();
    // The codes leave the lists at both ends: 7 and 200 lie past the three swing and handing
    // texts, and -1 lies before the first type. None may index outside its list.
    o->setDoubleSwing(7);
    o->setDoubleType(-1);
    o->setHanding(200);
    const QHash<QString, QString> values = fill(*o);
    for (const char* f : { "MsrHanding", "MsrDblSwing", "MsrDblSwingType" })
        EXPECT_TRUE(values.value(f).isEmpty()) << f;
}

// A handing and a swing code of the door, with the handing text the passive leaf must then show.
struct HandingCase {
    int32_t handing;
    int32_t doubleSwing;
    const char* passive;
};

class PassiveHanding : public ::testing::TestWithParam<HandingCase> { };

TEST_P(PassiveHanding, FollowsTheSwingOfTheDoubleDoor)
{
    auto o = doubleDoor();
    // The cast needs doubleDoor to go on returning a class derived from DoubleDoor; nothing checks
    // it at run time.
    auto& d = static_cast<DoubleDoor&>(*o);
    d.setHanding(GetParam().handing);
    d.setDoubleSwing(GetParam().doubleSwing);
    EXPECT_EQ(fill(*o, false).value("MsrHanding"), QString::fromUtf8(GetParam().passive));
    // The active leaf shows the door's own handing whatever the swing.
    EXPECT_EQ(fill(*o, true).value("MsrHanding"), QStringLiteral("H%1").arg(GetParam().handing));
}

// With swing 1 the passive leaf repeats the handing. With swing 0 it takes the other side: 0
// becomes H1 and 1 becomes H0, and 2 gives H0 as well.
INSTANTIATE_TEST_SUITE_P(Rows, PassiveHanding,
    ::testing::Values(HandingCase { 0, 1, "H0" }, HandingCase { 2, 1, "H2" }, HandingCase { 0, 0, "H1" },
        HandingCase { 1, 0, "H0" }, HandingCase { 2, 0, "H0" }));

TEST(DoorFieldMerger, DeviationSidesSwapWithTheHingeSide)
{
    auto o = singleDoor();
    // The fixture has its hinges on the left, code 0. With code 1 the right side, at most 2.5,
    // becomes the hinge side and the left, at most 1.5, the lock side.
    static_cast<SingleDoor&>(*o).setHingeSide(1);
    const QHash<QString, QString> values = fill(*o);
    EXPECT_EQ(values["MsrMaxDoorDevHingeSide"], "2.5");
    EXPECT_EQ(values["MsrMaxDoorDevLockSide"], "1.5");
    // The fixture sets no smallest deviation on the right, so after the swap the empty text moves
    // to the hinge side.
    EXPECT_EQ(values["MsrMinDoorDevHingeSide"], "");
    EXPECT_EQ(values["MsrMinDoorDevLockSide"], "-0.5");
}

TEST(DoorFieldMerger, SymmetricalSplitAndSplitHeight)
{
    auto o = doubleDoor();
    auto& d = static_cast<DoubleDoor&>(*o);
    // Type 2 hides the split although the fixture still holds 900, while the split height now has
    // a value: 1200 / 25.4 = 47.244.
    d.setDoubleType(2);
    d.setSplitHeight(1200.0);
    const QHash<QString, QString> values = fill(*o, true, 3);
    EXPECT_EQ(values["MsrDblSwingSplit"], "");
    EXPECT_EQ(values["MsrDblSwingType"], "T2");
    EXPECT_EQ(values["MsrDblSwingSplitHeight"], "47.244");
}

TEST(DoorFieldMerger, DateOrderAndUnsetDate)
{
    auto o = singleDoor();
    // Without the European format the month comes first and slashes replace the dashes; the time
    // reads the same.
    QHash<QString, QString> values = fill(*o, true, 0, false);
    EXPECT_EQ(values["MsrDate"], "03/05/2024");
    EXPECT_EQ(values["MsrTime"], "14:07:09");
    // Zero stands for no date. It must not show as the first day of 1970.
    o->setMsrDateTime(0);
    values = fill(*o);
    EXPECT_EQ(values["MsrDate"], "");
    EXPECT_EQ(values["MsrTime"], "");
    // Seconds beyond any calendar show nothing rather than a wrong date.
    o->setMsrDateTime(std::numeric_limits<int64_t>::max());
    values = fill(*o);
    EXPECT_EQ(values["MsrDate"], "");
    EXPECT_EQ(values["MsrTime"], "");
}

TEST(DoorFieldMerger, ProductionNeedsMachineAndName)
{
    auto o = singleDoor();
    // The profile keeps its name, but without a machine the three texts of the active leaf
    // disappear together.
    o->production()->active()->machineConfig.set(u"");
    QHash<QString, QString> values = fill(*o);
    for (const char* f : { "MsrProductionMachine", "MsrProductionProfile", "MsrProductionCustomMacro" })
        EXPECT_EQ(values[f], "") << f;
    // A panel item with machine and name, and a cycle without its type.
    o->production()->panel()->machineConfig.set(u"M2");
    o->production()->panel()->type.set(u"Raised");
    // The panel already has a name from the fixture, so the machine completes it. The cycle has no
    // matching type, which leaves empty parentheses instead of reading past the end of the type
    // list.
    o->production()->panel()->cycliNames().append(u"C");
    values = fill(*o);
    EXPECT_EQ(values["MsrProductionMachinePanel"], "M2");
    EXPECT_EQ(values["MsrProductionProfilePanel"], "Panel profile (Raised)");
    EXPECT_EQ(values["MsrProductionCustomMacroPanel"], "C ()");
    o->setProduction(nullptr);
    values = fill(*o);
    EXPECT_EQ(values["MsrProductionMachinePanel"], "");
    // The note does not depend on production data, so it stays when there is none.
    EXPECT_EQ(values["MsrProductionCustomCycliPanel"], kCycliPanelNote);
}

// Five frame points: the corners of a 1000 by 2000 rectangle and its centre 7 mm off.
void addFramePoints(Opening& o)
{
    // The fitted plane lies at the mean height, 7 / 5 = 1.4, because the corners are symmetrical
    // about the centre. The corners are then 1.4 off on one side and the centre 7 - 1.4 = 5.6 on
    // the other.
    for (const Ulv::Vec3& p : { Ulv::Vec3(0, 0, 0), Ulv::Vec3(0, 2000, 0), Ulv::Vec3(1000, 2000, 0),
             Ulv::Vec3(1000, 0, 0), Ulv::Vec3(500, 1000, 7) })
        o.appendFrameCheckPoint(p);
}

TEST(DoorFieldMerger, FrameCheckWithoutAnyoneToApprove)
{
    auto o = singleDoor();
    addFramePoints(*o);
    // The largest deviation is 5.6, so a tolerance of 5 fails and one of 6 passes. The result is
    // worked out from the points on each call, with no stored approval.
    o->setFrameCheckTolerance(5.0);
    QHash<QString, QString> values = fill(*o);
    EXPECT_EQ(values["MsrFrameApproved"], "No");
    const QString lo = values["MsrMinFrameDeviation"];
    const QString hi = values["MsrMaxFrameDeviation"];
    // The signs follow the side the frame was measured from.
    EXPECT_TRUE((lo == "-5.6" && hi == "1.4") || (lo == "-1.4" && hi == "5.6"))
        << lo.toStdString() << " " << hi.toStdString();
    o->setFrameCheckTolerance(6.0);
    values = fill(*o);
    EXPECT_EQ(values["MsrFrameApproved"], "Yes");
    EXPECT_EQ(values["MsrFrameTolerance"], "6.0");
}

TEST(DoorFieldMerger, FrameOnOnePlanePassesWithoutSignedZeros)
{
    auto o = singleDoor();
    for (const Ulv::Vec3& p : { Ulv::Vec3(0, 0, 3), Ulv::Vec3(0, 2000, 3), Ulv::Vec3(1000, 2000, 3),
             Ulv::Vec3(1000, 0, 3), Ulv::Vec3(333.3, 777.7, 3) })
        o->appendFrameCheckPoint(p);
    // The strictest tolerance: tiny calculation errors of the plane fit must neither fail the
    // check nor show up as -0.0.
    o->setFrameCheckTolerance(0.0);
    for (int unit : { 0, 3 }) {
        const QHash<QString, QString> values = fill(*o, true, unit);
        const QString zero = unit == 0 ? "0.0" : "0.000";
        EXPECT_EQ(values["MsrFrameApproved"], "Yes");
        EXPECT_EQ(values["MsrMinFrameDeviation"], zero);
        EXPECT_EQ(values["MsrMaxFrameDeviation"], zero);
    }
}

TEST(DoorFieldMerger, TooFewFramePointsAreNoCheck)
{
    auto o = singleDoor();
    // A plane takes three points. With fewer the check reads No, which differs from an unchecked
    // frame, and the deviations stay empty.
    o->appendFrameCheckPoint({ 0, 0, 0 });
    o->appendFrameCheckPoint({ 0, 1, 0 });
    const QHash<QString, QString> values = fill(*o);
    // No plane through two points: the check does not pass, no deviations exist.
    EXPECT_EQ(values["MsrFrameApproved"], "No");
    EXPECT_EQ(values["MsrMinFrameDeviation"], "");
    EXPECT_EQ(values["MsrMaxFrameDeviation"], "");
}

TEST(DoorFieldMerger, DoorWithoutMeasurementLayers)
{
    // A door opened before anything was measured: no layers at all.
    auto o = std::make_unique<OpeningInterior>();
    // The quantities are entered values and show without a measurement; the positions and the size
    // need layers and stay empty. The call must not reach for a layer that does not exist.
    o->hinges()->qty = 2;
    o->locks()->qty = 1;
    o->setForcedOpeningPntReq(0);
    o->setForcedHingePntReq(0);
    o->setForcedLockPntReq(0);
    const QHash<QString, QString> values = fill(*o);
    ASSERT_EQ(values.size(), 73);
    EXPECT_EQ(values["MsrHingeQty"], "2");
    EXPECT_EQ(values["MsrHingePositions"], "");
    EXPECT_EQ(values["MsrLockPositions"], "");
    EXPECT_EQ(values["MsrWidth"], "");
}

TEST(DoorFieldMerger, ValuesThatRoundToZeroShowNoSignAndCountsAreSigned)
{
    auto o = singleDoor();
    auto& d = static_cast<BaseDoor&>(*o);
    // In inches -0.0004 mm is about -0.00002 and rounds to 0.000 without a sign.
    d.setReveal(-0.0004);
    // The rounding is judged in the unit shown: -0.04 mm reads 0.0 in millimetres, but -0.04 /
    // 25.4 = -0.0016 reads -0.002 in inches.
    d.setTopReveal(-0.04);
    // The quantity is read as a signed byte, so 0xFF shows as -1 and not as 255.
    o->hinges()->qty = 0xFF;
    for (int unit : { 0, 3 }) {
        const QHash<QString, QString> values = fill(*o, true, unit);
        EXPECT_EQ(values["MsrReveal"], unit == 0 ? "0.0" : "0.000");
        EXPECT_EQ(values["MsrRevealTop"], unit == 0 ? "0.0" : "-0.002");
        EXPECT_EQ(values["MsrHingeQty"], "-1");
    }
}

TEST(DoorFieldMerger, OutlineNotFromTheLowerLeftGivesNoPositions)
{
    auto o = singleDoor();
    // replace hands back the old layer, which then belongs to the caller, hence the delete. The
    // fixture's hinges and lock stay in place, so the outline is the sole difference.
    delete o->model().layers().replace(0, new MsrLayer(u"Outline"));
    o->model().layers()[0].append(
        contourObject({ { 0, 2032, 0 }, { 812.8, 2032, 0 }, { 812.8, 0, 0 }, { 0, 0, 0 }, { 0, 2032, 0 } }));
    // The new outline starts at the upper left. Positions need the corners in their usual order,
    // whereas the width comes from the extent of the outline.
    const QHash<QString, QString> values = fill(*o);
    EXPECT_EQ(values["MsrHingePositions"], "");
    EXPECT_EQ(values["MsrLockPositions"], "");
    EXPECT_EQ(values["MsrWidth"], "812.8") << "the size needs no corners";
}

// A free form opening that reports whatever kind it was given, to test what happens when kind()
// and the class disagree.
class Impostor : public OpeningFreeForm {
public:
    explicit Impostor(OpeningKind kind)
        : m_kind(kind)
    {
    }
    // The copy keeps m_kind, so a clone reports the same kind.
    Opening* clone() const override { return new Impostor(*this); }
    OpeningKind kind() const override { return m_kind; }

private:
    OpeningKind m_kind;
};

TEST(DoorFieldMerger, KindThatDoesNotMatchTheClassAddsNothing)
{
    // Two kinds that belong to other classes and two numbers, 9 and -1, cast to the enum. Trusting
    // kind() alone would lead to a cast to the wrong class.
    for (OpeningKind k : { OpeningKind::Interior, OpeningKind::InteriorDbl, static_cast<OpeningKind>(9),
             static_cast<OpeningKind>(-1) }) {
        const Impostor o(k);
        // The entry put in beforehand shows that the map is left as it was: a size of 1 means
        // nothing was added and nothing cleared.
        QHash<QString, QString> values { { "Keep", "me" } };
        DoorFieldMerger(true, 0, DoorTexts()).fillFieldValues(values, o, true);
        EXPECT_EQ(values.size(), 1) << static_cast<int>(k);
    }
    // The class it claims to be: all fields.
    const Impostor o(OpeningKind::FreeForm);
    EXPECT_EQ(fill(o).size(), 73);
}

TEST(DoorFieldMerger, UnitIsCurrentOnlyDuringTheCall)
{
    const int before = Tqn::currentUnitIndex();
    // Unit 4 is used by none of the mergers below, so one that left its own unit behind would be
    // noticed.
    Tqn::setCurrentUnitIndex(4);
    auto o = singleDoor();
    const DoorFieldMerger inches(true, 3, DoorTexts());
    const DoorFieldMerger mm(true, 0, DoorTexts());
    const DoorFieldMerger bad(true, 42, DoorTexts());
    QHash<QString, QString> values;
    inches.fillFieldValues(values, *o, true);
    EXPECT_EQ(values["MsrFrameTolerance"], "0.079");
    EXPECT_EQ(Tqn::currentUnitIndex(), 4);
    mm.fillFieldValues(values, *o, true);
    EXPECT_EQ(values["MsrFrameTolerance"], "2.0");
    bad.fillFieldValues(values, *o, true);
    EXPECT_EQ(values["MsrFrameTolerance"], "2.0") << "an unknown unit writes millimetres";
    EXPECT_EQ(Tqn::currentUnitIndex(), 4);
    // Reached even when a check above fails, because EXPECT goes on where ASSERT would leave the
    // function. Later tests thus start with the former unit.
    Tqn::setCurrentUnitIndex(before);
}

// Translations for a made-up language, for the context the merger uses.
class NorwegianTexts : public QTranslator {
public:
    QString translate(const char* context, const char* source, const char* = nullptr, int = -1) const override
    {
        // A null string tells Qt that this translator has no text, so other contexts keep their
        // source texts.
        if (QByteArray(context) != "DoorFieldMerger")
            return {};
        static const std::map<std::string, QString> words = { { "Yes", "Ja" }, { "No", "Nei" }, { "Name", "Navn" } };
        const auto found = words.find(source);
        return found == words.end() ? QString() : found->second;
    }
    // A QTranslator that has loaded no file counts as empty unless this is overridden.
    bool isEmpty() const override { return false; }
};

TEST(DoorFieldMerger, DescriptionsKeepTheLanguageOfConstruction)
{
    // Built before the translator is installed and filled while it is active, which separates
    // texts fixed at construction from those looked up on each call.
    const DoorFieldMerger before(true, 0, DoorTexts());
    NorwegianTexts norwegian;
    QCoreApplication::installTranslator(&norwegian);
    const DoorFieldMerger after(true, 0, DoorTexts());
    const auto o = prehung();
    QHash<QString, QString> values;
    before.fillFieldValues(values, *o, true);
    const QString approved = values["MsrOpeningApproved"];
    // Removed before the checks, so the descriptions read below are the stored ones and not fresh
    // translations.
    QCoreApplication::removeTranslator(&norwegian);
    EXPECT_EQ(before.openingFieldDescriptions().first(), "Name");
    EXPECT_EQ(after.openingFieldDescriptions().first(), "Navn");
    EXPECT_EQ(approved, "Ja") << "yes and no follow the language of the moment";
}

// --- unit display ------------------------------------------------------------------------

struct DisplayCase {
    // One display type with the settings it stands for: metric or not, fractions or decimals, the
    // fraction limit and the length unit index.
    int type;
    bool metric;
    bool fractions;
    int32_t limit;
    int lengthUnit;
};

class UnitsDisplay : public ::testing::TestWithParam<DisplayCase> { };

TEST_P(UnitsDisplay, FromTheDisplayType)
{
    const DisplayCase& c = GetParam();
    const Tqn::DoorUnitsSetting s = DoorFieldMerger::retranslateUnitsDisplay(c.type);
    EXPECT_EQ(s.metric, c.metric);
    EXPECT_EQ(s.fractions, c.fractions);
    EXPECT_EQ(s.fractionLimit, c.limit);
    EXPECT_EQ(DoorFieldMerger::lengthUnitFor(s), c.lengthUnit);
    {
        // The scope makes the type current within these braces and restores the former one at the
        // end. unitsDisplay reads the current type, so it must agree with the direct conversion
        // above.
        Tqn::DoorUnitsScope scope(static_cast<DoorUnits>(c.type));
        EXPECT_EQ(DoorFieldMerger::unitsDisplay(), s);
    }
}

// For the fraction types 3 to 9 the limit is 2 to the power of (type - 2), plus 1: type 3 gives 3,
// type 6 gives 17 and type 9 gives 129. The decimal types 1 and 2 carry 65.
INSTANTIATE_TEST_SUITE_P(Rows, UnitsDisplay,
    ::testing::Values(DisplayCase { 1, true, false, 65, 0 }, DisplayCase { 2, false, false, 65, 3 },
        DisplayCase { 3, false, true, 3, 3 }, DisplayCase { 4, false, true, 5, 3 },
        DisplayCase { 5, false, true, 9, 3 }, DisplayCase { 6, false, true, 17, 3 },
        DisplayCase { 7, false, true, 33, 3 }, DisplayCase { 8, false, true, 65, 3 },
        DisplayCase { 9, false, true, 129, 3 }));

TEST(UnitsDisplay, OtherTypesThrowAndChangeNothing)
{
    const DoorUnits before = Tqn::doorUnitsDisplay();
    // The values just outside the valid range of 1 to 9, and a negative one.
    for (int t : { 0, 10, -3 })
        EXPECT_THROW(DoorFieldMerger::retranslateUnitsDisplay(t), Ulv::WrongTypeException) << t;
    EXPECT_EQ(Tqn::doorUnitsDisplay(), before);
}

// --- the door report ---------------------------------------------------------------------

std::string run(const std::vector<std::string>& argv)
{
    // A program that fails marks the test as failed with its output, but the text is still
    // returned and the test goes on.
    const TqnTest::CheckerResult r = TqnTest::runChecker(argv);
    EXPECT_EQ(r.exitCode, 0) << argv[0] << ": " << r.output;
    return r.output;
}

std::vector<std::string> pdfPages(const std::string& path)
{
    // The final dash makes pdftotext write to standard output, and -layout keeps words of one line
    // together, which the searches for whole phrases need.
    const std::string text = run({ "pdftotext", "-layout", path, "-" });
    std::vector<std::string> pages(1);
    for (char c : text) {
        // pdftotext ends each page with a form feed, the last one included, so the result has an
        // empty extra entry. That is why the caller asks for at least three pages.
        if (c == '\f')
            pages.emplace_back();
        else
            pages.back().push_back(c);
    }
    return pages;
}

// Holds what a generator uses by address, so it has to outlive the generator. The template has one
// door page with the sheet below and the merge text above it.
struct DoorReport {
    Tqn::PdfTemplate tmpl;
    std::unique_ptr<Tqn::SimplePdfDataItem> item;
    char switches[7] = { 1, 1, 1, 1, 1, 1, 1 };
    DoorTexts texts;
    Tqn::ProfileEndingSettings endings;

    DoorReport(int32_t unitDisplay, const char16_t* html)
    {
        tmpl.setEuFormat(true);
        Tqn::PdfPage page(Tqn::PdfPage::Door);
        Tqn::PdfDoor door;
        door.setPosX(0);
        door.setPosY(30);
        door.setWidth(100);
        // The sheet covers 30 to 100 down the page and the text 0 to 28, so the two do not
        // overlap.
        door.setHeight(70);
        door.setUnitDisplay(unitDisplay);
        page.items().add(door);
        Tqn::PdfInfo info;
        info.setFieldMask(0);
        info.setInfoHtml(html);
        info.setPosX(0);
        info.setPosY(0);
        info.setWidth(100);
        info.setHeight(28);
        page.items().add(info);
        tmpl.pages().add(page);
        // No report model is given, so the pages come from the doors added later.
        item = std::make_unique<Tqn::SimplePdfDataItem>(
            "Job", "Doors", QDateTime(QDate(2024, 3, 5), QTime(9, 0)), nullptr, nullptr);
    }
};

TEST(DoorReport, MergeFieldsOfOpeningsInThePdf)
{
    DoorReport r(static_cast<int32_t>(DoorUnits::Inch),
        u"<p>Door %MsrName% blank %MsrBlankWidth% hinges %MsrHingePositions% type %MsrType%"
        u" remark %MsrRemarks% gone%MsrNoSuchField%</p>");
    // The opening and its wrapper are temporaries that end with this statement, so the item has to
    // keep a copy of its own.
    r.item->addDoor(Tqn::OpeningReportDoor(*singleDoor()));
    r.item->addDoor(Tqn::OpeningReportDoor(*doubleDoor()));
    TqnTest::TempDir dir;
    const std::string path = (dir.path() / "openings.pdf").string();
    Tqn::PdfGenerator gen(r.item.get(), &r.tmpl, QString::fromStdString(path), r.switches, r.texts, r.endings);
    // The merger takes its unit from the door item of the template, where Inch stands for length
    // unit 3.
    EXPECT_EQ(gen.doorFieldMerger().lengthUnit(), 3);
    EXPECT_TRUE(gen.doorFieldMerger().euFormat());
    // One page per leaf: one for the single door and two for the double door.
    ASSERT_EQ(gen.pageCount(), 3);
    ASSERT_TRUE(gen.generate()) << gen.errorString().toStdString();
    // When the variable names a folder, the PDF is kept there for viewing; QFile::copy does not
    // replace a file that already exists.
    if (const char* keep = std::getenv("TQN_KEEP_PDF"); keep && *keep)
        QFile::copy(QString::fromStdString(path), QString::fromUtf8(keep) + "/openings.pdf");
    run({ "qpdf", "--check", path });
    const std::vector<std::string> pages = pdfPages(path);
    ASSERT_GE(pages.size(), 3u);
    // Texts from the opening arrive as written (escaped, not read as markup).
    EXPECT_NE(pages[0].find("Door Back <1> blank 32.000"), std::string::npos) << pages[0];
    EXPECT_NE(pages[0].find("hinges 8.000, 40.000, 72.000"), std::string::npos) << pages[0];
    EXPECT_NE(pages[0].find("Line1"), std::string::npos);
    EXPECT_NE(pages[0].find("Line2"), std::string::npos);
    // An unknown field expands to nothing, so its name must not appear in the page.
    EXPECT_EQ(pages[0].find("MsrNoSuchField"), std::string::npos);
    // The report adds the leaf to the name of a double door, whereas the merger's own MsrName is
    // just Front for both leaves.
    EXPECT_NE(pages[1].find("Door Front (Active) blank 35.433"), std::string::npos) << pages[1];
    EXPECT_NE(pages[2].find("Door Front (Passive) blank 23.622"), std::string::npos) << pages[2];
    // The sheet dimensions the outline of the leaf in the unit display.
    EXPECT_NE(pages[0].find("80.000"), std::string::npos) << pages[0];
    EXPECT_NE(pages[0].find("Locks"), std::string::npos);
}

TEST(DoorReport, MillimetresFollowTheUnitDisplay)
{
    DoorReport r(static_cast<int32_t>(DoorUnits::Mm), u"<p>Blank %MsrBlankWidth% on %MsrDate%</p>");
    r.tmpl.setEuFormat(false);
    r.item->addDoor(Tqn::OpeningReportDoor(*singleDoor()));
    TqnTest::TempDir dir;
    Tqn::PdfGenerator gen(
        r.item.get(), &r.tmpl, QString::fromStdString((dir.path() / "d.pdf").string()), r.switches, r.texts, r.endings);
    // The text can be expanded without generating the file, so no PDF is written in this test.
    EXPECT_EQ(gen.doorFieldMerger().lengthUnit(), 0);
    EXPECT_EQ(gen.expandMergeTexts("<p>Blank %MsrBlankWidth% on %MsrDate% %MsrName%</p>", 0),
        "<p>Blank 812.8 on 03/05/2024 Back &lt;1&gt;</p>");
    // Switched off doors leave no door value.
    r.switches[Tqn::PdfGenerator::Doors] = 0;
    // The switch was changed after the generator was built and still takes effect: the generator
    // reads the caller's array at the time of the call.
    EXPECT_EQ(gen.expandMergeTexts("[%MsrBlankWidth%]", 0), "[]");
}

TEST(OpeningReportDoor, SheetDataFromTheOpening)
{
    const Tqn::OpeningReportDoor single(*singleDoor());
    EXPECT_EQ(single.kindId(), 0);
    EXPECT_EQ(single.name(), "Back <1>");
    EXPECT_FALSE(single.isDouble());
    const std::vector<Tqn::Point2D> outline = single.leafOutline(true);
    // The closing point counts, so a rectangle has five; index 2 is the upper right corner.
    ASSERT_EQ(outline.size(), 5u);
    EXPECT_DOUBLE_EQ(outline[2].x, 812.8);
    EXPECT_DOUBLE_EQ(outline[2].y, 2032.0);
    EXPECT_TRUE(single.hingesLeft(true));
    // Heights are from the bottom and in the order of the layer, unlike the merge field, which
    // lists distances from the top in rising order.
    EXPECT_EQ(single.hingeHeights(true), (std::vector<double> { 1828.8, 1016.0, 203.2 }));
    EXPECT_EQ(single.lockHeights(), std::vector<double> { 914.4 });
    // The caller owns the clone.
    const std::unique_ptr<Tqn::ReportDoor> copy(single.clone());
    EXPECT_EQ(copy->name(), "Back <1>");

    const Tqn::OpeningReportDoor dbl(*doubleDoor());
    EXPECT_TRUE(dbl.isDouble());
    EXPECT_TRUE(dbl.hingesLeft(true));
    EXPECT_FALSE(dbl.hingesLeft(false));
    // The passive leaf keeps the coordinates of the whole door, so it starts at the split and not
    // at zero.
    EXPECT_EQ(dbl.leafOutline(false).front().x, 900.0);
    EXPECT_EQ(dbl.hingeHeights(false), std::vector<double> { 1800.0 });

    // Without layers the sheet gets empty lists, and hingesLeft falls back to false.
    const Tqn::OpeningReportDoor arch(*freeForm());
    EXPECT_TRUE(arch.leafOutline(true).empty());
    EXPECT_FALSE(arch.hingesLeft(true));
    EXPECT_TRUE(arch.lockHeights().empty());
}

} // namespace

} // namespace door_field_merger_test
} // namespace
