#pragma once

// The small modal dialog over the workshop window while the field application edits a
// measurement: it starts the field application, blocks the workshop until it closes, follows
// its window and brings it to the front whenever the workshop window is activated.

#include <QtCore/QPoint>
#include <QtWidgets/QDialog>

#include <functional>

class QEvent;

namespace TracelonModule {

class DaemonThread;

class TracelonEditDialog : public QDialog {
    Q_OBJECT
public:
    struct Options {
        int loadTimeoutMs = 10000;
        // Tells the user; default: a critical message box on the parent.
        std::function<void(QWidget* parent, const QString& title, const QString& text)> showError;
    };

    TracelonEditDialog(DaemonThread* daemon, QWidget* parent);
    TracelonEditDialog(DaemonThread* daemon, Options options, QWidget* parent);

    // Starts the field application and runs the dialog: Accepted when the field application
    // closed after it had taken the edit; Rejected when it could not start, ended before it
    // took the edit, was not running after the load time, or the user dismissed the dialog.
    int startEditor();
    // How often 714 went to the field application.
    int activationsSent() const { return m_activations; }

public slots:
    void moveDialog(QPoint p);
    void onLoadTimeout();
    void onAppClosed(int app);
    // The field application reported ready (705) and got the edit.
    void onFieldApplicationReady();

protected:
    bool event(QEvent* e) override;

private:
    void fail(const QString& text);

    DaemonThread* m_daemon;
    Options m_options;
    QWidget* m_parent;
    bool m_ready = false;
    int m_activations = 0;
};

} // namespace TracelonModule
