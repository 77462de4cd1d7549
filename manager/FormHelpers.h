#pragma once
// What the manager's hand-built forms share.

#include <QtCore/QString>
#include <QtWidgets/QWidget>

namespace Manager {

// A new widget of type T with that object name, so that the form's slots connect by name.
template <class T> T* named(QWidget* parent, const char* name)
{
    auto* widget = new T(parent);
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

} // namespace Manager
