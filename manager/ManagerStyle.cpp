#include "manager/ManagerStyle.h"

namespace Manager {

void ManagerStyle::drawControl(
    ControlElement element, const QStyleOption* option, QPainter* painter, const QWidget* widget) const
{
    if (element != CE_PushButton) {
        Kit::TracelonStyle::drawControl(element, option, painter, widget);
        return;
    }
    if (Kit::isInSetDateTimeDlg(widget))
        drawDialogButton(option, painter);
    else if (Kit::isOrInside(widget, { "ButtonRootFrame", "TopRootFrame" }))
        drawBarButton(option, painter);
    else if (Kit::isInTouchDialog(widget))
        drawDialogButton(option, painter);
    else
        QProxyStyle::drawControl(element, option, painter, widget);
}

} // namespace Manager
