#include "transfer/ReportPlan.h"

#include "report/PdfGenerator.h"
#include "report/PdfTemplate.h"

namespace FieldTransfer {

ReportPlan planMeasurementReport(Tqn::PdfGenerator& generator)
{
    // A plain outline has no sketch: its report opens with the overview all the same.
    generator.planOverviewAlways();
    const int overviewPages = generator.rangeEnd(Tqn::PdfPage::Overview) - generator.rangeStart(Tqn::PdfPage::Overview);
    if (generator.pageCount() > overviewPages)
        return ReportPlan::Pages;
    if (overviewPages < 1)
        return ReportPlan::NoTemplatePage;
    return generator.overviewHasDrawing() ? ReportPlan::Pages : ReportPlan::NothingToDraw;
}

} // namespace FieldTransfer
