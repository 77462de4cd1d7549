#pragma once
// Helpers of the measurement tests: the shared stream builder, and the measurement type set
// with boxes for the classes a test writes alone.

#include "base/tests/StreamBuilder.h"

namespace MsrTest {
using namespace PersistTest;
} // namespace MsrTest

#include "measurement/MsrDataDef.h"

namespace MsrTest {

// The measurement type set plus boxes for the classes a test writes alone.
template <class... Boxed> struct DataDefWith : TqnSD::MsrDataDef {
    DataDefWith()
    {
        int n = 0;
        (addBox<Boxed>(n++), ...);
    }

private:
    template <class T> void addBox(int n)
    {
        static const std::string names[] = { "test.Box0", "test.Box1", "test.Box2", "test.Box3" };
        addType<Box<T>>(names[n].c_str());
    }
};

// Writes object boxed with one type set and reads it back with a fresh one.
template <class T> std::unique_ptr<T> roundTrip(const T& object, std::string* error = nullptr)
{
    DataDefWith<T> writeTypes;
    const QByteArray bytes = writeBoxed(writeTypes, object, error);
    if (bytes.isEmpty())
        return nullptr;
    DataDefWith<T> readTypes;
    return readBoxed<T>(readTypes, bytes, error);
}

} // namespace MsrTest
