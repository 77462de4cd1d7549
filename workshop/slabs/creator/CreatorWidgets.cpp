#include "workshop/slabs/creator/CreatorWidgets.h"

#include <QtWidgets/QFrame>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

#include "icons/Icons.h"

namespace SlabInventoryModule {

QFrame* makeToolFrame(QWidget* parent)
{
    auto* frame = new QFrame(parent);
    frame->setObjectName(QStringLiteral("toolFrame"));
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setFrameShadow(QFrame::Raised);
    frame->setStyleSheet(QStringLiteral("QFrame { background-color: rgb(214, 219, 233); }"));
    auto* layout = new QVBoxLayout(frame);
    layout->setContentsMargins(2, 2, 2, 2);
    return frame;
}

QPushButton* makeToolButton(
    QWidget* parent, const char* objectName, const char* icon, const QString& toolTip, const QString& whatsThis)
{
    auto* button = new QPushButton(parent);
    button->setObjectName(QLatin1String(objectName));
    button->setIcon(Tqn::Icons::icon(QString::fromLatin1(icon)));
    button->setIconSize(QSize(32, 32));
    button->setCheckable(true);
    button->setAutoExclusive(true);
    button->setToolTip(toolTip);
    button->setWhatsThis(whatsThis);
    return button;
}

QLabel* makeInstructionIcon(QWidget* parent)
{
    auto* icon = new QLabel(parent);
    icon->setObjectName(QStringLiteral("infoIconLabel"));
    icon->setMaximumSize(24, 24);
    icon->setPixmap(Tqn::Icons::icon(QStringLiteral(":/images/arrow_right.png")).pixmap(24, 24));
    return icon;
}

QLabel* makeTitleLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QStringLiteral("titleLabel"));
    QFont font = label->font();
    font.setPointSize(14);
    font.setBold(false);
    label->setFont(font);
    return label;
}

} // namespace SlabInventoryModule
