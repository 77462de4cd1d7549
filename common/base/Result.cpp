#include "base/Result.h"

#include "base/Exceptions.h"
#include "base/persistence/Document.h"

namespace Tqn {

Failure::Failure(const Ulv::LoadError& error)
    : message(QString::fromStdString(error.message))
    , offset(error.offset)
{
}

namespace detail {

void throwNoValue(const Failure& failure)
{
    throw Ulv::IllegalStateException("no value: " + failure.message.toStdString());
}

} // namespace detail

} // namespace Tqn
