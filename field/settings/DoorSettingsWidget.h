#pragma once
// The door page of the settings screen: the handing convention (European or American) and the
// type of measurement (in corner or out of corner), two device-wide choices that the door
// measuring frame reads when it sets up a door.

#include "settings/AbstractSettingsWidget.h"

#include <QtCore/QString>

class QGridLayout;
class QGroupBox;
class QLabel;
class QRadioButton;
class QVBoxLayout;

namespace Field {

class DoorSettingsWidget : public AbstractSettingsWidget {
    Q_OBJECT
public:
    explicit DoorSettingsWidget(QWidget* parent = nullptr);
    ~DoorSettingsWidget() override;

    void load() override;
    bool save() override;
    bool isModified() override;

    // What saving writes: true for European handing and for measuring in the corner.
    bool euroHanding() const { return m_euroHanding; }
    bool inCorner() const { return m_inCorner; }
    // The resource of the example shown.
    const QString& handingImage() const { return m_handingImage; }

    // The form ("DoorSettingsWidgetClass").
    QGridLayout* gridLayout = nullptr;
    QGroupBox* doorHandingGroup = nullptr;
    QVBoxLayout* handingLayout = nullptr;
    QRadioButton* doorHandingEuroRadio = nullptr;
    QRadioButton* doorHandingUSRadio = nullptr;
    QLabel* doorExampleLeftLabel = nullptr;
    QLabel* doorHandingImgLabel = nullptr;
    QGroupBox* doorTypeOfMsrGroup = nullptr;
    QVBoxLayout* typeOfMsrLayout = nullptr;
    QRadioButton* doorInCornerRadio = nullptr;
    QRadioButton* doorOutCornerRadio = nullptr;

public slots:
    // Copies the two checked states into the flags.
    void updateFields();
    // Shows the example of the checked handing; with update, copies the checked states too.
    void updateHandingImage(bool update);
    void updateHandingImage();

protected:
    void changeEvent(QEvent* event) override;

private:
    void setupUi();
    void retranslateUi();
    void showHandingImage(const QString& resource);

    bool m_euroHanding = true;
    bool m_inCorner = true;
    QString m_handingImage;
};

} // namespace Field
