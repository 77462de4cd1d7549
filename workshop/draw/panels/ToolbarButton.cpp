/*
 * Collects helpers for the Draw panels: a push button that mirrors an action, a rich-text tip with
 * an item's details, the profile icon, and two adjustments to how selection and focus are shown.
 * State flows from the action to the button through its changed signal, and clicks flow back
 * through trigger.
 */
#include "workshop/draw/panels/ToolbarButton.h"

#include <QtGui/QAction>
#include <QtGui/QPainter>
#include <QtWidgets/QToolTip>

#include "base/text/ValueFormatter.h"
#include "paint/QtSketchPaintTarget.h"
#include "sketch/SketchPainter.h"
#include "workshop/library/ShapePreview.h"

namespace DrawingModule {

ToolbarButton::ToolbarButton(QWidget* parent, QAction* action)
    : QPushButton(parent)
    , m_action(action)
{
    setIcon(action->icon());
    // An auto-default button in a dialog would also react to Enter.
    setAutoDefault(false);
    setDefault(false);
    setIconSize(QSize(32, 32));
    setCheckable(action->isCheckable());
    setToolTip(action->toolTip());
    setWhatsThis(action->whatsThis());
    // The changed signal reports later changes only, so the first state is fetched by hand. Icon
    // and tips are read once above and do not follow the action.
    onActionChanged();
    connect(action, &QAction::changed, this, &ToolbarButton::onActionChanged);
    connect(this, &QPushButton::clicked, action, &QAction::trigger);
}

void ToolbarButton::onActionChanged()
{
    if (m_action->isCheckable())
        QPushButton::setChecked(m_action->isChecked());
    setEnabled(m_action->isEnabled());
    setVisible(m_action->isVisible());
}

// Marks only the button, not the action. The name hides the base class's setChecked(bool), so
// calls to that one are qualified.
void ToolbarButton::setChecked()
{
    QPushButton::setChecked(true);
}

// Names, captions and values are escaped because the result is rich text, where a less-than sign
// could start a tag. A property with an empty value gets no row, caption included.
QString sketchToolTipText(const std::string& name, const std::vector<Tqn::Property>& properties,
    const PropertyNameFunction& propertyName, const QString& title, bool visibleOnly)
{
    QString text = QStringLiteral("<html><head/><body>");
    if (!title.isEmpty())
        text += QStringLiteral("<b><u>") + title.toHtmlEscaped() + QStringLiteral("</u></b>");
    text += QStringLiteral("<dl>");
    if (!name.empty()) {
        text += QStringLiteral("<dt>") + QCoreApplication::translate("showLibraryItemDetails", "Name:")
            + QStringLiteral("</dt><dd>") + QString::fromStdString(name).toHtmlEscaped() + QStringLiteral("</dd>");
    }
    const Tqn::ValueFormatter formatter = Tqn::ValueFormatter::current();
    for (const Tqn::Property& property : properties) {
        if (visibleOnly && !property.isVisible)
            continue;
        const QString value = Tqn::formatValueText(property.type, property.value, true, formatter);
        if (value.isEmpty())
            continue;
        const QString caption = propertyName ? propertyName(property.fieldId, property) : QString();
        text += QStringLiteral("<dt>") + caption.toHtmlEscaped() + QStringLiteral(":</dt><dd>") + value.toHtmlEscaped()
            + QStringLiteral("</dd>");
    }
    text += QStringLiteral("</dl></body></html>");
    return text;
}

void showSketchToolTip(const QPoint& globalPosition, const std::string& name,
    const std::vector<Tqn::Property>& properties, const PropertyNameFunction& propertyName, const QString& title,
    bool visibleOnly)
{
    QToolTip::showText(globalPosition, sketchToolTipText(name, properties, propertyName, title, visibleOnly));
}

// The bounding box decides the picture: if it is not empty the cross-section is drawn, otherwise a
// diagonal sample line in the given style.
QPixmap profileIcon(
    const std::vector<Tqn::CompositeCurve2D>& crossSection, const QColor& color, const Tqn::ProfileStyle& style)
{
    constexpr int kSize = 32;
    QPixmap pixmap(kSize, kSize);
    pixmap.fill(Qt::transparent);
    Tqn::BoundingBox2D box;
    for (const Tqn::CompositeCurve2D& chain : crossSection) {
        if (!chain.isEmpty())
            box.extend(chain.boundingBox());
    }
    QPainter painter(&pixmap);
    // The outline ignores the colour's transparency; the sample line below takes the colour as
    // given.
    QColor opaque = color;
    opaque.setAlpha(255);
    if (!box.isEmpty()) {
        painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
        const Tqn::Transformation2D view = Tqn::fitToViewTransformation(kSize, kSize, box, 2);
        Tqn::QtSketchPaintTarget target(painter);
        Tqn::SketchPainter sketchPainter(target, view);
        sketchPainter.setupPen(opaque.rgba(), 2.0, {});
        for (const Tqn::CompositeCurve2D& chain : crossSection) {
            for (const Tqn::VariantCurve2D& curve : chain.curves())
                sketchPainter.drawCurve(curve);
        }
    }
    else {
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Tqn::makePen(style, color));
        painter.drawLine(QPointF(2.5, 29.5), QPointF(29.5, 2.5));
    }
    return pixmap;
}

// Keeps a selection looking the same when its window loses focus. The colours are copied once, so
// a later change of the active ones is not followed.
void setInactiveHighlight(QWidget* widget)
{
    QPalette palette = widget->palette();
    palette.setBrush(
        QPalette::Inactive, QPalette::Highlight, QBrush(palette.color(QPalette::Active, QPalette::Highlight)));
    palette.setBrush(QPalette::Inactive, QPalette::HighlightedText,
        QBrush(palette.color(QPalette::Active, QPalette::HighlightedText)));
    widget->setPalette(palette);
}

void NoVisibleFocusItemDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const
{
    // The base call fills in the state, so the focus flag can only be cleared after it.
    QStyledItemDelegate::initStyleOption(option, index);
    option->state &= ~QStyle::State_HasFocus;
}

} // namespace DrawingModule
