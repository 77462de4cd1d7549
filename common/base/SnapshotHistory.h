#pragma once
// An undo history of whole document snapshots. Each entry is a complete document; the
// documents are expected to share their unchanged parts (copy on write), so an entry costs
// what its change wrote. A cursor moves through the entries; the document counts as
// modified while the cursor is not on the entry that was last saved or loaded.
//
// Committed entries are never written again, with two exceptions: checkpoint appends a
// copy of the current entry first and lets the caller change that new entry in place,
// for gestures whose first change is only known after they began; and amendAll changes
// every entry for what no undo should take back.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

namespace Tqn {

template <class T> class SnapshotHistory {
public:
    // The saved index that names no entry: the saved snapshot is gone or never existed.
    static constexpr uint64_t kNone = std::numeric_limits<uint64_t>::max();

    // Called after every change of the current index or of the list; may be empty.
    std::function<void()> changed;

    // One default-constructed document, current and saved.
    SnapshotHistory()
        : m_documents(1)
    {
    }

    // The document becomes the only entry, current and saved.
    void reset(T document)
    {
        m_documents.clear();
        m_documents.push_back(std::move(document));
        m_current = 0;
        m_saved = 0;
        notify();
    }

    // Appends the document after the current entry (the redo entries are dropped) and
    // makes it current. Answers the entry that was current before.
    const T& commit(T document)
    {
        dropRedo();
        m_documents.push_back(std::move(document));
        advance();
        return m_documents[static_cast<size_t>(m_current - 1)];
    }

    // Calls change on a sharing copy of the current document and commits the copy when it
    // answers true. False, or an exception, leaves the history as it was (the exception
    // reaches the caller). An empty function is a caller error: std::bad_function_call.
    template <class F> bool modify(F&& change)
    {
        T copy = current();
        if constexpr (std::is_constructible_v<bool, const F&>) {
            if (!static_cast<bool>(change))
                throw std::bad_function_call();
        }
        if (!change(copy))
            return false;
        commit(std::move(copy));
        return true;
    }

    // Appends a sharing copy of the current entry and makes it current: the undo step of
    // a change that the caller is about to make in place on the new current entry.
    T& checkpoint()
    {
        T copy = current();
        dropRedo();
        m_documents.push_back(std::move(copy));
        advance();
        return m_documents.back();
    }

    // Calls change on every entry in place, for a fact that holds for the whole history rather
    // than an edit (a file the documents name was renamed), so that no undo or redo brings the
    // old state back; the cursor and the saved mark stay (whether the stored document still
    // matches is the caller's to say). change answers whether it changed the entry; a change
    // of any is announced. Answers whether any entry changed.
    template <class F> bool amendAll(F&& change)
    {
        bool any = false;
        for (T& document : m_documents)
            any = change(document) || any;
        if (any)
            notify();
        return any;
    }

    bool undo()
    {
        if (!canUndo())
            return false;
        --m_current;
        notify();
        return true;
    }
    bool redo()
    {
        if (!canRedo())
            return false;
        ++m_current;
        notify();
        return true;
    }

    bool canUndo() const { return m_current != 0; }
    bool canRedo() const { return m_current + 1 < m_documents.size(); }
    bool isModified() const { return m_saved != m_current; }
    void markSaved() { m_saved = m_current; }

    const T& current() const { return m_documents[static_cast<size_t>(m_current)]; }
    // The current entry for a change in place; only right after checkpoint.
    T& currentForCheckpoint() { return m_documents[static_cast<size_t>(m_current)]; }
    // The entry before the current one; the current one when there is none.
    const T& previous() const { return m_documents[static_cast<size_t>(m_current == 0 ? 0 : m_current - 1)]; }

    const std::vector<T>& documents() const { return m_documents; }
    size_t size() const { return m_documents.size(); }
    uint64_t currentIndex() const { return m_current; }
    uint64_t savedIndex() const { return m_saved; }

private:
    void dropRedo()
    {
        m_documents.erase(m_documents.begin() + static_cast<std::ptrdiff_t>(m_current + 1), m_documents.end());
    }
    void advance()
    {
        ++m_current;
        // The saved snapshot was dropped with the redo entries, or sat where the new one
        // now is; "none" stays "none".
        if (m_saved >= m_current)
            m_saved = kNone;
        notify();
    }
    void notify()
    {
        if (changed)
            changed();
    }

    std::vector<T> m_documents;
    uint64_t m_current = 0;
    uint64_t m_saved = 0;
};

} // namespace Tqn
