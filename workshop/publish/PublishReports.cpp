/*
 * Builds a PDF generator from a data item and a template, lets it plan its pages and writes the
 * file only if there is at least one.
 */
#include "workshop/publish/PublishReports.h"

#include <QtCore/QFileInfo>

#include "report/PdfGenerator.h"
#include "report/ReportDataItem.h"

namespace ExplorerModule {

PublishReportResult generatePublishReport(Tqn::AbstractPdfDataItem& item, Tqn::PdfTemplate& tmpl,
    const QString& pdfPath, ReportPages pages, QObject* parent, QString* error)
{
    const char switches[Tqn::PdfGenerator::kSwitchCount] = { 1, 1, 1, 1, 1, 1, 1 };
    const Tqn::DoorTexts doorTexts;
    const Tqn::ProfileEndingSettings endings;
    Tqn::PdfGenerator generator(
        &item, &tmpl, QFileInfo(pdfPath).absoluteFilePath(), switches, doorTexts, endings, parent);
    // This has to come before the page count is read, or an item without planned pages would be
    // reported as NoPages despite its overview page.
    if (pages == ReportPages::OverviewAlways)
        generator.planOverviewAlways();
    if (generator.pageCount() <= 0)
        return PublishReportResult::NoPages;
    if (!generator.generate()) {
        if (error != nullptr)
            *error = generator.errorString();
        return PublishReportResult::Failed;
    }
    return PublishReportResult::Written;
}

} // namespace ExplorerModule
