/*
 * Connects an edit in the workshop with the messages of the field application. runEdit publishes
 * the edit's data and dialog through setCurrent, blocks in the dialog and withdraws both;
 * meanwhile the handlers, on the channel's reader thread, pick them up under m_currentMutex.
 * onReady sends settings and measurement out, onSetMeasurement stores what comes back in the
 * EditData, and onSave emits that content as a save request, answered through
 * onSaveMeasurementResponse. editModel instead reads the stored content itself once the dialog is
 * accepted.
 */
#include "workshop/measure/TracelonModule.h"

#include "ipc/MessageIds.h"
#include "ipc/PayloadCodec.h"
#include "measurement/MsrDataModel.h"
#include "measurement/MsrFile.h"
#include "report/InfoConfig.h"
#include "workshop/library/LibraryDatabase.h"
#include "workshop/measure/EditData.h"
#include "workshop/measure/MeasureNames.h"

#include <QtCore/QMetaObject>

namespace TracelonModule {

namespace {

using Tqn::Ipc::HandOverMsg;

// Holds the first module made; both changes go through compare-exchange, so a second module
// neither replaces it nor clears it on its way out.
std::atomic<Module*> g_instance { nullptr };

// The whole payload of a message, or none when its block is missing or refused.
std::optional<QByteArray> payloadOf(const Tqn::Ipc::Message& message, std::size_t length)
{
    const std::optional<Tqn::Ipc::ReceivedPayload> payload = Tqn::Ipc::ReceivedPayload::open(message, length);
    if (!payload)
        return std::nullopt;
    return payload->toByteArray();
}

Tqn::Ipc::MessageQueue::Impl* connectedEndpoint()
{
    Tqn::Ipc::MessageQueue::Impl* endpoint = Tqn::Ipc::MessageQueue::instance();
    return endpoint && endpoint->isConnected() ? endpoint : nullptr;
}

} // namespace

Module::Module()
    : Module(Options {})
{
}

Module::Module(Options options)
    : m_options(std::move(options))
    , m_daemon(std::make_unique<DaemonThread>(m_options.daemon))
{
    Module* none = nullptr;
    g_instance.compare_exchange_strong(none, this);
    // Done in the body, since a handler may run at once: m_currentMutex, m_current and m_dialog
    // are declared after m_daemon and would not yet exist in its initializer.
    m_daemon->startSupervisor([this](Tqn::Ipc::HandlerTable& table) { registerIpcHandlers(table); });
}

// Members are destroyed in reverse order of declaration, so without the explicit reset the mutex
// and the edit pointers would go before m_daemon, while handlers could still use them.
Module::~Module()
{
    m_daemon->stopAll();
    // The reader thread, and with it every handler, ends before the module's fields go.
    m_daemon.reset();
    Module* self = this;
    g_instance.compare_exchange_strong(self, nullptr);
}

Module* Module::instance()
{
    return g_instance.load();
}

// Each lambda keeps a bare this, so the table must not be used after the module; for the
// supervisor's table the destructor sees to that by resetting m_daemon.
void Module::registerIpcHandlers(Tqn::Ipc::HandlerTable& table)
{
    using Tqn::Ipc::Message;
    table[wireId(HandOverMsg::Ready)] = [this](const Message& m, std::size_t n) { onReady(m, n); };
    table[wireId(HandOverMsg::WindowMoved)] = [this](const Message& m, std::size_t n) { onWindowMoved(m, n); };
    table[wireId(HandOverMsg::OpenInHost)] = [this](const Message& m, std::size_t n) { onOpenInHost(m, n); };
    table[wireId(HandOverMsg::SetMeasurement)] = [this](const Message& m, std::size_t n) { onSetMeasurement(m, n); };
    table[wireId(HandOverMsg::SaveMeasurement)] = [this](const Message& m, std::size_t n) { onSave(m, n); };
}

QStringList Module::fieldApplicationLanguages() const
{
    return m_daemon->fieldApplicationLanguages();
}

std::shared_ptr<EditData> Module::currentEdit() const
{
    std::lock_guard lock(m_currentMutex);
    return m_current;
}

void Module::setCurrent(std::shared_ptr<EditData> data, TracelonEditDialog* dialog)
{
    std::lock_guard lock(m_currentMutex);
    m_current = std::move(data);
    m_dialog = dialog;
}

// The dialog lives on this stack frame, so the pointer is withdrawn before the return. Calls the
// handlers had queued for it by then are discarded by Qt when the dialog is destroyed.
int Module::runEdit(const std::shared_ptr<EditData>& data, QWidget* parent)
{
    TracelonEditDialog dialog(m_daemon.get(), m_options.dialog, parent);
    setCurrent(data, &dialog);
    const int result = m_options.runDialog ? m_options.runDialog(dialog) : dialog.startEditor();
    setCurrent(nullptr, nullptr);
    return result;
}

void Module::onEditMeasurement(const Workshop::ExplorerPath& path, const QByteArray& bytes,
    const std::vector<Tqn::Property>& projectProperties, std::shared_ptr<const Tqn::InfoConfig> infoConfig,
    const QIcon& drawIcon, QWidget* parent)
{
    // The measurement reaches the workshop only through the save requests made meanwhile.
    const std::shared_ptr<LibraryModule::LibraryDatabase> library = currentLibraryDatabase();
    runEdit(buildEditData(bytes, path, drawIcon, infoConfig.get(), projectProperties, library.get()), parent);
}

std::unique_ptr<TqnSD::MsrDataModel> Module::editMeasurement(const TqnSD::MsrDataModel& model, QWidget* parent)
{
    Module* module = instance();
    return module ? module->editModel(model, parent) : nullptr;
}

std::unique_ptr<TqnSD::MsrDataModel> Module::editModel(const TqnSD::MsrDataModel& model, QWidget* parent)
{
    Tqn::Result<QByteArray> stored = TqnSD::storeMsrDataModelToBytes(model);
    if (!stored) {
        logMeasureError(QStringLiteral("the measurement cannot be handed over: ") + stored.message());
        return nullptr;
    }
    const QByteArray bytes = std::move(stored).value();
    const std::shared_ptr<LibraryModule::LibraryDatabase> library = currentLibraryDatabase();
    const std::shared_ptr<EditData> data
        = buildEditData(bytes, Workshop::ExplorerPath(), QIcon(), nullptr, {}, library.get());
    // Content already stored by onSetMeasurement is dropped when the dialog was not accepted.
    if (runEdit(data, parent) != QDialog::Accepted)
        return nullptr;
    const QByteArray edited = data->contents();
    // Identical bytes count as no change, so null comes back without loading the model again.
    if (edited == bytes)
        return nullptr;
    Tqn::Result<std::unique_ptr<TqnSD::MsrDataModel>> result = TqnSD::loadMsrDataModelFromBytes(edited);
    if (!result)
        logMeasureError(QStringLiteral("the edited measurement cannot be read: ") + result.message());
    return std::move(result).valueOr(nullptr);
}

// The flag goes first, then the text. refuseSave calls this on the reader thread; without a
// connected endpoint nothing is sent.
void Module::onSaveMeasurementResponse(bool fileExists, const QString& errorMessage)
{
    if (Tqn::Ipc::MessageQueue::Impl* endpoint = connectedEndpoint()) {
        endpoint->post(wireId(HandOverMsg::SaveResponse),
            Tqn::Ipc::PayloadWriter().writeBool(fileExists).writeString(errorMessage).take());
    }
}

void Module::refuseSave(const QString& reason)
{
    logMeasureError(reason);
    onSaveMeasurementResponse(false, reason);
}

// ---- handlers (reader thread)

void Module::onReady(const Tqn::Ipc::Message&, std::size_t)
{
    // Settings go out before the measurement. The dialog hears of it only if the measurement was
    // posted; otherwise its m_ready stays false and a close is reported as an unexpected end. The
    // second test of m_current matters because the edit may have ended or changed while the
    // messages were sent without the lock.
    const std::shared_ptr<EditData> data = currentEdit();
    if (!data)
        return;
    bool sent = false;
    if (Tqn::Ipc::MessageQueue::Impl* endpoint = connectedEndpoint())
        endpoint->post(wireId(HandOverMsg::LoadSettings), loadSettingsPayload(*data));
    if (Tqn::Ipc::MessageQueue::Impl* endpoint = connectedEndpoint())
        sent = endpoint->post(wireId(HandOverMsg::LoadMeasurement), loadMeasurementPayload(*data));
    std::lock_guard lock(m_currentMutex);
    if (sent && m_dialog && m_current == data)
        QMetaObject::invokeMethod(m_dialog, "onFieldApplicationReady", Qt::QueuedConnection);
}

void Module::onWindowMoved(const Tqn::Ipc::Message& message, std::size_t length)
{
    {
        // Leaves early without decoding when no dialog is up. The lock is released during
        // decoding, so m_dialog is tested again before the call is posted.
        std::lock_guard lock(m_currentMutex);
        if (!m_dialog)
            return;
    }
    const std::optional<QByteArray> payload = payloadOf(message, length);
    if (!payload)
        return;
    Tqn::Ipc::PayloadReader in(*payload);
    int32_t x = 0;
    int32_t y = 0;
    // Exactly two numbers are accepted: x and y followed by anything else fail atEnd, and the
    // message is dropped whole.
    if (!in.readI32(x) || !in.readI32(y) || !in.atEnd())
        return;
    std::lock_guard lock(m_currentMutex);
    if (m_dialog)
        QMetaObject::invokeMethod(m_dialog, "moveDialog", Qt::QueuedConnection, Q_ARG(QPoint, QPoint(x, y)));
}

void Module::onOpenInHost(const Tqn::Ipc::Message& message, std::size_t length)
{
    const std::shared_ptr<EditData> data = currentEdit();
    if (!data)
        return;
    const std::optional<QByteArray> payload = payloadOf(message, length);
    if (!payload)
        return;
    Tqn::Ipc::PayloadReader in(*payload);
    QString name;
    if (!in.readString(name) || !in.atEnd())
        return;
    if (!isAcceptableReturnedName(name) || !data->hasProjectFolder()) {
        logMeasureError(
            QStringLiteral("refused to open a returned name in Draw: ") + name.left(kMaxReturnedNameLength));
        return;
    }
    // Emitted on the reader thread: with an automatic connection, a receiver living in another
    // thread gets it queued.
    emit openInDrawModule(QVariant(data->returnedPath(name)));
}

void Module::onSetMeasurement(const Tqn::Ipc::Message& message, std::size_t length)
{
    const std::shared_ptr<EditData> data = currentEdit();
    bool taken = false;
    if (data) {
        if (const std::optional<QByteArray> payload = payloadOf(message, length)) {
            Tqn::Ipc::PayloadReader in(*payload);
            QByteArray contents;
            // A size equal to kMaxReturnedContents still passes; one byte more leaves the old
            // content in place and answers 0.
            if (in.readByteArray(contents) && in.atEnd() && contents.size() <= kMaxReturnedContents) {
                data->setContents(std::move(contents));
                taken = true;
            }
        }
    }
    // Always answered: the field application waits for it.
    if (Tqn::Ipc::MessageQueue::Impl* endpoint = Tqn::Ipc::MessageQueue::instance())
        endpoint->answer(wireId(HandOverMsg::SetMeasurement), QByteArray(1, taken ? '\1' : '\0'));
}

// The message carries a name and an overwrite byte but no content: what is emitted is whatever the
// EditData holds at that moment, so changed content must arrive through onSetMeasurement first.
void Module::onSave(const Tqn::Ipc::Message& message, std::size_t length)
{
    const std::shared_ptr<EditData> data = currentEdit();
    if (!data)
        return;
    const std::optional<QByteArray> payload = payloadOf(message, length);
    if (!payload)
        return;
    Tqn::Ipc::PayloadReader in(*payload);
    QString name;
    uint8_t canOverwrite = 0;
    if (!in.readString(name) || !in.readU8(canOverwrite) || !in.atEnd())
        return;
    if (!isAcceptableReturnedName(name)) {
        refuseSave(tr("\"%1\" is not a valid file name.").arg(name.left(kMaxReturnedNameLength)));
        return;
    }
    if (!data->hasProjectFolder()) {
        refuseSave(tr("The measurement does not lie in a project; it cannot be saved there."));
        return;
    }
    emit saveMeasurement(QVariant(data->returnedPath(name)), data->contents(), canOverwrite != 0);
}

} // namespace TracelonModule
