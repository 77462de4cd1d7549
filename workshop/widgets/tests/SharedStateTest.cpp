/*
 * Checks process-wide values and the order in which simulated double clicks reach a view. The
 * host's dimension colour can be replaced, and drawing kinds must stay unique when several threads
 * ask for them. The double click is watched at two levels: an event filter records the Qt events
 * arriving at the widget, and the StateLog records the calls the view makes from them.
 */
#include <gtest/gtest.h>

#include <QtCore/QEvent>

#include <algorithm>
#include <set>
#include <thread>
#include <vector>

#include "WorkshopWidgetsTestSupport.h"
#include "base/text/HostSettings.h"
#include "workshop/widgets/ViewTestDriver.h"

using namespace Tqn;
using namespace TqnWorkshopTest;

namespace {
namespace shared_state_test {

TEST(HostSettings, DimensionColourDefaultsToDarkRedAndCanBeSet)
{
    EXPECT_EQ(hostDimensionColor(), 0xFFC00000u);
    setHostDimensionColor(0xFF0000FFu);
    EXPECT_EQ(hostDimensionColor(), 0xFF0000FFu);
    // The colour is global, so the default is restored for tests that run later in the process.
    setHostDimensionColor(kDefaultDimensionColor);
}

TEST(HostSettings, DrawingKindsAreDistinctAcrossThreads)
{
    // All four lists exist before the first thread starts, so the references stay valid, and each
    // thread appends to its own list without a lock.
    std::vector<std::vector<uint32_t>> seen(4);
    std::vector<std::thread> threads;
    for (auto& list : seen)
        threads.emplace_back([&list] {
            for (int i = 0; i < 1000; ++i)
                list.push_back(nextDrawingKind());
        });
    for (auto& t : threads)
        t.join();
    std::set<uint32_t> all;
    for (const auto& list : seen)
        all.insert(list.begin(), list.end());
    // A kind handed out twice would collapse in the set and leave fewer than 4 * 1000 entries. The
    // next check rules out 0 as a kind.
    EXPECT_EQ(all.size(), 4000u);
    EXPECT_GE(*all.begin(), 1u);
}

// Records the mouse event types that reach the view.
class EventLog : public QObject {
public:
    std::vector<QEvent::Type> types;
    bool eventFilter(QObject*, QEvent* e) override
    {
        const QEvent::Type t = e->type();
        if (t == QEvent::MouseButtonPress || t == QEvent::MouseButtonRelease || t == QEvent::MouseButtonDblClick)
            types.push_back(t);
        // Returning false lets the event continue, so the log watches without changing what the
        // view receives.
        return false;
    }
};

TEST(ViewTestDriver, DoubleClickArrivesInQtsOrderAtTheModelPoint)
{
    useUnitSystem(0);
    StateLog log;
    Shapes2DWidget view;
    view.setState(std::make_unique<RecordingState>(&view, log, BoundingBox2D(0, 0, 1000, 500)));
    showWithArea(view, 1040, 540);
    view.zoomToFit();
    EventLog events;
    view.installEventFilter(&events);
    ViewTestDriver driver(view);
    EXPECT_EQ(driver.toWidget({ 0, 0 }), view.toWidget({ 0, 0 }).toPoint());
    // The driver takes a model point here and maps it to a pixel itself, which is why the fit has
    // to come first.
    driver.doubleClick({ 250, 250 });
    EXPECT_EQ(events.types,
        (std::vector<QEvent::Type> { QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick,
            QEvent::MouseButtonRelease }));
    EXPECT_EQ(driver.heldButtons(), Qt::NoButton);
    // Qt hands the double click to the view as a second press: states see press, release,
    // press, release.
    EXPECT_EQ(std::count(log.calls.begin(), log.calls.end(), std::string("press")), 2);
    EXPECT_EQ(std::count(log.calls.begin(), log.calls.end(), std::string("release")), 2);
}

} // namespace shared_state_test
} // namespace
