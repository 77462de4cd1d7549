#pragma once
// The delegate of table and tree columns whose cells name a library item by its 20-byte id
// (a profile, a material, a cutting operation): a combo box of named choices that writes the
// chosen id into the cell at once and closes.

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtGui/QPixmap>
#include <QtWidgets/QStyledItemDelegate>

#include <vector>

namespace Tqn {
class PropertyTable;
}

namespace DrawingModule {

struct LibraryItemChoice {
    QString name;
    // The item's 20-byte id; empty for the "none" choice.
    QByteArray id;
    QPixmap icon;
};

// Unless emptyText is a null text, first (emptyText, no id); then every item of the table that
// its filter admits, by name in case-insensitive order.
std::vector<LibraryItemChoice> libraryItemChoices(const Tqn::PropertyTable& table, const QString& emptyText);

class LibraryItemDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    static constexpr int kMaxVisibleItems = 25;

    LibraryItemDelegate(std::vector<LibraryItemChoice> choices, bool showIcons, QObject* parent = nullptr);

    const std::vector<LibraryItemChoice>& choices() const { return m_choices; }

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    void updateEditorGeometry(
        QWidget* editor, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

public slots:
    // A choice was made in the popup: it goes into the cell and the editor closes.
    void onValueSet();

private:
    std::vector<LibraryItemChoice> m_choices;
    bool m_showIcons;
};

} // namespace DrawingModule
