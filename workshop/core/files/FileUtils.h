#pragma once

// Small helpers for files outside the explorer: giving a name the extension it must have, and
// deleting a file while letting the user retry when another program holds it.

#include <QtCore/QString>

#include <functional>

class QWidget;

namespace Workshop {

// The path with the suffix (".dxf") guaranteed; trailing dots and blanks are dropped first.
QString ensureSuffix(QString path, const QString& suffix);

// True when the file no longer exists. While removal fails the user is asked (Retry or
// Cancel); askRetry replaces that question, for callers without a screen.
bool removeFileInteractive(
    const QString& path, QWidget* parent, const std::function<bool(const QString& message)>& askRetry = {});

} // namespace Workshop
