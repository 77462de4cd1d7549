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
    // The template plans no page for this item: no file, and nothing to report.
    NoPages,
    Failed,
};

// Writes the report with every content switch on and no door texts. With requirePage, a
// template that plans no page for the item writes nothing (measurement and opening reports);
// without it the generator is asked in any case (drawing reports). On failure the reason goes
// to error when given, and an existing file of that name stays as it was.
PublishReportResult generatePublishReport(Tqn::AbstractPdfDataItem& item, Tqn::PdfTemplate& tmpl,
    const QString& pdfPath, bool requirePage, QObject* parent = nullptr, QString* error = nullptr);

} // namespace ExplorerModule
