/*
 * Builds a popup with a grid of two rows by three cells: five checkable buttons and one filler.
 * The constructor creates the widgets as children of the menu and records their pointers in the
 * form struct, so Qt's parent link destroys the widgets while the form destroys only the pointers.
 * No click is handled here; a caller reaches the buttons through form().
 */
#include "drawing/SelectPopupMenu.h"

#include <QtGui/QIcon>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QPushButton>

namespace FieldDrawing {

namespace {
namespace select_popup_menu {

// A checkable 48 x 48 button whose icon greys out through its own disabled image.
QPushButton* kindButton(QWidget* parent, const char* name, const char* image, const char* greyImage)
{
    auto* b = new QPushButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setMinimumSize(Kit::PopupMenu::kItemSize, Kit::PopupMenu::kItemSize);
    b->setCheckable(true);
    QIcon icon;
    icon.addFile(QLatin1String(image), QSize(), QIcon::Normal, QIcon::Off);
    icon.addFile(QLatin1String(greyImage), QSize(), QIcon::Disabled, QIcon::Off);
    b->setIcon(icon);
    b->setIconSize(QSize(32, 32));
    return b;
}

} // namespace select_popup_menu
} // namespace

SelectPopupMenu::SelectPopupMenu(QWidget* parent)
    : Kit::PopupMenu(parent)
    , m_form(std::make_unique<SelectPopupMenuForm>())
{
    namespace d = select_popup_menu;
    SelectPopupMenuForm& f = *m_form;
    setObjectName(QStringLiteral("SelectPopupMenuClass"));
    // Three 48-pixel buttons and two gaps of 2 give a width of 148; two rows and one gap give 98.
    // A change to the item size, spacing or margins calls for new numbers here.
    resize(148, 98);
    f.gridLayout = new QGridLayout(this);
    f.gridLayout->setObjectName(QStringLiteral("gridLayout"));
    f.gridLayout->setSpacing(2);
    f.gridLayout->setContentsMargins(0, 0, 0, 0);

    f.elementButton
        = d::kindButton(this, "elementButton", ":/images/SelectElement.png", ":/images/SelectElementGrey.png");
    f.contourButton
        = d::kindButton(this, "contourButton", ":/images/SelectContour.png", ":/images/SelectContourGrey.png");
    f.layerButton = d::kindButton(this, "layerButton", ":/images/SelectLayer.png", ":/images/SelectLayerGrey.png");
    f.freeButton = d::kindButton(this, "freeButton", ":/images/SelectFree.png", ":/images/SelectFreeGrey.png");
    f.allButton = d::kindButton(this, "allButton", ":/images/SelectAll.png", ":/images/SelectAllGrey.png");
    // Takes the sixth cell, which has no button. With auto fill on, Qt paints the background of
    // this widget itself.
    f.widget_26 = new Kit::ButtonFiller(this);
    f.widget_26->setObjectName(QStringLiteral("widget_26"));
    f.widget_26->setAutoFillBackground(true);

    f.gridLayout->addWidget(f.elementButton, 0, 0);
    f.gridLayout->addWidget(f.contourButton, 0, 1);
    f.gridLayout->addWidget(f.layerButton, 0, 2);
    f.gridLayout->addWidget(f.freeButton, 1, 0);
    f.gridLayout->addWidget(f.allButton, 1, 1);
    f.gridLayout->addWidget(f.widget_26, 1, 2);

    setTabOrder(f.elementButton, f.contourButton);
    setTabOrder(f.contourButton, f.layerButton);
}

SelectPopupMenu::~SelectPopupMenu() = default;

} // namespace FieldDrawing
