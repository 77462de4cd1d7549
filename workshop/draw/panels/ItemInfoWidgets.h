#pragma once
// Rows of the sketch information for library items that are counted rather than measured: a
// custom (miscellaneous) item with its price and an editable quantity, and a cutout with its
// price and the number of cutouts that use it; and the list of cutout rows, sorted by name
// and updated in place.

#include <QtWidgets/QWidget>

#include <memory>
#include <utility>
#include <vector>

#include "sketch/CustomItem.h"
#include "sketch/Profile.h"

class QGridLayout;
class QLabel;
class QListWidget;
class QPushButton;
class QSpinBox;

namespace DrawingModule {

// The form both row kinds share: a grid of label and value pairs, a remove and an info
// button, and a separator line.
struct LibraryItemInfoForm {
    QGridLayout* itemInfoGridLayout = nullptr;
    QPushButton* removeButton = nullptr;
    QPushButton* infoButton = nullptr;

    void setupUi(QWidget* widget);
};

class CustomItemInfoWidget : public QWidget {
    Q_OBJECT
public:
    // The item must outlive the row.
    explicit CustomItemInfoWidget(const Tqn::CustomItem* item, QWidget* parent = nullptr);
    ~CustomItemInfoWidget() override;

    // Points the row at the caller's newer copy of its item; the texts stay.
    void setItem(const Tqn::CustomItem* item) { m_item = item; }
    const Tqn::CustomItem* item() const { return m_item; }
    QSpinBox* quantityBox() const { return m_quantityBox; }
    const LibraryItemInfoForm& form() const { return m_form; }

signals:
    void remove(const Tqn::CustomItem& item);
    void changeQuantity(const Tqn::CustomItem& item, int quantity);

public slots:
    void onQuantityChanged(int value);
    void on_removeButton_clicked();
    void on_infoButton_clicked();

private:
    LibraryItemInfoForm m_form;
    const Tqn::CustomItem* m_item;
    QSpinBox* m_quantityBox = nullptr;
};

class CutoutItemInfoWidget : public QWidget {
    Q_OBJECT
public:
    CutoutItemInfoWidget(std::shared_ptr<const Tqn::CutoutInfo> info, int count, QWidget* parent = nullptr);
    ~CutoutItemInfoWidget() override;

    void setCount(int count);
    QLabel* quantityLabel() const { return m_quantityLabel; }
    const LibraryItemInfoForm& form() const { return m_form; }

public slots:
    void on_infoButton_clicked();

private:
    LibraryItemInfoForm m_form;
    std::shared_ptr<const Tqn::CutoutInfo> m_info;
    QLabel* m_quantityLabel = nullptr;
};

using CutoutCountEntry = std::pair<std::shared_ptr<const Tqn::CutoutInfo>, int>;

class CutoutInfoWidget : public QWidget {
public:
    explicit CutoutInfoWidget(QWidget* parent = nullptr);
    ~CutoutInfoWidget() override;

    // One entry per cutout library item with the number of cutouts that use it.
    void setCutouts(std::vector<CutoutCountEntry> cutouts);

    QListWidget* listWidget() const { return m_list; }
    const std::vector<CutoutCountEntry>& rows() const { return m_rows; }
    CutoutItemInfoWidget* row(int index) const;
    // The number of rows, as the tree pages before it counted them.
    int topLevelItemCount() const { return static_cast<int>(m_rows.size()); }

private:
    QListWidget* m_list;
    std::vector<CutoutCountEntry> m_rows;
};

} // namespace DrawingModule
