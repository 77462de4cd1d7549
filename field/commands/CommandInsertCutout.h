#pragma once
// The two commands that place a library cutout into the measurement as a new layer, one undo
// step each. From a base line: pick a straight edge, set the cutout's offset from it and flip it
// across, then slide it along the edge by tapping a point or by steps, and apply. From a centre
// line: pick the line the cutout is centred on, then a base line it keeps an offset from, turn it
// in quarter turns, and apply. While they run the cutout lives outside the model (CutoutLayer).

#include <QtCore/QMetaObject>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "commands/CutoutLayer.h"
#include "commands/DrawingCommand.h"

namespace FieldCore {
class InsertCutoutPanel;
}

namespace FieldCommands {

// The cutout the templater chose, with its contours.
struct ChosenCutout {
    Tqn::CutoutInfo item;
    std::vector<Tqn::SketchContour> contours;
};
// Asks for a cutout over the view; nothing when cancelled or when the library has none.
using CutoutChooser = std::function<std::optional<ChosenCutout>(QWidget* parent)>;
// The active library's cutout dialog.
std::optional<ChosenCutout> chooseLibraryCutout(QWidget* parent);

class CommandInsertCutoutFromBaseline : public DrawingCommand {
    Q_OBJECT
public:
    enum State : int32_t { NoBaseline = 0, Offsetting = 1, Positioning = 2 };

    CommandInsertCutoutFromBaseline(CmdStack* stack, Tqn::Ipc::ServiceProxies* services);
    ~CommandInsertCutoutFromBaseline() override;

    // The panel the window's form made; without one the command finds it in the view's window
    // by its object name "insertCutoutPanel".
    void setPanel(FieldCore::InsertCutoutPanel* panel);
    void setChooser(CutoutChooser chooser) { m_chooser = std::move(chooser); }

    void paint(QPainter* painter) override;

    State state() const { return m_state; }
    const CutoutLayer* cutout() const { return m_cutout.get(); }
    // The picked base line in measurement coordinates, reversed by a flip.
    const Ulv::Vec3& baselineStart() const { return m_baseStart; }
    const Ulv::Vec3& baselineEnd() const { return m_baseEnd; }
    double offset() const { return m_offset; }

public slots:
    void onContinueButton_clicked();
    void onApplyButton_clicked();
    void onMoveLeftButton_clicked();
    void onMoveRightButton_clicked();
    void onFlipButton_clicked();
    void onOffsetText_changed(const QString& text);

protected:
    void press(const QPoint& at) override;
    void onActivate() override;
    void onSuspend() override;
    void onResume() override;
    void onDeactivate() override;

private:
    FieldCore::InsertCutoutPanel* insertPanel();
    void showPanel();
    void hidePanel();
    void connectPanel(bool on);
    // Moves the cutout by dx along the base line and dy across it.
    void moveCutout(double dx, double dy);
    void setPlacement(const Ulv::Trf3& t);

    State m_state = NoBaseline;
    FieldCore::InsertCutoutPanel* m_panel = nullptr;
    std::unique_ptr<CutoutLayer> m_cutout;
    double m_offset = 0.0;
    Ulv::Vec3 m_baseStart;
    Ulv::Vec3 m_baseEnd;
    Ulv::Vec3 m_centre;
    bool m_centreShown = false;
    CutoutChooser m_chooser;
    std::vector<QMetaObject::Connection> m_connections;
};

class CommandInsertCutoutFromCenterline : public DrawingCommand {
    Q_OBJECT
public:
    CommandInsertCutoutFromCenterline(CmdStack* stack, Tqn::Ipc::ServiceProxies* services);
    ~CommandInsertCutoutFromCenterline() override;

    void setChooser(CutoutChooser chooser) { m_chooser = std::move(chooser); }
    void paint(QPainter* painter) override;

    const CutoutLayer* cutout() const { return m_cutout.get(); }
    bool hasCentreLine() const { return m_centrePick.isValid(); }
    bool hasBaseLine() const { return m_basePick.isValid(); }
    // Where the cutout's own frame lies in the centre line's layer.
    const Ulv::Trf2& placement() const { return m_placement; }
    double rotation() const { return m_rotation; }
    // The angle that turns the cutout's y axis along the centre line (towards a base line that
    // crosses it when there is one).
    double orientationAngle() const;

public slots:
    void selectionFinished();
    void rotate();
    void offsetChanged();

protected:
    void press(const QPoint& at) override;
    void onActivate() override;
    void onSuspend() override;
    void onResume() override;
    void onDeactivate() override;

private:
    void updatePrompt();
    void reset();
    // Cutout frame to measurement coordinates.
    std::optional<Ulv::Trf3> placementTransform() const;

    TqnSD::MsrPickContResult m_centrePick;
    TqnSD::MsrPickContResult m_basePick;
    std::unique_ptr<CutoutLayer> m_cutout;
    double m_rotation = 0.0;
    Ulv::Trf2 m_placement;
    CutoutChooser m_chooser;
    std::vector<QMetaObject::Connection> m_connections;
};

} // namespace FieldCommands
