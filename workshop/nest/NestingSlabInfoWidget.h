#pragma once
// The slabs pane: one row per slab of the nesting with its name, material and the stock
// status the slab list reports, and the editing of that status. The status is edited under
// the slab file's lock, which is held only while the status dialog is open.

#include <cstdint>
#include <functional>
#include <optional>

#include <QtWidgets/QStyledItemDelegate>
#include <QtWidgets/QWidget>

#include "sketch/LibraryItemId.h"
#include "workshop/nest/SlabDatabaseBinding.h"

class QLabel;
class QListWidget;
class QListWidgetItem;
class QToolButton;

namespace Tqn {
struct Slab;
struct SlabStatus;
}

namespace NestingModule {

class NestingController;

// Items separated by a grey line along their bottom edge.
class BorderItemDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

class NestingSlabInfoItemWidget : public QWidget {
    Q_OBJECT
public:
    explicit NestingSlabInfoItemWidget(bool showStatus, QWidget* parent = nullptr);

    // The slab record is only compared with the one shown, so that unchanged rows keep their
    // texts; it must stay alive while shown.
    void setSlab(const Tqn::Slab* slab, const QString& statusText);

    QLabel* nameLabel() const { return m_name; }
    QLabel* materialLabel() const { return m_material; }
    QLabel* statusLabel() const { return m_status; }
    QToolButton* editStatusButton() const { return m_editStatus; }
    QToolButton* infoButton() const { return m_info; }

signals:
    void editSlabStatus(Tqn::LibraryId id);

public slots:
    void on_editStatusButton_clicked();
    void on_infoButton_clicked();

private:
    const Tqn::Slab* m_slab = nullptr;
    QLabel* m_name;
    QLabel* m_material;
    QLabel* m_statusHeader;
    QLabel* m_status;
    QToolButton* m_editStatus;
    QToolButton* m_info;
};

class NestingSlabInfoWidget : public QWidget {
    Q_OBJECT
public:
    // Without a database function the slab inventory module's open database is used.
    explicit NestingSlabInfoWidget(
        NestingController* controller, QWidget* parent = nullptr, CurrentSlabDatabase database = {});

    QListWidget* listWidget() const { return m_list; }
    NestingSlabInfoItemWidget* rowWidget(int row) const;

    // Asks a slab's new counts while its file is locked; none when cancelled. The status dialog
    // unless another is given (a test's, which may throw).
    using StatusDialog = std::function<std::optional<Tqn::SlabStatus>(
        const QString& slabName, const Tqn::SlabStatus& counts, QWidget* parent)>;
    void setStatusDialog(StatusDialog dialog);

public slots:
    void editSelectedSlabStatus();
    void onEditSlabStatus(Tqn::LibraryId id);
    void onSelectionChanged();
    void onSlabsChanged();
    void onSlabInfoChanged();
    void onItemSelectionChanged();
    void onItemClicked(QListWidgetItem* item);

private:
    NestingController* m_controller;
    CurrentSlabDatabase m_database;
    StatusDialog m_statusDialog;
    QListWidget* m_list;
};

} // namespace NestingModule
