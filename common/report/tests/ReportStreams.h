#pragma once
// Helpers of the report tests: the shared stream builder.

#include "base/tests/StreamBuilder.h"

namespace ReportTest {

using PersistTest::Bag;
using PersistTest::Value;

inline QByteArray writeMain(Ulv::PersistentTypeDef& types, const Ulv::MainPersistable& object, bool compressed = true)
{
    return PersistTest::writeMain(types, object, nullptr, compressed);
}

} // namespace ReportTest
