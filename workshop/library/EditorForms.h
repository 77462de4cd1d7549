#pragma once
// Small pieces that the library's editor forms share: object names that tests and
// by-name slot connections find, and the number a value edit holds.

#include "base/text/ValueFormatterValue.h"
#include "widgets/editors/ValueEdit.h"

#include <QtCore/QObject>
#include <QtCore/QString>

namespace LibraryModule::forms {

template <typename T> T* named(T* object, const char* name)
{
    object->setObjectName(QString::fromLatin1(name));
    return object;
}

// The edit's value as a double, integers included; 0 for no value.
inline double decimalValue(const Tqn::ValueEdit& edit)
{
    const Tqn::Value v = edit.value();
    return v.kind() == Tqn::Value::Integer ? static_cast<double>(v.toInteger()) : v.toDecimal();
}

} // namespace LibraryModule::forms
