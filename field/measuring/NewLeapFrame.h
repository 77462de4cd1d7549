#pragma once
// The new-leap page: before the arm is moved, four reference points are measured with the
// remote, judged, named and stored in the measurement as a leap definition.

#include "measuring/LeapPointsFrame.h"

class QGroupBox;
class QLabel;
class QPushButton;

namespace Kit {
class LineEdit;
}

namespace FieldMeasuring {

class NewLeapFrame : public LeapPointsFrame {
    Q_OBJECT
public:
    explicit NewLeapFrame(QWidget* parent = nullptr);
    ~NewLeapFrame() override;

    // The page opens on model: the proposed name, no points, its own state current.
    bool activate(TqnSD::MsrDataModel* model, ExternalDevicesController* controller, FieldCore::FieldWindow* window);
    // Called after a leap was stored; the shell saves the measurement.
    void setSaveMeasurement(std::function<void()> save) { m_save = std::move(save); }
    // Refuses (with its message) a name of blanks only, or the exact name of a stored leap.
    bool checkLeapName(const QString& name);

    QGroupBox* newLeapGroup = nullptr;
    QLabel* label = nullptr;
    Kit::LineEdit* leapNameEdit = nullptr;
    QLabel* promptLabel = nullptr;
    std::array<QLabel*, kLeapPointCount> pointMarks {};
    std::array<QLabel*, kLeapPointCount> pointCaptions {};
    QPushButton* cancelButton = nullptr;

public slots:
    void createLeap();
    void on_leapNameEdit_textEdited(const QString& text);

protected:
    // The proposed name of the next leap, no points.
    void proposeName();
    void changeEvent(QEvent* event) override;
    Ulv::Vec3 mapPoint(const Ulv::Vec3& point) const override;
    void updatePrompt() override;
    void judgePoints() override { createLeap(); }

private:
    void retranslateUi();

    std::function<void()> m_save;
};

} // namespace FieldMeasuring
