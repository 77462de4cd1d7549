#pragma once
// The output tables of a finished tube measurement: measured tangent and intersection points
// and bend information, and with a master tube the overall, point and bend checks. They hold
// finished display texts, so that a report prints them without knowing tubes, and agree with
// the tube check screen value for value.

#include "modes/tube/TubeTableModel.h"

namespace TqnSD {
class MsrOutputTable;
class MsrOutputTableList;
class MsrTubeCheckData;
class MsrTubeModel;
} // namespace TqnSD

namespace FieldModes {

// Copies the display texts of model columns first to last of the tube in layout into table rows
// 1 on, from table column firstTableColumn; as many rows as both have.
void fillOutputTableColumns(TqnSD::MsrOutputTable& table, const TqnSD::MsrTubeModel& tube, const Ulv::Trf3& transform,
    TubeTableModel::Layout layout, int firstColumn, int lastColumn, int firstTableColumn);

// Replaces every table of the list: three without a master (a master of one section counts as
// none), seven with one. The alignment and comparison transforms must be filled.
void writeTubeSolutionTables(TqnSD::MsrOutputTableList& tables, const TqnSD::MsrTubeCheckData& data);

} // namespace FieldModes
