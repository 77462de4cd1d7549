#pragma once
// The relative-position check: three or more points picked on contours, in pick order, go to the
// relative-position report when "Done" is pressed. Picking a held point again lets it go. The
// measurement is only read.

#include <QtCore/QMetaObject>
#include <QtCore/QString>

#include <functional>
#include <vector>

#include "commands/DrawingCommand.h"
#include "measurement/MsrPick.h"

class QPainter;
class QWidget;

namespace FieldCommands {

struct QcPointPick {
    TqnSD::MsrPickContResult pick;
    // The picked point in measurement coordinates (mm).
    Ulv::Vec3 point;
};

// What the command hands the report: the service proxies, the title (the measurement's project),
// the dialog's parent and the points (x, y, z in mm, measurement coordinates) in pick order. The
// report evaluates them, lays out its tables and runs modally.
using RelativePositionReport = std::function<void(
    Tqn::Ipc::ServiceProxies* services, const QString& title, QWidget* parent, const std::vector<Ulv::Vec3>& points)>;

class CommandQcRelativePosition : public DrawingCommand {
    Q_OBJECT
public:
    static constexpr int32_t kMinimumPoints = 3;

    CommandQcRelativePosition(CmdStack* stack, Tqn::Ipc::ServiceProxies* services);

    void paint(QPainter* painter) override;

    // The report that "Done" opens; without one "Done" only logs that none is there.
    void setReport(RelativePositionReport report) { m_report = std::move(report); }
    const RelativePositionReport& report() const { return m_report; }
    const std::vector<QcPointPick>& points() const { return m_points; }

public slots:
    void on_promptPanelButton_clicked();

protected:
    void press(const QPoint& at) override;
    void onActivate() override;
    void onSuspend() override;
    void onResume() override;
    void onDeactivate() override;

private:
    void updatePrompt();

    std::vector<QcPointPick> m_points;
    RelativePositionReport m_report;
    QMetaObject::Connection m_connection;
};

} // namespace FieldCommands
