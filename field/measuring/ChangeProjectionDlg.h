#pragma once
// How the layers chosen in the editing screen are to be projected. The dialog only collects and
// checks the choice; the projection command applies it.

#include "kit/Dialog.h"
#include "measuring/ProjectionGroupForm.h"

#include "measurement/MsrLayer.h"

class QPushButton;

namespace FieldMeasuring {

class ChangeProjectionDlg : public Kit::Dialog {
    Q_OBJECT
public:
    // planeMode is the layers' common mode, 7 when they differ. Horizontal and vertical are
    // offered only when allowed; the layers' own mode is shown whatever is offered.
    ChangeProjectionDlg(
        bool singlePlane, TqnSD::PlaneMode planeMode, bool horizontalVerticalAllowed, QWidget* parent = nullptr);

    int exec() override;

    // In and, after Accepted, out: whether the kind is not multiple planes, the mode (never 7)
    // and the offset: 0 offset the plane, 1 do not, 2 the layers differ (in only).
    bool singlePlane = true;
    TqnSD::PlaneMode planeMode;
    int offsetMode = 2;

    ProjectionGroupForm form;
    QPushButton* okButton = nullptr;
    QPushButton* cancelButton = nullptr;

public slots:
    void on_selectedProjection_changed();
    void on_planeDefinition_changed();

private slots:
    void on_verticalOffsetYesRadio_clicked(bool checked);
    void on_verticalOffsetNoneRadio_clicked(bool checked);
    void on_okButton_clicked();

protected:
    void changeEvent(QEvent* event) override;

private:
    void retranslateUi();
    int kind() const;
    TqnSD::PlaneMode chosenMode();
    bool confirmInclinometerAccuracy(TqnSD::PlaneMode mode);
};

} // namespace FieldMeasuring
