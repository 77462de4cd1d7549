#pragma once
// Lays a seam between two contours of the measurement, where a countertop too long for one slab
// is cut: the seam type (and for a mitred seam its starting line and arc, optionally an edge
// profile) from the seam type dialog, a tap on the element (or point) where the seam starts, one
// where it ends, the seam shown and shifted by an offset in the seam panel, and Done cuts the
// contours in one undo step. Nothing reaches the measurement before Done.

#include <QtCore/QMetaObject>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "commands/DrawingCommand.h"
#include "sketch/LibraryItemId.h"

namespace FieldDrawing {
class SeamCalculator;
class SeamPromptPanel;
} // namespace FieldDrawing

namespace FieldCommands {

// What the seam type dialog hands over once accepted.
struct SeamTypeChoice {
    int32_t seamType = 0;
    double lineLength = 0.0;
    double arcRadius = 0.0;
    Tqn::LibraryId profileId;
};
// Runs the type choice over the view; nothing when it is cancelled.
using SeamTypeSource = std::function<std::optional<SeamTypeChoice>(QWidget* view)>;

class CommandSeam : public DrawingCommand {
    Q_OBJECT
public:
    enum State : int32_t { NothingPicked = 0, StartPicked = 1, SeamShown = 2 };
    // The offset the panel starts with when none was stored (millimetres).
    static constexpr double kDefaultOffset = 5.0;
    // Offsets below this are no offset: the seam is shown without a direction.
    static constexpr double kNoOffset = 1e-4;

    CommandSeam(CmdStack* stack, Tqn::Ipc::ServiceProxies* services);
    ~CommandSeam() override;

    // Without a panel the command finds it in the view's window by its name "seamPromptPanel".
    void setPanel(FieldDrawing::SeamPromptPanel* panel);
    void setTypeSource(SeamTypeSource source) { m_source = std::move(source); }

    void paint(QPainter* painter) override;
    bool clearsSelectionOnStart() const override { return true; }
    bool couplesBaseCommand() const override { return false; }

    State state() const { return m_state; }
    int32_t seamType() const { return m_seamType; }
    const Tqn::LibraryId& profileId() const { return m_profileId; }
    // Null until a type is chosen.
    const FieldDrawing::SeamCalculator* calculator() const { return m_calculator.get(); }
    const TqnSD::MsrPickContResult& firstPick() const { return m_firstPick; }
    // Tests: handed to each new calculator (SeamCalculator::setFaultHookForTests).
    void setFaultHookForTests(std::function<void()> hook) { m_faultHook = std::move(hook); }

public slots:
    void onOffsetChanged();
    void onDoneClicked();

protected:
    void press(const QPoint& at) override;
    void onActivate() override;
    void onSuspend() override;
    void onResume() override;
    void onDeactivate() override;

private:
    FieldDrawing::SeamPromptPanel* seamPanel();
    void connectPanel(bool on);
    void handlePress(const QPoint& at);
    void updatePrompt();
    void refuse(const QString& text);
    void writeSeam(TqnSD::MsrDataModel& m);

    FieldDrawing::SeamPromptPanel* m_panel = nullptr;
    State m_state = NothingPicked;
    int32_t m_seamType = 0;
    Tqn::LibraryId m_profileId;
    TqnSD::MsrPickContResult m_firstPick;
    std::unique_ptr<FieldDrawing::SeamCalculator> m_calculator;
    SeamTypeSource m_source;
    std::vector<QMetaObject::Connection> m_connections;
    std::function<void()> m_faultHook;
};

} // namespace FieldCommands
