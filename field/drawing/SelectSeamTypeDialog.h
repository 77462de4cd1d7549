#pragma once
// The dialog that opens when the seam command starts: the seam type, the two sizes of the
// "Euro/French miter" type and an optional countertop profile for the seam edges. The choices
// are remembered in the settings between runs.

#include <memory>

#include "kit/Dialog.h"
#include "sketch/LibraryItemId.h"

namespace Kit {
class LineEdit;
}
class QButtonGroup;
class QComboBox;
class QFrame;
class QGridLayout;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QRadioButton;
class QVBoxLayout;

namespace FieldDrawing {

// The seam types, as the button ids of the type buttons.
enum SeamType : int {
    SeamTypeExtendLine = 0,
    SeamTypePerpendicular = 1,
    SeamTypeEuroMiter = 2,
    SeamTypePointToPoint = 3,
};

struct SelectSeamTypeDialogForm {
    QHBoxLayout* horizontalLayout = nullptr;
    QGroupBox* seamTypeGroup = nullptr;
    QVBoxLayout* verticalLayout = nullptr;
    QRadioButton* extendRadio = nullptr;
    QRadioButton* perpendicularRadio = nullptr;
    QRadioButton* euroMiterRadio = nullptr;
    QWidget* euroMiterWidget = nullptr;
    QGridLayout* gridLayout = nullptr;
    QLabel* lineLengthLabel = nullptr;
    Kit::LineEdit* lineLengthEdit = nullptr;
    QLabel* lineLengthUnitLabel = nullptr;
    QLabel* arcRadiusLabel = nullptr;
    Kit::LineEdit* arcRadiusEdit = nullptr;
    QLabel* arcRadiusUnitLabel = nullptr;
    QRadioButton* pointToPointRadio = nullptr;
    QFrame* line = nullptr;
    QHBoxLayout* horizontalLayout_3 = nullptr;
    QLabel* profileLabel = nullptr;
    QComboBox* profileCombo = nullptr;
    QHBoxLayout* horizontalLayout_2 = nullptr;
    QPushButton* okButton = nullptr;
    QPushButton* cancelButton = nullptr;
    QButtonGroup* buttonGroup = nullptr;
    // The miter sizes in millimetres.
    double arcRadius = 50.0;
    double lineLength = 20.0;
};

class SelectSeamTypeDialog : public Kit::Dialog {
    Q_OBJECT
public:
    static constexpr double kDefaultArcRadius = 50.0;
    static constexpr double kDefaultLineLength = 20.0;

    explicit SelectSeamTypeDialog(QWidget* parent = nullptr);
    ~SelectSeamTypeDialog() override;

    int seamType() const;
    double arcRadius() const { return m_form->arcRadius; }
    double lineLength() const { return m_form->lineLength; }
    // The chosen profile's library id; the all-zero id (number 0) for "(none)".
    Tqn::LibraryId profileId() const;

    SelectSeamTypeDialogForm& form() { return *m_form; }

public slots:
    void on_euroMiterRadio_toggled(bool checked);
    void on_okButton_clicked();

private:
    void buildForm();
    void fillProfiles();
    // Selects the field's text, focuses it and shows the message; the dialog stays open.
    void refuse(Kit::LineEdit* field, const QString& message);

    std::unique_ptr<SelectSeamTypeDialogForm> m_form;
};

} // namespace FieldDrawing
