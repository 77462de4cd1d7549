/*
 * Fills the combo at construction with the currency table in code order; rows then no longer match
 * table indices, so each item carries its index as data.
 */
#include "widgets/editors/CurrencyComboBox.h"

#include "base/text/Units.h"

#include <algorithm>
#include <utility>
#include <vector>

CurrencyComboBox::CurrencyComboBox(QWidget* parent)
    : QComboBox(parent)
{
    std::vector<std::pair<QString, int>> entries;
    entries.reserve(Tqn::kCurrencyCount);
    for (int i = 0; i < Tqn::kCurrencyCount; ++i) {
        entries.emplace_back(Tqn::currencyCode(i), i);
    }
    std::stable_sort(entries.begin(), entries.end(),
        [](const auto& a, const auto& b) { return QString::compare(a.first, b.first, Qt::CaseInsensitive) < 0; });
    for (const auto& [code, index] : entries) {
        addItem(code + QStringLiteral(" (") + Tqn::currencyName(index) + QLatin1Char(')'), index);
    }
    // Adding items to an empty combo selects the first one, so the selection is cleared to start
    // with no currency chosen.
    setCurrentIndex(-1);
}

int CurrencyComboBox::currentCurrency() const
{
    if (currentIndex() < 0) {
        return Tqn::kCurrencyCount;
    }
    return currentData(Qt::UserRole).toInt();
}
