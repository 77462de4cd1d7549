#pragma once
// A list whose copies share everything that neither has changed: the values sit in a tree of
// small shared nodes, a copy takes the root, and a change copies only the nodes on the way to
// the value it changes. An undo history of whole quotes thus holds, per step, the few nodes of
// that step and the values it wrote, not a list of all items per step.
//
// Reading never copies; write access (the non-const operator[]) makes the path private first.
// Iteration is read-only: code that changes the values in a loop goes by index. Appending
// copies the last path; erasing rebuilds the list (a rare edit).

#include <cstddef>
#include <iterator>
#include <memory>
#include <utility>
#include <vector>

namespace QuoteModule {

template <class T> class SharedItemList {
    static constexpr size_t kBits = 4;
    static constexpr size_t kFan = size_t(1) << kBits;
    static constexpr size_t kMask = kFan - 1;

    // A leaf holds values, an inner node its children; both hold at most kFan.
    struct Node {
        std::vector<T> values;
        std::vector<std::shared_ptr<Node>> children;
    };

public:
    class const_iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = T;
        using difference_type = std::ptrdiff_t;
        using pointer = const T*;
        using reference = const T&;

        const_iterator() = default;
        const T& operator*() const
        {
            if (m_leaf == nullptr)
                m_leaf = m_list->leafOf(m_index);
            return m_leaf->values[m_index & kMask];
        }
        const T* operator->() const { return &**this; }
        const_iterator& operator++()
        {
            ++m_index;
            if ((m_index & kMask) == 0)
                m_leaf = nullptr;
            return *this;
        }
        const_iterator operator++(int)
        {
            const_iterator before = *this;
            ++*this;
            return before;
        }
        const_iterator operator+(difference_type n) const
        {
            return const_iterator(m_list, static_cast<size_t>(static_cast<difference_type>(m_index) + n));
        }
        difference_type operator-(const const_iterator& other) const
        {
            return static_cast<difference_type>(m_index) - static_cast<difference_type>(other.m_index);
        }
        bool operator==(const const_iterator& other) const { return m_index == other.m_index; }
        size_t index() const { return m_index; }

    private:
        friend class SharedItemList;
        const_iterator(const SharedItemList* list, size_t index)
            : m_list(list)
            , m_index(index)
        {
        }
        const SharedItemList* m_list = nullptr;
        size_t m_index = 0;
        // The leaf of the current value, found once per leaf.
        mutable const Node* m_leaf = nullptr;
    };
    using iterator = const_iterator;
    using value_type = T;
    using size_type = size_t;

    SharedItemList() = default;

    size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }

    const T& operator[](size_t index) const { return leafOf(index)->values[index & kMask]; }
    // The value for a change: the nodes on its path are made this list's own first.
    T& operator[](size_t index)
    {
        Node* node = &own(m_root);
        for (int level = m_depth; level > 0; --level)
            node = &own(node->children[(index >> (static_cast<size_t>(level) * kBits)) & kMask]);
        return node->values[index & kMask];
    }
    const T& front() const { return (*this)[0]; }
    const T& back() const { return (*this)[m_size - 1]; }

    const_iterator begin() const { return const_iterator(this, 0); }
    const_iterator end() const { return const_iterator(this, m_size); }

    void push_back(T value)
    {
        if (!m_root) {
            m_root = std::make_shared<Node>();
            m_depth = 0;
        }
        else if (m_size == capacity()) {
            auto root = std::make_shared<Node>();
            root->children.push_back(std::move(m_root));
            m_root = std::move(root);
            ++m_depth;
        }
        Node* node = &own(m_root);
        for (int level = m_depth; level > 0; --level) {
            const size_t slot = (m_size >> (static_cast<size_t>(level) * kBits)) & kMask;
            if (slot == node->children.size())
                node->children.push_back(std::make_shared<Node>());
            node = &own(node->children[slot]);
        }
        node->values.push_back(std::move(value));
        ++m_size;
    }
    // The nodes are small and made as the list grows: there is no room to set aside.
    void reserve(size_t /*count*/) { }
    template <class... Args> void emplace_back(Args&&... args) { push_back(T(std::forward<Args>(args)...)); }

    // Removes the value at the position; the list is built anew without it.
    const_iterator erase(const_iterator position)
    {
        std::vector<T> values = toVector();
        const size_t index = position.index();
        values.erase(values.begin() + static_cast<std::ptrdiff_t>(index));
        assign(std::move(values));
        return const_iterator(this, index);
    }
    void clear()
    {
        m_root.reset();
        m_size = 0;
        m_depth = 0;
    }

    std::vector<T> toVector() const
    {
        std::vector<T> values;
        values.reserve(m_size);
        for (const T& value : *this)
            values.push_back(value);
        return values;
    }
    void assign(std::vector<T> values)
    {
        clear();
        for (T& value : values)
            push_back(std::move(value));
    }

    // Whether both lists hold the same nodes (not only equal values): a copy that nobody
    // changed.
    bool sharesAllWith(const SharedItemList& other) const { return m_root == other.m_root && m_size == other.m_size; }

private:
    size_t capacity() const { return size_t(1) << (static_cast<size_t>(m_depth + 1) * kBits); }

    const Node* leafOf(size_t index) const
    {
        const Node* node = m_root.get();
        for (int level = m_depth; level > 0; --level)
            node = node->children[(index >> (static_cast<size_t>(level) * kBits)) & kMask].get();
        return node;
    }
    // The node itself when this list is its only holder, else a copy of it that shares its
    // children and values.
    static Node& own(std::shared_ptr<Node>& node)
    {
        if (node.use_count() != 1)
            node = std::make_shared<Node>(*node);
        return *node;
    }

    std::shared_ptr<Node> m_root;
    size_t m_size = 0;
    int m_depth = 0;
};

} // namespace QuoteModule
