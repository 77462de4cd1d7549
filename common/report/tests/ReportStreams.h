#pragma once
// Helpers of the report tests: the shared stream builder.

#include <cstdint>
#include <cstdio>
#include <string>

#include "base/tests/StreamBuilder.h"

namespace ReportTest {

using PersistTest::Bag;
using PersistTest::Value;

inline QByteArray writeMain(Ulv::PersistentTypeDef& types, const Ulv::MainPersistable& object, bool compressed = true)
{
    return PersistTest::writeMain(types, object, nullptr, compressed);
}

// The stream checker's "--ids" argument for a type set, from the set's own constants.
template <class TypeSet> std::string idsArgument()
{
    char text[32];
    std::snprintf(text, sizeof text, "--ids=%08X,%08X", static_cast<unsigned>(TypeSet::kFirstId),
        static_cast<unsigned>(TypeSet::kSecondId));
    return text;
}

} // namespace ReportTest
