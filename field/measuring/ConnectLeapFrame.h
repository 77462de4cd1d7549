#pragma once
// The connect-leap page: after the arm was moved and indexed again, the four reference points of
// a stored leap are measured from the new set-up; the rigid motion between the two sets is shown
// with its mismatch and, when accepted, stored, so that measuring goes on in the old coordinates.

#include "measuring/LeapPointsFrame.h"
#include "projects/DeviceAccess.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace TqnSD {
class MsrLeapDef;
}

namespace FieldMeasuring {

class ConnectLeapFrame : public LeapPointsFrame {
    Q_OBJECT
public:
    explicit ConnectLeapFrame(QWidget* parent = nullptr);
    ~ConnectLeapFrame() override;

    // The calibration and current pen the stored connection takes its pen from.
    void setDevice(FieldProjects::DeviceAccess device) { m_device = std::move(device); }
    // IndexOutOfBoundsException "MsrDataModel::getLeapDef" for a leap index outside the model.
    bool activate(TqnSD::MsrDataModel* model, int leapIndex, ExternalDevicesController* controller,
        FieldCore::FieldWindow* window);
    int leapIndex() const { return m_leapIndex; }

    QGroupBox* connectLeapGroup = nullptr;
    QLabel* nameLabel = nullptr;
    QLineEdit* nameEdit = nullptr;
    QLabel* promptLabel = nullptr;
    std::array<QLabel*, kLeapPointCount> pointMarks {};
    std::array<QLabel*, kLeapPointCount> pointCaptions {};
    QLabel* imageLabel = nullptr;
    QPushButton* cancelButton = nullptr;

public slots:
    void connectLeap();

protected:
    // The leap to connect to, no points yet.
    void showDefinition(int leapIndex, TqnSD::MsrLeapDef& definition);
    void changeEvent(QEvent* event) override;
    void updatePrompt() override;
    void judgePoints() override { connectLeap(); }
    void forget() override;

private:
    void retranslateUi();

    FieldProjects::DeviceAccess m_device;
    int m_leapIndex = -1;
    TqnSD::MsrLeapDef* m_definition = nullptr;
};

} // namespace FieldMeasuring
