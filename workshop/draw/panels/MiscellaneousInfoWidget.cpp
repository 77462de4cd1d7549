/*
 * Lists the custom items, one row each, together with a row that holds the button for adding
 * another. The button opens the library's selection dialog and sends the chosen record out as
 * addCustomItem; the rows' remove and changeQuantity signals are passed on in the same way. New
 * rows appear only when the owner calls setCustomItems with the changed list.
 */
#include "workshop/draw/panels/MiscellaneousInfoWidget.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpinBox>

#include "workshop/draw/panels/InfoRows.h"
#include "workshop/draw/panels/ItemInfoWidgets.h"
#include "workshop/library/LibraryDatabase.h"
#include "workshop/library/SelectLibraryItemDialog.h"

namespace DrawingModule {

MiscellaneousInfoWidget::MiscellaneousInfoWidget(QWidget* parent)
    : QWidget(parent)
    , m_list(infoList(this))
{
    auto* addRow = new QWidget(m_list);
    auto* layout = new QHBoxLayout(addRow);
    layout->setContentsMargins(4, 4, 4, 4);
    m_addButton = rowButton(QStringLiteral("addButton"), QStringLiteral("add.png"), addRow);
    m_addButton->setToolTip(tr("Add new item"));
    m_addButton->setWhatsThis(tr("Opens a dialog where you can select a miscellaneous item from the Library module."));
    layout->addWidget(m_addButton);
    layout->addStretch();
    auto* item = new QListWidgetItem(m_list);
    // A list item does not take its height from the widget set on it, so the size has to be given
    // here.
    item->setSizeHint(addRow->minimumSizeHint());
    m_list->setItemWidget(item, addRow);
    connect(m_addButton, &QPushButton::clicked, this, &MiscellaneousInfoWidget::onAddButtonClicked);
}

MiscellaneousInfoWidget::~MiscellaneousInfoWidget() = default;

CustomItemInfoWidget* MiscellaneousInfoWidget::row(int index) const
{
    // The bound is m_items and not the list's count, because the list also holds the button's row.
    // With three items the list has four entries, and index 3 gives null.
    if (index < 0 || static_cast<size_t>(index) >= m_items.size())
        return nullptr;
    return qobject_cast<CustomItemInfoWidget*>(m_list->itemWidget(m_list->item(index)));
}

void MiscellaneousInfoWidget::onAddButtonClicked()
{
    LibraryModule::SelectLibraryItemDialog dialog(
        tr("Select miscellaneous item"), LibraryModule::miscellaneousTable, this, false);
    // Nothing is added if the dialog was cancelled, has no database or had no item selected.
    if (dialog.exec() != QDialog::Accepted || !dialog.database() || dialog.selectedId().item == 0)
        return;
    Tqn::CustomItem item = dialog.database()->customItemRecord(dialog.selectedId());
    // An item that another station removed meanwhile has no record left to add.
    if (item.id.item == 0)
        return;
    item.quantity = -1;
    emit addCustomItem(item);
}

void MiscellaneousInfoWidget::setCustomItems(std::vector<ItemPtr>& items)
{
    // Null entries go first, because the comparison and both callbacks below dereference the item.
    std::erase_if(items, [](const ItemPtr& item) { return !item; });
    mergeSortedRows(
        m_list, m_items, items, [](const ItemPtr& a, const ItemPtr& b) { return compareNamesNoCase(a->name, b->name); },
        [](QWidget* widget, const ItemPtr& item) {
            // Pointed at the new item first, so that the new quantity is no change of the user's.
            auto* row = static_cast<CustomItemInfoWidget*>(widget);
            row->setItem(item.get());
            row->quantityBox()->setValue(item->quantity);
        },
        [this](const ItemPtr& item) {
            auto* row = new CustomItemInfoWidget(item.get(), m_list);
            // Connected only when a row is created; a reused row keeps its connections, and
            // connecting again would send each request twice.
            connect(row, &CustomItemInfoWidget::remove, this, &MiscellaneousInfoWidget::removeCustomItem);
            connect(
                row, &CustomItemInfoWidget::changeQuantity, this, &MiscellaneousInfoWidget::changeCustomItemQuantity);
            return row;
        });
}

} // namespace DrawingModule
