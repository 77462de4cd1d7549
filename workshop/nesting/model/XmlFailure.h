#pragma once
// What the nesting's XML readers share: how they report (the element readers throw
// XmlReadError naming the node that broke, and the result-returning entry points turn it into
// a failure whose text names the node and what was expected there) and how an element tells
// the version it was written in.

#include <cstdint>
#include <exception>
#include <string>

#include "base/Result.h"
#include "base/xml/XmlHelpers.h"

namespace Tqn {

Failure xmlReadFailure(const XmlReadError& error);

// The version an element was written in: its attribute "version", else (absent or 0) the
// text of a child "version", else 0. Older slabs and nestings keep it as a child.
int32_t elementVersion(const XmlNode* node);

// Runs read() and answers its value, or the failure of the XmlReadError it threw; other
// exceptions (std::out_of_range of a damaged index, a bad allocation) become failures too.
template <class Read> auto readXmlResult(Read read) -> Result<decltype(read())>
{
    try {
        return read();
    }
    catch (const XmlReadError& e) {
        return xmlReadFailure(e);
    }
    catch (const std::exception& e) {
        return Failure(QString::fromUtf8(e.what()));
    }
}

} // namespace Tqn
