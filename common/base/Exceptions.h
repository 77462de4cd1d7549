#pragma once
// The exception family of the base library. Every class carries only its message;
// the hierarchy follows the standard one so callers can catch whole categories.

#include <exception>
#include <stdexcept>
#include <string>

namespace Ulv {

#define ULV_DECLARE_EXCEPTION(Name, Base)                                                                              \
    class Name : public Base {                                                                                         \
    public:                                                                                                            \
        explicit Name(const std::string& what)                                                                         \
            : Base(what)                                                                                               \
        {                                                                                                              \
        }                                                                                                              \
        explicit Name(const char* what)                                                                                \
            : Base(what ? what : "")                                                                                   \
        {                                                                                                              \
        }                                                                                                              \
    };

ULV_DECLARE_EXCEPTION(IOException, std::logic_error)
ULV_DECLARE_EXCEPTION(StreamClosedException, IOException)
ULV_DECLARE_EXCEPTION(StreamCorruptedException, IOException)
ULV_DECLARE_EXCEPTION(FileFormatException, IOException)
ULV_DECLARE_EXCEPTION(UTFDataFormatException, FileFormatException)
ULV_DECLARE_EXCEPTION(IllegalFormatException, IOException)
ULV_DECLARE_EXCEPTION(NoSuchElementException, std::logic_error)
ULV_DECLARE_EXCEPTION(DuplicateNameException, std::logic_error)
ULV_DECLARE_EXCEPTION(WrongTypeException, std::logic_error)
ULV_DECLARE_EXCEPTION(OperationNotSupportedException, std::logic_error)
ULV_DECLARE_EXCEPTION(IllegalArgumentException, std::invalid_argument)
ULV_DECLARE_EXCEPTION(NullPointerException, std::invalid_argument)
ULV_DECLARE_EXCEPTION(IllegalStateException, std::domain_error)
ULV_DECLARE_EXCEPTION(IndexOutOfBoundsException, std::out_of_range)
ULV_DECLARE_EXCEPTION(OutOfMemoryException, std::runtime_error)

#undef ULV_DECLARE_EXCEPTION

// The short class name of an exception ("StreamCorruptedException", "bad_alloc", ...),
// never a mangled compiler name; used to build the persistence error texts.
const char* exceptionClassName(const std::exception& e);

// "<short class name>: <message>", the form the persistence writer and reader keep.
std::string describeException(const std::exception& e);

} // namespace Ulv
