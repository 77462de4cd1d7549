// The master data table: one known tube through all four formats against numpy under every
// rotation setting, cell validity and colour, texts in the user's unit, edits, appends,
// removal, and copy and paste of cells.
#include <gtest/gtest.h>

#include <QtCore/QItemSelectionModel>
#include <QtGui/QBrush>
#include <QtTest/QSignalSpy>

#include <cmath>
#include <map>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include "base/Numbers.h"
#include "base/text/Units.h"
#include "measurement/TubeCheckData.h"
#include "testsupport/TestSupport.h"
#include "workshop/tubecheck/TubeMasterDataModel.h"

namespace {
namespace master_data_model_test {

using TubeCheck::Rows;
using TubeCheck::TubeMasterDataModel;
constexpr double pi = std::numbers::pi;
// Marks a cell that holds no value, such as rotation, angle and radius in the last LRA row. The
// tests compare it as an ordinary number, so it has to survive load, edit and delete unchanged.
constexpr double unset = TqnSD::kTubeUnset;

// The rotation type is one setting for the whole process, so a test that left it changed would
// alter the tests after it. The destructor sets 0, not the earlier value; a scope nested in
// another would therefore end the outer one's setting too.
struct RotationScope {
    explicit RotationScope(int32_t bits) { TqnSD::setTubeRotationType(bits); }
    ~RotationScope() { TqnSD::setTubeRotationType(0); }
};

// Same pattern for the current unit: the end of the scope puts index 0 back, whatever was set
// before, also when an ASSERT leaves the test early.
struct UnitScope {
    explicit UnitScope(int unit) { Tqn::setCurrentUnitIndex(unit); }
    ~UnitScope() { Tqn::setCurrentUnitIndex(0); }
};

// numpy's rows of the known tube, by format, for the rotation bits.
std::map<int, Rows> numpyRows(int bits)
{
    // The reference values come from a separate process, which cannot see this process's rotation
    // type; the bits therefore go along as an argument. The test needs a Python with numpy to run.
    const TqnTest::CheckerResult r = TqnTest::runChecker({ TqnTest::systemPython(),
        (TqnTest::sourceRoot() / "workshop/tubecheck/tests/MasterFormats_numpy.py").string(), std::to_string(bits) });
    // An ASSERT cannot be used in a function that returns a value, so a failed script is only
    // reported here, with its output, and the caller's count of formats ends the test.
    EXPECT_EQ(r.exitCode, 0) << r.output;
    std::map<int, Rows> rows;
    std::istringstream lines(r.output);
    std::string line;
    // Each output line is one row: the format number first, then its values, as many as the row
    // has. Lines of one format must come in row order, since they are appended as read.
    while (std::getline(lines, line)) {
        std::istringstream values(line);
        // A blank line would leave -1 here and add an extra key to the map, which the caller's
        // check for exactly four formats catches.
        int format = -1;
        values >> format;
        TqnSD::MsrTubeModel::Row row;
        double v = 0.0;
        while (values >> v)
            row.push_back(v);
        rows[format].push_back(row);
    }
    return rows;
}

::testing::AssertionResult rowsNear(const Rows& actual, const Rows& expected, double tol)
{
    // Row and column counts are compared before any value, so the indexing below stays in range.
    // Rows may differ in width among themselves, but each must match its counterpart.
    if (actual.size() != expected.size())
        return ::testing::AssertionFailure() << actual.size() << " rows, expected " << expected.size();
    for (size_t r = 0; r < actual.size(); ++r) {
        if (actual[r].size() != expected[r].size())
            return ::testing::AssertionFailure() << "row " << r << " has " << actual[r].size() << " values";
        for (size_t c = 0; c < actual[r].size(); ++c) {
            // Written as a negated <= so that a NaN on either side fails; a plain > would let it
            // pass. With a tolerance of 0.0 only equal values are accepted.
            if (!(std::fabs(actual[r][c] - expected[r][c]) <= tol))
                return ::testing::AssertionFailure() << "row " << r << " column " << c << ": " << actual[r][c]
                                                     << ", expected " << expected[r][c] << " within " << tol;
        }
    }
    return ::testing::AssertionSuccess();
}

// source is the format whose rows the tube is built from; bits is the rotation type, where the
// case names give 1 for clockwise, 2 for absolute and 3 for both.
struct RoundTrip {
    const char* name;
    int32_t source;
    int32_t bits;
};

class MasterFormatsTest : public ::testing::TestWithParam<RoundTrip> { };

// The tube built from numpy's rows of one format shows numpy's rows in every format.
TEST_P(MasterFormatsTest, BuildsAndShowsTheKnownTube)
{
    const RoundTrip& row = GetParam();
    // Set before the tube is built and kept until the last load, so that rows are read and shown
    // under the same rotation type that numpy was given.
    RotationScope rotation(row.bits);
    std::map<int, Rows> expected = numpyRows(row.bits);
    // Stops here if a format is missing: operator[] below would otherwise add an empty entry and
    // the failure would look like one of the tube builder.
    ASSERT_EQ(expected.size(), 4u);
    TqnSD::MsrTubeModel tube;
    ASSERT_TRUE(TubeCheck::buildTubeFromRows(tube, expected[row.source], row.source));
    ASSERT_EQ(tube.sectionCount(), 3);
    TubeMasterDataModel model;
    // One model is reused on purpose: each load has to replace the rows and format of the load
    // before and leave the modified flag off.
    for (int32_t format = 0; format < TubeMasterDataModel::kFormatCount; ++format) {
        model.load(tube, format);
        EXPECT_EQ(model.format(), format);
        EXPECT_FALSE(model.isModified());
        EXPECT_TRUE(model.isValid()) << format;
        EXPECT_TRUE(rowsNear(model.rows(), expected[format], 1e-9)) << "shown in format " << format;
    }
}

// Each case checks every format as output, so the list only varies the input. All four formats are
// read under setting 0; under each other setting both LRA formats and one XYZ format are.
INSTANTIATE_TEST_SUITE_P(Rows, MasterFormatsTest,
    ::testing::Values(RoundTrip { "XyzTangent", 0, 0 }, RoundTrip { "XyzIntersect", 1, 0 },
        RoundTrip { "LraTangent", 2, 0 }, RoundTrip { "LraIntersect", 3, 0 }, RoundTrip { "XyzTangentClockwise", 0, 1 },
        RoundTrip { "LraTangentClockwise", 2, 1 }, RoundTrip { "LraIntersectClockwise", 3, 1 },
        RoundTrip { "XyzIntersectAbsolute", 1, 2 }, RoundTrip { "LraTangentAbsolute", 2, 2 },
        RoundTrip { "LraIntersectAbsolute", 3, 2 }, RoundTrip { "XyzTangentClockwiseAbsolute", 0, 3 },
        RoundTrip { "LraTangentClockwiseAbsolute", 2, 3 }, RoundTrip { "LraIntersectClockwiseAbsolute", 3, 3 }),
    [](const ::testing::TestParamInfo<RoundTrip>& row) { return std::string(row.param.name); });

// The four intersection points of a tube from CAD, (0, 0, 0), (0, 497.5, 0), (400, 497.5, 0) and
// (400, 497.5, -297.5): a centre line with radius 0 turns its second bend the way the same tube
// with its bend radius does, as the master table's LRA rows show it.
struct CentreLineRow {
    const char* name;
    double radius;
};

class CentreLineRotation : public ::testing::TestWithParam<CentreLineRow> { };

TEST_P(CentreLineRotation, IsTheOneOfTheTubeWithItsRadius)
{
    const double r = GetParam().radius;
    // Each of the three straight sections gives two rows, its start and its end, so an inner
    // corner appears twice. The radius of a bend stands in the fourth column of the row that ends
    // the section before it; the last end has no bend and stays unset.
    const Rows intersections = { { 0, 0, 0 }, { 0, 497.5, 0, r }, { 0, 497.5, 0 }, { 400, 497.5, 0, r },
        { 400, 497.5, 0 }, { 400, 497.5, -297.5, unset } };
    TqnSD::MsrTubeModel tube;
    ASSERT_TRUE(TubeCheck::buildTubeFromRows(tube, intersections, TubeMasterDataModel::XyzIntersect));
    TubeMasterDataModel model;
    model.load(tube, TubeMasterDataModel::LraIntersect);
    ASSERT_EQ(model.rows().size(), 3u);
    // Takes the model by reference, so the same lambda reads the new rows after the second load
    // below.
    const auto shown
        = [&](int row, int column) { return model.data(model.index(row, column), Qt::DisplayRole).toString(); };
    // Lengths run from intersection to intersection and so do not depend on the radius. A
    // right-angled bend of radius 60 takes 60 mm off each adjoining straight, yet 497.5 has to be
    // shown for it as for radius 0.
    EXPECT_EQ(shown(0, 0), QStringLiteral("497.5"));
    EXPECT_EQ(shown(1, 0), QStringLiteral("400.0"));
    EXPECT_EQ(shown(2, 0), QStringLiteral("297.5"));
    EXPECT_EQ(shown(0, 1), QStringLiteral("0.00"));
    // The tube runs along +y, then +x, then -z, so the planes of its two bends stand at a right
    // angle. Only the sign depends on the rotation type, and it must be the same for every radius.
    EXPECT_EQ(shown(1, 1), QStringLiteral("-90.00"));
    EXPECT_EQ(shown(1, 2), QStringLiteral("90.00"));
    {
        // The tube is not rebuilt: the rotation type takes effect when load turns the tube into
        // rows, so a new load is enough to flip the sign.
        RotationScope clockwise(1);
        model.load(tube, TubeMasterDataModel::LraIntersect);
        EXPECT_EQ(shown(1, 1), QStringLiteral("90.00"));
        // Comparing the text also catches a flipped zero that would be shown as "-0.00".
        EXPECT_EQ(shown(0, 1), QStringLiteral("0.00"));
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, CentreLineRotation,
    ::testing::Values(
        CentreLineRow { "RadiusZero", 0.0 }, CentreLineRow { "RadiusOne", 1.0 }, CentreLineRow { "RadiusSixty", 60.0 }),
    [](const ::testing::TestParamInfo<CentreLineRow>& row) { return std::string(row.param.name); });

// ---------------------------------------------------------------- validity

struct CellRow {
    const char* name;
    int32_t format;
    Rows rows;
    int row;
    int column;
    // Expected for the cell at row and column and for the model as a whole, so a case with true
    // needs all its cells to be valid.
    bool valid;
};

class CellValidityTest : public ::testing::TestWithParam<CellRow> { };

TEST_P(CellValidityTest, ColoursExactlyTheInvalidCells)
{
    const CellRow& row = GetParam();
    TubeMasterDataModel model;
    model.load(TqnSD::MsrTubeModel(), row.format);
    for (size_t r = 0; r < row.rows.size(); ++r) {
        // The index is made anew for every cell because typing into the empty last row stores it
        // and adds another empty one. That is also how the rows of the case come into being, one
        // after the other.
        for (size_t c = 0; c < row.rows[r].size(); ++c) {
            ASSERT_TRUE(
                model.setData(model.index(static_cast<int>(r), static_cast<int>(c)), row.rows[r][c], Qt::EditRole));
        }
    }
    // A valid cell answers with an invalid QVariant, which leaves the background to the view.
    const QVariant background = model.data(model.index(row.row, row.column), Qt::BackgroundRole);
    EXPECT_EQ(model.isCellValid(row.row, row.column), row.valid);
    EXPECT_EQ(background.isValid(), !row.valid);
    if (!row.valid) {
        EXPECT_EQ(background.value<QBrush>().color(), QColor(255, 128, 128));
    }
    EXPECT_EQ(model.isValid(), row.valid);
}

// Typed as the user types them: millimetres, and degrees for Rotation and Angle.
const Rows lra { { 100, 0, 90, 20 }, { 50, unset, unset, unset } };

// Limits are tried close to the edge: an angle of 360 is refused and 359.999 accepted, a rotation
// of -180 accepted and 180.01 refused. An unset radius is an error in an LRA row before the last,
// but not in the first or last row of intersection points.
INSTANTIATE_TEST_SUITE_P(Rows, CellValidityTest,
    ::testing::Values(CellRow { "LraLastRowNotApplicable", 2, lra, 1, 2, true },
        CellRow { "LraAngleOfTwoPiIsInvalid", 2, { { 100, 0, 360, 20 }, { 50, unset, unset, unset } }, 0, 2, false },
        CellRow { "LraAngleJustBelowTwoPi", 3, { { 100, 0, 359.999, 20 }, { 5, unset, unset, unset } }, 0, 2, true },
        CellRow { "LraRotationMinusPiIsValid", 2, { { 100, -180, 90, 20 }, { 5, unset, unset, unset } }, 0, 1, true },
        CellRow { "LraRotationBeyondPi", 2, { { 100, 180.01, 90, 20 }, { 5, unset, unset, unset } }, 0, 1, false },
        CellRow { "LraNegativeRadius", 3, { { 100, 0, 90, -1 }, { 5, unset, unset, unset } }, 0, 3, false },
        CellRow { "LraNegativeLength", 2, { { -1, 0, 90, 20 }, { 5, unset, unset, unset } }, 0, 0, false },
        CellRow { "LraUnsetRadiusInEarlierRow", 2, { { 100, 0, 90, unset }, { 5, unset, unset, unset } }, 0, 3, false },
        CellRow {
            "IntersectUnsetRadiusFirstRow", 1, { { 0, 0, 0, unset }, { 0, 1, 0, 2 }, { 1, 1, 0, unset } }, 0, 3, true },
        CellRow {
            "IntersectUnsetRadiusLastRow", 1, { { 0, 0, 0, unset }, { 0, 1, 0, 2 }, { 1, 1, 0, unset } }, 2, 3, true },
        CellRow {
            "IntersectNegativeRadiusMiddleRow", 1, { { 0, 0, 0, 0 }, { 0, 1, 0, -2 }, { 1, 1, 0, 0 } }, 1, 3, false },
        CellRow { "TangentUnsetCoordinateIsValid", 0, { { unset, 0, 0 }, { 0, 1, 0 } }, 0, 0, true }),
    [](const ::testing::TestParamInfo<CellRow>& row) { return std::string(row.param.name); });

// ---------------------------------------------------------------- texts and edits

TEST(MasterDataModelTest, EmptyModelShowsOneEmptyRowAndTypingCreatesTheFirstRow)
{
    TubeMasterDataModel model;
    model.load(TqnSD::MsrTubeModel(), TubeMasterDataModel::LraTangent);
    // rowCount() includes the empty row offered for typing; rows() holds the stored rows only. An
    // empty model therefore has one row to show and none stored.
    ASSERT_EQ(model.rowCount(), 1);
    EXPECT_EQ(model.columnCount(), 4);
    for (int c = 0; c < 4; ++c) {
        EXPECT_EQ(model.data(model.index(0, c), Qt::DisplayRole).toString(), QString());
        EXPECT_EQ(model.data(model.index(0, c), Qt::EditRole).toString(), QStringLiteral("0"));
    }
    // Typing into the empty row stores it with 0 in the other cells, and a new empty row follows:
    // one stored, two shown. The typed 90 degrees are kept as pi / 2.
    EXPECT_TRUE(model.setData(model.index(0, 2), 90.0, Qt::EditRole));
    ASSERT_EQ(model.rowCount(), 2);
    EXPECT_TRUE(model.isModified());
    ASSERT_EQ(model.rows().size(), 1u);
    EXPECT_TRUE(rowsNear(model.rows(), { { 0.0, 0.0, pi / 2, 0.0 } }, 1e-15));
    EXPECT_EQ(model.data(model.index(0, 2), Qt::DisplayRole).toString(), QStringLiteral("90.00"));
}

TEST(MasterDataModelTest, TextsAndEditsFollowTheUserUnit)
{
    UnitScope inches(3);
    TubeMasterDataModel model;
    model.load(TqnSD::MsrTubeModel(), TubeMasterDataModel::XyzIntersect);
    ASSERT_TRUE(model.setData(model.index(0, 0), 2.0, Qt::EditRole));
    ASSERT_TRUE(model.setData(model.index(0, 3), QStringLiteral("0.5"), Qt::EditRole));
    // Rows stay in millimetres whatever the unit: 2 inches are stored as 50.8, and the radius
    // typed as the text 0.5 as 12.7.
    EXPECT_DOUBLE_EQ(model.rows()[0][0], 50.8);
    EXPECT_DOUBLE_EQ(model.rows()[0][3], 12.7);
    // The display text has a fixed number of decimals for the unit, while the edit text below is
    // the plain number without padding.
    EXPECT_EQ(model.data(model.index(0, 0), Qt::DisplayRole).toString(), QStringLiteral("2.000"));
    EXPECT_EQ(model.data(model.index(0, 3), Qt::EditRole).toString(), QStringLiteral("0.5"));
    EXPECT_EQ(
        model.data(model.index(0, 1), Qt::TextAlignmentRole).value<Qt::Alignment>(), Qt::AlignRight | Qt::AlignVCenter);
}

TEST(MasterDataModelTest, RefusesTextsThatAreNoFiniteNumberAndOtherRoles)
{
    TubeMasterDataModel model;
    model.load(TqnSD::MsrTubeModel(), TubeMasterDataModel::XyzTangent);
    ASSERT_TRUE(model.setData(model.index(0, 0), 3.0, Qt::EditRole));
    // Cleared after the valid edit, so that the check at the end shows that no refused edit set
    // the flag.
    model.setModified(false);
    for (const QVariant& v : { QVariant(QStringLiteral("abc")), QVariant(QStringLiteral("inf")), QVariant(std::nan("")),
             QVariant(QString()) }) {
        EXPECT_FALSE(model.setData(model.index(0, 0), v, Qt::EditRole)) << v.toString().toStdString();
    }
    EXPECT_FALSE(model.setData(model.index(0, 0), 4.0, Qt::DisplayRole));
    // Row 5 does not exist: the stored row and the empty one make two. Only the empty row directly
    // after the stored ones can be typed into.
    EXPECT_FALSE(model.setData(model.index(5, 0), 4.0, Qt::EditRole));
    EXPECT_FALSE(model.isModified());
    EXPECT_DOUBLE_EQ(model.rows()[0][0], 3.0);
    EXPECT_EQ(model.rowCount(), 2);
}

TEST(MasterDataModelTest, HeadersPerFormat)
{
    TubeMasterDataModel model;
    model.load(TqnSD::MsrTubeModel(), TubeMasterDataModel::XyzTangent);
    EXPECT_EQ(model.headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("x"));
    // The label follows from the row number alone; the model has no fourth row here.
    EXPECT_EQ(model.headerData(3, Qt::Vertical, Qt::DisplayRole).toString(), QStringLiteral("2b"));
    EXPECT_FALSE(model.headerData(0, Qt::Horizontal, Qt::ToolTipRole).isValid());
    model.load(TqnSD::MsrTubeModel(), TubeMasterDataModel::XyzIntersect);
    EXPECT_EQ(model.headerData(3, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("Radius"));
    model.load(TqnSD::MsrTubeModel(), TubeMasterDataModel::LraIntersect);
    EXPECT_EQ(model.headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("Rotation"));
    EXPECT_EQ(model.headerData(3, Qt::Vertical, Qt::DisplayRole).toString(), QStringLiteral("4"));
}

TEST(MasterDataModelTest, SectionLabels)
{
    // With pairs, the number is index / 2 + 1 and the letter is a for even and b for odd indexes:
    // 4 gives 3a. Without pairs it is index + 1, so 4 gives 5.
    EXPECT_EQ(TubeCheck::tubeSectionLabel(0, true), QStringLiteral("1a"));
    EXPECT_EQ(TubeCheck::tubeSectionLabel(1, true), QStringLiteral("1b"));
    EXPECT_EQ(TubeCheck::tubeSectionLabel(4, true), QStringLiteral("3a"));
    EXPECT_EQ(TubeCheck::tubeSectionLabel(4, false), QStringLiteral("5"));
}

// ---------------------------------------------------------------- removal

void fillLra(TubeMasterDataModel& model)
{
    // The load comes first because it sets the format by which paste reads the columns; angles are
    // pasted in degrees. The last line has a length only, and its other cells start out as 0.
    model.load(TqnSD::MsrTubeModel(), TubeMasterDataModel::LraTangent);
    model.paste(0, 0, QStringLiteral("10\t0\t90\t5\n20\t10\t45\t6\n30\t20\t30\t7\n40"));
}

TEST(MasterDataModelTest, DeleteClearsCellsAndDropsWholeRows)
{
    TubeMasterDataModel model;
    fillLra(model);
    ASSERT_EQ(model.rows().size(), 4u);
    QItemSelectionModel selection(&model);
    selection.select(model.index(0, 0), QItemSelectionModel::Select);
    // All four columns of this row are selected, which removes the row instead of clearing its
    // cells.
    selection.select(QItemSelection(model.index(1, 0), model.index(1, 3)), QItemSelectionModel::Select);
    // Columns 1 to 3 of the last row are not applicable: cleared to unset, not to 0.
    selection.select(model.index(3, 0), QItemSelectionModel::Select);
    selection.select(model.index(3, 2), QItemSelectionModel::Select);
    model.setModified(false);
    model.removeSelection(selection);
    EXPECT_TRUE(model.isModified());
    // The row of length 20 is gone and the later ones move up: the length 30 is now in row 1, and
    // the former row 3, with its length cleared to 0, in row 2.
    ASSERT_EQ(model.rows().size(), 3u);
    EXPECT_TRUE(rowsNear({ model.rows()[0] }, { { 0.0, 0.0, pi / 2, 5.0 } }, 1e-15));
    EXPECT_DOUBLE_EQ(model.rows()[1][0], 30.0);
    EXPECT_DOUBLE_EQ(model.rows()[2][0], 0.0);
    EXPECT_DOUBLE_EQ(model.rows()[2][2], unset);
}

TEST(MasterDataModelTest, DeleteOfAlreadyClearedCellsChangesNothing)
{
    TubeMasterDataModel model;
    fillLra(model);
    // Brings the cell to the value that deleting would give it, so the removal below has nothing
    // to change and must not set the modified flag.
    ASSERT_TRUE(model.setData(model.index(0, 0), 0.0, Qt::EditRole));
    model.setModified(false);
    QItemSelectionModel selection(&model);
    selection.select(model.index(0, 0), QItemSelectionModel::Select);
    model.removeSelection(selection);
    EXPECT_FALSE(model.isModified());
    EXPECT_EQ(model.rows().size(), 4u);
}

// ---------------------------------------------------------------- paste

struct PasteRow {
    const char* name;
    int row;
    int column;
    const char* text;
    Rows expected;
    // What the views hear of the paste: model resets and changes of cells.
    int resets;
    // Counts signals, not cells: a paste that adds rows is expected as one reset and no change, a
    // paste within the stored rows as one change, and a paste that writes nothing as neither.
    int changes;
};

class MasterPasteTest : public ::testing::TestWithParam<PasteRow> { };

TEST_P(MasterPasteTest, WritesTheNumbers)
{
    const PasteRow& row = GetParam();
    TubeMasterDataModel model;
    model.load(TqnSD::MsrTubeModel(), TubeMasterDataModel::XyzTangent);
    // Every case starts from these two stored rows; the line break at the end adds no third.
    model.paste(0, 0, QStringLiteral("1\t2\t3\n4\t5\t6\n"));
    model.setModified(false);
    // The spies are created after the setup, so they count only the paste under test.
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    QSignalSpy changes(&model, &QAbstractItemModel::dataChanged);
    model.paste(row.row, row.column, QString::fromUtf8(row.text));
    EXPECT_TRUE(rowsNear(model.rows(), row.expected, 0.0));
    EXPECT_EQ(resets.count(), row.resets);
    EXPECT_EQ(changes.count(), row.changes);
    EXPECT_EQ(model.isModified(), row.resets + row.changes > 0);
}

// Cells are split at tabs and rows at line breaks. In the growing case, 7 overwrites the 4 in row
// 1, then 8 and 9 start a new row filled up with 0, and 10 starts another. In the last case x
// falls on the row after the stored ones; it adds none, and the 10 behind it is dropped. 1e999 is
// too large for a double and counts as not finite.
INSTANTIATE_TEST_SUITE_P(Rows, MasterPasteTest,
    ::testing::Values(PasteRow { "OverwritesFromTheStartCell", 0, 1, "7\t8", { { 1, 7, 8 }, { 4, 5, 6 } }, 0, 1 },
        PasteRow { "PartsBeyondTheLastColumnIgnored", 1, 2, "9\t10\t11", { { 1, 2, 3 }, { 4, 5, 9 } }, 0, 1 },
        PasteRow { "TextLeavesItsCellUnchanged", 0, 0, "x\t\t8", { { 1, 2, 8 }, { 4, 5, 6 } }, 0, 1 },
        PasteRow { "NonFiniteLeavesItsCellUnchanged", 0, 0, "inf\tnan\t1e999", { { 1, 2, 3 }, { 4, 5, 6 } }, 0, 0 },
        PasteRow { "CommaIsNoDecimalPoint", 0, 0, "1,5\t 2.5 ", { { 1, 2.5, 3 }, { 4, 5, 6 } }, 0, 1 },
        // Growing by several rows is still one reset, not one per row.
        PasteRow { "LinesBeyondTheLastRowAddRows", 1, 0, "7\n8\t9\n10",
            { { 1, 2, 3 }, { 7, 5, 6 }, { 8, 9, 0 }, { 10, 0, 0 } }, 1, 0 },
        PasteRow { "LineWithoutNumbersStopsTheGrowth", 1, 0, "7\nx\n10", { { 1, 2, 3 }, { 7, 5, 6 } }, 0, 1 }),
    [](const ::testing::TestParamInfo<PasteRow>& row) { return std::string(row.param.name); });

// A paste within the stored rows is one change over the cells it wrote.
TEST(MasterDataModelTest, PasteChangesTheRectangleItWrote)
{
    TubeMasterDataModel model;
    model.load(TqnSD::MsrTubeModel(), TubeMasterDataModel::XyzTangent);
    model.paste(0, 0, QStringLiteral("1\t2\t3\n4\t5\t6\n7\t8\t9\n"));
    QSignalSpy changes(&model, &QAbstractItemModel::dataChanged);
    // The x leaves cell (1, 1) as it is; 10 goes to (1, 2) and 11 to (2, 1). The one signal covers
    // the rectangle around the written cells, (1, 1) to (2, 2), including two corners that were
    // not written.
    model.paste(1, 1, QStringLiteral("x\t10\n11\n"));
    ASSERT_EQ(changes.count(), 1);
    EXPECT_EQ(changes[0][0].toModelIndex(), model.index(1, 1));
    EXPECT_EQ(changes[0][1].toModelIndex(), model.index(2, 2));
}

TEST(MasterDataModelTest, PasteReadsOnlyTheFirstMebibyteInWholeLines)
{
    TubeMasterDataModel model;
    model.load(TqnSD::MsrTubeModel(), TubeMasterDataModel::XyzTangent);
    const QString line = QStringLiteral("1\t2\t3\n");
    QString text;
    // Fills up to the limit with whole lines: 6 characters each, so 174762 lines or 1048572
    // characters, 4 short of 1048576.
    while (text.size() + line.size() <= 1024 * 1024)
        text += line;
    const size_t whole = static_cast<size_t>(text.size() / line.size());
    // The limit falls inside the first of these lines, after "4", tab, "5", tab. A cut line must
    // be left out entirely, not stored as a row beginning with 4 and 5.
    text += QStringLiteral("4\t5\t6\n7\t8\t9\n");
    model.paste(0, 0, text);
    EXPECT_EQ(model.rows().size(), whole);
    // The last stored row still begins with 1, so nothing of the line that was cut got in.
    EXPECT_DOUBLE_EQ(model.rows().back()[0], 1.0);
}

} // namespace master_data_model_test
} // namespace
