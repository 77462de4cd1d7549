#pragma once
// A slab view for the tests of the slab creator's drawing states and pages: a slab of
// 1000 x 500 mm fitted into a drawing area of 1040 x 540 pixels, so that one millimetre is one
// pixel and the driver's clicks land on whole millimetres.

#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>
#include <QtTest/QTest>

#include <memory>

#include "sketch/CompositeCurve2D.h"
#include "workshop/nesting/model/Slab.h"
#include "workshop/slabs/creator/SlabDrawingStates.h"
#include "workshop/widgets/Shapes2DWidget.h"
#include "workshop/widgets/ViewTestDriver.h"
#include "workshop/widgets/tests/WorkshopWidgetsTestSupport.h"

namespace SlabStateTest {

inline constexpr int kAreaWidth = 1040;
inline constexpr int kAreaHeight = 540;

inline Tqn::CompositeCurve2D box(double x1, double y1, double x2, double y2)
{
    const Tqn::Point2D corners[] = { { x1, y1 }, { x2, y1 }, { x2, y2 }, { x1, y2 } };
    return Tqn::CompositeCurve2D::polyline(corners, true);
}

inline bool samePoint(Tqn::Point2D a, Tqn::Point2D b, double tolerance = 1e-9)
{
    return Tqn::distance(a, b) <= tolerance;
}

struct SlabView {
    Tqn::Slab slab;
    Tqn::Shapes2DWidget view;
    Tqn::ViewTestDriver driver { view };

    SlabView()
    {
        slab.contour = Tqn::SlabContour(box(0, 0, 1000, 500));
        view.setState(SlabInventoryModule::makeSlabDrawingState(&view, &slab));
        TqnWorkshopTest::showWithArea(view, kAreaWidth, kAreaHeight);
        view.zoomToFit();
    }

    const SlabInventoryModule::SlabDrawingState& plain() const
    {
        return dynamic_cast<const SlabInventoryModule::SlabDrawingState&>(view.state());
    }
    template <class T, class... Args> T& install(Args&&... args)
    {
        auto state = std::make_unique<T>(plain(), std::forward<Args>(args)...);
        T& installed = *state;
        view.setState(std::move(state));
        return installed;
    }
    double pixels(double n) const { return view.pixelsToWorld(n); }
};

} // namespace SlabStateTest
