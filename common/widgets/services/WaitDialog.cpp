#include "widgets/services/WaitDialog.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QLoggingCategory>
#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtGui/QCursor>
#include <QtGui/QMovie>
#include <QtWidgets/QApplication>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpacerItem>

#include <chrono>
#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>
#include <thread>

namespace {

// Errors of the work go to the program's log at its error level.
Q_LOGGING_CATEGORY(waitLog, "tqn.wait")

std::once_flag g_registerOnce;
QEvent::Type g_progressType = QEvent::None;
QEvent::Type g_callbackType = QEvent::None;

constexpr int kShowDelayMs = 100;
constexpr int kUpdateTextDelayMs = 50;

} // namespace

void registerWaitEventTypes()
{
    std::call_once(g_registerOnce, [] {
        g_progressType = static_cast<QEvent::Type>(QEvent::registerEventType());
        g_callbackType = static_cast<QEvent::Type>(QEvent::registerEventType());
    });
}

QEvent::Type ProgressEvent::eventType()
{
    registerWaitEventTypes();
    return g_progressType;
}

QEvent::Type CallbackEvent::eventType()
{
    registerWaitEventTypes();
    return g_callbackType;
}

ProgressEvent::ProgressEvent(int32_t currentValue, int32_t maximumValue)
    : QEvent(eventType())
    , current(currentValue)
    , maximum(maximumValue)
{
}

CallbackEvent::CallbackEvent(std::function<void(WaitDialog*)> function)
    : QEvent(eventType())
    , callback(std::move(function))
{
}

void postProgressEvent(WaitProgress* progress)
{
    if (!progress) {
        return;
    }
    if (QObject* receiver = progress->receiver.load()) {
        QCoreApplication::postEvent(receiver, new ProgressEvent(progress->current.load(), progress->maximum.load()));
    }
}

void postCallbackEvent(QObject* receiver, std::function<void(WaitDialog*)> callback)
{
    if (receiver) {
        QCoreApplication::postEvent(receiver, new CallbackEvent(std::move(callback)));
    }
}

WaitDialog::WaitDialog(QWidget* parent, const QString& title, const QString& message, WaitCancel* cancel,
    WaitProgress* progress, std::atomic<WaitDialog*>* handle)
    : QDialog(parent, Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint)
    , m_cancel(cancel)
    , m_progress(progress)
    , m_handle(handle)
{
    setObjectName(QStringLiteral("WaitDialog"));
    resize(300, 125);
    auto* grid = new QGridLayout(this);
    grid->setObjectName(QStringLiteral("gridLayout"));
    grid->setSpacing(0);
    grid->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding), 0, 1);
    grid->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 1, 0);
    auto* row = new QHBoxLayout();
    row->setObjectName(QStringLiteral("horizontalLayout_2"));
    row->setSpacing(6);
    row->setContentsMargins(0, 0, 0, 6);
    m_imageLabel = new QLabel(this);
    m_imageLabel->setObjectName(QStringLiteral("imageLabel"));
    m_messageLabel = new QLabel(QStringLiteral("message"), this);
    m_messageLabel->setObjectName(QStringLiteral("messageLabel"));
    m_messageLabel->setAlignment(Qt::AlignCenter);
    row->addWidget(m_imageLabel);
    row->addWidget(m_messageLabel);
    grid->addLayout(row, 1, 1);
    grid->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 1, 2);
    m_progressBar = new QProgressBar(this);
    m_progressBar->setObjectName(QStringLiteral("progressBar"));
    m_progressBar->setMaximum(0);
    m_progressBar->setTextVisible(false);
    grid->addWidget(m_progressBar, 2, 0, 1, 3);
    grid->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding), 3, 1);
    m_cancelButton = new QPushButton(tr("Cancel"), this);
    m_cancelButton->setObjectName(QStringLiteral("cancelButton"));
    m_cancelButton->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_cancelButton->setFocusPolicy(Qt::NoFocus);
    m_cancelButton->setAutoDefault(false);
    grid->addWidget(m_cancelButton, 4, 1, Qt::AlignHCenter);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(2, 1);

    setWindowTitle(title);
    m_movie = new QMovie(QStringLiteral(":/images/refresh.gif"), QByteArray(), this);
    m_imageLabel->setMovie(m_movie);
    m_movie->start();
    m_messageLabel->setText(message);

    if (m_cancel) {
        if (!m_cancel->buttonText.isEmpty()) {
            m_cancelButton->setText(m_cancel->buttonText);
        }
        connect(m_cancelButton, &QPushButton::clicked, this, &WaitDialog::onButtonClicked);
    }
    else {
        m_cancelButton->hide();
    }
    if (m_progress) {
        m_progress->receiver.store(this);
        m_progressBar->setMaximum(m_progress->maximum.load());
        m_progressBar->setValue(m_progress->current.load());
    }
    else {
        m_progressBar->hide();
    }
    if (m_handle) {
        m_handle->store(this);
    }
}

WaitDialog::~WaitDialog()
{
    if (m_handle) {
        m_handle->store(nullptr);
    }
    if (m_progress) {
        m_progress->receiver.store(nullptr);
    }
}

void WaitDialog::onButtonClicked()
{
    m_cancelButton->setEnabled(false);
    QTimer::singleShot(kUpdateTextDelayMs, this, &WaitDialog::updateText);
    if (m_cancel)
        Tqn::settleRun(m_cancel->state, Tqn::RunState::Cancelled);
}

void WaitDialog::updateText()
{
    m_imageLabel->hide();
    if (m_cancel) {
        m_messageLabel->setText(m_cancel->cancelledText);
    }
}

bool WaitDialog::event(QEvent* e)
{
    if (e->type() == ProgressEvent::eventType()) {
        const auto* p = static_cast<ProgressEvent*>(e);
        m_progressBar->setMaximum(p->maximum);
        m_progressBar->setValue(p->current);
        e->accept();
        return true;
    }
    if (e->type() == CallbackEvent::eventType()) {
        auto* c = static_cast<CallbackEvent*>(e);
        if (c->callback) {
            c->callback(this);
        }
        e->accept();
        return true;
    }
    return QDialog::event(e);
}

namespace {

QWidget* windowToFreeze(QWidget* parent)
{
    if (parent) {
        QWidget* w = parent;
        while (w->parentWidget()) {
            w = w->parentWidget();
        }
        return w;
    }
    const QWidgetList tops = QApplication::topLevelWidgets();
    return tops.isEmpty() ? nullptr : tops.first();
}

} // namespace

void runWithWaitDialog(QWidget* parent, const QString& title, const QString& message, std::function<void()> work,
    WaitCancel* cancel, WaitProgress* progress, bool freeze, std::atomic<WaitDialog*>* handle)
{
    registerWaitEventTypes();
    QPointer<QWidget> frozen;
    bool wasEnabled = false;
    if (freeze) {
        frozen = windowToFreeze(parent);
        if (frozen) {
            wasEnabled = frozen->updatesEnabled();
            frozen->setUpdatesEnabled(false);
        }
    }

    auto dialog = std::make_unique<WaitDialog>(parent, title, message, cancel, progress, handle);
    WaitDialog* const target = dialog.get();
    std::atomic<int> running { 1 };
    std::mutex endMutex;
    std::condition_variable ended;
    bool hasEnded = false;
    std::thread worker([&] {
        try {
            if (!work) {
                throw std::bad_function_call();
            }
            work();
        }
        catch (const std::exception& e) {
            qCWarning(waitLog, "The work behind the wait dialog failed: %s", e.what());
        }
        catch (...) {
            qCWarning(waitLog, "The work behind the wait dialog failed with an unknown exception.");
        }
        running.store(0);
        // Queued to the GUI thread, where the dialog lives: its event loop (or, when it never
        // ran, its destruction) consumes the call.
        QMetaObject::invokeMethod(target, "accept", Qt::QueuedConnection);
        {
            const std::lock_guard lock(endMutex);
            hasEnded = true;
        }
        ended.notify_one();
    });

    // Up to the delay, not for all of it: work that is done at once (a slab sync of an unchanged
    // folder at every start) must not hold the GUI thread for the rest of it.
    QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    {
        std::unique_lock lock(endMutex);
        ended.wait_for(lock, std::chrono::milliseconds(kShowDelayMs), [&] { return hasEnded; });
    }
    QApplication::restoreOverrideCursor();
    if (running.load() == 1) {
        dialog->exec();
    }
    worker.join();
    // Callbacks carry the work's own reports (its failures among them): they run even when the
    // work was too short for the dialog to show. A queued accept that no event loop consumed
    // goes with the dialog.
    QCoreApplication::sendPostedEvents(dialog.get(), CallbackEvent::eventType());
    dialog.reset();
    if (frozen) {
        frozen->setUpdatesEnabled(wasEnabled);
        if (wasEnabled) {
            QTimer::singleShot(0, frozen.data(), [w = frozen] {
                if (w) {
                    w->repaint();
                }
            });
        }
    }
}
