#pragma once
// What the new-leap and the connect-leap pages share: while the page runs, its own measuring
// state takes the remote's "Add point" and "Undo" for four reference points; the fourth point
// opens the verdict from a short timer, once, and every way out hands the measurement's state
// back to the controller.

#include <QtCore/QString>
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
class MsrAbstractPickResult;
class MsrDataModel;
} // namespace TqnSD
namespace FieldCore {
class FieldWindow;
}
namespace FieldDrawing {
class DrawingFrame;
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

    // The measurement goes: a page open on it closes where it is, without going back.
    void letGoOf(const TqnSD::MsrDataModel* model);
    // The drawing a pick page picks its points in; null on the pages that measure them.
    FieldDrawing::DrawingFrame* drawingView() const { return m_pickView; }

public slots:
    void on_cancelButton_clicked();
    // A pick page's raw point of the measurement picked in its drawing (other picks do nothing):
    // the point already picked there is given back, a fifth is refused with the error beep (its
    // selection undone), else it is taken with the confirm beep; the fourth asks for the verdict,
    // as a fourth measured point does.
    void pointPicked(const TqnSD::MsrAbstractPickResult* pick);

protected:
    explicit LeapPointsFrame(QWidget* parent);

    // Keeps model and window and makes the page's points state current; false (the page stays
    // closed) without a controller or while another page holds the controller's state.
    bool startPoints(TqnSD::MsrDataModel* model, ExternalDevicesController* controller, FieldCore::FieldWindow* window);
    // The same for a pick page, the model shown in its drawing: no measuring state.
    void startPicking(TqnSD::MsrDataModel* model, FieldCore::FieldWindow* window);
    // The pick page's drawing, which its layout places; the page sets what it shows.
    void setPickView(FieldDrawing::DrawingFrame* view) { m_pickView = view; }
    bool isPicking() const { return m_pickView != nullptr; }
    // The prompt of a pick page with that many points.
    static QString pickPrompt(int points);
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
    // A picked point of the measurement as the page keeps it.
    virtual Ulv::Vec3 mapPickedPoint(const Ulv::Vec3& point) const { return point; }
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
    // The pick page's drawing lets go of the measurement.
    void releasePickView();

    std::unique_ptr<LeapResultDlg> m_resultDialog;
    DialogRunner m_runner;
    SwappedState m_swap;
    std::array<QLabel*, kLeapPointCount> m_marks {};
    FieldDrawing::DrawingFrame* m_pickView = nullptr;
    bool m_verdictPending = false;
    bool m_dialogOpen = false;
};

} // namespace FieldMeasuring
