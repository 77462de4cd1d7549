/*
 * Names an exception by testing its dynamic type against a fixed list of classes, then joins that
 * name to its message. A class missing from the list is reported under its nearest listed base, so
 * a new exception class needs its own entry, placed before that base.
 */
#include "base/Exceptions.h"

#include <new>
#include <typeinfo>

namespace Ulv {

const char* exceptionClassName(const std::exception& e)
{
    // Most derived first: a dynamic_cast to a base would also match its children.
#define ULV_TRY(Name)                                                                                                  \
    if (dynamic_cast<const Name*>(&e) != nullptr)                                                                      \
        return #Name;
    ULV_TRY(StreamClosedException)
    ULV_TRY(StreamCorruptedException)
    ULV_TRY(UTFDataFormatException)
    ULV_TRY(FileFormatException)
    ULV_TRY(IllegalFormatException)
    ULV_TRY(IOException)
    ULV_TRY(NoSuchElementException)
    ULV_TRY(DuplicateNameException)
    ULV_TRY(WrongTypeException)
    ULV_TRY(OperationNotSupportedException)
    ULV_TRY(IllegalArgumentException)
    ULV_TRY(NullPointerException)
    ULV_TRY(IllegalStateException)
    ULV_TRY(IndexOutOfBoundsException)
    ULV_TRY(OutOfMemoryException)
#undef ULV_TRY
    if (dynamic_cast<const std::bad_alloc*>(&e) != nullptr)
        return "bad_alloc";
    // Comes after the family above, whose classes derive from these: an IllegalArgumentException
    // would otherwise be named "invalid_argument".
    if (dynamic_cast<const std::invalid_argument*>(&e) != nullptr)
        return "invalid_argument";
    if (dynamic_cast<const std::out_of_range*>(&e) != nullptr)
        return "out_of_range";
    if (dynamic_cast<const std::domain_error*>(&e) != nullptr)
        return "domain_error";
    // Takes what its three children above left over, such as std::length_error.
    if (dynamic_cast<const std::logic_error*>(&e) != nullptr)
        return "logic_error";
    if (dynamic_cast<const std::runtime_error*>(&e) != nullptr)
        return "runtime_error";
    return "exception";
}

std::string describeException(const std::exception& e)
{
    // IOException("x") gives "IOException: x"; an empty message still leaves the colon and space.
    std::string text = exceptionClassName(e);
    text += ": ";
    text += e.what();
    return text;
}

} // namespace Ulv
