/*
 * The constructors just hand the parent to the Qt base class, and the destructors are defaulted
 * out of line.
 */
#include "kit/RootFrames.h"

namespace Kit {

TopRootFrame::TopRootFrame(QWidget* parent)
    : QFrame(parent)
{
}

TopRootFrame::~TopRootFrame() = default;

MainRootFrame::MainRootFrame(QWidget* parent)
    : QStackedWidget(parent)
{
}

MainRootFrame::~MainRootFrame() = default;

ButtonRootFrame::ButtonRootFrame(QWidget* parent)
    : QWidget(parent)
{
}

ButtonRootFrame::~ButtonRootFrame() = default;

} // namespace Kit
