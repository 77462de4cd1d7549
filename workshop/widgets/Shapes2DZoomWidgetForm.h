#pragma once

// The controls of the zoom bar, for the bar itself and for tests that drive it.

#include <QtCore/QMetaObject>
#include <QtCore/QPointer>
#include <QtGui/QActionGroup>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSlider>
#include <QtWidgets/QToolButton>

#include <memory>
#include <vector>

#include "workshop/widgets/Shapes2DZoomWidget.h"

namespace Tqn {

struct Shapes2DZoomWidget::Form {
    QHBoxLayout* layout = nullptr;
    QToolButton* showRulersButton = nullptr;
    QToolButton* showGridButton = nullptr;
    QPushButton* zoomOutButton = nullptr;
    QSlider* zoomSlider = nullptr;
    QPushButton* zoomInButton = nullptr;
    QPushButton* zoomToFitButton = nullptr;
    QActionGroup* gridSizeGroup = nullptr;
    std::unique_ptr<QMenu> gridSizeMenu;
    QPointer<Shapes2DWidget> view;
    bool sliderDriving = false;
    std::vector<QMetaObject::Connection> connections;
};

} // namespace Tqn
