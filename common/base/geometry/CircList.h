#pragma once

// Circular doubly linked list of the geometry code: contour element lists,
// the pieces returned by element operations, intersection records.
//
// The nodes form a ring: the head's previous node is the last node. A node
// outside any list is a ring of its own (self-linked), and a detached chain of
// several nodes is a ring handed around by its first node. Positions
// (iterators) name one node of one list or that list's end.
//
// Node storage comes from an allocator policy. The default is plain
// allocation: it keeps nothing alive between uses and cannot race. A
// thread-local free chain (CircListThreadPool) makes bare node churn about
// four times faster (bench ListNodeChurn, ~6 ns against ~23 ns a node), but
// on the element intersection queries, the hottest users, the difference
// disappeared in the geometry's own cost, so it is kept for callers that
// churn nodes in tight loops.

#include <cstdint>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>

#include "base/persistence/SmallBlocks.h"

namespace Ulv {

template <class T> struct CircListNode {
    CircListNode* prev = this;
    CircListNode* next = this;
    T value {};

    CircListNode() = default;
    CircListNode(const CircListNode&) = delete;
    CircListNode& operator=(const CircListNode&) = delete;
};

// Plain new and delete.
struct CircListPlainAlloc {
    template <class Node> static Node* take() { return new Node(); }
    template <class Node> static void give(Node* n) { delete n; }
};

// Plain allocation as well, but a maker of many nodes at once (a file's loader) may cut them from
// chunks of its own (newNodeIn): giving a node back tells the two apart by its address, so such
// a node is freed on its own like any other, on any thread, wherever it has gone.
struct CircListBlockAlloc {
    template <class Node> static Node* take() { return new Node(); }
    template <class Node> static void give(Node* n)
    {
        n->~Node();
        detail::releaseObject(n);
    }
    template <class Node> static Node* takeFrom(detail::SmallBlocks& blocks)
    {
        static_assert(sizeof(Node) <= detail::SmallBlocks::kLargest && alignof(Node) <= 8);
        return new (blocks.take(sizeof(Node))) Node();
    }
};

// One free chain per node type and thread, linked through the prev field;
// nodes go back to the heap when the thread ends.
struct CircListThreadPool {
    template <class Node> struct FreeChain {
        Node* top = nullptr;
        FreeChain() { alive() = true; }
        ~FreeChain()
        {
            alive() = false;
            while (top) {
                Node* n = top;
                top = n->prev;
                delete n;
            }
        }
        FreeChain(const FreeChain&) = delete;
        FreeChain& operator=(const FreeChain&) = delete;
        // Trivially destructible, so it outlives the chain at thread exit.
        static bool& alive()
        {
            thread_local bool flag = true;
            return flag;
        }
        static FreeChain& instance()
        {
            thread_local FreeChain chain;
            return chain;
        }
    };

    template <class Node> static Node* take()
    {
        if (!FreeChain<Node>::alive())
            return new Node();
        FreeChain<Node>& c = FreeChain<Node>::instance();
        if (!c.top)
            return new Node();
        Node* n = c.top;
        c.top = n->prev;
        n->prev = n;
        n->next = n;
        return n;
    }
    template <class Node> static void give(Node* n)
    {
        if (!FreeChain<Node>::alive()) {
            delete n;
            return;
        }
        FreeChain<Node>& c = FreeChain<Node>::instance();
        n->prev = c.top;
        n->next = n;
        c.top = n;
    }
};

template <class T, class Alloc = CircListPlainAlloc> class CircList {
public:
    using Node = CircListNode<T>;
    using value_type = T;

    class Iterator {
    public:
        Iterator() = default;
        Iterator(CircList* list, Node* node)
            : m_list(list)
            , m_node(node)
        {
        }

        CircList* list() const { return m_list; }
        Node* current() const { return m_node; }
        bool isValid() const { return m_list && m_node; }
        bool atEnd() const { return !m_node; }

        // The payload slot of the current node (read or replace); null at the end.
        T* element() const { return m_list && m_node ? &m_node->value : nullptr; }
        T& operator*() const { return m_node->value; }
        T* operator->() const { return &m_node->value; }

        Iterator& first()
        {
            m_node = m_list ? m_list->m_head : nullptr;
            return *this;
        }
        Iterator& last()
        {
            m_node = m_list && m_list->m_head ? m_list->m_head->prev : nullptr;
            return *this;
        }
        // Past the last node gives the end; the end stays the end.
        Iterator& next()
        {
            if (!m_list || !m_list->m_head || !m_node) {
                m_node = nullptr;
                return *this;
            }
            m_node = m_node->next == m_list->m_head ? nullptr : m_node->next;
            return *this;
        }
        // Before the head gives the end; the end stays the end.
        Iterator& previous()
        {
            if (!m_list || !m_list->m_head || !m_node || m_node == m_list->m_head) {
                m_node = nullptr;
                return *this;
            }
            m_node = m_node->prev;
            return *this;
        }
        Iterator& toFirst() { return first(); }
        Iterator& toLast() { return last(); }
        Iterator& prev() { return previous(); }

        // The node before the current one, or the last node at the end.
        Node* nodeBefore() const
        {
            if (!m_list || !m_list->m_head)
                return nullptr;
            return m_node ? m_node->prev : m_list->m_head->prev;
        }

        // Nodes from here up to, not including, other, walking forward (from
        // the head when this is the end); from the head to the end: count.
        int32_t distanceTo(const Iterator& other) const
        {
            if (!m_list || !m_list->m_head)
                return 0;
            Node* head = m_list->m_head;
            Node* p = m_node ? m_node : head;
            Node* const start = p;
            int32_t n = 0;
            if (!other.m_node) {
                do {
                    ++n;
                    p = p->next;
                } while (p != head);
                return n;
            }
            while (p != other.m_node) {
                ++n;
                p = p->next;
                if (p == start)
                    break;
            }
            return n;
        }

        // Removes the current node and returns it self-linked; the position
        // moves to the following node (the end after the last node).
        Node* unlink() { return m_list ? m_list->unlinkAt(*this) : nullptr; }
        // Inserts a detached chain before the position and stands on its
        // first node. The length is counted along the chain unless given.
        bool insert(Node* chain, int32_t length = -1)
        {
            return m_list ? m_list->insertAt(*this, chain, length) : false;
        }
        // Unlinks the current node and gives it back, destroying its payload.
        bool erase()
        {
            Node* n = unlink();
            if (!n)
                return false;
            CircList::releaseNode(n);
            return true;
        }

        friend bool operator==(const Iterator& a, const Iterator& b)
        {
            return a.m_list == b.m_list && a.m_node == b.m_node;
        }

    private:
        CircList* m_list = nullptr;
        Node* m_node = nullptr;
    };

    CircList() = default;
    ~CircList() { clear(); }
    CircList(const CircList&) = delete;
    CircList& operator=(const CircList&) = delete;
    CircList(CircList&& other) noexcept
        : m_head(other.m_head)
        , m_count(other.m_count)
    {
        other.m_head = nullptr;
        other.m_count = 0;
    }
    CircList& operator=(CircList&& other) noexcept
    {
        if (this != &other) {
            clear();
            m_head = other.m_head;
            m_count = other.m_count;
            other.m_head = nullptr;
            other.m_count = 0;
        }
        return *this;
    }

    Node* head() const { return m_head; }
    int32_t count() const { return m_count; }
    bool isEmpty() const { return !m_head; }

    Iterator begin() { return Iterator(this, m_head); }
    Iterator end() { return Iterator(this, nullptr); }

    // A fresh self-linked node, with a default payload or the given one.
    static Node* newNode() { return Alloc::template take<Node>(); }
    static Node* newNode(T value)
    {
        Node* n = newNode();
        n->value = std::move(value);
        return n;
    }
    // A fresh self-linked node cut from the blocks, for a policy that can free it (CircListBlockAlloc).
    static Node* newNodeIn(detail::SmallBlocks& blocks, T value)
    {
        Node* n = Alloc::template takeFrom<Node>(blocks);
        n->value = std::move(value);
        return n;
    }
    // Destroys the payload and gives the node back.
    static void releaseNode(Node* n)
    {
        if (!n)
            return;
        n->value = T {};
        Alloc::template give<Node>(n);
    }
    // Releases every node of a detached chain.
    static void releaseChain(Node* first)
    {
        if (!first)
            return;
        Node* n = first;
        do {
            Node* nx = n->next;
            releaseNode(n);
            n = nx;
        } while (n != first);
    }

    Node* unlinkAt(Iterator& it)
    {
        Node* n = it.current();
        if (it.list() != this || !n || !m_head)
            return nullptr;
        Node* oldNext = n->next;
        Node* oldHead = m_head;
        unlinkNode(n);
        it = Iterator(this, oldNext == oldHead || !m_head ? nullptr : oldNext);
        return n;
    }

    bool insertAt(Iterator& it, Node* chain, int32_t length = -1)
    {
        if (it.list() != this || !chain)
            return false;
        insertNode(chain, it.current(), length);
        it = Iterator(this, chain);
        return true;
    }

    // Takes node n out of this list (n must be in it) and self-links it.
    bool unlink(Node* n)
    {
        if (!n || !m_head)
            return false;
        unlinkNode(n);
        return true;
    }

    // Inserts a detached chain before `before` (null: at the tail); the
    // length is counted along the chain unless given.
    bool insert(Node* chain, Node* before, int32_t length = -1)
    {
        if (!chain)
            return false;
        insertNode(chain, before, length);
        return true;
    }

    void append(T value) { insertNode(newNode(std::move(value)), nullptr, 1); }
    void appendIn(detail::SmallBlocks& blocks, T value) { insertNode(newNodeIn(blocks, std::move(value)), nullptr, 1); }
    void prepend(T value) { insertNode(newNode(std::move(value)), m_head, 1); }

    // Moves the node at source before target. Nothing happens (true) when
    // both name the same node of the same list, or both that list's end.
    static bool moveBefore(Iterator& target, Iterator& source)
    {
        if (!target.list())
            return false;
        if (target.list() == source.list() && target.current() == source.current())
            return true;
        Node* n = source.unlink();
        if (!n)
            return false;
        return target.insert(n, 1);
    }

    // Forgets the ring without reading a node: for an owner that gives back the storage of every
    // node and value by other means (cut from blocks of its own and released at once).
    void forgetNodes()
    {
        m_head = nullptr;
        m_count = 0;
    }

    // Cuts [from, to) (to null: up to the end) into a detached chain that
    // starts at from; answers the number of nodes cut. The range runs along
    // the ring and may pass the head.
    int32_t unlinkRange(Node* from, Node* to)
    {
        if (!m_head || !from || from == to)
            return 0;
        Node* stop = to ? to : m_head;
        if (stop == from) {
            const int32_t n = m_count;
            m_head = nullptr;
            m_count = 0;
            return n;
        }
        int32_t n = 0;
        bool passedHead = false;
        Node* last = from;
        for (Node* p = from; p != stop; p = p->next) {
            if (p == m_head)
                passedHead = true;
            last = p;
            ++n;
        }
        if (passedHead)
            m_head = stop;
        Node* before = from->prev;
        before->next = stop;
        stop->prev = before;
        from->prev = last;
        last->next = from;
        m_count -= n;
        return n;
    }

    // Moves [from, to) of a list before the position `here`.
    static bool moveRangeHere(Iterator& here, Iterator& from, Iterator& to)
    {
        if (!here.list())
            return false;
        CircList* src = from.list();
        if (!src || src != to.list())
            return false;
        // Whether the destination node lies in the range decides where it goes back.
        bool hereInside = false;
        if (src == here.list() && here.current() && from.current()) {
            Node* stop = to.current() ? to.current() : src->m_head;
            Node* p = from.current();
            do {
                if (p == here.current()) {
                    hereInside = true;
                    break;
                }
                p = p->next;
            } while (p != stop);
        }
        Node* first = from.current();
        const int32_t cut = src->unlinkRange(first, to.current());
        if (cut > 0)
            from = src->m_head ? to : Iterator(src, nullptr);
        if (here.list()->isEmpty()) {
            here = Iterator(here.list(), nullptr);
        }
        else if (hereInside) {
            here = to;
            from = Iterator(src, first);
        }
        if (cut == 0)
            return false;
        return here.insert(first, cut);
    }

    // Inserts copies of [from, to) of a list (to at the end: up to the end
    // of that list; the range runs along the ring and may pass the head)
    // before `here`, which then stands on the first copy. copy(value) makes
    // each payload (cloneOwned for owned pointers). Answers the number copied.
    template <class Copy>
    static int32_t copyRangeHere(Iterator& here, const Iterator& from, const Iterator& to, Copy copy)
    {
        CircList* src = from.list();
        Node* start = from.current();
        if (!here.list() || !src || !start || !src->m_head || start == to.current())
            return 0;
        Node* const stop = to.current() ? to.current() : src->m_head;
        // Copies are made first, so that a copy that throws changes nothing.
        Node* chain = nullptr;
        int32_t n = 0;
        try {
            Node* p = start;
            do {
                Node* c = newNode(copy(p->value));
                if (chain) {
                    Node* tail = chain->prev;
                    tail->next = c;
                    c->prev = tail;
                    c->next = chain;
                    chain->prev = c;
                }
                else {
                    chain = c;
                }
                ++n;
                p = p->next;
            } while (p != stop);
        }
        catch (...) {
            releaseChain(chain);
            throw;
        }
        here.insert(chain, n);
        return n;
    }
    static int32_t copyRangeHere(Iterator& here, const Iterator& from, const Iterator& to)
    {
        return copyRangeHere(here, from, to, [](const T& v) { return v; });
    }

    // Re-links the nodes named by the array, in array order, starting at
    // `here`; answers the position after the last moved node.
    static Iterator moveHere(Iterator& here, Iterator* entries, int32_t n)
    {
        if (n <= 0)
            return here;
        Iterator work = here;
        for (int32_t i = 0; i < n; ++i) {
            if (!(entries[i].current() == work.current() && entries[i].list() == work.list())) {
                Node* node = entries[i].unlink();
                if (node)
                    work.insert(node, 1);
            }
            if (i == 0)
                here = work;
            work.next();
        }
        return work;
    }

    // Unlinks every node and gives it back, destroying the payloads.
    void clear()
    {
        while (m_head) {
            Node* n = m_head;
            unlinkNode(n);
            releaseNode(n);
        }
    }

private:
    void unlinkNode(Node* n)
    {
        --m_count;
        if (n == m_head) {
            m_head = n->next == n ? nullptr : n->next;
        }
        n->prev->next = n->next;
        n->next->prev = n->prev;
        n->prev = n;
        n->next = n;
    }

    // Nodes of a detached chain (a ring of its own).
    static int32_t chainLength(const Node* chain)
    {
        int32_t n = 0;
        const Node* p = chain;
        do {
            ++n;
            p = p->next;
        } while (p != chain);
        return n;
    }

    void insertNode(Node* chain, Node* before, int32_t length)
    {
        m_count += length < 0 ? chainLength(chain) : length;
        if (!m_head) {
            m_head = chain;
            return;
        }
        Node* anchor = before ? before : m_head;
        Node* chainLast = chain->prev;
        Node* anchorPrev = anchor->prev;
        chain->prev = anchorPrev;
        anchorPrev->next = chain;
        chainLast->next = anchor;
        anchor->prev = chainLast;
        if (before == m_head)
            m_head = chain;
    }

    Node* m_head = nullptr;
    int32_t m_count = 0;
};

// Owned-pointer helpers for lists of unique_ptr payloads to objects with a
// virtual destructor and a clone operation.
template <class P> void deleteOwned(std::unique_ptr<P>& slot)
{
    slot.reset();
}
template <class P> void resetOwned(std::unique_ptr<P>& slot, P* object)
{
    slot.reset(object);
}
template <class P> std::unique_ptr<P> cloneOwned(const std::unique_ptr<P>& slot)
{
    return slot ? std::unique_ptr<P>(slot->clone()) : nullptr;
}

} // namespace Ulv
