#pragma once
// Small widgets and functions that the Draw module's panels and other modules reuse: the
// tool-bar button that mirrors an action, the rich tool tip of a library item, the picture
// of an edge profile and two adjustments of item views.

#include <QtGui/QColor>
#include <QtGui/QPixmap>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStyledItemDelegate>

#include <functional>
#include <string>
#include <vector>

#include "sketch/CompositeCurve2D.h"
#include "sketch/ProfileStyle.h"
#include "sketch/Property.h"

class QAction;

namespace DrawingModule {

class ToolbarButton : public QPushButton {
    Q_OBJECT
public:
    // The action is not owned and must outlive the button.
    ToolbarButton(QWidget* parent, QAction* action);
    QAction* action() const { return m_action; }

public slots:
    void onActionChanged();
    // Always checks the button, whatever the action says.
    void setChecked();

private:
    QAction* m_action;
};

using PropertyNameFunction = std::function<QString(int32_t fieldId, const Tqn::Property& property)>;

// The rich text of a library item's details. Title, name, property names and values are
// escaped: items come from a shared library and their texts are not markup.
QString sketchToolTipText(const std::string& name, const std::vector<Tqn::Property>& properties,
    const PropertyNameFunction& propertyName, const QString& title, bool visibleOnly);
void showSketchToolTip(const QPoint& globalPosition, const std::string& name,
    const std::vector<Tqn::Property>& properties, const PropertyNameFunction& propertyName, const QString& title,
    bool visibleOnly);

// A 32 x 32 picture of the cross-section; without curves a diagonal in the style's pen.
QPixmap profileIcon(
    const std::vector<Tqn::CompositeCurve2D>& crossSection, const QColor& color, const Tqn::ProfileStyle& style);

// The view keeps its selection colours when it loses the focus.
void setInactiveHighlight(QWidget* widget);

class NoVisibleFocusItemDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
};

} // namespace DrawingModule
