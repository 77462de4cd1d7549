#pragma once
// The "Miscellaneous" page of the sketch information: the document's custom items, one row
// each with its quantity, and a last row with the add button. The page changes nothing:
// adding, removing and new quantities travel up as signals, and the document's new list
// comes back through setCustomItems.

#include <QtWidgets/QWidget>

#include <memory>
#include <vector>

#include "sketch/CustomItem.h"

class QListWidget;
class QPushButton;

namespace DrawingModule {

class CustomItemInfoWidget;

class MiscellaneousInfoWidget : public QWidget {
    Q_OBJECT
public:
    using ItemPtr = std::shared_ptr<const Tqn::CustomItem>;

    explicit MiscellaneousInfoWidget(QWidget* parent = nullptr);
    ~MiscellaneousInfoWidget() override;

    // Brings the rows in line with the list, which is left empty; the add row stays last.
    void setCustomItems(std::vector<ItemPtr>& items);

    QListWidget* listWidget() const { return m_list; }
    QPushButton* addButton() const { return m_addButton; }
    const std::vector<ItemPtr>& items() const { return m_items; }
    CustomItemInfoWidget* row(int index) const;
    // The number of item rows (the add row not counted), as the tree pages before it counted.
    int topLevelItemCount() const { return static_cast<int>(m_items.size()); }

signals:
    void addCustomItem(const Tqn::CustomItem& item);
    void removeCustomItem(const Tqn::CustomItem& item);
    void changeCustomItemQuantity(const Tqn::CustomItem& item, int quantity);

public slots:
    void onAddButtonClicked();

private:
    QListWidget* m_list;
    QPushButton* m_addButton = nullptr;
    std::vector<ItemPtr> m_items;
};

} // namespace DrawingModule
