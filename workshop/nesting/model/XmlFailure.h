#pragma once
// How the nesting's XML readers report: the element readers throw XmlReadError naming the
// node that broke, and the result-returning entry points turn it into a failure whose text
// names the node and what was expected there.

#include <exception>
#include <string>

#include "base/Result.h"
#include "base/xml/XmlHelpers.h"

namespace Tqn {

Failure xmlReadFailure(const XmlReadError& error);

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
