#pragma once

// The model stores texts as UTF-16 code units; these pass them to and from Qt without copying
// more than Qt needs.

#include <QtCore/QString>

namespace Kit {

// Valid while text lives unchanged.
inline const char16_t* utf16Of(const QString& text)
{
    return reinterpret_cast<const char16_t*>(text.utf16());
}

// A null text gives an empty string.
inline QString fromUtf16(const char16_t* text)
{
    return text == nullptr ? QString() : QString::fromUtf16(text);
}

} // namespace Kit
