#include "core/FieldWindow.h"

#include <QtWidgets/QWidget>

namespace FieldCore {

FieldWindow::~FieldWindow() = default;

void FieldWindow::pushPage(int page)
{
    m_pageHistory.push_back(page);
}

std::optional<int> FieldWindow::popPage()
{
    if (m_pageHistory.empty())
        return std::nullopt;
    const int page = m_pageHistory.back();
    m_pageHistory.pop_back();
    return page;
}

std::optional<int> FieldWindow::lastHistoryPage() const
{
    if (m_pageHistory.empty())
        return std::nullopt;
    return m_pageHistory.back();
}

bool FieldWindow::returnToPreviousPage()
{
    const std::optional<int> page = popPage();
    if (!page)
        return false;
    showPage(*page, false);
    return true;
}

FieldWindow* mainWindowOf(const QWidget* widget)
{
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        // The window is a QWidget and a FieldWindow; a cross cast finds the second base.
        if (auto* window = dynamic_cast<FieldWindow*>(const_cast<QWidget*>(w)))
            return window;
    }
    return nullptr;
}

} // namespace FieldCore
