#include "kit/ToolbarButton.h"

namespace Kit {

ToolbarButton::ToolbarButton(QWidget* parent)
    : QPushButton(parent)
{
}

ToolbarButton::~ToolbarButton() = default;

} // namespace Kit
