/*
 * Lets the user pick a library item by name while the cell stores only its id. libraryItemChoices
 * reads names and ids from a property table into a sorted list; the delegate keeps that list and
 * fills a new combo box from it for each edit. A pick in the popup runs onValueSet, whose
 * commitData makes the view call setModelData, and that writes the id to the model.
 */
#include "workshop/draw/panels/LibraryItemDelegate.h"

#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QComboBox>

#include <algorithm>
#include <utility>

#include "widgets/db/PropertyDatabase.h"
#include "widgets/db/PropertyTable.h"

namespace DrawingModule {

std::vector<LibraryItemChoice> libraryItemChoices(const Tqn::PropertyTable& table, const QString& emptyText)
{
    std::vector<LibraryItemChoice> choices;
    if (!emptyText.isNull())
        choices.push_back({ emptyText, QByteArray(), QPixmap() });
    const size_t first = choices.size();
    for (const auto& [name, id] : Tqn::PropertyDatabase::selectValues(table, 1))
        choices.push_back({ name.toString(), id.toByteArray(), QPixmap() });
    // Sorting starts behind the entry without an id, so that entry stays on top. Names that differ
    // only in case keep the table's order.
    std::stable_sort(choices.begin() + static_cast<std::ptrdiff_t>(first), choices.end(),
        [](const LibraryItemChoice& a, const LibraryItemChoice& b) {
            return QString::compare(a.name, b.name, Qt::CaseInsensitive) < 0;
        });
    return choices;
}

LibraryItemDelegate::LibraryItemDelegate(std::vector<LibraryItemChoice> choices, bool showIcons, QObject* parent)
    : QStyledItemDelegate(parent)
    , m_choices(std::move(choices))
    , m_showIcons(showIcons)
{
}

QWidget* LibraryItemDelegate::createEditor(
    QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    (void)option;
    (void)index;
    auto* box = new QComboBox(parent);
    box->setMaxVisibleItems(kMaxVisibleItems);
    for (const LibraryItemChoice& choice : m_choices) {
        box->addItem(choice.name, QVariant(choice.id));
        if (m_showIcons)
            box->setItemData(box->count() - 1, choice.icon, Qt::DecorationRole);
    }
    // activated fires only on a user's pick, so the setCurrentIndex in setEditorData commits
    // nothing.
    connect(box, &QComboBox::activated, this, &LibraryItemDelegate::onValueSet);
    return box;
}

void LibraryItemDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    auto* box = qobject_cast<QComboBox*>(editor);
    if (box == nullptr)
        return;
    const QVariant value = index.data(Qt::EditRole);
    // An invalid value selects no entry (-1); a valid but empty id finds the entry without an id,
    // if the list has one.
    const int at = value.isValid() ? box->findData(QVariant(value.toByteArray())) : -1;
    box->setCurrentIndex(at);
    box->ensurePolished();
    box->view()->setMinimumWidth(box->minimumSizeHint().width());
    box->showPopup();
}

void LibraryItemDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    auto* box = qobject_cast<QComboBox*>(editor);
    if (box == nullptr || box->currentIndex() < 0)
        return;
    // The entry without an id still carries a valid variant, an empty byte array, so picking it
    // writes an empty id.
    const QVariant id = box->currentData(Qt::UserRole);
    if (id.isValid())
        model->setData(index, QVariant(id.toByteArray()), Qt::EditRole);
}

void LibraryItemDelegate::updateEditorGeometry(
    QWidget* editor, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyledItemDelegate::updateEditorGeometry(editor, option, index);
    // The base class fits the editor to the text part of the cell; with icons the box covers the
    // icon's part too.
    if (m_showIcons)
        editor->setGeometry(option.rect);
}

void LibraryItemDelegate::onValueSet()
{
    auto* editor = qobject_cast<QWidget*>(sender());
    if (editor == nullptr)
        return;
    // Commit comes before close, because the view lets go of the editor once it is closed.
    emit commitData(editor);
    emit closeEditor(editor);
}

} // namespace DrawingModule
