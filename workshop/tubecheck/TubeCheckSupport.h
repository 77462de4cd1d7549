#pragma once

// Small helpers the editor's widgets share: points and unit vectors, and the form's buttons.

#include <QtCore/QFile>
#include <QtCore/QString>
#include <QtGui/QIcon>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>

#include "base/geometry/Geometry.h"

namespace TubeCheck {

inline Ulv::Vec3 worldPoint(double x, double y, double z)
{
    return Ulv::Vec3(x, y, z, false);
}

// v scaled to length 1 as a point (a zero vector stays zero).
inline Ulv::Vec3 unitVector(Ulv::Vec3 v)
{
    v.isDerivative = false;
    v.normalize();
    return v;
}

// A checkable mode button with its icon; where the program carries no such picture the tip is
// shown as its text, so that the button never stands empty.
inline QToolButton* modeButton(QWidget* parent, const char* name, const char* icon, const QString& tip)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(QLatin1String(name));
    const QString picture = QLatin1String(icon);
    if (QFile::exists(picture))
        b->setIcon(QIcon(picture));
    b->setToolTip(tip);
    b->setText(tip);
    b->setCheckable(true);
    b->setAutoExclusive(true);
    return b;
}

inline QPushButton* formButton(QWidget* parent, const char* name, const QString& text)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QLatin1String(name));
    b->setAutoDefault(false);
    return b;
}

} // namespace TubeCheck
