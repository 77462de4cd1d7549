#include "drawing/DimPopupMenu.h"

#include <QtGui/QIcon>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QPushButton>

namespace FieldDrawing {

QPushButton* makePopupIconButton(QWidget* parent, const char* name, const QString& image)
{
    auto* b = new QPushButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    b->setMinimumSize(Kit::PopupMenu::kItemSize, Kit::PopupMenu::kItemSize);
    b->setCheckable(true);
    QString grey = image;
    const qsizetype dot = grey.lastIndexOf(QLatin1Char('.'));
    grey.insert(dot < 0 ? grey.size() : dot, QStringLiteral("Grey"));
    QIcon icon;
    icon.addFile(image, QSize(), QIcon::Normal, QIcon::Off);
    icon.addFile(grey, QSize(), QIcon::Disabled, QIcon::Off);
    b->setIcon(icon);
    b->setIconSize(QSize(32, 32));
    return b;
}

DimPopupMenu::DimPopupMenu(QWidget* parent)
    : Kit::PopupMenu(parent)
    , m_form(std::make_unique<DimPopupMenuForm>())
{
    DimPopupMenuForm& f = *m_form;
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("DimPopupMenuClass"));
    resize(148, 98);
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Maximum);
    f.gridLayout = new QGridLayout(this);
    f.gridLayout->setObjectName(QStringLiteral("gridLayout"));
    f.gridLayout->setSpacing(2);
    f.gridLayout->setContentsMargins(0, 0, 0, 0);

    f.horButton = makePopupIconButton(this, "horButton", QStringLiteral(":/images/DimHor.png"));
    f.verButton = makePopupIconButton(this, "verButton", QStringLiteral(":/images/DimVer.png"));
    f.alignedButton = makePopupIconButton(this, "alignedButton", QStringLiteral(":/images/DimAligned.png"));
    f.radiusButton = makePopupIconButton(this, "radiusButton", QStringLiteral(":/images/DimRadius.png"));
    f.angleButton = makePopupIconButton(this, "angleButton", QStringLiteral(":/images/DimAngle.png"));
    f.gridLayout->addWidget(f.horButton, 0, 0);
    f.gridLayout->addWidget(f.verButton, 0, 1);
    f.gridLayout->addWidget(f.alignedButton, 0, 2);
    f.gridLayout->addWidget(f.radiusButton, 1, 0);
    f.gridLayout->addWidget(f.angleButton, 1, 1);
}

DimPopupMenu::~DimPopupMenu() = default;

void DimPopupMenu::changeEvent(QEvent* event)
{
    Kit::PopupMenu::changeEvent(event);
}

} // namespace FieldDrawing
