#pragma once
// The push buttons of the settings screen's dialogs and pages: a touch target of at least the
// given size that keeps its height.

#include <QtCore/QString>
#include <QtWidgets/QPushButton>

namespace Field {

inline QPushButton* touchButton(QWidget* parent, const char* name, int minimumWidth, int height)
{
    auto* made = new QPushButton(parent);
    made->setObjectName(QLatin1String(name));
    made->setMinimumSize(minimumWidth, height);
    made->setMaximumHeight(height);
    return made;
}

} // namespace Field
