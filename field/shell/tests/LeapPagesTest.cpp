// The window's leap pages without a device host: the leap page opens on the measurement from the
// page it was asked from and returns there, and the measuring pages stay shut without a
// measuring run.

#include "shell/Tracelon8_3D.h"

#include "shell/tests/BoxAnswers.h"

#include "commands/CmdStack.h"
#include "commands/CommandSelect.h"
#include "core/PageId.h"
#include "drawing/SelectionModel.h"
#include "drawing/tests/DrawingSamples.h"
#include "measuring/ConnectLeapFrame.h"
#include "measuring/LeapFrame.h"
#include "measuring/LeapPickFrames.h"
#include "measuring/LeapResultDlg.h"
#include "measuring/NewLeapFrame.h"

#include "measurement/Leap.h"
#include "measurement/MsrDataModel.h"
#include "measurement/MsrLayer.h"
#include "measurement/MsrPoly.h"

#include <gtest/gtest.h>

#include <QtTest/QTest>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

#include <memory>
#include <vector>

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

// ---------------------------------------------------------------- leaps from picked points

using FieldMeasuring::LeapResultDlg;

// Four measured points of a contour, far apart, off any line and without a second order that
// fits: the leap's reference points as a templater measured them before the move.
const std::vector<Ulv::Vec3> kRefs { { 900, -300, 50 }, { 1500, 450, -120 }, { 700, 950, 300 }, { 1650, -250, 420 } };

void addPoints(TqnSD::MsrDataModel& model, const std::vector<Ulv::Vec3>& points)
{
    TqnSD::MsrPoly* poly = model.layers()[0].addPoly(nullptr, 0, 0.7, false, 9999.9, 1.6, false, false);
    for (const Ulv::Vec3& p : points)
        poly->append(p, -1);
}

class PickPages : public testing::Test {
protected:
    void SetUp() override
    {
        window.resize(800, 600);
        window.show();
    }
    // The leap page opened from the edit page, then one of its pick buttons pressed.
    void openPickPage(std::unique_ptr<TqnSD::MsrDataModel> model, QPushButton* FieldMeasuring::LeapFrame::*button)
    {
        window.setMeasurement(std::move(model));
        window.showPage(FieldCore::kEditPage, true);
        window.showPage(FieldCore::kLeapPage, true);
        (f().leapFrame->*button)->click();
    }
    const FieldShell::Tracelon8_3DForm& f() const { return window.form(); }
    void expectPicking(FieldDrawing::DrawingFrame* view)
    {
        EXPECT_EQ(window.currentDrawingView(), view);
        EXPECT_EQ(window.commandStack()->drawingView(), view);
        EXPECT_EQ(window.commandStack()->topCommand(),
            window.command("CommandSelect", FieldCommands::CommandSelect::RawPointMode));
        EXPECT_EQ(view->model(), window.measurement());
        // The raw points and the picks only.
        const TqnSD::MsrDisplay2::Options& o = view->options();
        EXPECT_TRUE(o.displayRawData && o.displaySelection);
        EXPECT_FALSE(o.displayCompensatedContour || o.displayElemPoints || o.displayOpenElems || o.displayZLines
            || o.displayDimensions || o.displayOrigin || o.displayMchOrigin || o.displayZeroPlane || o.displayCtProfiles
            || o.displaySelRawPointSeq || o.displayIdentifyFirstContour);
    }
    void tapAll(FieldDrawing::DrawingFrame* view, const std::vector<Ulv::Vec3>& points)
    {
        DrawingTest::FrameDriver driver(*view);
        for (const Ulv::Vec3& p : points)
            driver.click(p);
    }

    // The save after a stored leap asks; Ok answers none of its buttons.
    ShellTest::BoxAnswers boxes;
    Tracelon8_3D window { nullptr, nullptr };
    QStringList verdicts;
    LeapResultDlg::Result answer = LeapResultDlg::Action;
};

TEST_F(PickPages, FourPickedPointsMakeALeapOfThemAndThePageGoesBack)
{
    auto model = modelWithLeaps(0);
    addPoints(*model, kRefs);
    f().newLeapPickFrame->setDialogRunner([&](LeapResultDlg& d) {
        verdicts << d.msgLabel->text() + QStringLiteral(" | ") + d.lineEdit->text();
        return int(answer);
    });
    openPickPage(std::move(model), &FieldMeasuring::LeapFrame::newLeapPickButton);
    ASSERT_EQ(window.currentPage(), FieldCore::kNewLeapPickPage);
    EXPECT_EQ(window.pageLabels(window.currentPage()).second, QStringLiteral("New"));
    EXPECT_FALSE(f().newLeapPickFrame->isClosed());
    FieldDrawing::DrawingFrame* view = f().newLeapPickFrame->drawingView();
    expectPicking(view);
    EXPECT_EQ(f().newLeapPickFrame->promptLabel->text(), QStringLiteral("Pick point 1/4"));
    // A point picked twice is given back, as its selection is.
    tapAll(view, { kRefs[0], kRefs[0] });
    EXPECT_TRUE(f().newLeapPickFrame->points().empty());
    EXPECT_EQ(view->selection()->rawCount(), 0);
    tapAll(view, kRefs);
    EXPECT_EQ(view->selection()->rawCount(), 4);
    EXPECT_EQ(f().newLeapPickFrame->promptLabel->text(), QStringLiteral("All points picked."));
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.measurement()->leapDefs().count() == 1; }, 5000));
    EXPECT_EQ(verdicts, (QStringList { QStringLiteral("Leap has been approved. | Leap1") }));
    const TqnSD::MsrLeapDef& def = window.measurement()->leapDefs()[0];
    EXPECT_EQ(QString::fromUtf16(def.objectName()), QStringLiteral("Leap1"));
    ASSERT_EQ(def.count(), 4);
    for (int32_t i = 0; i < 4; ++i)
        EXPECT_LT(def.getPnt(i).distance(kRefs[std::size_t(i)]), 1e-9) << i;
    EXPECT_TRUE(def.isPointSet());
    // Back where it was asked from, the new leap listed and chosen; picking has ended.
    EXPECT_EQ(window.currentPage(), FieldCore::kLeapPage);
    EXPECT_TRUE(f().newLeapPickFrame->isClosed());
    EXPECT_EQ(f().leapFrame->currentLeapIndex(), 0);
    EXPECT_EQ(view->model(), nullptr);
    EXPECT_EQ(window.commandStack()->topCommand(), nullptr);
    EXPECT_EQ(window.commandStack()->drawingView(), f().drawingFrame);
}

TEST_F(PickPages, BackReturnsToTheLeapPageWithNothingStored)
{
    auto model = modelWithLeaps(0);
    addPoints(*model, kRefs);
    openPickPage(std::move(model), &FieldMeasuring::LeapFrame::newLeapPickButton);
    ASSERT_EQ(window.currentPage(), FieldCore::kNewLeapPickPage);
    tapAll(f().newLeapPickFrame->drawingView(), { kRefs[0], kRefs[1] });
    EXPECT_EQ(f().newLeapPickFrame->points().size(), 2u);
    f().newLeapPickFrame->cancelButton->click();
    EXPECT_EQ(window.currentPage(), FieldCore::kLeapPage);
    EXPECT_EQ(window.lastHistoryPage(), FieldCore::kEditPage);
    EXPECT_TRUE(f().newLeapPickFrame->isClosed());
    EXPECT_TRUE(f().newLeapPickFrame->points().empty());
    EXPECT_EQ(window.measurement()->leapDefs().count(), 0);
    EXPECT_EQ(window.commandStack()->topCommand(), nullptr);
    // Opened again, it starts afresh.
    f().leapFrame->newLeapPickButton->click();
    EXPECT_EQ(window.currentPage(), FieldCore::kNewLeapPickPage);
    EXPECT_TRUE(f().newLeapPickFrame->points().empty());
    expectPicking(f().newLeapPickFrame->drawingView());
}

} // namespace leap_pages_test
} // namespace
