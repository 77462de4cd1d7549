#pragma once
// Making one PDF report of a publish run from a data item and a template.

#include <QtCore/QString>

class QObject;

namespace Tqn {
class AbstractPdfDataItem;
class PdfTemplate;
} // namespace Tqn

namespace ExplorerModule {

enum class PublishReportResult {
    Written,
    // The template plans no page for this item: no file.
    NoPages,
    Failed,
};

// Which pages a report has.
enum class ReportPages {
    // The pages the template plans for the item (an opening report: its doors).
    AsPlanned,
    // Those, and the overview page in any case: a measurement or drawing report always opens
    // with it, whatever its sketches are marked for.
    OverviewAlways,
};

// Writes the report with every content switch on and no door texts. A template that plans
// no page for the item writes nothing. On failure the reason goes to error when given, and an
// existing file of that name stays as it was.
PublishReportResult generatePublishReport(Tqn::AbstractPdfDataItem& item, Tqn::PdfTemplate& tmpl,
    const QString& pdfPath, ReportPages pages, QObject* parent = nullptr, QString* error = nullptr);

} // namespace ExplorerModule
