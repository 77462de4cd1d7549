#pragma once
// What the new-leap and the connect-leap pages share: while the page runs, its own measuring
// state takes the remote's "Add point" and "Undo" for four reference points; the fourth point
// opens the verdict from a short timer, once, and every way out hands the measurement's state
// back to the controller.

#include <QtWidgets/QFrame>

#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "base/geometry/Geometry.h"
#include "measuring/SwappedState.h"

class QBoxLayout;
class QLabel;
class QPushButton;

namespace Tqn::Ipc {
class ServiceProxies;
}
namespace TqnSD {
class MsrDataModel;
}
namespace FieldCore {
class FieldWindow;
}

namespace FieldMeasuring {

class ExternalDevicesController;
class LeapResultDlg;

inline constexpr int kLeapPointCount = 4;
// The fourth point's verdict waits this long, so that the controller's call returns first.
inline constexpr int kLeapDialogDelayMs = 100;

class LeapPointsFrame : public QFrame {
    Q_OBJECT
public:
    ~LeapPointsFrame() override;

    void setServiceProxies(Tqn::Ipc::ServiceProxies* services) { m_services = services; }
    // Runs the verdict dialog; a test answers it instead of a modal loop.
    using DialogRunner = std::function<int(LeapResultDlg&)>;
    void setDialogRunner(DialogRunner runner) { m_runner = std::move(runner); }

    bool isClosed() const { return m_closed; }
    TqnSD::MsrDataModel* model() const { return m_model; }
    const std::vector<Ulv::Vec3>& points() const { return m_points; }
    LeapResultDlg& resultDialog() const { return *m_resultDialog; }
    // The page's state, while it is the controller's.
    bool holdsState() const { return m_swap.isHeld(); }
    bool verdictPending() const { return m_verdictPending; }

public slots:
    void on_cancelButton_clicked();

protected:
    explicit LeapPointsFrame(QWidget* parent);

    // Keeps model and window and makes the page's points state current; false (the page stays
    // closed) without a controller or while another page holds the controller's state.
    bool startPoints(TqnSD::MsrDataModel* model, ExternalDevicesController* controller, FieldCore::FieldWindow* window);
    // The measurement's state back, closed, and the page the window came from shown again.
    void closeFrame();
    void clearPoints();
    int runResultDialog();
    void setMarks(const std::array<QLabel*, kLeapPointCount>& marks) { m_marks = marks; }
    // The two rows of check marks with their captions (named as given), added to column.
    void addPointGrid(QBoxLayout* column, QWidget* parent, const std::array<const char*, kLeapPointCount>& captionNames,
        std::array<QLabel*, kLeapPointCount>& marks, std::array<QLabel*, kLeapPointCount>& captions);
    // The bottom row with the Cancel button.
    static QPushButton* addCancelRow(QBoxLayout* column, QWidget* parent);
    void updatePointMarks();
    void beepError() const;

    // A point as the page keeps it.
    virtual Ulv::Vec3 mapPoint(const Ulv::Vec3& point) const { return point; }
    virtual void updatePrompt() = 0;
    // The fourth point's verdict, from the timer.
    virtual void judgePoints() = 0;
    // What Cancel forgets besides the points.
    virtual void forget() { }

    Tqn::Ipc::ServiceProxies* m_services = nullptr;
    FieldCore::FieldWindow* m_window = nullptr;
    TqnSD::MsrDataModel* m_model = nullptr;
    std::vector<Ulv::Vec3> m_points;
    bool m_closed = true;

private:
    class PointsState;
    friend class PointsState;

    void scheduleVerdict();
    void beepConfirm() const;

    std::unique_ptr<LeapResultDlg> m_resultDialog;
    DialogRunner m_runner;
    SwappedState m_swap;
    std::array<QLabel*, kLeapPointCount> m_marks {};
    bool m_verdictPending = false;
    bool m_dialogOpen = false;
};

} // namespace FieldMeasuring
