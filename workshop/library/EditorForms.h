#pragma once
// Small pieces that the library's editor forms share: object names that tests and
// by-name slot connections find, and the number a value edit holds.

#include "base/text/ValueFormatterValue.h"
#include "widgets/editors/ValueEdit.h"

#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtWidgets/QFileDialog>

#include <functional>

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

// Asks for a file to open: (parent, title, start path, filter) -> the path, empty when none
// was chosen. The editors use a file dialog unless a test sets another.
using FileChooser = std::function<QString(QWidget*, const QString&, const QString&, const QString&)>;

inline QString chooseWithFileDialog(QWidget* parent, const QString& title, const QString& start, const QString& filter)
{
    return QFileDialog::getOpenFileName(parent, title, start, filter);
}

} // namespace LibraryModule::forms
