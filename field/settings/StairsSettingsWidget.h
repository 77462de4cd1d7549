#pragma once
// The stairs page of the settings screen: the tread front profile, whether riser sketches are
// made and whether an ideal staircase is fitted, and the legal limits of rise, going, slope and
// step length that the stairs screen holds the design values against.

#include "settings/AbstractSettingsWidget.h"

#include <QtCore/QByteArray>

#include <array>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace Kit {
class LineEdit;
}

namespace Field {

class StairsSettingsWidget : public AbstractSettingsWidget {
    Q_OBJECT
public:
    static constexpr int kLimitCount = 8;

    explicit StairsSettingsWidget(QWidget* parent = nullptr);
    ~StairsSettingsWidget() override;

    void load() override;
    bool save() override;
    bool isModified() override;
    void showFrontProfile();

    const QByteArray& frontProfile() const { return m_frontProfile; }
    void setFrontProfile(const QByteArray& bytes) { m_frontProfile = bytes; }
    // The value of a limit entry (mm for lengths, -1 for none).
    double limitValue(int entry) const { return m_limits[static_cast<std::size_t>(entry)].value; }
    Kit::LineEdit* limitEdit(int entry) const { return m_limits[static_cast<std::size_t>(entry)].edit; }

    QLineEdit* frontProfileEdit;
    QPushButton* clearFrontProfileButton;
    QPushButton* selectFrontProfileButton;
    QCheckBox* riserSketchesCheckBox;
    QCheckBox* fitIdealCheckBox;

signals:
    // After a save that wrote something: the stairs screen takes the settings up again.
    void stairsSettingsSaved();

public slots:
    void on_clearFrontProfileButton_clicked();
    void on_selectFrontProfileButton_clicked();
    void on_fitIdealCheckBox_clicked();
    void on_editingFinished();

protected:
    void changeEvent(QEvent* event) override;

private:
    struct Limit {
        Kit::LineEdit* edit = nullptr;
        const char* key = nullptr;
        double value = -1.0;
        bool length = true;
    };
    void retranslateUi();

    QByteArray m_frontProfile;
    std::array<Limit, kLimitCount> m_limits {};
    QGroupBox* m_sketches;
    QGroupBox* m_legal;
    QLabel* m_profileLabel;
    std::array<QLabel*, 6> m_gridLabels {};
};

} // namespace Field
