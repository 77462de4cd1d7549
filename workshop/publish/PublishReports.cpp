#include "workshop/publish/PublishReports.h"

#include <QtCore/QFileInfo>

#include "report/PdfGenerator.h"
#include "report/ReportDataItem.h"

namespace ExplorerModule {

Tqn::Result<PublishReportResult> generatePublishReport(
    Tqn::AbstractPdfDataItem& item, Tqn::PdfTemplate& tmpl, const QString& pdfPath, ReportPages pages, QObject* parent)
{
    const char switches[Tqn::PdfGenerator::kSwitchCount] = { 1, 1, 1, 1, 1, 1, 1 };
    const Tqn::DoorTexts doorTexts;
    const Tqn::ProfileEndingSettings endings;
    Tqn::PdfGenerator generator(
        &item, &tmpl, QFileInfo(pdfPath).absoluteFilePath(), switches, doorTexts, endings, parent);
    if (pages == ReportPages::OverviewAlways)
        generator.planOverviewAlways();
    if (generator.pageCount() <= 0)
        return PublishReportResult::NoPages;
    if (!generator.generate())
        return Tqn::Failure(generator.errorString(), pdfPath);
    return PublishReportResult::Written;
}

} // namespace ExplorerModule
