#pragma once
// The bend between two straight sections of a measured tube: the templater picks the two section
// lines, then either points on the bend (with the tube radius they give the bend) or forces a
// bend radius; "Done" adds the bend, an arc or for a forced radius of 0 the two lines meeting in
// the corner, as a new layer "bend" in one undo step. Lines that do not meet give "Calculation
// error" and change nothing.

#include <QtCore/QMetaObject>

#include <utility>
#include <vector>

#include "commands/DrawingCommand.h"
#include "measurement/TubeBend.h"

namespace FieldCommands {

class CommandConnectTubeSections : public DrawingCommand {
    Q_OBJECT
public:
    CommandConnectTubeSections(CmdStack* stack, Tqn::Ipc::ServiceProxies* services);

    void paint(QPainter* painter) override;

    double tubeRadius() const { return m_tubeRadius; }
    double bendRadius() const { return m_bendRadius; }
    bool isForced() const { return m_forced; }
    const TqnSD::MsrPickContResult& firstLine() const { return m_first; }
    const TqnSD::MsrPickContResult& secondLine() const { return m_second; }

    // The bend of the present picks and radius; throws what the computation throws, and a
    // std::runtime_error for lines that do not meet.
    void computeBend(TqnSD::TubeBendResult& out) const;
    // The preview's bend, computed once per change of picks, selection or radius; null when there
    // is none to show.
    const TqnSD::TubeBendResult* previewBend();
    int32_t previewComputations() const { return m_previewComputations; }

public slots:
    void on_promptPanel_editingFinished();
    void on_promptPanel_checkBoxClicked(bool checked);
    void on_promptPanel_buttonClicked();

protected:
    void press(const QPoint& at) override;
    void onActivate() override;
    void onSuspend() override;
    void onResume() override;
    void onDeactivate() override;

private:
    void refreshPrompt();
    void showRadius();
    // The points picked on the bend: those of the view's contour picks, in selection order.
    std::vector<Ulv::Vec3> bendPoints() const;
    int32_t selectedPicks() const;
    void changed() { ++m_version; }
    // The picked lines' end points in measurement coordinates; throws for a pick that is gone.
    void sectionEnds(Ulv::Vec3& a1, Ulv::Vec3& a2, Ulv::Vec3& b1, Ulv::Vec3& b2) const;
    // The lines of a bend of radius 0, from the first section to the corner and on to the second.
    std::vector<std::pair<Ulv::Vec3, Ulv::Vec3>> cornerLines(const TqnSD::TubeBendResult& bend) const;
    void disconnectPanel();

    double m_tubeRadius = 0.0;
    double m_bendRadius = 0.0;
    bool m_forced = false;
    TqnSD::MsrPickContResult m_first;
    TqnSD::MsrPickContResult m_second;
    bool m_savedSelectionDisplay = false;
    bool m_displaySaved = false;
    std::vector<QMetaObject::Connection> m_connections;
    // The preview and the change of picks, selection and radius it belongs to.
    uint64_t m_version = 1;
    uint64_t m_previewVersion = 0;
    int32_t m_previewSelection = -1;
    bool m_previewValid = false;
    TqnSD::TubeBendResult m_preview;
    int32_t m_previewComputations = 0;
};

} // namespace FieldCommands
