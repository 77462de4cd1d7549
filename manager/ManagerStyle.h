#pragma once
// The manager's touch style: the field program's style with the manager's own push-button rule.
// The date-and-time dialog keeps its look, the top bar and the button column draw flat bar
// buttons, the pages and touch dialogs bevelled ones, and everything else the base look.

#include "kit/TracelonStyle.h"

namespace Manager {

class ManagerStyle : public Kit::TracelonStyle {
    Q_OBJECT
public:
    ManagerStyle() = default;

    // As the field program's style, but a widget that names its own selection colour keeps it.
    void polish(QWidget* widget) override;
    using Kit::TracelonStyle::polish;

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
        const QWidget* widget = nullptr) const override;
};

} // namespace Manager
