#pragma once
// The leap page: the leaps stored in the open measurement, and the ways to define a new one,
// delete one, or connect to one after the arm was moved, by measuring the reference points or by
// picking them among the points already measured.

#include <QtWidgets/QFrame>

#include <functional>

#include "projects/DeviceAccess.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;

namespace Tqn::Ipc {
class ServiceProxies;
}
namespace TqnSD {
class MsrDataModel;
}

namespace FieldMeasuring {

class LeapFrame : public QFrame {
    Q_OBJECT
public:
    explicit LeapFrame(QWidget* parent = nullptr);
    ~LeapFrame() override;

    void setServiceProxies(Tqn::Ipc::ServiceProxies* services);
    void setDevice(FieldProjects::DeviceAccess device) { m_device = std::move(device); }
    // What the window does for New and (after the index run) Connect.
    void setPageRequests(std::function<void()> showNewLeap, std::function<void()> showConnectLeap)
    {
        m_showNewLeap = std::move(showNewLeap);
        m_showConnectLeap = std::move(showConnectLeap);
    }
    // What the window does for the two ways on points already in the measurement: a new leap and
    // a connection by points picked in its drawing.
    void setPickPageRequests(std::function<void()> showNewLeapPick, std::function<void()> showConnectLeapPick)
    {
        m_showNewLeapPick = std::move(showNewLeapPick);
        m_showConnectLeapPick = std::move(showConnectLeapPick);
    }
    // The index run after the move and the arm's readiness; a test stands in for the dialog.
    void setIndexRun(std::function<bool()> run) { m_indexRun = std::move(run); }

    void open(TqnSD::MsrDataModel* model);
    // The measurement goes: a page open on it closes, its list empty, so that no refresh reads it
    // and no Delete writes into it; the next opening starts afresh.
    void letGoOf(const TqnSD::MsrDataModel* model);
    bool isClosed() const { return m_closed; }
    TqnSD::MsrDataModel* model() const { return m_model; }
    void refreshLeapList();
    // The combo's index while it names a stored leap, else -1.
    int currentLeapIndex() const;

    QGroupBox* leapGroup = nullptr;
    QLabel* label = nullptr;
    QComboBox* leapCombo = nullptr;
    QPushButton* newLeapButton = nullptr;
    QPushButton* deleteLeapButton = nullptr;
    QPushButton* connectLeapButton = nullptr;
    QPushButton* newLeapPickButton = nullptr;
    QPushButton* connectLeapPickButton = nullptr;
    QPushButton* cancelButton = nullptr;

public slots:
    void on_newLeapButton_clicked();
    void on_deleteLeapButton_clicked();
    void on_connectLeapButton_clicked();
    // The points are measured already: no pen check, move or index run, only the picks.
    void on_newLeapPickButton_clicked();
    void on_connectLeapPickButton_clicked();
    void on_cancelButton_clicked();

protected:
    void changeEvent(QEvent* event) override;

private:
    void retranslateUi();
    // Whether the leap was measured with the pen the arm holds now; tells why not when it was not.
    bool checkPen(int index);

    Tqn::Ipc::ServiceProxies* m_services = nullptr;
    FieldProjects::DeviceAccess m_device;
    std::function<void()> m_showNewLeap;
    std::function<void()> m_showConnectLeap;
    std::function<void()> m_showNewLeapPick;
    std::function<void()> m_showConnectLeapPick;
    std::function<bool()> m_indexRun;
    TqnSD::MsrDataModel* m_model = nullptr;
    bool m_closed = true;
};

} // namespace FieldMeasuring
