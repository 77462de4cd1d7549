// The window's leap pages without a device host: the leap page opens on the measurement from the
// page it was asked from and returns there, and the measuring pages stay shut without a
// measuring run.

#include "shell/Tracelon8_3D.h"

#include "core/PageId.h"
#include "measuring/ConnectLeapFrame.h"
#include "measuring/LeapFrame.h"
#include "measuring/NewLeapFrame.h"

#include "measurement/Leap.h"
#include "measurement/MsrDataModel.h"

#include <gtest/gtest.h>

#include <QtWidgets/QComboBox>
#include <QtWidgets/QPushButton>

#include <memory>

namespace {
namespace leap_pages_test {

using FieldShell::Tracelon8_3D;

std::unique_ptr<TqnSD::MsrDataModel> modelWithLeaps(int count)
{
    auto model = std::make_unique<TqnSD::MsrDataModel>(u"SN-1", 1700000000, false);
    (void)model->layers().addLayer(u"A");
    for (int i = 0; i < count; ++i) {
        auto* def = new TqnSD::MsrLeapDef();
        for (int k = 0; k < 4; ++k)
            def->append(Ulv::Vec3(k * 600.0, (k % 2) * 800.0, k * 40.0), i);
        def->setObjectName(i == 0 ? u"First" : u"Second");
        model->leapDefs().append(def);
    }
    return model;
}

TEST(LeapPages, TheLeapPageListsTheMeasurementsLeapsAndCloseReturnsToThePageBefore)
{
    Tracelon8_3D w(nullptr, nullptr);
    const auto& f = w.form();
    w.setMeasurement(modelWithLeaps(2));
    w.showPage(FieldCore::kEditPage, true);
    w.showPage(FieldCore::kLeapPage, true);
    EXPECT_EQ(w.currentPage(), FieldCore::kLeapPage);
    EXPECT_EQ(f.leapFrame->model(), w.measurement());
    EXPECT_FALSE(f.leapFrame->isClosed());
    ASSERT_EQ(f.leapFrame->leapCombo->count(), 2);
    EXPECT_EQ(f.leapFrame->currentLeapIndex(), 1);
    EXPECT_EQ(w.lastHistoryPage(), FieldCore::kEditPage);

    f.leapFrame->cancelButton->click();
    EXPECT_EQ(w.currentPage(), FieldCore::kEditPage);
    EXPECT_TRUE(f.leapFrame->isClosed());
    EXPECT_TRUE(w.pageHistory().empty());
}

TEST(LeapPages, WithoutAMeasuringRunTheLeapMeasuringPagesDoNotTakeOver)
{
    Tracelon8_3D w(nullptr, nullptr);
    const auto& f = w.form();
    w.setMeasurement(modelWithLeaps(1));
    w.showPage(FieldCore::kEditPage, true);
    w.showPage(FieldCore::kLeapPage, true);
    w.showPage(FieldCore::kConnectLeapPage, true);
    EXPECT_TRUE(f.connectLeapFrame->isClosed());
    EXPECT_FALSE(f.connectLeapFrame->holdsState());
    EXPECT_EQ(w.lastHistoryPage(), FieldCore::kEditPage);
}

} // namespace leap_pages_test
} // namespace
