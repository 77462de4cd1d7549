#pragma once

// What the frames of the field program's pages may ask of the main window. The window itself
// lives in the shell above every frame's library, so frames see it only through this interface
// and find it with mainWindowOf.

#include <optional>
#include <vector>

class QWidget;

namespace FieldCore {

class FieldWindow {
public:
    virtual ~FieldWindow();

    // Switches to the page; initialise is false when the user comes back to a page (a Back,
    // Continue or Close that pops the history), which skips the entry actions of a fresh visit.
    virtual void showPage(int page, bool initialise) = 0;
    virtual int currentPage() const = 0;

    // Refreshes the drawing, the panels, the layer list and the edit buttons after the current
    // measurement changed.
    virtual void onModelChanged() = 0;
    // Re-evaluates which edit buttons apply to the current measurement and page.
    virtual void updateEditButtons() = 0;

    // The pages to return to, most recent last. A frame entered from another page pushes where
    // it came from and returns with returnToPreviousPage.
    void pushPage(int page);
    std::optional<int> popPage();
    std::optional<int> lastHistoryPage() const;
    const std::vector<int>& pageHistory() const { return m_pageHistory; }
    void clearPageHistory() { m_pageHistory.clear(); }
    // Pops the last page and shows it without its fresh-entry actions; false when the history
    // is empty (nothing changes then).
    bool returnToPreviousPage();

private:
    std::vector<int> m_pageHistory;
};

// The widget itself or its nearest parent widget that is the field program's main window;
// null for a widget outside it (a top-level dialog without parent).
FieldWindow* mainWindowOf(const QWidget* widget);

} // namespace FieldCore
