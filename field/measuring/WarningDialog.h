#pragma once
// The projection-plane warning: the first contour of a layer is too small or too straight to
// give a reliable plane. "Proceed anyway" starts the next contour all the same; "Stay in same
// contour" lets the templater measure on. The choice never to see it again is stored when the
// dialog closes.

#include "kit/Dialog.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;

namespace FieldMeasuring {

inline constexpr char kCheckProjectionKey[] = "CheckProjection";

class WarningDialog : public Kit::Dialog {
    Q_OBJECT
public:
    explicit WarningDialog(QWidget* parent);

    QGroupBox* groupBox = nullptr;
    QLabel* iconLabel = nullptr;
    QLabel* messageLabel = nullptr;
    QPushButton* ignoreButton = nullptr;
    QPushButton* closeButton = nullptr;
    QCheckBox* notAgainCheckBox = nullptr;
    QLabel* infoLabel = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void retranslateUi();
};

} // namespace FieldMeasuring
