#pragma once
// A frame of the window's form that holds one widget made at start: the widget fills the frame
// without margins, below whatever the frame's layout already holds.

#include <QtCore/QLatin1String>
#include <QtWidgets/QFrame>
#include <QtWidgets/QLayout>
#include <QtWidgets/QVBoxLayout>

namespace FieldShell {

// Null when the form has no such frame. name, when given, becomes the widget's object name.
template <class T> T* hostedWidget(QFrame* host, const char* name = nullptr)
{
    if (!host)
        return nullptr;
    QLayout* layout = host->layout() ? host->layout() : new QVBoxLayout(host);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* widget = new T(host);
    if (name)
        widget->setObjectName(QLatin1String(name));
    layout->addWidget(widget);
    return widget;
}

} // namespace FieldShell
