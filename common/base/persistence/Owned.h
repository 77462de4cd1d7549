#pragma once
// Owning handles for what a persisted object holds: another object (Owned<T>), a text
// (OwnedText), a block of values or texts (OwnedArray<E>) and a block of objects
// (OwnedObjectArray<T>). Model classes hold these instead of raw pointers and write no
// destructor for them.
//
// A handle the persistence reader fills while it reads is not armed at first: until the
// reader passes ownership on (the last stage of a read, see PersistentReader.h), the reader
// owns what the handle points at, and a handle destroyed before then (a reading constructor
// that throws, a hook that drops a duplicate) frees nothing. Once the read has passed
// ownership, every handle it filled owns its target like a handle made by the program.
// Each handle remembers the read that filled it; a read tells the handles apart from other
// reads' by a number that is never reused, and only the thread that reads asks about it.
// A text or a block of numbers that a read handed to a handle may lie in one of the read's
// small blocks (SmallBlocks.h); the handle remembers that beside the read's number and frees
// it there. A text leaves its handle for delete[] only through release, which copies such a
// text out.

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <utility>

namespace Ulv {

class PersistentReader;

void* allocArrayStorage(size_t bytes);
void freeArrayStorage(void* storage);

namespace detail {

// The reads on this thread that still own what they handed out. A read number is never 0 and never reused.
// A handle keeps its read's number with kSmallBlock set when its target is one of the read's small blocks.
constexpr uint64_t kSmallBlock = uint64_t(1) << 63;
uint64_t beginReadOwnership();
void endReadOwnership(uint64_t read) noexcept;
bool readStillOwns(uint64_t read) noexcept;

char16_t* copyText(const char16_t* text);
void deleteText(char16_t* text) noexcept;
void releaseSmallBlock(void* block) noexcept;

} // namespace detail

// The one owner of an object of class T (or of a class derived from it).
template <class T> class Owned {
public:
    Owned() = default;
    // Takes an object the program made.
    explicit Owned(T* object) noexcept
        : m_p(object)
    {
    }
    Owned(Owned&& other) noexcept
        : m_p(std::exchange(other.m_p, nullptr))
        , m_read(std::exchange(other.m_read, 0))
    {
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Owned(Owned<U>&& other) noexcept
        : m_read(other.m_read)
    {
        m_p = other.release();
    }
    Owned& operator=(Owned&& other) noexcept
    {
        if (this != &other) {
            const uint64_t read = other.m_read;
            T* p = other.release();
            reset(p);
            m_read = read;
        }
        return *this;
    }
    Owned(const Owned&) = delete;
    Owned& operator=(const Owned&) = delete;
    ~Owned() { reset(); }

    // Deletes the object held (unless a read still owns it) and takes object.
    void reset(T* object = nullptr) noexcept
    {
        T* old = std::exchange(m_p, object);
        const uint64_t read = std::exchange(m_read, 0);
        if (old != nullptr && !detail::readStillOwns(read))
            delete old;
    }
    // Gives the object up without deleting it.
    [[nodiscard]] T* release() noexcept
    {
        m_read = 0;
        return std::exchange(m_p, nullptr);
    }

    T* get() const noexcept { return m_p; }
    T& operator*() const noexcept { return *m_p; }
    T* operator->() const noexcept { return m_p; }
    explicit operator bool() const noexcept { return m_p != nullptr; }

private:
    template <class U> friend class Owned;
    friend class PersistentReader;
    Owned(T* object, uint64_t read) noexcept
        : m_p(object)
        , m_read(read)
    {
    }

    T* m_p = nullptr;
    uint64_t m_read = 0;
};

template <class T, class... Args> Owned<T> makeOwned(Args&&... args)
{
    return Owned<T>(new T(std::forward<Args>(args)...));
}

// A zero-terminated UTF-16 text or null, held by value: copying copies the text.
class OwnedText {
public:
    OwnedText() = default;
    // A copy of text (null stays null).
    OwnedText(const char16_t* text)
        : m_p(detail::copyText(text))
    {
    }
    OwnedText(const OwnedText& other)
        : m_p(detail::copyText(other.m_p))
    {
    }
    OwnedText(OwnedText&& other) noexcept
        : m_p(std::exchange(other.m_p, nullptr))
        , m_read(std::exchange(other.m_read, 0))
    {
    }
    OwnedText& operator=(const OwnedText& other)
    {
        if (this != &other)
            adopt(detail::copyText(other.m_p));
        return *this;
    }
    OwnedText& operator=(OwnedText&& other) noexcept
    {
        if (this != &other) {
            const uint64_t read = std::exchange(other.m_read, 0);
            adopt(std::exchange(other.m_p, nullptr));
            m_read = read;
        }
        return *this;
    }
    OwnedText& operator=(const char16_t* text)
    {
        adopt(detail::copyText(text));
        return *this;
    }
    ~OwnedText() { adopt(nullptr); }

    // Takes a text made with new[] (Ulv::wcsdup and the like).
    static OwnedText adopting(char16_t* text) noexcept
    {
        OwnedText t;
        t.m_p = text;
        return t;
    }
    // Gives the text up as one for delete[]: a text in one of a read's small blocks is copied out.
    [[nodiscard]] char16_t* release()
    {
        if (m_p != nullptr && (m_read & detail::kSmallBlock) != 0) {
            char16_t* copy = detail::copyText(m_p);
            adopt(nullptr);
            return copy;
        }
        m_read = 0;
        return std::exchange(m_p, nullptr);
    }
    void reset() noexcept { adopt(nullptr); }

    const char16_t* get() const noexcept { return m_p; }
    operator const char16_t*() const noexcept { return m_p; }
    bool isNull() const noexcept { return m_p == nullptr; }
    bool isEmpty() const noexcept { return m_p == nullptr || *m_p == 0; }

private:
    friend class PersistentReader;
    OwnedText(char16_t* text, uint64_t read) noexcept
        : m_p(text)
        , m_read(read)
    {
    }
    void adopt(char16_t* text) noexcept
    {
        char16_t* old = std::exchange(m_p, text);
        const uint64_t read = std::exchange(m_read, 0);
        if (old == nullptr || detail::readStillOwns(read & ~detail::kSmallBlock))
            return;
        if ((read & detail::kSmallBlock) != 0)
            detail::releaseSmallBlock(old);
        else
            detail::deleteText(old);
    }

    char16_t* m_p = nullptr;
    uint64_t m_read = 0;
};

namespace detail {

// Storage shared by the two array handles: a block from allocArrayStorage and its count.
template <class E> class ArrayBlock {
public:
    ArrayBlock() = default;
    ArrayBlock(ArrayBlock&& other) noexcept
        : m_data(std::exchange(other.m_data, nullptr))
        , m_count(std::exchange(other.m_count, 0))
        , m_read(std::exchange(other.m_read, 0))
    {
    }
    ArrayBlock(const ArrayBlock&) = delete;
    ArrayBlock& operator=(const ArrayBlock&) = delete;

    E* data() const noexcept { return m_data; }
    int32_t size() const noexcept { return m_data != nullptr ? m_count : 0; }
    bool empty() const noexcept { return size() == 0; }
    E* begin() const noexcept { return m_data; }
    E* end() const noexcept { return m_data + size(); }
    E& operator[](int32_t i) const noexcept { return m_data[i]; }

protected:
    ArrayBlock(E* data, int32_t count, uint64_t read) noexcept
        : m_data(data)
        , m_count(count)
        , m_read(read)
    {
    }
    // Whether the block (and what its handle owns through it) is this handle's to free;
    // small: whether it is one of a read's small blocks.
    bool takeForRelease(E*& data, int32_t& count, bool& small) noexcept
    {
        data = std::exchange(m_data, nullptr);
        count = std::exchange(m_count, 0);
        const uint64_t read = std::exchange(m_read, 0);
        small = (read & kSmallBlock) != 0;
        return data != nullptr && !readStillOwns(read & ~kSmallBlock);
    }
    void moveFrom(ArrayBlock& other) noexcept
    {
        m_data = std::exchange(other.m_data, nullptr);
        m_count = std::exchange(other.m_count, 0);
        m_read = std::exchange(other.m_read, 0);
    }
    void set(E* data, int32_t count) noexcept
    {
        m_data = data;
        m_count = count;
    }

private:
    E* m_data = nullptr;
    int32_t m_count = 0;
    uint64_t m_read = 0;
};

} // namespace detail

// A block of values (numbers, bool, char) or of texts (char16_t*, each owned with the
// block). Copying copies the values and the texts.
template <class E> class OwnedArray : public detail::ArrayBlock<E> {
    static_assert(std::is_arithmetic_v<E> || std::is_same_v<E, char16_t*>, "values or texts");
    using Base = detail::ArrayBlock<E>;

public:
    OwnedArray() = default;
    // A zero-filled block of count elements.
    explicit OwnedArray(int32_t count)
    {
        if (count > 0)
            this->set(static_cast<E*>(allocArrayStorage(sizeof(E) * static_cast<size_t>(count))), count);
    }
    OwnedArray(OwnedArray&&) noexcept = default;
    OwnedArray(const OwnedArray& other)
        : OwnedArray(other.size())
    {
        for (int32_t i = 0; i < other.size(); ++i) {
            if constexpr (std::is_same_v<E, char16_t*>)
                (*this)[i] = detail::copyText(other[i]);
            else
                (*this)[i] = other[i];
        }
    }
    OwnedArray& operator=(OwnedArray other) noexcept
    {
        clear();
        this->moveFrom(other);
        return *this;
    }
    ~OwnedArray() { clear(); }

    void clear() noexcept
    {
        E* data = nullptr;
        int32_t count = 0;
        bool small = false;
        if (this->takeForRelease(data, count, small)) {
            if constexpr (std::is_same_v<E, char16_t*>) {
                for (int32_t i = 0; i < count; ++i)
                    detail::deleteText(data[i]);
            }
            if (small)
                detail::releaseSmallBlock(data);
            else
                freeArrayStorage(data);
        }
    }

private:
    friend class PersistentReader;
    OwnedArray(E* data, int32_t count, uint64_t read) noexcept
        : Base(data, count, read)
    {
    }
};

// A block of pointers to objects of class T, each owned through the block: the holder
// claims them in its postProcessRead hook (PersistentReader::claimOwned). Null entries are
// allowed.
template <class T> class OwnedObjectArray : public detail::ArrayBlock<T*> {
    using Base = detail::ArrayBlock<T*>;

public:
    OwnedObjectArray() = default;
    // A block of count null entries, for a holder that fills it itself.
    explicit OwnedObjectArray(int32_t count)
    {
        if (count > 0)
            this->set(static_cast<T**>(allocArrayStorage(sizeof(T*) * static_cast<size_t>(count))), count);
    }
    OwnedObjectArray(OwnedObjectArray&&) noexcept = default;
    OwnedObjectArray& operator=(OwnedObjectArray&& other) noexcept
    {
        if (this != &other) {
            clear();
            this->moveFrom(other);
        }
        return *this;
    }
    ~OwnedObjectArray() { clear(); }

    void clear() noexcept
    {
        T** data = nullptr;
        int32_t count = 0;
        bool small = false; // blocks of objects are never small blocks
        if (this->takeForRelease(data, count, small)) {
            for (int32_t i = 0; i < count; ++i)
                delete data[i];
            freeArrayStorage(data);
        }
    }

private:
    friend class PersistentReader;
    OwnedObjectArray(T** data, int32_t count, uint64_t read) noexcept
        : Base(data, count, read)
    {
    }
};

} // namespace Ulv
