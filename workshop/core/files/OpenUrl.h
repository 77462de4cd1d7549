#pragma once

// Every page the program opens outside itself (the maker's web site, a file in the desktop's
// viewer) goes through here, so that tests can see and stop it.

#include <QtCore/QUrl>

#include <functional>

namespace Workshop {

using OpenUrlHandler = std::function<bool(const QUrl&)>;

// Opens the address through the handler, by default the desktop's services; an empty or
// invalid address opens nothing and returns false.
bool openUrl(const QUrl& url);
// Replaces the handler; an empty function restores the default. Returns the previous one.
OpenUrlHandler setOpenUrlHandler(OpenUrlHandler handler);

} // namespace Workshop
