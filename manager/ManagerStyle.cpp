/*
 * Gives widgets back their own selection colour after the base polish and chooses the look of push
 * buttons by where they sit in the widget tree.
 */
#include "manager/ManagerStyle.h"

#include "manager/AppTable.h"

#include <QtGui/QColor>
#include <QtGui/QPalette>
#include <QtWidgets/QWidget>

namespace Manager {

void ManagerStyle::polish(QWidget* widget)
{
    // The base polish comes first, so that a palette it may set cannot override the colour set
    // below.
    Kit::TracelonStyle::polish(widget);
    if (!widget)
        return;
    const QVariant selection = widget->property(kSelectionColourProperty);
    if (!selection.isValid())
        return;
    QPalette palette = widget->palette();
    for (const QPalette::ColorGroup group : { QPalette::Active, QPalette::Inactive, QPalette::Disabled })
        palette.setColor(group, QPalette::Highlight, selection.value<QColor>());
    widget->setPalette(palette);
}

void ManagerStyle::drawControl(
    ControlElement element, const QStyleOption* option, QPainter* painter, const QWidget* widget) const
{
    if (element != CE_PushButton) {
        Kit::TracelonStyle::drawControl(element, option, painter, widget);
        return;
    }
    // The first match wins, so a button of the date-and-time dialog is never tested for the bars.
    // The last branch calls QProxyStyle directly and so passes over TracelonStyle's own drawing.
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
