// The exception family: categories and the short class names kept in error texts.

#include <gtest/gtest.h>

#include <new>

#include "base/Exceptions.h"

namespace {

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

TEST(ExceptionFamily, ShortNamesInDescriptions)
{
    EXPECT_EQ(Ulv::describeException(Ulv::StreamClosedException("DataWriter::writeInt")),
              "StreamClosedException: DataWriter::writeInt");
    EXPECT_EQ(Ulv::describeException(Ulv::UTFDataFormatException("")), "UTFDataFormatException: ");
    EXPECT_STREQ(Ulv::exceptionClassName(Ulv::IllegalArgumentException("")), "IllegalArgumentException");
    EXPECT_STREQ(Ulv::exceptionClassName(std::bad_alloc()), "bad_alloc");
    EXPECT_STREQ(Ulv::exceptionClassName(std::runtime_error("")), "runtime_error");
}

}  // namespace
