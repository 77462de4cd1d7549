#pragma once
// The strip under the drawing while measuring: where the pen is (X, Y, Z) and what the
// measurement holds (file, layers with the last one's name, contours of the last layer, points of
// its last contour, the pen and the compensation side). It keeps the origin the coordinate is
// shown in, the measurement's or the current layer's, in "OriginTrfMode" and announces it.

#include <QtWidgets/QFrame>

#include <memory>

#include "base/geometry/Geometry.h"

#include <array>

class QLabel;
class QLineEdit;
class QPushButton;

namespace TqnSD {
class MsrDataModel;
}

namespace FieldCore {

struct TotalsPanelForm {
    QLabel* xLabel = nullptr;
    QLineEdit* xEdit = nullptr;
    QLabel* yLabel = nullptr;
    QLineEdit* yEdit = nullptr;
    QLabel* zLabel = nullptr;
    QLineEdit* zEdit = nullptr;
    QLabel* originLabel = nullptr;
    QPushButton* originMsrButton = nullptr;
    QPushButton* originLayerButton = nullptr;
    QFrame* coordinateLine = nullptr;
    QLabel* fileLabel = nullptr;
    QLineEdit* fileEdit = nullptr;
    QLabel* contourLabel = nullptr;
    QLineEdit* contourEdit = nullptr;
    QLabel* penLabel = nullptr;
    QLineEdit* penEdit = nullptr;
    QLabel* layerLabel = nullptr;
    QLineEdit* layerEdit = nullptr;
    QLabel* pointLabel = nullptr;
    QLineEdit* pointEdit = nullptr;
    QLabel* compensationLabel = nullptr;
    QLineEdit* compensationEdit = nullptr;

    void setupUi(QFrame* panel);
    void retranslateUi(QFrame* panel);
};

class TotalsPanel : public QFrame {
    Q_OBJECT
public:
    // 0: the measurement's origin, 1: the current layer's.
    enum OriginMode : int { kMeasurementOrigin = 0, kLayerOrigin = 1 };

    explicit TotalsPanel(QWidget* parent = nullptr);
    ~TotalsPanel() override;

    const TotalsPanelForm& form() const { return *m_form; }
    void setVisible(bool visible) override;

    // The three coordinate texts in the program's length unit.
    static std::array<QString, 3> coordinateTexts(const Ulv::Vec3& point, int unitIndex);

signals:
    void originTrfChanged(int mode);

public slots:
    void originMsrChanged();
    void updateFields(const TqnSD::MsrDataModel* model);
    void updateCoordinate(Ulv::Vec3 point);

protected:
    void changeEvent(QEvent* event) override;

private:
    std::unique_ptr<TotalsPanelForm> m_form;
    QPalette m_palette;
};

} // namespace FieldCore
