#pragma once
// The runner of the drawing commands' tests: the real stack, prompt panel and drawing view over a
// small measurement (CommandSamples.h), taps in measurement coordinates, typed values, the boxes
// the command shows (answered without a modal loop) and the measurement's stored bytes with its
// undo history.

#include <gtest/gtest.h>

#include <QtCore/QByteArray>
#include <QtWidgets/QPushButton>

#include <vector>

#include "CommandSamples.h"
#include "base/text/Units.h"
#include "client/tests/RecordingHost.h"
#include "kit/LineEdit.h"
#include "kit/MsgBox.h"
#include "kit/tests/KitTestSupport.h"
#include "measurement/MsrFile.h"

namespace CommandTest {

// A beep as the host heard it: its id and, for error and confirm, the flag byte (-1 for none).
struct Beep {
    Tqn::Ipc::MessageId id;
    int flag = -1;
    bool operator==(const Beep&) const = default;
};
inline std::ostream& operator<<(std::ostream& out, const Beep& beep)
{
    return out << beep.id.entry().name << '/' << beep.flag;
}
inline constexpr Tqn::Ipc::MessageId kWarnBeep = Tqn::Ipc::SoundMsg::WarnBeep;
inline constexpr Tqn::Ipc::MessageId kErrorBeep = Tqn::Ipc::SoundMsg::ErrorBeep;
inline constexpr Tqn::Ipc::MessageId kConfirmBeep = Tqn::Ipc::SoundMsg::ConfirmBeep;

// The service proxies over a private channel whose host end records the beeps the commands send.
class BeepHost {
public:
    BeepHost()
        : m_names("tqnc")
    {
        m_host = std::make_unique<ClientTest::RecordingHost>(ClientTest::fastOptions());
        m_host->record(Tqn::Ipc::SoundMsg::WarnBeep, Tqn::Ipc::SoundMsg::OverspeedBeep);
        m_host->accept([&] { Tqn::Ipc::buildServiceProxies(*m_proxies, ClientTest::fastOptions()); });
    }
    ~BeepHost()
    {
        m_proxies.reset();
        m_host.reset();
        Tqn::Ipc::MessageQueue::shutdown();
    }
    BeepHost(const BeepHost&) = delete;
    BeepHost& operator=(const BeepHost&) = delete;

    Tqn::Ipc::ServiceProxies* services() { return m_proxies.get(); }

    // The beeps sent since the last call. A streaming beep, which no command sends, follows them
    // on the same queue: once the host has it, every beep before it has arrived.
    std::vector<Beep> beeps()
    {
        constexpr Tqn::Ipc::MessageId kFence = Tqn::Ipc::SoundMsg::StreamModeOn;
        const std::size_t fences = m_host->count(kFence);
        m_proxies->sound->streamModeBeepOn();
        EXPECT_TRUE(TqnTest::waitUntil([&] { return m_host->count(kFence) > fences; }, std::chrono::seconds(10)));
        std::vector<Beep> out;
        const std::vector<ClientTest::Sent> sent = m_host->sent();
        for (std::size_t i = m_seen; i < sent.size(); ++i) {
            const ClientTest::Sent& m = sent[i];
            if (m.id == kWarnBeep.wire())
                out.push_back({ kWarnBeep, -1 });
            else if (m.id == kErrorBeep.wire() || m.id == kConfirmBeep.wire())
                out.push_back({ ClientTest::onWire(m.id), m.payload.isEmpty() ? -1 : int(uint8_t(m.payload[0])) });
        }
        m_seen = sent.size();
        return out;
    }

private:
    Tqn::Ipc::PrivateChannelNames m_names;
    std::unique_ptr<ClientTest::RecordingHost> m_host;
    // Goes before the host: its connection stops first.
    std::unique_ptr<Tqn::Ipc::ServiceProxies> m_proxies = std::make_unique<Tqn::Ipc::ServiceProxies>();
    std::size_t m_seen = 0;
};

// What a refused or finished attempt showed; empty texts for no box.
struct Seen {
    QString title;
    QString text;
};

class DrawingRunner : public Bench {
public:
    explicit DrawingRunner(bool withModel = true)
        : Bench(withModel)
        , m_boxes([this](Kit::MsgBox&) { return answer; })
    {
        Tqn::setCurrentUnitIndex(0);
        if (model) {
            model->undoStack().clear();
            model->clearChanged();
        }
    }
    ~DrawingRunner() { Tqn::setCurrentUnitIndex(0); }

    // A model without layers in place of the sample.
    void useEmptyModel()
    {
        model = DrawingTest::newModel();
        frame.setModel(model.get(), true);
    }

    void start(Command& command) { stack.startCommand(&command, true); }
    void tap(const Ulv::Vec3& point) { driver().click(point); }
    void type(const QString& text, int32_t field = 0) { panel.getCmdEdit(field)->setText(text); }
    void clickButton() { panel.form().pushButton->click(); }

    QByteArray bytes() const { return model ? TqnSD::storeMsrDataModelToBytes(*model).valueOr({}) : QByteArray(); }
    int32_t depth() const { return model->undoStack().count(); }
    const std::vector<KitTest::BoxRecorder::Seen>& boxes() const { return m_boxes.boxes; }
    // The one box shown since the last call (empty when none); more than one fails the test.
    Seen takeBox()
    {
        Seen seen;
        EXPECT_LE(m_boxes.boxes.size(), 1u);
        if (!m_boxes.boxes.empty())
            seen = { m_boxes.boxes.front().title, m_boxes.boxes.front().text };
        m_boxes.boxes.clear();
        return seen;
    }
    QString message() { return panel.form().promptLabel->text(); }

    // The change since before is one undo step: undo gives those bytes back, redo the present.
    void expectOneStep(const QByteArray& before, int32_t depthBefore)
    {
        const QByteArray after = bytes();
        EXPECT_NE(after, before);
        ASSERT_EQ(depth(), depthBefore + 1);
        ASSERT_TRUE(model->undoStack().undo());
        EXPECT_EQ(bytes(), before) << "undo does not give the bytes of before";
        ASSERT_TRUE(model->undoStack().redo());
        EXPECT_EQ(bytes(), after) << "redo does not give the bytes of after";
    }
    // Nothing changed: neither the bytes nor the history.
    void expectUntouched(const QByteArray& before, int32_t depthBefore)
    {
        EXPECT_EQ(bytes(), before);
        EXPECT_EQ(depth(), depthBefore);
        EXPECT_EQ(model->undoStack().pending(), nullptr);
    }

    int answer = Kit::MsgBox::Ok;

private:
    KitTest::BoxRecorder m_boxes;
};

// Every element of the layer's contours, poly by poly.
inline std::vector<const Ulv::Elem*> elementsOf(TqnSD::MsrDataModel& m, int32_t layer)
{
    std::vector<const Ulv::Elem*> out;
    TqnSD::MsrLayer& l = m.layers()[layer];
    for (int32_t k = 0; k < l.count(); ++k) {
        Ulv::Contour* c = l[k].contour();
        if (!c)
            continue;
        for (auto it = c->begin(); !it.atEnd(); it.next())
            out.push_back(it->get());
    }
    return out;
}

// The line of the layer that runs between the two points (either way) within tolerance.
inline const Ulv::Elem* findLine(
    TqnSD::MsrDataModel& m, int32_t layer, const Ulv::Vec3& a, const Ulv::Vec3& b, double tolerance)
{
    const auto near
        = [&](const Ulv::Vec3& p, const Ulv::Vec3& q) { return std::hypot(p.x - q.x, p.y - q.y) <= tolerance; };
    for (const Ulv::Elem* e : elementsOf(m, layer))
        if (e->isLine()
            && ((near(e->getStartPnt(), a) && near(e->getEndPnt(), b))
                || (near(e->getStartPnt(), b) && near(e->getEndPnt(), a))))
            return e;
    return nullptr;
}

// The numpy oracle beside the tests (Commands_numpy_oracle.py) with its arguments.
inline ::testing::AssertionResult numpyOracle(const std::vector<std::string>& args)
{
    return TqnTest::pythonCheck(TqnTest::sourceRoot() / "field/commands/tests/Commands_numpy_oracle.py", args);
}

inline std::string numberList(std::initializer_list<double> values)
{
    std::string out;
    for (double v : values) {
        if (!out.empty())
            out += ',';
        out += QString::number(v, 'g', 17).toStdString();
    }
    return out;
}

} // namespace CommandTest
