#pragma once
// Long work on a worker thread behind a modal wait dialog. The worker reaches the GUI only
// through posted events (progress values, callbacks run on the GUI thread) and a queued accept.

#include <QtCore/QEvent>
#include <QtCore/QString>
#include <QtWidgets/QDialog>

#include <atomic>
#include <cstdint>
#include <functional>

#include "base/RunState.h"

class QLabel;
class QMovie;
class QProgressBar;
class QPushButton;

class WaitDialog;

// Owned by the caller. The work polls state and decides itself when to stop; the dialog's
// button settles it Cancelled.
struct WaitCancel {
    std::atomic<Tqn::RunState> state { Tqn::RunState::Running };
    QString buttonText; // empty: "Cancel"
    QString cancelledText; // shown once the user cancelled
};

// Owned by the caller. The worker writes current and maximum, then posts them.
struct WaitProgress {
    // The dialog while it exists; read by the worker, cleared by the dialog's destructor.
    std::atomic<QObject*> receiver { nullptr };
    std::atomic<int32_t> current { 0 };
    std::atomic<int32_t> maximum { 0 };
};

class ProgressEvent : public QEvent {
public:
    ProgressEvent(int32_t current, int32_t maximum);
    // Registered with Qt once per process, on first use, from any thread.
    static QEvent::Type eventType();
    int32_t current;
    int32_t maximum;
};

class CallbackEvent : public QEvent {
public:
    explicit CallbackEvent(std::function<void(WaitDialog*)> callback);
    static QEvent::Type eventType();
    std::function<void(WaitDialog*)> callback;
};

// Both event types; start-up may call it early, any later call does nothing more.
void registerWaitEventTypes();

// From any thread: posts the record's values to its receiver when there is one.
void postProgressEvent(WaitProgress* progress);
// From any thread: posts the callback to the receiver, or drops it when there is none.
void postCallbackEvent(QObject* receiver, std::function<void(WaitDialog*)> callback);

class WaitDialog : public QDialog {
    Q_OBJECT
public:
    WaitDialog(QWidget* parent, const QString& title, const QString& message, WaitCancel* cancel,
        WaitProgress* progress, std::atomic<WaitDialog*>* handle);
    ~WaitDialog() override;

    QLabel* messageLabel() const { return m_messageLabel; }
    QLabel* imageLabel() const { return m_imageLabel; }
    QProgressBar* progressBar() const { return m_progressBar; }
    QPushButton* cancelButton() const { return m_cancelButton; }

public slots:
    void onButtonClicked();
    void updateText();

protected:
    bool event(QEvent* e) override;

private:
    WaitCancel* m_cancel;
    WaitProgress* m_progress;
    std::atomic<WaitDialog*>* m_handle;
    QMovie* m_movie;
    QLabel* m_imageLabel;
    QLabel* m_messageLabel;
    QProgressBar* m_progressBar;
    QPushButton* m_cancelButton;
};

// Runs work on a worker thread under the wait cursor; the dialog shows only when the work
// outlasts 100 ms, and work that ends sooner returns as soon as it ends. Returns when the work
// has finished. An exception of the work is logged and goes no further: the work
// reports its own failures (a callback event, for example). With freeze, the parent's top-level
// window does not repaint meanwhile.
void runWithWaitDialog(QWidget* parent, const QString& title, const QString& message, std::function<void()> work,
    WaitCancel* cancel = nullptr, WaitProgress* progress = nullptr, bool freeze = false,
    std::atomic<WaitDialog*>* handle = nullptr);
