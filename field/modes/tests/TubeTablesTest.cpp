// The tube table model in its four layouts, the solution tables with and without a master and
// tolerances, and the CSV files of every inspection layout and comparison tab in millimetres
// and inches (golden files, read back by Python's csv module), a failing target included.
#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>

#include <string>
#include <vector>

#include "TubeCheckFixtures.h"
#include "base/text/Units.h"
#include "measurement/MsrDataModel.h"
#include "measurement/MsrOutputTable.h"
#include "measurement/TubeValues.h"
#include "modes/tube/TubeCsv.h"
#include "modes/tube/TubeSolutionTables.h"
#include "modes/tube/TubeTableModel.h"
#include "testsupport/TestSupport.h"

namespace {
namespace tube_tables_test {

using FieldModes::TubeTableModel;
using namespace TubeCheckTest;

// Sets the process-wide display unit for one scope. The destructor goes back to index 0, not to
// the unit that was set before, so nested scopes would not restore the outer one.
struct UnitScope {
    explicit UnitScope(int unit) { Tqn::setCurrentUnitIndex(unit); }
    ~UnitScope() { Tqn::setCurrentUnitIndex(0); }
};

std::vector<std::string> headers(const TubeTableModel& m)
{
    std::vector<std::string> out;
    for (int c = 0; c < m.columnCount(); ++c)
        out.push_back(m.headerData(c, Qt::Horizontal).toString().toStdString());
    return out;
}

// An invalid QVariant also becomes an empty string here, so a result of "" means a blank cell or
// no data at all. Tests that need to tell these apart call data() and check isValid().
std::string cell(const TubeTableModel& m, int r, int c, int role = Qt::DisplayRole)
{
    return m.data(m.index(r, c), role).toString().toStdString();
}

TEST(TubeTableModel, LayoutsRowsAndTitles)
{
    const TqnSD::MsrTubeModel tube = lTube();
    // The models are given the tube and the transform by address. Both are locals declared ahead
    // of the models, so they are destroyed after them.
    const Ulv::Trf3 identity;
    const TubeTableModel tangentXyz(&tube, &identity, TubeTableModel::TangentXyz);
    const TubeTableModel intersectionXyz(&tube, &identity, TubeTableModel::IntersectionXyz);
    const TubeTableModel lra(&tube, &identity, TubeTableModel::TangentLra);
    // The four layouts are numbered 0 to 3, so 4 is out of range and must give an empty model with
    // no rows and no columns.
    const TubeTableModel none(&tube, &identity, 4);
    // XYZ layouts have one row for each end of a section and LRA layouts one row per section:
    // three sections give 6 and 3 rows.
    EXPECT_EQ(tangentXyz.rowCount(), 6);
    EXPECT_EQ(headers(tangentXyz), (std::vector<std::string> { "Point", "x", "y", "z" }));
    EXPECT_EQ(headers(intersectionXyz), (std::vector<std::string> { "Point", "x", "y", "z", "Radius" }));
    EXPECT_EQ(lra.rowCount(), 3);
    EXPECT_EQ(headers(lra), (std::vector<std::string> { "Section", "Length", "Rotation", "Angle", "Radius" }));
    EXPECT_EQ(none.rowCount(), 0);
    EXPECT_EQ(none.columnCount(), 0);
    EXPECT_FALSE(lra.headerData(0, Qt::Vertical).isValid());
    EXPECT_FALSE(lra.headerData(0, Qt::Horizontal, Qt::ToolTipRole).isValid());
    // A column past the last one, here 9 of 5, gives an empty title.
    EXPECT_EQ(lra.headerData(9, Qt::Horizontal).toString().toStdString(), "");
    // Enabled alone means the cells can be neither selected nor edited.
    EXPECT_EQ(lra.flags(lra.index(0, 0)), Qt::ItemIsEnabled);
    EXPECT_EQ(lra.data(lra.index(1, 1), Qt::TextAlignmentRole).toInt(), int(Qt::AlignRight | Qt::AlignVCenter));
    EXPECT_FALSE(lra.data(lra.index(1, 1), Qt::ToolTipRole).isValid());
}

TEST(TubeTableModel, CellsInBothRoles)
{
    // The rotation type is process-wide, so it is set here rather than taken from whichever test
    // ran before.
    TqnSD::setTubeRotationType(0);
    const TqnSD::MsrTubeModel tube = lTube();
    const Ulv::Trf3 identity;
    const TubeTableModel xyz(&tube, &identity, TubeTableModel::IntersectionXyz);
    // Rows run 1a, 1b, 2a and so on, which makes row 1 the far end of the first section.
    EXPECT_EQ(cell(xyz, 1, 0), "1b");
    // The display role gives text with fixed decimals, the edit role the plain number: 120.0
    // against 120.
    EXPECT_EQ(cell(xyz, 1, 1), "120.0");
    EXPECT_EQ(cell(xyz, 1, 1, Qt::EditRole), "120");
    // The two rows at a bend show its radius; the first and last rows none.
    EXPECT_EQ(cell(xyz, 0, 4), "");
    // Where the display role leaves the radius blank, the edit role still gives a number, 0.
    EXPECT_EQ(cell(xyz, 0, 4, Qt::EditRole), "0");
    EXPECT_EQ(cell(xyz, 1, 4), "20.0");
    EXPECT_EQ(cell(xyz, 2, 4), "20.0");
    EXPECT_EQ(cell(xyz, 5, 4), "");
    const TubeTableModel lra(&tube, &identity, TubeTableModel::TangentLra);
    EXPECT_EQ(cell(lra, 0, 0), "1");
    EXPECT_EQ(cell(lra, 0, 1), "100.0");
    EXPECT_EQ(cell(lra, 0, 3), "90.00");
    // The last section has no bend: no rotation, angle or radius.
    EXPECT_EQ(cell(lra, 2, 2), "");
    EXPECT_EQ(cell(lra, 2, 4, Qt::EditRole), "0");
    const TubeTableModel ilra(&tube, &identity, TubeTableModel::IntersectionLra);
    // The intersection length runs on to the corner where the two centre lines meet. For a bend of
    // angle A and radius R this adds R * tan(A / 2): 100 + 20 * tan(45°) = 120.
    EXPECT_EQ(cell(ilra, 0, 1), "120.0");
    // A transform moves the XYZ points only.
    const Ulv::Trf3 shift(1, 0, 0, 5, 0, 1, 0, 0, 0, 0, 1, 0);
    const TubeTableModel moved(&tube, &shift, TubeTableModel::TangentXyz);
    EXPECT_EQ(cell(moved, 0, 1), "5.0");
}

// A single straight has no bend, so both of its rows are an open end and the radius column stays
// blank in each.
TEST(TubeTableModel, OneSectionHasTwoRowsWithoutRadius)
{
    TqnSD::MsrTubeModel tube;
    tube.addSection(Ulv::Vec3(0, 0, 0), Ulv::Vec3(10, 0, 0));
    const Ulv::Trf3 identity;
    const TubeTableModel xyz(&tube, &identity, TubeTableModel::IntersectionXyz);
    ASSERT_EQ(xyz.rowCount(), 2);
    EXPECT_EQ(cell(xyz, 0, 4), "");
    EXPECT_EQ(cell(xyz, 1, 4), "");
}

std::string text(const TqnSD::MsrOutputTable& t, int r, int c)
{
    return QString::fromStdU16String(t.cell(r, c).text).toStdString();
}

// The index must be below list.count(), because the pointer from get() is dereferenced as it
// comes.
const TqnSD::MsrOutputTable& table(const TqnSD::MsrOutputTableList& list, int i)
{
    return *list.get(i);
}

TEST(TubeSolutionTables, WithoutMasterThreeTablesReplaceTheOldOnes)
{
    // A master with one section has no bend to compare, so it is treated like no master and also
    // gives three tables.
    for (int masterSections : { 0, 1 }) {
        SCOPED_TRACE(masterSections);
        TqnSD::MsrOutputTableList list;
        // This table must disappear: if the writer only appended, the count would be 4 instead of
        // 3.
        list.append(new TqnSD::MsrOutputTable(u"old"));
        const TqnSD::MsrTubeCheckData data = checkData(masterSections);
        FieldModes::writeTubeSolutionTables(list, data);
        ASSERT_EQ(list.count(), 3);
        EXPECT_EQ(
            QString::fromUtf16(table(list, 0).objectName()).toStdString(), "Dravik Tube solution - Tangent points");
        // One header row and two points for each of the three sections: 1 + 3 * 2 = 7.
        EXPECT_EQ(table(list, 0).rows().size(), 7u);
        EXPECT_EQ(table(list, 0).rows()[0].size(), 4u);
        EXPECT_EQ(table(list, 2).rows()[0].size(), 6u);
        EXPECT_EQ(text(table(list, 2), 0, 2), "Measured\nintersection\nlength");
        // Row 0 is the header, so section 1 is in row 1: tangent length in column 1, intersection
        // length in column 2 and the angle in column 4.
        EXPECT_EQ(text(table(list, 2), 1, 1), "100.0");
        EXPECT_EQ(text(table(list, 2), 1, 2), "120.0");
        EXPECT_EQ(text(table(list, 2), 1, 4), "90.00");
        // Header row centred with word wrap; the first column heads its row.
        EXPECT_TRUE(table(list, 2).cell(0, 3).header);
        EXPECT_EQ(table(list, 2).cell(0, 3).alignment, int(Qt::AlignCenter | Qt::TextWordWrap));
        EXPECT_TRUE(table(list, 2).cell(2, 0).header);
        EXPECT_FALSE(table(list, 2).cell(2, 1).header);
        EXPECT_EQ(table(list, 2).cell(2, 1).alignment, int(Qt::AlignRight | Qt::AlignVCenter));
    }
}

// A measured tube lying 0.01 mm below its master: the check's tables, on the screen and in the
// tables the report prints, show its heights and their deviations as zero, without a sign.
TEST(TubeSolutionTables, ValuesThatRoundToZeroShowNoSign)
{
    TqnSD::MsrTubeCheckData data = checkData(3, true);
    data.master = lTube(20.0, 0.0);
    // Moves the measured tube by -0.01 in z. Formatted plainly with one decimal, that height would
    // read "-0.0".
    data.measured.transform(Ulv::Trf3(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, -0.01));
    const TubeTableModel xyz(&data.measured, &data.comparison, TubeTableModel::TangentXyz);
    EXPECT_EQ(cell(xyz, 0, 3), "0.0");
    EXPECT_EQ(cell(xyz, 0, 2), "0.0");
    TqnSD::MsrOutputTableList list;
    FieldModes::writeTubeSolutionTables(list, data);
    ASSERT_EQ(list.count(), 7);
    EXPECT_EQ(text(table(list, 0), 1, 3), "0.0");
    // True for text that starts with a minus and has no digit from 1 to 9: "-0.0" and "-0.00"
    // match, "-0.3" does not. Real negative deviations therefore pass the check.
    const auto signedZero = [](const std::string& shown) {
        return shown.rfind('-', 0) == 0 && shown.find_first_of("123456789") == std::string::npos;
    };
    int zeros = 0;
    for (int i = 0; i < list.count(); ++i) {
        const TqnSD::MsrOutputTable& t = table(list, i);
        for (size_t r = 0; r < t.rows().size(); ++r) {
            for (size_t c = 0; c < t.rows()[r].size(); ++c) {
                const std::string shown = text(t, int(r), int(c));
                EXPECT_FALSE(signedZero(shown)) << QString::fromUtf16(t.objectName()).toStdString() << " row " << r
                                                << " column " << c << ": " << shown;
                zeros += shown == "0.0" ? 1 : 0;
            }
        }
    }
    // Keeps the loop above from passing on tables that hold no zeros. Only the exact text "0.0" is
    // counted, so angles shown as "0.00" do not add to it.
    EXPECT_GT(zeros, 6);
}

// Without measured sections the writer must not read a first section or bend. It still writes the
// three tables, each with its header row alone.
TEST(TubeSolutionTables, MeasuredTubeWithoutSectionsHasOnlyHeaders)
{
    TqnSD::MsrTubeCheckData data = checkData(0);
    data.measured.sections.clear();
    TqnSD::MsrOutputTableList list;
    FieldModes::writeTubeSolutionTables(list, data);
    ASSERT_EQ(list.count(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(table(list, i).rows().size(), 1u);
}

TEST(TubeSolutionTables, WithMasterAndTolerances)
{
    TqnSD::MsrOutputTableList list;
    FieldModes::writeTubeSolutionTables(list, checkData(3, true));
    // A usable master adds four tables to the first three: the overall check at index 3, tangent
    // points at 4, intersection points at 5 and bends at 6. The first three also grow master
    // columns, so tangent points go from 4 to 7 columns and bends from 6 to 11.
    ASSERT_EQ(list.count(), 7);
    EXPECT_EQ(table(list, 0).rows()[0].size(), 7u);
    EXPECT_EQ(text(table(list, 0), 0, 4), "Master x");
    EXPECT_EQ(table(list, 2).rows()[0].size(), 11u);
    // Point checks with a Check column; 0.3 mm apart fails the 0.25 mm tolerance.
    const TqnSD::MsrOutputTable& tangent = table(list, 4);
    // Five columns for the point and its deviations, plus the Check column at index 5.
    ASSERT_EQ(tangent.rows()[0].size(), 6u);
    EXPECT_EQ(text(tangent, 1, 0), "1a");
    EXPECT_EQ(text(tangent, 1, 5), "Pass");
    EXPECT_EQ(text(tangent, 2, 5), "Fail");
    EXPECT_EQ(tangent.cell(2, 5).alignment, int(Qt::AlignLeft | Qt::AlignVCenter));
    // Intersection points have no tolerance: no Check column.
    EXPECT_EQ(table(list, 5).rows()[0].size(), 5u);
    // Bend check: Length and Radius have tolerances, 6 + 2 columns.
    const TqnSD::MsrOutputTable& bends = table(list, 6);
    ASSERT_EQ(bends.rows()[0].size(), 8u);
    EXPECT_EQ(text(bends, 0, 1), "Length\ndeviation");
    EXPECT_EQ(text(bends, 0, 2), "Check");
    // The deviation keeps its sign in the table, and being too short fails just as being too long
    // would.
    EXPECT_EQ(text(bends, 1, 1), "-0.3");
    EXPECT_EQ(text(bends, 1, 2), "Fail");
    EXPECT_EQ(text(bends, 2, 2), ""); // section 2 not selected
    EXPECT_EQ(text(bends, 3, 5), ""); // no rotation without bends
    // Overall: total length and A-Z with the total length's verdict; overall Fail.
    const TqnSD::MsrOutputTable& overall = table(list, 3);
    // Header, total length, A-Z and the closing verdict. The last row holds just a label and a
    // verdict, so a caller must not assume every row is as wide as the header.
    ASSERT_EQ(overall.rows().size(), 4u);
    EXPECT_EQ(overall.rows()[0].size(), 5u);
    EXPECT_EQ(text(overall, 1, 0), "Total tube length");
    EXPECT_EQ(text(overall, 2, 4), "");
    EXPECT_EQ(overall.rows()[3].size(), 2u);
    EXPECT_EQ(text(overall, 3, 0), "Overall check");
    EXPECT_EQ(text(overall, 3, 1), "Fail");
    EXPECT_EQ(overall.cell(3, 1).alignment, int(Qt::AlignLeft | Qt::AlignVCenter));
}

// The counterpart of the test above with the tolerances off. Each Check column goes, so the
// overall table shrinks from 5 to 4 columns, tangent points from 6 to 5 and bends from 8 to 6. The
// overall verdict row goes too, leaving 3 rows instead of 4.
TEST(TubeSolutionTables, NoTolerancesNoCheckColumnsAndNoOverallRow)
{
    TqnSD::MsrOutputTableList list;
    FieldModes::writeTubeSolutionTables(list, checkData(3, false));
    ASSERT_EQ(list.count(), 7);
    EXPECT_EQ(table(list, 3).rows().size(), 3u);
    EXPECT_EQ(table(list, 3).rows()[0].size(), 4u);
    EXPECT_EQ(table(list, 4).rows()[0].size(), 5u);
    EXPECT_EQ(table(list, 6).rows()[0].size(), 6u);
}

TEST(TubeSolutionTables, AMasterWithMoreSectionsFillsOnlyTheMeasuredRows)
{
    TqnSD::MsrTubeCheckData data = checkData(3, false);
    // Only the measured tube is cut, the master keeps three sections. The measured tube sets the
    // row count: 1 + 2 * 2 = 5 rows for points and 1 + 2 = 3 for bends.
    data.measured.sections.resize(2);
    TqnSD::MsrOutputTableList list;
    FieldModes::writeTubeSolutionTables(list, data);
    EXPECT_EQ(table(list, 0).rows().size(), 5u);
    EXPECT_EQ(table(list, 4).rows().size(), 5u);
    EXPECT_EQ(table(list, 6).rows().size(), 3u);
}

// ---- CSV

std::string bytes(const QByteArray& b)
{
    // Passes the size explicitly, so a zero byte in the output would not cut the string short
    // before the comparison.
    return std::string(b.constData(), size_t(b.size()));
}

// One golden file case. The name is also the file name under data/tube and an argument to the
// Python check, so renaming a row means renaming its file. Negative layouts encode the comparison
// tab as -1 - tab: -1 is tab 0, overall, and -4 is tab 3, bends.
struct CsvRow {
    const char* name;
    int unit;
    int layout; // inspection layout, or -1 - comparison tab
    bool tolerances;
    int masterSections;
};

class TubeCsvGolden : public ::testing::TestWithParam<CsvRow> { };

TEST_P(TubeCsvGolden, MatchesTheGoldenFileAndReadsAsCsv)
{
    const CsvRow& row = GetParam();
    UnitScope unit(row.unit);
    TqnSD::setTubeRotationType(0);
    TqnSD::MsrTubeCheckData data = checkData(row.masterSections, row.tolerances);
    // An unset value and a missing bend in the master: the last master section has no bend.
    if (data.master.sectionCount() > 1)
        data.master.resetSection(1);
    QByteArray csv;
    if (row.layout >= 0) {
        // The conditional mixes an lvalue with a temporary, so its result is itself a temporary
        // copy. Binding it to a const reference keeps it alive to the end of this block, which the
        // model needs since it is given its address. The LRA layouts get the identity, as a
        // transform only affects XYZ points.
        const Ulv::Trf3& t = row.layout <= 1 ? data.alignment : Ulv::Trf3();
        const TubeTableModel model(&data.measured, &t, row.layout);
        csv = FieldModes::inspectionCsv(&model, row.layout >= 2);
    }
    else {
        // Undoes the encoding in CsvRow: layout -3 gives -1 + 3 = tab 2, intersection points.
        csv = FieldModes::comparisonCsv(
            data, FieldModes::TubeComparisonTab(-1 - row.layout), QStringLiteral("Pass"), QStringLiteral("Fail"));
    }
    const std::filesystem::path golden
        = std::filesystem::path(TQN_MODES_TEST_DIR) / "data" / "tube" / (std::string(row.name) + ".csv");
    EXPECT_TRUE(TqnTest::matchesGolden(bytes(csv), golden));
    // The golden comparison catches any changed byte, and the script then reads the freshly
    // produced bytes as CSV. A golden file updated with malformed output would pass the first
    // check but not this one.
    EXPECT_TRUE(TqnTest::pythonCheck(
        std::filesystem::path(TQN_MODES_TEST_DIR) / "tube_csv_check.py", { golden.string(), row.name }, bytes(csv)));
}

// Unit index 0 is used for the millimetre rows and 3 for the inch rows. GoogleTest builds test
// names from the row names, so they must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Rows, TubeCsvGolden,
    ::testing::Values(CsvRow { "TangentXyzMm", 0, 0, true, 3 }, CsvRow { "IntersectionXyzMm", 0, 1, true, 3 },
        CsvRow { "TangentLraMm", 0, 2, true, 3 }, CsvRow { "IntersectionLraInch", 3, 3, true, 3 },
        CsvRow { "TangentXyzInch", 3, 0, true, 3 }, CsvRow { "OverallMm", 0, -1, true, 3 },
        CsvRow { "OverallInchNoTolerance", 3, -1, false, 3 }, CsvRow { "TangentPointsMm", 0, -2, true, 3 },
        CsvRow { "IntersectionPointsInch", 3, -3, true, 3 }, CsvRow { "BendsMm", 0, -4, true, 3 },
        CsvRow { "BendsInchNoTolerance", 3, -4, false, 3 }, CsvRow { "IntersectionXyzInch", 3, 1, true, 3 },
        CsvRow { "TangentLraInch", 3, 2, true, 3 }, CsvRow { "IntersectionLraMm", 0, 3, true, 3 },
        CsvRow { "OverallInch", 3, -1, true, 3 }, CsvRow { "TangentPointsInch", 3, -2, true, 3 },
        CsvRow { "IntersectionPointsMm", 0, -3, true, 3 }, CsvRow { "PointsWithoutMaster", 0, -2, true, 0 },
        CsvRow { "BendsWithoutMaster", 0, -4, true, 0 }),
    [](const ::testing::TestParamInfo<CsvRow>& row) { return std::string(row.param.name); });

TEST(TubeCsv, QuotedFieldsDoubleTheirQuotes)
{
    // The field a"b becomes "a""b": one pair of quotes around it and the inner quote doubled. An
    // empty field still gets its surrounding quotes.
    EXPECT_EQ(FieldModes::csvQuoted(QStringLiteral("a\"b")).toStdString(), "\"a\"\"b\"");
    EXPECT_EQ(FieldModes::csvQuoted(QString()).toStdString(), "\"\"");
    // No model gives empty output, without even a header line.
    EXPECT_TRUE(FieldModes::inspectionCsv(nullptr, true).isEmpty());
}

TEST(TubeCsv, AFailingTargetKeepsTheOldFileAndSaysWhichFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("out.csv"));
    ASSERT_TRUE(FieldModes::writeCsvFile(path, "first\r\n"));
    // Writing to an existing path replaces the whole content, it does not append.
    ASSERT_TRUE(FieldModes::writeCsvFile(path, "second\r\n"));
    QFile read(path);
    ASSERT_TRUE(read.open(QIODevice::ReadOnly));
    EXPECT_EQ(read.readAll(), QByteArray("second\r\n"));
    read.close();
    // A target that is a folder with content cannot be replaced, not even by root: the folder
    // and its file stay, no temporary is left.
    const QString folder = dir.filePath(QStringLiteral("taken.csv"));
    ASSERT_TRUE(QDir().mkpath(folder + QStringLiteral("/inner")));
    const Tqn::Result<void> failed = FieldModes::writeCsvFile(folder, "third\r\n");
    EXPECT_FALSE(failed);
    EXPECT_EQ(failed.message().toStdString(), "Cannot write to file '" + folder.toStdString() + "'.");
    // The failure carries the path separately from the message, so a caller need not parse the
    // text to find the target.
    EXPECT_EQ(failed.failure().where, folder);
    EXPECT_TRUE(QFileInfo(folder + QStringLiteral("/inner")).isDir());
    // The two entries are out.csv and taken.csv. Hidden files are listed as well, so a leftover
    // temporary with a leading dot would make it 3.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).size(), 2);
    // Missing parent folders are not created, the write simply fails and nothing appears at the
    // path.
    const QString missing = dir.filePath(QStringLiteral("no/such/folder/out.csv"));
    EXPECT_FALSE(FieldModes::writeCsvFile(missing, "x"));
    EXPECT_FALSE(QFileInfo::exists(missing));
}

} // namespace tube_tables_test
} // namespace
