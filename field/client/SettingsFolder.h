#pragma once
// Where the device programs keep their settings (libraries, images, definitions): the folder the
// device host names, or, when it names none (a host that no workshop program has set up), the
// field program's own data folder, the one the workshop program names for it ("Tracelon" in the
// organisation's data folder), so that nothing lands in whatever folder a program started from.
// Every program that looks there asks this one function.

#include <QtCore/QString>

namespace Tqn::Ipc {

// The settings folder of a host's answer to SettingsMsg::SettingsDir; empty only when the
// system names no data folder either.
QString settingsFolderNamed(const QString& hostAnswer);

} // namespace Tqn::Ipc
