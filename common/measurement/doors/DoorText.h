#pragma once

// The texts of the door records: an owned, nullable wide text with value
// semantics. Every copy duplicates the characters, so no two records (and no
// two measurements of one job) ever hold the same text storage; a null text
// stays null and an empty text stays empty through copies and files.

#include <utility>

#include <QtCore/QString>

#include "base/persistence/Owned.h"
#include "base/text/Text.h"

namespace TqnSD {

class DoorText {
public:
    DoorText() = default;
    explicit DoorText(const char16_t* text)
        : m_text(text)
    {
    }
    // A text as a reader hands it out: the reader keeps it until the read passes it on.
    explicit DoorText(Ulv::OwnedText text) noexcept
        : m_text(std::move(text))
    {
    }

    // Takes a heap text (array new) as it is.
    static DoorText adopt(char16_t* text) noexcept { return DoorText(Ulv::OwnedText::adopting(text)); }

    const char16_t* get() const { return m_text.get(); }
    bool isNull() const { return m_text.isNull(); }
    bool isEmpty() const { return m_text.isEmpty(); }
    void set(const char16_t* text) { m_text = text; }
    QString toQString() const { return isNull() ? QString() : QString::fromUtf16(m_text.get()); }

    // Null and empty differ; otherwise compared character by character.
    friend bool operator==(const DoorText& a, const DoorText& b)
    {
        if (a.isNull() || b.isNull())
            return a.isNull() == b.isNull();
        return Ulv::compareWide(a.get(), b.get()) == 0;
    }

private:
    Ulv::OwnedText m_text;
};

} // namespace TqnSD
