#pragma once
// The tube check's CSV files: the inspection table of the measured tube (LRA or XYZ) and the
// comparison tabs (overall, tangent points, intersection points, bends) with deviations and
// verdicts. Semicolon-separated, UTF-8, every line ended by CR LF, numbers with a full stop;
// a quoted field doubles the quotation marks inside it.

#include "base/Result.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>

namespace TqnSD {
class MsrTubeCheckData;
}

namespace FieldModes {

class TubeTableModel;

// The comparison tabs, in the order of the screen's tab widget.
enum class TubeComparisonTab { Overall = 0, TangentPoints = 1, IntersectionPoints = 2, Bends = 3 };

QString csvQuoted(const QString& text);

// Header of the model's titles, then one line per row of its raw texts; with lra, the first
// field of a row is prefixed by "s". Nothing for no model.
QByteArray inspectionCsv(const TubeTableModel* model, bool lra);
// pass and fail: the verdict texts as the screen shows them.
QByteArray comparisonCsv(
    const TqnSD::MsrTubeCheckData& data, TubeComparisonTab tab, const QString& pass, const QString& fail);

// Replaces the file at path with content as a whole; on failure the old file stays and the
// failure names the file as the message box says it.
Tqn::Result<void> writeCsvFile(const QString& path, const QByteArray& content);

} // namespace FieldModes
