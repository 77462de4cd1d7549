#pragma once
// What the drawing and editing commands share: one guard around every entry point the stack, the
// view or the prompt panel calls, the picks at the commands' radius, the message boxes and beeps
// of a refusal, the two point markers of the view, and the projection of a tap onto a layer plane.
//
// The guard: an exception out of a command (a broken invariant, a contour panic of the kernel)
// puts back a step the command had begun, is logged and shown in a critical box, and the command
// finishes; nothing of it reaches the event loop.

#include <QtCore/QPoint>
#include <QtCore/QString>

#include <functional>
#include <optional>

#include "base/geometry/Geometry.h"
#include "commands/Command.h"
#include "measurement/MsrPick.h"

class QWidget;

namespace Tqn::Ipc {
class ServiceProxies;
}

namespace TqnSD {
class MsrDataModel;
class MsrLayer;
} // namespace TqnSD

namespace FieldDrawing {
class DrawingFrame;
}

namespace FieldCommands {

// The guard every command with edits runs its entry points through: body's exception is handed to
// fail with its description; false then.
bool runGuarded(const std::function<void()>& body, const std::function<void(const QString&)>& fail);
// What a failing command does first: a step it began and did not close is put back before anyone
// sees the model again (null: nothing); then, once its own marks are gone, the failure is logged
// under the command's class and told in a critical box over parent.
void revertOpenStep(TqnSD::MsrDataModel* model);
void tellCommandFailed(QWidget* parent, const char* commandClass, const QString& what);

class PromptPanel;
class PromptSink;

class DrawingCommand : public Command {
    Q_OBJECT
public:
    static constexpr double kPickRadius = 50.0;

    DrawingCommand(CmdStack* stack, Tqn::Ipc::ServiceProxies* services);

    // The entry points of the stack, each run through the guard.
    void mousePressEvent(QMouseEvent* event) final;
    void activate() final;
    void suspend() final;
    void resume() final;
    void deactivate() final;
    int32_t level() const override { return 0; }

    // Runs body; an exception out of it ends the command as the header tells. False then.
    bool guarded(const std::function<void()>& body);

protected:
    virtual void press(const QPoint& at) = 0;
    virtual void onActivate() = 0;
    virtual void onSuspend() { }
    virtual void onResume() { }
    virtual void onDeactivate() { }

    FieldDrawing::DrawingFrame* view() const { return m_view; }
    // The view's measurement; null without a view or model.
    TqnSD::MsrDataModel* model() const;
    PromptSink* panel() const;
    // The panel as a widget with its signals; null when the stack holds another kind of sink.
    PromptPanel* promptPanel() const;
    // Leaves the stack (when the command is on it); safe to call more than once.
    void finish();
    // Takes the stack's view; false (and finished) when it shows no measurement.
    bool takeViewWithModel();

    // A pick at the press with the view's transformation and the stack's pick filter, of kind
    // (element or end point); arc and circle centres count.
    bool pickAt(TqnSD::MsrPickContResult& pick, const QPoint& at,
        int32_t kind = TqnSD::MsrAbstractPickResult::ElementKind, bool allowCentre = true) const;

    void warnBeep() const;
    void errorBeep(bool flag) const;
    void confirmBeep(bool flag) const;
    void errorBox(const QString& title, const QString& text) const;
    void warningBox(const QString& title, const QString& text) const;
    // True for Yes.
    bool questionBox(const QString& title, const QString& text) const;

    void updateEditButtons() const;
    // Marker 1 or 2 of the view at a point in measurement coordinates.
    void showMarker(int32_t marker, const Ulv::Vec3& point) const;
    void hideMarkers() const;
    // Clears highlight and markers; true when something was shown.
    bool clearHighlight() const;
    void highlight(const TqnSD::MsrPickContResult& pick) const;
    // The whole contour of a valid pick, drawn over the view in red (the contour a dialog of the
    // command is about to change).
    void paintPickedContour(QPainter* painter, const TqnSD::MsrPickContResult& pick) const;
    void repaint() const;

    // The number in a value field of the prompt, in the unit it was typed in; nothing for text that
    // is no number (NumberInput.h) or without a panel.
    std::optional<double> typedNumber(int32_t field = 0) const;
    // The value in the prompt's first field converted from the current unit to millimetres.
    double typedLength() const;
    // Writes a length (mm) into the first field in the current unit with the unit's decimals.
    void showLength(double mm) const;

    Tqn::Ipc::ServiceProxies* m_services;
    FieldDrawing::DrawingFrame* m_view = nullptr;

private:
    void fail(const QString& what);
};

// ---- geometry of taps and layers

// The snapped point of a pick in its layer's plane coordinates: the centre of a picked centre,
// else the nearer end. Nothing for a pick that is not valid or holds no element.
std::optional<Ulv::Vec3> pickLayerPoint(const TqnSD::MsrPickContResult& pick);
// The same in measurement coordinates.
std::optional<Ulv::Vec3> pickModelPoint(const TqnSD::MsrPickContResult& pick);
// A point of the layer's plane in measurement coordinates, and back.
std::optional<Ulv::Vec3> layerToModel(const TqnSD::MsrLayer& layer, const Ulv::Vec3& point);
std::optional<Ulv::Vec3> modelToLayer(const TqnSD::MsrLayer& layer, const Ulv::Vec3& point);
// A view pixel at depth 0 in measurement coordinates.
std::optional<Ulv::Vec3> screenToModel(const Ulv::Trf3& view, const QPoint& at);
// The view ray through the pixel met with the layer's plane (z = 0 in plane coordinates); nothing
// when the layer is seen within about 84 degrees of edge-on (|cos| at most 0.1) or a
// transformation cannot be used.
std::optional<Ulv::Vec3> projectScreenPoint(const TqnSD::MsrLayer& layer, const Ulv::Trf3& view, const QPoint& at);
// The rotation entries within 1e-12 and the translation within 1e-9.
bool sameLayerTransform(const TqnSD::MsrPickContResult& a, const TqnSD::MsrPickContResult& b);
// The same element of the same contour.
bool sameElement(const TqnSD::MsrPickContResult& a, const TqnSD::MsrPickContResult& b);
// The plane length of the picked element; 0 without one.
double pickedPlaneLength(const TqnSD::MsrPickContResult& pick);

} // namespace FieldCommands
