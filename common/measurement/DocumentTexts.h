#pragma once
// The texts the measurement documents show for a failed load: the reader's text with the byte
// offset where it found the fault, and whether the stream held a main object of another class
// (which the documents report in words of their own).

#include <QtCore/QString>

#include "base/persistence/Document.h"

namespace TqnSD {

// "<reader's text> (at byte N)", the offset left out when the fault lies outside the stream.
inline QString loadErrorText(const Ulv::LoadError& error)
{
    QString text = QString::fromStdString(error.message.empty() ? std::string("unknown error") : error.message);
    if (error.offset >= 0)
        text += QStringLiteral(" (at byte %1)").arg(error.offset);
    return text;
}

// The stream was read, but its main object is not the class asked for.
inline bool isOtherMainClass(const Ulv::LoadError& error)
{
    Ulv::LoadError other;
    Ulv::detail::wrongMainClass(other);
    return error.offset == other.offset && error.message == other.message;
}

} // namespace TqnSD
