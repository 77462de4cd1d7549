// The exception family: categories and the short class names kept in error texts.

#include <gtest/gtest.h>

#include <new>
#include <string>
#include <type_traits>

#include "base/Exceptions.h"

namespace {
namespace exception_test {

namespace {

// EXPECT_THROW passes when the thrown object can be caught as the second type, so each line proves
// that a handler for the broader category also gets the narrower exception.
TEST(ExceptionFamily, CategoriesFollowTheStandardHierarchy)
{
    EXPECT_THROW(throw Ulv::StreamCorruptedException("x"), Ulv::IOException);
    EXPECT_THROW(throw Ulv::UTFDataFormatException(""), Ulv::FileFormatException);
    EXPECT_THROW(throw Ulv::NoSuchElementException("x"), std::logic_error);
    EXPECT_THROW(throw Ulv::NullPointerException("x"), std::invalid_argument);
    EXPECT_THROW(throw Ulv::IllegalStateException("x"), std::domain_error);
    EXPECT_THROW(throw Ulv::IndexOutOfBoundsException("x"), std::out_of_range);
    EXPECT_THROW(throw Ulv::OutOfMemoryException("x"), std::runtime_error);
}

// Each class with its direct base, as callers catch whole categories by them.
template <class E, class Base> void checkMember(const char* name)
{
    static_assert(std::is_base_of_v<Base, E>);
    // A thrown object may be copied on its way to the handler, so a member that blocks copying
    // would make the class unusable in a throw by value.
    static_assert(std::is_copy_constructible_v<E>);
    static_assert(sizeof(E) == sizeof(Base), "a family member carries only its message");
    // The text contains the class name too, so the description must hold it twice: for IOException
    // it is "IOException: text of IOException".
    const E e(std::string("text of ") + name);
    EXPECT_STREQ(e.what(), (std::string("text of ") + name).c_str());
    EXPECT_EQ(Ulv::describeException(e), std::string(name) + ": text of " + name);
    const E copy(e);
    EXPECT_STREQ(copy.what(), e.what());
    // A null text must become an empty one, since handing null to a standard exception's
    // constructor is undefined. The cast selects the const char* constructor.
    EXPECT_STREQ(E(static_cast<const char*>(nullptr)).what(), "");
}

// A class added to the family needs a row here, or its base, size and short name go unchecked.
TEST(ExceptionFamily, EveryClassWithItsBase)
{
    checkMember<Ulv::IOException, std::logic_error>("IOException");
    checkMember<Ulv::StreamClosedException, Ulv::IOException>("StreamClosedException");
    checkMember<Ulv::StreamCorruptedException, Ulv::IOException>("StreamCorruptedException");
    checkMember<Ulv::FileFormatException, Ulv::IOException>("FileFormatException");
    checkMember<Ulv::UTFDataFormatException, Ulv::FileFormatException>("UTFDataFormatException");
    checkMember<Ulv::IllegalFormatException, Ulv::IOException>("IllegalFormatException");
    checkMember<Ulv::NoSuchElementException, std::logic_error>("NoSuchElementException");
    checkMember<Ulv::DuplicateNameException, std::logic_error>("DuplicateNameException");
    checkMember<Ulv::WrongTypeException, std::logic_error>("WrongTypeException");
    checkMember<Ulv::OperationNotSupportedException, std::logic_error>("OperationNotSupportedException");
    checkMember<Ulv::IllegalArgumentException, std::invalid_argument>("IllegalArgumentException");
    checkMember<Ulv::NullPointerException, std::invalid_argument>("NullPointerException");
    checkMember<Ulv::IllegalStateException, std::domain_error>("IllegalStateException");
    checkMember<Ulv::IndexOutOfBoundsException, std::out_of_range>("IndexOutOfBoundsException");
    checkMember<Ulv::OutOfMemoryException, std::runtime_error>("OutOfMemoryException");
}

TEST(ExceptionFamily, ShortNamesInDescriptions)
{
    EXPECT_EQ(Ulv::describeException(Ulv::StreamClosedException("DataWriter::writeInt")),
        "StreamClosedException: DataWriter::writeInt");
    // The colon and the blank stay even when the message is empty, so the prefix has one form for
    // any text.
    EXPECT_EQ(Ulv::describeException(Ulv::UTFDataFormatException("")), "UTFDataFormatException: ");
    EXPECT_STREQ(Ulv::exceptionClassName(Ulv::IllegalArgumentException("")), "IllegalArgumentException");
    // The name lookup must also serve exceptions from outside the family, and drops the std::
    // qualifier as it drops Ulv::.
    EXPECT_STREQ(Ulv::exceptionClassName(std::bad_alloc()), "bad_alloc");
    EXPECT_STREQ(Ulv::exceptionClassName(std::runtime_error("")), "runtime_error");
}

} // namespace

} // namespace exception_test
} // namespace
