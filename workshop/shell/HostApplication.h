#pragma once

// The workshop program's application object: an exception that escapes an event handler or a
// slot of the shell ends the event loop with code 1 and leaves a text for start-up to show.

#include <QtCore/QString>
#include <QtWidgets/QApplication>

#include <exception>

namespace Workshop {

class HostApplication : public QApplication {
    Q_OBJECT
public:
    HostApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;

    const QString& errorText() const { return m_errorText; }

    // The text for an exception: its class name and description, "?" where missing.
    static QString errorTextFor(const std::exception* e);
    // Keeps the text of the exception being handled (call inside a catch block) and ends the
    // event loop with code 1. Works without a HostApplication too: the loop still ends.
    static void captureCurrentException();

private:
    QString m_errorText;
};

// Runs f at a slot boundary of the shell: Qt does not carry exceptions through its frames, so
// they stop here and end the program as an escaped exception does. False when f threw.
template <class F> bool guarded(F&& f)
{
    try {
        f();
        return true;
    }
    catch (...) {
        HostApplication::captureCurrentException();
        return false;
    }
}

} // namespace Workshop
