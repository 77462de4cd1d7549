/*
 * Drives the module's message handlers without a running field program: a handler is fetched from
 * the process-wide endpoint and called directly with a payload laid out as on the channel. The
 * edit tests replace the dialog's run by a callback, because messages take effect only while an
 * edit is open, and the callback's return value ends that edit. Other tests compare the handler
 * table with the message registry, pin the byte layout of the hand-over payloads and check a
 * module made while the host lock is taken. The module tests install the field program first,
 * since making the module already runs the configuration pass.
 */
#include "MeasureTestSupport.h"
#include "devicehost/HostLock.h"
#include "ipc/IpcCommon.h"
#include "ipc/MessageIds.h"
#include "ipc/PayloadCodec.h"
#include "ipc/SharedBlock.h"
#include "measurement/MsrDataModel.h"
#include "measurement/MsrFile.h"
#include "testsupport/TestSupport.h"
#include "widgets/db/SqlStatements.h"
#include "workshop/library/LibraryDatabase.h"
#include "workshop/measure/EditData.h"
#include "workshop/measure/TracelonSDFrame.h"

#include <QtTest/QSignalSpy>
#include <QtWidgets/QLabel>

#include <set>

namespace {
namespace module_handlers_test {

using namespace TracelonModule;
using MeasureTest::processUntil;
using Tqn::Ipc::HandOverMsg;

// Serial and time stamp are constants, so two calls with the same name can be compared byte for
// byte, as the save test does. A failed store gives an empty array, not an error.
QByteArray measurementBytes(const char16_t* name)
{
    TqnSD::MsrDataModel model(u"SN", 1700000000, false);
    model.setName(name);
    return TqnSD::storeMsrDataModelToBytes(model).valueOr({});
}

// A message as the field program sends it: inline when it fits, else through a block of the
// client's range.
struct Sent {
    Tqn::Ipc::Message message;
    // Bytes of the message itself: header plus payload when inline, the header alone when the
    // payload lies in a block.
    std::size_t length = 0;
    // Stays null for an inline message. For a block message it has to live until the handler has
    // returned, because the message carries just the block's index.
    std::unique_ptr<Tqn::Ipc::SharedBlock> block;
};

Sent message(uint16_t id, const QByteArray& payload)
{
    Sent s;
    // A payload of exactly kMaxInlinePayload bytes still goes inline; one byte more takes the
    // block path.
    if (payload.size() <= qsizetype(Tqn::Ipc::kMaxInlinePayload)) {
        s.message = Tqn::Ipc::Message::inlineMessage(id, payload.constData(), std::size_t(payload.size()));
        s.length = Tqn::Ipc::kHeaderSize + std::size_t(payload.size());
        return s;
    }
    const uint16_t index = Tqn::Ipc::nextBlockIndex(Tqn::Ipc::Role::Client);
    s.block = Tqn::Ipc::SharedBlock::create(Tqn::Ipc::currentPrefix(), index, std::size_t(payload.size()));
    std::memcpy(s.block->data(), payload.constData(), std::size_t(payload.size()));
    s.message = Tqn::Ipc::Message::blockMessage(id, index);
    s.length = Tqn::Ipc::kHeaderSize;
    return s;
}

class Handlers : public MeasureTest::MeasureFixture {
protected:
    // Delivers a message to the module's handler as the reader thread would.
    void deliver(uint16_t id, const QByteArray& payload)
    {
        // The handler runs inside this call, on the test's own thread, so its direct effects can
        // be checked right after deliver returns. The local Sent keeps a block alive for that
        // long.
        Sent s = message(id, payload);
        Tqn::Ipc::MessageQueue::Impl* endpoint = Tqn::Ipc::MessageQueue::instance();
        // Without a host endpoint the assertion leaves deliver only, not the test that called it.
        ASSERT_NE(endpoint, nullptr);
        endpoint->handlers().at(id)(s.message, s.length);
    }
};

// Both conditions have to hold for a model to come back: the dialog was accepted and a
// SetMeasurement message arrived during its run. Each row with one of them missing expects null.
TEST_F(Handlers, AnInMemoryEditReturnsAModelOnlyWhenAcceptedAndChanged)
{
    installFieldProgram({});
    const TqnSD::MsrDataModel model(u"SN", 1700000000, false);
    const QByteArray changed = measurementBytes(u"changed");

    struct Row {
        const char* name;
        int result;
        bool change;
        bool returned;
    };
    for (const Row row : { Row { "accepted, changed", QDialog::Accepted, true, true },
             Row { "accepted, unchanged", QDialog::Accepted, false, false },
             Row { "rejected, changed", QDialog::Rejected, true, false } }) {
        SCOPED_TRACE(row.name);
        Module::Options o = options();
        // Stands in for the dialog's run. The message has to be delivered from here, while the
        // edit is open, and the returned value is taken as the dialog's result.
        o.runDialog = [&](TracelonEditDialog&) {
            if (row.change)
                deliver(wireId(HandOverMsg::SetMeasurement), Tqn::Ipc::PayloadWriter().writeByteArray(changed).take());
            return row.result;
        };
        // makeModule builds the new module before its assignment destroys the old one. Without
        // this reset the modules of two rows would exist at the same time and meet at the one
        // process-wide endpoint.
        m_module.reset();
        makeModule(o);
        const std::unique_ptr<TqnSD::MsrDataModel> edited = Module::editMeasurement(model, nullptr);
        ASSERT_EQ(edited != nullptr, row.returned);
        if (edited) {
            EXPECT_EQ(std::u16string(edited->name()), u"changed");
        }
    }
}

TEST_F(Handlers, SavesAndOpensNameFilesOfTheEditedProjectOnly)
{
    installFieldProgram({});
    Module::Options o = options();
    struct Step {
        const char* name;
        QByteArray payload;
    };
    // The callback needs the module for its spies, but the module is made from options that
    // already hold the callback. The pointer is therefore captured by reference and set before the
    // edit starts.
    Module* module = nullptr;
    std::vector<QVariantList> saves;
    std::vector<QVariantList> opens;
    o.runDialog = [&](TracelonEditDialog&) {
        // The spies live only as long as the callback, so their records are copied to the outer
        // vectors before it returns.
        QSignalSpy save(module, &Module::saveMeasurement);
        QSignalSpy open(module, &Module::openInDrawModule);
        auto name = [](const QString& n, int overwrite) {
            return Tqn::Ipc::PayloadWriter().writeString(n).writeU8(uint8_t(overwrite)).take();
        };
        // Of the six save messages only this first one may get through. The others carry a parent
        // path, a line feed, an empty name, no overwrite byte, and one byte too many.
        deliver(wireId(HandOverMsg::SaveMeasurement), name(QStringLiteral("kitchen"), 1));
        deliver(wireId(HandOverMsg::SaveMeasurement), name(QStringLiteral("../kitchen"), 0));
        deliver(wireId(HandOverMsg::SaveMeasurement), name(QStringLiteral("a\nb"), 0));
        deliver(wireId(HandOverMsg::SaveMeasurement), name(QString(), 0));
        // Short and oversized payloads are dropped.
        deliver(wireId(HandOverMsg::SaveMeasurement),
            Tqn::Ipc::PayloadWriter().writeString(QStringLiteral("kitchen")).take());
        deliver(wireId(HandOverMsg::SaveMeasurement), name(QStringLiteral("kitchen"), 0) + QByteArray("x"));
        deliver(wireId(HandOverMsg::OpenInHost), Tqn::Ipc::PayloadWriter().writeString(QStringLiteral("bath")).take());
        deliver(wireId(HandOverMsg::OpenInHost), Tqn::Ipc::PayloadWriter().writeString(QStringLiteral("..")).take());
        for (const QVariantList& s : save)
            saves.push_back(s);
        for (const QVariantList& s : open)
            opens.push_back(s);
        return int(QDialog::Accepted);
    };
    module = &makeModule(o);
    // The call returns after the dialog callback has ended, so the collected signals are complete
    // here. The new path is the edited file's folder plus the sent name and the extension:
    // "Root/Smith/" and "bath" give "Root/Smith/bath.tqn8".
    module->onEditMeasurement(
        QStringLiteral("Root/Smith/kitchen.tqn8"), measurementBytes(u"kitchen"), {}, nullptr, QIcon(), nullptr);
    ASSERT_EQ(saves.size(), 1u);
    EXPECT_EQ(saves[0][0].toString(), QStringLiteral("Root/Smith/kitchen.tqn8"));
    EXPECT_EQ(saves[0][1].toByteArray(), measurementBytes(u"kitchen"));
    EXPECT_TRUE(saves[0][2].toBool());
    ASSERT_EQ(opens.size(), 1u);
    EXPECT_EQ(opens[0][0].toString(), QStringLiteral("Root/Smith/bath.tqn8"));

    // A measurement directly in a root has no project to save into.
    saves.clear();
    // The callback appends to both vectors, so the results of the first edit have to go before the
    // second one runs the same messages again.
    opens.clear();
    module->onEditMeasurement(
        QStringLiteral("Root/kitchen.tqn8"), measurementBytes(u"kitchen"), {}, nullptr, QIcon(), nullptr);
    EXPECT_TRUE(saves.empty());
    EXPECT_TRUE(opens.empty());
}

// A move is accepted only as two 32-bit values, 8 bytes in all. The payloads of 6 and of 12 bytes
// have to leave the dialog where it is.
TEST_F(Handlers, WindowMovesNeedTwoWholeValuesAndNothingIsHandledOutsideAnEdit)
{
    installFieldProgram({});
    Module::Options o = options();
    QPoint moved;
    QPoint afterBad;
    o.runDialog = [&](TracelonEditDialog& dialog) {
        // A known starting point, so that a move wrongly taken from a bad payload would show in
        // afterBad.
        dialog.move(10, 10);
        deliver(wireId(HandOverMsg::WindowMoved), QByteArray(6, '\0'));
        deliver(wireId(HandOverMsg::WindowMoved), Tqn::Ipc::PayloadWriter().writeI32(1).writeI32(2).writeI32(3).take());
        QCoreApplication::processEvents();
        afterBad = dialog.pos();
        deliver(wireId(HandOverMsg::WindowMoved), Tqn::Ipc::PayloadWriter().writeI32(100).writeI32(200).take());
        // The dialog ends up 50 pixels right of and below the sent point: 100, 200 becomes 150,
        // 250. The wait runs the event loop, so the move need not be done when deliver returns.
        // EXPECT is used because ASSERT cannot leave a lambda that returns a value.
        EXPECT_TRUE(processUntil([&] { return dialog.pos() == QPoint(150, 250); }, std::chrono::seconds(5)));
        moved = dialog.pos();
        return int(QDialog::Rejected);
    };
    Module& module = makeModule(o);
    module.onEditMeasurement(
        QStringLiteral("Root/Smith/kitchen.tqn8"), measurementBytes(u"kitchen"), {}, nullptr, QIcon(), nullptr);
    EXPECT_EQ(afterBad, QPoint(10, 10));
    EXPECT_EQ(moved, QPoint(150, 250));
    EXPECT_EQ(module.currentEdit(), nullptr);

    // After the edit: no handler acts, and nothing is kept.
    QSignalSpy save(&module, &Module::saveMeasurement);
    // The module still exists, so its handlers are still registered and are really called here;
    // what has ended is the edit they would act on.
    deliver(wireId(HandOverMsg::Ready), {});
    deliver(wireId(HandOverMsg::SaveMeasurement),
        Tqn::Ipc::PayloadWriter().writeString(QStringLiteral("kitchen")).writeU8(0).take());
    deliver(wireId(HandOverMsg::WindowMoved), Tqn::Ipc::PayloadWriter().writeI32(1).writeI32(2).take());
    EXPECT_EQ(save.size(), 0);
}

TEST_F(Handlers, TheHostEndHandlesEveryRequestAndPostOfTheChannelAndNothingElse)
{
    // The device services' and the hand-over's together: the table the field program talks to.
    installFieldProgram({});
    makeModule(options());
    Tqn::Ipc::MessageQueue::Impl* endpoint = Tqn::Ipc::MessageQueue::instance();
    ASSERT_NE(endpoint, nullptr);
    // The two sets are compared in both directions, so a handler without a registry entry fails as
    // well as an entry without a handler. Events and the channel's own messages are left out, as
    // the host does not handle them here.
    std::set<uint16_t> expected;
    for (const Tqn::Ipc::MessageEntry& entry : Tqn::Ipc::kMessageRegistry) {
        if (entry.kind != Tqn::Ipc::MessageKind::Event && entry.service != Tqn::Ipc::MessageService::Channel)
            expected.insert(entry.id);
    }
    std::set<uint16_t> handled;
    for (const auto& [id, handler] : endpoint->handlers())
        handled.insert(id);
    for (uint16_t id : handled)
        EXPECT_TRUE(expected.count(id)) << id << " is handled but not registered as a request or post of the host";
    for (uint16_t id : expected)
        EXPECT_TRUE(handled.count(id)) << Tqn::Ipc::findMessage(id)->name << " has no handler";
}

// The hand-over's settings message as the field program's proxy receives it, from the writer
// that sends it: the edit data of an empty hand-over, field by field.
TEST(ProxyWireSizes, EmptySettingsEventIsFortyTwoBytesOfPayload)
{
    // The fixed part adds up to 4 + 4 + 1 + 4 + 4 + 4 + 4 + 1 = 26 bytes, and the four empty
    // arrays add a 4-byte length each: 26 + 16 = 42.
    const QByteArray payload = loadSettingsPayload(EditData {});
    EXPECT_EQ(payload.toHex(' '),
        QByteArray("00 00 00 00" // unit: millimetres
                   " 00 00 00 00" // currency
                   " 01" // European dates
                   " 00 00 00 00" // dimension colour
                   " 00 00 00 00" // dimension font size
                   " ff ff ff ff" // length decimals: -1
                   " ff ff ff ff" // angle decimals: -1
                   " 00" // cannot save
                   " 00 00 00 00" // no icon
                   " 00 00 00 00" // no report information
                   " 00 00 00 00" // no library file
                   " 00 00 00 00")); // no library filter
    // The literal and the constant are checked separately, so changing the layout and the constant
    // together still fails.
    EXPECT_EQ(payload.size(), 42);
    EXPECT_EQ(payload.size(), kLoadSettingsFixedSize);
}

TEST(EditPayloads, AnEmptySettingsMessageIsFortyTwoBytesAndTheMeasurementCarriesBothTexts)
{
    EditData data;
    EXPECT_EQ(loadSettingsPayload(data).size(), kLoadSettingsFixedSize);
    data.openInHostIcon = QByteArray(11, 'i');
    data.ctLibraryFile = QStringLiteral("lib");
    // The icon adds its 11 bytes and "lib" three UTF-16 units of two bytes. Their length fields
    // are already part of the fixed size.
    EXPECT_EQ(loadSettingsPayload(data).size(), kLoadSettingsFixedSize + 11 + 2 * 3);
    data.folderPath = QStringLiteral("Root/Smith/");
    data.fileName = QStringLiteral("kitchen");
    data.setContents(QByteArray(5, 'c'));
    data.projectInfo = QByteArray(3, 'p');
    const QByteArray payload = loadMeasurementPayload(data);
    // Four length fields of 4 bytes, then "Smith" and "kitchen" with two bytes a character, 5
    // bytes of contents and 3 of project information: 16 + 24 + 5 + 3 = 48. Only the project's
    // name is sent, not the whole folder path.
    EXPECT_EQ(payload.size(), 16 + 2 * (5 + 7) + 5 + 3);
    Tqn::Ipc::PayloadReader in(payload);
    QString project;
    QString file;
    ASSERT_TRUE(in.readString(project) && in.readString(file));
    EXPECT_EQ(project, QStringLiteral("Smith"));
    EXPECT_EQ(file, QStringLiteral("kitchen"));
}

TEST(EditPayloads, TheLibraryFileAndItsCatalogFilterAreHandedOver)
{
    const std::shared_ptr<EditData> none
        = buildEditData(measurementBytes(u"m"), Workshop::ExplorerPath(), QIcon(), nullptr, {});
    EXPECT_TRUE(none->ctLibraryFile.isEmpty());
    EXPECT_TRUE(none->ctLibraryFilter.isEmpty());

    TqnTest::TempDir dir;
    const QString file = QString::fromStdString(dir.file("library.db").string());
    int32_t catalog = 0;
    {
        // The inner scope closes this database before the file is opened again with the new
        // catalog selected.
        LibraryModule::LibraryDatabase setup(file, 0);
        catalog = setup.addCatalog(QStringLiteral("Kitchen"));
        ASSERT_GT(catalog, 0);
    }
    const LibraryModule::LibraryDatabase library(file, catalog);
    const std::shared_ptr<EditData> data
        = buildEditData(measurementBytes(u"m"), Workshop::ExplorerPath(), QIcon(), nullptr, {}, &library);
    EXPECT_EQ(data->ctLibraryFile, file);
    const std::optional<Tqn::FilterClause> filter = Tqn::FilterClause::fromByteArray(data->ctLibraryFilter);
    ASSERT_TRUE(filter);
    // The catalog's number is part of the column name, so catalog 1 gives "cat_1 = 1" and no value
    // is left to bind.
    EXPECT_EQ(filter->text, QStringLiteral("cat_%1 = 1").arg(catalog));
    EXPECT_TRUE(filter->values.empty());
    // Both travel at the end of the settings message.
    const QByteArray arrays = loadSettingsPayload(*data).mid(kLoadSettingsFixedSize - 4 * 4);
    // The cut starts at byte 42 - 16 = 26, where the arrays begin. They have no offsets, so icon
    // and report information must be read first to reach the library file.
    Tqn::Ipc::PayloadReader in(arrays);
    QByteArray icon;
    QByteArray info;
    QString sentFile;
    QByteArray sentFilter;
    ASSERT_TRUE(
        in.readByteArray(icon) && in.readByteArray(info) && in.readString(sentFile) && in.readByteArray(sentFilter));
    EXPECT_EQ(sentFile, file);
    EXPECT_EQ(sentFilter, data->ctLibraryFilter);
}

TEST_F(Handlers, ASecondWorkshopRunsWithoutSupervisorAndSaysSo)
{
    installFieldProgram({});
    // The first workshop of this user and channel holds the host lock.
    Tqn::Host::HostLock first(Tqn::Ipc::currentPrefix());
    // The lock has to be held before the module is made, or the module would take it and become
    // the first workshop itself.
    ASSERT_TRUE(first.isHeld());
    Module::Options o = options();
    // The options are passed by value, so o.dialog with its showError callback can still be given
    // to the dialog below.
    Module& module = makeModule(o);
    EXPECT_EQ(module.daemonThread()->supervisor(), nullptr);
    EXPECT_EQ(Tqn::Ipc::MessageQueue::instance(), nullptr);
    EXPECT_FALSE(module.daemonThread()->startApp(QStringLiteral("Tracelon"), nullptr));
    EXPECT_EQ(module.daemonThread()->currentApp(), kKindNone);
    TracelonSDFrame frame(nullptr, &module);
    EXPECT_EQ(frame.updateLabel()->text(), QStringLiteral("The Tracelon software can not be started."));
    TracelonEditDialog dialog(module.daemonThread(), o.dialog, nullptr);
    // The failed start ends as a rejected dialog, and its message lands in the fixture's list
    // instead of a message box.
    EXPECT_EQ(dialog.startEditor(), QDialog::Rejected);
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back().text, QStringLiteral("Cannot start the Tracelon Edit."));
}

} // namespace module_handlers_test
} // namespace
