/*
 * Builds one collapsible filter item: a coloured header with title and clear buttons above a frame
 * that holds the contents widget. The contents own the selection; their selectionChanged updates
 * the header and is then passed on under the same name. The clear button calls clearSelection on
 * the contents, and the title button flips the visibility of the frame, which is also where the
 * expanded state is read from.
 */
#include "widgets/filters/FilterItemWidget.h"

#include "widgets/Resources.h"
#include "widgets/filters/FilterItemContentsWidget.h"

#include <QtGui/QColor>
#include <QtGui/QIcon>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace Tqn {

namespace {

const QColor kSelectedHeader(255, 155, 88, 255);
const QColor kPlainHeader(105, 169, 211, 255);
const QColor kItemsBackground(240, 240, 240, 255);

} // namespace

// All four parts run from 0 to 255, alpha included: the plain header colour becomes
// rgba(105,169,211,255).
QString styleSheetColor(const QColor& c)
{
    return QStringLiteral("rgba(%1,%2,%3,%4)").arg(c.red()).arg(c.green()).arg(c.blue()).arg(c.alpha());
}

FilterItemWidget::FilterItemWidget(FilterItemContentsWidget* contents, const QString& title, QWidget* parent)
    : QFrame(parent)
    , m_contents(contents)
    , m_headerFrame(new QFrame(this))
    , m_titleButton(new QPushButton(m_headerFrame))
    , m_clearButton(new QPushButton(m_headerFrame))
    , m_itemsFrame(new QFrame(this))
{
    initWidgetResources();
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("FilterItemWidget"));
    resize(94, 30);
    // Maximum keeps the item from growing past its size hint, so spare height goes elsewhere in
    // the layout.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    setAutoFillBackground(true);
    setFrameShape(QFrame::StyledPanel);
    setFrameShadow(QFrame::Sunken);

    auto* vertical = new QVBoxLayout(this);
    vertical->setObjectName(QStringLiteral("verticalLayout"));
    vertical->setSpacing(0);
    vertical->setContentsMargins(0, 0, 0, 0);

    m_headerFrame->setObjectName(QStringLiteral("headerFrame"));
    m_headerFrame->setFocusPolicy(Qt::NoFocus);
    m_headerFrame->setAutoFillBackground(true);
    m_headerFrame->setFrameShape(QFrame::StyledPanel);
    m_headerFrame->setFrameShadow(QFrame::Raised);
    auto* horizontal = new QHBoxLayout(m_headerFrame);
    horizontal->setObjectName(QStringLiteral("horizontalLayout"));
    horizontal->setContentsMargins(0, 0, 0, 0);

    // connectSlotsByName finds the button by this name, so it must match on_titleButton_clicked; a
    // mismatch shows up only at run time.
    m_titleButton->setObjectName(QStringLiteral("titleButton"));
    m_titleButton->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
    m_titleButton->setFocusPolicy(Qt::NoFocus);
    m_titleButton->setIcon(QIcon(QStringLiteral(":/images/collapsed.png")));
    // Without this, Enter in a dialog could press the button.
    m_titleButton->setAutoDefault(false);
    m_titleButton->setFlat(true);

    m_clearButton->setObjectName(QStringLiteral("clearButton"));
    m_clearButton->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_clearButton->setMinimumSize(24, 24);
    m_clearButton->setMaximumSize(24, 24);
    m_clearButton->setFocusPolicy(Qt::NoFocus);
    m_clearButton->setIcon(QIcon(QStringLiteral(":/images/clear.png")));
    m_clearButton->setIconSize(QSize(16, 16));
    m_clearButton->setAutoDefault(false);
    m_clearButton->setFlat(true);
    horizontal->addWidget(m_titleButton);
    horizontal->addWidget(m_clearButton);

    m_itemsFrame->setObjectName(QStringLiteral("itemsFrame"));
    m_itemsFrame->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    m_itemsFrame->setAutoFillBackground(true);
    m_itemsFrame->setFrameShape(QFrame::NoFrame);
    m_itemsFrame->setFrameShadow(QFrame::Plain);
    auto* itemsLayout = new QVBoxLayout(m_itemsFrame);
    itemsLayout->setObjectName(QStringLiteral("verticalLayout_2"));
    itemsLayout->setContentsMargins(0, 0, 0, 0);

    vertical->addWidget(m_headerFrame);
    vertical->addWidget(m_itemsFrame);
    // Connects the title button's click, so the object names must be set by now.
    QMetaObject::connectSlotsByName(this);

    // The item now owns the contents and deletes them along with itself.
    contents->setParent(m_itemsFrame);
    itemsLayout->addWidget(contents);
    // Connected before the forwarding below: slots run in connection order, so listeners find the
    // header already updated.
    connect(contents, &FilterItemContentsWidget::selectionChanged, this, &FilterItemWidget::updateHeader);
    connect(contents, &FilterItemContentsWidget::selectionChanged, this, &FilterItemWidget::selectionChanged);
    connect(m_clearButton, &QPushButton::clicked, contents, &FilterItemContentsWidget::clearSelection);

    const QString pressed = QStringLiteral(":pressed { background-color:%1;}").arg(styleSheetColor(QColor(0, 0, 0, 0)));
    m_titleButton->setStyleSheet(pressed);
    m_clearButton->setStyleSheet(pressed);
    // The name in the selector keeps the rule from applying to the widgets inside the frame.
    m_itemsFrame->setStyleSheet(
        QStringLiteral("QWidget#itemsFrame { background-color:%1; }").arg(styleSheetColor(kItemsBackground)));
    updateHeader();
    // The item starts collapsed; the explicit hide matters because isExpanded reads this flag.
    m_itemsFrame->hide();
    m_titleButton->setIcon(QIcon(QStringLiteral(":/images/collapsed.png")));
    m_titleButton->setText(title);
    m_titleButton->setStyleSheet(QStringLiteral("text-align: left"));
}

void FilterItemWidget::updateHeader()
{
    const bool s = m_contents->hasSelection();
    // This rule names no single widget, so it colours the two buttons as well as the frame.
    m_headerFrame->setStyleSheet(
        QStringLiteral("QWidget { background-color:%1; }").arg(styleSheetColor(s ? kSelectedHeader : kPlainHeader)));
    m_clearButton->setVisible(s);
}

// isVisible would be false whenever the panel itself is not shown, and saveSelection would then
// store expanded items as collapsed.
bool FilterItemWidget::isExpanded() const
{
    return m_itemsFrame->isVisibleTo(this);
}

void FilterItemWidget::setExpanded(bool expanded)
{
    // heightChanged is thus sent only for a real change.
    if (expanded == isExpanded())
        return;
    m_itemsFrame->setVisible(expanded);
    m_titleButton->setIcon(
        QIcon(expanded ? QStringLiteral(":/images/expanded.png") : QStringLiteral(":/images/collapsed.png")));
    updateGeometry();
    emit heightChanged();
}

void FilterItemWidget::on_titleButton_clicked()
{
    setExpanded(!isExpanded());
}

} // namespace Tqn
