#pragma once
// What the rows of the sketch information pages share: the price look-up of a library item,
// value labels that never read an item's text as markup, the flat icon buttons, the list
// that holds the rows, and the walk that brings a sorted list of rows in line with new
// entries without rebuilding the rows that stay.

#include <QtCore/QString>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QWidget>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "sketch/Property.h"

class QGridLayout;
class QLabel;
class QPushButton;

namespace DrawingModule {

// The first property with the field id; null when there is none.
const Tqn::Property* findProperty(const std::vector<Tqn::Property>& properties, int32_t fieldId);
// Shown as a price: present, marked visible and with a value.
bool isShownPrice(const Tqn::Property* property);
// The value with its unit (currency, area or length) in the program's number format.
QString propertyValueText(const Tqn::Property& property);

// A label that shows its text as it is: item names and values come from a shared library and
// "<b>" in a name is part of the name.
QLabel* plainLabel(const QString& text, QWidget* parent);
// The flat 24 x 24 icon button of a row.
QPushButton* rowButton(const QString& objectName, const QString& iconFile, QWidget* parent);
// The page's list: no focus, no selection, alone in a vertical layout of the page.
QListWidget* infoList(QWidget* page);

// The rows of a page: `rows` runs parallel to the list's first rows. `incoming` is sorted by
// `compare` (negative, zero or positive like a three-way comparison) and walked together with
// the rows: equal keys keep their widget (`keep` updates it, before the old entry goes), a row
// that sorts first is removed (its widget deleted after the current event), an entry that
// sorts first gets a new row from `make`. Rows past the entries (an add row) stay where they
// are. `incoming` is left empty.
template <class Entry, class Compare, class Keep, class Make>
void mergeSortedRows(
    QListWidget* list, std::vector<Entry>& rows, std::vector<Entry>& incoming, Compare compare, Keep keep, Make make)
{
    std::sort(
        incoming.begin(), incoming.end(), [&compare](const Entry& a, const Entry& b) { return compare(a, b) < 0; });
    size_t row = 0;
    size_t next = 0;
    while (row < rows.size() || next < incoming.size()) {
        const int order = row < rows.size() && next < incoming.size() ? compare(rows[row], incoming[next]) : 0;
        const int at = static_cast<int>(row);
        if (row < rows.size() && next < incoming.size() && order == 0) {
            keep(list->itemWidget(list->item(at)), incoming[next]);
            rows[row] = std::move(incoming[next]);
            ++row;
            ++next;
        }
        else if (next == incoming.size() || (row < rows.size() && order < 0)) {
            if (QWidget* widget = list->itemWidget(list->item(at)))
                widget->deleteLater();
            delete list->takeItem(at);
            rows.erase(rows.begin() + static_cast<std::ptrdiff_t>(row));
        }
        else {
            QWidget* widget = make(incoming[next]);
            auto* item = new QListWidgetItem();
            item->setSizeHint(widget->minimumSizeHint());
            list->insertItem(at, item);
            list->setItemWidget(item, widget);
            rows.insert(rows.begin() + static_cast<std::ptrdiff_t>(row), std::move(incoming[next]));
            ++row;
            ++next;
        }
    }
    incoming.clear();
}

// Case-insensitive order of two UTF-8 names, as the pages sort them.
int compareNamesNoCase(const std::string& a, const std::string& b);

} // namespace DrawingModule
