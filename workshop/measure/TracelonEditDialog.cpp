/*
 * Holds the workshop in a modal loop for one run of the field application and turns the way that
 * run ends into the dialog's result. startEditor checks the daemon, starts the program, arms one
 * load timer and calls exec. From then on onAppClosed and onLoadTimeout can end the loop, and
 * m_ready, set by onFieldApplicationReady, decides whether a close counts as accepted or as a
 * failure.
 */
#include "workshop/measure/TracelonEditDialog.h"

#include "ipc/MessageIds.h"
#include "ipc/MessageQueue.h"
#include "workshop/measure/DaemonThread.h"
#include "workshop/measure/EditData.h"
#include "workshop/measure/MeasureNames.h"

#include <QtCore/QEvent>
#include <QtCore/QTimer>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMessageBox>

namespace TracelonModule {

namespace {

using Tqn::Ipc::HandOverMsg;

// Added to each position moveDialog gets: a reported (200, 100) puts the dialog at (250, 150).
constexpr QPoint kFollowOffset { 50, 50 };
constexpr int kMinimumWidth = 180;
constexpr int kMinimumHeight = 120;

} // namespace

TracelonEditDialog::TracelonEditDialog(DaemonThread* daemon, QWidget* parent)
    : TracelonEditDialog(daemon, Options {}, parent)
{
}

TracelonEditDialog::TracelonEditDialog(DaemonThread* daemon, Options options, QWidget* parent)
    : QDialog(parent, Qt::CustomizeWindowHint)
    , m_daemon(daemon)
    , m_options(std::move(options))
    , m_parent(parent)
{
    // Calling an empty std::function throws, so the default goes in here and fail and startEditor
    // can call it untested.
    if (!m_options.showError) {
        m_options.showError = [](QWidget* owner, const QString& title, const QString& text) {
            QMessageBox::critical(owner, title, text, QMessageBox::Ok);
        };
    }
    auto* layout = new QHBoxLayout(this);
    auto* label = new QLabel(tr("Starting Tracelon Edit..."), this);
    label->setAlignment(Qt::AlignCenter);
    layout->addWidget(label);
    setMinimumSize(kMinimumWidth, kMinimumHeight);
    if (m_daemon)
        connect(m_daemon, &DaemonThread::appClosed, this, &TracelonEditDialog::onAppClosed);
}

int TracelonEditDialog::startEditor()
{
    const QString name = applicationName(kKindTracelon);
    const bool startable = m_daemon && m_daemon->hasApp(name) && !m_daemon->isRunning();
    if (!startable) {
        m_options.showError(m_parent, windowTitle(), tr("Cannot start the Tracelon Edit."));
        return QDialog::Rejected;
    }
    if (!m_daemon->startApp(name, m_parent))
        return QDialog::Rejected;
    // Armed before exec, whose event loop delivers it; with this as context, the shot is dropped
    // if the dialog is destroyed first.
    QTimer::singleShot(m_options.loadTimeoutMs, this, &TracelonEditDialog::onLoadTimeout);
    return exec();
}

void TracelonEditDialog::moveDialog(QPoint p)
{
    move(p + kFollowOffset);
}

void TracelonEditDialog::fail(const QString& text)
{
    m_options.showError(m_parent, windowTitle(), text);
    reject();
}

void TracelonEditDialog::onLoadTimeout()
{
    // The timer is not cancelled when the dialog closes early, so a late shot must find it hidden
    // and do nothing.
    if (!isVisible())
        return;
    if (m_daemon && m_daemon->isRunning())
        return;
    fail(tr("The Tracelon Edit terminated unexpectedly."));
}

void TracelonEditDialog::onAppClosed(int app)
{
    if (app != kKindTracelon || !isVisible())
        return;
    // A field application that ends before it ever took the edit crashed or was refused: that
    // is no normal close, whatever the supervisor saw of its exit.
    if (!m_ready) {
        fail(tr("The Tracelon Edit terminated unexpectedly."));
        return;
    }
    accept();
}

void TracelonEditDialog::onFieldApplicationReady()
{
    m_ready = true;
}

bool TracelonEditDialog::event(QEvent* e)
{
    if (e->type() == QEvent::WindowActivate && m_daemon && m_daemon->isRunning() && DaemonThread::isClientConnected()) {
        if (Tqn::Ipc::MessageQueue::Impl* endpoint = Tqn::Ipc::MessageQueue::instance()) {
            // The count rises only when post succeeds; the base class handles the event either
            // way.
            if (endpoint->post(wireId(HandOverMsg::ActivateWindow)))
                ++m_activations;
        }
    }
    return QDialog::event(e);
}

} // namespace TracelonModule
