// The relative-position check's report as the window hands it to its command: the measured
// points reach the dialog in pick order, under the measurement's project as title.

#include "shell/QualityReports.h"
#include "shell/Tracelon8_3D.h"

#include "commands/CommandQcRelativePosition.h"
#include "testsupport/ModalAnswer.h"
#include "transfer/QcRelativePositionReportDlg.h"

#include "base/geometry/Geometry.h"

#include <QtWidgets/QPushButton>
#include <gtest/gtest.h>

namespace {
namespace quality_reports_test {

TEST(QualityReports, TheRelativePositionReportShowsThePointsInPickOrder)
{
    const std::vector<Ulv::Vec3> points { Ulv::Vec3(0, 0, 0), Ulv::Vec3(100, 0, 0), Ulv::Vec3(100, 50, 0),
        Ulv::Vec3(100, 50, 80) };
    bool shown = false;
    // The handler is registered before the report runs, because the dialog holds the call until
    // the handler clicks its close button.
    TqnTest::whenModal<FieldTransfer::QcRelativePositionReportDlg>(
        [&](FieldTransfer::QcRelativePositionReportDlg* dialog) {
            shown = true;
            EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Kitchen"));
            // ASSERT leaves the lambda on a wrong count, so the loop below cannot index past the
            // end of measured().
            ASSERT_EQ(dialog->measured().size(), points.size());
            for (std::size_t i = 0; i < points.size(); ++i) {
                EXPECT_DOUBLE_EQ(dialog->measured()[i].x, points[i].x) << i;
                EXPECT_DOUBLE_EQ(dialog->measured()[i].z, points[i].z) << i;
                // The points are handed over as bare positions, so no entry may carry a direction.
                EXPECT_FALSE(dialog->measured()[i].direction) << i;
            }
            EXPECT_EQ(dialog->measuredSections().size(), 2u);
            dialog->closeButton->click();
        });
    FieldShell::runRelativePositionReport(nullptr, QStringLiteral("Kitchen"), nullptr, points);
    // The expectations above sit in a callback. Without this flag the test would pass even if no
    // dialog had opened.
    EXPECT_TRUE(shown);
}

TEST(QualityReports, TheWindowsCheckCommandOpensTheReport)
{
    FieldShell::Tracelon8_3D w(nullptr, nullptr);
    // The cast gives null both for a missing command and for one of another type, and the
    // assertion stops the test before it is dereferenced.
    auto* check = qobject_cast<FieldCommands::CommandQcRelativePosition*>(w.command("CommandQcRelativePosition"));
    ASSERT_NE(check, nullptr);
    // This checks that a report function is set on the command, without running it.
    EXPECT_TRUE(static_cast<bool>(check->report()));
}

} // namespace quality_reports_test
} // namespace
