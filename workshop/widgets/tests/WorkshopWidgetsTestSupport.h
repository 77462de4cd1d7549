#pragma once
// Helpers shared by the workshop widget tests: a state with fixed content and a log of what
// the view asked of it, and a view sized to a given drawing area.

#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>
#include <QtTest/QTest>

#include <string>
#include <vector>

#include "base/text/ValueFormatter.h"
#include "workshop/widgets/Shapes2DWidget.h"

namespace TqnWorkshopTest {

struct StateLog {
    std::vector<std::string> calls;
    std::vector<double> gridSizes;
    int alive = 0;
    int constructed = 0;
    bool touchedAfterReplace = false;
};

class RecordingState : public Tqn::Shapes2DWidget::State {
public:
    RecordingState(Tqn::Shapes2DWidget* v, StateLog& log, Tqn::BoundingBox2D content, double limit = 2.0)
        : State(v)
        , m_log(log)
        , m_content(content)
        , m_limit(limit)
    {
        ++m_log.alive;
        ++m_log.constructed;
    }
    ~RecordingState() override
    {
        --m_log.alive;
        m_dead = true;
    }
    Tqn::BoundingBox2D contentBounds() const override { return m_content; }
    double zoomLimit() const override { return m_limit; }
    void enter() override { m_log.calls.push_back("enter"); }
    void setGridSize(double step) override { m_log.gridSizes.push_back(step); }
    std::unique_ptr<State> mousePress(QPoint, Qt::KeyboardModifiers) override
    {
        m_log.calls.push_back("press");
        return nullptr;
    }
    std::unique_ptr<State> mouseRelease(QPoint, Qt::KeyboardModifiers) override
    {
        m_log.calls.push_back("release");
        return nullptr;
    }
    std::unique_ptr<State> rightClick(QPoint, Qt::KeyboardModifiers) override
    {
        m_log.calls.push_back("rightClick");
        return nullptr;
    }

protected:
    StateLog& m_log;
    Tqn::BoundingBox2D m_content;
    double m_limit;
    bool m_dead = false;
};

inline void useUnitSystem(int unitSystem)
{
    Tqn::ValueFormatter f(0, unitSystem != 0 ? 1 : 0, "EUR");
    f.unitSystem = unitSystem;
    Tqn::ValueFormatter::setCurrent(f);
}

// Shows the view and resizes it so that its drawing area is w x h pixels (rulers shown).
inline void showWithArea(Tqn::Shapes2DWidget& view, int w, int h)
{
    view.resize(w + 100, h + 100);
    view.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&view));
    QCoreApplication::processEvents();
    const QRect a = view.drawingArea();
    view.resize(view.width() + (w - a.width()), view.height() + (h - a.height()));
    QCoreApplication::processEvents();
}

} // namespace TqnWorkshopTest
