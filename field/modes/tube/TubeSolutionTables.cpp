/*
 * Turns the data of a tube check into a fresh list of text tables. The measured tube alone gives
 * three tables; a master with more than one section adds four that hold deviations and verdicts.
 * Coordinates and bend values are copied out of a TubeTableModel, while deviations are formatted
 * directly. The check tables share one verdict collector, so the overall table is filled after
 * them although it stands before them in the list. The caller's list is replaced only at the end,
 * when the new tables are complete.
 */
#include "modes/tube/TubeSolutionTables.h"

#include <algorithm>
#include <memory>
#include <vector>

#include <QtCore/QCoreApplication>

#include "base/geometry/Geometry.h"
#include "measurement/MsrDataModel.h"
#include "measurement/MsrOutputTable.h"
#include "measurement/TubeCheckData.h"
#include "measurement/TubeValues.h"

namespace FieldModes {

namespace {

using TqnSD::TubeValueType;

constexpr int32_t kLeftCentred = Qt::AlignLeft | Qt::AlignVCenter;
constexpr int32_t kRightCentred = Qt::AlignRight | Qt::AlignVCenter;
constexpr int32_t kHeaderAlignment = Qt::AlignCenter | Qt::TextWordWrap;

// The context must be the one named in the QT_TRANSLATE_NOOP marks below; with another, the lookup
// would fall back to the English source text.
QString tableText(const char* text)
{
    return QCoreApplication::translate("TubeCheckFrame", text);
}

void put(TqnSD::MsrOutputTable& table, int32_t row, int32_t column, const QString& text)
{
    // QString already holds UTF-16, so the cast changes only the pointer type. The pointer is
    // valid only while the text lives unchanged.
    table.setText(row, column, reinterpret_cast<const char16_t*>(text.utf16()));
}

// An exact comparison, because the value is a marker and not a computed result.
bool tableUnset(double v)
{
    return Ulv::exactlyEqual(v, TqnSD::kTubeUnset);
}

// The verdicts of the check tables and whether they all passed.
struct VerdictCollector {
    // Held by reference, so the collector must not outlive the check data.
    const TqnSD::MsrTubeCheckData& data;
    // Tells "everything passed" from "nothing was judged", since allPassed starts as true and
    // stays so without any verdict.
    bool anyVerdict = false;
    bool allPassed = true;
    QString pass = tableText("Pass");
    QString fail = tableText("Fail");

    // Returns the cell text and records the verdict on the way. No verdict gives an empty text and
    // changes neither flag; a single fail clears allPassed for good, whatever passes later.
    QString verdictText(double deviation, TubeValueType type, int32_t item)
    {
        const TqnSD::TubeVerdict v = TqnSD::checkTubeTolerance(deviation, data.tolerances(int32_t(type)), item);
        if (v != TqnSD::TubeNoVerdict)
            anyVerdict = true;
        if (v == TqnSD::TubeFail)
            allPassed = false;
        return v == TqnSD::TubePass ? pass : v == TqnSD::TubeFail ? fail : QString();
    }
};

// Table rows come in pairs for each index: row 4 asks for index 2 with true, row 5 for index 2
// with false. A type other than TangentPoint is taken as intersection points.
Ulv::Vec3 deviation(const TqnSD::MsrTubeCheckData& data, TubeValueType type, int32_t row)
{
    const int32_t kind = type == TubeValueType::TangentPoint ? TqnSD::MsrTubeCheckData::kTangentPoints
                                                             : TqnSD::MsrTubeCheckData::kIntersectionPoints;
    return data.pointDeviation(kind, row / 2, row % 2 == 0);
}

void pointCheckTable(TqnSD::MsrOutputTable& table, const TqnSD::MsrTubeCheckData& data, TubeValueType type, int32_t n,
    VerdictCollector& collector)
{
    // The Check column exists only when this type has tolerances. With n = 3 the table has 7 rows,
    // a header and six points.
    const bool check = !data.tolerances(int32_t(type)).empty();
    table.setSize(2 * n + 1, check ? 6 : 5);
    // The first entry is null because column 0 takes its title from another translation context;
    // the loop therefore starts at 1.
    const char* heads[] = { nullptr, QT_TRANSLATE_NOOP("TubeCheckFrame", "Deviation x"),
        QT_TRANSLATE_NOOP("TubeCheckFrame", "Deviation y"), QT_TRANSLATE_NOOP("TubeCheckFrame", "Deviation z"),
        QT_TRANSLATE_NOOP("TubeCheckFrame", "3D deviation"), QT_TRANSLATE_NOOP("TubeCheckFrame", "Check") };
    put(table, 0, 0, QCoreApplication::translate("QAbstractTableModel", "Point"));
    for (int32_t k = 1; k < (check ? 6 : 5); ++k)
        put(table, 0, k, tableText(heads[k]));
    for (int32_t i = 0; i < 2 * n; ++i) {
        const Ulv::Vec3 d = deviation(data, type, i);
        put(table, i + 1, 0, TqnSD::tubePointLabel(i));
        put(table, i + 1, 1, TqnSD::formatTubeValue(d.x, TubeValueType::Length, false));
        put(table, i + 1, 2, TqnSD::formatTubeValue(d.y, TubeValueType::Length, false));
        put(table, i + 1, 3, TqnSD::formatTubeValue(d.z, TubeValueType::Length, false));
        // The verdict is on the length of the deviation and not on its components: (3, 0, 4) is
        // judged as 5. It uses the unrounded number, not the formatted text.
        const double length = Ulv::Vec3(d.x, d.y, d.z).length();
        put(table, i + 1, 4, TqnSD::formatTubeValue(length, TubeValueType::Length, false));
        if (check)
            put(table, i + 1, 5, collector.verdictText(length, type, i));
    }
}

} // namespace

// Copies model columns firstColumn to lastColumn, both included, below the header row, starting at
// firstTableColumn. Columns 2 to 4 with a first table column of 3 land in 3 to 5. What does not
// fit the table is left out, so the table must have its size before the call.
void fillOutputTableColumns(TqnSD::MsrOutputTable& table, const TqnSD::MsrTubeModel& tube, const Ulv::Trf3& transform,
    TubeTableModel::Layout layout, int firstColumn, int lastColumn, int firstTableColumn)
{
    const TubeTableModel model(&tube, &transform, layout);
    // One table row is the header. A table without rows gives -1 here, and the loop does not run.
    const int rows = std::min<int>(model.rowCount(), int(table.rows().size()) - 1);
    for (int r = 0; r < rows; ++r) {
        for (int c = firstColumn; c <= lastColumn; ++c) {
            const int column = firstTableColumn + c - firstColumn;
            if (column < int(table.rows()[size_t(r + 1)].size()))
                put(table, r + 1, column, model.text(r, c, false));
        }
    }
}

void writeTubeSolutionTables(TqnSD::MsrOutputTableList& tables, const TqnSD::MsrTubeCheckData& data)
{
    const TqnSD::MsrTubeModel& measured = data.measured;
    const TqnSD::MsrTubeModel& master = data.master;
    // A master of one section or none is treated as no master, and the check tables are left out.
    const bool withMaster = master.sectionCount() > 1;
    const int32_t m = measured.sectionCount();
    // Deviations need a partner on both sides: 5 measured sections against a master of 4 are
    // checked over 4. The three value tables still show all 5 measured ones.
    const int32_t n = std::min(m, master.sectionCount());
    // For values that need no move: the master's points, already in their own coordinates, and the
    // bend tables with their lengths, rotations, angles and radii.
    const Ulv::Trf3 identity;
    using L = TubeTableModel;

    // The order here fixes the indices used below: 0 to 2 are present in every run, 3 to 6 only
    // with a master.
    static const char* const kTitles[] = { QT_TRANSLATE_NOOP("TubeCheckFrame", "Dravik Tube solution - Tangent points"),
        QT_TRANSLATE_NOOP("TubeCheckFrame", "Dravik Tube solution - Intersection points"),
        QT_TRANSLATE_NOOP("TubeCheckFrame", "Dravik Tube solution - Bend information"),
        QT_TRANSLATE_NOOP("TubeCheckFrame", "Dravik Tube solution - Overall check"),
        QT_TRANSLATE_NOOP("TubeCheckFrame", "Dravik Tube solution - Tangent point check"),
        QT_TRANSLATE_NOOP("TubeCheckFrame", "Dravik Tube solution - Intersection point check"),
        QT_TRANSLATE_NOOP("TubeCheckFrame", "Dravik Tube solution - Bend check") };
    std::vector<std::unique_ptr<TqnSD::MsrOutputTable>> out;
    for (int i = 0; i < (withMaster ? 7 : 3); ++i)
        out.push_back(
            std::make_unique<TqnSD::MsrOutputTable>(reinterpret_cast<const char16_t*>(tableText(kTitles[i]).utf16())));

    // Points, measured in the master's coordinates when there is one.
    const Ulv::Trf3& pointTrf = withMaster ? data.comparison : data.alignment;
    for (int t = 0; t < 2; ++t) {
        TqnSD::MsrOutputTable& table = *out[size_t(t)];
        // The row count follows the measured tube. A longer master is cut off at the last row by
        // fillOutputTableColumns, and a shorter one leaves its lower cells unfilled.
        table.setSize(2 * m + 1, withMaster ? 7 : 4);
        put(table, 0, 0, QCoreApplication::translate("QAbstractTableModel", "Point"));
        put(table, 0, 1, tableText("Measured x"));
        put(table, 0, 2, tableText("Measured y"));
        put(table, 0, 3, tableText("Measured z"));
        if (withMaster) {
            put(table, 0, 4, tableText("Master x"));
            put(table, 0, 5, tableText("Master y"));
            put(table, 0, 6, tableText("Master z"));
        }
        const L::Layout layout = t == 0 ? L::TangentXyz : L::IntersectionXyz;
        // Model column 0 is the point label and 1 to 3 are the coordinates. The master is copied
        // without its label, into table columns 4 to 6.
        fillOutputTableColumns(table, measured, pointTrf, layout, 0, 3, 0);
        if (withMaster)
            fillOutputTableColumns(table, master, identity, layout, 1, 3, 4);
    }

    {
        TqnSD::MsrOutputTable& table = *out[2];
        table.setSize(m + 1, withMaster ? 11 : 6);
        const char* heads[] = { nullptr, QT_TRANSLATE_NOOP("TubeCheckFrame", "Measured\nlength"),
            QT_TRANSLATE_NOOP("TubeCheckFrame", "Measured\nintersection\nlength"),
            QT_TRANSLATE_NOOP("TubeCheckFrame", "Measured\nrotation"),
            QT_TRANSLATE_NOOP("TubeCheckFrame", "Measured\nangle"),
            QT_TRANSLATE_NOOP("TubeCheckFrame", "Measured\nradius"),
            QT_TRANSLATE_NOOP("TubeCheckFrame", "Master\nlength"),
            QT_TRANSLATE_NOOP("TubeCheckFrame", "Master\nintersection\nlength"),
            QT_TRANSLATE_NOOP("TubeCheckFrame", "Master\nrotation"),
            QT_TRANSLATE_NOOP("TubeCheckFrame", "Master\nangle"),
            QT_TRANSLATE_NOOP("TubeCheckFrame", "Master\nradius") };
        put(table, 0, 0, QCoreApplication::translate("QAbstractTableModel", "Section"));
        for (int k = 1; k < (withMaster ? 11 : 6); ++k)
            put(table, 0, k, tableText(heads[k]));
        // The intersection length comes from a second layout and goes between the length and the
        // rotation, hence three calls: table columns 0 and 1, then 2, then 3 to 5. The master
        // repeats this at 6, 7 and 8 to 10.
        fillOutputTableColumns(table, measured, identity, L::TangentLra, 0, 1, 0);
        fillOutputTableColumns(table, measured, identity, L::IntersectionLra, 1, 1, 2);
        fillOutputTableColumns(table, measured, identity, L::TangentLra, 2, 4, 3);
        if (withMaster) {
            fillOutputTableColumns(table, master, identity, L::TangentLra, 1, 1, 6);
            fillOutputTableColumns(table, master, identity, L::IntersectionLra, 1, 1, 7);
            fillOutputTableColumns(table, master, identity, L::TangentLra, 2, 4, 8);
        }
    }

    if (withMaster) {
        // One collector serves all the check tables, so that the overall verdict covers each of
        // them.
        VerdictCollector collector { data };
        pointCheckTable(*out[4], data, TubeValueType::TangentPoint, n, collector);
        pointCheckTable(*out[5], data, TubeValueType::IntersectionPoint, n, collector);

        TqnSD::MsrOutputTable& bends = *out[6];
        struct BendColumn {
            TubeValueType type;
            const char* title;
        };
        const BendColumn kinds[]
            = { { TubeValueType::Length, QT_TRANSLATE_NOOP("TubeCheckFrame", "Length\ndeviation") },
                  { TubeValueType::IntersectionLength,
                      QT_TRANSLATE_NOOP("TubeCheckFrame", "Intersection\nlength\ndeviation") },
                  { TubeValueType::Rotation, QT_TRANSLATE_NOOP("TubeCheckFrame", "Rotation\ndeviation") },
                  { TubeValueType::Angle, QT_TRANSLATE_NOOP("TubeCheckFrame", "Angle\ndeviation") },
                  { TubeValueType::Radius, QT_TRANSLATE_NOOP("TubeCheckFrame", "Radius\ndeviation") } };
        // One label column and five deviations, plus a Check column for each type with tolerances:
        // tolerances for length and angle alone give 8. The loop below must advance by the same
        // rule, or it would run past the table or leave gaps.
        int32_t columns = 6;
        for (const BendColumn& k : kinds)
            columns += data.tolerances(int32_t(k.type)).empty() ? 0 : 1;
        bends.setSize(n + 1, columns);
        put(bends, 0, 0, QCoreApplication::translate("QAbstractTableModel", "Section"));
        int32_t column = 1;
        for (const BendColumn& k : kinds) {
            const bool check = !data.tolerances(int32_t(k.type)).empty();
            put(bends, 0, column, tableText(k.title));
            if (check)
                put(bends, 0, column + 1, tableText("Check"));
            for (int32_t i = 0; i < n; ++i) {
                const double a = TqnSD::tubeValue(measured, k.type, i);
                const double b = TqnSD::tubeValue(master, k.type, i);
                // A difference with the unset marker would be a meaningless number, so both cells
                // stay blank. No verdict is asked for, and the row cannot affect the overall
                // result.
                if (tableUnset(a) || tableUnset(b))
                    continue;
                put(bends, i + 1, column, TqnSD::formatTubeValue(a - b, k.type, false));
                if (check)
                    put(bends, i + 1, column + 1, collector.verdictText(a - b, k.type, i));
            }
            column += check ? 2 : 1;
        }
        for (int32_t i = 0; i < n; ++i)
            put(bends, i + 1, 0, TqnSD::tubeSectionLabel(i));

        TqnSD::MsrOutputTable& overall = *out[3];
        // Both rows share one Check column, which appears as soon as either value has tolerances.
        const bool check = !data.tolerances(int32_t(TubeValueType::TotalLength)).empty()
            || !data.tolerances(int32_t(TubeValueType::AzDistance)).empty();
        overall.setSize(3, check ? 5 : 4);
        put(overall, 0, 1, tableText("Measured"));
        put(overall, 0, 2, tableText("Master"));
        put(overall, 0, 3, tableText("Deviation"));
        if (check)
            put(overall, 0, 4, tableText("Check"));
        const TubeValueType rows[] = { TubeValueType::TotalLength, TubeValueType::AzDistance };
        for (int32_t r = 0; r < 2; ++r) {
            const TubeValueType type = rows[r];
            const double a = TqnSD::tubeValue(measured, type, 0);
            const double b = TqnSD::tubeValue(master, type, 0);
            put(overall, r + 1, 0, TqnSD::tubeValueName(type));
            put(overall, r + 1, 1, TqnSD::formatTubeValue(a, type, false));
            put(overall, r + 1, 2, TqnSD::formatTubeValue(b, type, false));
            put(overall, r + 1, 3, TqnSD::formatTubeValue(a - b, type, false));
            if (check)
                put(overall, r + 1, 4, collector.verdictText(a - b, type, 0));
        }
        // Must follow the last verdictText call, including those of the two rows above. Without
        // the test, a run in which nothing was judged would be reported as passed, because
        // allPassed is still true.
        if (collector.anyVerdict) {
            // The result takes a fourth row, which uses only two cells, the label and the verdict.
            overall.setRowCount(4);
            overall.setTwoCells(3);
            put(overall, 3, 0, tableText("Overall check"));
            put(overall, 3, 1, collector.allPassed ? collector.pass : collector.fail);
        }
    }

    const QString checkTitle = tableText("Check");
    for (auto& table : out) {
        // The code below takes the front row, which an empty table does not have.
        if (table->rows().empty())
            continue;
        table->setHeaderRow();
        const int32_t columns = int32_t(table->rows().front().size());
        for (int32_t k = 0; k < columns; ++k) {
            // Check columns have no fixed position, as they depend on the tolerances, so they are
            // found by their header text. Both sides come from the same translation, so this works
            // in any language.
            const bool isCheck = QString::fromStdU16String(table->cell(0, k).text) == checkTitle;
            table->setColumnAlignment(k, isCheck ? kLeftCentred : kRightCentred, false);
            table->setColumnAlignment(k, kHeaderAlignment, true);
        }
        table->setHeaderColumn();
    }
    // More than three rows means that the overall verdict was added. It stands in the Measured
    // column, which the loop has just aligned right, so its cell is set to the left like the other
    // verdicts, and only after the loop.
    if (withMaster && out[3]->rows().size() > 3)
        out[3]->setAlignment(3, 1, kLeftCentred);

    // The old tables go only now that the new ones are finished. release() gives up the
    // unique_ptr's ownership, so from here on the list is responsible for each table.
    tables.clear();
    for (auto& table : out)
        tables.append(table.release());
}

} // namespace FieldModes
