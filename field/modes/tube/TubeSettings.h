#pragma once
// The tube mode's two small pieces of user interface: the popup menu of tube tools (centre
// line, connect sections, extend a 3D line) and the "Tube" page of the settings screen, which
// sets how bend rotations are reported: clockwise or counter-clockwise, relative to the previous
// bend or absolute.

#include <memory>
#include <span>

#include "core/menus/MenuEntry.h"
#include "kit/PopupMenu.h"
#include "settings/AbstractSettingsWidget.h"

class QGroupBox;
class QGridLayout;
class QPushButton;
class QRadioButton;

namespace FieldModes {

inline constexpr char kTubeRotationClockwiseKey[] = "TubeRotationClockwise";
inline constexpr char kTubeRotationAbsoluteKey[] = "TubeRotationAbsolute";

// Reads both keys (default false) into the process-wide rotation options of the tube model.
void applyTubeRotationSettings();

struct TubePopupMenuForm {
    QGridLayout* gridLayout = nullptr;
    QPushButton* tubeCenterLineButton = nullptr;
    QPushButton* connectTubeSectionsButton = nullptr;
    QPushButton* extend3dLineButton = nullptr;
};

class TubePopupMenu : public Kit::PopupMenu {
    Q_OBJECT
public:
    explicit TubePopupMenu(QWidget* parent = nullptr);
    ~TubePopupMenu() override;
    TubePopupMenuForm& form() { return *m_form; }
    static std::span<const FieldCore::MenuEntry> entries();

private:
    std::unique_ptr<TubePopupMenuForm> m_form;
};

class TubeSettingsWidget : public Field::AbstractSettingsWidget {
    Q_OBJECT
public:
    explicit TubeSettingsWidget(QWidget* parent = nullptr);
    ~TubeSettingsWidget() override;

    void load() override;
    // Writes both keys only when one differs from what is stored; then the rotation options are
    // applied again and rotationSettingsSaved tells the screens that show rotations. Always true.
    bool save() override;
    bool isModified() override;

    QGroupBox* rotationGroup = nullptr;
    QRadioButton* clockwiseRadio = nullptr;
    QRadioButton* relativeRadio = nullptr;
    QRadioButton* counterClockwiseRadio = nullptr;
    QRadioButton* absoluteRadio = nullptr;

signals:
    void rotationSettingsSaved();

public slots:
    void on_clockwiseRadio_clicked();
    void on_counterClockwiseRadio_clicked();
    void on_relativeRadio_clicked();
    void on_absoluteRadio_clicked();

protected:
    void changeEvent(QEvent* event) override;

private:
    void retranslateUi();
};

} // namespace FieldModes
