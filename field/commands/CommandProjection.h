#pragma once
// Changes the projection of chosen layers after measuring: the layers are tapped (or all chosen),
// the projection dialog gives the new kind, and a plane through three tapped points is asked for
// when that is the kind. The re-projection is one undo step; when it would lose hand-made edits
// the templater is asked first. In single-plane mode the dialog opens at once for all layers.

#include <QtCore/QMetaObject>

#include <array>
#include <optional>
#include <vector>

#include "base/geometry/Geometry.h"
#include "commands/DrawingCommand.h"
#include "measurement/LayerProjection.h"

class QPainter;

namespace FieldCommands {

// One point of the three-point plane: a raw measured point or a tapped contour point.
struct ProjectionPointPick {
    TqnSD::MsrPickResult raw;
    TqnSD::MsrPickContResult contour;
    Ulv::Vec3 contourPoint;

    void reset(TqnSD::MsrDataModel* model);
    bool pick(bool rawPoints, int32_t x, int32_t y, const Ulv::Trf3& view,
        const TqnSD::MsrAbstractPickResult::Filter* filter);
    bool isValid() const;
    // Measurement coordinates.
    Ulv::Vec3 point() const;
};

// The plane transformation with origin p0, +x towards p1 and p2 on the +y side; nothing when
// the three points lie on one line (|(p1 - p0) x (p2 - p0)|^2 below 1e-4).
std::optional<Ulv::Trf3> threePointPlane(const Ulv::Vec3& p0, const Ulv::Vec3& p1, const Ulv::Vec3& p2);

class CommandProjection : public DrawingCommand {
    Q_OBJECT
public:
    static constexpr double kMinPointDistanceSquared = 1.0;
    static constexpr double kMinNormalSquared = 1e-4;

    CommandProjection(CmdStack* stack, Tqn::Ipc::ServiceProxies* services);

    void paint(QPainter* painter) override;
    bool inThreePointPhase() const { return m_threePoint; }
    // The number of points of the plane picked so far.
    int32_t pickedPoints() const;

public slots:
    void on_selectRawPoints_clicked(bool checked);
    void on_selectAllButton_clicked();
    void on_doneButton_clicked();

protected:
    void press(const QPoint& at) override;
    void onActivate() override;
    void onSuspend() override;
    void onResume() override;
    void onDeactivate() override;

private:
    void updatePrompt();
    void showItems(int32_t mask);
    void pressLayer(const QPoint& at);
    void pressPoint(const QPoint& at);
    void chooseProjection();
    std::vector<bool> selectedLayers() const;
    // Re-projects the chosen layers in one step; false when the templater kept the edits.
    void applyProjection(
        bool scope, int32_t mode, const Ulv::Trf3& plane, bool noVerticalOffset, const std::vector<bool>& layers);
    bool confirmDiscard();
    void end();

    bool m_threePoint = false;
    bool m_rawPoints = false;
    bool m_savedElemPoints = false;
    bool m_savedRawData = false;
    bool m_scope = false;
    std::vector<bool> m_layers;
    std::array<ProjectionPointPick, 3> m_points;
    std::vector<QMetaObject::Connection> m_connections;
};

} // namespace FieldCommands
