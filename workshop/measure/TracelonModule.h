#pragma once

// The workshop side of the hand-over to the field application: the main window makes one
// module at start-up and keeps it for the run. It owns the supervisor's holder, answers the field
// application's messages on the channel's reader thread and runs the edits: a measurement file
// of the explorer, whose saves come back as save requests, or a model in memory, which comes back
// when the edit ends.
//
// A file name the field application hands back is a peer's text: it is checked before it becomes
// part of an explorer path, and a save that names no file of a project is answered with a reason.

#include "ipc/MessageQueue.h"
#include "sketch/Property.h"
#include "workshop/core/paths/ExplorerPath.h"
#include "workshop/measure/DaemonThread.h"
#include "workshop/measure/TracelonEditDialog.h"

#include <QtCore/QByteArray>
#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVariant>
#include <QtGui/QIcon>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace Tqn {
class InfoConfig;
} // namespace Tqn

namespace TqnSD {
class MsrDataModel;
} // namespace TqnSD

namespace TracelonModule {

class EditData;

class Module : public QObject {
    Q_OBJECT
public:
    struct Options {
        DaemonThread::Options daemon;
        TracelonEditDialog::Options dialog;
        // Runs the dialog of an edit; default: its startEditor.
        std::function<int(TracelonEditDialog& dialog)> runDialog;
    };

    // Creates the supervisor's holder and opens the channel with the hand-over handlers; the
    // first module made is the process-wide one.
    Module();
    explicit Module(Options options);
    ~Module() override;
    Module(const Module&) = delete;
    Module& operator=(const Module&) = delete;

    // The process-wide module, null before the main window made it or after it went.
    static Module* instance();

    DaemonThread* daemonThread() const { return m_daemon.get(); }
    // Adds the handlers of 705, 715, 718, 719 and 720 to the table.
    void registerIpcHandlers(Tqn::Ipc::HandlerTable& table);

    // The Draw module's entry: edits a model in memory; the edited model when the field
    // application closed normally and changed it, else null (the caller keeps its model).
    static std::unique_ptr<TqnSD::MsrDataModel> editMeasurement(const TqnSD::MsrDataModel& model, QWidget* parent);
    std::unique_ptr<TqnSD::MsrDataModel> editModel(const TqnSD::MsrDataModel& model, QWidget* parent);

    // The field application's languages for the General settings page.
    QStringList fieldApplicationLanguages() const;

    // The current edit, for tests and diagnostics: null outside an edit.
    std::shared_ptr<EditData> currentEdit() const;

public slots:
    void onEditMeasurement(const Workshop::ExplorerPath& path, const QByteArray& bytes,
        const std::vector<Tqn::Property>& projectProperties, std::shared_ptr<const Tqn::InfoConfig> infoConfig,
        const QIcon& drawIcon, QWidget* parent);
    void onSaveMeasurementResponse(bool fileExists, const QString& errorMessage);

signals:
    void saveMeasurement(const QVariant& path, const QByteArray& contents, bool canOverwrite);
    void openInDrawModule(const QVariant& path);

private:
    int runEdit(const std::shared_ptr<EditData>& data, QWidget* parent);
    void setCurrent(std::shared_ptr<EditData> data, TracelonEditDialog* dialog);

    // The handlers, on the reader thread.
    void onReady(const Tqn::Ipc::Message& message, std::size_t length);
    void onWindowMoved(const Tqn::Ipc::Message& message, std::size_t length);
    void onOpenInHost(const Tqn::Ipc::Message& message, std::size_t length);
    void onSetMeasurement(const Tqn::Ipc::Message& message, std::size_t length);
    void onSave(const Tqn::Ipc::Message& message, std::size_t length);
    // Answers a save that was refused here, so that the field application is not left waiting.
    void refuseSave(const QString& reason);

    Options m_options;
    std::unique_ptr<DaemonThread> m_daemon;
    // The running edit: both set before the dialog runs and cleared, under the mutex, before the
    // dialog goes. The handlers take a copy of the data's pointer, so it outlives their use, and
    // post their calls to the dialog while holding the mutex, so the dialog is there meanwhile.
    mutable std::mutex m_currentMutex;
    std::shared_ptr<EditData> m_current;
    TracelonEditDialog* m_dialog = nullptr;
};

} // namespace TracelonModule
