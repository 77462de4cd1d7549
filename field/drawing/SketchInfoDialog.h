#pragma once
// What a sketch amounts to for the workshop: its shape and bounding-box areas, its material,
// the cutouts it holds and the total length of each edge profile. Reads the sketch only.

#include "kit/Dialog.h"

class QGridLayout;
class QLabel;
class QPushButton;

namespace Tqn {
class Sketch;
}

namespace FieldDrawing {

class SketchInfoDialog : public Kit::Dialog {
    Q_OBJECT
public:
    SketchInfoDialog(QWidget* parent, const Tqn::Sketch& sketch);
    ~SketchInfoDialog() override;

    // Feet for an inch display unit, metres otherwise; four decimals, locale-free.
    static int lengthUnitIndex();
    static QString lengthText(double mm);
    static QString areaText(double mm2);

    QLabel* m_areaShapeValueLabel = nullptr;
    QLabel* m_areaBoxValueLabel = nullptr;
    QLabel* m_materialNameLabel = nullptr;
    QGridLayout* m_cutoutsLayout = nullptr;
    QGridLayout* m_profilesLayout = nullptr;
    QPushButton* m_closeButton = nullptr;

private:
    void fill(const Tqn::Sketch& sketch);
};

} // namespace FieldDrawing
