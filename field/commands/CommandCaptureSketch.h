#pragma once
// Turns measured contours into a named sketch of the measurement: the view's selection (or
// everything when nothing is selected), refused when it spans several planes. The templater
// names the sketch and chooses between the profiled edges only and the contours with their
// profiles in the new-sketch dialog, which previews both. Adding the sketch is one undo step.
// The command does its work on activation and ends itself.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "commands/DrawingCommand.h"
#include "measurement/MsrToSketch.h"

namespace Field {
class NewSketchDlg;
}

namespace FieldDrawing {
class SelectionModel;
}

namespace FieldCommands {

class CommandCaptureSketch : public DrawingCommand {
    Q_OBJECT
public:
    // Runs the dialog; true when it was accepted. The default shows it modally.
    using DialogRunner = std::function<bool(Field::NewSketchDlg& dialog)>;

    explicit CommandCaptureSketch(CmdStack* stack);

    bool clearsSelectionOnStart() const override { return false; }
    bool couplesBaseCommand() const override { return true; }
    void paint(QPainter*) override { }

    void setDialogRunner(DialogRunner runner) { m_runner = std::move(runner); }

    // The layer masks of a selection: every contour pick of it (plain), or only the elements
    // that carry a countertop profile (profiled).
    static Tqn::LayerSelection plainMasks(
        const TqnSD::MsrDataModel& model, const FieldDrawing::SelectionModel* selection);
    static Tqn::LayerSelection profiledMasks(
        const TqnSD::MsrDataModel& model, const FieldDrawing::SelectionModel* selection);
    // Which dimensions go along: none when dimensions are hidden (an empty filter), all for an
    // empty selection or a single whole-measurement pick, else the selected ones.
    static Tqn::DimensionFilter dimensionFilter(bool dimensionsShown, const FieldDrawing::SelectionModel* selection);
    // The first of "1", "2", ... that no sketch of the list carries.
    static std::string proposedName(const Tqn::SketchList& sketches);
    // The selected layers all lie in the plane of the first selected one.
    static bool onePlane(const TqnSD::MsrDataModel& model, const Tqn::LayerSelection& masks);
    // The sketch the dialog shows for an option, as the header tells.
    std::unique_ptr<Tqn::Sketch> buildSketch(bool withContours) const;

protected:
    void press(const QPoint&) override { }
    void onActivate() override;

private:
    DialogRunner m_runner;
};

} // namespace FieldCommands
