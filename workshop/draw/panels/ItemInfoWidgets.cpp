/*
 * Builds the rows that describe a counted library item and keeps the list of cutout rows current.
 * Both row widgets let the shared form lay out the grid and buttons, then fill the grid from the
 * top and hook up the buttons by object name last. A custom item row points at the caller's item
 * and reports edits and removal through signals, leaving the item itself untouched. A cutout row
 * shares ownership of its data, and the list changes only its count when it merges a new set of
 * entries into the rows shown.
 */
#include "workshop/draw/panels/ItemInfoWidgets.h"

#include <QtCore/QCoreApplication>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpacerItem>
#include <QtWidgets/QSpinBox>

#include <limits>

#include "workshop/draw/panels/InfoRows.h"
#include "workshop/draw/panels/ToolbarButton.h"
#include "workshop/library/LibraryFields.h"

namespace DrawingModule {

namespace {

// Looks the text up in one fixed context, whichever row class uses the form. QT_TRANSLATE_NOOP at
// the callers marks the literals under the same context; if the two differed, the translation
// would not be found.
QString trItemForm(const char* text)
{
    return QCoreApplication::translate("LibraryItemInfoWidget", text);
}

// UTF-16 code-unit order, letter case included.
int compareCutouts(const CutoutCountEntry& a, const CutoutCountEntry& b)
{
    // Both pointers are dereferenced, so entries without a cutout have to be gone before anything
    // is compared.
    return QString::fromStdString(a.first->name).compare(QString::fromStdString(b.first->name), Qt::CaseSensitive);
}

} // namespace

void LibraryItemInfoForm::setupUi(QWidget* widget)
{
    widget->resize(300, 100);
    auto* grid = new QGridLayout(widget);
    grid->setObjectName(QStringLiteral("gridLayout"));
    grid->setVerticalSpacing(0);
    grid->setContentsMargins(2, 0, 2, 0);
    grid->setColumnStretch(0, 1);
    itemInfoGridLayout = new QGridLayout();
    itemInfoGridLayout->setObjectName(QStringLiteral("itemInfoGridLayout"));
    itemInfoGridLayout->setHorizontalSpacing(6);
    itemInfoGridLayout->setVerticalSpacing(3);
    // Only the top and bottom margins become 3; left and right keep what the layout reports for
    // itself.
    const QMargins defaults = itemInfoGridLayout->contentsMargins();
    itemInfoGridLayout->setContentsMargins(defaults.left(), 3, defaults.right(), 3);
    grid->addLayout(itemInfoGridLayout, 0, 0);
    auto* buttons = new QGridLayout();
    buttons->setObjectName(QStringLiteral("gridLayout_2"));
    buttons->setHorizontalSpacing(6);
    buttons->setVerticalSpacing(0);
    buttons->setContentsMargins(0, 6, 4, 6);
    // connectSlotsByName pairs on_removeButton_clicked with a child of this object name, so a
    // button renamed here loses its slot.
    removeButton = rowButton(QStringLiteral("removeButton"), QStringLiteral("remove.png"), widget);
    removeButton->setToolTip(trItemForm(QT_TRANSLATE_NOOP("LibraryItemInfoWidget", "Remove item")));
    removeButton->setWhatsThis(
        trItemForm(QT_TRANSLATE_NOOP("LibraryItemInfoWidget", "Removes this item from the list.")));
    infoButton = rowButton(QStringLiteral("infoButton"), QStringLiteral("info.png"), widget);
    infoButton->setToolTip(trItemForm(QT_TRANSLATE_NOOP("LibraryItemInfoWidget", "Show details")));
    infoButton->setWhatsThis(
        trItemForm(QT_TRANSLATE_NOOP("LibraryItemInfoWidget", "Displays detailed information for this item.")));
    buttons->addWidget(removeButton, 0, 0);
    buttons->addWidget(infoButton, 0, 1);
    // Takes up spare height below the buttons, so that they stay at the top of a tall row.
    buttons->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding), 1, 1);
    grid->addLayout(buttons, 0, 1);
    auto* line = new QFrame(widget);
    line->setObjectName(QStringLiteral("line"));
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    grid->addWidget(line, 1, 0, 1, 2);
}

CustomItemInfoWidget::CustomItemInfoWidget(const Tqn::CustomItem* item, QWidget* parent)
    : QWidget(parent)
    , m_item(item)
{
    setObjectName(QStringLiteral("LibraryItemInfoWidget"));
    m_form.setupUi(this);
    QGridLayout* grid = m_form.itemInfoGridLayout;
    grid->addWidget(plainLabel(tr("Item:"), this), 0, 0);
    grid->addWidget(plainLabel(QString::fromStdString(m_item->name), this), 0, 1, 1, 2);
    // The next free grid row. With a price shown, the price takes row 1 and the quantity row 2;
    // without one the quantity moves up to row 1 and no gap is left.
    int next = 1;
    const Tqn::Property* price = findProperty(m_item->properties, LibraryModule::FieldId::UnitPrice);
    if (isShownPrice(price)) {
        grid->addWidget(plainLabel(tr("Price:"), this), next, 0);
        grid->addWidget(plainLabel(propertyValueText(*price), this), next, 1, 1, 2);
        ++next;
    }
    grid->addWidget(plainLabel(tr("Quantity:"), this), next, 0);
    m_quantityBox = new QSpinBox(this);
    m_quantityBox->setObjectName(QStringLiteral("quantityBox"));
    m_quantityBox->setMinimumWidth(75);
    // QSpinBox shows its special text at the minimum, so a quantity of -1 reads "(default)" while
    // 0 appears as a number.
    m_quantityBox->setRange(-1, std::numeric_limits<int>::max());
    m_quantityBox->setSpecialValueText(tr("(default)"));
    m_quantityBox->setValue(m_item->quantity);
    grid->addWidget(m_quantityBox, next, 1);
    grid->setColumnStretch(2, 1);
    // Connected after setValue, so filling in the stored quantity does not come back as an edit.
    connect(m_quantityBox, &QSpinBox::valueChanged, this, &CustomItemInfoWidget::onQuantityChanged);
    QMetaObject::connectSlotsByName(this);
}

CustomItemInfoWidget::~CustomItemInfoWidget() = default;

void CustomItemInfoWidget::onQuantityChanged(int value)
{
    // A value the item already has is not reported. The item is not written here; applying the
    // number is left to the receiver.
    if (value != m_item->quantity)
        emit changeQuantity(*m_item, value);
}

void CustomItemInfoWidget::on_removeButton_clicked()
{
    emit remove(*m_item);
}

void CustomItemInfoWidget::on_infoButton_clicked()
{
    QPushButton* button = m_form.infoButton;
    showSketchToolTip(
        button->mapToGlobal(button->rect().topRight()), m_item->name, m_item->properties,
        [](int32_t fieldId, const Tqn::Property& property) {
            return LibraryModule::getCustomItemPropertyName(fieldId, QString::fromStdString(property.name));
        },
        QString(), true);
}

// A null info is replaced by an empty one, so the constructor and the info button can dereference
// m_info without a check.
CutoutItemInfoWidget::CutoutItemInfoWidget(std::shared_ptr<const Tqn::CutoutInfo> info, int count, QWidget* parent)
    : QWidget(parent)
    , m_info(info ? std::move(info) : std::make_shared<const Tqn::CutoutInfo>())
{
    setObjectName(QStringLiteral("LibraryItemInfoWidget"));
    m_form.setupUi(this);
    // A cutout row has no removal signal, so the shared form's button is hidden.
    m_form.removeButton->hide();
    QGridLayout* grid = m_form.itemInfoGridLayout;
    grid->addWidget(plainLabel(tr("Cutout:"), this), 0, 0);
    grid->addWidget(plainLabel(QString::fromStdString(m_info->name), this), 0, 1);
    int next = 1;
    const Tqn::Property* price = findProperty(m_info->properties, LibraryModule::FieldId::Price);
    if (isShownPrice(price)) {
        grid->addWidget(plainLabel(tr("Price:"), this), next, 0);
        grid->addWidget(plainLabel(propertyValueText(*price), this), next, 1);
        ++next;
    }
    grid->addWidget(plainLabel(tr("Quantity:"), this), next, 0);
    m_quantityLabel = plainLabel(QString(), this);
    grid->addWidget(m_quantityLabel, next, 1);
    grid->setColumnStretch(1, 1);
    setCount(count);
    QMetaObject::connectSlotsByName(this);
}

CutoutItemInfoWidget::~CutoutItemInfoWidget() = default;

void CutoutItemInfoWidget::setCount(int count)
{
    m_quantityLabel->setText(QString::number(count));
}

void CutoutItemInfoWidget::on_infoButton_clicked()
{
    QPushButton* button = m_form.infoButton;
    showSketchToolTip(
        button->mapToGlobal(button->rect().topRight()), m_info->name, m_info->properties,
        [](int32_t fieldId, const Tqn::Property& property) {
            return LibraryModule::getCutoutPropertyName(fieldId, QString::fromStdString(property.name));
        },
        QString(), true);
}

CutoutInfoWidget::CutoutInfoWidget(QWidget* parent)
    : QWidget(parent)
    , m_list(infoList(this))
{
}

CutoutInfoWidget::~CutoutInfoWidget() = default;

// Gives null for an index outside the list, so callers have to check.
CutoutItemInfoWidget* CutoutInfoWidget::row(int index) const
{
    return qobject_cast<CutoutItemInfoWidget*>(m_list->itemWidget(m_list->item(index)));
}

void CutoutInfoWidget::setCutouts(std::vector<CutoutCountEntry> cutouts)
{
    std::erase_if(cutouts, [](const CutoutCountEntry& entry) { return !entry.first; });
    // The update callback refreshes only the count; the name and price in a kept row stay as
    // built. Its static_cast holds because the last callback, which creates the rows, makes
    // nothing but CutoutItemInfoWidget.
    mergeSortedRows(
        m_list, m_rows, cutouts, compareCutouts,
        [](QWidget* widget, const CutoutCountEntry& entry) {
            static_cast<CutoutItemInfoWidget*>(widget)->setCount(entry.second);
        },
        [this](const CutoutCountEntry& entry) { return new CutoutItemInfoWidget(entry.first, entry.second, m_list); });
}

} // namespace DrawingModule
