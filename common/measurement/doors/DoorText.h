#pragma once

// The texts of the door records: an owned, nullable wide text with value
// semantics. Every copy duplicates the characters, so no two records (and no
// two measurements of one job) ever hold the same text storage; a null text
// stays null and an empty text stays empty through copies and files.

#include <utility>

#include <QtCore/QString>

#include "base/text/Text.h"

namespace TqnSD {

class DoorText {
public:
    DoorText() = default;
    explicit DoorText(const char16_t* text)
        : m_text(Ulv::wcsdup(text))
    {
    }
    DoorText(const DoorText& other)
        : m_text(Ulv::wcsdup(other.m_text))
    {
    }
    DoorText(DoorText&& other) noexcept
        : m_text(std::exchange(other.m_text, nullptr))
    {
    }
    DoorText& operator=(const DoorText& other)
    {
        if (this != &other) {
            char16_t* copy = Ulv::wcsdup(other.m_text);
            delete[] m_text;
            m_text = copy;
        }
        return *this;
    }
    DoorText& operator=(DoorText&& other) noexcept
    {
        std::swap(m_text, other.m_text);
        return *this;
    }
    ~DoorText() { delete[] m_text; }

    // Takes a heap text (array new) as it is, e.g. one handed out by a reader.
    static DoorText adopt(char16_t* text) noexcept
    {
        DoorText t;
        t.m_text = text;
        return t;
    }

    const char16_t* get() const { return m_text; }
    bool isNull() const { return m_text == nullptr; }
    bool isEmpty() const { return m_text == nullptr || m_text[0] == 0; }
    void set(const char16_t* text) { *this = DoorText(text); }
    QString toQString() const { return m_text ? QString::fromUtf16(m_text) : QString(); }

    // Null and empty differ; otherwise compared character by character.
    friend bool operator==(const DoorText& a, const DoorText& b)
    {
        if (a.m_text == nullptr || b.m_text == nullptr)
            return a.m_text == b.m_text;
        return Ulv::compareWide(a.m_text, b.m_text) == 0;
    }

private:
    char16_t* m_text = nullptr;
};

} // namespace TqnSD
