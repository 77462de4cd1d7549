#pragma once
// The door merge fields of door reports: for one opening and one door leaf the text of
// every field (%MsrBlankWidth% and so on), formatted for the report, and the five fields
// of a door project. Values are plain text; whoever puts them into rich text escapes
// them (MergeFields::expand does).
//
// Lengths are written in the base library's length text of the merger's unit, which is
// made current only while fillFieldValues runs: no other code may format lengths
// meanwhile. GUI thread only.

#include <cstdint>
#include <memory>

#include <QtCore/QHash>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include "report/DoorMerge.h"
#include "report/ReportDataItem.h"

namespace TqnSD {
class Opening;
class Project;
} // namespace TqnSD

namespace Tqn {

class DoorFieldMerger {
public:
    static constexpr int kProjectFieldCount = 5;
    static constexpr int kOpeningFieldCount = 73;

    // lengthUnit: index into the base library's unit table (0 millimetres, 3 inches; a
    // value outside 0 to 7 writes millimetres). Field descriptions are translated now.
    DoorFieldMerger(bool euFormat, int lengthUnit, const DoorTexts& texts);
    ~DoorFieldMerger();
    DoorFieldMerger(const DoorFieldMerger&) = delete;
    DoorFieldMerger& operator=(const DoorFieldMerger&) = delete;

    // Sets every one of the 73 opening fields (the empty text where a field does not
    // apply). activeLeaf is false only for the passive leaf of a double door. An opening
    // whose kind id is outside 0 to 7 or does not match its class adds nothing. When the
    // opening model throws, the entries stored so far stay and the unit is put back.
    void fillFieldValues(QHash<QString, QString>& values, const TqnSD::Opening& opening, bool activeLeaf) const;
    // The five project fields (PrjName, PrjAuthor, PrjDateTime, PrjLibVersion, PrjRemark).
    void fillProjectValues(QHash<QString, QString>& values, const TqnSD::Project& project) const;

    // Names and descriptions in table order, for a field chooser.
    QStringList openingFieldNames() const;
    QStringList openingFieldDescriptions() const;
    QStringList projectFieldNames() const;
    QStringList projectFieldDescriptions() const;

    bool euFormat() const;
    int lengthUnit() const;

    // The unit display of a display type 1 to 9; WrongTypeException
    // "DoorFieldMerger::retranslateUnitsDisplay" for any other. Changes nothing: the
    // process-wide display is set for the time of one report with a DoorUnitsScope.
    static DoorUnitsSetting retranslateUnitsDisplay(int displayType);
    // The unit display in force now.
    static DoorUnitsSetting unitsDisplay();
    // The length unit a report writes its door fields in under a unit display:
    // millimetres (0) when metric, else inches (3).
    static int lengthUnitFor(const DoorUnitsSetting& setting) { return setting.metric ? 0 : 3; }

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

// A door of an opening report over a copy of the opening. The generator fills its merge
// fields with its own merger; the sheet reads the leaf outlines, hinges and locks.
class OpeningReportDoor : public ReportDoor {
public:
    explicit OpeningReportDoor(const TqnSD::Opening& opening);
    OpeningReportDoor(const OpeningReportDoor& other);
    OpeningReportDoor& operator=(const OpeningReportDoor&) = delete;
    ~OpeningReportDoor() override;

    ReportDoor* clone() const override;
    int32_t kindId() const override;
    QString name() const override;

    std::vector<Point2D> leafOutline(bool activeLeaf) const override;
    const Ulv::Contour* leafContour(bool activeLeaf) const override;
    bool hingesLeft(bool activeLeaf) const override;
    std::vector<double> hingeHeights(bool activeLeaf) const override;
    std::vector<double> lockHeights() const override;

    const TqnSD::Opening& opening() const { return *m_opening; }

private:
    std::unique_ptr<TqnSD::Opening> m_opening;
};

} // namespace Tqn
