#pragma once
// Which pages the report of one measurement has, decided once for the transfer that writes it and
// the print preview that shows it, so that the templater checks on the screen the very pages the
// customer's paper will carry.

namespace Tqn {
class PdfGenerator;
}

namespace FieldTransfer {

enum class ReportPlan {
    // The generator's pages are the report.
    Pages,
    // The template has no page the measurement fills: no report.
    NoTemplatePage,
    // Only the overview, and it would draw nothing of the measurement: no report.
    NothingToDraw,
};

// Plans the generator's pages as a measurement's report has them (the overview always, drawn
// from the measurement where no sketch asks for it) and says whether there is a report.
[[nodiscard]] ReportPlan planMeasurementReport(Tqn::PdfGenerator& generator);

} // namespace FieldTransfer
